#include "engine/script/internal/YScriptEngine.h"

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CompilationAndEvaluation.h>
#include <js/ContextOptions.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/MemoryCallbacks.h>
#include <js/Modules.h>
#include <js/RegExp.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <js/Warnings.h>
#include <js/friend/ErrorMessages.h>
#include <jsfriendapi.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/script/internal/YScriptMemory.h"

namespace {

const char kWrongThread[] =
    "The script engine belongs to the thread that first ran a script; it cannot be used from this "
    "thread.";

// The first of the globals' slots that are the embedder's: the YScriptObject.
const uint32_t kOwnerSlot = 0;
// The globals' empty regular expression, whose match clears what a run's
// last match left in RegExp.input, RegExp.$1 and the like.
const uint32_t kEmptyRegExpSlot = 1;
// The globals' list objects (an array), which stay open for the elements
// they make on first access.
const uint32_t kListsSlot = 2;

// The reserved slot of a list object that holds its YScriptClassSpec.
const uint32_t kListSpecSlot = 0;

// A run that left this much allocated is followed by a collection.
const int64_t kCollectAfterBytes = 8 << 20;

// How long the process's end waits for another owner thread to end its
// engine context.
constexpr std::chrono::seconds kOwnerEndWait{2};

const char kTimeoutFormat[] =
    "%s : Script timed out. Execution did not complete within the timeout period.";

// A number for the calling thread, never given to another thread.
uint64_t ThreadSerial() {
  static std::atomic<uint64_t> next{1};
  thread_local const uint64_t serial = next++;
  return serial;
}

// What this thread was last refused, and for which context.
struct Refusal {
  const YScriptContext* context = nullptr;
  const char* text = nullptr;
};
thread_local Refusal refusal;

// Ends the engine context when the thread that owns it ends.
struct OwnerExitWatch {
  ~OwnerExitWatch();
};

// Code that eval or Function makes is named by the engine after its
// introducer ("name line 1 > eval"); the script's own name is what comes
// before the first such suffix.
YString IntroducerName(const char* filename) {
  if (!filename) return YString("NULL");
  for (const char* p = std::strstr(filename, " line "); p; p = std::strstr(p + 1, " line ")) {
    const char* q = p + 6;
    if (!std::isdigit(static_cast<unsigned char>(*q))) continue;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    if (std::strncmp(q, " > ", 3) == 0) return YString(std::string(filename, p).c_str());
  }
  return YString(filename);
}

bool AddGlobalProperty(JSContext* cx, JS::HandleObject, JS::HandleId id, JS::HandleValue);

// Globals with the standard classes resolve them as the engine's default
// globals do; bare globals have only what a set defines. Both watch for
// properties that runs add to them.
const JSClassOps kStandardGlobalOps = {AddGlobalProperty,
                                       nullptr,
                                       nullptr,
                                       JS_NewEnumerateStandardClasses,
                                       JS_ResolveStandardClass,
                                       JS_MayResolveStandardClass,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       JS_GlobalObjectTraceHook};
const JSClassOps kBareGlobalOps = {
    AddGlobalProperty, nullptr, nullptr, nullptr, nullptr,
    nullptr,           nullptr, nullptr, nullptr, JS_GlobalObjectTraceHook};
const JSClass kStandardGlobal = {
    "YScriptObject", JSCLASS_GLOBAL_FLAGS, &kStandardGlobalOps, nullptr, nullptr, nullptr};
const JSClass kBareGlobal = {
    "YScriptObject", JSCLASS_GLOBAL_FLAGS, &kBareGlobalOps, nullptr, nullptr, nullptr};

// Report kinds, in the order their formats are tested.
enum { REPORT_WARNING, REPORT_EXCEPTION, REPORT_ERROR };
const char* const kReportFormats[] = {
    "%s(%d) : WARNING %d: %s",
    "%s(%d) : EXCEPTION %d: %s",
    "%s(%d) : ERROR %d: %s",
};

// Run once on the globals of a set with the standard classes, before the
// set's own objects: every standard object, and every object reachable from
// one (prototypes, functions, accessors, the intrinsics that only values
// scripts make lead to), is frozen, and the globals' standard bindings can
// no longer be replaced or deleted. One run of a set can then change nothing
// that a later run of another script sees (`Math.round = ...`,
// `delete Math`, `Array.prototype.x = ...`).
//
// A read-only property would also refuse what a script may do to its own
// objects: assign a property of that name to an object that inherits it
// (`o.toString = f`), or declare a top-level `var escape` in its scope, whose
// prototype is the globals. Such properties become accessors instead: the
// getter gives the standard value, the setter defines the script's own
// property on the object assigned to and refuses the standard object itself.
const char kHardenSource[] = R"JS((function (global) {
  'use strict';
  const { defineProperty, freeze, getOwnPropertyDescriptor, getPrototypeOf } = Object;
  const ownKeys = Reflect.ownKeys;
  const todo = [[][Symbol.iterator](), new Map()[Symbol.iterator](), new Set()[Symbol.iterator](),
                ''[Symbol.iterator](), /x/[Symbol.matchAll](''), (function* () {})(),
                (async function* () {})(), async function () {}, getPrototypeOf(Int8Array)];
  const overridable = [[global, ownKeys(global)], [Object.prototype, ownKeys(Object.prototype)],
                       [Function.prototype, ['constructor', 'toString']]];
  for (const error of [Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError, URIError]) {
    overridable.push([error.prototype, ['constructor', 'message', 'name', 'toString']]);
  }
  for (const [object, keys] of overridable) {
    for (const key of keys) {
      const d = getOwnPropertyDescriptor(object, key);
      if (!d || !('value' in d) || !d.configurable) continue;
      const value = d.value;
      todo.push(value);
      defineProperty(object, key, {
        get: function () { return value; },
        set: function (v) {
          if (this === object) throw new TypeError('The standard objects of scripts cannot be changed.');
          defineProperty(this, key, { value: v, writable: true, enumerable: true, configurable: true });
        },
        enumerable: d.enumerable,
        configurable: false,
      });
    }
  }
  for (const key of ownKeys(global)) {
    const d = getOwnPropertyDescriptor(global, key);
    todo.push(d.value, d.get, d.set);
  }
  const seen = new Set([global]);
  while (todo.length > 0) {
    const object = todo.pop();
    if ((typeof object !== 'object' && typeof object !== 'function') || object === null || seen.has(object)) {
      continue;
    }
    seen.add(object);
    freeze(object);
    todo.push(getPrototypeOf(object));
    for (const key of ownKeys(object)) {
      const d = getOwnPropertyDescriptor(object, key);
      todo.push(d.value, d.get, d.set);
    }
  }
})(globalThis);
)JS";

