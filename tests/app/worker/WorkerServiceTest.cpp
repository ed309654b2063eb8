// Service commands: PID detection, freeze frame, the data import, a plug-in
// that does not load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "WorkerTest.h"
#include "app/events/EventTargets.h"
#include "app/logging/LogFileDocument.h"
#include "app/status/StatusBoard.h"
#include "app/worker/DataImport.h"
#include "engine/database/VehiclePidInfo.h"
#include "foundation/YTime.h"

namespace {

// Stands in for the status window while it lives: takes the status board
// each time the main window hears of a change, as the window does, keeps the
// entries it saw, and presses Cancel on those a rule picks.
class StatusWindowStandIn {
 public:
  StatusWindowStandIn(wxEvtHandler& mainWindow, std::function<bool(const StatusEntry&)> cancelRule = {})
      : m_mainWindow(mainWindow), m_cancelRule(std::move(cancelRule)) {
    m_mainWindow.Bind(EVT_STATUS_UPDATE, &StatusWindowStandIn::OnStatusUpdate, this);
    // From now on the changes are this window's to hear of.
    StatusBoard::Get().Take();
  }
  ~StatusWindowStandIn() { m_mainWindow.Unbind(EVT_STATUS_UPDATE, &StatusWindowStandIn::OnStatusUpdate, this); }
  std::vector<StatusEntry> seen;

 private:
  void OnStatusUpdate(StatusUpdateEvent& event) {
    for (const StatusEntry& entry : StatusBoard::Get().Take()) {
      seen.push_back(entry);
      if (m_cancelRule && m_cancelRule(entry)) StatusBoard::Get().RequestCancel(entry.key);
    }
    event.Skip();
  }
  wxEvtHandler& m_mainWindow;
  std::function<bool(const StatusEntry&)> m_cancelRule;
};

class ServiceTest : public WorkerTest {
 protected:
  // Runs a detection and returns whether the posted document marks the
  // generic system validated.
  bool DetectAndCheckValidated() {
    const size_t before = recorder_.Of(EVT_OBD_PID_VALIDATION_DONE).size();
    Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
    EXPECT_TRUE(recorder_.WaitForCount(EVT_OBD_PID_VALIDATION_DONE, before + 1));
    const auto done = recorder_.Of(EVT_OBD_PID_VALIDATION_DONE);
    if (done.size() <= before) return false;
    VehiclePidInfo document;
    EXPECT_TRUE(document.LoadFromString(static_cast<const ObdPidValidationDoneEvent*>(done[before])->GetPidInfo()));
    return document.IsSystemValidated("OBDII_GENERIC");
  }
};

TEST_F(ServiceTest, OnlyAnUncancelledSuccessfulDetectionValidates) {
  StartWorker();
  SelectGenericVehicle();
  // Not connected: the engine's detection fails.
  EXPECT_FALSE(DetectAndCheckValidated());
  ConnectSimulator();
  {
    StatusWindowStandIn cancelAll(recorder_, [](const StatusEntry&) { return true; });
    EXPECT_FALSE(DetectAndCheckValidated());
  }
  EXPECT_TRUE(DetectAndCheckValidated());
}

std::vector<std::string> FrameIds(const wxEvent* event) {
  const auto* frame = static_cast<const ObdFreezeFrameDataEvent*>(event);
  std::vector<std::string> ids;
  for (uint32_t i = 0; i < frame->GetValueCount(); ++i) ids.push_back(frame->GetValueCopy(i).uniqueId.c_str());
  return ids;
}

// A freeze frame read cancelled part-way posts the values of the PIDs read
// before the cancel: the first of the whole frame's.
TEST_F(ServiceTest, AFreezeFrameCancelledPartWayPostsWhatItHadRead) {
  StartWorker();
  SelectGenericVehicle();
  // An ECU's pace, so that the cancel comes while the read goes on.
  ConnectSimulator("bus=can11; delay=20");
  DetectSupportedPids();
  Obd2Thread::PostCommand(ObdCmdReadFreezeFrameEvent(0));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_FREEZE_FRAME_DATA, 1));
  const std::vector<std::string> whole = FrameIds(recorder_.Of(EVT_OBD_FREEZE_FRAME_DATA)[0]);
  ASSERT_GT(whole.size(), 3u);
  {
    StatusWindowStandIn cancel(recorder_,
                               [](const StatusEntry& entry) { return entry.mayCancel && entry.progressValue >= 3; });
    Obd2Thread::PostCommand(ObdCmdReadFreezeFrameEvent(0));
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_FREEZE_FRAME_DATA, 2));
  }
  const std::vector<std::string> cancelled = FrameIds(recorder_.Of(EVT_OBD_FREEZE_FRAME_DATA)[1]);
  EXPECT_LT(cancelled.size(), whole.size());
  EXPECT_EQ(cancelled, std::vector<std::string>(whole.begin(), whole.begin() + cancelled.size()));
}

