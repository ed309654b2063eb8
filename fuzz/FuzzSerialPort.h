#pragma once
// A serial port for the adapter targets: it first talks to a simulated
// adapter (so that a driver can connect), then hands the driver the
// fuzzer's bytes. Waiting for a byte moves the virtual clock; a flush keeps
// the fuzzer's bytes, so that every byte reaches the parser.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "foundation/YTime.h"
#include "simulator/SimSerialDevice.h"

class FuzzSerialPort : public ObdiiDataPortRs232Posix {
 public:
  explicit FuzzSerialPort(SimSerialDevice* device = nullptr) : device_(device) {}

  // From now on the port reads these bytes and nothing else.
  void Put(const std::vector<uint8_t>& bytes) {
    device_ = nullptr;
    input_.assign(bytes.begin(), bytes.end());
  }
  bool IsEmpty() const { return input_.empty(); }

  bool Open(const char*) override { return true; }
  bool Close() override { return true; }
  bool SetCommParameters(uint32_t baudRate, uint32_t, ObdiiSerialParity, uint32_t, bool) override {
    rate_ = baudRate;
    return true;
  }
  bool ReadByte(uint8_t& byte) override {
    if (device_ ? device_->Read(YTimeGetMonotonicMs(), byte) : Take(byte)) return true;
    YSleep(1);
    return false;
  }
  bool WriteByte(uint8_t byte) override { return WriteBuffer(&byte, 1); }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    for (count = 0; count < size && ReadByte(static_cast<uint8_t*>(buffer)[count]);) ++count;
    return true;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    if (device_) device_->Write(static_cast<const uint8_t*>(buffer), size, rate_, YTimeGetMonotonicMs());
    return true;
  }
  bool Purge() override {
    uint8_t byte = 0;
    while (device_ && device_->Read(YTimeGetMonotonicMs(), byte)) {
    }
    return true;
  }

 private:
  bool Take(uint8_t& byte) {
    if (input_.empty()) return false;
    byte = input_.front();
    input_.pop_front();
    return true;
  }

  SimSerialDevice* device_;
  uint32_t rate_ = 0;
  std::deque<uint8_t> input_;
};