// Room left below the engine's stack limit for the engine's own native code
// and the program's frames under it.
const size_t kStackMargin = 256 * 1024;

// The engine checks recursion against a limit measured from where the
// context is created; measure it to just above the bottom of this thread's
// stack, wherever the first use happens. A quota of 0 would mean no limit.
size_t StackQuota() {
  pthread_attr_t attr;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return kStackMargin;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const size_t room = here - reinterpret_cast<uintptr_t>(low);
  return room > 2 * kStackMargin ? room - kStackMargin : room / 2;
}

// UTF-8 of count UTF-16 units of text; empty when the engine cannot make it.
YString Utf8Of(JSContext* cx, const char16_t* text, size_t count) {
  JS::RootedString string(cx, JS_NewUCStringCopyN(cx, text, count));
  JS::UniqueChars bytes = string ? JS_EncodeStringToUTF8(cx, string) : nullptr;
  return bytes ? YString(bytes.get()) : YString();
}

// A getter or setter of a set's object, frozen as the object is.
JSObject* NewAccessor(JSContext* cx, JSNative native, unsigned argCount,
                      const YScriptClassSpec& spec, const YScriptPropertySpec& property) {
  JSFunction* fun = js::NewFunctionWithReserved(cx, native, argCount, 0, property.name);
  if (!fun) return nullptr;
  JS::RootedObject object(cx, JS_GetFunctionObject(fun));
  js::SetFunctionNativeReserved(object, 0, JS::PrivateValue(const_cast<YScriptClassSpec*>(&spec)));
  js::SetFunctionNativeReserved(object, 1, JS::Int32Value(property.id));
  return JS_FreezeObject(cx, object) ? object.get() : nullptr;
}

bool AddGlobalProperty(JSContext* cx, JS::HandleObject global, JS::HandleId id,
                       JS::HandleValue) {
  return YScriptEngine::Get().NoteGlobalProperty(cx, global, id);
}

OwnerExitWatch::~OwnerExitWatch() { YScriptEngine::OnOwnerExit(); }

}  // namespace

YScriptEngine& YScriptEngine::Get() {
  // Never destroyed: the engine ends through ShutDownAtExit, and what it
  // holds stays reachable until then.
  static YScriptEngine* engine = new YScriptEngine;
  return *engine;
}

void YScriptEngine::AddRuntime(uint32_t heapBytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++runtimes_;
  heapBytes_ += heapBytes;
  heapChanged_ = true;
}

void YScriptEngine::RemoveRuntime(uint32_t heapBytes, bool final) {
  std::lock_guard<std::mutex> lock(mutex_);
  --runtimes_;
  heapBytes_ -= heapBytes;
  heapChanged_ = true;
  if (runtimes_ == 0 && final && Owned()) TearDown();
}

JSContext* YScriptEngine::Owned() const {
  return owner_.load() == ThreadSerial() ? context_.load() : nullptr;
}

const char* YScriptEngine::RefusalOf(const YScriptContext& context) const {
  return refusal.context == &context && !Owned() ? refusal.text : nullptr;
}

JSContext* YScriptEngine::Enter(YScriptContext& context) {
  const char* error = nullptr;
  if (!context.IsCreated()) {
    error = "The script context is not created.";
  } else if (JSContext* cx = Owned()) {
    DrainReleased();
    if (heapChanged_.exchange(false)) {
      std::lock_guard<std::mutex> lock(mutex_);
      JS_SetGCParameter(cx, JSGC_MAX_BYTES, HeapCap());
    }
    refusal = Refusal();
    return cx;
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    if (context_) {
      refusal = Refusal{&context, kWrongThread};
      return nullptr;
    } else if (shutDown_) {
      error = "The script engine has shut down.";
    } else if (runtimes_ == 0) {
      error = "No script runtime exists.";
    } else if (!CreateContext()) {
      error = "Failed to create the script engine context.";
    } else {
      refusal = Refusal();
      return context_;
    }
  }
  context.SetLastError(error);
  return nullptr;
}

void YScriptEngine::DrainReleased() {
  std::vector<std::pair<YScriptRoot*, bool>> released;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released.swap(released_);
  }
  for (const auto& [root, globals] : released) {
    // Scripts and scopes may keep these globals alive; their natives must
    // no longer find the program object, which is gone.
    if (globals) JS::SetReservedSlot(root->object, kOwnerSlot, JS::UndefinedValue());
    roots_.erase(root);
    delete root;
  }
}