// The read steps over the PIDs the vehicle supports: its status names each
// of them, in the engine's order, and no other; its gauge counts them.
TEST_F(ServiceTest, AFreezeFrameReadNamesThePidsItReads) {
  StartWorker();
  SelectGenericVehicle();
  ConnectSimulator();
  DetectSupportedPids();
  Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PID_LIST, 1));
  auto* list = const_cast<ObdPidListEvent*>(static_cast<const ObdPidListEvent*>(recorder_.Of(EVT_OBD_PID_LIST)[0]));
  const uint32_t count = list->GetCount();
  std::unique_ptr<PidInfoRecord[]> records = list->TakePidInfoList();
  std::vector<std::string> supported;
  for (uint32_t i = 0; i < count; ++i)
    if (records[i].supported) supported.push_back(records[i].uniqueId);
  ASSERT_FALSE(supported.empty());
  ASSERT_LT(supported.size(), count);

  recorder_.Clear();
  const size_t linesBefore = LogLines().size();
  StatusWindowStandIn window(recorder_);
  Obd2Thread::PostCommand(ObdCmdReadFreezeFrameEvent(0));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_FREEZE_FRAME_DATA, 1));
  const std::string marker = "STATUS: Retrieving Freeze Frame Data...\n";
  std::vector<std::string> named;
  const std::vector<std::string> lines = LogLines();
  for (size_t i = linesBefore; i < lines.size(); ++i) {
    if (lines[i].find(marker) == std::string::npos) continue;
    // The second line, after its own time stamp and kind.
    named.push_back(lines[i].substr(lines[i].rfind("DEBUG: ") + 7));
  }
  EXPECT_EQ(named, supported);
  ASSERT_FALSE(window.seen.empty());
  for (const StatusEntry& entry : window.seen)
    EXPECT_EQ(entry.progressRange, static_cast<int32_t>(supported.size())) << entry.description.c_str();
}

TEST_F(ServiceTest, AFailedImportStartShowsAnErrorBox) {
  StartWorker();
  Obd2Thread::PostCommand(ObdCmdImportDataEvent(wxString("LM-1"), wxString("ttyS0")));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_ERROR_MESSAGE, 1));
  const auto* box = static_cast<const ObdErrorMessageEvent*>(recorder_.Of(EVT_OBD_ERROR_MESSAGE)[0]);
  EXPECT_TRUE(box->GetMessage().StartsWith("Data import failed!\n\n"));
  EXPECT_GT(box->GetMessage().length(), wxString("Data import failed!\n\n").length());
  EXPECT_EQ(box->GetCaption(), "Error");
  EXPECT_EQ(Obd2Thread::GetLoggingMode(), 0u);
}

// A plug-in that does not load is answered with the reason, naming no file.
TEST_F(WorkerTest, AFailedPluginLoadAnswersWithItsReason) {
  StartWorker();
  char folder[] = "/tmp/worker-plugin-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/bogus.so";
  std::ofstream(path).close();
  // An empty file that only its owner may write, which the checks let through.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ReplyTargetRegistration replies(&recorder_);
  Obd2Thread::PostCommand(ObdCmdLoadPluginEvent(wxString(path), replies.GetTarget()));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PLUGIN_RESULT, 1));
  const auto* result = static_cast<const ObdPluginResultEvent*>(recorder_.Of(EVT_OBD_PLUGIN_RESULT)[0]);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetPluginPath(), path);
  EXPECT_EQ(result->GetFailure(), "file too short");
  std::remove(path.c_str());
  rmdir(folder);
}

