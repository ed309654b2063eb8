/*
 * Feeds single PID values into a table that keeps minimum, maximum, average and count per id, then
 * looks the entries up with Find. An entry exists only once a usable number has arrived, so Find
 * gives null before that and after Clear. The average is a plain mean at first and a weighted
 * running one once the count reaches its ceiling of 100.
 */
#include "engine/logfile/LogPidStatistics.h"

#include <gtest/gtest.h>

#include <limits>

#include "LogTestSupport.h"

namespace {

TEST(LogPidStatisticsTest, FirstValueIsMinimumMaximumAndAverage) {
  LogPidStatisticsTable table;
  PidValue first = NumberValue("SAE.RPM", 10, 100, 7);
  first.englishText = "kept";
  table.Update(first);
  // The second value raises the English number but lowers the metric one, so the English maximum
  // and the metric minimum must both come from it.
  table.Update(NumberValue("SAE.RPM", 20, 50, 9));
  const LogPidStatistics* s = table.Find("SAE.RPM");
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(10, s->minimum.englishValue);
  EXPECT_EQ(20, s->maximum.englishValue);
  EXPECT_EQ(15, s->average.englishValue);
  // English and metric are followed separately.
  EXPECT_EQ(50, s->minimum.metricValue);
  EXPECT_EQ(100, s->maximum.metricValue);
  EXPECT_EQ(75, s->average.metricValue);
  EXPECT_EQ(2, s->count);
  // Only the numbers move.
  EXPECT_STREQ("kept", s->maximum.englishText);
  // The maximum is now 20, yet its record still carries time stamp 7 from the first value, not 9.
  EXPECT_EQ(7u, s->maximum.timeStamp);
}

TEST(LogPidStatisticsTest, IgnoresTextsAndNumbersThatAreNotFinite) {
  LogPidStatisticsTable table;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  table.Update(TextValue("SAE.FUELSYS", "Open", "Open"));
  EXPECT_EQ(nullptr, table.Find("SAE.FUELSYS"));
  // One number that is not finite rejects the whole value, even when the other unit is usable.
  table.Update(NumberValue("SAE.MAF", nan, 1));
  table.Update(NumberValue("SAE.MAF", 1, inf));
  EXPECT_EQ(nullptr, table.Find("SAE.MAF"));
  table.Update(NumberValue("SAE.MAF", 4, 4));
  // Had this been accepted, minus infinity would have stayed the minimum for good.
  table.Update(NumberValue("SAE.MAF", -inf, 0));
  EXPECT_EQ(4, table.Find("SAE.MAF")->minimum.englishValue);
  EXPECT_EQ(1, table.Find("SAE.MAF")->count);
}

TEST(LogPidStatisticsTest, AverageBecomesARunningMeanAfterOneHundredValues) {
  LogPidStatisticsTable table;
  for (int i = 0; i < 200; ++i) table.Update(NumberValue("SAE.LOAD", 0, 0));
  // The count stands at 100, so the new value weighs one hundredth: (0 * 99 + 100) / 100 = 1. A
  // plain mean over all 201 values would give about 0.5.
  table.Update(NumberValue("SAE.LOAD", 100, 100));
  EXPECT_DOUBLE_EQ(1.0, table.Find("SAE.LOAD")->average.englishValue);
  EXPECT_EQ(100, table.Find("SAE.LOAD")->count);
}

TEST(LogPidStatisticsTest, IdsAreCaseSensitiveAndClearEmptiesTheTable) {
  LogPidStatisticsTable table;
  table.Update(NumberValue("SAE.RPM", 1, 1));
  table.Update(NumberValue("sae.rpm", 2, 2));
  EXPECT_EQ(1, table.Find("SAE.RPM")->maximum.englishValue);
  EXPECT_EQ(2, table.Find("sae.rpm")->maximum.englishValue);
  table.Clear();
  EXPECT_EQ(nullptr, table.Find("SAE.RPM"));
}

}  // namespace
