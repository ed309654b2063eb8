/*
 * Feeds raw bytes to the KSN stream decoder and checks its records, its trace lines and its import
 * state. A frame opens with a byte that has bit 0x80, closes with one that has bit 0x40 and holds
 * five bytes per record in between. A frame that passes the length check replaces the stored
 * records and calls the frame handler; a bad one leaves both alone. After StartImport the stream
 * first waits for a download header, and only then treats bytes as frames until the end mark
 * arrives.
 */
#include "engine/auxinputs/ObdiiKsnStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulator/auxinputs/SimKsn.h"
#include "tests/engine/TraceCapture.h"
#include "tests/support/ByteText.h"

namespace {

// The handler only counts, so the count tells how many frames were accepted, whatever the records
// hold.
class KsnStreamTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    stream_.SetFrameHandler([this] { ++frames_; });
  }

  void Feed(const Bytes& bytes) { stream_.Feed(bytes.data(), static_cast<uint32_t>(bytes.size())); }

  // Counts lines equal to the whole text, for tests in which a line printed too often would be an
  // error as well.
  int CountPrinted(const std::string& text) const {
    int count = 0;
    for (const CapturedLine& line : Lines()) count += line.text == text;
    return count;
  }

  ObdiiKsnStream stream_;
  int frames_ = 0;
};

// Each byte between start and stop carries six bits. The last two of the record are 2 and 7, so
// the data is 2 * 64 + 7 = 135, or 0x87.
TEST_F(KsnStreamTest, OneRecordFrameIsDecoded) {
  Feed(HexToBytes("80 00 00 00 02 07 40"));
  ASSERT_EQ(frames_, 1);
  ASSERT_EQ(stream_.GetRecords().size(), 1u);
  const ObdiiKsnSensorRecord* record = stream_.FindRecord(0, 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->data, 0x87);
  EXPECT_TRUE(Printed("Processing 7 byte data frame from the KSN device."));
  EXPECT_TRUE(Printed("Found sensor data - ADDR: 0x00 INST: 0x00 DATA: 0x87"));
}

// The first record has every bit of its fields set: 12 for the address, 6 for the instance, 12 for
// the data. Address 2 with instance 0 occurs twice; the list keeps both in order of arrival.
TEST_F(KsnStreamTest, RecordsTakeTwelveBitsAndSixBitInstances) {
  const std::vector<SimKsnRecord> records = {{0xFFF, 0x3F, 0xFFF}, {0x2, 0, 1}, {0x841, 1, 0x555}, {0x2, 0, 2}};
  Feed(SimKsnFrame(records));
  ASSERT_EQ(stream_.GetRecords().size(), 4u);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(stream_.GetRecords()[i].address, records[i].address) << i;
    EXPECT_EQ(stream_.GetRecords()[i].instance, records[i].instance) << i;
    EXPECT_EQ(stream_.GetRecords()[i].data, records[i].data) << i;
  }
  // The first record of an address and instance counts.
  EXPECT_EQ(stream_.FindRecord(2, 0)->data, 1);
  // The address alone is no match; without the instance too, the lookup returns null.
  EXPECT_EQ(stream_.FindRecord(2, 1), nullptr);
}

// The valid frame first sets the value 100 that every invalid one must leave in place. Length
// minus two has to be a multiple of five and also above zero: 80 40 gives 0, which passes the
// division but holds no record.
TEST_F(KsnStreamTest, InvalidFramesAreDroppedAndTheOldRecordsStay) {
  Feed(SimKsnFrame({{0, 0, 100}}));
  const Bytes invalid[] = {
      HexToBytes("80 01 02 03 04 40"),           // 6 - 2 is not a multiple of 5
      HexToBytes("FF"),                          // a one-byte frame: start and stop at once
      HexToBytes("80 40"),                       // no record
      HexToBytes("80 00 00 00 02 07 01 02 40"),  // 9 - 2 is not a multiple of 5
  };
  for (const Bytes& bytes : invalid) {
    // Without this, the error line of an earlier case would satisfy the check of a later one.
    Lines().clear();
    Feed(bytes);
    EXPECT_TRUE(Printed("Invalid KSN data frame!")) << BytesToHex(bytes);
    EXPECT_EQ(stream_.FindRecord(0, 0)->data, 100) << BytesToHex(bytes);
  }
  EXPECT_EQ(frames_, 1);
}

// The cut falls inside the first record, so the stream has to keep its partial frame between
// calls. The handler must stay silent until the stop byte is in.
TEST_F(KsnStreamTest, FrameSplitAcrossReadsIsCompletedLater) {
  const Bytes frame = SimKsnFrame({{1, 0, 500}, {1, 1, 600}});
  Feed(Bytes(frame.begin(), frame.begin() + 5));
  EXPECT_EQ(frames_, 0);
  Feed(Bytes(frame.begin() + 5, frame.end()));
  EXPECT_EQ(frames_, 1);
  EXPECT_EQ(stream_.FindRecord(1, 1)->data, 600);
}

