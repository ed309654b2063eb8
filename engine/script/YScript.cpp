/*
 * Keeps a script's text beside a handle to its compiled form, which the shared YScriptEngine
 * holds; runs go through the context.
 */
#include "engine/script/YScript.h"

#include "engine/script/internal/YScriptEngine.h"

YScript::~YScript() { YScriptEngine::Get().Forget(*this); }

bool YScript::Compile(YScriptContext& context, YScriptObject& globals, const char* source,
                      const char* name, int32_t firstLine) {
  // The text is kept because the engine compiles it again when the set's globals were remade.
  source_ = source ? source : "";
  name_ = name ? name : "";
  firstLine_ = firstLine;
  return YScriptEngine::Get().CompileScript(context, globals, *this);
}

void YScript::Release(YScriptContext&) { YScriptEngine::Get().Forget(*this); }

bool YScript::IsCompiled() const { return YScriptEngine::Get().Holds(handle_); }

bool YScript::Run(YScriptContext& context, YScriptObject& scope) {
  return context.ExecuteScript(*this, scope);
}

// The name is looked up in the scope alone, so this script need not be compiled.
bool YScript::CallFunction(YScriptContext& context, YScriptObject& scope, const char* name) {
  return context.CallFunction(scope, name);
}
