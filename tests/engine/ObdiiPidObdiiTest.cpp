#include "engine/ObdiiPidObdii.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "TraceCapture.h"
#include "support/ScriptedInterface.h"
#include "support/SimVehicleBench.h"

namespace {

std::unique_ptr<ObdiiPidObdii> Mode01Pid(ObdiiContext& context, uint8_t id, int32_t startBit = 7, int32_t bitLength = 8) {
  auto pid = std::make_unique<ObdiiPidObdii>(&context);
  pid->SetUniqueId("SAE.TEST");
  pid->SetParameterType(OBDII_PARAMETER_TYPE_DATABASE_FIRST);
  pid->SetObdiiType(OBDII_PID_TYPE_MODE01);
  pid->SetParameterId(id);
  pid->SetAddressing(true, 0);
  pid->SetPosition(1, 0, startBit, bitLength);
  pid->SetDataType(OBDII_DATA_TYPE_UNSIGNED);
  YArrayUint32 protocols;
  ObdiiGetProtocolIdList(OBDII_PROTOCOL_ALL_OBDII, protocols);
  pid->SetProtocolIds(protocols);
  return pid;
}

std::set<uint8_t> ProfileIds(const SimEcuProfile& profile) {
  std::set<uint8_t> ids;
  for (uint8_t id : profile.pids) {
    if (id % 0x20 != 0) ids.insert(id);
  }
  return ids;
}

class ObdiiPidObdiiTest : public TraceCapture {
 protected:
  // The data bytes of the requests the link sent since it was last asked.
  static std::vector<std::vector<uint8_t>> TakeSentRequests(SimVehicleInterface& link) {
    std::vector<std::vector<uint8_t>> sent;
    for (const ObdiiMessage& m : link.Sent()) {
      sent.emplace_back(m.GetDataBytes(), m.GetDataBytes() + m.GetDataByteCount());
    }
    link.ClearSent();
    return sent;
  }
};

TEST_F(ObdiiPidObdiiTest, SupportBitPositions) {
  ObdiiContext context;
  struct Case {
    uint8_t id;
    uint8_t bitmap;
    uint32_t byteIndex;
    uint8_t mask;
  } cases[] = {{0x01, 0x00, 0, 0x80}, {0x0C, 0x00, 1, 0x10}, {0x20, 0x00, 3, 0x01},
               {0x21, 0x20, 0, 0x80}, {0x51, 0x40, 2, 0x80}, {0xC4, 0xC0, 0, 0x10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto pid = Mode01Pid(context, c.id);
    EXPECT_EQ(c.bitmap, pid->GetSupportBitmapPid());
    EXPECT_EQ(c.byteIndex, pid->GetSupportByteIndex());
    EXPECT_EQ(c.mask, pid->GetSupportBitMask());
  }
}

TEST_F(ObdiiPidObdiiTest, RequestsByKind) {
  ObdiiContext context;
  struct Case {
    const char* what;
    uint32_t type;
    int32_t id;
    bool freezeFrame;
    std::vector<uint8_t> data;
    uint32_t messageType;
    bool functional = false;  // the PID of a functional diagnostic system
  } cases[] = {
      {"mode 01", OBDII_PID_TYPE_MODE01, 0x10C, false, {0x01, 0x0C}, OBDII_MESSAGE_FUNCTIONAL},
      {"mode 02 freeze frame", OBDII_PID_TYPE_MODE01, 0x0C, true, {0x02, 0x0C, 0x00}, OBDII_MESSAGE_FUNCTIONAL},
      {"mode 22", OBDII_PID_TYPE_MODE22, 0x1234, false, {0x22, 0x12, 0x34}, OBDII_MESSAGE_PHYSICAL},
      {"mode 22 with 01", OBDII_PID_TYPE_MODE22_01, 0x1234, false, {0x22, 0x12, 0x34, 0x01}, OBDII_MESSAGE_PHYSICAL},
      {"mode 2A", OBDII_PID_TYPE_MODE2A, 0x1F5, false, {0x2A, 0x01, 0xF5}, OBDII_MESSAGE_PHYSICAL},
      {"mode 22 of a functional system", OBDII_PID_TYPE_MODE22, 0x2A01, false, {0x22, 0x2A, 0x01},
       OBDII_MESSAGE_FUNCTIONAL, true},
      {"mode 2A of a functional system", OBDII_PID_TYPE_MODE2A, 0x1F5, false, {0x2A, 0x01, 0xF5},
       OBDII_MESSAGE_FUNCTIONAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pid = Mode01Pid(context, 0);
    pid->SetObdiiType(c.type);
    pid->SetParameterId(c.id);
    // A functional system's PIDs are loaded before the connection: no address yet.
    pid->SetAddressing(c.functional, c.functional ? 0 : 0x7E0);
    ObdiiMessage message;
    if (c.freezeFrame) {
      // The flags hold only during a scan; the request is built inside one.
      struct : ObdiiPidObdii {
        using ObdiiPidObdii::ObdiiPidObdii;
        ObdiiStatus ScanValue() override { return BuildRequestMessage(built); }
        ObdiiMessage built;
      } scanned(&context);
      scanned.SetObdiiType(c.type);
      scanned.SetParameterId(c.id);
      scanned.SetParameterType(OBDII_PARAMETER_TYPE_DATABASE_FIRST);
      scanned.SetProtocolIds(pid->GetProtocolIds());
      ASSERT_EQ(OBDII_STATUS_SUCCESS, scanned.Scan(true, 0));
      message = scanned.built;
    } else {
      ASSERT_EQ(OBDII_STATUS_SUCCESS, pid->BuildRequestMessage(message));
    }
    EXPECT_EQ(c.messageType, message.GetMessageType());
    std::vector<uint8_t> data(message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
    EXPECT_EQ(c.data, data);
    if (c.messageType == OBDII_MESSAGE_PHYSICAL) {
      EXPECT_EQ(0x7E0u, message.GetEcuAddress());
    }
  }
  // A freeze frame holds service $01 data only: no request for the others.
  for (const uint32_t type : {OBDII_PID_TYPE_MODE22, OBDII_PID_TYPE_MODE22_01, OBDII_PID_TYPE_MODE2A}) {
    struct : ObdiiPidObdii {
      using ObdiiPidObdii::ObdiiPidObdii;
      ObdiiStatus ScanValue() override { return BuildRequestMessage(built); }
      ObdiiMessage built;
    } scanned(&context);
    scanned.SetObdiiType(type);
    scanned.SetParameterId(0x2A01);
    scanned.SetParameterType(OBDII_PARAMETER_TYPE_DATABASE_FIRST);
    EXPECT_EQ(OBDII_STATUS_NOT_OBDII_PARAMETER, scanned.Scan(true, 0)) << type;
    EXPECT_EQ(0u, scanned.built.GetDataByteCount()) << type;
  }
  auto other = Mode01Pid(context, 1);
  other->SetObdiiType(0x99);
  ObdiiMessage message;
  EXPECT_EQ(OBDII_STATUS_NOT_IMPLEMENTED, other->BuildRequestMessage(message));
}

TEST_F(ObdiiPidObdiiTest, ResponsesAreCutAtTheValuePosition) {
  ObdiiContext context;
  struct Case {
    const char* what;
    int32_t startByte, startBit, bitLength;
    std::vector<uint8_t> data;
    int32_t expectedBits;
    double expected;
    ObdiiStatus status;
  } cases[] = {
      {"rpm", 0, 7, 16, {0x41, 0x0C, 0x1A, 0xF8}, 16, 6904, OBDII_STATUS_SUCCESS},
      {"second byte", 1, 7, 8, {0x41, 0x14, 0x80, 0x7F}, 8, 0x7F, OBDII_STATUS_SUCCESS},
      {"mil bit", 0, 7, 1, {0x41, 0x01, 0x83, 0x07, 0xE5, 0x00}, 1, 1, OBDII_STATUS_SUCCESS},
      {"dtc count", 0, 6, 7, {0x41, 0x01, 0x83, 0x07, 0xE5, 0x00}, 7, 3, OBDII_STATUS_SUCCESS},
      // Too short for the field: no value, a failure.
      {"one of two bytes", 0, 7, 16, {0x41, 0x0C, 0x1A}, 0, 0, OBDII_STATUS_MESSAGE_TOO_SHORT},
      {"no value byte", 0, 7, 16, {0x41, 0x0C}, 0, 0, OBDII_STATUS_MESSAGE_TOO_SHORT},
      {"coolant without its byte", 0, 7, 8, {0x41, 0x05}, 0, 0, OBDII_STATUS_MESSAGE_TOO_SHORT},
      {"negative start", -3, 7, 8, {0x41, 0x05, 0x50}, 0, 0, OBDII_STATUS_MESSAGE_TOO_SHORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pid = Mode01Pid(context, c.data[1], c.startBit, c.bitLength);
    pid->SetPosition(4, c.startByte, c.startBit, c.bitLength);
    ObdiiMessage response;
    response.SetDataBytes(static_cast<uint32_t>(c.data.size()), c.data.data());
    ASSERT_EQ(c.status, pid->ProcessResponseMessage(response));
    EXPECT_EQ(c.expectedBits, pid->GetRawValue().GetBitLength());
    EXPECT_EQ(c.expected, pid->GetRawValue().GetBytesAsFloat64());
  }
}

TEST_F(ObdiiPidObdiiTest, DiscoveryFindsExactlyWhatEachEcuSupports) {
  for (SimBus bus : {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141}) {
    SCOPED_TRACE(static_cast<int>(bus));
    SimVehicleBench bench(bus);
    auto pid = Mode01Pid(bench.context, 0x0C);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid->RequestSupportedPids());
    std::map<uint32_t, std::set<uint8_t>> announced;
    ObdiiMessageList& answers = bench.context.GetMessageList();
    for (uint32_t i = 0; i < answers.GetCount(); ++i) {
      const ObdiiMessage answer = answers.GetAt(i);
      ASSERT_EQ(0x41, answer.GetDataByte(0));
      const uint8_t base = answer.GetDataByte(1);
      for (uint32_t bit = 0; bit < 32; ++bit) {
        const uint8_t id = static_cast<uint8_t>(base + 1 + bit);
        if ((answer.GetDataByte(2 + bit / 8) & (0x80 >> (bit % 8))) && id % 0x20 != 0) {
          announced[answer.GetEcuAddress()].insert(id);
        }
      }
    }
    const bool can = bus == SimBus::Can11Bit500;
    ASSERT_EQ(2u, announced.size());
    for (size_t e = 0; e < bench.vehicle.EcuCount(); ++e) {
      const SimEcuProfile& profile = e == 0 ? SimEngineEcuProfile() : SimTransmissionEcuProfile();
      const uint32_t address = can ? profile.canResponseId : profile.address;
      EXPECT_EQ(ProfileIds(profile), announced[address]) << std::hex << address;
    }
  }
}

TEST_F(ObdiiPidObdiiTest, ValidationAssignsTheEcusThatAnswer) {
  struct Case {
    uint8_t id;
    std::vector<uint32_t> ecus;
  } cases[] = {{0x0C, {0x7E8}}, {0x0D, {0x7E8, 0x7E9}}, {0x1C, {0x7E8, 0x7E9}}, {0x0A, {}}, {0x5C, {}}};
  for (uint32_t mode : {OBDII_VALIDATION_NORMAL, OBDII_VALIDATION_AGGRESSIVE}) {
    SimVehicleBench bench(SimBus::Can11Bit500);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " pid " << int(c.id));
      auto pid = Mode01Pid(bench.context, c.id);
      pid->SetValidationMode(mode);
      const ObdiiStatus status = pid->PrimaryValidate();
      std::vector<uint32_t> ecus;
      for (uint32_t i = 0; i < pid->GetValidEcuCount(); ++i) ecus.push_back(pid->GetValidEcu(i));
      std::sort(ecus.begin(), ecus.end());
      EXPECT_EQ(c.ecus, ecus);
      EXPECT_EQ(!c.ecus.empty(), pid->IsSupported());
      // Normal validation of an unannounced PID ran and found it unsupported.
      const ObdiiStatus unsupported = mode == OBDII_VALIDATION_NORMAL ? OBDII_STATUS_SUCCESS : OBDII_STATUS_NO_RESPONSE;
      EXPECT_EQ(c.ecus.empty() ? unsupported : OBDII_STATUS_SUCCESS, status);
      for (uint32_t ecu : c.ecus) {
        ObdiiRawValue raw;
        EXPECT_TRUE(pid->GetValidEcuRawValue(ecu, raw));
        EXPECT_EQ(8, raw.GetBitLength());
      }
    }
  }
}

// An adapter that hands over every ECU's answer only when its own wait for
// more answers ends, after the engine's time-out.
class AnswersAtTheEndOfTheWait : public ScriptedInterface {
 public:
  using ScriptedInterface::ScriptedInterface;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override {
    YSleep(timeoutMs + 1);
    bool any = false;
    while (ScriptedInterface::RealReceivePendingObdiiMessages(0)) any = true;
    return any;
  }
};

TEST_F(ObdiiPidObdiiTest, ValidationTakesEveryAnswerReceivedWhenTheTimeRunsOut) {
  YVirtualClock clock(1000);
  ObdiiContext context;
  AnswersAtTheEndOfTheWait link(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, &context);
  context.SetObdiiLink(&link);
  link.Script({0x01, 0x0D}, {link.Answer(0x7E8, {0x41, 0x0D, 0x20}), link.Answer(0x7E9, {0x41, 0x0D, 0x20})});
  auto pid = Mode01Pid(context, 0x0D);
  pid->SetValidationMode(OBDII_VALIDATION_AGGRESSIVE);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, pid->PrimaryValidate());
  std::vector<uint32_t> ecus;
  for (uint32_t i = 0; i < pid->GetValidEcuCount(); ++i) ecus.push_back(pid->GetValidEcu(i));
  std::sort(ecus.begin(), ecus.end());
  EXPECT_EQ((std::vector<uint32_t>{0x7E8, 0x7E9}), ecus);
  context.SetObdiiLink(nullptr);
}

TEST_F(ObdiiPidObdiiTest, LaterPidsReuseTheStoredBitmaps) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  auto rpm = Mode01Pid(bench.context, 0x0C);
  auto speed = Mode01Pid(bench.context, 0x0D);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, rpm->IsPidSupportedThroughMode01Pid00());
  const size_t sent = bench.link.Sent().size();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, speed->IsPidSupportedThroughMode01Pid00());
  EXPECT_EQ(sent, bench.link.Sent().size());
  YArrayUint32 ecus = speed->GetEcusSupportingThisPidThroughMode01Pid00();
  EXPECT_EQ(2u, ecus.GetCount());
}

