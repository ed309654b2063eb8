#pragma once
// What every driver test asks of a connected driver, and a simulated adapter
// that answers from a script.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessage.h"
#include "simulator/SimSerialDevice.h"

// Mode $01 PID $0C through the engine's request path: the simulated engine
// speed, which idles or drives between a few hundred and a few thousand rpm.
inline void ExpectEngineSpeed(ObdiiInterface& driver) {
  ObdiiJ1979Message request(0x01, 0x0C);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  driver.SetExpectedResponseCount(1);
  ASSERT_TRUE(driver.SendMessage(request, true));
  ObdiiMessage answer;
  ASSERT_TRUE(driver.ReceiveResponse(request, answer, 1000));
  ASSERT_EQ(4u, answer.GetDataByteCount());
  EXPECT_EQ(0x41, answer.GetDataByte(0));
  EXPECT_EQ(0x0C, answer.GetDataByte(1));
  const uint32_t rpm = (answer.GetDataByte(2) * 256u + answer.GetDataByte(3)) / 4;
  EXPECT_GT(rpm, 0u);
  EXPECT_LT(rpm, 8000u);
}

// Sends the bytes it is given, when their time comes, and keeps what the host wrote.
class ScriptedDevice : public SimSerialDevice {
 public:
  void Write(const uint8_t* bytes, size_t count, uint32_t, int64_t) override {
    written.insert(written.end(), bytes, bytes + count);
  }
  void Put(const std::vector<uint8_t>& bytes, int64_t atMs = 0) { Send(bytes, atMs); }

  std::vector<uint8_t> written;
};
