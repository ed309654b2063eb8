#include "app/status/StatusReporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/events/EventTargets.h"
#include "app/status/StatusArithmetic.h"
#include "app/events/VexdralEvents.h"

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

// Stands in for the main window and the dialog's list of entries.
class StatusBoard : public wxEvtHandler, public StatusEntryStore {
 public:
  std::vector<StatusEntry> entries;
  std::vector<bool> shows;
  StatusBoard() {
    Bind(EVT_STATUS_UPDATE, [this](StatusUpdateEvent& event) {
      shows.push_back(event.GetShow());
      const StatusEntry& entry = event.GetEntry();
      auto stored = std::find_if(entries.begin(), entries.end(), [&](const StatusEntry& e) { return e.key == entry.key; });
      if (!event.GetShow()) {
        if (stored != entries.end()) entries.erase(stored);
      } else if (stored != entries.end()) {
        const bool cancel = stored->cancelRequested;
        *stored = entry;
        stored->cancelRequested = cancel;
      } else {
        entries.push_back(entry);
      }
    });
  }
  StatusEntry GetEntry(const StatusEntry& entry) const override {
    for (const StatusEntry& e : entries)
      if (e.key == entry.key) return e;
    return StatusEntry();
  }
};

class StatusReporterTest : public testing::Test {
 protected:
  void SetUp() override {
    SetMainEventTarget(&board);
    SetStatusEntryStore(&board);
  }
  void TearDown() override {
    SetStatusEntryStore(nullptr);
    SetMainEventTarget(nullptr);
  }
  StatusBoard board;
};

TEST_F(StatusReporterTest, NestedReportersEachRemoveTheirOwnEntry) {
  {
    StatusReporter outer("Opening OBD-II Connection...");
    {
      StatusReporter inner("Retrieving VIN...");
      ASSERT_EQ(board.entries.size(), 2u);
      EXPECT_NE(board.entries[0].key, board.entries[1].key);
    }
    ASSERT_EQ(board.entries.size(), 1u);
    EXPECT_EQ(board.entries[0].description, "Opening OBD-II Connection...");
  }
  EXPECT_TRUE(board.entries.empty());
}

TEST_F(StatusReporterTest, ConstructorsAndSetters) {
  StatusReporter plain("plain", true);
  const StatusEntry& first = plain.GetEntry();
  EXPECT_FALSE(first.showProgress);
  EXPECT_TRUE(first.mayCancel);
  EXPECT_FALSE(first.showElapsed || first.showEstimated || first.showRemaining);

  StatusReporter progress("Saving", 100, 5, false);
  EXPECT_TRUE(progress.GetEntry().showProgress);
  progress.SetProgress(40);
  EXPECT_EQ(progress.GetEntry().progressRange, 100);
  progress.SetProgress(3, 256);
  progress.StepProgress();
  EXPECT_EQ(board.entries.back().progressValue, 4);
  EXPECT_EQ(board.entries.back().progressRange, 256);
  progress.HideProgress();
  EXPECT_FALSE(board.entries.back().showProgress);
  progress.SetDescription("Saving\nsecond line");
  EXPECT_EQ(board.entries.back().description, "Saving\nsecond line");
}

TEST_F(StatusReporterTest, CancelSurvivesLaterUpdates) {
  StatusReporter task("Importing Data...", true);
  EXPECT_FALSE(task.IsCancelled());
  board.entries[0].cancelRequested = true;
  EXPECT_TRUE(task.IsCancelled());
  task.StepProgress();
  EXPECT_TRUE(task.GetEntry().cancelRequested);
  EXPECT_TRUE(task.IsCancelled());
}

TEST(StatusReporterAlone, WithoutMainWindowNothingIsSentAndNothingCancelled) {
  SetMainEventTarget(nullptr);
  SetStatusEntryStore(nullptr);
  StatusReporter task("alone", true);
  task.StepProgress();
  EXPECT_FALSE(task.IsCancelled());
}

}  // namespace
