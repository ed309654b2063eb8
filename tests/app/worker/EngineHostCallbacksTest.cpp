/*
 * Calls the engine's host callbacks straight from the test thread and checks their return values,
 * their output parameters and the events they post. The fixture lends them settings, PID selection
 * and log document through the shared worker state, and a recorder collects the events. The status
 * tests also go through the StatusBoard: a cancel requested there for an entry's key comes back as
 * a 0 from the next callback. The list-choice tests stand apart: they install a main event target
 * of their own and check how the asking thread waits for an answer, or gives up when the target is
 * gone.
 */
#include "app/worker/EngineHostCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "WorkerTest.h"
#include "app/events/EventTargets.h"
#include "app/status/StatusBoard.h"
#include "app/status/StatusReporter.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileDocument.h"

namespace {

// The worker's services without a running worker: the test thread calls the
// slots as the worker would.
class HostCallbacksTest : public WorkerTest {
 protected:
  void SetUp() override {
    WorkerTest::SetUp();
    Obd2ThreadServices services;
    services.settings = &settings_;
    services.pidSelection = &selection_;
    services.logDocument = &log_->GetDocument();
    WorkerState().services = services;
  }
  void TearDown() override {
    // The services point at this fixture's members, so they are emptied before the base class
    // tears down. Otherwise the worker state would go on pointing at the objects of a finished
    // test.
    WorkerState().services = Obd2ThreadServices();
    WorkerTest::TearDown();
  }

  // Frames 0 to 2 with RPM 1000, 2000 and 3000 (metric a tenth, stamps
  // 10, 20, 30) and a text PID; the current frame is 1.
  void RecordThreeFrames() {
    LogFileDocument& log = log_->GetDocument();
    for (uint32_t i = 0; i < 3; ++i) {
      log.BeginFrame(1000 * (i + 1));
      PidValue rpm;
      rpm.uniqueId = "RPM";
      rpm.valueType = PID_VALUE_TYPE_NUMBER;
      rpm.englishValue = 1000.0 * (i + 1);
      rpm.metricValue = 100.0 * (i + 1);
      rpm.timeStamp = 10 * (i + 1);
      log.AddFrameValue(rpm);
      PidValue state;
      state.uniqueId = "LOOP";
      state.valueType = PID_VALUE_TYPE_TEXT;
      state.englishText = "Closed";
      state.metricText = "Geschlossen";
      log.AddFrameValue(state);
      // A failed ASSERT returns from this helper only; the test that called it goes on.
      ASSERT_TRUE(log.EndFrame());
    }
    // With the middle frame current, the sources of a value can be told apart: 2000 is the current
    // RPM, 1500 the mean of frames 0 and 1, and a largest value of 3000 would mean that frame 2
    // was counted as well.
    log.SetCurrentFrame(1);
  }

