/*
 * Passes the creation and definition of script objects on to the shared YScriptEngine, keeping the
 * kind and options here. Both create calls first make the engine forget the object, so it can be
 * declared anew.
 */
#include "engine/script/YScriptObject.h"

#include "engine/script/internal/YScriptEngine.h"

YScriptObject::~YScriptObject() { YScriptEngine::Get().Forget(*this); }

bool YScriptObject::DefineObjects(YScriptContext&) { return true; }

bool YScriptObject::CreateGlobal(YScriptContext& context, bool standardClasses,
                                 bool defineObjects) {
  YScriptEngine::Get().Forget(*this);
  kind_ = GLOBAL;
  standardClasses_ = standardClasses;
  defineObjects_ = defineObjects;
  return YScriptEngine::Get().CreateGlobal(context, *this);
}

bool YScriptObject::CreateScope(YScriptContext& context, YScriptObject& globals) {
  YScriptEngine::Get().Forget(*this);
  kind_ = SCOPE;
  return YScriptEngine::Get().CreateScope(context, *this, globals);
}

bool YScriptObject::IsCreated() const {
  // Globals count as created once declared, even if the engine has yet to make them.
  return kind_ == GLOBAL || YScriptEngine::Get().Holds(handle_);
}

bool YScriptObject::DefineObject(YScriptContext& context, const YScriptClassSpec& spec) {
  return YScriptEngine::Get().DefineObject(context, *this, spec);
}