uint32_t YScriptEngine::HeapCap() const {
  return static_cast<uint32_t>(
      std::min<uint64_t>(heapBytes_, std::numeric_limits<uint32_t>::max()));
}

bool YScriptEngine::CreateContext() {
  if (!initialized_) {
    // Buffers of 2 GiB and more would be memory outside the heap cap.
    JS::SetLargeArrayBuffersEnabled(false);
    YScriptMemory::Install(OnOverBudget);
    if (!JS_Init()) return false;
    initialized_ = true;
    std::atexit(ShutDownAtExit);
  }
  JSContext* cx = JS_NewContext(HeapCap());
  if (!cx) return false;
  JS_SetNativeStackQuota(cx, StackQuota());
  if (!JS::InitSelfHostedCode(cx)) {
    JS_DestroyContext(cx);
    return false;
  }
  // WebAssembly memories live outside the capped heap; scripts are plain
  // JavaScript.
  JS::ContextOptionsRef(cx).setWasm(false).setAsmJS(false);
  // A capped heap must collect before every allocation that would pass the
  // cap, not once a minute, or the next run after a runaway one fails too.
  JS_SetGCParameter(cx, JSGC_MIN_LAST_DITCH_GC_PERIOD, 0);
  JS_AddInterruptCallback(cx, OnInterrupt);
  JS::SetOutOfMemoryCallback(cx, OnOutOfMemory, nullptr);
  JS::SetWarningReporter(cx, OnWarning);
  // Promise jobs run within their run; modules are not for scripts.
  jobs_ = std::make_unique<YScriptJobQueue>(cx);
  JS::SetJobQueue(cx, jobs_.get());
  JS::SetModuleDynamicImportHook(JS_GetRuntime(cx), RefuseImport);
  watchdog_ = std::make_unique<YScriptWatchdog>([cx] { JS_RequestInterruptCallback(cx); });
  globalsAdded_ = std::make_unique<JS::PersistentRootedIdVector>(cx);
  heapChanged_ = false;
  context_ = cx;
  owner_ = ThreadSerial();
  // Made on this thread's first pass here, ended when the thread ends.
  static thread_local OwnerExitWatch exitWatch;
  return true;
}

void YScriptEngine::TearDown() {
  watchdog_.reset();
  // Every root must be gone before its context.
  jobs_->Detach();
  globalsAdded_.reset();
  for (YScriptRoot* root : roots_) delete root;
  roots_.clear();
  released_.clear();
  JS_DestroyContext(context_.load());
  // The engine does not own the queue; it goes once the context is gone.
  jobs_.reset();
  context_ = nullptr;
  owner_ = 0;
  ++generation_;
  tornDown_.notify_all();
}

void YScriptEngine::OnOwnerExit() {
  YScriptEngine& engine = Get();
  std::lock_guard<std::mutex> lock(engine.mutex_);
  if (engine.Owned()) engine.TearDown();
}

void YScriptEngine::ShutDownAtExit() {
  YScriptEngine& engine = Get();
  std::unique_lock<std::mutex> lock(engine.mutex_);
  if (engine.Owned()) engine.TearDown();
  // An owner thread that is ending tears its context down on its way out:
  // the engine is shut down after that, never under it. The context of an
  // owner that still runs cannot be ended from here.
  engine.tornDown_.wait_for(lock, kOwnerEndWait, [&engine] { return engine.context_ == nullptr; });
  if (engine.context_) return;
  JS_ShutDown();
  engine.shutDown_ = true;
}

YScriptRoot* YScriptEngine::NewRoot(JSContext* cx, YScriptHandle& handle) {
  ReleaseRoot(handle);
  YScriptRoot* root = new YScriptRoot(cx);
  roots_.insert(root);
  handle.root = root;
  handle.generation = generation_;
  return root;
}

YScriptRoot* YScriptEngine::Resolve(const YScriptHandle& handle) const {
  return handle.root && handle.generation == generation_ ? handle.root : nullptr;
}

void YScriptEngine::ReleaseRoot(YScriptHandle& handle) {
  if (Owned()) {
    if (Resolve(handle)) {
      roots_.erase(handle.root);
      delete handle.root;
    }
  } else if (handle.root) {
    // Another thread must not touch the engine: the owner drops the root at
    // its next use (a root of an ended context is already gone).
    std::lock_guard<std::mutex> lock(mutex_);
    if (handle.generation == generation_) released_.emplace_back(handle.root, false);
  }
  handle = YScriptHandle();
}

JSContext* YScriptEngine::Begin(YScriptContext& context) {
  JSContext* cx = Enter(context);
  if (cx) context.ClearErrors();
  return cx;
}

JSObject* YScriptEngine::Globals(JSContext* cx, YScriptContext& context, YScriptObject& globals) {
  if (globals.kind_ != YScriptObject::GLOBAL) {
    context.SetLastError("The script globals are not created.");
    return nullptr;
  }
  YScriptRoot* root = Resolve(globals.handle_);
  if ((!root || root->retired) && !MakeGlobal(cx, context, globals)) return nullptr;
  return Resolve(globals.handle_)->object;
}

