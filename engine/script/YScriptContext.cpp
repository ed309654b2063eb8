/*
 * Passes runs to the shared YScriptEngine and stores the error texts it reports back. The engine
 * clears them when a run begins, so they describe the latest one.
 */
#include "engine/script/YScriptContext.h"

#include "engine/script/internal/YScriptEngine.h"
#include "engine/script/YScriptRuntime.h"

bool YScriptContext::Create(YScriptRuntime* runtime, uint32_t) {
  // Unbinding first means a failed Create leaves the context not created, even if it was bound
  // before.
  Destroy();
  if (!runtime || !runtime->IsCreated()) return false;
  runtime_ = runtime;
  return true;
}

void YScriptContext::Destroy() { runtime_ = nullptr; }

bool YScriptContext::ExecuteScript(YScript& script, YScriptObject& scope) {
  return YScriptEngine::Get().Execute(*this, &script, scope, nullptr);
}

// The null script tells Execute to call by name; a null name fails with an error text.
bool YScriptContext::CallFunction(YScriptObject& scope, const char* name) {
  return YScriptEngine::Get().Execute(*this, nullptr, scope, name);
}

YString YScriptContext::GetLastError() const {
  // A refusal is kept per thread, so it is checked before the shared text.
  if (const char* refusal = YScriptEngine::Get().RefusalOf(*this)) return YString(refusal);
  std::lock_guard<std::mutex> lock(mutex_);
  return lastError_;
}

YString YScriptContext::GetErrorSourceLine() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return errorSourceLine_;
}

int32_t YScriptContext::GetErrorColumn() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return errorColumn_;
}

void YScriptContext::ClearErrors() {
  std::lock_guard<std::mutex> lock(mutex_);
  lastError_.Clear();
  errorSourceLine_.Clear();
  errorColumn_ = 0;
}

void YScriptContext::SetLastError(const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastError_ = text;
}

void YScriptContext::SetErrorPosition(const char* sourceLine, int32_t column) {
  std::lock_guard<std::mutex> lock(mutex_);
  errorSourceLine_ = sourceLine;
  errorColumn_ = column;
}
