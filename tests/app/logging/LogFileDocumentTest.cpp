/*
 * Drives a LogFileDocument through its controller and checks recorded frames, time texts, vehicle
 * fields and bookmarks, together with the modified flag. A frame is opened with BeginFrame and
 * filled with AddFrameValue; EndFrame then adds it to the log, while EndLiveValues drops it. The
 * fixture counts the controller's title callbacks, so a test can also see how often the modified
 * state reached the title.
 */
#include <gtest/gtest.h>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "foundation/YTime.h"

namespace {

class LogFileDocumentTest : public testing::Test {
 protected:
  LogFileDocumentTest() : log_([this] { ++titleChanges_; }) {}

  // Both unit systems get the same number, so a check does not depend on which one is read.
  PidValue Value(const char* id, double metric, uint32_t stamp) {
    PidValue value;
    value.uniqueId = id;
    value.valueType = PID_VALUE_TYPE_NUMBER;
    value.metricValue = metric;
    value.englishValue = metric;
    value.timeStamp = stamp;
    return value;
  }

  LogFileDocument& Doc() { return log_.GetDocument(); }

  // Must stay declared before log_: the controller's callback increments it, so it has to be
  // initialized before the controller and outlive it.
  int titleChanges_ = 0;
  LogFileController log_;
};

TEST_F(LogFileDocumentTest, ANewDocumentIsEmpty) {
  EXPECT_EQ(Doc().GetFrameCount(), 0u);
  EXPECT_EQ(Doc().GetBookmarkedFrames().GetCount(), 0u);
  EXPECT_EQ(Doc().GetStartDateText(), "Never");
  EXPECT_EQ(Doc().GetOwnerName(), "");
  EXPECT_EQ(Doc().GetWeightPounds(), 0u);
  EXPECT_FALSE(log_.IsModified());
  EXPECT_TRUE(log_.IsUntitled());
}

// Each frame keeps the previous frame's values; recording marks the log
// modified once, which changes the title once.
TEST_F(LogFileDocumentTest, RecordsFramesAndMarksTheLogModified) {
  Doc().SetStartTime(1000000);
  Doc().BeginFrame(1000250);
  Doc().AddFrameValue(Value("SAE.RPM", 800, 250));
  Doc().AddFrameValue(Value("SAE.VSS", 10, 260));
  EXPECT_TRUE(Doc().EndFrame());
  Doc().BeginFrame(1000500);
  Doc().AddFrameValue(Value("SAE.RPM", 900, 500));
  EXPECT_TRUE(Doc().EndFrame());
  EXPECT_TRUE(log_.IsModified());
  EXPECT_EQ(titleChanges_, 1);
  ASSERT_EQ(Doc().GetFrameCount(), 2u);
  EXPECT_EQ(Doc().GetCurrentFrame(), 1u);
  EXPECT_EQ(Doc().GetFrameTime(1), 1000500u);
  PidValue value;
  // The second frame was given no SAE.VSS, so the 10 found here is carried over from the first.
  ASSERT_TRUE(Doc().GetFrameValue(1, "SAE.VSS", value));
  EXPECT_EQ(value.metricValue, 10);
  ASSERT_TRUE(Doc().GetMaximumValue("SAE.RPM", value));
  EXPECT_EQ(value.metricValue, 900);
  EXPECT_EQ(Doc().FormatFrameElapsedTime(1), "00:00:00.500");
}

// Several ids read from one frame at once agree with reading them one by
// one; an id the frame lacks, or a frame past the end, is not found.
TEST_F(LogFileDocumentTest, SeveralValuesOfAFrameAreReadAtOnce) {
  Doc().SetStartTime(1000000);
  Doc().BeginFrame(1000250);
  Doc().AddFrameValue(Value("SAE.RPM", 800, 250));
  Doc().AddFrameValue(Value("SAE.VSS", 10, 260));
  ASSERT_TRUE(Doc().EndFrame());
  const std::vector<YString> ids = {"SAE.VSS", "SAE.MAP", "SAE.RPM"};
  std::vector<PidValue> values;
  std::vector<bool> found;
  Doc().GetFrameValues(0, ids, values, found);
  // The results follow the order of the ids asked for, not that of the frame, and a missing id
  // still takes up its place.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(found, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(values[0].metricValue, 10);
  EXPECT_EQ(values[2].metricValue, 800);
  EXPECT_EQ(values[2].timeStamp, 250u);
  // The log has frame 0 alone. Passing the used vectors again shows that the earlier true entries
  // are overwritten.
  Doc().GetFrameValues(1, ids, values, found);
  EXPECT_EQ(found, (std::vector<bool>{false, false, false}));
}

TEST_F(LogFileDocumentTest, TimeTextsTakeHoursModulo24) {
  const uint64_t start = 3600000;
  Doc().SetStartTime(start);
  // The frame lies 25 h, 1 min and 1.001 s after the start; 25 modulo 24 leaves 1 hour, hence
  // 01:01:01.001.
  Doc().BeginFrame(start + 25 * 3600000ull + 61001);
  Doc().EndFrame();
  EXPECT_EQ(Doc().FormatFrameElapsedTime(0), "01:01:01.001");
  Doc().Clear();
  Doc().BeginFrame(0);
  Doc().EndFrame();
  EXPECT_EQ(Doc().FormatFrameTime(0), "00:00:00.000");
}

TEST_F(LogFileDocumentTest, SettingAnEqualValueLeavesTheModifiedFlag) {
  Doc().SetVehicleMake("Saab");
  Doc().SetWeightPounds(3500);
  EXPECT_TRUE(log_.IsModified());
  log_.SetModified(false);
  Doc().SetVehicleMake("Saab");
  Doc().SetWeightPounds(3500);
  // A comment that was never set equals the empty text, so this counts as no change. The
  // comparison is case-sensitive, as the lower-case make further down shows.
  Doc().SetComment("");
  EXPECT_FALSE(log_.IsModified());
  Doc().SetVehicleMake("saab");
  EXPECT_TRUE(log_.IsModified());
  EXPECT_EQ(Doc().GetVehicleMake(), "saab");
  EXPECT_EQ(Doc().GetWeightPounds(), 3500u);
}

// The frame being filled is not part of the log: monitoring a saved log
// shows values without marking it modified, and the log's frames and start
// time stay as they were.
TEST_F(LogFileDocumentTest, MonitoringLeavesASavedLogUnmodified) {
  Doc().SetStartTime(1000000);
  for (uint64_t t : {1000100u, 1000200u}) {
    Doc().BeginFrame(t);
    Doc().AddFrameValue(Value("SAE.RPM", 700, 0));
    ASSERT_TRUE(Doc().EndFrame());
  }
  // Selects the first frame so that, once the live values end, the current value has a known frame
  // to fall back to.
  Doc().SetCurrentFrame(0);
  log_.SetModified(false);
  const int titles = titleChanges_;

  Doc().BeginFrame(5000000);
  Doc().AddFrameValue(Value("SAE.RPM", 2500, 10));
  PidValue value;
  // While a frame is being filled, the current value comes from it and not from the selected
  // frame.
  ASSERT_TRUE(Doc().GetCurrentValue("SAE.RPM", value));
  EXPECT_EQ(value.metricValue, 2500);
  // Ends the live frame without storing it; EndFrame would have added a third frame. The current
  // value returns to 700, and the 2500 never reaches the maximum.
  Doc().EndLiveValues();
  EXPECT_FALSE(log_.IsModified());
  EXPECT_EQ(titleChanges_, titles);
  EXPECT_EQ(Doc().GetFrameCount(), 2u);
  EXPECT_EQ(Doc().GetStartTime(), 1000000u);
  ASSERT_TRUE(Doc().GetCurrentValue("SAE.RPM", value));
  EXPECT_EQ(value.metricValue, 700);
  ASSERT_TRUE(Doc().GetMaximumValue("SAE.RPM", value));
  EXPECT_EQ(value.metricValue, 700);
}

TEST_F(LogFileDocumentTest, ABookmarkAddedTwiceIsListedOnce) {
  for (uint64_t t : {100u, 200u, 300u}) {
    Doc().BeginFrame(t);
    Doc().AddFrameValue(Value("SAE.RPM", 1, 0));
    Doc().EndFrame();
  }
  Doc().AddBookmark(1, "first");
  // Bookmarking a frame again replaces its note and leaves the list at one entry.
  Doc().AddBookmark(1, "second");
  ASSERT_EQ(Doc().GetBookmarkedFrames().GetCount(), 1u);
  EXPECT_EQ(*Doc().GetBookmarkedFrames().GetAt(0), 1u);
  EXPECT_EQ(Doc().GetBookmarkNote(1), "second");
  EXPECT_TRUE(Doc().IsBookmarkFrame(1));
  EXPECT_FALSE(Doc().IsBookmarkFrame(0));
}

}  // namespace