TEST_F(ObdiiPidObdiiTest, ASilentVehicleFailsAfterThreeTriesOfTheFirstBitmap) {
  SimVehicleConfig config = SimVehicleBench::Config(SimBus::Can11Bit500);
  config.ecus.clear();
  SimVehicleBench bench(config);
  auto pid = Mode01Pid(bench.context, 0x0C);
  bench.link.ClearSent();
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, pid->RequestSupportedPids());
  ASSERT_EQ(3u, bench.link.Sent().size());
  for (const ObdiiMessage& sent : bench.link.Sent()) {
    EXPECT_EQ(0x01, sent.GetDataByte(0));
    EXPECT_EQ(0x00, sent.GetDataByte(1));
  }
  EXPECT_TRUE(Printed("No OBD-II response, will retry 0 more times."));
  pid->SetValidationMode(OBDII_VALIDATION_NORMAL);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, pid->PrimaryValidate());
  EXPECT_FALSE(pid->IsSupported());
}

TEST_F(ObdiiPidObdiiTest, DirectScanAndFreezeFrameScanReadTheValue) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  auto coolant = Mode01Pid(bench.context, 0x05);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, coolant->Scan(false, 0));
  EXPECT_EQ(PID_VALUE_TYPE_NUMBER, coolant->GetPidValue().valueType);
  EXPECT_EQ(8, coolant->GetRawValue().GetBitLength());
  const std::vector<ObdiiMessage>& sent = bench.link.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(0x01, sent.back().GetDataByte(0));

  auto frozen = Mode01Pid(bench.context, 0x0D);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, frozen->Scan(true, 0));
  EXPECT_EQ(0x02, sent.back().GetDataByte(0));
  EXPECT_EQ(0x0D, sent.back().GetDataByte(1));
  EXPECT_EQ(0x00, sent.back().GetDataByte(2));
  // $42, the PID, the frame number, then the value.
  EXPECT_EQ(0x42, frozen->GetResponseMessage().GetDataByte(0));
  EXPECT_EQ(0x00, frozen->GetResponseMessage().GetDataByte(2));
  EXPECT_EQ(frozen->GetResponseMessage().GetDataByte(3), frozen->GetRawValue().GetByte(0));
  EXPECT_FALSE(frozen->IsFreezeFrameScan());
}

