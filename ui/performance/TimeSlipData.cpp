/*
 * Pairs the run-file keys with pointers to the members that hold their values, so a loop over the
 * table can read or write a slip's doubles without naming them.
 */
#include "ui/performance/TimeSlipData.h"

// The row order is the file order. A row beyond 17 does not compile, but a removed one leaves a
// last entry with a null key and a null member pointer.
const TimeSlipField kTimeSlipFields[17] = {
    {"reaction_time", &TimeSlipData::reaction_time},
    {"sixty_foot_time", &TimeSlipData::sixty_foot_time},
    {"zero_to_sixty_time", &TimeSlipData::zero_to_sixty_time},
    {"three_thirty_foot_time", &TimeSlipData::three_thirty_foot_time},
    {"eighth_mile_time", &TimeSlipData::eighth_mile_time},
    {"eighth_mile_speed", &TimeSlipData::eighth_mile_speed},
    {"thousand_foot_time", &TimeSlipData::thousand_foot_time},
    {"quarter_mile_time", &TimeSlipData::quarter_mile_time},
    {"quarter_mile_speed", &TimeSlipData::quarter_mile_speed},
    {"twenty_meter_time", &TimeSlipData::twenty_meter_time},
    {"zero_to_one_hundred_time", &TimeSlipData::zero_to_one_hundred_time},
    {"one_hundred_meter_time", &TimeSlipData::one_hundred_meter_time},
    {"two_hundred_meter_time", &TimeSlipData::two_hundred_meter_time},
    {"two_hundred_meter_speed", &TimeSlipData::two_hundred_meter_speed},
    {"three_hundred_meter_time", &TimeSlipData::three_hundred_meter_time},
    {"four_hundred_meter_time", &TimeSlipData::four_hundred_meter_time},
    {"four_hundred_meter_speed", &TimeSlipData::four_hundred_meter_speed},
};
