// The worker's service commands: PID detection and configuration, freeze
// frame, monitors, oxygen sensors, terminal messages, PID scripts, plug-ins,
// PID scans by data id and the data import.
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>

#include "app/worker/DataImport.h"
#include "app/status/DebugLog.h"
#include "app/events/EventTargets.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/StatusReporter.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/ObdiiMonitorRecords.h"
#include "engine/database/VehiclePidInfo.h"

namespace {

// Carries out single commands against the engine on the worker thread and reports how they went. A
// command takes its input from its event, makes its engine calls one after another, logs failures
// and, where it has an answer, posts it to the GUI or to the reply target named in the command. A
// command that shows a status ends it before its result is posted. Two commands hand control on:
// the plug-in settings dialog runs on the GUI thread while the worker waits, and an import is
// driven by RunDataImport through EngineImport.
YString Translated(const char* text) { return ToYString(wxGetTranslation(text)); }

// Takes the sentence untranslated, looks up the translation and only then fills in the number and
// the text, so each sentence and its translations need a %u followed by a %s.
void LogFailure(const char* sentence, ObdiiStatus status) {
  LogText(LogError, wxString::Format(wxGetTranslation(sentence), status, Obd2Thread::GetErrorText(status)));
}

// The text stays untranslated in the tables: wxTRANSLATE only marks it for the catalogue, and
// Translated looks it up when the sensor is read, in the language then in use.
struct SensorPosition {
  uint32_t bank;
  uint32_t sensor;
  const char* text;
};

// By position 1 to 8: four banks of two sensors, and two banks of four.
const SensorPosition kFourBanksOfTwo[8] = {
    {1, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 1")},
    {1, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 2")},
    {2, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 1")},
    {2, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 2")},
    {3, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 3 Sensor 1")},
    {3, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 3 Sensor 2")},
    {4, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 4 Sensor 1")},
    {4, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 4 Sensor 2")},
};
// The same index can mean another sensor in each table: index 4 is bank 2 sensor 1 here, but bank
// 3 sensor 1 in the table above.
const SensorPosition kTwoBanksOfFour[8] = {
    {1, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 1")},
    {1, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 2")},
    {1, 3, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 3")},
    {1, 4, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 1 Sensor 4")},
    {2, 1, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 1")},
    {2, 2, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 2")},
    {2, 3, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 3")},
    {2, 4, wxTRANSLATE("Reading Oxygen Sensor Test Results...\nBank 2 Sensor 4")},
};

// How long a hand-over to the GUI thread may wait for the GUI to take it up.
constexpr int kGuiHandOverLimitMs = 5000;

// Runs work on the GUI thread while the worker waits. A GUI thread that does
// not take the work up within the limit (no event loop runs) gets it
// withdrawn; once started, the work is waited for to its end, since it holds
// the engine meanwhile.
void RunOnGuiThread(const std::function<void()>& work) {
  // Without an application object there is nobody to queue the work to, and on the GUI thread a
  // wait would block the very loop that has to run it. In both cases the work is done on the spot.
  if (!wxAppConsole::GetInstance() || wxThread::IsMain()) {
    work();
    return;
  }
  // The lock guards all three flags. Finished follows started, and withdrawn rules out both.
  struct HandOver {
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    bool finished = false;
    bool withdrawn = false;
  };
  // Shared, because the queued call may run after this function has given up and returned. Locals
  // taken by reference would be gone by then, so the lambda holds copies of the pointer and of the
  // work.
  auto handOver = std::make_shared<HandOver>();
  wxAppConsole::GetInstance()->CallAfter([handOver, work] {
    {
      std::lock_guard<std::mutex> hold(handOver->lock);
      // Tested under the same lock as the withdrawal, so one side comes first: either the work is
      // withdrawn and never runs, or it has started and the worker stays until its end.
      if (handOver->withdrawn) return;
      handOver->started = true;
    }
    // The lock is free while the work runs. Held here, it would keep the worker from waking at its
    // limit to see that the work has started.
    work();
    std::lock_guard<std::mutex> hold(handOver->lock);
    handOver->finished = true;
    handOver->changed.notify_all();
  });
  std::unique_lock<std::mutex> hold(handOver->lock);
  // Setting started wakes nobody; the wait sees it when finished is announced or when the limit
  // runs out, since the condition is tested once more at the timeout. A dialog open for 2 seconds
  // passes both waits at its end; one open for 8 seconds passes this wait at 5 seconds and the
  // next one at 8.
  if (!handOver->changed.wait_for(hold, std::chrono::milliseconds(kGuiHandOverLimitMs),
                                  [&] { return handOver->started; })) {
    // The wait has taken the lock back before it returns, so the queued call cannot start between
    // the failed test and this line.
    handOver->withdrawn = true;
    LogError("The GUI thread did not take up the plug-in's settings dialog within %d ms.", kGuiHandOverLimitMs);
    return;
  }
  handOver->changed.wait(hold, [&] { return handOver->finished; });
}

// The engine's import, driven by the worker.
class EngineImport : public DataImportSource {
 public:
  // Only a reference is kept, so the reporter must outlive this object. In ImportData both are
  // locals and the reporter is declared first.
  explicit EngineImport(StatusReporter& status) : m_status(status) {}
  bool IsDone() override { return Engine().AuxInputImportIsDone(); }
  // Each step gives both of the engine's workers one turn, the import's first.
  void Step() override {
    Engine().AuxInputImportWorker(&m_status);
    Engine().ObdiiWorker();
  }
  // The import has ended once stopped: its status goes before the last
  // frame update says so.
  void Stop() override {
    Engine().AuxInputImportStop();
    m_status.End();
  }

 private:
  StatusReporter& m_status;
};

}  // namespace

// The two flags are independent, so either part may be applied alone. With both set, the PID
// information is loaded first and the unit systems and priorities of the selection are set on top
// of it.
void Obd2Thread::DumpPidInfo(const ObdCmdDumpPidInfoEvent& command) {
  if (command.GetApplyPidInfo()) {
    VehiclePidInfo document;
    document.LoadFromString(command.GetPidInfo());
    LogTrace("PID information has changed! Dumping new XML PID info string:\n");
    LogTrace("%s", command.GetPidInfo().c_str());
    Engine().ParameterLoadPidInfo(document.GetPidSettingsElement());
  }
  if (command.GetApplyPidConfig()) {
    PidSelection& selection = Selection();
    for (uint32_t i = 0; i < selection.GetPidConfigCount(); ++i) {
      const PidConfigEntry entry = selection.GetPidConfig(i);
      // A named string, because the engine calls below take a bare pointer into it.
      const std::string id(entry.uniqueId.utf8_str().data());
      Engine().ParameterSetUnitSystem(id.c_str(), entry.unitSystem);
      // Priority 0 means that the entry sets none: with 0 only the unit system is passed on and
      // the engine keeps its priority, with 2 both are set.
      if (entry.priority != 0) Engine().ParameterSetPriority(id.c_str(), entry.priority);
    }
  }
}

void Obd2Thread::DetectSupportedPids(const ObdCmdDetectSupportedPidsEvent& command) {
  StatusReporter status(Translated("Detecting Supported PIDs..."), 100, 0, true);
  const int32_t mode = command.GetValidationMode();
  // The branches differ only in their log line. An unknown mode, such as 7, is logged and still
  // handed to the engine, whose status then decides.
  if (mode == 1) {
    LogDebug("Validation mode is: Normal");
  } else if (mode == 2) {
    LogDebug("Validation mode is: Aggressive");
  } else {
    LogDebug("Validation mode is: Unknown (%d)", mode);
  }
  VehiclePidInfo document;
  // The document begins as the PID information sent with the command, and the engine is loaded
  // from it before the detection. The same document takes the findings later and goes back in the
  // event.
  document.LoadFromString(command.GetPidInfo());
  Engine().ParameterLoadPidInfo(document.GetPidSettingsElement());
  const ObdiiStatus result = Engine().ParameterValidate(static_cast<uint32_t>(mode), &status);
  // Asked before the result is looked at, so a cancelled run is logged as cancelled whatever
  // status the engine returned, and is not saved as a validation.
  if (status.IsCancelled()) {
    LogDebug("Supported PID detection was cancelled.");
  } else if (result != OBDII_STATUS_SUCCESS) {
    // A failed detection proves nothing about the PIDs: the system stays unvalidated.
    LogFailure("Supported PID detection failed! Error %u: %s", result);
  } else {
    LogDebug("Supported PID detection is finished.");
    // Only a run that was neither cancelled nor failed gets here, so a system is marked as
    // validated together with the findings that back it.
    document.AddValidatedSystem(GetDiagnosticSystemId());
    Engine().ParameterSavePidInfo(document.GetPidSettingsElement());
  }
  status.End();
  // Posted on all three ways out. After a cancel or a failure the document carries nothing saved
  // by this run.
  PostToGui(ObdPidValidationDoneEvent(document.SaveToString()));
}

void Obd2Thread::ReadFreezeFrame(const ObdCmdReadFreezeFrameEvent& command) {
  // Only the PIDs the vehicle supports are read, so the status names and
  // counts those alone.
  struct SupportedPid {
    // The engine's index has to be kept, since the place in the filtered list differs from it: if
    // PIDs 0, 3 and 7 are supported, the second entry must be scanned as 3, not as 1.
    uint32_t index;
    YString uniqueId;
  };
  std::vector<SupportedPid> supported;
  for (uint32_t i = 0; i < Engine().ParameterGetCount(); ++i) {
    // Zeroed in each round, so a PID whose lookup leaves the record alone counts as unsupported
    // and does not inherit the flag of the one before.
    ObdiiParameterInfo info{};
    Engine().ParameterGetInfoByIndex(i, info);
    if (info.supported) supported.push_back({i, info.uniqueId});
  }
  const YString caption = Translated("Retrieving Freeze Frame Data...");
  StatusReporter status(caption, static_cast<int32_t>(supported.size()), 0, true);
  ObdFreezeFrameDataEvent result;
  for (const SupportedPid& pid : supported) {
    status.SetDescription(caption + "\n" + pid.uniqueId);
    // A cancel ends the loop but not the command: the values read so far are still posted.
    if (status.IsCancelled()) break;
    PidValue value;
    // A PID that cannot be read is left out of the result but still counts as a step, so the
    // progress reaches its total when nothing is cancelled.
    if (Engine().ParameterScanByIndex(pid.index, value, true, static_cast<uint32_t>(command.GetFrameNumber())) ==
        OBDII_STATUS_SUCCESS) {
      result.AddValue(value);
    }
    status.StepProgress();
  }
  status.End();
  PostToGui(result);
}

void Obd2Thread::ReadMonitorStatus() {
  StatusReporter status(Translated("Retrieving OBD-II Monitor Status..."));
  // The event is posted even if the read fails; the record then holds these zeros, unless the
  // engine has written to it.
  ObdiiMonitorStatus record{};
  if (const ObdiiStatus result = Engine().GetMonitorStatus(record)) {
    LogFailure("Failed to retrieve OBD-II monitor status! Error %u: %s", result);
  }
  status.End();
  PostToGui(ObdMonitorStatusEvent(record));
}

void Obd2Thread::ReadOxygenSensors() {
  StatusReporter status(Translated("Reading Oxygen Sensor Test Results..."));
  // Zeroed so that a failed read that leaves the record alone shows no sensor as present: the loop
  // then skips all eight positions and zeroed results are posted.
  ObdiiOxygenSensorConfiguration info{};
  OxygenSensorResultSet results{};
  if (const ObdiiStatus result = Engine().GetOxygenSensorInfo(info)) {
    LogFailure("Failed to read oxygen sensor info! Error %u: %s", result);
  }
  // The layout picks the table and also goes to the engine as 1 or 0, so both sides number the
  // sensors alike. If only sensorPresent[4] is set, the four-bank layout reads bank 3 sensor 1 and
  // the other one bank 2 sensor 1.
  const SensorPosition* positions = info.fourBankLayout ? kFourBanksOfTwo : kTwoBanksOfFour;
  for (uint32_t i = 0; i < 8; ++i) {
    if (!info.sensorPresent[i]) continue;
    status.SetDescription(Translated(positions[i].text));
    // Results are stored by position and not packed: entry 4 belongs to sensorPresent[4], and the
    // entries of absent sensors stay zero.
    Engine().GetOxygenSensorTestResults(positions[i].bank, positions[i].sensor, info.fourBankLayout ? 1 : 0,
                                        results[i]);
  }
  status.End();
  PostToGui(ObdOxygenSensorResultsEvent(info, results));
}

void Obd2Thread::SendRawMessage(const ObdCmdSendMessageEvent& command) {
  const EventBytes bytes = command.GetBytes();
  // At most 255 bytes go out: 12 bytes are sent as 12, and of 300 only the first 255.
  const uint32_t count = bytes.size() > 255 ? 255 : static_cast<uint32_t>(bytes.size());
  if (const ObdiiStatus result = Engine().SendObdiiMessage(count, bytes.data())) {
    LogFailure("Failed to send OBD-II message! Error %u: %s", result);
  } else {
    LogText(LogMessage, _("OBD-II message sent successfully!"));
  }
}

void Obd2Thread::SendJ1979Message(const ObdCmdSendJ1979MessageEvent& command) {
  if (const ObdiiStatus result = Engine().SendJ1979Message(command.GetMode(), command.GetPid())) {
    LogFailure("Failed to send SAE-J1979 message! Error %u: %s", result);
  } else {
    LogText(LogMessage, _("SAE-J1979 message sent successfully!"));
  }
}

void Obd2Thread::TestPidScript(const ObdCmdTestPidScriptEvent& command) {
  const PidScriptDefinition& definition = command.GetScriptDefinition();
  LogText(LogMessage, wxString::Format(_("Testing script for PID: %s"), ToWxString(definition.uniqueId)));
  YString text;
  // The engine fills the text. It is logged only when the test fails, but goes back to the reply
  // target in both cases, next to the success flag.
  const ObdiiStatus result = Engine().ParameterTestPidScript(definition, text);
  if (result != OBDII_STATUS_SUCCESS) {
    LogText(LogError, wxString::Format(_("Script Error: %s"), ToWxString(text)));
    LogFailure("Test failed! Error %u: %s", result);
  } else {
    LogText(LogMessage, _("Script tested successfully!"));
  }
  PostReply(command.GetReplyTarget(), ObdScriptTestResultEvent(result == OBDII_STATUS_SUCCESS, ToWxString(text)));
}

void Obd2Thread::LoadPidScripts() {
  LogText(LogMessage, _("Loading PID scripts..."));
  // The PID list stays as it is while a logging session scans it.
  if (const ObdiiStatus result = Engine().ParameterRemovePidScripts()) {
    LogFailure("Failed to load PID scripts! Error %u: %s", result);
    return;
  }
  AppSettings& settings = Settings();
  uint32_t loaded = 0;
  const uint32_t count = settings.GetPidScriptCount();
  for (uint32_t i = 0; i < count; ++i) {
    PidScriptDefinition definition;
    // An entry that cannot be read from the settings is skipped without a log line, and a script
    // the engine refuses does not hold up the rest. Of 5 entries with 1 unreadable and 1 refused,
    // the last line reports 3.
    if (!settings.GetPidScript(i, definition)) continue;
    if (const ObdiiStatus result = Engine().ParameterAddPidScript(definition)) {
      LogText(LogError, wxString::Format(_("Failed to load PID script %s! Error %u: %s"),
                                         ToWxString(definition.uniqueId), result, GetErrorText(result)));
    } else {
      ++loaded;
    }
  }
  LogText(LogMessage, wxString::Format(_("Loaded %u PID scripts."), loaded));
}

void Obd2Thread::LoadPlugin(const ObdCmdLoadPluginEvent& command) {
  LogText(LogMessage, wxString::Format(_("Loading plugin: %s"), command.GetPluginPath()));
  YString failure;
  // The path pointer is good for this call only, as the UTF-8 buffer is a temporary that goes away
  // with the statement. Whatever the engine writes to failure goes back in the reply.
  const ObdiiStatus result = Engine().PluginLoad(command.GetPluginPath().utf8_str().data(), &failure);
  if (result != OBDII_STATUS_SUCCESS) {
    LogFailure("Failed to load plugin! Error %u: %s", result);
  } else {
    LogText(LogMessage, _("Plugin loaded successfully!"));
  }
  PostReply(command.GetReplyTarget(),
            ObdPluginResultEvent(result == OBDII_STATUS_SUCCESS, command.GetPluginPath(), ToWxString(failure)));
}

void Obd2Thread::UnloadPlugin(const ObdCmdUnloadPluginEvent& command) {
  LogText(LogMessage, wxString::Format(_("Unloading plugin: %s"), command.GetPluginName()));
  // Unlike loading, unloading sends no reply event; its outcome is told only in the log.
  if (const ObdiiStatus result = Engine().PluginUnload(command.GetPluginName().utf8_str().data())) {
    LogFailure("Failed to unload plugin! Error %u: %s", result);
  } else {
    LogText(LogMessage, _("Plugin unloaded successfully!"));
  }
}

void Obd2Thread::GetPluginList(const ObdCmdGetPluginListEvent& command) {
  YArrayString paths, names;
  // After a failure the lists are still sent, empty unless the engine filled them, so whoever
  // asked gets an answer either way.
  if (const ObdiiStatus result = Engine().PluginGetList(paths, names)) {
    LogFailure("Failed to get plugin list! Error %u: %s", result);
  }
  PostReply(command.GetReplyTarget(), ObdPluginListEvent(paths, names));
}

void Obd2Thread::LoadPluginParameters() { Engine().LoadPluginParameters(); }

void Obd2Thread::ShowPluginSettings(const ObdCmdShowPluginSettingsEvent& command) {
  // The closure owns its copy of the name, because a queued call can still exist after this
  // function has returned.
  const std::string name(command.GetPluginName().utf8_str().data());
  RunOnGuiThread([name] { Engine().PluginDisplaySettingsDialog(name.c_str()); });
}

void Obd2Thread::ScanPidByDataId(const ObdCmdScanPidByDataIdEvent& command) {
  // The last argument is false here and true in the two commands that ask IsCancelled; this loop
  // does not ask and runs through all the ids.
  StatusReporter status(ToYString(command.GetStatusText()), static_cast<int32_t>(command.GetCount()), 0, false);
  ObdPidScanByDataIdResultEvent::Fields fields;
  LogDebug("Obd2Thread::ScanPidByDataId() Scanning %u PIDS", command.GetCount());
  for (uint32_t i = 0; i < command.GetCount(); ++i) {
    const std::string id(command.GetDataId(i).utf8_str().data());
    LogDebug("Obd2Thread::ScanPidByDataId() Scanning PID UNIQUE_ID = %s", id.c_str());
    PidValue value;
    const ObdiiStatus result = Engine().ParameterScanByDataId(id.c_str(), value);
    if (result != OBDII_STATUS_SUCCESS) {
      LogDebug("Obd2Thread::ScanPidByDataId() Failed! Status = %u (%s)", result, ObdiiGetStatusText(result));
    } else {
      LogDebug("Obd2Thread::ScanPidByDataId() Successful! (%s)", id.c_str());
    }
    // The three lists grow together, failed scans included, so one index means the same PID in
    // each. With three ids of which the second fails, the flags read true, false, true.
    fields.Values.Add(value);
    fields.DataIds.Add(command.GetDataId(i));
    fields.SuccessFlags.Add(result == OBDII_STATUS_SUCCESS);
    status.StepProgress();
  }
  status.End();
  PostReply(command.GetReplyTarget(), ObdPidScanByDataIdResultEvent(fields.Values, fields.DataIds, fields.SuccessFlags));
}

void Obd2Thread::ImportData(const ObdCmdImportDataEvent& command) {
  StatusReporter status(Translated("Importing Data..."), true);
  const ObdiiStatus result = Engine().AuxInputImportStart(command.GetPort().utf8_str().data(),
                                                          command.GetDeviceType().utf8_str().data(), &status);
  if (result != OBDII_STATUS_SUCCESS) {
    LogText(LogMessage, _("Data import failed!"));
    LogError("%s", ObdiiGetStatusText(result));
    // Ended by hand, since EngineImport::Stop, which ends the status otherwise, is not reached on
    // this path.
    status.End();
    PostErrorMessage(wxString::Format(_("Data import failed!\n\n%s"), GetErrorText(result)), _("Error"));
    return;
  }
  EngineImport import(status);
  // Both the import object and the reporter it refers to are locals, so they must not be used once
  // this call has returned.
  RunDataImport(import, LogDocument());
}
