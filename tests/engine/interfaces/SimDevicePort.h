#pragma once
// A serial data port wired to a simulated adapter in the same thread: what
// the driver writes reaches the adapter with the rate last set, and a read
// that finds nothing waits one millisecond of the monotonic clock, so that
// a virtual clock moves on and every time-out runs in virtual time.
#include <cstdint>
#include <vector>

#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "foundation/YTime.h"
#include "simulator/SimSerialDevice.h"

class SimDevicePort : public ObdiiDataPortRs232Posix {
 public:
  explicit SimDevicePort(SimSerialDevice& device) : device_(device) {}

  bool Open(const char*) override { return true; }
  bool Close() override { return true; }
  bool SetCommParameters(uint32_t baudRate, uint32_t, ObdiiSerialParity, uint32_t, bool) override {
    if (refuseRates) return false;
    rate_ = baudRate;
    rates_.push_back(baudRate);
    return true;
  }

  bool ReadByte(uint8_t& byte) override {
    if (device_.Read(YTimeGetMonotonicMs(), byte)) return true;
    YSleep(1);
    return false;
  }
  bool WriteByte(uint8_t byte) override { return WriteBuffer(&byte, 1); }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    for (count = 0; count < size && ReadByte(static_cast<uint8_t*>(buffer)[count]);) ++count;
    return true;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    written_.insert(written_.end(), bytes, bytes + size);
    device_.Write(bytes, size, rate_, YTimeGetMonotonicMs());
    return true;
  }
  bool Purge() override {
    uint8_t byte = 0;
    while (device_.Read(YTimeGetMonotonicMs(), byte)) {
    }
    return true;
  }

  bool refuseRates = false;
  uint32_t Rate() const { return rate_; }
  // Every rate set, in order.
  const std::vector<uint32_t>& Rates() const { return rates_; }
  const std::vector<uint8_t>& Written() const { return written_; }

 private:
  SimSerialDevice& device_;
  uint32_t rate_ = 0;
  std::vector<uint32_t> rates_;
  std::vector<uint8_t> written_;
};