// A positive answer too short for the value fails the scan (direct and
// freeze frame) and never reaches scaling, where it would read as 0.
TEST_F(ObdiiPidObdiiTest, ShortAnswersFailTheScanWithoutAValue) {
  struct Case {
    const char* what;
    bool freezeFrame;
    std::vector<uint8_t> request, answer;
    int32_t bitLength;
  } cases[] = {
      {"rpm one byte", false, {0x01, 0x0C}, {0x41, 0x0C, 0x1A}, 16},
      {"rpm no byte", false, {0x01, 0x0C}, {0x41, 0x0C}, 16},
      {"coolant no byte", false, {0x01, 0x05}, {0x41, 0x05}, 8},
      {"freeze frame no byte", true, {0x02, 0x05, 0x00}, {0x42, 0x05, 0x00}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedBench bench;
    bench.link.Script(c.request, {bench.link.Answer(0x7E8, c.answer)});
    auto pid = Mode01Pid(bench.context, c.request[1], 7, c.bitLength);
    pid->SetPosition(4, 0, 7, c.bitLength);
    EXPECT_EQ(OBDII_STATUS_MESSAGE_TOO_SHORT, pid->Scan(c.freezeFrame, 0));
    EXPECT_EQ(PID_VALUE_TYPE_NONE, pid->GetPidValue().valueType);
  }
}

// An ECU that only ever announces its answer ($7F $01 $78), or none that
// answers at all: the direct scan ends with a time-out, a failure.
TEST_F(ObdiiPidObdiiTest, ADirectScanWithoutFinalAnswerTimesOut) {
  ScriptedBench bench;
  bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
  const std::vector<ObdiiMessage> pending(20, bench.link.Answer(0x7E8, {0x7F, 0x01, 0x78}));
  bench.link.Script({0x01, 0x0C}, pending);
  for (uint8_t id : {0x0C, 0x0D}) {
    SCOPED_TRACE(id);
    auto pid = Mode01Pid(bench.context, id, 7, 8);
    EXPECT_EQ(OBDII_STATUS_TIMEOUT, pid->Scan(false, 0));
    EXPECT_EQ(PID_VALUE_TYPE_NONE, pid->GetPidValue().valueType);
  }
}

// Option 5 names the ECU whose value a direct scan reports when that ECU
// serves the PID, even when another ECU answers first.
TEST_F(ObdiiPidObdiiTest, ADirectScanWaitsForThePrimaryEcu) {
  struct Case {
    const char* what;
    uint32_t primary;
    std::vector<uint32_t> answering;  // in order of arrival
    double expected;
  } cases[] = {
      {"primary answers second", 0x7E8, {0x7E9, 0x7E8}, 0xE8},
      {"primary answers first", 0x7E8, {0x7E8, 0x7E9}, 0xE8},
      {"primary silent: the other ECU's answer", 0x7E8, {0x7E9}, 0xE9},
      {"no primary ECU: the first answer", 0, {0x7E9, 0x7E8}, 0xE9},
      {"primary not serving the PID: the first answer", 0x7EA, {0x7E9, 0x7E8}, 0xE9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedBench bench;
    bench.context.GetOptions().SetOption(OBDII_OPTION_PRIMARY_ECU_ADDRESS, c.primary);
    std::vector<ObdiiMessage> answers;
    for (uint32_t ecu : c.answering) answers.push_back(bench.link.Answer(ecu, {0x41, 0x05, uint8_t(ecu)}));
    bench.link.Script({0x01, 0x05}, answers);
    auto pid = Mode01Pid(bench.context, 0x05);
    pid->AddValidEcuAddress(0x7E8);
    pid->AddValidEcuAddress(0x7E9);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid->Scan(false, 0));
    EXPECT_EQ(c.expected, pid->GetPidValue().metricValue);
  }
}

TEST_F(ObdiiPidObdiiTest, UnknownValidationModeIsRefused) {
  ObdiiContext context;
  auto pid = Mode01Pid(context, 0x0C);
  pid->SetValidationMode(7);
  EXPECT_EQ(OBDII_STATUS_UNSUPPORTED_VALIDATION_MODE, pid->PrimaryValidate());
}

}  // namespace

