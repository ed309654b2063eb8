#pragma once
// A simulated adapter on a serial line, byte for byte, in the caller's time:
// the host's bytes go in with the line rate they were sent at, and the
// adapter's bytes come out once their time has come. Nothing runs in a
// thread of its own, so a test on a virtual clock sees the same bytes at the
// same times on every run.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class SimSerialDevice {
 public:
  virtual ~SimSerialDevice() = default;

  // Bytes the host wrote at `lineRate` baud (0 on a line without a rate).
  virtual void Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) = 0;

  // The next byte the adapter has sent by `nowMs`.
  bool Read(int64_t nowMs, uint8_t& byte) {
    Poll(nowMs);
    if (output_.empty() || output_.front().atMs > nowMs) return false;
    byte = output_.front().byte;
    output_.pop_front();
    return true;
  }

 protected:
  // Lets the adapter pass on what the vehicle has sent by `nowMs`.
  virtual void Poll(int64_t nowMs) { (void)nowMs; }

  void Send(const std::vector<uint8_t>& bytes, int64_t atMs) {
    for (uint8_t byte : bytes) output_.push_back({atMs, byte});
  }

 private:
  struct Arrival {
    int64_t atMs;
    uint8_t byte;
  };
  std::deque<Arrival> output_;
};
