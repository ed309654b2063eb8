/*
 * Builds a small decoded log byte by byte, checks that it loads, then breaks it in single places
 * and checks which error code comes back. The fixture remembers the offset of each part, and the
 * damage table names its targets by those offsets, so the two must change together. Later tests
 * sweep over truncations and single-byte changes, first on the decoded bytes and then on the
 * encoded stream that saving produces. Loads go into a fresh log, except where a test first sets a
 * VIN to see that a failed load wipes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogTestSupport.h"
#include "foundation/YEncodedStream.h"
#include "engine/logfile/LogFileV4.h"
#include "engine/logfile/LogFrameCountStore.h"

namespace {

// Where the fields of the hand-written fixture lie.
struct Fixture {
  Bytes bytes;
  // Byte offsets into bytes, taken just before the part is appended. Most point at a record's tag;
  // secondValue points at a PID index and firstNumbers at the first of a value's two doubles.
  size_t vin, frameBlock, secondFrame, secondValue, firstNumbers, extraBlock, extraEntry, trailer;
};

// A version 4 log, decoded: two PIDs described, two frames (the second
// bookmarked with a note, one text value), one extra-information pair.
Fixture MakeFixture() {
  // Offsets are read from the builder's current size, so each must be taken before its part is
  // added. Adding or reordering a field inside a part also shifts the hand-counted offsets in the
  // damage table.
  Fixture f;
  LogBytes b;
  b.Header(4, 0, 1000).Counted("");
  f.vin = b.Get().size();
  b.Counted("VIN1").Counted("comment");
  b.Counted(
      "<log_file_pid_info major_version=\"1\" minor_version=\"0\">"
      "<pid_info><unique_id>SAE.RPM</unique_id><data_id>0C</data_id></pid_info>"
      "<pid_info><unique_id>SAE.FUELSYS</unique_id></pid_info></log_file_pid_info>");
  f.frameBlock = b.Get().size();
  // A value is a PID index, a kind (1 for two doubles, 2 for two texts), a time stamp and then its
  // data. The index points into the PID list above, so 0 is SAE.RPM and 1 is SAE.FUELSYS.
  b.FrameBlock(2).Frame(0, 1000, 1).U32(0).U32(1).U32(0);
  f.firstNumbers = b.Get().size();
  b.F64(800).F64(800);
  f.secondFrame = b.Get().size();
  // The bookmarked frame carries its note between the 32-byte frame header and the first value,
  // which puts the note's tag at 32 and its length at 36.
  b.Frame(2, 1100, 2).Counted("note").U32(0).U32(1).U32(100).F64(900).F64(900);
  f.secondValue = b.Get().size();
  b.U32(1).U32(2).U32(101).Counted("Offen").Counted("Open");
  f.extraBlock = b.Get().size();
  b.ExtraBlock(1);
  f.extraEntry = b.Get().size();
  b.Extra("weight", "3500");
  f.trailer = b.Get().size();
  b.Trailer();
  f.bytes = b.Get();
  return f;
}

// Proves the undamaged bytes are valid; without that, the failures expected below would mean
// little. The data id "0C" stands only in the PID description, so finding it on a value shows that
// the index was resolved.
TEST(LogFileCorruptionTest, HandWrittenFixtureReads) {
  const Fixture f = MakeFixture();
  LogFileV4 log;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, f.bytes));
  EXPECT_EQ(2u, log.GetFrameCount());
  EXPECT_STREQ("VIN1", log.GetVin());
  EXPECT_STREQ("note", log.GetFrameStore().GetNote(1));
  std::unique_ptr<LogFrame> second(log.GetFrameStore().ReadFrame(1));
  ASSERT_EQ(2u, second->GetValueCount());
  EXPECT_STREQ("0C", second->ValueAt(0)->dataId);
  EXPECT_STREQ("Open", second->ValueAt(1)->englishText);
  EXPECT_EQ(101u, second->ValueAt(1)->timeStamp);
  EXPECT_STREQ("3500", log.GetExtraInfoString("weight"));
}

// A read into a store that keeps no frames still reads every frame: the
// count, the texts and the extra information are the file's.
TEST(LogFileCorruptionTest, CheckingReadCountsFramesAndKeepsNone) {
  const Fixture f = MakeFixture();
  LogFileV4 log;
  // The store has to be swapped before the read, because frames go into it while loading.
  // Afterwards the count is 2 although ReadFrame returns null.
  log.UseFrameStore(std::unique_ptr<LogFrameStore>(new LogFrameCountStore));
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, f.bytes));
  EXPECT_EQ(2u, log.GetFrameCount());
  EXPECT_EQ(1000u, log.GetStartTime());
  EXPECT_STREQ("comment", log.GetComment());
  EXPECT_STREQ("3500", log.GetExtraInfoString("weight"));
  EXPECT_EQ(nullptr, log.GetFrameStore().ReadFrame(0));
}

// One row of the table: overwrite some bytes of a fresh fixture in place and expect this code. The
// length never changes, so a row cannot insert or remove data.
struct Damage {
  const char* what;
  size_t Fixture::*field;  // null: offset from the start
  size_t offset;
  std::string bytes;  // written over the fixture at that place
  uint32_t expected;
};

// A null field counts as 0, which makes the offset absolute; otherwise the member pointer picks
// the fixture's offset to add to.
size_t At(const Fixture& f, const Damage& d) { return (d.field ? f.*d.field : 0) + d.offset; }

class LogFileDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(LogFileDamageTest, GivesItsCode) {
  const Damage& d = GetParam();
  Fixture f = MakeFixture();
  const size_t at = At(f, d);
  // Keeps a wrong offset in the table from writing past the end of the fixture.
  ASSERT_LE(at + d.bytes.size(), f.bytes.size());
  for (size_t i = 0; i < d.bytes.size(); ++i) f.bytes[at + i] = uint8_t(d.bytes[i]);
  LogFileV4 log;
  EXPECT_EQ(d.expected, ReadFromBytes(log, f.bytes)) << d.what;
  // A read that keeps no frames (an import's check) refuses the same data.
  LogFileV4 checked;
  checked.UseFrameStore(std::unique_ptr<LogFrameStore>(new LogFrameCountStore));
  EXPECT_EQ(d.expected, ReadFromBytes(checked, f.bytes)) << d.what;
}

// The explicit length is needed: built from the literal alone, the string would end at the first
// NUL, be empty and damage nothing.
const std::string kZero4("\0\0\0\0", 4);

// Rows marked "summed" leave data that still parses, so only the byte sum notices: 800.0 has 0x40
// as its top byte, and 0x41 there is just another number. Counts set too high fail at whatever
// follows: with 3 frames announced, the third header is looked for where the extra block starts.
// The offset 16 + 7 + 4 skips the entry's fixed part, "weight" with its NUL, and the four
// characters of "3500", landing on the value's own NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, LogFileDamageTest,
    ::testing::Values(
        Damage{"header tag", nullptr, 0, "X", LOGFILE_ERROR_NOT_A_LOG},
        Damage{"newer major version", nullptr, 4, "\x05", LOGFILE_ERROR_VERSION},
        Damage{"major version 1", nullptr, 4, "\x01", LOGFILE_ERROR_VERSION},
        Damage{"version 3 header on version 4 content", nullptr, 4, "\x03", LOGFILE_ERROR_TAG},
        Damage{"minor version (summed)", nullptr, 6, "\x07", LOGFILE_ERROR_BYTE_SUM},
        Damage{"header padding (summed)", nullptr, 40, "\x01", LOGFILE_ERROR_BYTE_SUM},
        Damage{"password tag", nullptr, 64, "utf8", LOGFILE_ERROR_TAG},
        Damage{"VIN length 0", &Fixture::vin, 4, kZero4, LOGFILE_ERROR_ZERO_LENGTH},
        Damage{"VIN without NUL", &Fixture::vin, 12, "X", LOGFILE_ERROR_MISSING_NUL},
        Damage{"VIN length past the data", &Fixture::vin, 4, "\xF0\xFF\xFF\xFF", LOGFILE_ERROR_READ},
        Damage{"frame block tag", &Fixture::frameBlock, 0, "FRMX", LOGFILE_ERROR_TAG},
        Damage{"frame count above the frames", &Fixture::frameBlock, 4, "\x03", LOGFILE_ERROR_TAG},
        Damage{"frame count 4 billion", &Fixture::frameBlock, 4, "\xFF\xFF\xFF\xFF", LOGFILE_ERROR_TAG},
        Damage{"frame header tag", &Fixture::secondFrame, 0, "FRMh", LOGFILE_ERROR_TAG},
        // The extra-information block, read as a value, names a PID far past the list.
        Damage{"value count 4 billion", &Fixture::secondFrame, 16, "\xFF\xFF\xFF\xFF", LOGFILE_ERROR_PID_INDEX},
        Damage{"note length 0", &Fixture::secondFrame, 36, kZero4, LOGFILE_ERROR_ZERO_LENGTH},
        Damage{"PID index past the list", &Fixture::secondValue, 0, "\x02", LOGFILE_ERROR_PID_INDEX},
        Damage{"PID index 4 billion", &Fixture::secondValue, 0, "\xFF\xFF\xFF\xFF", LOGFILE_ERROR_PID_INDEX},
        Damage{"text value tag", &Fixture::secondValue, 12, "UTF9", LOGFILE_ERROR_TAG},
        Damage{"value number (summed)", &Fixture::firstNumbers, 7, "\x41", LOGFILE_ERROR_BYTE_SUM},
        Damage{"extra block tag", &Fixture::extraBlock, 0, "NVSX", LOGFILE_ERROR_TAG},
        Damage{"extra entry tag", &Fixture::extraEntry, 0, "UNVX", LOGFILE_ERROR_TAG},
        Damage{"extra name length 0", &Fixture::extraEntry, 4, kZero4, LOGFILE_ERROR_ZERO_LENGTH},
        Damage{"extra value length 0", &Fixture::extraEntry, 8, kZero4, LOGFILE_ERROR_ZERO_LENGTH},
        Damage{"extra value without NUL", &Fixture::extraEntry, 16 + 7 + 4, "X", LOGFILE_ERROR_MISSING_NUL},
        Damage{"extra count above the entries", &Fixture::extraBlock, 4, "\x02", LOGFILE_ERROR_TAG},
        Damage{"trailer tag", &Fixture::trailer, 0, "LOGX", LOGFILE_ERROR_TAG},
        Damage{"trailer sum", &Fixture::trailer, 4, "\x01\x02\x03\x04", LOGFILE_ERROR_BYTE_SUM}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "minor version (summed)"
      // becomes minor_version__summed_. Two descriptions that differ only in punctuation would
      // clash.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(uint8_t(*p)) ? *p : '_';
      return name;
    });

TEST(LogFileCorruptionTest, FailedLoadLeavesTheLogEmpty) {
  Fixture f = MakeFixture();
  // Flips one bit of the stored sum, so everything before it has already parsed when the load
  // fails. This is the case where leftovers would be most likely.
  f.bytes[f.trailer + 4] ^= 1;
  LogFileV4 log;
  log.SetVin("OLD");
  EXPECT_EQ(LOGFILE_ERROR_BYTE_SUM, ReadFromBytes(log, f.bytes));
  EXPECT_EQ(0u, log.GetFrameCount());
  EXPECT_EQ(0u, log.GetStartTime());
  EXPECT_STREQ("", log.GetVin());
  EXPECT_EQ(0u, log.GetExtraInfoCount());
  EXPECT_EQ(nullptr, log.GetWorkingFrame());
}

TEST(LogFileCorruptionTest, EveryTruncationFails) {
  const Fixture f = MakeFixture();
  // Stops one byte short of the full size. Cuts inside the trailer's padding must fail too: its
  // content is not checked, but its presence is.
  for (size_t size = 0; size < f.bytes.size(); ++size) {
    const Bytes cut(f.bytes.begin(), f.bytes.begin() + size);
    LogFileV4 log;
    const uint32_t result = ReadFromBytes(log, cut);
    // Shorter than a header: not binary, and not XML either.
    EXPECT_EQ(size < 64 ? LOGFILE_ERROR_NOT_A_LOG : LOGFILE_ERROR_READ, result) << "size " << size;
  }
}

TEST(LogFileCorruptionTest, EveryDamagedByteBeforeTheTrailerPaddingFails) {
  const Fixture f = MakeFixture();
  // The trailer's last 24 bytes are padding that nothing checks.
  for (size_t at = 0; at < f.bytes.size() - 24; ++at) {
    Bytes damaged = f.bytes;
    // XOR with a non-zero value changes the byte whatever it was, so no round tests undamaged data
    // by accident.
    damaged[at] ^= 0x5A;
    LogFileV4 log;
    const uint32_t result = ReadFromBytes(log, damaged);
    EXPECT_NE(LOGFILE_SUCCESS, result) << "byte " << at;
    EXPECT_LE(result, LOGFILE_ERROR_PID_INDEX) << "byte " << at;
  }
}

// Past the encoded stream's own header the data are recognisably ours: a
// damaged byte there makes a damaged log (never "not a log"), and leaves
// nothing of it loaded.
TEST(LogFileCorruptionTest, DamagedEncodedDataIsReportedAsDamaged) {
  LogFileV4 source;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(source, MakeFixture().bytes));
  Bytes encoded;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(source, encoded));
  for (size_t at = 0; at < encoded.size(); ++at) {
    Bytes damaged = encoded;
    damaged[at] ^= 0xA5;
    LogFileV4 log;
    const uint32_t result = ReadFromBytes(log, damaged);
    EXPECT_LE(result, LOGFILE_ERROR_PID_INDEX) << "byte " << at;
    // A damaged encoded byte may still load successfully, so the stricter checks apply only to
    // failures past the header. Within the header, only the upper bound on the code is checked.
    if (at >= YENCODED_HEADER_SIZE && result != LOGFILE_SUCCESS) {
      EXPECT_NE(LOGFILE_ERROR_NOT_A_LOG, result) << "byte " << at;
      EXPECT_EQ(0u, log.GetFrameCount()) << "byte " << at;
    }
  }
  // Cut anywhere before the encoded stream's trailer, the log lacks bytes.
  for (size_t size = YENCODED_HEADER_SIZE; size < encoded.size() - YENCODED_HEADER_SIZE; ++size) {
    LogFileV4 log;
    EXPECT_EQ(LOGFILE_ERROR_READ, ReadFromBytes(log, Bytes(encoded.begin(), encoded.begin() + size))) << size;
  }
}

TEST(LogFileCorruptionTest, EncodedStreamOfUnknownVersionCannotBeOpened) {
  LogFileV4 source;
  Bytes encoded;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(source, encoded));
  // Byte 4 lies in the encoded stream's own header, so the open fails before any log data is read.
  // An empty source log is enough here.
  encoded[4] = 9;
  LogFileV4 log;
  EXPECT_EQ(LOGFILE_ERROR_OPEN, ReadFromBytes(log, encoded));
}

}  // namespace