bool YScriptEngine::MakeGlobal(JSContext* cx, YScriptContext& context, YScriptObject& globals) {
  // Globals made again after a run changed them share the compartment of
  // those they replace: it names the script set.
  YScriptRoot* replaced = Resolve(globals.handle_);
  JS::RootedObject previous(cx, replaced ? replaced->object.get() : nullptr);
  JS::RealmOptions options;
  if (previous) options.creationOptions().setExistingCompartment(previous);
  JS::RootedObject global(
      cx, JS_NewGlobalObject(cx, globals.standardClasses_ ? &kStandardGlobal : &kBareGlobal,
                             nullptr, JS::DontFireOnNewGlobalHook, options));
  bool ok = global != nullptr;
  if (ok) {
    JSAutoRealm realm(cx, global);
    JS::SetReservedSlot(global, kOwnerSlot, JS::PrivateValue(&globals));
    JSObject* empty = JS::NewRegExpObject(cx, "", 0, JS::RegExpFlags(JS::RegExpFlag::NoFlags));
    if (empty) JS::SetReservedSlot(global, kEmptyRegExpSlot, JS::ObjectValue(*empty));
    bool immutable = false;
    ok = empty && JS_SetImmutablePrototype(cx, global, &immutable) && immutable &&
         (!globals.standardClasses_ || (JS::InitRealmStandardClasses(cx) && HardenStandardObjects(cx)));
    if (ok) {
      JS_FireOnNewGlobalObject(cx, global);
      NewRoot(cx, globals.handle_)->object = global;
      Reporting reporting(*this, context);
      ok = !globals.defineObjects_ || globals.DefineObjects(context);
    }
  }
  if (!ok) {
    ReleaseRoot(globals.handle_);
    context.SetLastError("Failed to create the script globals.");
    ReportFailure(cx, context, false);
  }
  // Scopes of the replaced globals, still held, find no program object.
  if (previous) JS::SetReservedSlot(previous, kOwnerSlot, JS::UndefinedValue());
  return ok;
}

bool YScriptEngine::HardenStandardObjects(JSContext* cx) {
  JS::CompileOptions options(cx);
  options.setFileAndLine("standard objects", 1);
  JS::SourceText<mozilla::Utf8Unit> source;
  JS::RootedValue result(cx);
  return source.init(cx, kHardenSource, sizeof kHardenSource - 1, JS::SourceOwnership::Borrowed) &&
         JS::Evaluate(cx, options, source, &result);
}

bool YScriptEngine::CreateGlobal(YScriptContext& context, YScriptObject& globals) {
  // Made on first use unless this thread already owns the engine.
  JSContext* cx = Owned() ? Begin(context) : nullptr;
  return !cx || Globals(cx, context, globals);
}

bool YScriptEngine::CreateScope(YScriptContext& context, YScriptObject& scope,
                                YScriptObject& globals) {
  JSContext* cx = Begin(context);
  if (!cx) return false;
  JS::RootedObject prototype(cx, Globals(cx, context, globals));
  if (!prototype) return false;
  JSAutoRealm realm(cx, prototype);
  JSObject* object = JS_NewObjectWithGivenProto(cx, nullptr, prototype);
  if (!object) {
    ReportFailure(cx, context, false);
    return false;
  }
  NewRoot(cx, scope.handle_)->object = object;
  return true;
}

void YScriptEngine::Forget(YScriptObject& object) {
  // Natives of these globals may still be reached through a script or scope
  // that outlives the program's object; they then find no owner and fail.
  const bool globals = object.kind_ == YScriptObject::GLOBAL;
  if (!Owned() && globals && object.handle_.root) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (object.handle_.generation == generation_) {
      released_.emplace_back(object.handle_.root, true);
    }
    object.handle_ = YScriptHandle();
    return;
  }
  YScriptRoot* root = Owned() ? Resolve(object.handle_) : nullptr;
  if (root && globals) JS::SetReservedSlot(root->object, kOwnerSlot, JS::UndefinedValue());
  ReleaseRoot(object.handle_);
}

void YScriptEngine::Forget(YScript& script) { ReleaseRoot(script.handle_); }

const JSClass* YScriptEngine::ClassOf(const YScriptClassSpec& spec) {
  // A list yields only what its handler gives: its elements, made on first
  // access, are not enumerable.
  static const JSClassOps kListOps = {AddListProperty, nullptr, nullptr, EnumerateList, ResolveListElement,
                                      nullptr,         nullptr, nullptr, nullptr,       nullptr};
  std::unique_ptr<JSClass>& cls = classes_[&spec];
  if (!cls && spec.enumerate) {
    cls.reset(new JSClass{spec.name, JSCLASS_HAS_RESERVED_SLOTS(1), &kListOps, nullptr, nullptr, nullptr});
  } else if (!cls) {
    cls.reset(new JSClass{spec.name, 0, nullptr, nullptr, nullptr, nullptr});
  }
  return cls.get();
}

bool YScriptEngine::EnumerateList(JSContext* cx, JS::HandleObject list, JS::MutableHandleIdVector properties,
                                  bool) {
  YScriptEngine& engine = Get();
  const auto* spec = static_cast<const YScriptClassSpec*>(JS::GetReservedSlot(list, kListSpecSlot).toPrivate());
  YScriptObject* owner = OwnerOf(cx);
  // Outside a run, or after the program's globals went away: nothing.
  if (!owner || !engine.current_) return true;
  YArrayUint32 indexes;
  if (!engine.Finish(cx, spec->enumerate(*engine.current_, *owner, indexes))) return false;
  JS::RootedId id(cx);
  for (uint32_t i = 0; i < indexes.GetCount(); ++i) {
    if (!JS_IndexToId(cx, *indexes.GetAt(i), &id) || !properties.append(id)) return false;
  }
  return true;
}

