#pragma once
// The result of one drag-strip run: what the time slip shows, prints and
// saves. A value of 0 means the run never passed the mark. Times are seconds
// from the run's zero (the reaction time from the third amber row), speeds
// are mph for the English marks and km/h for the metric ones.
#include <cstddef>
#include <cstdint>

struct TimeSlipData {
  uint32_t time_slip_time = 0;  // calendar seconds when the run was armed
  double reaction_time = 0;
  double sixty_foot_time = 0;
  double zero_to_sixty_time = 0;
  double three_thirty_foot_time = 0;
  double eighth_mile_time = 0;
  double eighth_mile_speed = 0;
  double thousand_foot_time = 0;
  double quarter_mile_time = 0;
  double quarter_mile_speed = 0;
  double twenty_meter_time = 0;
  double zero_to_one_hundred_time = 0;
  double one_hundred_meter_time = 0;
  double two_hundred_meter_time = 0;
  double two_hundred_meter_speed = 0;
  double three_hundred_meter_time = 0;
  double four_hundred_meter_time = 0;
  double four_hundred_meter_speed = 0;
};

// The seventeen measured values under their run-file keys, in file order
// (time_slip_time, an integer, comes before them).
struct TimeSlipField {
  const char* key;
  double TimeSlipData::*value;
};
extern const TimeSlipField kTimeSlipFields[17];