  // Picks the recorded status events by their show flag: true gives the entries shown or updated,
  // false those taken away.
  std::vector<StatusEntry> StatusUpdates(bool shown) {
    std::vector<StatusEntry> entries;
    for (const wxEvent* event : recorder_.Of(EVT_STATUS_UPDATE)) {
      const auto* update = static_cast<const StatusUpdateEvent*>(event);
      if (update->GetShow() == shown) entries.push_back(update->GetEntry());
    }
    return entries;
  }
};

// The user's Cancel on every entry the status window holds.
void CancelEveryEntry() {
  // A cancel is only a request filed under the entry's key. The callback that owns the entry
  // learns of it on its next call.
  for (const StatusEntry& entry : StatusBoard::Get().Take()) StatusBoard::Get().RequestCancel(entry.key);
}

// Each row holds a query and all it must leave behind. Samples count from frame 0, and one outside
// 0 to 2, such as -5, 3 or 99, falls back to the current frame, hence 2000. For types 4 to 9
// frames 0 and 1 count: 1000, 2000 and 1500 are their smallest, largest and mean English values,
// each followed by its metric tenth. An unknown PID or type is answered with 0.
TEST_F(HostCallbacksTest, PidValueQueryAnswersFromTheLog) {
  RecordThreeFrames();
  struct Case {
    uint32_t type;
    const char* pid;
    int32_t sample;
    int32_t answered;
    uint32_t kind;
    double number;
    int32_t integer;
    const char* text;
  } cases[] = {
      {1, "RPM", 0, 1, OBDII_QUERY_VALUE_INTEGER, 0, 1, ""},
      {2, "RPM", -5, 1, OBDII_QUERY_VALUE_NUMBER, 2000, 0, ""},
      {2, "RPM", 3, 1, OBDII_QUERY_VALUE_NUMBER, 2000, 0, ""},
      {2, "RPM", 99, 1, OBDII_QUERY_VALUE_NUMBER, 2000, 0, ""},
      {2, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 1000, 0, ""},
      {3, "RPM", 2, 1, OBDII_QUERY_VALUE_NUMBER, 300, 0, ""},
      {4, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 1000, 0, ""},
      {5, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 100, 0, ""},
      // The statistics are those of the frames up to the current one.
      {6, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 2000, 0, ""},
      {7, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 200, 0, ""},
      {8, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 1500, 0, ""},
      {9, "RPM", 0, 1, OBDII_QUERY_VALUE_NUMBER, 150, 0, ""},
      {10, "RPM", 0, 1, OBDII_QUERY_VALUE_INTEGER, 0, 10, ""},
      {10, "RPM", -1, 1, OBDII_QUERY_VALUE_INTEGER, 0, 20, ""},
      {2, "LOOP", 0, 1, OBDII_QUERY_VALUE_TEXT, 0, 0, "Closed"},
      {3, "LOOP", 0, 1, OBDII_QUERY_VALUE_TEXT, 0, 0, "Geschlossen"},
      {2, "MAF", 0, 0, 0, 0, 0, ""},
      {4, "MAF", 0, 0, 0, 0, 0, ""},
      {11, "RPM", 0, 0, 0, 0, 0, ""},
      {0, "RPM", 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // The outputs start out as zero and empty, so a row also checks that nothing turns up in the
    // outputs its query has no use for.
    uint32_t kind = 0;
    int32_t integer = 0;
    double number = 0;
    YString text;
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.pid << " sample " << c.sample);
    EXPECT_EQ(ObdiiCallbackPidValueQuery(c.type, c.pid, c.sample, &kind, &integer, &number, &text), c.answered);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(integer, c.integer);
    // Exact comparison works here because these are all whole numbers that a double holds without
    // rounding.
    EXPECT_EQ(number, c.number);
    EXPECT_STREQ(text.c_str(), c.text);
  }
}

// Called with 4, 4 the callback reports one more reconnect attempt, with 4, 0 the end of
// reconnecting.
TEST_F(HostCallbacksTest, ReconnectShowsTheAttemptsThenRemovesTheEntry) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ObdiiCallbackConnectionState(4, 4), 1);
  const std::vector<StatusEntry> shown = StatusUpdates(true);
  ASSERT_FALSE(shown.empty());
  const int64_t key = shown.front().key;
  std::vector<std::string> attempts;
  for (const StatusEntry& entry : shown) {
    // One key throughout means that the attempts update a single entry instead of piling up new
    // ones.
    EXPECT_EQ(entry.key, key);
    attempts.push_back(entry.description.c_str());
  }
  const std::string text = "Vehicle connection has been lost. Reconnecting...";
  EXPECT_EQ(attempts.back(), text + "\nAttempt 3");
  // Attempts 1 and 2 only have to turn up somewhere, so additional updates in between do not fail
  // the test.
  EXPECT_NE(std::find(attempts.begin(), attempts.end(), text + "\nAttempt 1"), attempts.end());
  EXPECT_NE(std::find(attempts.begin(), attempts.end(), text + "\nAttempt 2"), attempts.end());
  EXPECT_TRUE(StatusUpdates(false).empty());

  EXPECT_EQ(ObdiiCallbackConnectionState(4, 0), 1);
  const std::vector<StatusEntry> removed = StatusUpdates(false);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed.front().key, key);

  // The lamps get every change, reconnecting or not.
  ObdiiCallbackConnectionState(3, 1);
  const auto states = recorder_.Of(EVT_OBD_CONNECTION_STATE);
  // Three attempts, the end of reconnecting and the last change make five.
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(static_cast<const ObdConnectionStateEvent*>(states.back())->GetMask(), 3);
  EXPECT_EQ(static_cast<const ObdConnectionStateEvent*>(states.back())->GetState(), 1);
}

// The call after the cancel returns 0 and removes the entry, and the attempt count goes with it.
// The next call therefore shows Attempt 1, although it is the third in a row.
TEST_F(HostCallbacksTest, ACancelledReconnectStopsAndStartsAfreshNextTime) {
  EXPECT_EQ(ObdiiCallbackConnectionState(4, 4), 1);
  CancelEveryEntry();
  EXPECT_EQ(ObdiiCallbackConnectionState(4, 4), 0);
  EXPECT_EQ(StatusUpdates(false).size(), 1u);
  recorder_.Clear();
  EXPECT_EQ(ObdiiCallbackConnectionState(4, 4), 1);
  EXPECT_STREQ(StatusUpdates(true).back().description.c_str(),
               "Vehicle connection has been lost. Reconnecting...\nAttempt 1");
  EXPECT_EQ(ObdiiCallbackConnectionState(4, 0), 1);
}

