/*
 * Loads a plug-in library, binds its exports into a table of function pointers and routes the
 * engine's calls through that table. Load opens the library, settles the API version, binds the
 * other exports and ends in Initialize; a failure in any of these steps releases what was loaded.
 * The table doubles as the loaded state: unloading resets it to nulls, and the wrappers test their
 * pointer before calling through it. LoadPids comes after a successful Load and records each PID
 * both here and in the context's PID list, so RemovePids has to clear both.
 */
#include "engine/ObdiiPlugin.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiLibraryFile.h"
#include "engine/ObdiiPluginHost.h"
#include "engine/ObdiiPluginPid.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/internal/ObdiiPluginText.h"

// Pairs an export's name with the byte offset of its pointer in Exports, so that one loop can bind
// functions of different types. A further export needs both a field in Exports and a row in this
// table.
struct ObdiiPlugin::ExportSlot {
  const char* name;
  size_t offset;
};

// In the order they are bound; the version comes first and alone.
const ObdiiPlugin::ExportSlot ObdiiPlugin::kExportSlots[] = {
    {"Plugin_GetPluginApiVersion", offsetof(Exports, getPluginApiVersion)},
    {"Plugin_Initialize", offsetof(Exports, initialize)},
    {"Plugin_Uninitialize", offsetof(Exports, uninitialize)},
    {"Plugin_GetPluginName", offsetof(Exports, getPluginName)},
    {"Plugin_GetLastErrorDescription", offsetof(Exports, getLastErrorDescription)},
    {"Plugin_DisplaySettingsDialog", offsetof(Exports, displaySettingsDialog)},
    {"Plugin_GetPidCount", offsetof(Exports, getPidCount)},
    {"Plugin_GetPidInfo", offsetof(Exports, getPidInfo)},
    {"Plugin_IsPidSupported", offsetof(Exports, isPidSupported)},
    {"Plugin_OpenConnection", offsetof(Exports, openConnection)},
    {"Plugin_CloseConnection", offsetof(Exports, closeConnection)},
    {"Plugin_Worker", offsetof(Exports, worker)},
    {"Plugin_LoggingStart", offsetof(Exports, loggingStart)},
    {"Plugin_LoggingStop", offsetof(Exports, loggingStop)},
    {"Plugin_LoggingPause", offsetof(Exports, loggingPause)},
    {"Plugin_LoggingResume", offsetof(Exports, loggingResume)},
    {"Plugin_LoggingGetPidValue", offsetof(Exports, loggingGetPidValue)},
};

namespace {

// Texts a plug-in returns through a bare pointer are read up to this many
// bytes, so that a text without its NUL cannot run on through memory.
const size_t kReturnedTextSize = 1024;
// The buffer each unique id is passed to Plugin_LoggingStart in.
const size_t kLoggingIdSize = 64;

// Stands in for a null text, because printing a null through %s is undefined and the plug-in
// should not be handed a null id.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// A plug-in offers at most this many PIDs; a larger count is a fault of the
// plug-in (a count of 0xFFFFFFFF would keep the worker asking for minutes).
const uint32_t kMaxPluginPids = 4096;
// The PID records are given up after this many failures in a row.
const uint32_t kMaxPidInfoFailuresInRow = 16;

}  // namespace

// The empty initialiser of exports_ sets every pointer to null, which the wrappers read as "not
// loaded".
ObdiiPlugin::ObdiiPlugin(ObdiiContext* context) : context_(context), exports_() {}

// The PIDs go first, while the library is still loaded and this object, which they were
// constructed with, is still whole. RemovePids reaches the list through context_, so the context
// has to outlive the plug-in.
ObdiiPlugin::~ObdiiPlugin() {
  RemovePids();
  Unload();
}

