// The simulated T16's answers to single request frames.
#include <gtest/gtest.h>

#include <vector>

#include "simulator/t16/SimT16.h"

namespace {

using Frame = SimT16::Frame;

// Lays out a 15-byte request: destination, command, data length, the data padded with zeros, and
// the sum check in the last byte. The sum covers bytes 1 to 13, so not the destination. At most 11
// data bytes fit before it.
Frame Request(uint8_t command, const std::vector<uint8_t>& data, uint8_t destination = 0x22) {
  Frame frame(15, 0);
  frame[0] = destination;
  frame[1] = command;
  frame[2] = uint8_t(data.size());
  std::copy(data.begin(), data.end(), frame.begin() + 3);
  frame[14] = SimT16SumCheck(frame.data(), 1, 13);
  return frame;
}

SimVehicleConfig OnBus(SimBus bus) {
  SimVehicleConfig config;
  config.bus = bus;
  return config;
}

TEST(SimT16, AnswersOnlyWholeFramesToItsAddressWithAGoodSumCheck) {
  SimVehicle vehicle;
  SimT16 t16(vehicle);
  EXPECT_TRUE(t16.Handle(Request(0x83, {}, 0x23)).empty());
  EXPECT_TRUE(t16.Handle(Frame(14, 0x22)).empty());
  Frame bad = Request(0x83, {});
  bad[14] ^= 1;
  const std::vector<Frame> error = t16.Handle(bad);
  ASSERT_EQ(1u, error.size());
  EXPECT_EQ(0x80, error[0][1]);
  EXPECT_EQ(2, error[0][3]);
  // An answer keeps its sum check in byte 13, one before its place in a request.
  EXPECT_EQ(SimT16SumCheck(error[0].data(), 1, 12), error[0][13]);
  // The frame for another address and the 14-byte one got no answer but are still recorded, as is
  // the bad one.
  EXPECT_EQ(3u, t16.Requests().size());
}

TEST(SimT16, CommandsItDoesNotKnowOrBusesTheVehicleLacksAreErrors) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t16(vehicle);
  struct Case {
    uint8_t command;
    uint8_t code;
  } cases[] = {{0x45, 0}, {0x84, 7}, {0x01, 5}, {0x87, 12}, {0xA0, 22}};
  // Each case sends the same data, so the expected code depends on the command alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::vector<Frame> answer = t16.Handle(Request(c.command, {0x68, 0x6A, 0xF1, 0x01, 0x00}));
    ASSERT_EQ(1u, answer.size());
    EXPECT_EQ(0x80, answer[0][1]);
    EXPECT_EQ(c.code, answer[0][3]);
  }
}

TEST(SimT16, CanAnswersCarryTheIdentifierAndTheFrameData) {
  SimVehicle vehicle(OnBus(SimBus::Can11Bit500));
  SimT16 t16(vehicle);
  const std::vector<Frame> answers = t16.Handle(Request(0xA0, {0x02, 0x01, 0x00, 0, 0, 0, 0, 0}));
  ASSERT_EQ(2u, answers.size());
  for (const Frame& answer : answers) {
    EXPECT_EQ(0x88, answer[1]);
    EXPECT_EQ(0x00, answer[2]);
    EXPECT_EQ(0x07, answer[4]);
    EXPECT_EQ(0x41, answer[6]);
    EXPECT_EQ(0x00, answer[7]);
  }
  // Byte 4 is 0x07 in both answers, so byte 5 has to tell the two ECUs apart.
  EXPECT_NE(answers[0][5], answers[1][5]);
}

TEST(SimT16, FirstResponseCommandsPassOnOneAnswer) {
  SimVehicle vehicle(OnBus(SimBus::J1850Vpw));
  SimT16 t16(vehicle);
  // Two answers through 0x49 show that the single one from 0x82 below is a selection and not a
  // lone ECU answering.
  EXPECT_EQ(2u, t16.Handle(Request(0x49, {0x68, 0x6A, 0xF1, 0x01, 0x00})).size());
  const std::vector<Frame> first = t16.Handle(Request(0x82, {0x68, 0x6A, 0xF1, 0x01, 0x00}));
  ASSERT_EQ(1u, first.size());
  EXPECT_EQ(0x48, first[0][2]);
  EXPECT_EQ(0x41, first[0][5]);
}

}  // namespace
