#pragma once
// The wrapper's side of SpiderMonkey: the one engine context of the process,
// the thread that owns it, the roots behind wrapper handles, the watchdog,
// the error reports and the objects that scripts see. Only the wrapper's own
// sources include this header; it is the one place that sees the engine's API.
#include <jsapi.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptHandle.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/internal/YScriptWatchdog.h"

// What a handle holds: an object, or a compiled script together with the
// globals it was compiled for.
struct YScriptRoot {
  explicit YScriptRoot(JSContext* cx) : object(cx), script(cx) {}
  JS::PersistentRootedObject object;
  JS::PersistentRooted<JSScript*> script;
};

class YScriptEngine {
 public:
  static YScriptEngine& Get();

  // Runtime bookkeeping; any thread.
  void AddRuntime(uint32_t heapBytes);
  void RemoveRuntime(uint32_t heapBytes, bool final);

  // The operations of the wrapper's classes. Each clears the context's
  // errors, enters the engine and reports a failure to the context.
  bool CompileScript(YScriptContext& context, YScriptObject& globals, YScript& script);
  // Runs the script (or, without one, calls the named function) with the
  // scope as its environment, under the watchdog.
  bool Execute(YScriptContext& context, YScript* script, YScriptObject& scope,
               const char* function);
  // Makes the globals at once when the calling thread owns the engine.
  bool CreateGlobal(YScriptContext& context, YScriptObject& globals);
  bool CreateScope(YScriptContext& context, YScriptObject& scope, YScriptObject& globals);
  // Inside DefineObjects of the globals.
  bool DefineObject(YScriptContext& context, YScriptObject& globals, const YScriptClassSpec& spec);
  // Drops what the engine holds for a wrapper object that goes away.
  void Forget(YScriptObject& object);
  void Forget(YScript& script);
  bool Holds(const YScriptHandle& handle) const { return Owned() && Resolve(handle); }
  // The engine context when the calling thread owns it; never creates one.
  JSContext* Owned() const;
  // From the globals' class: a property is being added to a set's globals.
  bool NoteGlobalProperty(JS::HandleId id);

 private:
  YScriptEngine() = default;

  // Makes a context the receiver of reports and native calls while it lives.
  class Reporting {
   public:
    Reporting(YScriptEngine& engine, YScriptContext& context)
        : engine_(engine), outer_(engine.current_) {
      engine.current_ = &context;
    }
    ~Reporting() { engine_.current_ = outer_; }

   private:
    YScriptEngine& engine_;
    YScriptContext* outer_;
  };

  JSContext* Begin(YScriptContext& context);
  // The engine context for the calling thread, created here on first use.
  // Null, with the reason as the context's last error, when another thread
  // owns it or it cannot be made.
  JSContext* Enter(YScriptContext& context);
  // Roots behind handles; owner thread only. NewRoot replaces the handle's
  // previous root; Resolve gives null for an empty or outdated handle.
  YScriptRoot* NewRoot(JSContext* cx, YScriptHandle& handle);
  YScriptRoot* Resolve(const YScriptHandle& handle) const;
  void ReleaseRoot(YScriptHandle& handle);

  // The engine object of a set's globals, made on first use.
  JSObject* Globals(JSContext* cx, YScriptContext& context, YScriptObject& globals);
  bool DefineSpec(JSContext* cx, JS::HandleObject parent, const YScriptClassSpec& spec);

  uint32_t HeapCap() const;
  bool CreateContext();
  void TearDown();
  bool MakeGlobal(JSContext* cx, YScriptContext& context, YScriptObject& globals);
  const JSClass* ClassOf(const YScriptClassSpec& spec);
  bool Run(JSContext* cx, YScriptContext& context, JS::HandleObject scope, JS::HandleScript script,
           const char* function);
  void MoveAddedGlobals(JSContext* cx, JS::HandleObject scope);
  void ReportFailure(JSContext* cx, YScriptContext& context, bool compiling);
  void Report(JSContext* cx, YScriptContext& context, const JSErrorReport& report, int kind,
              const char* message);

  static bool OnInterrupt(JSContext* cx);
  static void OnWarning(JSContext* cx, JSErrorReport* report);
  static void ShutDownAtExit();
  static bool CallNative(JSContext* cx, unsigned argc, JS::Value* vp);
  static bool GetNative(JSContext* cx, unsigned argc, JS::Value* vp);
  static bool SetNative(JSContext* cx, unsigned argc, JS::Value* vp);
  bool AccessProperty(JSContext* cx, unsigned argc, JS::Value* vp, bool write);
  static YScriptObject* OwnerOf(JSContext* cx);

  // Guards creation, teardown and the runtime counts.
  mutable std::mutex mutex_;
  std::atomic<JSContext*> context_{nullptr};
  std::atomic<std::thread::id> owner_{};
  uint64_t generation_ = 1;
  bool initialized_ = false;
  bool shutDown_ = false;
  uint32_t runtimes_ = 0;
  uint64_t heapBytes_ = 0;
  std::atomic<bool> heapChanged_{false};

  // Owner thread only.
  std::unordered_set<YScriptRoot*> roots_;
  std::unique_ptr<YScriptWatchdog> watchdog_;
  std::unique_ptr<JS::PersistentRootedIdVector> globalsAdded_;
  std::unordered_map<const YScriptClassSpec*, std::unique_ptr<JSClass>> classes_;
  YScriptContext* current_ = nullptr;
  uint64_t runToken_ = 0;
  int runDepth_ = 0;
  bool stopped_ = false;  // the current run was stopped by its time-out
};
