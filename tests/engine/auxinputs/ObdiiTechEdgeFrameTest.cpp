/*
 * Feeds blocks of bytes, built by the simulator's frame functions, to the TechEdge frame decoder
 * and checks the values, the trace and which frame is kept. Decode searches a block for whole
 * frames of type 1.5 or 2.0, tests their length, header and checksum, and keeps the last valid
 * one, from which the getters answer. A block without a valid frame makes it return false and
 * leaves the earlier frame in place. The fixture holds one decoder per test, so a frame carries
 * over from one Decode to the next within a test only.
 */
#include "engine/auxinputs/ObdiiTechEdgeFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulator/auxinputs/SimTechEdge.h"
#include "tests/engine/TraceCapture.h"
#include "tests/support/ByteText.h"

namespace {

// Decode prints this when a block holds no valid frame; one test also checks that it is absent
// after a good burst.
const char kNoFrame[] =
    "Error: start of frame byte not found. This data frame is probably corrupt. Using old data frame instead (if "
    "any).";

// The 1.5 frame's sensor word of a voltage.
uint16_t SensorWord(double volts) { return static_cast<uint16_t>(volts * 8192.0 / 5.0 + 0.5); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class TechEdgeFrameTest : public TraceCapture {
 protected:
  bool Decode(const Bytes& bytes) { return frame_.Decode(bytes.data(), static_cast<uint32_t>(bytes.size())); }

  ObdiiTechEdgeFrame frame_;
};

// The getters may be called before any frame has arrived and then give 0.
TEST_F(TechEdgeFrameTest, NoFrameGivesZeroValues) {
  EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_NONE);
  EXPECT_EQ(frame_.GetSensorValue(), 0.0);
  EXPECT_EQ(frame_.GetLambda(), 0.0);
  EXPECT_EQ(frame_.GetAfr(), 0.0);
  EXPECT_EQ(frame_.GetUser1Voltage(), 0.0);
  EXPECT_EQ(frame_.GetUser3Voltage(), 0.0);
}

TEST_F(TechEdgeFrameTest, Frame1_5ValuesComeFromTheVoltageTables) {
  struct Case {
    double volts;
    double afr;
    double lambda;
  };
  // Voltages become whole counts: 1.4 V is 2293.76, rounded to 2294, and reads back as 1.40015 V,
  // just enough for the first rows.
  const Case cases[] = {
      {2.5, 14.7, 1.00},  // thresholds 2.491 and 2.487
      {1.398, 0.0, 0.0},  // below both first thresholds
      {1.4, 10.1, 0.69},  // the first rows
      {3.0, 20.7, 1.40},  // beyond both last thresholds
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Decode(SimTechEdgeFrame1_5(SensorWord(c.volts), 0, 0)));
    EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_1_5);
    // One count is 5 / 8192 = 0.00061 V and SensorWord rounds to the nearest, so the error stays
    // below 0.001.
    EXPECT_NEAR(frame_.GetSensorValue(), c.volts, 0.001) << c.volts;
    EXPECT_NEAR(frame_.GetAfr(), c.afr, 1e-9) << c.volts;
    EXPECT_NEAR(frame_.GetLambda(), c.lambda, 1e-9) << c.volts;
  }
}

// A threshold belongs to its own row: 2.491 V gives 14.7, and anything less still gives the row
// before. Below the first row the result is 0, and the last row has no upper end.
TEST_F(TechEdgeFrameTest, TableLookupTakesTheLastRowNotAboveTheVoltage) {
  EXPECT_NEAR(ObdiiTechEdgeLookupAfr(2.490999), 14.6, 1e-9);
  EXPECT_NEAR(ObdiiTechEdgeLookupAfr(2.491), 14.7, 1e-9);
  EXPECT_NEAR(ObdiiTechEdgeLookupAfr(2.899), 20.7, 1e-9);
  EXPECT_NEAR(ObdiiTechEdgeLookupLambda(2.892), 1.40, 1e-9);
  EXPECT_NEAR(ObdiiTechEdgeLookupLambda(2.891), 1.39, 1e-9);
  EXPECT_EQ(ObdiiTechEdgeLookupLambda(-1.0), 0.0);
}

