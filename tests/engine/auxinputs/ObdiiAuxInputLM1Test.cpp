// The LM-1/LC-1 reader against packets from a simulated meter: both serial
// protocols, the daisy chain, cut and damaged packets, the value rules of
// every status, the bounded read of a meter that never pauses, and its PIDs.
#include <gtest/gtest.h>

#include "AuxInputTest.h"
#include "engine/auxinputs/ObdiiAuxInputLM1.h"
#include "engine/auxinputs/ObdiiPidAuxInputLM1.h"

namespace {

// Googletest builds a fresh fixture for each test, so the battery, AUX and lambda words the reader
// keeps between packets start over every time. If the reader can't be connected, the assertion in
// SetUp ends the test before its body uses the pointer.
class LM1Test : public AuxInputTest {
 protected:
  void SetUp() override {
    AuxInputTest::SetUp();
    lm1_ = Connect<ObdiiAuxInputLM1>(OBDII_AUX_INPUT_LM1, 19200);
    ASSERT_NE(nullptr, lm1_);
  }
  ObdiiAuxInputLM1* lm1_ = nullptr;
};

// One packet of eight words, 16 bytes, carries everything. Lambda is word * 0.001 + 0.5, AFR is
// lambda times a tenth of the multiplier, and the battery voltage is word * divider * 5 / 1023,
// here 900 * 3 * 5 / 1023 = 13.196 V.
TEST_F(LM1Test, Protocol1PacketGivesTheMetersValues) {
  SimLm1Reading reading;
  reading.batteryDivider = 3;
  reading.batteryWord = 900;
  for (uint32_t i = 0; i < 5; ++i) reading.auxWords[i] = 200 * i + 3;
  TransmitAndRead(SimLm1Packet(reading));

  EXPECT_FALSE(lm1_->IsProtocol2());
  EXPECT_EQ(8u, lm1_->GetPacket().size());
  EXPECT_DOUBLE_EQ(1.0, lm1_->GetLM1Lambda());
  EXPECT_NEAR(14.7, lm1_->GetLM1Afr(), 1e-9);
  EXPECT_NEAR(900 * 3 * 5.0 / 1023, lm1_->GetBatteryVoltage(), 1e-9);
  // GetAuxVoltage counts its channels from 1, while the simulator's array counts from 0. The words
  // 3, 203, 403, 603 and 803 all differ, so a swapped or shifted channel fails.
  for (uint32_t i = 0; i < 5; ++i) EXPECT_NEAR((200 * i + 3) * 5.0 / 1023, lm1_->GetAuxVoltage(i + 1), 1e-9);
  EXPECT_NE(0, lm1_->GetFrameTime());
  EXPECT_TRUE(Printed("Read 16 bytes of data from the LM-1."));
}

// Each numeric field is filled with ones, so a mask or shift that is one bit short changes a
// result. The multiplier 255 becomes 25.5, and battery word 1023 with divider 7 gives exactly 35
// V.
TEST_F(LM1Test, FieldsUseEveryBitOfTheirMasks) {
  SimLm1Reading reading;
  reading.recordingToFlash = true;
  reading.status = 0;
  reading.afrMultiplier = 0xFF;  // bit 7 sits in word bit 8
  reading.lambdaWord = 0x1FFF;   // 13 bits over two groups
  reading.batteryDivider = 7;
  reading.batteryWord = 0x3FF;
  TransmitAndRead(SimLm1Packet(reading));

  EXPECT_TRUE(lm1_->IsRecordingToFlash());
  // 8191 * 0.001 + 0.5 = 8.691, far above the range of a real mixture: the reader must not clamp
  // it.
  EXPECT_DOUBLE_EQ(0x1FFF * 0.001 + 0.5, lm1_->GetLM1Lambda());
  EXPECT_DOUBLE_EQ(lm1_->GetLM1Lambda() * 25.5, lm1_->GetLM1Afr());
  EXPECT_NEAR(0x3FF * 7 * 5.0 / 1023, lm1_->GetBatteryVoltage(), 1e-9);
}

// The reader keeps raw words and converts them by the current status. The first packet arrives
// with status 1; the lone header word then sets status 0, so the kept lambda word 147 now reads as
// 0.647. The AFR drops to 0 because the multiplier sits in word 0 and was overwritten with 0.
TEST_F(LM1Test, HeaderWithoutDataSetsOnlyWordZeroFields) {
  SimLm1Reading reading;
  reading.recordingToFlash = true;
  reading.status = 1;
  reading.lambdaWord = 147;
  TransmitAndRead(SimLm1Packet(reading));

  TransmitAndRead({0x80, 0x00});
  ASSERT_EQ(std::vector<uint16_t>({0x8000}), lm1_->GetPacket());
  EXPECT_FALSE(lm1_->IsRecordingToFlash());
  // Status 0, multiplier 0; the lambda word stays from the first packet.
  EXPECT_DOUBLE_EQ(147 * 0.001 + 0.5, lm1_->GetLM1Lambda());
  EXPECT_DOUBLE_EQ(0, lm1_->GetLM1Afr());
}

// Words arrive high byte first. The low seven bits of header 0xB282 give the count 2, so the four
// bytes after it form the packet, and the header is available only through GetHeaderWord.
TEST_F(LM1Test, Protocol2HeaderCountsDataWordsAndIsNotPartOfThePacket) {
  TransmitAndRead({0xB2, 0x82, 0x12, 0x34, 0x05, 0x06});
  EXPECT_TRUE(lm1_->IsProtocol2());
  EXPECT_EQ(0xB282, lm1_->GetHeaderWord());
  EXPECT_EQ(std::vector<uint16_t>({0x1234, 0x0506}), lm1_->GetPacket());
  EXPECT_TRUE(Printed("Found serial protocol 2."));
  EXPECT_TRUE(Printed("Data word count is 2."));
}

// The count is split: bits 0 to 6 hold its low part and header bit 8 holds its 128s. A header for
// no words is 0xA280, so 128 words give 0xA380, and the 130 sent here add 2 in the low bits. A
// reader that ignored bit 8 would see a count of 2.
TEST_F(LM1Test, Protocol2CountUsesHeaderBit8AsItsBit7) {
  EXPECT_EQ(0xA380, SimLm1Protocol2Header(128));
  std::vector<uint16_t> data(130, 0x0001);
  TransmitAndRead(SimLm1Protocol2Packet(data));
  EXPECT_TRUE(Printed("Data word count is 130."));
  EXPECT_EQ(130u, lm1_->GetPacket().size());
}

// Both devices share one protocol 2 packet, the LC-1's words in front. Different lambda words, 400
// for 0.9 and 600 for 1.1, show that each sub-packet reaches its own getters, and the battery
// value shows that the LM-1's later words are still found at their shifted place.
TEST_F(LM1Test, DaisyChainLC1ThenLM1) {
  SimLc1Reading lc1;
  lc1.lambdaWord = 400;
  lc1.afrMultiplier = 146;
  SimLm1Reading lm1;
  lm1.lambdaWord = 600;
  std::vector<uint16_t> data = SimLc1Words(lc1);
  const std::vector<uint16_t> lm1Words = SimLm1Words(lm1);
  data.insert(data.end(), lm1Words.begin(), lm1Words.end());
  TransmitAndRead(SimLm1Protocol2Packet(data));

  EXPECT_DOUBLE_EQ(0.9, lm1_->GetLC1Lambda());
  EXPECT_NEAR(0.9 * 14.6, lm1_->GetLC1Afr(), 1e-9);
  EXPECT_DOUBLE_EQ(1.1, lm1_->GetLM1Lambda());
  EXPECT_NEAR(1.1 * 14.7, lm1_->GetLM1Afr(), 1e-9);
  EXPECT_NEAR(900 * 3 * 5.0 / 1023, lm1_->GetBatteryVoltage(), 1e-9);
}

TEST_F(LM1Test, DaisyChainLM1SubPacketEndsAtTheLC1) {
  SimLm1Reading first;
  first.auxWords[4] = 77;
  TransmitAndRead(SimLm1Packet(first));
  // LM-1 words 0 to 2, then the LC-1: AUX words keep their values.
  SimLm1Reading second;
  second.lambdaWord = 700;
  second.auxWords[4] = 11;
  std::vector<uint16_t> words = SimLm1Words(second);
  // The cut removes all AUX words of the second reading, so its 11 is never sent. Channel 5 must
  // still give the first packet's 77, about 0.376 V.
  words.resize(3);
  const std::vector<uint16_t> lc1 = SimLc1Words(SimLc1Reading());
  words.insert(words.end(), lc1.begin(), lc1.end());
  TransmitAndRead(SimLm1Protocol2Packet(words));

  EXPECT_DOUBLE_EQ(1.2, lm1_->GetLM1Lambda());
  EXPECT_NEAR(77 * 5.0 / 1023, lm1_->GetAuxVoltage(5), 1e-9);
  EXPECT_DOUBLE_EQ(1.0, lm1_->GetLC1Lambda());
}

// Five bytes are the header word, the lambda word and half of the battery word. The odd byte makes
// no word, which leaves a packet of two. Lambda word 650 gives 1.15, where the complete first
// packet would have given 1.0.
TEST_F(LM1Test, BurstCutInASecondPacketKeepsThePartialPacket) {
  SimLm1Reading first;
  first.lambdaWord = 500;
  first.batteryWord = 800;
  SimLm1Reading second;
  second.lambdaWord = 650;
  second.batteryWord = 100;
  // The second packet breaks off after its lambda word.
  TransmitAndRead(SimJoin({SimLm1Packet(first), SimCut(SimLm1Packet(second), 5)}));

  EXPECT_EQ(2u, lm1_->GetPacket().size());
  EXPECT_DOUBLE_EQ(1.15, lm1_->GetLM1Lambda());
  // Only a burst's last packet is parsed: the battery word, beyond the
  // partial packet, keeps its value from before the burst.
  EXPECT_DOUBLE_EQ(0, lm1_->GetBatteryVoltage());
}

// One damaged transmission and the trace line it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct DamagedCase {
  const char* name;
  SimBytes bytes;
  const char* error;
};

