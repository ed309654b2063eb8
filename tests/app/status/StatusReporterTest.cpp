#include "app/status/StatusReporter.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "app/status/StatusArithmetic.h"
#include "app/status/StatusBoard.h"

namespace {

StatusEntry Progress(int32_t value, int32_t range, int64_t startMs = 0) {
  StatusEntry entry;
  entry.showProgress = true;
  entry.progressValue = value;
  entry.progressRange = range;
  entry.startMs = startMs;
  return entry;
}

TEST(StatusArithmetic, FiguresForProgress) {
  const struct {
    StatusEntry entry;
    int64_t now;
    int64_t elapsed, estimated, remaining;
    int32_t gauge;
  } cases[] = {
      {Progress(25, 100, 1000), 11000, 10000, 40000, 30000, 2500},
      {Progress(0, 100), 5000, 5000, 0, 0, 0},
      {Progress(5, 0), 5000, 5000, 0, 0, 0},  // range 0: no progress figured
      {Progress(1, 3), 1000, 1000, 3000, 2000, 3333},
      {Progress(150, 100), 3000, 3000, 2000, -1000, 10000},  // past the range: the gauge stays full
      {Progress(-5, 100), 3000, 3000, 0, 0, 0},
      {Progress(5, -100), 3000, 3000, 0, 0, 0},
      {StatusEntry(), 7000, 7000, 0, 0, 0},  // no progress shown
      {Progress(1, 2, 9000), 1000, 0, 0, 0, 5000},  // a clock before the start reads as no time
  };
  for (const auto& c : cases) {
    const StatusFigures figures = ComputeStatusFigures(c.entry, c.now);
    EXPECT_EQ(figures.elapsedMs, c.elapsed) << c.entry.progressValue << "/" << c.entry.progressRange;
    EXPECT_EQ(figures.estimatedMs, c.estimated) << c.entry.progressValue << "/" << c.entry.progressRange;
    EXPECT_EQ(figures.remainingMs, c.remaining) << c.entry.progressValue << "/" << c.entry.progressRange;
    EXPECT_EQ(figures.gaugePosition, c.gauge) << c.entry.progressValue << "/" << c.entry.progressRange;
  }
}

TEST(StatusArithmetic, TimeSpansAndLabels) {
  const struct {
    int64_t ms;
    const char* text;
  } spans[] = {{0, "00:00:00"},       {999, "00:00:00"},       {61000, "00:01:01"},
               {3599000, "00:59:59"}, {360000000, "100:00:00"}, {-5000, "00:00:00"}};
  for (const auto& s : spans) EXPECT_EQ(FormatStatusTimeSpan(s.ms), s.text) << s.ms;
  EXPECT_EQ(EscapeLabelAmpersands("Drag & Drop && more"), "Drag && Drop &&&& more");
}

// The status bar names a running task by the first line of its description.
TEST(StatusArithmetic, StatusBarTexts) {
  const struct {
    const char* description;
    const char* text;
  } cases[] = {
      {"Retrieving Freeze Frame Data...\nSAE.RPM", "Retrieving Freeze Frame Data..."},
      {"Lecture des donn\u00e9es\u2026", "Lecture des donn\u00e9es\u2026"},
      {"Saving Configuration File: a.cfg", "Saving Configuration File: a.cfg"},
      {"\nSAE.RPM", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusBarText(c.description), c.text) << c.description;
}

StatusEntry Running(int64_t startMs, bool fromGuiThread = false) {
  StatusEntry entry;
  entry.startMs = startMs;
  entry.fromGuiThread = fromGuiThread;
  return entry;
}

// The window appears once a task has run half a second (a task on the GUI
// thread at once), hides when none runs, and displays at most once a frame.
TEST(StatusArithmetic, TheWindowsPace) {
  const int64_t delay = kStatusShowDelayMs;
  const int64_t frame = kStatusFrameMs;
  const struct {
    const char* name;
    std::vector<StatusEntry> entries;
    bool shown;
    int64_t lastDisplayMs;
    int64_t now;
    bool show;
    int64_t wait;
  } cases[] = {
      {"nothing runs", {}, true, 0, 1000, false, 0},
      {"a worker's task just started", {Running(1000)}, false, 0, 1000, false, delay},
      {"a worker's task, before its time", {Running(1000)}, false, 0, 1000 + delay - 1, false, 1},
      {"a worker's task, at its time", {Running(1000)}, false, 0, 1000 + delay, true, 0},
      {"a task on the GUI thread", {Running(1000, true)}, false, 0, 1000, true, 0},
      {"the oldest task counts", {Running(1000), Running(1400)}, false, 0, 1000 + delay, true, 0},
      {"shown, a change within the frame", {Running(0)}, true, 2000, 2000 + frame - 6, true, 6},
      {"shown, a change after the frame", {Running(0)}, true, 2000, 2000 + frame, true, 0},
  };
  for (const auto& c : cases) {
    const StatusPace pace = PaceStatusWindow(c.entries, c.shown, c.lastDisplayMs, c.now);
    EXPECT_EQ(pace.shown, c.show) << c.name;
    EXPECT_EQ(pace.waitMs, c.wait) << c.name;
  }
}

// Stands in for the main window: keeps the status updates it is sent.
class StatusUpdates : public wxEvtHandler {
 public:
  std::vector<StatusEntry> entries;
  std::vector<bool> shows;
  StatusUpdates() {
    Bind(EVT_STATUS_UPDATE, [this](StatusUpdateEvent& event) {
      entries.push_back(event.GetEntry());
      shows.push_back(event.GetShow());
    });
  }
};

class StatusReporterTest : public testing::Test {
 protected:
  void SetUp() override { SetMainEventTarget(&updates); }
  void TearDown() override {
    SetMainEventTarget(nullptr);
    StatusBoard::Get().Take();
  }
  static std::vector<StatusEntry> OnBoard() { return StatusBoard::Get().Take(); }
  StatusUpdates updates;
};

TEST_F(StatusReporterTest, NestedReportersEachRemoveTheirOwnEntry) {
  {
    StatusReporter outer("Opening OBD-II Connection...");
    {
      StatusReporter inner("Retrieving VIN...");
      ASSERT_EQ(OnBoard().size(), 2u);
      EXPECT_NE(OnBoard()[0].key, OnBoard()[1].key);
    }
    ASSERT_EQ(OnBoard().size(), 1u);
    EXPECT_EQ(OnBoard()[0].description, "Opening OBD-II Connection...");
  }
  EXPECT_TRUE(OnBoard().empty());
  // On the GUI thread every start and end reached the main window at once.
  EXPECT_EQ(updates.shows, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(updates.entries[2].description, "Retrieving VIN...");
  EXPECT_EQ(updates.entries[3].description, "Opening OBD-II Connection...");
}

TEST_F(StatusReporterTest, ConstructorsAndSetters) {
  StatusReporter plain("plain", true);
  const StatusEntry& first = plain.GetEntry();
  EXPECT_FALSE(first.showProgress);
  EXPECT_TRUE(first.mayCancel);
  EXPECT_TRUE(first.fromGuiThread);
  EXPECT_FALSE(first.showElapsed || first.showEstimated || first.showRemaining);

  StatusReporter progress("Saving", 100, 5, false);
  EXPECT_TRUE(progress.GetEntry().showProgress);
  progress.SetProgress(40);
  EXPECT_EQ(progress.GetEntry().progressRange, 100);
  progress.SetProgress(3, 256);
  progress.StepProgress();
  EXPECT_EQ(OnBoard().back().progressValue, 4);
  EXPECT_EQ(OnBoard().back().progressRange, 256);
  progress.HideProgress();
  EXPECT_FALSE(OnBoard().back().showProgress);
  progress.SetDescription("Saving\nsecond line");
  EXPECT_EQ(OnBoard().back().description, "Saving\nsecond line");
  EXPECT_EQ(updates.entries.back().description, "Saving\nsecond line");
}

TEST_F(StatusReporterTest, CancelSurvivesLaterUpdates) {
  StatusReporter task("Importing Data...", true);
  StatusReporter plain("Retrieving VIN...");
  EXPECT_FALSE(task.IsCancelled());
  StatusBoard::Get().RequestCancel(task.GetEntry().key);
  StatusBoard::Get().RequestCancel(plain.GetEntry().key);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_FALSE(plain.IsCancelled()) << "a task that may not be cancelled goes on";
  task.StepProgress();
  EXPECT_TRUE(task.GetEntry().cancelRequested);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_TRUE(OnBoard().front().cancelRequested);
}

// A worker's task start, then its changes, however many, wait in the main
// window's queue as one update until the status window takes the board,
// which holds the latest of them; the worker's cancel checks need nothing of
// the GUI thread. The task's end is queued after what it posted.
TEST_F(StatusReporterTest, AWorkersChangesQueueOneUpdateUntilTheWindowTakesThem) {
  StatusBoard::Get().Take();
  std::promise<void> changed, looked;
  std::atomic<bool> cancelled{false};
  std::thread worker([&] {
    StatusReporter task("Retrieving Freeze Frame Data...", 1000, 0, true);
    for (int i = 0; i < 1000; ++i) {
      task.SetDescription(YString::FromFormat("Retrieving Freeze Frame Data...\nPID %d", i));
      task.StepProgress();
      if (task.IsCancelled()) cancelled = true;
    }
    changed.set_value();
    looked.get_future().wait();
  });
  changed.get_future().wait();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(updates.shows.size(), 1u);
  const std::vector<StatusEntry> entries = OnBoard();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].description, "Retrieving Freeze Frame Data...\nPID 999");
  EXPECT_EQ(entries[0].progressValue, 1000);
  looked.set_value();
  worker.join();
  EXPECT_FALSE(cancelled);
  // The end, after the look, is queued again.
  wxTheApp->ProcessPendingEvents();
  ASSERT_EQ(updates.shows.size(), 2u);
  EXPECT_FALSE(updates.shows[1]);
  EXPECT_TRUE(OnBoard().empty());
}

// Stands in for a main window whose status window takes the board while a
// worker's update is still being queued, before the worker goes on.
class TakingMainWindow : public wxEvtHandler {
 public:
  std::vector<bool> shows;
  void QueueEvent(wxEvent* event) override {
    shows.push_back(static_cast<StatusUpdateEvent*>(event)->GetShow());
    delete event;
    StatusBoard::Get().Take();
  }
};

// The window took the board while the worker's start was being queued: the
// worker's next change is queued again, not left for the window's timer.
TEST(StatusReporterTaken, AChangeAfterTheWindowTookTheStartIsQueued) {
  TakingMainWindow window;
  SetMainEventTarget(&window);
  StatusBoard::Get().Take();
  std::thread([] {
    StatusReporter task("Retrieving VIN...");
    task.SetDescription("Retrieving VIN...\nECU $7E8");
  }).join();
  SetMainEventTarget(nullptr);
  EXPECT_EQ(window.shows, (std::vector<bool>{true, true, false}));
}

TEST(StatusReporterAlone, WithoutMainWindowNothingIsSentAndNothingCancelled) {
  SetMainEventTarget(nullptr);
  StatusReporter task("alone", true);
  task.StepProgress();
  EXPECT_FALSE(task.IsCancelled());
}

}  // namespace
