// A message's time is the device's stamp on the local clock: the spacing of
// the device's stamps survives a reading thread that lags, the counter's
// wrap, and a device that restarts its counter or does not stamp at all.
#include "engine/interfaces/j2534/J2534DeviceClock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Message {
  uint32_t deviceMicros;
  int64_t arrivalMs;
  int64_t expectedMs;
};

struct ClockCase {
  const char* name;
  std::vector<Message> messages;
};

const ClockCase kCases[] = {
    // Answers 50 ms apart at the device, read 3 ms after each; then two read
    // late together (the thread waited 400 ms): they keep their spacing.
    {"a late read keeps the device's spacing",
     {{1'000'000, 10'003, 10'003},
      {1'050'000, 10'053, 10'053},
      {1'100'000, 10'500, 10'103},
      {1'150'000, 10'500, 10'153},
      {1'200'000, 10'203, 10'203}}},
    // The first read was the slow one: a faster one moves the clock back to
    // it, so no time lies after its arrival.
    {"the fastest message sets the offset",
     {{2'000'000, 5'300, 5'300}, {2'100'000, 5'101, 5'101}, {2'200'000, 5'201, 5'201}}},
    // The 32-bit microsecond counter wraps after 4294.967296 s.
    {"the counter wraps forward",
     {{4'294'000'000u, 100'000, 100'000}, {32'704, 101'000, 101'000}, {532'704, 101'900, 101'500}}},
    // Indications can be stamped a little before the answer read before them.
    {"a message stamped earlier stays earlier",
     {{3'000'000, 1'000, 1'000}, {2'990'000, 1'001, 990}}},
    // A device that restarted its counter lags by far more than a busy
    // machine does: the clock is placed afresh at the arrival.
    {"a restarted counter is placed afresh",
     {{60'000'000, 70'000, 70'000}, {1'000'000, 70'100, 70'100}, {1'050'000, 70'150, 70'150}}},
    // No stamp: the arrival.
    {"an unstamped message keeps its arrival", {{0, 42, 42}, {0, 99, 99}}},
};

class J2534DeviceClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(J2534DeviceClockTest, PlacesEachMessage) {
  J2534DeviceClock clock;
  for (const Message& m : GetParam().messages)
    EXPECT_EQ(clock.ToLocalMs(m.deviceMicros, m.arrivalMs), m.expectedMs) << m.deviceMicros << " at " << m.arrivalMs;
}

INSTANTIATE_TEST_SUITE_P(Messages, J2534DeviceClockTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(J2534DeviceClock, ANewChannelPlacesTheClockAfresh) {
  J2534DeviceClock clock;
  EXPECT_EQ(clock.ToLocalMs(5'000'000, 1'000), 1'000);
  clock.Reset();
  // The same device time read much later belongs to the new channel's count.
  EXPECT_EQ(clock.ToLocalMs(5'000'000, 3'000), 3'000);
  EXPECT_EQ(clock.ToLocalMs(5'020'000, 3'025), 3'020);
}

}  // namespace