class LM1DamagedTest : public LM1Test, public ::testing::WithParamInterface<DamagedCase> {};

// A good packet comes first, so there is old data to keep. Its lambda word 300 reads as 0.8 and
// must still do so after the damaged bytes.
TEST_P(LM1DamagedTest, KeepsTheOldPacketAndSaysWhy) {
  SimLm1Reading reading;
  reading.lambdaWord = 300;
  TransmitAndRead(SimLm1Packet(reading));
  // This is a copy, so the later comparison is against the packet as it was and not against the
  // reader's own buffer.
  const std::vector<uint16_t> before = lm1_->GetPacket();
  const int64_t frameTime = lm1_->GetFrameTime();
  // The clock moves on so that a frame time wrongly renewed by the damaged packet would differ
  // from the saved one.
  clock_.Advance(100);

  TransmitAndRead(GetParam().bytes);
  EXPECT_EQ(before, lm1_->GetPacket());
  EXPECT_EQ(frameTime, lm1_->GetFrameTime());
  EXPECT_DOUBLE_EQ(0.8, lm1_->GetLM1Lambda());
  EXPECT_TRUE(Printed(GetParam().error));
}

// This line belongs to input that yields no data word at all: a single byte, which is half a word,
// or a protocol 2 header with a count of 0.
const char kEmpty[] = "Error: data packet was empty. Using old data packet instead.";
// This one belongs to input that does yield words, none of which has the bit that marks the start
// of a packet.
const char kNoStart[] =
    "Error: start of packet word not found. This data packet is probably corrupt. Using old data packet instead.";

