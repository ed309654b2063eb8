/*
 * Checks a single frame as a container of values, then the file-backed store that keeps many of
 * them. Frames are built in memory, added to the store as copies, and read back either as owned
 * frames through ReadFrame or as the store's cached frame through GetFrame. Flags and notes can
 * still change after a frame is stored, so several tests alter them and look again by both routes.
 * Others mix appending, reading, clearing and cloning, where a stale cache or a wrong offset would
 * return another frame's data.
 */
#include "engine/logfile/LogFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LogTestSupport.h"
#include "engine/logfile/LogFrameFileStore.h"

namespace {

// Gives one number and one text, so both value types pass through the store. 812.5 has an exact
// binary form, and the text alone carries a dataId, which shows whether an empty one stays empty.
LogFrame MakeFrame(uint64_t time, uint32_t flags, const char* note) {
  LogFrame frame;
  frame.SetTime(time);
  frame.SetFlags(flags);
  frame.SetNote(note);
  frame.AddCopy(NumberValue("SAE.RPM", 812.5, 812.5, 10));
  PidValue text = TextValue("SAE.FUELSYS", "Closed loop", "Geschlossen", 12);
  text.dataId = "0x03";
  frame.AddCopy(text);
  return frame;
}

// Number and text fields are both compared whatever the type, so unused fields must survive too. A
// NaN never equals itself and would fail here, while -0.0 passes as equal to 0.0.
void ExpectSameValue(const PidValue& expected, const PidValue& actual) {
  EXPECT_STREQ(expected.uniqueId, actual.uniqueId);
  EXPECT_STREQ(expected.dataId, actual.dataId);
  EXPECT_EQ(expected.valueType, actual.valueType);
  EXPECT_EQ(expected.englishValue, actual.englishValue);
  EXPECT_EQ(expected.metricValue, actual.metricValue);
  EXPECT_STREQ(expected.englishText, actual.englishText);
  EXPECT_STREQ(expected.metricText, actual.metricText);
  EXPECT_EQ(expected.timeStamp, actual.timeStamp);
}

void ExpectSameFrame(const LogFrame& expected, const LogFrame& actual) {
  EXPECT_EQ(expected.GetTime(), actual.GetTime());
  EXPECT_EQ(expected.GetFlags(), actual.GetFlags());
  EXPECT_STREQ(expected.GetNote(), actual.GetNote());
  // Stops at unequal counts, since ValueAt returns null past the end and the loop dereferences it.
  ASSERT_EQ(expected.GetValueCount(), actual.GetValueCount());
  for (uint32_t i = 0; i < expected.GetValueCount(); ++i) ExpectSameValue(*expected.ValueAt(i), *actual.ValueAt(i));
}

TEST(LogFrameTest, FindsValuesIgnoringCaseAndCopiesDeeply) {
  LogFrame frame = MakeFrame(5, LOG_FRAME_PAUSE, "note");
  // A start value that is no valid index, so finding 0 proves that FindValue wrote it.
  uint32_t index = 99;
  ASSERT_TRUE(frame.FindValue("sae.rpm", &index));
  EXPECT_EQ(0u, index);
  EXPECT_FALSE(frame.FindValue("SAE.VSS", &index));

  std::unique_ptr<LogFrame> copy(frame.Clone());
  // The original is changed after cloning; a copy that shared its values or note would show the
  // change.
  frame.ValueAt(0)->englishValue = 1;
  frame.SetNote("changed");
  EXPECT_EQ(812.5, copy->ValueAt(0)->englishValue);
  EXPECT_STREQ("note", copy->GetNote());
  EXPECT_TRUE(copy->IsPause());

  // Filled beforehand to show that a failed lookup leaves the output as it was. Index 2 is the
  // first one past the frame's two values.
  PidValue out = NumberValue("untouched", 1, 2);
  EXPECT_FALSE(frame.GetValue(2, out));
  EXPECT_FALSE(frame.GetValueById("SAE.VSS", out));
  EXPECT_STREQ("untouched", out.uniqueId);
  EXPECT_EQ(nullptr, frame.ValueAt(2));

  frame.Clear();
  EXPECT_EQ(0u, frame.GetValueCount());
  EXPECT_EQ(0u, frame.GetFlags());
  EXPECT_EQ(0u, frame.GetTime());
}

// Index 0 is already out of range here. Reads then answer with null, 0 or an empty text, so
// callers need no count check first.
TEST(LogFrameFileStoreTest, NewStoreIsEmpty) {
  LogFrameFileStore store;
  EXPECT_EQ(0u, store.GetCount());
  EXPECT_EQ(nullptr, store.GetFrame(0));
  EXPECT_EQ(nullptr, store.ReadFrame(0));
  EXPECT_EQ(0u, store.GetFrameTime(0));
  EXPECT_EQ(0u, store.GetFlags(0));
  EXPECT_EQ(0u, store.GetValueCount(0));
  EXPECT_STREQ("", store.GetNote(0));
}

TEST(LogFrameFileStoreTest, StoresCopiesThatReadBackExactly) {
  LogFrameFileStore store;
  // The time needs more than 32 bits, so a store that narrowed it would be caught.
  LogFrame frame = MakeFrame(1234567890123ull, LOG_FRAME_BOOKMARK, "Turbo spool");
  // Negative zero and NaN show that the bits of a double are kept. Ordinary equality can't check
  // either, hence signbit and isnan below.
  frame.ValueAt(0)->englishValue = -0.0;
  frame.ValueAt(0)->metricValue = std::nan("");
  ASSERT_TRUE(store.AddFrame(&frame, false));
  ASSERT_TRUE(store.AddFrame(&frame, false));
  // Changed after both adds; the stored frames must still read "Turbo spool".
  frame.SetNote("later change");
  ASSERT_EQ(2u, store.GetCount());

  for (uint32_t i = 0; i < 2; ++i) {
    std::unique_ptr<LogFrame> back(store.ReadFrame(i));
    ASSERT_NE(nullptr, back);
    EXPECT_STREQ("Turbo spool", back->GetNote());
    EXPECT_EQ(1234567890123ull, back->GetTime());
    ASSERT_EQ(2u, back->GetValueCount());
    EXPECT_TRUE(std::signbit(back->ValueAt(0)->englishValue));
    EXPECT_TRUE(std::isnan(back->ValueAt(0)->metricValue));
    // Just the text value goes through the full comparison, because the NaN in value 0 would never
    // compare equal.
    ExpectSameValue(*frame.ValueAt(1), *back->ValueAt(1));
  }
}

TEST(LogFrameFileStoreTest, EmptyFrameKeepsTimeFlagsAndNote) {
  LogFrameFileStore store;
  LogFrame empty;
  empty.SetTime(77);
  // The extra bit 0x100 checks that flags are stored whole and not reduced to the two named ones.
  empty.SetFlags(LOG_FRAME_PAUSE | LOG_FRAME_BOOKMARK | 0x100);
  empty.SetNote("nothing scanned");
  // Passing true hands the clone over to the store, so it must not be deleted here; `empty` stays
  // with the test for the comparison.
  ASSERT_TRUE(store.AddFrame(empty.Clone(), true));
  std::unique_ptr<LogFrame> back(store.ReadFrame(0));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(empty, *back);
}

TEST(LogFrameFileStoreTest, FlagsAndNotesChangeInTheIndexAndReachCachedFrames) {
  LogFrameFileStore store;
  LogFrame frame = MakeFrame(1, LOG_FRAME_PAUSE, "");
  ASSERT_TRUE(store.AddFrame(&frame, false));
  // This pointer belongs to the store, unlike the result of ReadFrame, and must not be deleted. A
  // second call returns the same object.
  const LogFrame* cached = store.GetFrame(0);
  ASSERT_NE(nullptr, cached);
  EXPECT_EQ(cached, store.GetFrame(0));

  store.OrFlags(0, LOG_FRAME_BOOKMARK);
  store.SetNote(0, "marked");
  EXPECT_EQ(LOG_FRAME_PAUSE | LOG_FRAME_BOOKMARK, store.GetFlags(0));
  // The frame was cached before the change, so this fails if the store updates its index alone.
  EXPECT_EQ(LOG_FRAME_PAUSE | LOG_FRAME_BOOKMARK, store.GetFrame(0)->GetFlags());
  EXPECT_STREQ("marked", store.GetFrame(0)->GetNote());

  store.ClearFlags(0, LOG_FRAME_BOOKMARK);
  EXPECT_EQ(LOG_FRAME_PAUSE, store.GetFlags(0));
  std::unique_ptr<LogFrame> read(store.ReadFrame(0));
  EXPECT_EQ(LOG_FRAME_PAUSE, read->GetFlags());
  // SetFlags replaces where OrFlags adds: the pause flag goes and 0x40 is left alone.
  store.SetFlags(0, 0x40);
  EXPECT_EQ(0x40u, store.GetFrame(0)->GetFlags());

  // Out of range: nothing changes, nothing breaks.
  store.OrFlags(5, 1);
  store.SetNote(5, "x");
  EXPECT_EQ(1u, store.GetCount());
}

TEST(LogFrameFileStoreTest, ClearStartsOverAtOffsetZero) {
  LogFrameFileStore store;
  LogFrame first = MakeFrame(1, 0, "");
  LogFrame second = MakeFrame(2, 0, "second");
  // With three values against two, the second frame is larger than the one whose place it takes,
  // so a size kept from before Clear would cut it short.
  second.AddCopy(NumberValue("SAE.VSS", 50, 80));
  ASSERT_TRUE(store.AddFrame(&first, false));
  // Fills the cache, so that the null expected after Clear shows the cached frame was dropped
  // along with the index.
  ASSERT_NE(nullptr, store.GetFrame(0));
  store.Clear();
  EXPECT_EQ(0u, store.GetCount());
  EXPECT_EQ(nullptr, store.GetFrame(0));
  ASSERT_TRUE(store.AddFrame(&second, false));
  std::unique_ptr<LogFrame> back(store.ReadFrame(0));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(second, *back);
}

// Frames are read a window of the file at a time: a frame appended after a
// read, and one stored after Clear at the offset of an earlier one (of the
// same size), read back as themselves.
TEST(LogFrameFileStoreTest, FramesReadBetweenAppendsAndAfterClearAreTheirOwn) {
  // Same id, one number and no note each time, so the frames take equal space and differ just in
  // time and value. A mix-up then shows in the contents, not as a failed read.
  const auto speed = [](uint64_t time, double value) {
    LogFrame frame;
    frame.SetTime(time);
    frame.AddCopy(NumberValue("SAE.VSS", value, value, 10));
    return frame;
  };
  LogFrameFileStore store;
  LogFrame first = speed(1, 10), second = speed(2, 20), after = speed(3, 30);
  ASSERT_TRUE(store.AddFrame(&first, false));
  // Reading before the next append leaves a window of the file in memory that ends before the
  // second frame; that frame must still be found.
  std::unique_ptr<LogFrame> back(store.ReadFrame(0));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(first, *back);
  ASSERT_TRUE(store.AddFrame(&second, false));
  back.reset(store.ReadFrame(1));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(second, *back);
  back.reset(store.ReadFrame(0));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(first, *back);
  store.Clear();
  // Lands at the offset of `first` with the same size. Bytes kept from before Clear would read
  // back as time 1 and value 10 in place of 3 and 30.
  ASSERT_TRUE(store.AddFrame(&after, false));
  back.reset(store.ReadFrame(0));
  ASSERT_NE(nullptr, back);
  ExpectSameFrame(after, *back);
}

TEST(LogFrameFileStoreTest, ManyFramesOfGrowingSizeReadBackInAnyOrder) {
  LogFrameFileStore store;
  // One frame is reused and never cleared, so frame i holds i + 1 values: frame 0 has one and
  // frame 299 has 300.
  LogFrame frame;
  for (uint32_t i = 0; i < 300; ++i) {
    frame.SetTime(i);
    frame.AddCopy(NumberValue(YString::FromFormat("PID.%u", i), i, -double(i), i));
    ASSERT_TRUE(store.AddFrame(&frame, false));
  }
  // Jumps from the last frame to the first, then to the middle and back, so reading can't rely on
  // moving forward.
  for (uint32_t i : {299u, 0u, 150u, 1u}) {
    std::unique_ptr<LogFrame> back(store.ReadFrame(i));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(i + 1, back->GetValueCount());
    EXPECT_EQ(i, back->GetTime());
    // Value i is the one added just before frame i was stored, so it is the last in that frame and
    // shows that the whole record was read.
    EXPECT_STREQ(YString::FromFormat("PID.%u", i), back->ValueAt(i)->uniqueId);
    EXPECT_EQ(-double(i), back->ValueAt(i)->metricValue);
  }
}

// The first value of every id ever stored, in the order they came (exact
// ids: a case variant is another id), cleared with the store, and a clone
// that holds the same frames, flags and notes and is changed on its own.
TEST(LogFrameFileStoreTest, KnowsTheFirstValueOfEveryIdAndClonesWhole) {
  LogFrameFileStore store;
  LogFrame first = MakeFrame(1, 0, "");
  LogFrame second;
  second.AddCopy(NumberValue("SAE.VSS", 50, 80));
  second.AddCopy(NumberValue("sae.rpm", 900, 900));
  // This id was in the first frame already and adds nothing, while "sae.rpm" counts as new.
  // FindValue, in contrast, ignores case.
  second.AddCopy(NumberValue("SAE.RPM", 900, 900));
  ASSERT_TRUE(store.AddFrame(&first, false));
  ASSERT_TRUE(store.AddFrame(&second, false));
  const LogFrame& seen = store.GetFirstValues();
  // Two ids come from the first frame and two from the second. SAE.RPM keeps its first value of
  // 812.5, not the later 900.
  ASSERT_EQ(4u, seen.GetValueCount());
  ExpectSameValue(*first.ValueAt(0), *seen.ValueAt(0));
  ExpectSameValue(*first.ValueAt(1), *seen.ValueAt(1));
  EXPECT_STREQ("SAE.VSS", seen.ValueAt(2)->uniqueId);
  EXPECT_STREQ("sae.rpm", seen.ValueAt(3)->uniqueId);

  // Set after storing, so the clone has to take over the present flags and notes and not just the
  // stored records.
  store.OrFlags(0, LOG_FRAME_BOOKMARK);
  store.SetNote(0, "noted");
  std::unique_ptr<LogFrameStore> clone(store.Clone());
  ASSERT_NE(nullptr, clone);
  ASSERT_EQ(2u, clone->GetCount());
  for (uint32_t i = 0; i < 2; ++i) {
    std::unique_ptr<LogFrame> a(store.ReadFrame(i));
    std::unique_ptr<LogFrame> b(clone->ReadFrame(i));
    ASSERT_TRUE(a && b);
    ExpectSameFrame(*a, *b);
  }
  EXPECT_EQ(4u, clone->GetFirstValues().GetValueCount());
  // The clone must append after its own two frames: it grows to three, the original stays at two,
  // and the new frame reads back at index 2.
  ASSERT_TRUE(clone->AddFrame(&first, false));
  EXPECT_EQ(3u, clone->GetCount());
  EXPECT_EQ(2u, store.GetCount());
  std::unique_ptr<LogFrame> added(clone->ReadFrame(2));
  ASSERT_NE(nullptr, added);
  ExpectSameFrame(first, *added);

  // Clearing the original must not empty the clone, which keeps its own four first values.
  store.Clear();
  EXPECT_EQ(0u, store.GetFirstValues().GetValueCount());
  EXPECT_EQ(4u, clone->GetFirstValues().GetValueCount());
}

}  // namespace
