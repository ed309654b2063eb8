#pragma once
// The script runtime: the share of the JavaScript engine that one script set
// uses. All runtimes of the process share one engine context (the engine
// allows one per thread); each live runtime adds its heap allowance to that
// context's heap cap, and the context ends when the last runtime is destroyed
// for good.
#include <cstdint>

class YScriptRuntime {
 public:
  YScriptRuntime() = default;
  ~YScriptRuntime();
  YScriptRuntime(const YScriptRuntime&) = delete;
  YScriptRuntime& operator=(const YScriptRuntime&) = delete;

  // Destroys a previous runtime, then registers this one with the heap
  // allowance maxBytes (raised to the engine's minimum).
  bool Create(uint32_t maxBytes);
  // Unregisters the runtime; with final set and no runtime left, the engine
  // context ends (on the thread that owns it).
  void Destroy(bool final);
  bool IsCreated() const { return created_; }

  // Ends the engine context when the calling thread owns it (roots of the
  // runtimes still created go with it). A thread that ran scripts calls it
  // before it reports its end, so that the process's end never meets that
  // context still being torn down on it.
  static void EndThreadContext();

  // Smallest heap allowance of a runtime: what the engine's standard classes
  // and a few scripts need.
  static constexpr uint32_t kMinimumHeapBytes = 8 * 1024 * 1024;

 private:
  uint32_t maxBytes_ = 0;
  bool created_ = false;
};
