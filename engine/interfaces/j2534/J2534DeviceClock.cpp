#include "engine/interfaces/j2534/J2534DeviceClock.h"

#include <algorithm>

int64_t J2534DeviceClock::ToLocalMs(uint32_t deviceMicros, int64_t arrivalMs) {
  if (deviceMicros == 0) return arrivalMs;
  const int64_t arrivalMicros = arrivalMs * 1000;
  if (anchored_) {
    // A step of the counter is taken signed: a wrap moves forward, a message
    // stamped a little before the previous one moves back.
    deviceMicros_ += int32_t(deviceMicros - lastStamp_);
    offsetMicros_ = std::min(offsetMicros_, arrivalMicros - deviceMicros_);
  } else {
    deviceMicros_ = deviceMicros;
    offsetMicros_ = arrivalMicros - deviceMicros_;
    anchored_ = true;
  }
  lastStamp_ = deviceMicros;
  if (arrivalMicros - (deviceMicros_ + offsetMicros_) > kMaxLagMs * 1000) offsetMicros_ = arrivalMicros - deviceMicros_;
  const int64_t local = deviceMicros_ + offsetMicros_;
  // Whole milliseconds, rounded down: never past the arrival.
  return local >= 0 ? local / 1000 : -((-local + 999) / 1000);
}