ObdiiStatus ObdiiPlugin::Load(const char* path) {
  loadFailure_.Clear();
  if (ObdiiStatus status = LoadPluginDllPosix(path)) return status;
  YString reason;
  // Slot 0 is the version export. It is bound and asked alone, because the signatures of the
  // others can be relied on only once the version is known.
  if (!Bind(kExportSlots[0], reason)) {
    ObdiiDebugPrintTranslated(OBDII_DEBUG_ERROR,
                              "ERROR: Cannot find Plugin_GetPluginApiVersion function in plugin file: %s. Reason: %s.",
                              path, reason.c_str());
    return FailLoad(OBDII_STATUS_PLUGIN_API_VERSION_FAILED, reason);
  }
  const uint32_t version = exports_.getPluginApiVersion();
  // With a supported version of 1, only the answer 1 passes: 0 and 2 are both refused.
  if (version == 0 || version > OBDII_PLUGIN_API_VERSION) {
    ObdiiDebugPrintTranslated(OBDII_DEBUG_ERROR,
                              "ERROR: Invalid plugin API version %u. We support version %u and below.", version,
                              OBDII_PLUGIN_API_VERSION);
    reason.Format("plugin API version %u is not supported (version %u and below are)", version,
                  OBDII_PLUGIN_API_VERSION);
    return FailLoad(OBDII_STATUS_PLUGIN_API_VERSION_UNSUPPORTED, reason);
  }
  for (size_t i = 1; i < sizeof kExportSlots / sizeof kExportSlots[0]; ++i) {
    if (!Bind(kExportSlots[i], reason)) {
      ObdiiDebugPrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Cannot find %s function in plugin file: %s. Reason: %s.",
                                kExportSlots[i].name, path, reason.c_str());
      return FailLoad(OBDII_STATUS_PLUGIN_FUNCTIONS_FAILED, reason);
    }
  }
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Plugin file %s loaded successfully!", path);
  // The path and version are stored before Initialize because the plug-in may ask for host
  // functions during its initialisation, and ObdiiPluginHost_GetFunction answers null unless
  // GetApiVersion() already gives the supported version.
  filePath_ = path;
  apiVersion_ = version;
  return Initialize();
}

// Works in two stages, Open and then Load on the same file object. Both failures give the same
// status, so loadFailure_ is what tells them apart.
ObdiiStatus ObdiiPlugin::LoadPluginDllPosix(const char* path) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "LoadPluginDllPosix()");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Loading plugin file: %s", OrEmpty(path));
  YString reason;
  ObdiiLibraryFile file;
  if (!file.Open(path, reason)) {
    ObdiiDebugPrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Refusing to load plugin file: %s. Reason: %s.", OrEmpty(path),
                              reason.c_str());
    loadFailure_ = reason;
    return OBDII_STATUS_PLUGIN_LOAD_FAILED;
  }
  module_ = file.Load(reason);
  if (!module_) {
    ObdiiDebugPrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Cannot load plugin file: %s. Reason: %s.", path,
                              reason.c_str());
    loadFailure_ = reason;
    return OBDII_STATUS_PLUGIN_LOAD_FAILED;
  }
  return OBDII_STATUS_SUCCESS;
}

// Copies the address as bytes to the slot's offset in exports_, which avoids a cast for each
// function type. This relies on a function pointer having the size of a void*, as it does on POSIX
// systems.
bool ObdiiPlugin::Bind(const ExportSlot& slot, YString& reason) {
  void* address = ObdiiLibraryFile::FindSymbol(module_, slot.name, reason);
  if (!address) return false;
  memcpy(reinterpret_cast<char*>(&exports_) + slot.offset, &address, sizeof address);
  return true;
}

// Serves failures that come before Plugin_Initialize has run, so it frees the library without
// calling Plugin_Uninitialize. Initialize uses Unload instead.
ObdiiStatus ObdiiPlugin::FailLoad(ObdiiStatus status, const YString& reason) {
  UnloadPluginDllPosix();
  loadFailure_ = reason;
  return status;
}

ObdiiStatus ObdiiPlugin::Initialize() {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::Initialize()");
  // The plug-in receives this object as its handle and passes it back to the host functions, which
  // cast it to ObdiiPlugin again. It must therefore be an ObdiiPlugin pointer and stay valid while
  // the plug-in is loaded.
  const uint32_t answer = exports_.initialize(this, OBDII_PLUGIN_API_VERSION, &ObdiiPluginHost_GetFunction);
  if (answer == 0) return OBDII_STATUS_SUCCESS;
  // The description is fetched before Unload, which clears the export that supplies it. Unload
  // leaves loadFailure_ alone, so the reason survives.
  loadFailure_.Format("Plugin_Initialize() failed. Error %u: %s", answer, GetLastErrorDescription().c_str());
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "%s.", loadFailure_.c_str());
  Unload();
  return OBDII_STATUS_PLUGIN_INIT_ERROR;
}

// Uninitialize has to run while the library is still mapped, and its status is kept until the
// library is freed. A second call does nothing and succeeds, since the exports and module_ are
// null by then. The PIDs stay in the list; only RemovePids takes them out.
ObdiiStatus ObdiiPlugin::Unload() {
  const ObdiiStatus status = Uninitialize();
  UnloadPluginDllPosix();
  return status;
}

ObdiiStatus ObdiiPlugin::Uninitialize() {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::Uninitialize()");
  if (!exports_.uninitialize) return OBDII_STATUS_SUCCESS;
  const uint32_t answer = exports_.uninitialize();
  return answer == 0 ? OBDII_STATUS_SUCCESS
                     : Failed("Plugin_Uninitialize", answer, OBDII_STATUS_PLUGIN_API_CALL_FAILED);
}

