#pragma once
// The tester's side of the bus, at the message level: sends requests with
// the right header or transport bytes and joins the ECUs' frames into
// answers, sending the flow control that long CAN answers need. Front ends
// that present whole messages (pass-thru, adapter fakes) and tests use it.
#include <cstdint>
#include <map>
#include <vector>

#include "simulator/SimVehicle.h"

struct SimAnswer {
  uint32_t source = 0;          // CAN identifier, or the line source address
  std::vector<uint8_t> header;  // CAN: 4 identifier bytes; line: the 3 header bytes
  std::vector<uint8_t> data;    // service bytes, without transport bytes or check byte
  int64_t timeMs = 0;           // when its last frame was on the bus
  bool checkOk = true;          // line buses: the check byte was right
};

class SimTester {
 public:
  explicit SimTester(SimVehicle& vehicle) : vehicle_(vehicle) {}

  // The flow control sent for long CAN answers.
  void SetFlowControl(uint8_t status, uint8_t blockSize, uint8_t separationTime);

  // Sends a request to every ECU (functional), or to one: on CAN `target` is
  // the physical request identifier ($7E0...), elsewhere the ECU address.
  void Send(const std::vector<uint8_t>& data, int64_t nowMs, int target = -1);
  // The next complete answer on the bus at or before `nowMs`.
  bool Poll(int64_t nowMs, SimAnswer& out);
  // Sends the request and collects every answer until the bus has been quiet
  // for `quietMs`, moving time forward as it goes; `nowMs` ends at the last
  // moment looked at.
  std::vector<SimAnswer> Exchange(const std::vector<uint8_t>& data, int64_t& nowMs, int target = -1,
                                  int quietMs = 1000);

 private:
  struct Partial {
    std::vector<uint8_t> data;
    size_t expected = 0;
    uint8_t sequence = 0;
    int inBlock = 0;  // consecutive frames since the last flow control
  };
  void SendFlowControl(uint32_t responseId, int64_t atMs);
  bool JoinCan(const SimFrame& frame, SimAnswer& out);

  SimVehicle& vehicle_;
  uint8_t fcStatus_ = 0;
  uint8_t fcBlockSize_ = 0;
  uint8_t fcSeparation_ = 0;
  std::map<uint32_t, Partial> partial_;
};