bool YScriptEngine::ResolveListElement(JSContext* cx, JS::HandleObject list, JS::HandleId id, bool* resolved) {
  *resolved = false;
  if (!id.isInt() || id.toInt() < 0) return true;
  const auto* spec = static_cast<const YScriptClassSpec*>(JS::GetReservedSlot(list, kListSpecSlot).toPrivate());
  const YScriptPropertySpec element = {"", id.toInt(), false};
  JS::RootedObject getter(cx, NewAccessor(cx, GetNative, 0, *spec, element));
  JS::RootedObject setter(cx, NewAccessor(cx, SetNative, 1, *spec, element));
  // Permanent, so that no run redefines it for the next.
  YScriptEngine& engine = Get();
  engine.resolvingElement_ = true;
  const bool defined = getter && setter &&
                       JS_DefinePropertyById(cx, list, id, getter, setter, JSPROP_RESOLVING | JSPROP_PERMANENT);
  engine.resolvingElement_ = false;
  *resolved = defined;
  return defined;
}

bool YScriptEngine::AddListProperty(JSContext* cx, JS::HandleObject list, JS::HandleId, JS::HandleValue) {
  YScriptEngine& engine = Get();
  if (engine.runDepth_ == 0 || engine.resolvingElement_) return true;
  JS_ReportErrorASCII(cx, "Scripts cannot add properties to %s.", JS::GetClass(list)->name);
  return false;
}

bool YScriptEngine::NoteList(JSContext* cx, JS::HandleObject list) {
  bool immutable = false;
  if (!JS_SetImmutablePrototype(cx, list, &immutable) || !immutable) return false;
  JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
  const JS::Value& slot = JS::GetReservedSlot(global, kListsSlot);
  JS::RootedObject lists(cx, slot.isObject() ? &slot.toObject() : JS::NewArrayObject(cx, 0));
  uint32_t count = 0;
  if (!lists || !JS::GetArrayLength(cx, lists, &count) || !JS_DefineElement(cx, lists, count, list, 0)) return false;
  JS::SetReservedSlot(global, kListsSlot, JS::ObjectValue(*lists));
  return true;
}

bool YScriptEngine::ListsOpen(JSContext* cx, JS::HandleObject global) {
  const JS::Value& slot = JS::GetReservedSlot(global, kListsSlot);
  if (!slot.isObject()) return true;
  JS::RootedObject lists(cx, &slot.toObject());
  uint32_t count = 0;
  if (!JS::GetArrayLength(cx, lists, &count)) return false;
  JS::RootedValue list(cx);
  JS::RootedObject object(cx);
  for (uint32_t i = 0; i < count; ++i) {
    bool extensible = false;
    if (!JS_GetElement(cx, lists, i, &list) || !list.isObject()) return false;
    object = &list.toObject();
    if (!JS_IsExtensible(cx, object, &extensible) || !extensible) return false;
  }
  return true;
}

bool YScriptEngine::DefineObject(YScriptContext&, YScriptObject& globals,
                                 const YScriptClassSpec& spec) {
  JSContext* cx = Owned();
  YScriptRoot* root = cx ? Resolve(globals.handle_) : nullptr;
  if (!root) return false;
  JS::RootedObject object(cx, root->object);
  return DefineSpec(cx, object, spec);
}

bool YScriptEngine::DefineSpec(JSContext* cx, JS::HandleObject parent,
                               const YScriptClassSpec& spec) {
  JSAutoRealm realm(cx, parent);
  const unsigned fixed = JSPROP_READONLY | JSPROP_PERMANENT;
  JS::RootedObject object(
      cx, JS_DefineObject(cx, parent, spec.name, ClassOf(spec), fixed | JSPROP_ENUMERATE));
  if (!object) return false;
  if (spec.enumerate) {
    JS::SetReservedSlot(object, kListSpecSlot, JS::PrivateValue(const_cast<YScriptClassSpec*>(&spec)));
    if (!NoteList(cx, object)) return false;
  }
  for (const YScriptFunctionSpec* f = spec.functions; f && f->name; ++f) {
    JSFunction* fun =
        js::DefineFunctionWithReserved(cx, object, f->name, CallNative, f->argCount, fixed);
    if (!fun) return false;
    JS::RootedObject function(cx, JS_GetFunctionObject(fun));
    js::SetFunctionNativeReserved(function, 0, JS::PrivateValue(const_cast<YScriptFunctionSpec*>(f)));
    // Nothing a run sets on the function (`call`, a property, a prototype)
    // reaches the next run.
    if (!JS_FreezeObject(cx, function)) return false;
  }
  for (const YScriptPropertySpec* p = spec.properties; p && p->name; ++p) {
    JS::RootedObject getter(cx, NewAccessor(cx, GetNative, 0, spec, *p));
    JS::RootedObject setter(cx, p->readOnly ? nullptr : NewAccessor(cx, SetNative, 1, spec, *p));
    if (!getter || (!p->readOnly && !setter)) return false;
    if (!JS_DefineProperty(cx, object, p->name, getter, setter,
                           JSPROP_PERMANENT | JSPROP_ENUMERATE)) {
      return false;
    }
  }
  for (const YScriptConstantSpec* c = spec.constants; c && c->name; ++c) {
    if (!JS_DefineProperty(cx, object, c->name, c->value, fixed | JSPROP_ENUMERATE)) return false;
  }
  for (const YScriptClassSpec* const* child = spec.children; child && *child; ++child) {
    if (!DefineSpec(cx, object, **child)) return false;
  }
  // Nothing a run adds to the object reaches the next run. A list makes its
  // elements on first access, so it stays open (its class gives it no other
  // properties).
  return spec.enumerate || JS_FreezeObject(cx, object);
}