// Bytes without the start bit are dropped singly while no frame is open. A start byte inside an
// open frame gives up the four bytes collected so far and begins anew, so just the complete frame
// counts. The start line appears twice, once for each start byte.
TEST_F(KsnStreamTest, BytesOutsideFramesAndCutFramesAreThrownOut) {
  const Bytes frame = SimKsnFrame({{3, 0, 42}});
  Bytes bytes = HexToBytes("12 34");
  bytes.insert(bytes.end(), frame.begin(), frame.begin() + 4);  // cut: a new start byte follows
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  Feed(bytes);
  EXPECT_EQ(frames_, 1);
  EXPECT_EQ(stream_.FindRecord(3, 0)->data, 42);
  EXPECT_TRUE(Printed("KSN: Throwing out byte 0x12."));
  EXPECT_TRUE(Printed("KSN: Throwing out byte 0x34."));
  EXPECT_EQ(CountPrinted("KSN start bit found, processing existing data (before adding new data)..."), 2);
}

TEST_F(KsnStreamTest, FrameWithoutStopByteIsDroppedAtTheBufferLimit) {
  Feed(HexToBytes("80"));
  // Together with the start byte this is one byte more than the limit. The filler value has
  // neither the start nor the stop bit, so only the limit can end the frame.
  const Bytes filler(ObdiiKsnStream::kMaxFrameBytes, 0x01);
  Feed(filler);
  EXPECT_TRUE(Printed("Invalid KSN data frame!"));
  // The stream recovers with the next frame.
  Feed(SimKsnFrame({{0, 0, 7}}));
  EXPECT_EQ(frames_, 1);
  EXPECT_EQ(stream_.FindRecord(0, 0)->data, 7);
}

// The stream steps through AA 55 AA 55 FF and then takes one byte as the sensor count. The stray
// 0x12 is tested against the current wait only, so its line must appear exactly once.
TEST_F(KsnStreamTest, DownloadHeaderIsConsumedOneWaitAtATime) {
  stream_.StartImport();
  Feed(HexToBytes("12 AA 55 AA 55 FF 03"));
  EXPECT_TRUE(Printed("KSN (Fast Download [0xAA 1]): Throwing out byte 0x12."));
  EXPECT_EQ(CountPrinted("KSN (Fast Download [0xAA 1]): Throwing out byte 0x12."), 1);
  EXPECT_TRUE(Printed("KSN (Fast Download): sensor count is 0x03."));
  EXPECT_TRUE(stream_.IsHeaderReceived());
  EXPECT_EQ(stream_.GetSensorCount(), 3);
  EXPECT_FALSE(stream_.IsImportDone());
  // 0xAA has the start bit, so this line would appear if header bytes also reached the frame
  // decoder.
  EXPECT_FALSE(Printed("KSN start bit found, processing existing data (before adding new data)..."));
}

// The number in the trace is the position in the header at which the byte was refused. With AA 01,
// the AA passes wait 1 and the 01 fails at wait 2. After all four bytes only 0xFF is accepted, so
// 0x80 is thrown out although it would start a frame elsewhere.
TEST_F(KsnStreamTest, WrongHeaderBytesAreThrownOutAtTheirWait) {
  struct Case {
    const char* bytes;
    const char* trace;
  };
  const Case cases[] = {
      {"AA 01", "KSN (Fast Download [0x55 2]): Throwing out byte 0x01."},
      {"AA 55 02", "KSN (Fast Download [0xAA 3]): Throwing out byte 0x02."},
      {"AA 55 AA 03", "KSN (Fast Download [0x55 4]): Throwing out byte 0x03."},
      {"AA 55 AA 55 80", "KSN (Fast Download): Throwing out byte 0x80."},
  };
  for (const Case& c : cases) {
    // A new stream per case, because a refused byte leaves the stream in the middle of its header.
    ObdiiKsnStream stream;
    stream.StartImport();
    Lines().clear();
    const Bytes bytes = HexToBytes(c.bytes);
    stream.Feed(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(Printed(c.trace)) << c.bytes;
    EXPECT_FALSE(stream.IsHeaderReceived()) << c.bytes;
  }
}

TEST_F(KsnStreamTest, DownloadFramesFollowTheHeaderUntilTheEndMark) {
  stream_.StartImport();
  const Bytes download = SimKsnDownload(2, {{{0, 0, 135}}, {{0, 0, 136}, {1, 0, 400}}});
  // The last byte of the download is the end mark. Holding it back shows that both frames are
  // delivered as they arrive and that the import ends on the mark, not on a number of frames.
  Feed(Bytes(download.begin(), download.end() - 1));
  EXPECT_EQ(frames_, 2);
  EXPECT_EQ(stream_.FindRecord(1, 0)->data, 400);
  EXPECT_FALSE(stream_.IsImportDone());
  Feed(Bytes(download.end() - 1, download.end()));
  EXPECT_EQ(frames_, 2);
  EXPECT_TRUE(stream_.IsImportDone());
  stream_.StopImport();
  EXPECT_FALSE(stream_.IsImportMode());
  // Leaving import mode does not take back the finished state.
  EXPECT_TRUE(stream_.IsImportDone());
}

// Without StartImport these bytes go to the frame decoder. 0xAA has the start bit and 0x55 the
// stop bit, so each pair is a two-byte frame without a record, which is invalid.
TEST_F(KsnStreamTest, OutsideImportModeHeaderBytesAreNoHeader) {
  Feed(HexToBytes("AA 55 AA 55 FF 03"));
  EXPECT_FALSE(Printed("KSN (Fast Download): sensor count is 0x03."));
  EXPECT_TRUE(Printed("Invalid KSN data frame!"));  // the 0xFF
  // A stream that never began an import also counts as done, so this answer alone does not prove
  // that a download took place.
  EXPECT_TRUE(stream_.IsImportDone());
}

}  // namespace
