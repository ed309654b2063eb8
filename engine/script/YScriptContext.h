#pragma once
// A script context: runs compiled scripts of one script set and collects the
// engine's reports of the last run as one formatted text.
//
// The engine context behind it is created on the first thread that uses any
// script context (compile, run, create globals) and belongs to that thread:
// every use from another thread fails with a clear last error. A run that
// takes longer than kTimeoutMs is stopped by a watchdog; the context stays
// usable for the next run.
#include <cstdint>
#include <mutex>

#include "foundation/YString.h"

class YScript;
class YScriptObject;
class YScriptRuntime;

class YScriptContext {
 public:
  YScriptContext() = default;
  ~YScriptContext() = default;
  YScriptContext(const YScriptContext&) = delete;
  YScriptContext& operator=(const YScriptContext&) = delete;

  // Binds the context to a created runtime. The stack chunk size of older
  // engines has no meaning here; the stack limit follows the running thread.
  bool Create(YScriptRuntime* runtime, uint32_t stackChunkSize);
  void Destroy();
  bool IsCreated() const { return runtime_ != nullptr; }

  // Runs the script with the scope on its environment chain, so that its
  // top-level declarations land in the scope.
  bool ExecuteScript(YScript& script, YScriptObject& scope);
  // Calls the function of that name, looked up through the scope, without
  // arguments.
  bool CallFunction(YScriptObject& scope, const char* name);

  // The latest error report or time-out message; the source line of the
  // report and the byte offset of the error token in it (0 when unknown).
  // A call refused because another thread owns the engine leaves the owner's
  // texts alone; the refused thread reads the refusal as its last error.
  YString GetLastError() const;
  YString GetErrorSourceLine() const;
  int32_t GetErrorColumn() const;

  static constexpr int32_t kTimeoutMs = 1000;

 private:
  friend class YScriptEngine;

  void ClearErrors();
  void SetLastError(const char* text);
  void SetErrorPosition(const char* sourceLine, int32_t column);

  YScriptRuntime* runtime_ = nullptr;
  // Other threads may read the texts while the owner runs.
  mutable std::mutex mutex_;
  YString lastError_;
  YString errorSourceLine_;
  int32_t errorColumn_ = 0;
};
