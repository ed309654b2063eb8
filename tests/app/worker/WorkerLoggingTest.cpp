// Logging sessions: what recording and monitoring put into the data log,
// and the state events of start, pause, resume and stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "WorkerTest.h"
#include "app/logging/LogFileDocument.h"
#include "app/logging/RecordingJournal.h"
#include "foundation/YTime.h"
#include "tests/support/FullDisk.h"

namespace {

std::vector<int32_t> States(EventRecorder& recorder) {
  std::vector<int32_t> states;
  for (const wxEvent* event : recorder.Of(EVT_OBD_LOGGING_STATE)) {
    states.push_back(static_cast<const ObdLoggingStateEvent*>(event)->GetState());
  }
  return states;
}

class LoggingTest : public WorkerTest {
 protected:
  void StartSession(int32_t mode) {
    StartWorker();
    SelectGenericVehicle();
    ConnectSimulator();
    DetectSupportedPids();
    recorder_.Clear();
    Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(mode, 1, selection_.GetSelectedPidList()));
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 1));
    ASSERT_EQ(States(recorder_), std::vector<int32_t>{1});
  }

  void StopSession() {
    const size_t before = recorder_.Of(EVT_OBD_LOGGING_STATE).size();
    Obd2Thread::PostCommand(ObdCmdStopLoggingEvent());
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, before + 1));
  }

  LogFileDocument& Document() { return log_->GetDocument(); }
};

// Each log frame is stamped with the log's start time plus the time stamp
// of the first value the engine delivered for that frame.
TEST_F(LoggingTest, RecordingAppendsFramesStampedByTheirFirstValue) {
  StartSession(1);
  EXPECT_TRUE(Obd2Thread::IsRecording());
  ASSERT_TRUE(recorder_.WaitFor([this] { return Document().GetFrameCount() >= 3; }));
  StopSession();
  EXPECT_FALSE(Obd2Thread::IsLoggingActive());
  EXPECT_TRUE(log_->IsModified());

  // Walk the notifications: a frame's first value is the first PID value
  // after the previous frame update.
  std::vector<uint32_t> firstStamps;
  std::map<std::string, int> seen;
  bool frameOpen = false;
  const std::vector<wxEventType> types = recorder_.Types();
  auto values = recorder_.Of(EVT_OBD_PID_VALUE);
  size_t nextValue = 0;
  for (wxEventType type : types) {
    if (type == EVT_OBD_FRAME_UPDATE) {
      frameOpen = false;
    } else if (type == EVT_OBD_PID_VALUE) {
      const PidValue& value = static_cast<const ObdPidValueEvent*>(values[nextValue++])->GetValue();
      ++seen[value.uniqueId.c_str()];
      if (!frameOpen) firstStamps.push_back(value.timeStamp);
      frameOpen = true;
    }
  }
  const uint32_t frames = Document().GetFrameCount();
  ASSERT_GE(firstStamps.size(), frames);
  const uint64_t start = Document().GetStartTime();
  EXPECT_NE(start, 0u);
  for (uint32_t f = 0; f < frames; ++f) {
    EXPECT_EQ(Document().GetFrameTime(f) - start, firstStamps[f]) << "frame " << f;
  }
  // The five default PIDs all reached the GUI and the log.
  for (const char* id : {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"}) {
    EXPECT_GT(seen[id], 0) << id;
    PidValue value;
    EXPECT_TRUE(Document().GetFrameValue(frames - 1, id, value)) << id;
  }
}

// The stop describes the recorded PIDs the selection knows; the others stay
// undescribed.
TEST_F(LoggingTest, StoppingARecordingDescribesItsPidsFromTheSelection) {
  std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[1]());
  SetPidInfoText(records[0].uniqueId, "SAE.RPM");
  SetPidInfoText(records[0].name, "Engine speed");
  SetPidInfoText(records[0].englishUnits, "rpm");
  SetPidInfoText(records[0].metricUnits, "1/min");
  records[0].englishPrecision = 0;
  records[0].metricPrecision = 1;
  StartSession(1);
  selection_.SetPidInfoList(1, std::move(records));
  ASSERT_TRUE(recorder_.WaitFor([this] { return Document().GetFrameCount() >= 2; }));
  StopSession();
  LogPidInfo info;
  ASSERT_TRUE(Document().GetPidInfo("SAE.RPM", info));
  EXPECT_EQ(info.uniqueId, "SAE.RPM");
  EXPECT_EQ(info.name, "Engine speed");
  EXPECT_EQ(info.englishUnits, "rpm");
  EXPECT_EQ(info.metricUnits, "1/min");
  EXPECT_EQ(info.englishPrecision, 0u);
  EXPECT_EQ(info.metricPrecision, 1u);
  EXPECT_FALSE(Document().HasPidInfo("SAE.VSS"));
}