TEST_F(HostCallbacksTest, ProgressSlotsUpdateTheOperationsEntry) {
  // As the detection's and the import's, an entry that may be cancelled.
  StatusReporter reporter("Working", true);
  EXPECT_EQ(ObdiiCallbackPidDetectionProgress("RPM", 42.9, &reporter), 1);
  EXPECT_STREQ(reporter.GetEntry().description.c_str(), "Detecting Supported PIDs...\nRPM");
  // The fraction is cut off, not rounded: 42.9 gives 42.
  EXPECT_EQ(reporter.GetEntry().progressValue, 42);
  EXPECT_EQ(reporter.GetEntry().progressRange, 100);
  // Converting NaN to an integer is undefined in C++, so the callback has to catch it first; here
  // it counts as 0.
  EXPECT_EQ(ObdiiCallbackPidDetectionProgress("RPM", NAN, &reporter), 1);
  EXPECT_EQ(reporter.GetEntry().progressValue, 0);

  EXPECT_EQ(ObdiiCallbackAuxInputProgress(75.5, &reporter), 1);
  EXPECT_TRUE(reporter.GetEntry().showProgress);
  EXPECT_EQ(reporter.GetEntry().progressValue, 75);
  // Cleared so that the two checks after the loop see only the updates made for unknown progress.
  recorder_.Clear();
  // Unknown progress hides the bar and keeps the entry.
  for (double unknown : {-1.0, 100.5, double(NAN)}) {
    // The values lie below 0, above 100 and nowhere: NaN fails every ordered comparison, so a test
    // for "below 0 or above 100" alone would let it through.
    EXPECT_EQ(ObdiiCallbackAuxInputProgress(unknown, &reporter), 1);
    EXPECT_FALSE(reporter.GetEntry().showProgress);
  }
  EXPECT_TRUE(StatusUpdates(false).empty());
  EXPECT_FALSE(StatusUpdates(true).empty());

  // Without a reporter there is no entry to update or cancel, and the answer is to go on.
  EXPECT_EQ(ObdiiCallbackAuxInputProgress(50, nullptr), 1);
  EXPECT_EQ(ObdiiCallbackPidDetectionProgress("RPM", 50, nullptr), 1);
  CancelEveryEntry();
  // One cancel stops both slots, so the request must not be used up by the first slot that sees
  // it.
  EXPECT_EQ(ObdiiCallbackPidDetectionProgress("RPM", 50, &reporter), 0);
  EXPECT_EQ(ObdiiCallbackAuxInputProgress(50, &reporter), 0);
}

// The last argument chooses between text (1) and number (0), and the pointer for the other kind
// may be null. Settings are kept per plugin: "Ratio" is found under "Dyno" but not under "Other".
TEST_F(HostCallbacksTest, PluginSettingsRoundTrip) {
  EXPECT_NE(ObdiiCallbackWritePluginSetting("Dyno", "Port", "COM3", 0, 1), 0);
  EXPECT_NE(ObdiiCallbackWritePluginSetting("Dyno", "Ratio", nullptr, 3.25, 0), 0);
  YString text;
  double number = 0;
  EXPECT_EQ(ObdiiCallbackReadPluginSetting("Dyno", "Port", &text, nullptr, 1), 1);
  EXPECT_STREQ(text.c_str(), "COM3");
  EXPECT_EQ(ObdiiCallbackReadPluginSetting("Dyno", "Ratio", nullptr, &number, 0), 1);
  EXPECT_EQ(number, 3.25);
  EXPECT_EQ(ObdiiCallbackReadPluginSetting("Dyno", "Missing", &text, &number, 1), 0);
  EXPECT_EQ(ObdiiCallbackReadPluginSetting("Other", "Ratio", &text, &number, 0), 0);
}