void ObdiiPlugin::UnloadPluginDllPosix() {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "UnloadPluginDllPosix()");
  if (module_) dlclose(module_);
  module_ = nullptr;
  // Once the library is closed the old addresses point at unmapped code, so the whole table is
  // reset and later calls answer "not loaded" instead of jumping there.
  exports_ = Exports();
  apiVersion_ = 0;
  filePath_.Clear();
}

// Asks the plug-in for its last error, so it must run before the library is freed and before
// another call can replace that error. The status is passed through, which lets callers end with a
// return of this call.
ObdiiStatus ObdiiPlugin::Failed(const char* exportName, uint32_t answer, ObdiiStatus status) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "%s() failed. Error %u: %s.", exportName, answer,
                  GetLastErrorDescription().c_str());
  return status;
}

// Shared path of the exports that take no arguments and return a status. The name is given without
// its prefix: "Worker" is traced on entry as it stands and becomes "Plugin_Worker" in a failure
// trace. The quiet flag silences only the entry trace, not failures.
ObdiiStatus ObdiiPlugin::Call(const char* name, uint32_t (*function)(void), bool quiet) {
  if (!quiet) ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::%s()", name);
  if (!function) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  const uint32_t answer = function();
  if (answer == 0) return OBDII_STATUS_SUCCESS;
  const YString exportName = YString("Plugin_") + name;
  return Failed(exportName.c_str(), answer, OBDII_STATUS_PLUGIN_API_CALL_FAILED);
}

YString ObdiiPlugin::GetPluginName() {
  return exports_.getPluginName ? ObdiiPluginReadText(exports_.getPluginName(), kReturnedTextSize) : YString();
}

YString ObdiiPlugin::GetLastErrorDescription() {
  return exports_.getLastErrorDescription ? ObdiiPluginReadText(exports_.getLastErrorDescription(), kReturnedTextSize)
                                          : YString();
}

ObdiiStatus ObdiiPlugin::DisplaySettingsDialog() {
  return Call("DisplaySettingsDialog", exports_.displaySettingsDialog);
}

ObdiiStatus ObdiiPlugin::OpenConnection() { return Call("OpenConnection", exports_.openConnection); }

ObdiiStatus ObdiiPlugin::CloseConnection() { return Call("CloseConnection", exports_.closeConnection); }

// Runs on every engine step, so without the entry trace.
ObdiiStatus ObdiiPlugin::Worker() { return Call("Worker", exports_.worker, true); }

ObdiiStatus ObdiiPlugin::LoggingStop() { return Call("LoggingStop", exports_.loggingStop); }

ObdiiStatus ObdiiPlugin::LoggingPause() { return Call("LoggingPause", exports_.loggingPause); }

ObdiiStatus ObdiiPlugin::LoggingResume() { return Call("LoggingResume", exports_.loggingResume); }

ObdiiStatus ObdiiPlugin::GetPidInfo(uint32_t index, PLUGIN_PID_INFO& info) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::GetPidInfo(%u)", index);
  if (!exports_.getPidInfo) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  const uint32_t answer = exports_.getPidInfo(index, &info);
  return answer == 0 ? OBDII_STATUS_SUCCESS : Failed("Plugin_GetPidInfo", answer, OBDII_STATUS_PLUGIN_PID_INFO_ERROR);
}

// Two answers are verdicts rather than errors: 0 gives success and 2 gives "parameter not
// supported", neither with a failure trace. Any other answer, such as 1, counts as a failed call.
ObdiiStatus ObdiiPlugin::IsPidSupported(const char* uniqueId) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::IsPidSupported() PID = %s", OrEmpty(uniqueId));
  if (!exports_.isPidSupported) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  const uint32_t answer = exports_.isPidSupported(OrEmpty(uniqueId));
  if (answer == OBDII_PLUGIN_PID_SUPPORTED) return OBDII_STATUS_SUCCESS;
  if (answer == OBDII_PLUGIN_PID_NOT_SUPPORTED) return OBDII_STATUS_PARAMETER_NOT_SUPPORTED;
  return Failed("Plugin_IsPidSupported", answer, OBDII_STATUS_PLUGIN_API_CALL_FAILED);
}

