// J1850 VPW, ISO 9141-2 and ISO 14230 through the simulated vehicle's
// pass-thru library: the device adds and checks the check byte, and the
// K-line answers only after an initialisation.
#include <algorithm>

#include "tests/simulator/passthru/SimulatedVehicleFixture.h"

namespace {

const std::vector<uint8_t> kMode01Pid00 = {0x68, 0x6A, 0xF1, 0x01, 0x00};

// Header, service and PID of an answer.
std::vector<uint8_t> Start(const std::vector<uint8_t>& answer) {
  return std::vector<uint8_t>(answer.begin(), answer.begin() + std::min<size_t>(5, answer.size()));
}

}  // namespace

class SimulatedLineVehicleTest : public SimulatedVehicleTest {
 protected:
  // The pass filters a driver starts on the line buses: answers to the
  // functional address, and messages to the tester.
  void StartLineFilters(unsigned long channel, unsigned long protocol) {
    ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, protocol, {0x00, 0xFE, 0x00}, {0x00, 0x6A, 0x00}));
    ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, protocol, {0x00, 0xFF, 0x00}, {0x00, 0xF1, 0x00}));
  }

  std::vector<uint8_t> FiveBaudInit(unsigned long channel, long expected) {
    uint8_t address = 0x33;
    uint8_t keys[2] = {};
    SBYTE_ARRAY in = {1, &address};
    SBYTE_ARRAY out = {2, keys};
    EXPECT_EQ(expected, lib_.Ioctl(channel, FIVE_BAUD_INIT, &in, &out)) << LastError();
    return std::vector<uint8_t>(keys, keys + 2);
  }
};

TEST_F(SimulatedLineVehicleTest, J1850VpwAnswersWithoutTheCrc) {
  OpenVehicle("bus=j1850vpw");
  const unsigned long channel = Connect(J1850VPW, 0, 10416);
  StartLineFilters(channel, J1850VPW);
  const auto answers = Exchange(channel, PassThruMessage(J1850VPW, kMode01Pid00));
  ASSERT_EQ(2u, answers.size());
  for (const auto& a : answers) {
    ASSERT_EQ(9u, a.size());  // header, $41 $00 and four bitmap bytes
    EXPECT_EQ(0x48, a[0]);
    EXPECT_EQ(0x6B, a[1]);
    EXPECT_EQ(0x41, a[3]);
    EXPECT_EQ(0x00, a[4]);
  }
  EXPECT_EQ(0x10, answers[0][2]);
  EXPECT_EQ(0x18, answers[1][2]);
}

TEST_F(SimulatedLineVehicleTest, LineMessagesNeedAPassFilter) {
  OpenVehicle("bus=j1850vpw");
  const unsigned long channel = Connect(J1850VPW, 0, 10416);
  EXPECT_TRUE(Exchange(channel, PassThruMessage(J1850VPW, kMode01Pid00)).empty());
  // A block filter wins over the pass filters: the transmission's answers are blocked.
  StartLineFilters(channel, J1850VPW);
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, BLOCK_FILTER, J1850VPW, {0x00, 0x00, 0xFF}, {0x00, 0x00, 0x18}));
  const auto answers = Exchange(channel, PassThruMessage(J1850VPW, kMode01Pid00));
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ(0x10, answers[0][2]);
}

TEST_F(SimulatedLineVehicleTest, Iso9141AnswersOnlyAfterFiveBaudInit) {
  OpenVehicle("bus=iso9141");
  const unsigned long channel = Connect(ISO9141, 0, 10400);
  StartLineFilters(channel, ISO9141);
  EXPECT_TRUE(Exchange(channel, PassThruMessage(ISO9141, kMode01Pid00)).empty());
  EXPECT_EQ((std::vector<uint8_t>{0x08, 0x08}), FiveBaudInit(channel, STATUS_NOERROR));
  const auto answers = Exchange(channel, PassThruMessage(ISO9141, kMode01Pid00));
  ASSERT_EQ(2u, answers.size());
  EXPECT_EQ((std::vector<uint8_t>{0x48, 0x6B, 0x10, 0x41, 0x00}), Start(answers[0]));
  EXPECT_EQ(9u, answers[0].size());
}

// The 5-baud initialisation takes its time on the line: a failed one the
// address byte at 5 baud and the tester's W1, a good one the address byte
// and the ECUs' answer bytes with their gaps. The device's clock, in the
// answers' time stamps, has moved on by both.
TEST_F(SimulatedLineVehicleTest, FiveBaudInitTakesItsTimeOnTheLine) {
  OpenVehicle("bus=iso9141");
  const unsigned long channel = Connect(ISO9141, 0, 10400);
  StartLineFilters(channel, ISO9141);
  uint8_t wrongAddress = 0x34;
  uint8_t keys[2] = {};
  SBYTE_ARRAY in = {1, &wrongAddress};
  SBYTE_ARRAY out = {2, keys};
  EXPECT_EQ(ERR_FAILED, lib_.Ioctl(channel, FIVE_BAUD_INIT, &in, &out));
  FiveBaudInit(channel, STATUS_NOERROR);
  ASSERT_EQ(STATUS_NOERROR, Write(channel, PassThruMessage(ISO9141, kMode01Pid00))) << LastError();
  const std::vector<PASSTHRU_MSG> answers = Collect(channel);
  ASSERT_FALSE(answers.empty());
  const unsigned long failedMs = 2000 + 300;                       // W1 of the channel
  const unsigned long answeredMs = 2000 + 20 + 5 + 0 + 50 + 25 + 5;  // W4 of the channel, five bytes
  EXPECT_GE(answers.front().Timestamp, (failedMs + answeredMs) * 1000);
}