bool YScriptEngine::CompileScript(YScriptContext& context, YScriptObject& globals,
                                  YScript& script) {
  ReleaseRoot(script.handle_);
  JSContext* cx = Begin(context);
  if (!cx) return false;
  JS::RootedObject global(cx, Globals(cx, context, globals));
  if (!global) return false;
  JSAutoRealm realm(cx, global);
  Reporting reporting(*this, context);
  JS::RootedScript compiled(cx, CompileInRealm(cx, script));
  if (compiled) {
    YScriptRoot* root = NewRoot(cx, script.handle_);
    root->object = global;
    root->script = compiled;
  } else {
    ReportFailure(cx, context, true);
  }
  return compiled != nullptr;
}

JSScript* YScriptEngine::CompileInRealm(JSContext* cx, const YScript& script) {
  JS::CompileOptions options(cx);
  // Whole parse now, so that every report of the source comes at compile
  // time (lazy parsing would report inner functions at their first call).
  options.setFileAndLine(script.name_.c_str(), std::max(script.firstLine_, 1))
      .setNonSyntacticScope(true)
      .setForceFullParse();
  JS::SourceText<mozilla::Utf8Unit> source;
  if (!source.init(cx, script.source_.c_str(), script.source_.Length(), JS::SourceOwnership::Borrowed)) {
    return nullptr;
  }
  return JS::Compile(cx, options, source);
}

bool YScriptEngine::Execute(YScriptContext& context, YScript* script, YScriptObject& scope,
                            const char* function) {
  JSContext* cx = Begin(context);
  if (!cx) return false;
  YScriptRoot* compiled = script ? Resolve(script->handle_) : nullptr;
  JS::RootedObject object(cx);
  if (scope.kind_ == YScriptObject::GLOBAL) {
    object = Globals(cx, context, scope);
    if (!object) return false;
  } else if (YScriptRoot* root = Resolve(scope.handle_)) {
    object = root->object;
  }
  const char* error = nullptr;
  if (!script && !function) {
    error = "No function name was given.";
  } else if (script && !compiled) {
    error = "The script is not compiled.";
  } else if (!object) {
    error = "The scope object is not created.";
  } else if (compiled && JS::GetCompartment(compiled->object) != JS::GetCompartment(object)) {
    error = "The script was compiled for another script set than the scope's.";
  }
  if (error) {
    context.SetLastError(error);
    return false;
  }
  if (compiled && js::GetNonCCWObjectRealm(compiled->object) != js::GetNonCCWObjectRealm(object) &&
      !CompileForScope(cx, context, *script, *compiled, object)) {
    return false;
  }
  JS::RootedScript code(cx, compiled ? compiled->script.get() : nullptr);
  return Run(cx, context, object, code, function);
}

bool YScriptEngine::CompileForScope(JSContext* cx, YScriptContext& context, const YScript& script,
                                    YScriptRoot& compiled, JS::HandleObject scope) {
  // The set's globals were made again since the script was compiled.
  JSAutoRealm realm(cx, scope);
  Reporting reporting(*this, context);
  JSScript* code = CompileInRealm(cx, script);
  if (!code) {
    ReportFailure(cx, context, true);
    return false;
  }
  compiled.object = JS::CurrentGlobalOrNull(cx);
  compiled.script = code;
  return true;
}

bool YScriptEngine::Run(JSContext* cx, YScriptContext& context, JS::HandleObject scope,
                        JS::HandleScript script, const char* function) {
  JSAutoRealm realm(cx, scope);
  Reporting reporting(*this, context);
  // A script that a native of a running script starts runs under the outer
  // run's time-out, memory budget and job queue.
  if (runDepth_ > 0) {
    ++runDepth_;
    const bool ok = Call(cx, scope, script, function);
    --runDepth_;
    if (!ok) ReportFailure(cx, context, false);
    return ok;
  }
  ++runDepth_;
  stopped_ = false;
  runName_ = script && JS_GetScriptFilename(script) ? JS_GetScriptFilename(script) : "NULL";
  memoryNoted_ = false;
  YScriptMemory::BeginRun();
  runToken_ = watchdog_->Arm(YScriptContext::kTimeoutMs);
  const bool ok = Call(cx, scope, script, function) && RunJobs(cx);
  watchdog_->Disarm();
  const int64_t runBytes = YScriptMemory::EndRun();
  --runDepth_;
  // Jobs of a failed run are not run later.
  jobs_->Clear();
  if (!ok) ReportFailure(cx, context, false);
  ResetGlobals(cx, scope);
  CollectAfter(cx, runBytes);
  return ok;
}

void YScriptEngine::ResetGlobals(JSContext* cx, JS::HandleObject scope) {
  JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
  // The last match of the regular expressions (RegExp.input, RegExp.$1) is
  // the run's own: an empty match of an empty text leaves them as new
  // globals have them.
  JS::RootedObject empty(cx, &JS::GetReservedSlot(global, kEmptyRegExpSlot).toObject());
  JS::RootedValue matched(cx);
  size_t index = 0;
  const bool cleared = JS::ExecuteRegExp(cx, global, empty, u"", 0, &index, true, &matched);
  const bool moved = MoveAddedGlobals(cx, scope);
  bool extensible = false;
  const bool kept =
      cleared && moved && JS_IsExtensible(cx, global, &extensible) && extensible && ListsOpen(cx, global);
  JS_ClearPendingException(cx);
  if (kept) return;
  // The run left the globals in a state no later run may start from (they or
  // a list closed to new names, or a name it made permanent): the next scope
  // gets globals made anew.
  const JS::Value& owner = JS::GetReservedSlot(global, kOwnerSlot);
  if (owner.isUndefined()) return;
  if (YScriptRoot* root = Resolve(static_cast<YScriptObject*>(owner.toPrivate())->handle_)) root->retired = true;
}