INSTANTIATE_TEST_SUITE_P(
    Cases, LM1DamagedTest,
    ::testing::Values(DamagedCase{"SingleByte", {0x80}, kEmpty},
                      DamagedCase{"Protocol2HeaderOfNoWords", {0xA2, 0x80}, kEmpty},
                      // The header bit of word 0 lost on the line.
                      DamagedCase{"HeaderBitLost", SimCorrupt(SimLm1Packet(SimLm1Reading()), 0, 0x80), kNoStart},
                      DamagedCase{"DataWordsOnly", {0x01, 0x02, 0x03, 0x04}, kNoStart}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// The status decides what the lambda word means. For word 300, status 0 gives 300 * 0.001 + 0.5 =
// 0.8, statuses 1 and 4 give a tenth of the word, 5 and 6 give the word itself, and 2 and 3 give
// 0. The value -1 stands for a status without a reading.
struct StatusCase {
  uint32_t status;
  double lm1Lambda;  // lambda word 300
  double lc1Lambda;
};

class LM1StatusTest : public LM1Test, public ::testing::WithParamInterface<StatusCase> {};

// Both sub-packets carry the same status and word, so one transmission checks the rules of both
// devices side by side.
TEST_P(LM1StatusTest, LambdaFollowsTheStatus) {
  const StatusCase c = GetParam();
  SimLm1Reading lm1;
  lm1.status = c.status;
  lm1.lambdaWord = 300;
  SimLc1Reading lc1;
  lc1.status = c.status;
  lc1.lambdaWord = 300;
  std::vector<uint16_t> data = SimLm1Words(lm1);
  const std::vector<uint16_t> lc1Words = SimLc1Words(lc1);
  data.insert(data.end(), lc1Words.begin(), lc1Words.end());
  TransmitAndRead(SimLm1Protocol2Packet(data));

  EXPECT_NEAR(c.lm1Lambda, lm1_->GetLM1Lambda(), 1e-9);
  EXPECT_NEAR(c.lc1Lambda, lm1_->GetLC1Lambda(), 1e-9);
  // AFR only while measuring (status 0).
  EXPECT_NEAR(c.status == 0 ? c.lm1Lambda * 14.7 : 0, lm1_->GetLM1Afr(), 1e-9);
  EXPECT_NEAR(c.status == 0 ? c.lc1Lambda * 14.7 : 0, lm1_->GetLC1Afr(), 1e-9);
}

// Status 7 is the row where the devices part: the LM-1 still gives a tenth of the word, the LC-1
// gives -1.
INSTANTIATE_TEST_SUITE_P(Statuses, LM1StatusTest,
                         ::testing::Values(StatusCase{0, 0.8, 0.8}, StatusCase{1, 30, 30}, StatusCase{2, 0, 0},
                                           StatusCase{3, 0, 0}, StatusCase{4, 30, 30}, StatusCase{5, 300, 300},
                                           StatusCase{6, 300, 300}, StatusCase{7, 30, -1},
                                           StatusCase{8, -1, -1}, StatusCase{15, -1, -1}));

// An idle line is no error: the worker succeeds, and the frame time stays 0, which stands for no
// packet so far.
TEST_F(LM1Test, NothingReceivedChangesNothingAndTracesNothing) {
  EXPECT_EQ(OBDII_STATUS_SUCCESS, lm1_->Worker());
  EXPECT_FALSE(Printed("Parsing last data packet."));
  EXPECT_EQ(0, lm1_->GetFrameTime());
}

// At 19200 baud the 16 bytes of a packet take about 8.3 ms, so the line is busy without a break
// and a read that waited for a pause would never end. The time limit is measured on the virtual
// clock, and the packets read up to it must still be parsed.
TEST_F(LM1Test, AMeterThatNeverPausesDoesNotHoldTheWorker) {
  // A packet every 8 ms at 19200 baud leaves no 10 ms gap.
  module_->Repeat(SimLm1Packet(SimLm1Reading()), clock_.Now(), 8);
  const int64_t start = clock_.Now();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, lm1_->Worker());
  EXPECT_LE(clock_.Now() - start, 300);
  EXPECT_NE(0, lm1_->GetFrameTime());
  // The next call goes on with the stream.
  const uint64_t sent = module_->RepeatCount();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, lm1_->Worker());
  // A higher count shows that the meter sent further packets during the second call.
  EXPECT_GT(module_->RepeatCount(), sent);
}

