#pragma once
// A pass-thru device stamps every message with its own clock when the
// message comes off the vehicle: microseconds on a 32-bit counter that wraps
// after about 71 minutes. The moment the message is read here can be much
// later on a busy machine (the reading thread waits for a processor), and a
// value's time then says when the program got round to it, not when the
// vehicle answered. So a message's time is the device's stamp, placed on the
// program's millisecond clock.
//
// The device's counter is unwrapped; its offset to the local clock is the
// smallest seen (that of the message that came through fastest), so a time
// is never later than the message's arrival and the stamps' spacing is the
// device's. A message without a stamp (0) keeps its arrival; a stamp lagging
// its arrival by more than kMaxLagMs (a device that restarted its counter)
// places the clock afresh at that arrival.
#include <cstdint>

class J2534DeviceClock {
 public:
  static constexpr int64_t kMaxLagMs = 5000;

  // The local time, in milliseconds, of a message stamped deviceMicros that
  // was read at arrivalMs.
  int64_t ToLocalMs(uint32_t deviceMicros, int64_t arrivalMs);
  // A new channel: the device may count from anywhere.
  void Reset() { anchored_ = false; }

 private:
  bool anchored_ = false;
  uint32_t lastStamp_ = 0;
  int64_t deviceMicros_ = 0;  // the counter unwrapped
  int64_t offsetMicros_ = 0;  // local minus device
};