bool YScriptEngine::Call(JSContext* cx, JS::HandleObject scope, JS::HandleScript script,
                         const char* function) {
  if (script) {
    JS::RootedObjectVector chain(cx);
    return chain.append(scope) && JS_ExecuteScript(cx, chain, script);
  }
  JS::RootedValue callee(cx);
  if (!JS_GetProperty(cx, scope, function, &callee)) return false;
  // A time-out names the script that defined the function.
  if (runDepth_ == 1 && callee.isObject() && JS_ObjectIsFunction(&callee.toObject())) {
    JS::RootedFunction fun(cx, JS_GetObjectFunction(&callee.toObject()));
    JSScript* defined = JS_GetFunctionScript(cx, fun);
    if (defined) runName_ = IntroducerName(JS_GetScriptFilename(defined));
  }
  JS::RootedValue result(cx);
  return JS_CallFunctionValue(cx, scope, callee, JS::HandleValueArray::empty(), &result);
}

bool YScriptEngine::RunJobs(JSContext* cx) {
  while (!jobs_->IsEmpty()) {
    // Jobs that only queue more jobs never reach an interrupt check.
    if (watchdog_->Expired(runToken_)) {
      StopForTimeout();
      return false;
    }
    if (!jobs_->RunFirst(cx)) return false;
  }
  return true;
}

void YScriptEngine::StopForTimeout() {
  current_->SetLastError(YString::FromFormat(kTimeoutFormat, runName_.c_str()));
  stopped_ = true;
}

void YScriptEngine::NoteMemoryPlace(JSContext* cx) {
  JS::AutoFilename file;
  unsigned line = 0;
  const bool found = JS::DescribeScriptedCaller(cx, &file, &line) && file.get();
  memoryName_ = found ? file.get() : runName_.c_str();
  memoryLine_ = found ? line : 0;
  memoryNoted_ = true;
}

void YScriptEngine::ReportOutOfMemory(YScriptContext& context) {
  context.SetLastError(YString::FromFormat(kReportFormats[REPORT_ERROR], memoryName_.c_str(),
                                           static_cast<int>(memoryLine_), static_cast<int>(JSMSG_OUT_OF_MEMORY),
                                           "out of memory"));
  context.SetErrorPosition("", 0);
}

void YScriptEngine::CollectAfter(JSContext* cx, int64_t runBytes) {
  if (runBytes >= kCollectAfterBytes || YScriptMemory::Refused()) {
    JS_GC(cx, JS::GCReason::API);
  }
}

bool YScriptEngine::NoteGlobalProperty(JSContext* cx, JS::HandleObject global, JS::HandleId id) {
  // Properties made while the globals are built stay; those of runs
  // (assignments to undeclared names) are the run's own.
  if (runDepth_ == 0) return true;
  // A run's property must be removable after the run, or it would reach the
  // next run; the engine drops the property when this refuses it.
  JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> property(cx);
  if (!JS_GetOwnPropertyDescriptorById(cx, global, id, &property)) return false;
  if (property.isSome() && !property->configurable()) {
    JS_ReportErrorASCII(cx, "Scripts cannot define permanent properties of the globals.");
    return false;
  }
  return globalsAdded_->append(id);
}

bool YScriptEngine::MoveAddedGlobals(JSContext* cx, JS::HandleObject scope) {
  // The engine puts what a run assigns to undeclared names on the globals;
  // older engines put it in the run's scope, where it vanishes with the
  // scope. Move it there, so that one run's names never reach the next.
  // The property moves as it is: a getter must not run here, outside the
  // run's time-out and memory budget.
  JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
  JS::RootedId id(cx);
  JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> property(cx);
  bool allMoved = true;
  for (size_t i = 0; i < globalsAdded_->length(); ++i) {
    id = (*globalsAdded_)[i];
    if (JS_GetOwnPropertyDescriptorById(cx, global, id, &property) && property.isSome()) {
      JS::ObjectOpResult deleted;
      if (JS_DeletePropertyById(cx, global, id, deleted) && deleted.ok()) {
        JS::Rooted<JS::PropertyDescriptor> moved(cx, *property);
        JS_DefinePropertyById(cx, scope, id, moved);
      } else {
        allMoved = false;
      }
    }
    JS_ClearPendingException(cx);
  }
  globalsAdded_->clear();
  return allMoved;
}

void YScriptEngine::ReportFailure(JSContext* cx, YScriptContext& context, bool compiling) {
  // Without an exception the run was stopped (time-out, or a native that
  // failed on purpose): whatever was said about it stands.
  if (!JS_IsExceptionPending(cx)) return;
  JS::ExceptionStack stack(cx);
  if (!JS::StealPendingExceptionStack(cx, &stack)) return;
  JS::ErrorReportBuilder builder(cx);
  if (!builder.init(cx, stack, JS::ErrorReportBuilder::NoSideEffects)) {
    JS_ClearPendingException(cx);
    return;
  }
  if (compiling) {
    Report(cx, context, *builder.report(), REPORT_ERROR, builder.report()->message().c_str());
    return;
  }
  // The engine's out-of-memory error carries no place; where it was raised
  // was noted then.
  if (!builder.report()->filename && memoryNoted_) {
    ReportOutOfMemory(context);
    return;
  }
  // An uncaught value of a run is named by its text ("TypeError: ...",
  // "uncaught exception: ..."); error objects are exceptions.
  int kind = REPORT_ERROR;
  if (stack.exception().isObject()) {
    JS::RootedObject thrown(cx, &stack.exception().toObject());
    if (JS_ErrorFromException(cx, thrown)) kind = REPORT_EXCEPTION;
  }
  Report(cx, context, *builder.report(), kind, builder.toStringResult().c_str());
}

