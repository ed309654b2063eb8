#pragma once
// A compiled script: the source, its name (reported as the file name of its
// errors) and the line number of its first line. It is compiled against the
// globals of one script set and runs in fresh scopes of that set.
#include <cstdint>

#include "engine/script/YScriptHandle.h"
#include "foundation/YString.h"

class YScriptContext;
class YScriptObject;

class YScript {
 public:
  YScript() = default;
  ~YScript();
  YScript(const YScript&) = delete;
  YScript& operator=(const YScript&) = delete;

  // Compiles source (UTF-8) for the set whose globals object is `globals`.
  // A failed compile leaves no compiled script; the error is the context's
  // last error (warnings of a good compile stay there too).
  bool Compile(YScriptContext& context, YScriptObject& globals, const char* source,
               const char* name, int32_t firstLine);
  // Drops the compiled script (the destructor does so too).
  void Release(YScriptContext& context);
  bool IsCompiled() const;

  bool Run(YScriptContext& context, YScriptObject& scope);
  bool CallFunction(YScriptContext& context, YScriptObject& scope, const char* name);

  const YString& GetName() const { return name_; }

 private:
  friend class YScriptEngine;

  YString source_;
  YString name_;
  int32_t firstLine_ = 0;
  YScriptHandle handle_;
};