// The 600 bytes must arrive as 255 + 255 + 90, in order and without loss.
TEST_F(HostCallbacksTest, TerminalDataTravelsInEventsOf255Bytes) {
  std::vector<uint8_t> bytes(600);
  // The cast wraps at 256, so the three parts begin with 0, 255 and 254. Parts that were swapped
  // or sent twice would show in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  ObdiiCallbackTerminalData(static_cast<uint32_t>(bytes.size()), bytes.data());
  std::vector<uint8_t> received;
  std::vector<size_t> sizes;
  for (const wxEvent* event : recorder_.Of(EVT_OBD_TERMINAL_DATA)) {
    const EventBytes& part = static_cast<const ObdTerminalDataEvent*>(event)->GetBytes();
    sizes.push_back(part.size());
    received.insert(received.end(), part.begin(), part.end());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{255, 255, 90}));
  EXPECT_EQ(received, bytes);
}

// Stands in for the GUI thread: the main window's queue is a list a thread
// of its own takes the questions from.
class SimulatedGui : public wxEvtHandler {
 public:
  SimulatedGui() : m_thread([this] { Run(); }) {}
  // The flag is set under the lock so that the thread cannot miss it between testing its condition
  // and going to sleep. The join has to come before the members the thread uses are destroyed.
  ~SimulatedGui() override {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_stop = true;
    }
    m_queued.notify_all();
    m_thread.join();
  }
  // Takes over the event, as wxEvtHandler's own QueueEvent does, but bypasses the wx queue, which
  // would need a running event loop.
  void QueueEvent(wxEvent* event) override {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_events.emplace_back(event);
    }
    m_queued.notify_all();
  }
  int questions() const { return m_questions; }

 private:
  void Run() {
    for (int round = 0;; ++round) {
      std::unique_ptr<wxEvent> event;
      {
        std::unique_lock<std::mutex> hold(m_lock);
        // The condition covers both false wake-ups and an event that was queued before the wait
        // began.
        m_queued.wait(hold, [this] { return m_stop || !m_events.empty(); });
        // Stopping comes before any events still queued; those are deleted unanswered along with
        // the list.
        if (m_stop) return;
        event = std::move(m_events.front());
        m_events.pop_front();
      }
      // The cast is unchecked, so this target may be sent nothing but choose-from-list questions.
      const auto& question = static_cast<const ObdChooseFromListEvent&>(*event);
      // Counted before answering: the answer releases the asking thread, which may read the total
      // right after the last round.
      ++m_questions;
      // Some answers come after the worker has woken up several times.
      if (round % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
      // Two choices get the answer 1, any other number gets -1, so the asker can tell whose answer
      // it received.
      question.GetState()->Answer(question.GetChoices().GetCount() == 2 ? 1 : -1);
    }
  }

  std::mutex m_lock;
  std::condition_variable m_queued;
  std::deque<std::unique_ptr<wxEvent>> m_events;
  bool m_stop = false;
  std::atomic<int> m_questions{0};
  // Must stay the last member. Members are initialised in the order of their declaration, and the
  // thread uses the lock, the queue and the counter as soon as it starts.
  std::thread m_thread;
};

TEST(ChooseFromList, WaitsThroughWakeUpsForTheGuisAnswer) {
  SimulatedGui gui;
  SetMainEventTarget(&gui);
  YArrayString two;
  two.Add("Device A");
  two.Add("Device B");
  const YArrayString three = [&] {
    YArrayString list = two;
    list.Add("Device C");
    return list;
  }();
  constexpr int kRounds = 10000;
  int mismatches = 0;
  for (int i = 0; i < kRounds; ++i) {
    // A zero interval makes every wait end without the answer at first.
    const bool pick = i % 2 == 0;
    // The lists alternate, so neighbouring rounds expect 1 and -1, and an answer left over from
    // the round before counts as a mismatch.
    if (AskChooseFromList("Devices", "Choose one", pick ? two : three, 0) != (pick ? 1 : -1)) ++mismatches;
  }
  // The target is taken back before gui is destroyed, or it would be left pointing at a dead
  // handler.
  SetMainEventTarget(nullptr);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(gui.questions(), kRounds);
}

TEST(ChooseFromList, GivesUpWithoutAMainWindow) {
  YArrayString choices;
  choices.Add("Device A");
  EXPECT_EQ(ObdiiCallbackChooseFromList("Devices", "Choose one", choices), -1);

  // A main window that goes away before it answers.
  wxEvtHandler window;
  SetMainEventTarget(&window);
  std::thread closing([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetMainEventTarget(nullptr);
  });
  // The plain handler only stores the question, and no event loop runs here to deliver it. The
  // short interval lets the wait wake up again and again until it finds, after some 20 ms, that
  // the window is gone.
  EXPECT_EQ(AskChooseFromList("Devices", "Choose one", choices, 1), -1);
  closing.join();
  // The question that was never delivered still lies in the handler's queue and is deleted here.
  window.DeletePendingEvents();
}

}  // namespace