TEST_F(TechEdgeFrameTest, Frame2_0LambdaWordHasAFineAndACoarseRange) {
  struct Case {
    uint16_t word;
    double lambda;
  };
  // Below 0x9000 lambda is word / 8192 + 0.5, so 0x2000 gives 1.5. From 0x9000 (36864) it is (word
  // - 36864) / 128 + 5, so 0x9080 gives 6. The ranges meet without a gap, as the fine formula
  // would also reach 5.0 at 36864.
  const Case cases[] = {{0x2000, 1.5}, {0x0000, 0.5}, {0x8FFF, 0x8FFF / 8192.0 + 0.5}, {0x9000, 5.0},
                        {0x9080, 6.0}, {0xFFFF, (0xFFFF - 36864) / 128.0 + 5}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Decode(SimTechEdgeFrame2_0(c.word, 0, 0, 0)));
    EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_2_0);
    EXPECT_DOUBLE_EQ(frame_.GetLambda(), c.lambda) << c.word;
    EXPECT_DOUBLE_EQ(frame_.GetAfr(), c.lambda * 14.7) << c.word;
  }
  ASSERT_TRUE(Decode(SimTechEdgeFrame2_0(0x2000, 0, 0, 0)));
  EXPECT_DOUBLE_EQ(frame_.GetAfr(), 22.05);
}

TEST_F(TechEdgeFrameTest, UserVoltagesUseTheTop13BitsOfTheirWords) {
  // 0x8000 >> 3 = 4096 counts = 2.5 V; the low three bits are dropped.
  ASSERT_TRUE(Decode(SimTechEdgeFrame2_0(0, 0x8007, 0xFFF8, 0x0008)));
  EXPECT_DOUBLE_EQ(frame_.GetUser1Voltage(), 2.5);
  EXPECT_DOUBLE_EQ(frame_.GetUser2Voltage(), 8191 * 5.0 / 8192);
  EXPECT_DOUBLE_EQ(frame_.GetUser3Voltage(), 5.0 / 8192);
  ASSERT_TRUE(Decode(SimTechEdgeFrame1_5(0, 0x8000, 0x4000)));
  EXPECT_DOUBLE_EQ(frame_.GetUser1Voltage(), 2.5);
  EXPECT_DOUBLE_EQ(frame_.GetUser2Voltage(), 1.25);
  // A 1.5 frame has no third user voltage. The value falls back to 0 and does not linger from the
  // 2.0 frame decoded before.
  EXPECT_EQ(frame_.GetUser3Voltage(), 0.0);
}

TEST_F(TechEdgeFrameTest, ValidationTracesEachStep) {
  const Bytes good = SimTechEdgeFrame1_5(0x1000, 0, 0);
  struct Case {
    Bytes bytes;
    bool valid;
    const char* trace;
  };
  // Changing a header byte also upsets the checksum, yet the expected trace names the header: the
  // checks run in the order length, header, checksum and stop at the first failure.
  Bytes badHeader = good;
  badHeader[1] = 0xA6;
  Bytes badSum = good;
  badSum[4] ^= 0x01;
  const Case cases[] = {
      {good, true, "ObdiiAuxInputTechEdge::IsValidFrameType1_5() found valid frame!"},
      {Bytes(good.begin(), good.end() - 1), false, "ObdiiAuxInputTechEdge::IsValidFrameType1_5() frame is too short!"},
      {badHeader, false, "ObdiiAuxInputTechEdge::IsValidFrameType1_5() invalid header bytes!"},
      {badSum, false, "ObdiiAuxInputTechEdge::IsValidFrameType1_5() invalid checksum!"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a line from an earlier one cannot satisfy the check.
    Lines().clear();
    EXPECT_EQ(ObdiiTechEdgeFrame::IsValidFrameType1_5(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())),
              c.valid);
    EXPECT_TRUE(Printed("ObdiiAuxInputTechEdge::IsValidFrameType1_5()"));
    EXPECT_TRUE(Printed(c.trace)) << c.trace;
  }
  const Bytes good20 = SimTechEdgeFrame2_0(0x2000, 0, 0, 0);
  EXPECT_TRUE(ObdiiTechEdgeFrame::IsValidFrameType2_0(good20.data(), 28));
  EXPECT_FALSE(ObdiiTechEdgeFrame::IsValidFrameType2_0(good.data(), 12));
  EXPECT_TRUE(Printed("ObdiiAuxInputTechEdge::IsValidFrameType2_0() frame is too short!"));
}

