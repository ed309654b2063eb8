/*
 * Checks a fixed set of numbered options that are stored as doubles and read back as double,
 * unsigned integer or bool. Each test starts from a new ObdiiOptions object, so writes do not
 * carry over. kOptionRows supplies the names and initial values, and the same ids are used again
 * to show that a write leaves other entries alone. Id 2 is the exception throughout: it cannot be
 * written and reads as the value of id 6.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ObdiiOptions.h"

namespace {

struct OptionRow {
  uint32_t id;
  const char* name;
  double initial;
};

const OptionRow kOptionRows[] = {
    {0, "Multiplex Engineering T16 Destination Address", 34},
    {1, "ISO & KWP Keep Alive Interval", 2500},
    {2, "Drovask Response Timeout", 200},
    {3, "Priority 2 PID Frame Wait Count", 10},
    {4, "Priority 3 PID Frame Wait Count", 5},
    {5, "Primary ECU Address", 0},
    {6, "OBD-II Response Timeout", 300},
    {7, "OBD-II Worker Timeout", 0},
    {8, "", 0},
    {9, "Enable Logging Without PID Validation", 0},
    {10, "PID Logging Retry Count", 3},
    {11, "", 0},
    {12, "Disable OBD-II Mode $09 Support", 0},
};

TEST(ObdiiOptionsTest, EntriesStartWithTheirInitialValues) {
  ObdiiOptions options;
  for (const OptionRow& row : kOptionRows) {
    SCOPED_TRACE(row.id);
    EXPECT_STREQ(row.name, ObdiiOptions::GetOptionName(row.id));
    EXPECT_EQ(row.initial, ObdiiOptions::GetOptionInitialValue(row.id));
    // No option starts at -1, so a getter that reports success without writing is noticed.
    double value = -1;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, options.GetOptionFloat64(row.id, &value));
    // Id 2 is not stored on its own: it always reads as the response timeout.
    EXPECT_EQ(row.id == 2 ? 300 : row.initial, value);
  }
}

TEST(ObdiiOptionsTest, UnknownIdsFailAndLeaveThePresetValue) {
  ObdiiOptions options;
  for (uint32_t id : {13u, 14u, 255u, std::numeric_limits<uint32_t>::max()}) {
    SCOPED_TRACE(id);
    double number = 2500;
    uint32_t integer = 34;
    bool flag = true;
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_OPTION, options.GetOptionFloat64(id, &number));
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_OPTION, options.GetOptionUint32(id, &integer));
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_OPTION, options.GetOptionBool(id, &flag));
    EXPECT_EQ(2500, number);
    EXPECT_EQ(34u, integer);
    EXPECT_TRUE(flag);
    EXPECT_EQ(OBDII_STATUS_UNKNOWN_OPTION, options.SetOption(id, 1));
    EXPECT_STREQ("", ObdiiOptions::GetOptionName(id));
  }
}

// Reads follow the current value of id 6, not its initial one: once 6 is set to 1000, id 2 reads
// 1000 as well.
TEST(ObdiiOptionsTest, IdTwoIsReadOnlyAndFollowsTheResponseTimeout) {
  ObdiiOptions options;
  EXPECT_EQ(OBDII_STATUS_UNKNOWN_OPTION, options.SetOption(2, 500));
  double value = 0;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, options.GetOptionFloat64(2, &value));
  EXPECT_EQ(300, value);

  ASSERT_EQ(OBDII_STATUS_SUCCESS, options.SetOption(6, 1000));
  uint32_t integer = 0;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, options.GetOptionUint32(2, &integer));
  EXPECT_EQ(1000u, integer);
}

TEST(ObdiiOptionsTest, WritesChangeOnlyTheirOwnEntry) {
  ObdiiOptions options;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, options.SetOption(5, 0x7E8));
  for (const OptionRow& row : kOptionRows) {
    double value = 0;
    options.GetOptionFloat64(row.id, &value);
    double expected = row.id == 5 ? 0x7E8 : (row.id == 2 ? 300 : row.initial);
    EXPECT_EQ(expected, value) << row.id;
  }
}

struct ConversionCase {
  double stored;
  uint32_t asUint32;
  bool asBool;
};

TEST(ObdiiOptionsTest, FractionalAndOutOfRangeValuesConvertSafely) {
  const double inf = std::numeric_limits<double>::infinity();
  const ConversionCase cases[] = {
      {2500.9, 2500, true},
      {0.9, 0, false},
      {-0.9, 0, false},
      {1.0, 1, true},
      {-3.0, 0, true},  // truncates to -3, which is not 0
      {4294967295.0, 4294967295u, true},
      {1e12, 4294967295u, true},
      {inf, 4294967295u, true},
      {-inf, 0, true},
      {std::nan(""), 0, false},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.stored);
    ObdiiOptions options;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, options.SetOption(1, c.stored));
    uint32_t integer = 99;
    // Starts as the opposite of the expected value, so an unwritten flag fails the check.
    bool flag = !c.asBool;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, options.GetOptionUint32(1, &integer));
    ASSERT_EQ(OBDII_STATUS_SUCCESS, options.GetOptionBool(1, &flag));
    EXPECT_EQ(c.asUint32, integer);
    EXPECT_EQ(c.asBool, flag);
  }
}

}  // namespace
