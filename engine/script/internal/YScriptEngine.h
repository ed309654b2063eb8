#pragma once
// The wrapper's side of SpiderMonkey: the one engine context of the process,
// the thread that owns it, the roots behind wrapper handles, the watchdog,
// the error reports and the objects that scripts see. Only the wrapper's own
// sources include this header; it is the one place that sees the engine's API.
#include <jsapi.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptHandle.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/internal/YScriptJobQueue.h"
#include "engine/script/internal/YScriptWatchdog.h"

// What a handle holds: an object, or a compiled script together with the
// globals it was compiled for.
struct YScriptRoot {
  explicit YScriptRoot(JSContext* cx) : object(cx), script(cx) {}
  JS::PersistentRootedObject object;
  JS::PersistentRooted<JSScript*> script;
  // Globals that a run changed beyond repair: the set's next use makes them
  // anew.
  bool retired = false;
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
  // Drops what the engine holds for a wrapper object that goes away. On
  // another thread than the owner, the release waits for the owner's next
  // use of the engine (or its end); nothing of the object is read after.
  void Forget(YScriptObject& object);
  void Forget(YScript& script);
  bool Holds(const YScriptHandle& handle) const { return Owned() && Resolve(handle); }
  // The engine context when the calling thread owns it; never creates one.
  JSContext* Owned() const;
  // The reason this thread's last call with the context was refused because
  // another thread owns the engine; null when it was not.
  const char* RefusalOf(const YScriptContext& context) const;
  // The owner thread ends (or ends its use of the engine): the engine
  // context ends with it.
  static void OnOwnerExit();
  // From the globals' class: a property is being added to a set's globals.
  bool NoteGlobalProperty(JSContext* cx, JS::HandleObject global, JS::HandleId id);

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

  // Enters the engine and clears the context's errors.
  JSContext* Begin(YScriptContext& context);
  // The engine context for the calling thread, created here on first use.
  // Null when another thread owns it (the context's errors, which are the
  // owner's, stay as they are) or it cannot be made (the reason becomes the
  // last error).
  JSContext* Enter(YScriptContext& context);
  // Owner thread: drops the roots that other threads released.
  void DrainReleased();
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
  // Freezes the standard objects of the current realm's globals.
  bool HardenStandardObjects(JSContext* cx);
  const JSClass* ClassOf(const YScriptClassSpec& spec);
  bool Run(JSContext* cx, YScriptContext& context, JS::HandleObject scope, JS::HandleScript script,
           const char* function);
  bool Call(JSContext* cx, JS::HandleObject scope, JS::HandleScript script, const char* function);
  // Runs the Promise jobs of the run; false when one failed or the run's time
  // is up.
  bool RunJobs(JSContext* cx);
  void StopForTimeout();
  // Collects garbage after a run that allocated much, so that its memory
  // does not stay until a later collection.
  void CollectAfter(JSContext* cx, int64_t runBytes);
  // Notes where the run ran out of memory (the running script's line), for
  // its error: the engine's own error names no place.
  void NoteMemoryPlace(JSContext* cx);
  void ReportOutOfMemory(YScriptContext& context);
  // After a run: clears what the run left in its globals, moves what it
  // added to them into its scope, and retires globals it changed for good.
  void ResetGlobals(JSContext* cx, JS::HandleObject scope);
  // False when a name could not leave the globals.
  bool MoveAddedGlobals(JSContext* cx, JS::HandleObject scope);
  // Compiles the script's source for the current realm.
  static JSScript* CompileInRealm(JSContext* cx, const YScript& script);
  // Compiles the script again for the realm of the scope, whose globals
  // replaced those it was compiled for.
  bool CompileForScope(JSContext* cx, YScriptContext& context, const YScript& script, YScriptRoot& compiled,
                       JS::HandleObject scope);
  void ReportFailure(JSContext* cx, YScriptContext& context, bool compiling);
  void Report(JSContext* cx, YScriptContext& context, const JSErrorReport& report, int kind,
              const char* message);

  static bool OnInterrupt(JSContext* cx);
  static void OnOverBudget();
  static void OnOutOfMemory(JSContext* cx, void* data);
  static bool RefuseImport(JSContext* cx, JS::HandleValue referrer, JS::HandleObject request,
                           JS::HandleObject promise);
  static void OnWarning(JSContext* cx, JSErrorReport* report);
  static void ShutDownAtExit();
  static bool CallNative(JSContext* cx, unsigned argc, JS::Value* vp);
  // The hooks of list objects (specs with an enumerate handler).
  static bool EnumerateList(JSContext* cx, JS::HandleObject list, JS::MutableHandleIdVector properties,
                            bool enumerableOnly);
  static bool ResolveListElement(JSContext* cx, JS::HandleObject list, JS::HandleId id, bool* resolved);
  // Refuses what a run adds to a list other than the elements it makes.
  static bool AddListProperty(JSContext* cx, JS::HandleObject list, JS::HandleId id, JS::HandleValue value);
  // Fixes the list's prototype and notes it with the current globals.
  static bool NoteList(JSContext* cx, JS::HandleObject list);
  // Whether every list of the globals is still open for its elements.
  static bool ListsOpen(JSContext* cx, JS::HandleObject global);
  static bool GetNative(JSContext* cx, unsigned argc, JS::Value* vp);
  static bool SetNative(JSContext* cx, unsigned argc, JS::Value* vp);
  bool AccessProperty(JSContext* cx, unsigned argc, JS::Value* vp, bool write);
  // The end of a native: false ends the run (with the pending exception, or
  // without one as stopped).
  bool Finish(JSContext* cx, bool ok);
  bool Stop();
  static YScriptObject* OwnerOf(JSContext* cx);

  // Guards creation, teardown, the runtime counts and released roots.
  mutable std::mutex mutex_;
  // Signalled when a context has been torn down.
  std::condition_variable tornDown_;
  std::atomic<JSContext*> context_{nullptr};
  // The owner thread's serial number (thread ids are reused once a thread
  // ends; serials never are).
  std::atomic<uint64_t> owner_{0};
  uint64_t generation_ = 1;
  // Roots released on other threads, with whether each holds set globals.
  std::vector<std::pair<YScriptRoot*, bool>> released_;
  bool initialized_ = false;
  bool shutDown_ = false;
  uint32_t runtimes_ = 0;
  uint64_t heapBytes_ = 0;
  std::atomic<bool> heapChanged_{false};

  // Owner thread only.
  std::unordered_set<YScriptRoot*> roots_;
  std::unique_ptr<YScriptWatchdog> watchdog_;
  std::unique_ptr<YScriptJobQueue> jobs_;
  std::unique_ptr<JS::PersistentRootedIdVector> globalsAdded_;
  std::unordered_map<const YScriptClassSpec*, std::unique_ptr<JSClass>> classes_;
  YScriptContext* current_ = nullptr;
  uint64_t runToken_ = 0;
  int runDepth_ = 0;
  // The script name that the time-out message of the current run gives.
  YString runName_;
  // Where the current run ran out of memory, once it did.
  bool memoryNoted_ = false;
  YString memoryName_;
  uint32_t memoryLine_ = 0;
  // The current run is ending without an exception (its time-out, or a
  // native that failed); natives that called back into it pass that on.
  bool stopped_ = false;
  // A list element is being made on its first access.
  bool resolvingElement_ = false;
};