TEST_F(TechEdgeFrameTest, CorruptFrameIsSkippedAndTheOldFrameStays) {
  ASSERT_TRUE(Decode(SimTechEdgeFrame1_5(SensorWord(2.5), 0, 0)));
  Bytes corrupt = SimTechEdgeFrame1_5(SensorWord(3.0), 0, 0);
  corrupt.back() = static_cast<uint8_t>(corrupt.back() - 1);  // the bytes sum to 0xFE
  Lines().clear();
  EXPECT_FALSE(Decode(corrupt));
  EXPECT_TRUE(Printed(kNoFrame));
  // 14.7 belongs to the first frame; the corrupt one, at 3.0 V, would have given 20.7.
  EXPECT_NEAR(frame_.GetAfr(), 14.7, 1e-9);
}

TEST_F(TechEdgeFrameTest, CutFrameIsSkipped) {
  const Bytes whole = SimTechEdgeFrame2_0(0x2000, 0, 0, 0);
  // Twenty bytes are enough for a 12-byte 1.5 frame but not for the 28 of a 2.0 frame, so the
  // length check of the 1.5 type alone would not refuse them.
  EXPECT_FALSE(Decode(Bytes(whole.begin(), whole.begin() + 20)));
  EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_NONE);
  // A frame cut at the front does not hide a whole one after it.
  EXPECT_TRUE(Decode(Join({Bytes(whole.begin() + 3, whole.end()), SimTechEdgeFrame1_5(SensorWord(2.5), 0, 0)})));
  EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_1_5);
}

TEST_F(TechEdgeFrameTest, LastValidFrameOfABurstWins) {
  const Bytes burst = Join({HexToBytes("00 11 5A 22"), SimTechEdgeFrame1_5(SensorWord(2.5), 0, 0),
                            SimTechEdgeFrame2_0(0x9000, 0, 0, 0), HexToBytes("5A A5 01")});
  Lines().clear();
  EXPECT_TRUE(Decode(burst));
  EXPECT_EQ(frame_.GetFrameType(), OBDII_TECHEDGE_FRAME_2_0);
  EXPECT_DOUBLE_EQ(frame_.GetLambda(), 5.0);
  EXPECT_EQ(frame_.GetBytes().size(), 28u);
  EXPECT_FALSE(Printed(kNoFrame));
  // Only the 0x5A bytes are tried; other stray bytes leave no trace of their own.
  int tries = 0;
  for (const CapturedLine& line : Lines()) tries += line.text == "ObdiiAuxInputTechEdge::IsValidFrameType1_5()";
  // The four are the stray 5A, the starts of the two whole frames, and the cut 5A A5 01 at the
  // end. The comparison above is for the whole line, so the result lines of the same function are
  // not counted.
  EXPECT_EQ(tries, 4);
}

TEST_F(TechEdgeFrameTest, ValidFrameIsDumpedByteByByte) {
  const Bytes frame = SimTechEdgeFrame1_5(0x1234, 0, 0);
  Lines().clear();
  ASSERT_TRUE(Decode(frame));
  EXPECT_TRUE(Printed("Processing 12 bytes of received data from the TechEdge."));
  EXPECT_TRUE(Printed("Dumping received TechEdge frame (12 bytes):"));
  // The sensor word is sent high byte first, so 0x1234 shows as 0x12 and then 0x34.
  EXPECT_TRUE(Printed("Data byte 3: 0x12"));
  EXPECT_TRUE(Printed("Data byte 4: 0x34"));
}

}  // namespace