// The discovery's bitmaps take each the ECUs' answers and the protocol's
// answer gap, not the response time-out after the last answer.
TEST_F(ObdiiPidObdiiTest, DiscoveryTakesTheBitmapsAtTheVehiclesPace) {
  struct Case {
    SimBus bus;
    int64_t perRequestMs;  // the slower ECU's delay (20 ms), the answers' bus time, P2 max
  } cases[] = {
      {SimBus::Can11Bit500, 20 + 1 + ObdiiInterface::kCanAnswerGapMs},
      // P3 min, the request's bytes with P4 between them, two answers of ten bytes.
      {SimBus::Iso9141, 55 + 31 + 20 + 20 + ObdiiInterface::kKLineAnswerGapMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bus));
    SimVehicleBench bench(c.bus);
    bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
    auto pid = Mode01Pid(bench.context, 0x0C);
    const int64_t start = bench.clock.Now();
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid->RequestSupportedPids());
    const int64_t requests = static_cast<int64_t>(bench.link.Sent().size());
    EXPECT_GT(requests, 1);
    EXPECT_LE(bench.clock.Now() - start, requests * c.perRequestMs);
  }
}

// A bitmap after the first is answered by the ECUs whose last bitmap
// announced it: once they have, nothing more is waited for.
TEST_F(ObdiiPidObdiiTest, LaterBitmapsEndAtTheAnswersOfTheEcusThatAnnouncedThem) {
  struct Case {
    SimBus bus;
    int64_t firstMs;  // both ECUs' answers (the slower one's 20 ms) and P2 max
    int64_t laterMs;  // the engine ECU's answer (12 ms) alone
  } cases[] = {
      {SimBus::Can11Bit500, 20 + 1 + ObdiiInterface::kCanAnswerGapMs, 12 + 1},
      // P3 min, the request's bytes with P4 between them, answers of ten bytes.
      {SimBus::Iso9141, 55 + 31 + 20 + 20 + ObdiiInterface::kKLineAnswerGapMs, 55 + 31 + 12 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bus));
    SimVehicleBench bench(c.bus);
    bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
    auto pid = Mode01Pid(bench.context, 0x0C);
    const int64_t start = bench.clock.Now();
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid->RequestSupportedPids());
    const int64_t requests = static_cast<int64_t>(bench.link.Sent().size());
    ASSERT_GT(requests, 1);
    EXPECT_LE(bench.clock.Now() - start, c.firstMs + (requests - 1) * c.laterMs);
  }
}

