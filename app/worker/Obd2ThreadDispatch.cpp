// The worker's dispatch table: one row per command type, in the order the
// types are tested.
#include <vector>

#include "app/worker/Obd2Thread.h"

namespace {

// A command handler; it receives the popped command (of the row's class).
using Obd2CommandHandler = void (*)(const wxEvent& command);

// A row pairs an event type with the function that runs its command. Dispatch takes the event's
// type, FindRow looks for the row with that type, and the row's handler, made from Call or
// CallPlain, turns the plain wxEvent into a call on Obd2Thread. Rows hold bare function pointers
// and no state, so the Obd2Thread functions named in the table have to be static.
struct DispatchRow {
  wxEventType type;
  Obd2CommandHandler handler;
};

// Gives a handler that wants its own event class the common signature. Class and handler are both
// template arguments, so each pair makes a function of its own, and a row whose handler takes
// another class than the one named does not compile.
template <typename Command, void (*Handler)(const Command&)>
void Call(const wxEvent& command) {
  // Nothing checks this cast at run time. It holds only while events of the row's type are created
  // as Command, so the type and the class in a row must be changed together.
  Handler(static_cast<const Command&>(command));
}

// For commands whose handler needs nothing from the event, which is dropped here.
template <void (*Handler)()>
void CallPlain(const wxEvent&) {
  Handler();
}

using T = Obd2Thread;

const std::vector<DispatchRow>& DispatchTable() {
  // Built on the first call and kept until the program ends, so pointers into it stay good.
  // wxWidgets hands out event types at run time, which is why they are looked up here and not used
  // as case labels.
  static const std::vector<DispatchRow> table = {
      {EVT_OBD_CMD_OPEN_CONNECTION, Call<ObdCmdOpenConnectionEvent, &T::OpenObdiiConnectionWorker>},
      {EVT_OBD_CMD_CLOSE_CONNECTION, CallPlain<&T::CloseConnection>},
      {EVT_OBD_CMD_LOAD_PARAMETER_SET, Call<ObdCmdLoadParameterSetEvent, &T::LoadParameterSet>},
      {EVT_OBD_CMD_START_LOGGING, Call<ObdCmdStartLoggingEvent, &T::StartLogging>},
      {EVT_OBD_CMD_STOP_LOGGING, CallPlain<&T::StopLogging>},
      {EVT_OBD_CMD_PAUSE_LOGGING, Call<ObdCmdPauseLoggingEvent, &T::PauseLogging>},
      {EVT_OBD_CMD_RESTART_LOGGING, CallPlain<&T::RestartLogging>},
      {EVT_OBD_CMD_READ_TROUBLE_CODES, Call<ObdCmdReadTroubleCodesEvent, &T::ScanTroubleCodes>},
      {EVT_OBD_CMD_CLEAR_TROUBLE_CODES, CallPlain<&T::ClearTroubleCodes>},
      {EVT_OBD_CMD_READ_DTC_EXTRA_INFO, CallPlain<&T::ReadMiscTroubleCodeInfo>},
      {EVT_OBD_CMD_REFRESH_PID_LIST, CallPlain<&T::RefreshPidList>},
      {EVT_OBD_CMD_SET_PID_CONFIG, Call<ObdCmdSetPidConfigEvent, &T::SetPidConfig>},
      {EVT_OBD_CMD_DUMP_PID_INFO, Call<ObdCmdDumpPidInfoEvent, &T::DumpPidInfo>},
      {EVT_OBD_CMD_DETECT_SUPPORTED_PIDS, Call<ObdCmdDetectSupportedPidsEvent, &T::DetectSupportedPids>},
      {EVT_OBD_CMD_DETECT_VEHICLE_INFO, Call<ObdCmdDetectVehicleInfoEvent, &T::DetectVehicleInfo>},
      {EVT_OBD_CMD_READ_FREEZE_FRAME, Call<ObdCmdReadFreezeFrameEvent, &T::ReadFreezeFrame>},
      {EVT_OBD_CMD_LOOKUP_DTC_DESCRIPTION,
       Call<ObdCmdLookupDtcDescriptionEvent, &T::LookupTroubleCodeDescription>},
      {EVT_OBD_CMD_SEND_MESSAGE, Call<ObdCmdSendMessageEvent, &T::SendRawMessage>},
      {EVT_OBD_CMD_SEND_J1979_MESSAGE, Call<ObdCmdSendJ1979MessageEvent, &T::SendJ1979Message>},
      {EVT_OBD_CMD_READ_MONITOR_STATUS, CallPlain<&T::ReadMonitorStatus>},
      {EVT_OBD_CMD_TEST_PID_SCRIPT, Call<ObdCmdTestPidScriptEvent, &T::TestPidScript>},
      {EVT_OBD_CMD_LOAD_PID_SCRIPTS, CallPlain<&T::LoadPidScripts>},
      {EVT_OBD_CMD_LOAD_PLUGIN, Call<ObdCmdLoadPluginEvent, &T::LoadPlugin>},
      {EVT_OBD_CMD_UNLOAD_PLUGIN, Call<ObdCmdUnloadPluginEvent, &T::UnloadPlugin>},
      {EVT_OBD_CMD_GET_PLUGIN_LIST, Call<ObdCmdGetPluginListEvent, &T::GetPluginList>},
      {EVT_OBD_CMD_LOAD_PLUGIN_PARAMETERS, CallPlain<&T::LoadPluginParameters>},
      {EVT_OBD_CMD_SHOW_PLUGIN_SETTINGS, Call<ObdCmdShowPluginSettingsEvent, &T::ShowPluginSettings>},
      {EVT_OBD_CMD_READ_OXYGEN_SENSORS, CallPlain<&T::ReadOxygenSensors>},
      {EVT_OBD_CMD_GET_VEHICLE_LISTS, Call<ObdCmdGetVehicleListsEvent, &T::GetVehicleLists>},
      {EVT_OBD_CMD_GET_OBDII_KEY, Call<ObdCmdGetObdiiKeyEvent, &T::GetObdiiKey>},
      {EVT_OBD_CMD_READ_VIN, CallPlain<&T::ReadVin>},
      {EVT_OBD_CMD_SCAN_PID_BY_DATA_ID, Call<ObdCmdScanPidByDataIdEvent, &T::ScanPidByDataId>},
      {EVT_OBD_CMD_IMPORT_DATA, Call<ObdCmdImportDataEvent, &T::ImportData>},
  };
  return table;
}

// The first match wins, so a second row for the same type would never be reached. The result is
// null for a type without a row.
const DispatchRow* FindRow(wxEventType type) {
  for (const DispatchRow& row : DispatchTable()) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

void Obd2Thread::Dispatch(const wxEvent& command) {
  // An event without a row is passed over silently: a new command does nothing until it has its
  // row.
  if (const DispatchRow* row = FindRow(command.GetEventType())) row->handler(command);
}
