// The worker's dispatch table: one row per command type, in the order the
// types are tested. The trouble-code rows have no handler of their own:
// subsystem 8 registers one for each.
#include <vector>

#include "app/status/DebugLog.h"
#include "app/worker/Obd2Thread.h"
#include "app/worker/internal/Obd2ThreadState.h"

namespace {

struct DispatchRow {
  wxEventType type;
  Obd2CommandHandler handler;  // null: registered by subsystem 8
  const char* name;
};

template <typename Command, void (*Handler)(const Command&)>
void Call(const wxEvent& command) {
  Handler(static_cast<const Command&>(command));
}

template <void (*Handler)()>
void CallPlain(const wxEvent&) {
  Handler();
}

using T = Obd2Thread;

const std::vector<DispatchRow>& DispatchTable() {
  static const std::vector<DispatchRow> table = {
      {EVT_OBD_CMD_OPEN_CONNECTION, Call<ObdCmdOpenConnectionEvent, &T::OpenObdiiConnectionWorker>,
       "OpenObdiiConnectionWorker"},
      {EVT_OBD_CMD_CLOSE_CONNECTION, CallPlain<&T::CloseConnection>, "CloseConnection"},
      {EVT_OBD_CMD_LOAD_PARAMETER_SET, Call<ObdCmdLoadParameterSetEvent, &T::LoadParameterSet>, "LoadParameterSet"},
      {EVT_OBD_CMD_START_LOGGING, Call<ObdCmdStartLoggingEvent, &T::StartLogging>, "StartLogging"},
      {EVT_OBD_CMD_STOP_LOGGING, CallPlain<&T::StopLogging>, "StopLogging"},
      {EVT_OBD_CMD_PAUSE_LOGGING, Call<ObdCmdPauseLoggingEvent, &T::PauseLogging>, "PauseLogging"},
      {EVT_OBD_CMD_RESTART_LOGGING, CallPlain<&T::RestartLogging>, "RestartLogging"},
      {EVT_OBD_CMD_READ_TROUBLE_CODES, nullptr, "ScanTroubleCodes"},
      {EVT_OBD_CMD_CLEAR_TROUBLE_CODES, nullptr, "ClearTroubleCodes"},
      {EVT_OBD_CMD_READ_DTC_EXTRA_INFO, nullptr, "ReadMiscTroubleCodeInfo"},
      {EVT_OBD_CMD_REFRESH_PID_LIST, CallPlain<&T::RefreshPidList>, "RefreshPidList"},
      {EVT_OBD_CMD_SET_PID_CONFIG, Call<ObdCmdSetPidConfigEvent, &T::SetPidConfig>, "SetPidConfig"},
      {EVT_OBD_CMD_DUMP_PID_INFO, Call<ObdCmdDumpPidInfoEvent, &T::DumpPidInfo>, "DumpPidInfo"},
      {EVT_OBD_CMD_DETECT_SUPPORTED_PIDS, Call<ObdCmdDetectSupportedPidsEvent, &T::DetectSupportedPids>,
       "DetectSupportedPids"},
      {EVT_OBD_CMD_DETECT_VEHICLE_INFO, Call<ObdCmdDetectVehicleInfoEvent, &T::DetectVehicleInfo>,
       "DetectVehicleInfo"},
      {EVT_OBD_CMD_READ_FREEZE_FRAME, Call<ObdCmdReadFreezeFrameEvent, &T::ReadFreezeFrame>, "ReadFreezeFrame"},
      {EVT_OBD_CMD_LOOKUP_DTC_DESCRIPTION, nullptr, "LookupTroubleCodeDescription"},
      {EVT_OBD_CMD_SEND_MESSAGE, Call<ObdCmdSendMessageEvent, &T::SendRawMessage>, "SendRawMessage"},
      {EVT_OBD_CMD_SEND_J1979_MESSAGE, Call<ObdCmdSendJ1979MessageEvent, &T::SendJ1979Message>, "SendJ1979Message"},
      {EVT_OBD_CMD_READ_MONITOR_STATUS, CallPlain<&T::ReadMonitorStatus>, "ReadMonitorStatus"},
      {EVT_OBD_CMD_TEST_PID_SCRIPT, Call<ObdCmdTestPidScriptEvent, &T::TestPidScript>, "TestPidScript"},
      {EVT_OBD_CMD_LOAD_PID_SCRIPTS, CallPlain<&T::LoadPidScripts>, "LoadPidScripts"},
      {EVT_OBD_CMD_LOAD_PLUGIN, Call<ObdCmdLoadPluginEvent, &T::LoadPlugin>, "LoadPlugin"},
      {EVT_OBD_CMD_UNLOAD_PLUGIN, Call<ObdCmdUnloadPluginEvent, &T::UnloadPlugin>, "UnloadPlugin"},
      {EVT_OBD_CMD_GET_PLUGIN_LIST, Call<ObdCmdGetPluginListEvent, &T::GetPluginList>, "GetPluginList"},
      {EVT_OBD_CMD_LOAD_PLUGIN_PARAMETERS, CallPlain<&T::LoadPluginParameters>, "LoadPluginParameters"},
      {EVT_OBD_CMD_SHOW_PLUGIN_SETTINGS, Call<ObdCmdShowPluginSettingsEvent, &T::ShowPluginSettings>,
       "ShowPluginSettings"},
      {EVT_OBD_CMD_READ_OXYGEN_SENSORS, CallPlain<&T::ReadOxygenSensors>, "ReadOxygenSensors"},
      {EVT_OBD_CMD_GET_VEHICLE_LISTS, Call<ObdCmdGetVehicleListsEvent, &T::GetVehicleLists>, "GetVehicleLists"},
      {EVT_OBD_CMD_GET_OBDII_KEY, Call<ObdCmdGetObdiiKeyEvent, &T::GetObdiiKey>, "GetObdiiKey"},
      {EVT_OBD_CMD_READ_VIN, CallPlain<&T::ReadVin>, "ReadVin"},
      {EVT_OBD_CMD_SCAN_PID_BY_DATA_ID, Call<ObdCmdScanPidByDataIdEvent, &T::ScanPidByDataId>, "ScanPidByDataId"},
      {EVT_OBD_CMD_IMPORT_DATA, Call<ObdCmdImportDataEvent, &T::ImportData>, "ImportData"},
  };
  return table;
}

const DispatchRow* FindRow(wxEventType type) {
  for (const DispatchRow& row : DispatchTable()) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

bool Obd2Thread::RegisterTroubleCodeHandler(wxEventType type, Obd2CommandHandler handler) {
  const DispatchRow* row = FindRow(type);
  if (!row || row->handler) return false;
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  s.troubleCodeHandlers[type] = handler;
  return true;
}

void Obd2Thread::Dispatch(const wxEvent& command) {
  const DispatchRow* row = FindRow(command.GetEventType());
  if (!row) return;
  Obd2CommandHandler handler = row->handler;
  if (!handler) {
    Obd2ThreadState& s = WorkerState();
    WorkerLock hold(s.lock);
    const auto found = s.troubleCodeHandlers.find(row->type);
    if (found != s.troubleCodeHandlers.end()) handler = found->second;
  }
  if (handler) {
    handler(command);
  } else {
    LogError("Obd2Thread::%s() is not available in this build.", row->name);
  }
}