// Validation of an announced PID ends once every ECU that announced it has
// answered, also when an answer is too short for the value.
TEST_F(ObdiiPidObdiiTest, ValidationEndsOnceEveryAnnouncingEcuHasAnswered) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
  struct Case {
    const char* what;
    int32_t startByte;
    size_t ecus;
  } cases[] = {{"the value", 0, 1}, {"a second byte the answer lacks", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto trim = Mode01Pid(bench.context, 0x06);
    trim->SetPosition(2, c.startByte, 7, 8);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, trim->IsPidSupportedThroughMode01Pid00());
    ASSERT_EQ(1u, trim->GetEcusSupportingThisPidThroughMode01Pid00().GetCount());
    trim->SetValidationMode(OBDII_VALIDATION_NORMAL);
    const int64_t start = bench.clock.Now();
    trim->PrimaryValidate();
    EXPECT_EQ(c.ecus, trim->GetValidEcuCount());
    // The engine ECU's 12 ms and the frame's time, no answer gap after it.
    EXPECT_LT(bench.clock.Now() - start, ObdiiInterface::kCanAnswerGapMs);
  }
}

// A link that hears the CAN bus itself knows after P2CAN that no ECU will
// answer a functional request (SAE J1979); an adapter's answers may come as
// late as the response time-out.
TEST_F(ObdiiPidObdiiTest, AScanNoEcuAnswersEndsAtTheLinksAnswerTime) {
  struct DirectLink : SimVehicleInterface {
    using SimVehicleInterface::SimVehicleInterface;
    bool HearsTheBusDirectly() const override { return true; }
  };
  struct Case {
    const char* what;
    bool direct;
    int64_t waitMs;
  } cases[] = {
      {"hears the bus", true, ObdiiInterface::kCanAnswerGapMs},
      {"adapter", false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YVirtualClock clock(SimVehicleBench::kStartMs);
    ObdiiContext context;
    context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
    SimVehicle vehicle(SimVehicleBench::Config(SimBus::Can11Bit500));
    std::unique_ptr<SimVehicleInterface> link(c.direct ? new DirectLink(vehicle, &context)
                                                       : new SimVehicleInterface(vehicle, &context));
    link->OpenConnection(OBDII_PROTOCOL_ALL_OBDII);
    context.SetObdiiLink(link.get());
    auto unanswered = Mode01Pid(context, 0x5C);
    const int64_t start = clock.Now();
    EXPECT_EQ(OBDII_STATUS_TIMEOUT, unanswered->Scan(false, 0));
    EXPECT_EQ(start + c.waitMs, clock.Now());
    context.SetObdiiLink(nullptr);
  }
}

// A run of freeze-frame scans reads the frame's service $02 bitmaps once and
// asks only for the PIDs the frame holds; any other request in between
// makes the next run read them again.
TEST_F(ObdiiPidObdiiTest, FreezeFrameScansAskOnlyForWhatTheFrameHolds) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  auto held = Mode01Pid(bench.context, 0x0D);
  auto notHeld = Mode01Pid(bench.context, 0x10);
  auto alsoNotHeld = Mode01Pid(bench.context, 0x1F);
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_SUPPORTED, notHeld->Scan(true, 0));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, held->Scan(true, 0));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_SUPPORTED, alsoNotHeld->Scan(true, 0));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x02, 0x00, 0x00}, {0x02, 0x0D, 0x00}}), TakeSentRequests(bench.link));

  ASSERT_EQ(OBDII_STATUS_SUCCESS, held->Scan(false, 0));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_SUPPORTED, notHeld->Scan(true, 0));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x01, 0x0D}, {0x02, 0x00, 0x00}}), TakeSentRequests(bench.link));
}

