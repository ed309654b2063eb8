#pragma once
// Objects that scripts see. A YScriptObject is either the globals object of a
// script set (CreateGlobal; subclasses define what scripts see in
// DefineObjects) or a fresh scope for one run (CreateScope), whose prototype
// is the set's globals, so that a run's declarations vanish with the scope
// while the globals' objects stay visible.
//
// The globals are made in the engine on first use by the engine's thread, so
// that a set may be declared on one thread and used on another.
#include <cstdint>

#include "engine/script/YScriptHandle.h"
#include "engine/script/YScriptValue.h"
#include "foundation/YArrayNumeric.h"

class YScriptContext;

// A function that scripts call; false ends the run as failed (with the
// exception a conversion may have raised, or as an uncatchable stop).
typedef bool (*YScriptNative)(YScriptCall& call);
// Reads (get) or writes (set) the property with the numeric id; false fails
// the access as YScriptNative does.
typedef bool (*YScriptPropertyHandler)(YScriptContext& context, YScriptObject& owner, int32_t id,
                                       YScriptValue& value);

// Gives the element indexes a for-in loop over the object yields, in order;
// false fails the loop as YScriptNative does.
typedef bool (*YScriptEnumerateHandler)(YScriptContext& context, YScriptObject& owner, YArrayUint32& indexes);

// Tables end with an entry whose name is null.
struct YScriptFunctionSpec {
  const char* name;
  YScriptNative call;
  uint32_t argCount;
};
struct YScriptPropertySpec {
  const char* name;
  int32_t id;
  bool readOnly;
};
struct YScriptConstantSpec {
  const char* name;
  double value;
};

// One object that scripts see: its name (also its class name), its members,
// the handlers of its properties and the objects it holds. An object with an
// enumerate handler is a list: a for-in loop yields what the handler gives,
// and element n, on first access, becomes a read-only, non-enumerable
// element whose reads and writes go to the property handlers with id n.
struct YScriptClassSpec {
  const char* name;
  const YScriptFunctionSpec* functions;
  const YScriptPropertySpec* properties;
  const YScriptConstantSpec* constants;
  YScriptPropertyHandler get;
  YScriptPropertyHandler set;
  const YScriptClassSpec* const* children;  // null-terminated; may be null
  YScriptEnumerateHandler enumerate;        // may be null
};

class YScriptObject {
 public:
  YScriptObject() = default;
  virtual ~YScriptObject();
  YScriptObject(const YScriptObject&) = delete;
  YScriptObject& operator=(const YScriptObject&) = delete;

  // Subclasses define their objects here with DefineObject; true in the base.
  virtual bool DefineObjects(YScriptContext& context);

  // Declares this object as the globals of a script set. It is made at once
  // when the calling thread owns the engine, else on the first use.
  bool CreateGlobal(YScriptContext& context, bool standardClasses, bool defineObjects);
  // Makes this object a fresh, empty scope on the set of `globals`.
  bool CreateScope(YScriptContext& context, YScriptObject& globals);
  bool IsCreated() const;

 protected:
  // Inside DefineObjects: defines the object of `spec` (with its children) as
  // a read-only, permanent property of these globals.
  bool DefineObject(YScriptContext& context, const YScriptClassSpec& spec);

 private:
  friend class YScriptEngine;

  enum Kind { NONE, GLOBAL, SCOPE };
  Kind kind_ = NONE;
  bool standardClasses_ = false;
  bool defineObjects_ = false;
  YScriptHandle handle_;
};
