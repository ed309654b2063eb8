#pragma once
// Values crossing between scripts and the program. A YScriptValue is a view
// of one engine value (an argument, a result, a property value) that is valid
// only during the call that hands it out.
#include <cstdint>

#include "foundation/YString.h"

class YScriptContext;
class YScriptObject;

class YScriptValue {
 public:
  bool IsUndefined() const;
  bool IsNull() const;
  bool IsBoolean() const;
  // The engine's integer representation (a 32-bit integer value).
  bool IsInteger() const;
  // Any number, integer or not.
  bool IsNumber() const;
  bool IsString() const;

  bool ToBoolean() const;
  // Numbers only (false for other kinds); a non-integer is cut toward zero.
  bool ToInt32(int32_t& out) const;
  bool ToNumber(double& out) const;

  // Setters change results and property values; they do nothing to arguments.
  void SetNull();
  void SetBoolean(bool value);
  void SetInteger(int32_t value);
  void SetNumber(double value);

 private:
  friend class YScriptEngine;
  friend class YScriptCall;
  friend YString YScriptValueToText(YScriptContext&, const YScriptValue&);
  friend bool YScriptTextToString(YScriptContext&, const char*, YScriptValue&);
  YScriptValue(void* value, bool writable) : value_(value), writable_(writable) {}

  void* value_;
  // Arguments are read-only views: setting them does nothing.
  bool writable_;
};

// Any value as text (the script's own toString), UTF-8. A conversion that
// throws gives an empty text and ends the calling native with the exception;
// one that is stopped (the run's time-out) gives an empty text and ends the
// run, whatever the native answers.
YString YScriptValueToText(YScriptContext& context, const YScriptValue& value);
// Makes value an engine string holding text (UTF-8, malformed sequences
// becoming U+FFFD); false when out of memory.
bool YScriptTextToString(YScriptContext& context, const char* text, YScriptValue& value);

// One call of a native function from a script.
class YScriptCall {
 public:
  YScriptContext& GetContext() const { return context_; }
  // The globals object whose definitions hold the function.
  YScriptObject& GetOwner() const { return owner_; }
  uint32_t ArgCount() const;
  // Argument i; undefined beyond the count.
  YScriptValue Arg(uint32_t i) const;
  // The result, undefined unless set.
  YScriptValue Result() const;

 private:
  friend class YScriptEngine;
  YScriptCall(YScriptContext& context, YScriptObject& owner, void* args)
      : context_(context), owner_(owner), args_(args) {}

  YScriptContext& context_;
  YScriptObject& owner_;
  void* args_;
};
