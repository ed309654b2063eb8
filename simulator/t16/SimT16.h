#pragma once
// A simulated T16 interface in front of the simulated vehicle. It takes
// request frames (destination, command, byte count, data, sum check),
// puts the request on the vehicle's bus and answers with 14-byte response
// frames: the vehicle's answers, the battery voltage, or an error response.
// Bus time is virtual: every request moves it on by the collection window,
// so answers are the same on every run.
#include <cstdint>
#include <mutex>
#include <vector>

#include "simulator/SimVehicle.h"

struct SimT16Config {
  uint8_t address = 34;          // requests to another destination get no answer
  uint8_t batteryByte = 0x3C;    // 60 x 0.23 V = 13.8 V
  uint8_t version = 0x12;        // byte 2 of error responses
  uint8_t capabilities = 0x0F;   // byte 4 of error responses
  int collectMs = 200;           // how long the interface gathers the vehicle's answers
};

class SimT16 {
 public:
  using Frame = std::vector<uint8_t>;

  SimT16(SimVehicle& vehicle, const SimT16Config& config = SimT16Config());

  // One request frame (15 bytes; a 16th byte, as on USB, is ignored).
  // Returns the response frames in order; none for a frame of another
  // destination or a short frame.
  std::vector<Frame> Handle(const Frame& request);

  // The next `count` requests are answered with error 2 (bad sum check in
  // the request), whatever they hold.
  void FailSumChecks(int count);
  void SetBatteryByte(uint8_t value);
  void SetAddress(uint8_t value);
  // Every request frame received, as received.
  std::vector<Frame> Requests() const;
  void ClearRequests();

 private:
  Frame Response(uint8_t command, const uint8_t* data, size_t count) const;
  Frame Error(uint8_t code) const;
  std::vector<Frame> Vehicle(uint8_t command, const uint8_t* data, size_t count);
  std::vector<Frame> Collect(uint8_t responseCommand, bool firstOnly);

  SimVehicle& vehicle_;
  SimT16Config config_;
  mutable std::mutex mutex_;
  std::vector<Frame> requests_;
  int sumCheckFailures_ = 0;
  int64_t nowMs_ = 0;
};

// The sum of bytes first..last, modulo 256.
uint8_t SimT16SumCheck(const uint8_t* bytes, size_t first, size_t last);