// The connection's upkeep between two runs (the vehicle ping after a
// silence) is no request of a run: the second run asks for its PID alone.
// A new connection reads the bitmaps again.
TEST_F(ObdiiPidObdiiTest, FreezeFrameRunsOnOneConnectionShareTheBitmapsAcrossItsUpkeep) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  const PingingSystem pinging(bench);
  auto held = Mode01Pid(bench.context, 0x0D);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, held->Scan(true, 0));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x02, 0x00, 0x00}, {0x02, 0x0D, 0x00}}), TakeSentRequests(bench.link));

  bench.clock.Advance(ObdiiInterface::kPingSilenceMs);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, bench.link.PingVehicle());
  ASSERT_EQ(1u, TakeSentRequests(bench.link).size());
  bench.link.ReceiveAllMessages(100);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, held->Scan(true, 0));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x02, 0x0D, 0x00}}), TakeSentRequests(bench.link));

  bench.context.SetObdiiLink(nullptr);
  bench.context.SetObdiiLink(&bench.link);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, held->Scan(true, 0));
  EXPECT_EQ((std::vector<std::vector<uint8_t>>{{0x02, 0x00, 0x00}, {0x02, 0x0D, 0x00}}), TakeSentRequests(bench.link));
}

// A freeze-frame scan expects the answers of the ECUs whose frame holds the
// PID, not of every ECU that serves it live: the next request goes out at
// once, without waiting out the response time-out for an answer no ECU owes.
TEST_F(ObdiiPidObdiiTest, FreezeFrameScansExpectTheEcusThatHoldThePid) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  bench.context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 300);
  auto speed = Mode01Pid(bench.context, 0x0D);
  speed->SetValidationMode(OBDII_VALIDATION_AGGRESSIVE);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, speed->PrimaryValidate());
  ASSERT_EQ(2u, speed->GetValidEcuCount());
  auto rpm = Mode01Pid(bench.context, 0x0C);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, speed->Scan(true, 0));
  const int64_t start = bench.clock.Now();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, rpm->Scan(true, 0));
  // The engine ECU's 12 ms and the frame's time.
  EXPECT_LT(bench.clock.Now() - start, ObdiiInterface::kCanAnswerGapMs);
}
