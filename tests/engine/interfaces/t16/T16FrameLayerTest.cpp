// The driver's frames on a scripted port under a virtual clock: request
// bytes, the sum checks, the response time-outs and the sum-check resends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiOptions.h"
#include "engine/interfaces/t16/T16Frame.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/interfaces/t16/T16TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Drives the frame functions directly, without opening a connection. The port records each write
// and calls its answer function to learn which bytes arrive, and how many milliseconds later.
class T16FrameLayer : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    port_ = new ScriptedT16Port;
    driver_.SetDataPort(port_);
    driver_.SetContext(&context_);
  }

  // Every request is answered at once with the battery response.
  void AnswerBattery(uint8_t value) {
    port_->answer = [value](const Bytes&) {
      return std::vector<ScriptedT16Port::Arrival>{{0, T16ResponseFrame(0x83, {value})}};
    };
  }

  YVirtualClock clock_;
  // Declared before the driver, which is given its address, so that it is destroyed after it.
  ObdiiContext context_;
  ObdiiInterfaceT16 driver_{"T16"};
  ScriptedT16Port* port_ = nullptr;
};

TEST_F(T16FrameLayer, TheBatteryRequestIsFifteenExactBytes) {
  AnswerBattery(0x3C);
  double volts = 0;
  ASSERT_EQ(1, driver_.T16GetBatteryVoltage(&volts));
  // One step of the battery byte is 0.23 V: 0x3C is 60, and 60 * 0.23 = 13.8.
  EXPECT_DOUBLE_EQ(13.8, volts);
  ASSERT_EQ(1u, port_->writes.size());
  // Destination, command, twelve data bytes and the sum. With no data the sum equals the command,
  // 0x83.
  EXPECT_EQ(Bytes({0x22, 0x83, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x83}), port_->writes[0]);
}