TEST_F(LM1Test, PidsDeliverTheReadersValues) {
  SimLm1Reading lm1;
  lm1.auxWords[2] = 1023;
  SimLc1Reading lc1;
  lc1.lambdaWord = 520;
  std::vector<uint16_t> data = SimLm1Words(lm1);
  const std::vector<uint16_t> lc1Words = SimLc1Words(lc1);
  data.insert(data.end(), lc1Words.begin(), lc1Words.end());
  TransmitAndRead(SimLm1Protocol2Packet(data));

  const struct {
    // Sensors 4 to 8 are the AUX channels, so channel 3 with its full-scale word 1023 appears as
    // sensor 6 with 5 V. Sensors 10 and 11 are the LC-1's AFR and lambda. Id 9 belongs to no
    // sensor, yet with a reader connected it succeeds with value 0.
    uint32_t sensorId;
    double value;
  } cases[] = {{1, 14.7},        {2, 1.0},         {3, 900 * 3 * 5.0 / 1023}, {4, 0}, {6, 5.0}, {8, 0},
               {10, 1.02 * 14.7}, {11, 1.02}, {9, 0}};
  for (const auto& c : cases) {
    ObdiiPidAuxInputLM1 pid(&context_, c.sensorId);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.DefaultScaleValue()) << c.sensorId;
    EXPECT_NEAR(c.value, pid.GetPidValue().englishValue, 1e-9) << c.sensorId;
    EXPECT_NEAR(c.value, pid.GetPidValue().metricValue, 1e-9) << c.sensorId;
  }
}

}  // namespace
