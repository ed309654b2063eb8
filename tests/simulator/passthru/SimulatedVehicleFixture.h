/*
 * Wraps the J2534 calls of a pass-thru session so that a test can open a device, connect a
 * channel, set filters and exchange messages in a few lines. OpenVehicle has to come first,
 * because it fills the device_ that Connect passes on; the channel number from Connect then goes
 * into the filter, write and read calls. Exchange joins Write and Collect and reduces the messages
 * to their bytes.
 */
#pragma once
// A test fixture holding the simulated vehicle's pass-thru library, loaded
// like a driver loads it, with the device opened on a chosen configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/simulator/passthru/PassThruLibrary.h"
#include "tests/support/passthru/PassThruTestLibraries.h"

class SimulatedVehicleTest : public ::testing::Test {
 protected:
  SimulatedVehicleTest() : lib_(PASSTHRU_TEST_SIMULATED_VEHICLE) {}

  // A test that closes the device itself must clear open_, or a second Close here is expected to
  // succeed. Removing the variable keeps one test's vehicle out of the next.
  void TearDown() override {
    if (open_) {
      EXPECT_EQ(STATUS_NOERROR, lib_.Close(device_));
    }
    unsetenv("VEXDRAL_SIM_CONFIG");
  }

  // Opens the device on a vehicle configuration ("" for the default vehicle).
  void OpenVehicle(const char* config = "") {
    // A failed ASSERT leaves only this function and the test body carries on, so open_ is set
    // last, once there is a device for TearDown to close.
    ASSERT_TRUE(lib_.Loaded()) << dlerror();
    setenv("VEXDRAL_SIM_CONFIG", config, 1);
    ASSERT_EQ(STATUS_NOERROR, lib_.Open(nullptr, &device_)) << LastError();
    open_ = true;
  }

  std::string LastError() {
    char text[80] = {};
    lib_.GetLastError(text);
    return text;
  }

  unsigned long Connect(unsigned long protocol, unsigned long flags, unsigned long baudRate) {
    unsigned long channel = 0;
    EXPECT_EQ(STATUS_NOERROR, lib_.Connect(device_, protocol, flags, baudRate, &channel)) << LastError();
    return channel;
  }

  // Returns the library's raw status, so that a test can expect an error as well as success. The
  // flow control message goes along for FLOW_CONTROL_FILTER alone; other types get null.
  long StartFilter(unsigned long channel, unsigned long type, unsigned long protocol, const std::vector<uint8_t>& mask,
                   const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& flowControl = {},
                   unsigned long txFlags = 0, unsigned long* id = nullptr) {
    PASSTHRU_MSG m = PassThruMessage(protocol, mask, txFlags);
    PASSTHRU_MSG p = PassThruMessage(protocol, pattern, txFlags);
    PASSTHRU_MSG f = PassThruMessage(protocol, flowControl, txFlags);
    unsigned long filterId = 0;
    return lib_.StartMsgFilter(channel, type, &m, &p, type == FLOW_CONTROL_FILTER ? &f : nullptr,
                               id ? id : &filterId);
  }

  // An ISO 15765 channel with the flow control filters of both ECUs.
  unsigned long ConnectIso15765(bool extended = false) {
    const unsigned long flags = extended ? (unsigned long)CAN_29BIT_ID : 0ul;
    const unsigned long channel = Connect(ISO15765, flags, 500000);
    const unsigned long txFlags = flags | ISO15765_FRAME_PAD;
    // An all-ones mask makes each filter match one identifier exactly. The 11-bit pairs answer
    // 0x7E8 on 0x7E0 and 0x7E9 on 0x7E1, eight lower; the 29-bit pairs swap the last two bytes, so
    // 18 DA F1 10 is answered on 18 DA 10 F1.
    const std::vector<uint8_t> all = {0xFF, 0xFF, 0xFF, 0xFF};
    if (extended) {
      EXPECT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, all, {0x18, 0xDA, 0xF1, 0x10},
                                            {0x18, 0xDA, 0x10, 0xF1}, txFlags));
      EXPECT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, all, {0x18, 0xDA, 0xF1, 0x18},
                                            {0x18, 0xDA, 0x18, 0xF1}, txFlags));
    } else {
      EXPECT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, all, {0, 0, 0x07, 0xE8},
                                            {0, 0, 0x07, 0xE0}, txFlags));
      EXPECT_EQ(STATUS_NOERROR, StartFilter(channel, FLOW_CONTROL_FILTER, ISO15765, all, {0, 0, 0x07, 0xE9},
                                            {0, 0, 0x07, 0xE1}, txFlags));
    }
    return channel;
  }

  long Write(unsigned long channel, const PASSTHRU_MSG& message) {
    PASSTHRU_MSG m = message;
    unsigned long n = 1;
    return lib_.WriteMsgs(channel, &m, &n, 100);
  }

  // Every message that arrives until the channel has been quiet for `quietMs`.
  std::vector<PASSTHRU_MSG> Collect(unsigned long channel, unsigned long quietMs = 250) {
    std::vector<PASSTHRU_MSG> messages;
    for (;;) {
      PASSTHRU_MSG m;
      unsigned long n = 1;
      // The wait starts anew for each message, so the total time grows with the traffic, and
      // quietMs bounds only the gap between messages.
      const long status = lib_.ReadMsgs(channel, &m, &n, quietMs);
      if (n == 0) {
        EXPECT_EQ(ERR_TIMEOUT, status);
        return messages;
      }
      EXPECT_EQ(STATUS_NOERROR, status);
      messages.push_back(m);
    }
  }

  // The answers (indications left out) to one request.
  std::vector<std::vector<uint8_t>> Exchange(unsigned long channel, const PASSTHRU_MSG& request) {
    std::vector<std::vector<uint8_t>> answers;
    EXPECT_EQ(STATUS_NOERROR, Write(channel, request)) << LastError();
    for (const PASSTHRU_MSG& m : Collect(channel)) {
      if (!PassThruIsIndication(m)) answers.push_back(PassThruBytes(m));
    }
    return answers;
  }

  PassThruLibrary lib_;
  unsigned long device_ = 0;
  bool open_ = false;
};
