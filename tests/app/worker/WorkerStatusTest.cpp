// Each worker task's status entry against its result: the entry has ended
// before the result goes to the main window, whether the task succeeded or
// failed, so that the status window and the status bar have let go of the
// task when its result is shown.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WorkerTest.h"
#include "app/events/EventTargets.h"

namespace {

struct WorkerTask {
  const char* status;  // the first line of the task's status entry
  wxEventType result;
  bool offline;  // whether the task answers without a connection
  std::function<void(ReplyTarget)> post;
};

// Built on first use: the event types are numbered at start-up.
const std::vector<WorkerTask>& Tasks() {
  static const std::vector<WorkerTask> tasks = {
      {"Loading OBD-II Parameter Set...", EVT_OBD_PARAMETER_SET_LOADED, true,
       [](ReplyTarget) {
         Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                             YString("OBDII_GENERIC"), 0u));
       }},
      {"Retrieving VIN...", EVT_OBD_CONNECTED, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadVinEvent()); }},
      {"Detecting Vehicle Information...", EVT_OBD_VEHICLE_INFO, false,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdDetectVehicleInfoEvent(YString(""))); }},
      {"Detecting Supported PIDs...", EVT_OBD_PID_VALIDATION_DONE, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString(""))); }},
      {"Retrieving Freeze Frame Data...", EVT_OBD_FREEZE_FRAME_DATA, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadFreezeFrameEvent(0)); }},
      {"Retrieving OBD-II Monitor Status...", EVT_OBD_MONITOR_STATUS, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent()); }},
      {"Reading Oxygen Sensor Test Results...", EVT_OBD_OXYGEN_SENSOR_RESULTS, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadOxygenSensorsEvent()); }},
      {"Reading Tire Information...", EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT, true,
       [](ReplyTarget target) {
         wxArrayString ids;
         ids.Add("SAE.VSS");
         ids.Add("SAE.RPM");
         Obd2Thread::PostCommand(ObdCmdScanPidByDataIdEvent(ids, wxString("Reading Tire Information..."), target));
       }},
      {"Scanning Diagnostic Trouble Codes...", EVT_OBD_TROUBLE_CODES, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadTroubleCodesEvent()); }},
      {"Retrieving Misc Diagnostic Trouble Code Info...", EVT_OBD_DTC_EXTRA_INFO, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdReadDtcExtraInfoEvent()); }},
      {"Looking up OBD-II Trouble Code (P0301) Description...", EVT_OBD_DTC_DESCRIPTION, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdLookupDtcDescriptionEvent(YString("P0301"), YArrayString())); }},
      {"Clearing Diagnostic Trouble Codes...", EVT_OBD_TROUBLE_CODES_CLEARED, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdClearTroubleCodesEvent()); }},
      // No such device: the import fails at its start and says so in a box.
      {"Importing Data...", EVT_OBD_ERROR_MESSAGE, true,
       [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdImportDataEvent(wxString("LM-1"), wxString("ttyS0"))); }},
  };
  return tasks;
}

class WorkerStatusTest : public WorkerTest {
 protected:
  // Posts the task and waits for its result; then checks what the main
  // window heard up to the result: the task's entry shown, and every entry
  // started meanwhile ended.
  void RunAndCheck(const std::function<void(ReplyTarget)>& post, const char* status, wxEventType result) {
    SCOPED_TRACE(status);
    const size_t from = recorder_.All().size();
    const size_t before = recorder_.Of(result).size();
    post(replies_.GetTarget());
    ASSERT_TRUE(recorder_.WaitForCount(result, before + 1));
    const std::vector<const wxEvent*> heard = recorder_.All();
    std::set<int64_t> live;
    bool shown = false;
    for (size_t i = from; i < heard.size(); ++i) {
      if (heard[i]->GetEventType() == result) {
        EXPECT_TRUE(shown) << "the task's entry was shown";
        EXPECT_TRUE(live.empty()) << live.size() << " entries still live at the result";
        return;
      }
      if (heard[i]->GetEventType() != EVT_STATUS_UPDATE) continue;
      const auto* update = static_cast<const StatusUpdateEvent*>(heard[i]);
      const StatusEntry& entry = update->GetEntry();
      if (!update->GetShow()) {
        live.erase(entry.key);
        continue;
      }
      live.insert(entry.key);
      const std::string text = entry.description.c_str();
      if (text.substr(0, text.find('\n')) == status) shown = true;
    }
    ADD_FAILURE() << "no result";
  }
  void RunTasks(bool connected) {
    for (const WorkerTask& task : Tasks())
      if (connected || task.offline) RunAndCheck(task.post, task.status, task.result);
  }
  ReplyTargetRegistration replies_{&recorder_};
};

TEST_F(WorkerStatusTest, EveryTaskEndsItsStatusBeforeItsResultWhetherItFailsOrSucceeds) {
  StartWorker();
  Obd2Thread::SetResponseTimeout(50);
  {
    SCOPED_TRACE("not connected: the tasks fail");
    RunTasks(false);
    // Aux inputs only, with none set: the open fails.
    RunAndCheck(
        [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), true)); },
        "Opening OBD-II Connection...", EVT_OBD_CONNECTION_RESULT);
  }
  SCOPED_TRACE("connected");
  setenv("VEXDRAL_SIM_CONFIG", "bus=can11; delay=0", 1);
  RunAndCheck(
      [](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false)); },
      "Opening OBD-II Connection...", EVT_OBD_CONNECTION_RESULT);
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTED, 2));
  RunTasks(true);
  RunAndCheck([](ReplyTarget) { Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent()); },
              "Closing OBD-II Connection...", EVT_OBD_CONNECTION_CLOSED);
}

}  // namespace