// The GUI thread reads the session's start time from the worker's state,
// never from the engine, which the worker changes meanwhile: known as soon
// as the session's start is heard, the same while it runs, 0 once stopped.
TEST_F(LoggingTest, TheStartTimeIsKnownFromTheStartToTheStop) {
  const int64_t before = YTimeGetLocalMs();
  StartSession(2);
  const int64_t start = Obd2Thread::GetLoggingStartTime();
  EXPECT_GE(start, before);
  EXPECT_LE(start, YTimeGetLocalMs());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PID_VALUE, 5));
  EXPECT_EQ(Obd2Thread::GetLoggingStartTime(), start);
  StopSession();
  EXPECT_EQ(Obd2Thread::GetLoggingStartTime(), 0);
}

TEST_F(LoggingTest, MonitoringAppendsNoFrames) {
  StartSession(2);
  EXPECT_TRUE(Obd2Thread::IsMonitoring());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PID_VALUE, 20));
  StopSession();
  EXPECT_EQ(Document().GetFrameCount(), 0u);
  PidValue value;
  EXPECT_TRUE(Document().GetCurrentValue("SAE.RPM", value));
}

// The simulated vehicle answers faster than any window can show its values.
// While the GUI handles nothing, the worker leaves at most a burst of live
// data queued for it (the gate's limit, and one more event per patience
// while it stays shut), not a backlog that grows with every value.
TEST_F(LoggingTest, AGuiThatFallsBehindIsLeftABurstOfLiveDataNotABacklog) {
  StartSession(2);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const size_t queued = recorder_.Of(EVT_OBD_PID_VALUE).size() + recorder_.Of(EVT_OBD_FRAME_UPDATE).size();
  StopSession();
  EXPECT_GT(queued, 0u);
  EXPECT_LE(queued, Obd2Thread::kLiveDataBurst + 20u);
}

TEST_F(LoggingTest, PauseResumeAndStopPostTheirStates) {
  StartSession(1);
  Obd2Thread::PostPauseLogging(true);
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 2));
  Obd2Thread::PostPauseLogging(false);
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 3));
  // A second start while the session runs is ignored.
  Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(2, 1, selection_.GetSelectedPidList()));
  StopSession();
  EXPECT_EQ(States(recorder_), (std::vector<int32_t>{1, 3, 4, 2}));
  EXPECT_FALSE(Obd2Thread::IsLoggingPaused());
  // A stop while idle posts nothing more.
  Obd2Thread::PostCommand(ObdCmdStopLoggingEvent());
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_MONITOR_STATUS, 1));
  EXPECT_EQ(States(recorder_).size(), 4u);
}

// Pause and resume while idle ask the engine all the same; it refuses, so
// no state event is posted.
TEST_F(WorkerTest, PauseWhileIdlePostsNoState) {
  StartWorker();
  Obd2Thread::PostPauseLogging(true);
  Obd2Thread::PostPauseLogging(false);
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_MONITOR_STATUS, 1));
  EXPECT_TRUE(recorder_.Of(EVT_OBD_LOGGING_STATE).empty());
}

TEST_F(LoggingTest, ARestartInTerminalModeDoesNothing) {
  StartSession(3);
  Obd2Thread::PostCommand(ObdCmdRestartLoggingEvent());
  StopSession();
  EXPECT_EQ(States(recorder_), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Document().GetFrameCount(), 0u);
}

// Files may not grow (as on a full disk): the data log cannot store the
// first frame, and the recording stops with one error box; the journal,
// which cannot be written either, has its own.
TEST_F(LoggingTest, AFrameTheLogRefusesStopsTheRecordingWithOneBox) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit none = old;
  none.rlim_cur = 1;
  StartWorker();
  SelectGenericVehicle();
  ConnectSimulator();
  DetectSupportedPids();
  recorder_.Clear();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(1, 1, selection_.GetSelectedPidList()));
  const bool stopped = recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 2);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(stopped);
  // Frames ended after the refusal, before the stop, add no second box.
  Obd2Thread::PostCommand(ObdCmdReadMonitorStatusEvent());
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_MONITOR_STATUS, 1));
  EXPECT_EQ(States(recorder_), (std::vector<int32_t>{1, 2}));
  std::vector<std::string> boxes;
  for (const wxEvent* event : recorder_.Of(EVT_OBD_ERROR_MESSAGE))
    boxes.push_back(static_cast<const ObdErrorMessageEvent*>(event)->GetMessage().utf8_string());
  ASSERT_EQ(boxes.size(), 2u);
  const auto count = [&](const char* part) {
    return std::count_if(boxes.begin(), boxes.end(), [&](const std::string& box) { return box.find(part) != box.npos; });
  };
  EXPECT_EQ(count("could not store a recorded frame"), 1);
  EXPECT_EQ(count("journal"), 1);
  EXPECT_EQ(Document().GetFrameCount(), 0u);
  EXPECT_FALSE(Obd2Thread::IsLoggingActive());
}