TEST_F(SimulatedLineVehicleTest, Iso9141WithoutChecksumLeavesTheCheckByteToTheApplication) {
  OpenVehicle("bus=iso9141");
  const unsigned long channel = Connect(ISO9141, ISO9141_NO_CHECKSUM, 10400);
  StartLineFilters(channel, ISO9141);
  FiveBaudInit(channel, STATUS_NOERROR);
  std::vector<uint8_t> request = kMode01Pid00;
  uint8_t sum = 0;
  for (uint8_t b : request) sum = uint8_t(sum + b);
  request.push_back(sum);
  const auto answers = Exchange(channel, PassThruMessage(ISO9141, request));
  ASSERT_EQ(2u, answers.size());
  ASSERT_EQ(10u, answers[0].size());
  uint8_t check = 0;
  for (size_t i = 0; i + 1 < answers[0].size(); ++i) check = uint8_t(check + answers[0][i]);
  EXPECT_EQ(check, answers[0].back());
}

TEST_F(SimulatedLineVehicleTest, Iso14230FastInitThenKeywordProtocolMessages) {
  OpenVehicle("bus=iso9141");
  const unsigned long channel = Connect(ISO14230, 0, 10400);
  PASSTHRU_MSG in = PassThruMessage(ISO14230, {0xC1, 0x33, 0xF1, 0x81});
  PASSTHRU_MSG out = PassThruMessage(ISO14230, {});
  ASSERT_EQ(STATUS_NOERROR, lib_.Ioctl(channel, FAST_INIT, &in, &out)) << LastError();
  EXPECT_EQ((std::vector<uint8_t>{0x83, 0xF1, 0x10, 0xC1, 0xE9, 0x8F}), PassThruBytes(out));

  // A driver's filters on ISO 14230: physical answers, then messages to the tester.
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, ISO14230, {0x80}, {0x80}));
  ASSERT_EQ(STATUS_NOERROR, StartFilter(channel, PASS_FILTER, ISO14230, {0x00, 0xFF, 0x00}, {0x00, 0xF1, 0x00}));
  const auto answers = Exchange(channel, PassThruMessage(ISO14230, {0xC2, 0x33, 0xF1, 0x01, 0x00}));
  ASSERT_EQ(2u, answers.size());
  EXPECT_EQ((std::vector<uint8_t>{0x86, 0xF1, 0x10, 0x41, 0x00}), Start(answers[0]));
  EXPECT_EQ(9u, answers[0].size());
}

TEST_F(SimulatedLineVehicleTest, InitialisationsFailWhereNoEcuAnswers) {
  const struct {
    const char* config;
    unsigned long protocol;
    unsigned long ioctl;
    long status;
  } cases[] = {
      {"bus=iso9141 silent=1", ISO9141, FIVE_BAUD_INIT, ERR_FAILED},
      {"bus=can11", ISO9141, FIVE_BAUD_INIT, ERR_FAILED},
      {"bus=iso9141 silent=true", ISO14230, FAST_INIT, ERR_FAILED},
      {"bus=iso9141", ISO9141, FAST_INIT, ERR_INVALID_IOCTL_ID},
      {"bus=j1850vpw", J1850VPW, FIVE_BAUD_INIT, ERR_INVALID_IOCTL_ID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    OpenVehicle(c.config);
    const unsigned long channel = Connect(c.protocol, 0, c.protocol == J1850VPW ? 10416 : 10400);
    if (c.ioctl == FIVE_BAUD_INIT) {
      FiveBaudInit(channel, c.status);
    } else {
      PASSTHRU_MSG in = PassThruMessage(c.protocol, {0xC1, 0x33, 0xF1, 0x81});
      PASSTHRU_MSG out = PassThruMessage(c.protocol, {});
      EXPECT_EQ(c.status, lib_.Ioctl(channel, FAST_INIT, &in, &out));
    }
    EXPECT_FALSE(LastError().empty());
    ASSERT_EQ(STATUS_NOERROR, lib_.Close(device_));
    open_ = false;
  }
}

TEST_F(SimulatedLineVehicleTest, FiveBaudInitChecksItsArguments) {
  OpenVehicle("bus=iso9141");
  const unsigned long channel = Connect(ISO9141, 0, 10400);
  uint8_t bytes[2] = {0x33, 0};
  SBYTE_ARRAY one = {1, bytes};
  SBYTE_ARRAY two = {2, bytes};
  SBYTE_ARRAY small = {1, bytes};
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Ioctl(channel, FIVE_BAUD_INIT, nullptr, &two));
  EXPECT_EQ(ERR_NULL_PARAMETER, lib_.Ioctl(channel, FIVE_BAUD_INIT, &one, nullptr));
  EXPECT_EQ(ERR_INVALID_IOCTL_VALUE, lib_.Ioctl(channel, FIVE_BAUD_INIT, &two, &two));
  EXPECT_EQ(ERR_INVALID_IOCTL_VALUE, lib_.Ioctl(channel, FIVE_BAUD_INIT, &one, &small));
  uint8_t other = 0x10;
  SBYTE_ARRAY wrongAddress = {1, &other};
  EXPECT_EQ(ERR_FAILED, lib_.Ioctl(channel, FIVE_BAUD_INIT, &wrongAddress, &two));
}