void YScriptEngine::Report(JSContext* cx, YScriptContext& context, const JSErrorReport& report,
                           int kind, const char* message) {
  context.SetLastError(
      YString::FromFormat(kReportFormats[kind], report.filename ? report.filename : "NULL",
                          static_cast<int>(report.lineno), static_cast<int>(report.errorNumber),
                          message ? message : ""));
  YString line;
  int32_t column = 0;
  if (report.linebuf()) {
    line = Utf8Of(cx, report.linebuf(), report.linebufLength());
    if (report.tokenOffset() <= report.linebufLength()) {
      column = Utf8Of(cx, report.linebuf(), report.tokenOffset()).Length();
    }
    if (column >= line.Length()) column = 0;
  }
  context.SetErrorPosition(line.c_str(), column);
}

bool YScriptEngine::OnInterrupt(JSContext* cx) {
  YScriptEngine& engine = Get();
  // The engine interrupts for its own reasons too; only a run past its
  // memory budget or its time stops.
  if (engine.runDepth_ == 0) return true;
  if (YScriptMemory::OverBudget()) {
    engine.NoteMemoryPlace(cx);
    engine.ReportOutOfMemory(*engine.current_);
    engine.stopped_ = true;
    return false;
  }
  if (!engine.watchdog_->Expired(engine.runToken_)) return true;
  engine.StopForTimeout();
  return false;
}

void YScriptEngine::OnOverBudget() {
  // Any thread: asks the owner's run to stop at its next check.
  if (JSContext* cx = Get().context_.load()) JS_RequestInterruptCallbackCanWait(cx);
}

void YScriptEngine::OnOutOfMemory(JSContext* cx, void*) {
  YScriptEngine& engine = Get();
  if (engine.runDepth_ > 0) engine.NoteMemoryPlace(cx);
}

bool YScriptEngine::RefuseImport(JSContext* cx, JS::HandleValue, JS::HandleObject,
                                 JS::HandleObject) {
  // The engine rejects the import's promise with this error.
  JS_ReportErrorASCII(cx, "Scripts cannot import modules.");
  return false;
}

void YScriptEngine::OnWarning(JSContext* cx, JSErrorReport* report) {
  YScriptEngine& engine = Get();
  // The engine's own note on a stopped script would replace the time-out
  // message.
  if (engine.current_ && !engine.stopped_) {
    engine.Report(cx, *engine.current_, *report, REPORT_WARNING, report->message().c_str());
  }
}

YScriptObject* YScriptEngine::OwnerOf(JSContext* cx) {
  JSObject* global = JS::CurrentGlobalOrNull(cx);
  if (!global) return nullptr;
  const JSClass* cls = JS::GetClass(global);
  if (cls != &kStandardGlobal && cls != &kBareGlobal) return nullptr;
  const JS::Value& owner = JS::GetReservedSlot(global, kOwnerSlot);
  return owner.isUndefined() ? nullptr : static_cast<YScriptObject*>(owner.toPrivate());
}

bool YScriptEngine::CallNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const auto* spec = static_cast<const YScriptFunctionSpec*>(
      js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
  YScriptObject* owner = OwnerOf(cx);
  YScriptContext* context = Get().current_;
  // The globals' program object is gone, or the call comes from outside a run.
  if (!owner || !context) return Get().Stop();
  args.rval().setUndefined();
  YScriptCall call(*context, *owner, &args);
  return Get().Finish(cx, spec->call(call));
}

bool YScriptEngine::GetNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  return Get().AccessProperty(cx, argc, vp, false);
}

bool YScriptEngine::SetNative(JSContext* cx, unsigned argc, JS::Value* vp) {
  return Get().AccessProperty(cx, argc, vp, true);
}

bool YScriptEngine::AccessProperty(JSContext* cx, unsigned argc, JS::Value* vp, bool write) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const auto* spec = static_cast<const YScriptClassSpec*>(
      js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
  const int32_t id = js::GetFunctionNativeReserved(&args.callee(), 1).toInt32();
  YScriptObject* owner = OwnerOf(cx);
  if (!owner || !current_) return Stop();
  JS::RootedValue value(cx, write ? args.get(0) : JS::UndefinedValue());
  YScriptValue view(value.address(), true);
  YScriptPropertyHandler handler = write ? spec->set : spec->get;
  const bool ok = !handler || handler(*current_, *owner, id, view);
  args.rval().set(write ? JS::UndefinedValue() : value.get());
  return Finish(cx, ok);
}

bool YScriptEngine::Stop() {
  stopped_ = true;
  return false;
}

bool YScriptEngine::Finish(JSContext* cx, bool ok) {
  // A conversion inside the native may have been stopped (its time-out, a
  // native it called that failed): the engine gave the native a value as if
  // nothing happened, and the run must still end.
  if (stopped_) return false;
  if (JS_IsExceptionPending(cx)) return false;
  return ok || Stop();
}