// A link or a pipe at the journal's place, or a disk that fills while the
// recording runs: the journal is not written, the debug log and one error
// box say why at once, the link's target stays as it was, and the recording
// goes on in memory.
TEST_F(LoggingTest, AJournalThatCannotBeWrittenIsToldOnceAndTheRecordingGoesOn) {
  const std::string journal = GetRecordingJournalPath();
  const std::string target = temp_ + "/precious.txt";
  std::filesystem::create_directories(std::filesystem::path(journal).parent_path());
  struct Case {
    const char* name;
    std::function<void()> before, during;
    const char* reason;
  };
  const Case cases[] = {
      {"symbolic link", [&] { ASSERT_EQ(::symlink(target.c_str(), journal.c_str()), 0); }, [] {},
       "(it is a symbolic link)"},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); }, [] {}, "(it is not a regular file)"},
      {"full disk", [] {}, [&] { ASSERT_TRUE(FillDiskUnder(journal)); }, "(No space left on device)"},
  };
  StartWorker();
  SelectGenericVehicle();
  ConnectSimulator();
  DetectSupportedPids();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(target) << "keep me";
    c.before();
    Document().Clear();
    recorder_.Clear();
    Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(OBD2_LOGGING_RECORDING, 1, selection_.GetSelectedPidList()));
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 1));
    ASSERT_TRUE(recorder_.WaitFor([&] { return Document().GetFrameCount() >= 2; }));
    c.during();
    ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_ERROR_MESSAGE, 1));
    EXPECT_TRUE(IsRecordingJournalFailed());
    const uint32_t frames = Document().GetFrameCount();
    ASSERT_TRUE(recorder_.WaitFor([&] { return Document().GetFrameCount() >= frames + 3; }));
    StopSession();
    EXPECT_EQ(States(recorder_), (std::vector<int32_t>{1, 2}));
    const std::vector<const wxEvent*> boxes = recorder_.Of(EVT_OBD_ERROR_MESSAGE);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string message = static_cast<const ObdErrorMessageEvent*>(boxes[0])->GetMessage().utf8_string();
    EXPECT_NE(message.find(journal), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    const std::vector<std::string> lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(message) != std::string::npos; }));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep me");
    Document().Clear();
    EXPECT_FALSE(IsRecordingJournalFailed());
    std::remove(journal.c_str());
  }
}

// A drag strip run on the scripted launch: the pass-thru device's drive
// starts when it opens, so the recorded speeds stay 0 for 15 s after the
// open and then rise at the script's 10 mph (16 km/h) per second.
TEST_F(LoggingTest, DragStripRunRecordsTheScriptedLaunch) {
  using Clock = std::chrono::steady_clock;
  StartWorker();
  SelectGenericVehicle();
  const Clock::time_point beforeOpen = Clock::now();
  ConnectSimulator("delay=50; drive=dragrun; launch=15");
  const Clock::time_point afterOpen = Clock::now();
  DetectSupportedPids();
  recorder_.Clear();
  YArrayString speed;
  speed.Add(YString("SAE.VSS"));
  const Clock::time_point beforeStart = Clock::now();
  Obd2Thread::PostCommand(ObdCmdStartLoggingEvent(OBD2_LOGGING_DRAG_STRIP, 1, speed));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_LOGGING_STATE, 1));
  const Clock::time_point afterStart = Clock::now();
  auto values = [this] {
    std::vector<PidValue> out;
    for (const wxEvent* event : recorder_.Of(EVT_OBD_PID_VALUE)) {
      out.push_back(static_cast<const ObdPidValueEvent*>(event)->GetValue());
    }
    return out;
  };
  ASSERT_TRUE(recorder_.WaitFor([&] {
    const std::vector<PidValue> v = values();
    return !v.empty() && v.back().metricValue >= 40;
  }));
  StopSession();

  // A value's time stamp counts from the logging start; where that lies
  // after the open is known within the times the two commands took.
  auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  const int64_t earliest = ms(beforeStart - afterOpen);
  const int64_t latest = ms(afterStart - beforeOpen);
  const std::vector<PidValue> recorded = values();
  std::vector<const PidValue*> rising;
  const PidValue* launched = nullptr;
  for (const PidValue& v : recorded) {
    ASSERT_STREQ(v.uniqueId.c_str(), "SAE.VSS");
    if (latest + int64_t(v.timeStamp) < 15000) EXPECT_EQ(v.metricValue, 0) << v.timeStamp;
    if (!launched && v.metricValue > 0) launched = &v;
    if (v.metricValue >= 10 && v.metricValue <= 40) rising.push_back(&v);
  }
  // The first moving value comes within a few samples of the launch.
  ASSERT_NE(launched, nullptr);
  EXPECT_LE(earliest + int64_t(launched->timeStamp), 15500);
  ASSERT_GE(rising.size(), 2u);
  const double seconds = (rising.back()->timeStamp - rising.front()->timeStamp) / 1000.0;
  ASSERT_GT(seconds, 1.5);
  EXPECT_NEAR((rising.back()->metricValue - rising.front()->metricValue) / seconds, 16, 2);
}

}  // namespace
