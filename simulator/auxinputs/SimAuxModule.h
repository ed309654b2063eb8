#pragma once
// A sensor module on a simulated serial line: it ignores what the host
// sends and puts out the bytes it is given at the line's pace (ten bit
// times a byte), either once or as a frame repeated every period.
#include <cstdint>
#include <vector>

#include "simulator/SimSerialDevice.h"

class SimAuxModule : public SimSerialDevice {
 public:
  explicit SimAuxModule(uint32_t baudRate) : baudRate_(baudRate) {}

  void Write(const uint8_t*, size_t, uint32_t, int64_t) override {}

  // The bytes go out one after another from `atMs` on.
  void Transmit(const std::vector<uint8_t>& bytes, int64_t atMs);
  // The frame goes out every periodMs from `firstMs` on, until replaced
  // (an empty frame stops the stream).
  void Repeat(const std::vector<uint8_t>& frame, int64_t firstMs, int64_t periodMs);
  // How many repeated frames have gone out.
  uint64_t RepeatCount() const { return repeats_; }

 protected:
  void Poll(int64_t nowMs) override;

 private:
  uint32_t baudRate_;
  std::vector<uint8_t> frame_;
  int64_t nextMs_ = 0;
  int64_t periodMs_ = 0;
  uint64_t repeats_ = 0;
};