// Filters the ids against pids_, so LoadPids must have run for any to pass. The plug-in is called
// even when none remain, with a count of 0. An id listed twice is passed twice.
ObdiiStatus ObdiiPlugin::LoggingStart(const YArrayString& uniqueIds) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::LoggingStart()");
  if (!exports_.loggingStart) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  std::vector<std::vector<char>> buffers;
  for (uint32_t i = 0; i < uniqueIds.GetCount(); ++i) {
    const YString& id = uniqueIds.GetAt(i);
    const bool served = std::any_of(pids_.begin(), pids_.end(), [&id](const ObdiiPluginPid* pid) {
      return strcasecmp(pid->GetUniqueId().c_str(), id.c_str()) == 0;
    });
    if (!served) continue;
    // The buffer starts as 64 zero bytes and at most 63 are copied, so a NUL always follows the
    // text: a 70-byte id loses its tail but still ends properly.
    std::vector<char> buffer(kLoggingIdSize, '\0');
    memcpy(buffer.data(), id.c_str(),
           ObdiiPluginCutLength(id.c_str(), static_cast<size_t>(id.Length()), kLoggingIdSize - 1));
    buffers.push_back(std::move(buffer));
  }
  // The pointers refer into buffers, so they are gathered once it has stopped growing. They are
  // valid only until this method returns.
  std::vector<const char*> ids;
  for (const std::vector<char>& buffer : buffers) ids.push_back(buffer.data());
  const uint32_t answer = exports_.loggingStart(static_cast<uint32_t>(ids.size()), ids.data());
  return answer == 0 ? OBDII_STATUS_SUCCESS
                     : Failed("Plugin_LoggingStart", answer, OBDII_STATUS_PLUGIN_API_CALL_FAILED);
}

// The record is not cleared here, so after a failure it holds whatever the caller or the plug-in
// left in it.
ObdiiStatus ObdiiPlugin::LoggingGetPidValue(const char* uniqueId, PLUGIN_PID_VALUE& value) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "ObdiiPlugin::LoggingGetPidValue()");
  if (!exports_.loggingGetPidValue) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  const uint32_t answer = exports_.loggingGetPidValue(OrEmpty(uniqueId), &value);
  return answer == 0 ? OBDII_STATUS_SUCCESS
                     : Failed("Plugin_LoggingGetPidValue", answer, OBDII_STATUS_PLUGIN_API_CALL_FAILED);
}

// Walks the plug-in's indexes from 0, skipping records that fail, so the number added can be lower
// than the plug-in's count. The old PIDs are removed first, which keeps a repeated call from
// listing them twice.
uint32_t ObdiiPlugin::LoadPids() {
  RemovePids();
  if (!exports_.getPidCount) return 0;
  ObdiiPidList& list = context_->GetPidList();
  uint32_t added = 0;
  uint32_t failuresInRow = 0;
  bool capped = false;
  // The count is asked again after every PID: the plug-in may change it.
  for (uint32_t i = 0;; ++i) {
    uint32_t count = exports_.getPidCount();
    // A count of 5000 is cut to 4096, so indexes 0 to 4095 are asked. The count is fetched in
    // every round, and capped keeps the message from being repeated each time.
    if (count > kMaxPluginPids) {
      if (!capped) {
        ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Plugin %s offers %u PIDs; only the first %u are loaded.",
                        filePath_.c_str(), count, kMaxPluginPids);
      }
      capped = true;
      count = kMaxPluginPids;
    }
    if (i >= count) break;
    // Zeroed for each PID, so that a field the plug-in leaves alone reads as empty or 0 and not as
    // the previous PID's.
    PLUGIN_PID_INFO info = {};
    if (GetPidInfo(i, info) != OBDII_STATUS_SUCCESS) {
      // Up to 15 failures in a row only skip their index; the 16th ends the loop. A success in
      // between starts the count again, and the PIDs already added stay.
      if (++failuresInRow < kMaxPidInfoFailuresInRow) continue;
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Plugin %s failed to describe %u PIDs in a row; its other PIDs are not loaded.",
                      filePath_.c_str(), failuresInRow);
      break;
    }
    failuresInRow = 0;
    auto* pid = new ObdiiPluginPid(context_, this, info);
    AddPid(pid);
    list.Add(pid);
    ++added;
  }
  return added;
}

// By the PID itself, not its unique id: another PID (of the database or of
// another plug-in) may carry the same id. One pass over the list, so that
// unloading takes time in proportion to the PIDs.
void ObdiiPlugin::RemovePids() {
  const std::unordered_set<const ObdiiPid*> mine(pids_.begin(), pids_.end());
  // Emptied before the list drops the PIDs: a PID's destructor calls ForgetPid, which then
  // searches an empty vector instead of shifting the remaining entries for each one.
  pids_.clear();
  if (mine.empty()) return;
  context_->GetPidList().RemoveIf([&mine](ObdiiPid* pid) { return mine.count(pid) > 0; });
}

// Only records the pointer; LoadPids puts the PID in the engine's list as a separate step.
void ObdiiPlugin::AddPid(ObdiiPluginPid* pid) { pids_.push_back(pid); }

// Does nothing when the PID is not recorded, as happens while RemovePids is clearing the list.
void ObdiiPlugin::ForgetPid(const ObdiiPluginPid* pid) {
  pids_.erase(std::remove(pids_.begin(), pids_.end(), pid), pids_.end());
}