// An import that takes two and a half seconds of virtual time, 100 ms per step.
class TimedImport : public DataImportSource {
 public:
  explicit TimedImport(YVirtualClock& clock) : m_clock(clock), m_end(clock.Now() + 2500) {}
  bool IsDone() override { return m_clock.Now() >= m_end; }
  void Step() override {
    m_sawImportMode = m_sawImportMode || Obd2Thread::GetLoggingMode() == 6;
    m_clock.Advance(100);
  }
  void Stop() override { m_stopped = true; }
  bool m_sawImportMode = false;
  bool m_stopped = false;

 private:
  YVirtualClock& m_clock;
  int64_t m_end;
};

TEST_F(WorkerTest, ATwoAndAHalfSecondImportPostsTwoProgressUpdatesAndAFinalOne) {
  YVirtualClock clock(1000);
  TimedImport import(clock);
  RunDataImport(import, log_->GetDocument());
  EXPECT_TRUE(import.m_sawImportMode);
  EXPECT_TRUE(import.m_stopped);
  EXPECT_EQ(Obd2Thread::GetLoggingMode(), 0u);
  std::vector<bool> progress;
  for (const wxEvent* event : recorder_.Of(EVT_OBD_FRAME_UPDATE)) {
    progress.push_back(static_cast<const ObdFrameUpdateEvent*>(event)->GetImportProgress());
  }
  EXPECT_EQ(progress, (std::vector<bool>{true, true, false}));
}

}  // namespace

// "value / minimum / maximum" of each valid test, "-" for the others.
std::vector<std::string> OxygenTests(const ObdiiOxygenSensorTestResults& record) {
  std::vector<std::string> tests;
  for (const ObdiiOxygenSensorTest& test : record.test) {
    char text[64] = "-";
    if (test.present) std::snprintf(text, sizeof text, "%.3f / %.3f / %.3f", test.value, test.minimum, test.maximum);
    tests.push_back(text);
  }
  return tests;
}

TEST_F(ServiceTest, OxygenSensorResultsCarryTheLayoutAndEachPresentSensorsTests) {
  struct Case {
    const char* bus;
    std::vector<std::string> bank1Sensor1;
  };
  const Case cases[] = {
      // CAN reads the tests through service $06, which has no $03, $04, $09 and $0A.
      {"bus=can11; delay=0",
       {"0.450 / 0.000 / 7.995", "0.450 / 0.000 / 7.995", "-", "-", "0.100 / 0.000 / 0.300", "0.120 / 0.000 / 0.300",
        "0.100 / 0.000 / 0.200", "0.900 / 0.750 / 7.995", "-", "-"}},
      // J1850 reads service $05, all ten tests.
      {"bus=j1850vpw; delay=0",
       {"0.450 / 0.000 / 1.275", "0.450 / 0.000 / 1.275", "0.300 / 0.000 / 1.275", "0.600 / 0.000 / 1.275",
        "0.100 / 0.000 / 0.300", "0.120 / 0.000 / 0.300", "0.100 / 0.000 / 0.200", "0.900 / 0.750 / 1.275",
        "1.040 / 0.200 / 4.000", "2.000 / 0.400 / 5.000"}},
  };
  StartWorker();
  SelectGenericVehicle();
  for (const Case& c : cases) {
    recorder_.Clear();
    ConnectSimulator(c.bus);
    Obd2Thread::PostCommand(ObdCmdReadOxygenSensorsEvent());
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_OXYGEN_SENSOR_RESULTS, 1)) << c.bus;
    const auto* results =
        static_cast<const ObdOxygenSensorResultsEvent*>(recorder_.Of(EVT_OBD_OXYGEN_SENSOR_RESULTS)[0]);
    const ObdiiOxygenSensorConfiguration& info = results->GetSensorInfo();
    EXPECT_EQ(info.fourBankLayout, 0) << c.bus;
    for (uint32_t slot = 0; slot < 8; ++slot) {
      EXPECT_EQ(info.sensorPresent[slot], slot < 2 ? 1 : 0) << c.bus << " slot " << slot;
      EXPECT_EQ(results->GetResult(slot).anyResult, slot < 2 ? 1 : 0) << c.bus << " slot " << slot;
    }
    EXPECT_EQ(info.fuelSystem1Status, 1) << c.bus;  // the engine is still cold
    EXPECT_EQ(info.fuelSystem2Status, 0) << c.bus;
    EXPECT_EQ(OxygenTests(results->GetResult(0)), c.bank1Sensor1) << c.bus;
    Obd2Thread::PostCommand(ObdCmdCloseConnectionEvent());
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTION_CLOSED, 1)) << c.bus;
  }
}