// 300 is 0x12C and gives 0x2C, 34.9 loses its fraction and gives 0x22, and -1 wraps to 0xFF.
// Values with no usable integer, such as NaN, infinity or 1e300, fall back to 0x22.
TEST_F(T16FrameLayer, TheDestinationIsOptionZeroTruncatedToItsLowByte) {
  AnswerBattery(0x3C);
  struct Case {
    double option;
    uint8_t destination;
  } cases[] = {{300, 0x2C}, {34.9, 0x22}, {0, 0x00}, {255, 0xFF}, {-1, 0xFF},
               {std::numeric_limits<double>::quiet_NaN(), 0x22}, {INFINITY, 0x22}, {1e300, 0x22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    context_.GetOptions().SetOption(OBDII_OPTION_T16_DESTINATION_ADDRESS, c.option);
    // Leaves just this case's request, so that writes[0] is the one to look at.
    port_->writes.clear();
    driver_.T16IsInterfaceConnected();
    ASSERT_EQ(1u, port_->writes.size());
    EXPECT_EQ(c.destination, port_->writes[0][0]);
    // The sum check leaves the destination out.
    EXPECT_EQ(0x83, port_->writes[0][14]);
  }
}

TEST_F(T16FrameLayer, RequestsWithACountCarryItBeforeTheData) {
  const uint8_t data[] = {0x68, 0x6A, 0xF1, 0x01, 0x00};
  ASSERT_EQ(1, driver_.T16SendRequestMessage(0x49, 5, data, true));
  // The count 5 stands between the command and the data. The sum is 0x212, of which the low byte,
  // 0x12, is sent.
  const Bytes expected = {0x22, 0x49, 0x05, 0x68, 0x6A, 0xF1, 0x01, 0x00, 0, 0, 0, 0, 0, 0,
                          uint8_t(0x49 + 5 + 0x68 + 0x6A + 0xF1 + 0x01)};
  EXPECT_EQ(expected, port_->writes.back());
  // More than a frame holds is refused, nothing is written.
  const uint8_t twelve[12] = {};
  // The count takes one of the twelve bytes between command and sum, so twelve data bytes no
  // longer fit.
  EXPECT_EQ(0, driver_.T16SendRequestMessage(0x49, 12, twelve, true));
  EXPECT_EQ(1u, port_->writes.size());
}

TEST_F(T16FrameLayer, ABadSumCheckFailsTheReceive) {
  Bytes frame = T16ResponseFrame(0x82, {0x48, 0x6B, 0x10, 0x41, 0x00});
  // Byte 13 is the last of the frame and holds the sum. Flipping one bit makes it wrong whatever
  // its value was.
  frame[13] ^= 1;
  port_->answer = [frame](const Bytes&) { return std::vector<ScriptedT16Port::Arrival>{{0, frame}}; };
  // Sent to make the port deliver its answer; the receive under test follows on its own.
  driver_.T16SendRequestMessage(0x82, 0, nullptr, true);
  uint8_t command = 0;
  uint8_t data[14] = {};
  EXPECT_EQ(0, driver_.T16ReceiveResponseMessage(command, data, 500));
  EXPECT_TRUE(Printed("T16IsValidSumCheckResponse(): invalid sum check\n"));
}

// Two limits apply: the caller's time-out while nothing has come, and two seconds more once a
// frame has begun.
TEST_F(T16FrameLayer, NoByteFailsAtTheTimeOutAPartialFrameTwoSecondsLater) {
  uint8_t command = 0;
  uint8_t data[14] = {};
  int64_t start = clock_.Now();
  EXPECT_EQ(0, driver_.T16ReceiveResponseMessage(command, data, 300));
  EXPECT_GE(clock_.Now() - start, 300);
  // The upper limit leaves 10 ms of slack, so a wait that runs on well past its time-out fails as
  // well.
  EXPECT_LT(clock_.Now() - start, 310);
  EXPECT_TRUE(Printed("timeout (no data)"));

  // One byte within the time-out, nothing more.
  port_->answer = [](const Bytes&) { return std::vector<ScriptedT16Port::Arrival>{{100, {0x22}}}; };
  driver_.T16SendRequestMessage(0x83, 0, nullptr, false);
  start = clock_.Now();
  EXPECT_EQ(0, driver_.T16ReceiveResponseMessage(command, data, 300));
  // The byte comes at 100 ms, yet the wait ends at 300 + 2000 ms: the two seconds are added to the
  // time-out, not counted from the byte.
  EXPECT_GE(clock_.Now() - start, 2300);
  EXPECT_LT(clock_.Now() - start, 2310);
  EXPECT_TRUE(Printed("timeout (partial response)"));
}

TEST_F(T16FrameLayer, AFrameInPiecesIsJoined) {
  const Bytes frame = T16ResponseFrame(0x83, {0x40});
  port_->answer = [frame](const Bytes&) {
    // Five bytes come at 50 ms and the other nine at 1500 ms, so the driver has to keep the first
    // part over a long pause.
    return std::vector<ScriptedT16Port::Arrival>{{50, Bytes(frame.begin(), frame.begin() + 5)},
                                                 {1500, Bytes(frame.begin() + 5, frame.end())}};
  };
  double volts = 0;
  EXPECT_EQ(1, driver_.T16GetBatteryVoltage(&volts));
  EXPECT_DOUBLE_EQ(64 * 0.23, volts);
}

TEST_F(T16FrameLayer, ASumCheckErrorReportResendsTheSameRequestOnce) {
  int answered = 0;
  port_->answer = [&answered](const Bytes&) {
    // The first request is answered with error code 2, a sum-check error; later ones get an
    // ordinary vehicle response.
    const uint8_t code = answered++ == 0 ? 2 : 0;
    return std::vector<ScriptedT16Port::Arrival>{
        {0, code == 2 ? T16ResponseFrame(0x80, {0x12, 2, 0x0F}) : T16ResponseFrame(0x82, {0x48, 0x6B, 0x10})}};
  };
  const uint8_t request[] = {0x68, 0x6A, 0xF1, 0x01, 0x00};
  ASSERT_EQ(1, driver_.T16SendRequestMessage(0x49, 5, request, true));
  uint8_t command = 0;
  uint8_t data[14] = {};
  // One receive call covers the whole exchange: it takes the error report, resends and returns the
  // second answer.
  ASSERT_EQ(1, driver_.T16ReceiveResponseMessage(command, data, 500));
  EXPECT_EQ(0x82, command);
  ASSERT_EQ(2u, port_->writes.size());
  EXPECT_EQ(port_->writes[0], port_->writes[1]);
  // The details of the report stay readable after the resend has succeeded. The report carries the
  // version, 0x12, then the code, then the capabilities, 0x0F.
  EXPECT_EQ(2, driver_.GetLastErrorCode());
  EXPECT_EQ(0x12, driver_.GetLastErrorVersion());
  EXPECT_EQ(0x0F, driver_.GetLastInterfaceCapabilities());
  EXPECT_TRUE(Printed("Sum check error!\n"));
  EXPECT_TRUE(Printed("Retrying...\n"));
}

TEST_F(T16FrameLayer, ResendsAreBoundedThenTheReceiveFails) {
  port_->answer = [](const Bytes&) {
    return std::vector<ScriptedT16Port::Arrival>{{0, T16ResponseFrame(0x80, {0x12, 2, 0x0F})}};
  };
  EXPECT_EQ(0, driver_.T16IsInterfaceConnected());
  // The first request and three resends make four writes; the port would go on reporting the error
  // for ever.
  EXPECT_EQ(1u + ObdiiInterfaceT16::kMaxSumCheckResends, port_->writes.size());
  EXPECT_TRUE(Printed("giving up after 3 resends"));
}

TEST_F(T16FrameLayer, OtherErrorsArePassedUpWithTheirCode) {
  port_->answer = [](const Bytes&) {
    return std::vector<ScriptedT16Port::Arrival>{{0, T16ResponseFrame(0x80, {0x12, 7, 0x0F})}};
  };
  driver_.T16SendRequestMessage(0x82, 0, nullptr, true);
  uint8_t command = 0;
  uint8_t data[14] = {};
  // An error other than the sum check counts as a received response. The caller has to look for
  // command 0x80 and then finds the code in data[0].
  ASSERT_EQ(1, driver_.T16ReceiveResponseMessage(command, data, 500));
  EXPECT_EQ(0x80, command);
  EXPECT_EQ(7, data[0]);
  // A single write shows that error 7 caused no resend.
  EXPECT_EQ(1u, port_->writes.size());
  EXPECT_TRUE(Printed("ErrorCode: 0x07 (No J1850 response to the request message.)"));
  // The battery request takes only its own response command.
  EXPECT_EQ(0, driver_.T16IsInterfaceConnected());
}

TEST_F(T16FrameLayer, FramesLeftFromAnEarlierRequestAreDropped) {
  // Two ECUs answer the first request; only one answer is read.
  port_->answer = [](const Bytes& request) {
    if (request[1] == 0x83) return std::vector<ScriptedT16Port::Arrival>{{0, T16ResponseFrame(0x83, {0x3C})}};
    // Both answers arrive for one request, and the initialization takes the first. The second
    // would stand before the battery response if the driver did not drop it.
    return std::vector<ScriptedT16Port::Arrival>{{0, T16ResponseFrame(0x82, {0x48, 0x6B, 0x10})},
                                                 {0, T16ResponseFrame(0x82, {0x48, 0x6B, 0x18})}};
  };
  EXPECT_EQ(1, driver_.T16InitializeInterfaceJ1850_VPW());
  double volts = 0;
  EXPECT_EQ(1, driver_.T16GetBatteryVoltage(&volts));
  EXPECT_DOUBLE_EQ(13.8, volts);
}

// The scripted port will do for single frames, but opening and detection check the port's type
// first and refuse it.
TEST_F(T16FrameLayer, AnUnsupportedPortTypeIsRefused) {
  EXPECT_EQ(OBDII_STATUS_INVALID_DATA_PORT_TYPE, driver_.OpenConnection(OBDII_PROTOCOL_ALL_OBDII));
  EXPECT_EQ(OBDII_STATUS_INVALID_DATA_PORT_TYPE, driver_.DetectT16(0x22));
  EXPECT_TRUE(Printed("The T16 interface doesn't support this data port type!\n"));
}

TEST(T16Frame, ParsesOnlyWholeFramesWithAGoodSumCheck) {
  const Bytes frame = T16ResponseFrame(0x82, {0x48, 0x6B, 0x10, 0x41, 0x00, 0xBE});
  T16Response response;
  ASSERT_TRUE(T16ParseResponseFrame(frame.data(), frame.size(), response));
  EXPECT_EQ(0x82, response.command);
  EXPECT_EQ(0xBE, response.data[5]);
  // One byte less than a frame, then no buffer at all; both are refused although nothing in the
  // frame itself is wrong.
  EXPECT_FALSE(T16ParseResponseFrame(frame.data(), 13, response));
  EXPECT_FALSE(T16ParseResponseFrame(nullptr, 14, response));
  Bytes changed = frame;
  changed[0] = 0x99;  // the destination is outside the sum check
  EXPECT_TRUE(T16ParseResponseFrame(changed.data(), changed.size(), response));
  // Byte 5 is inside the sum check, so one changed bit there is enough to have the frame refused.
  changed[5] ^= 0x40;
  EXPECT_FALSE(T16ParseResponseFrame(changed.data(), changed.size(), response));
}

}  // namespace
