/*
 * Exercises the list that describes the PIDs of a log, keyed by exact id and ordered by position.
 * Entries arrive one at a time through Set, from a frame's values, or from XML, and the tests read
 * them back by id or index. The XML route replaces the whole list and keeps repeated ids, whereas
 * Set and the frame route keep one entry per id.
 */
#include "engine/logfile/LogPidInfo.h"

#include <gtest/gtest.h>

#include "LogTestSupport.h"
#include "engine/logfile/LogFrame.h"

namespace {

LogPidInfo Info(const char* id, const char* name, uint32_t english, uint32_t metric) {
  LogPidInfo info;
  info.uniqueId = id;
  info.dataId = "0C";
  info.name = name;
  info.englishUnits = "rpm";
  info.metricUnits = "1/min";
  info.englishPrecision = english;
  info.metricPrecision = metric;
  return info;
}

TEST(LogPidInfoListTest, SetAppendsOrOverwritesByExactId) {
  LogPidInfoList list;
  list.Set("SAE.RPM", Info("SAE.RPM", "Engine RPM", 0, 0));
  list.Set("sae.rpm", Info("sae.rpm", "lower", 1, 1));
  // The key decides which entry is overwritten, and the differing uniqueId inside the record is
  // dropped. Were it stored, the entry could no longer be found under its own key.
  list.Set("SAE.RPM", Info("ignored", "Engine speed", 2, 3));
  ASSERT_EQ(2u, list.GetCount());
  EXPECT_EQ(0, list.IndexOf("SAE.RPM"));
  EXPECT_EQ(1, list.IndexOf("sae.rpm"));
  EXPECT_EQ(-1, list.IndexOf("SAE.VSS"));
  LogPidInfo out;
  ASSERT_TRUE(list.Get("SAE.RPM", out));
  EXPECT_STREQ("SAE.RPM", out.uniqueId);  // the id of an entry never changes
  EXPECT_STREQ("Engine speed", out.name);
  EXPECT_EQ(2u, out.englishPrecision);
  EXPECT_EQ(3u, out.metricPrecision);
  // With two entries, index 2 is the first one past the end: GetAt reports false and At gives
  // null.
  EXPECT_FALSE(list.GetAt(2, out));
  EXPECT_EQ(nullptr, list.At(2));
}

TEST(LogPidInfoListTest, AddMissingFromFrameDescribesOnlyNewIds) {
  LogPidInfoList list;
  list.Set("SAE.RPM", Info("SAE.RPM", "Engine RPM", 0, 0));
  LogFrame frame;
  // This id is already described, so its name must survive the merge; only SAE.VSS is appended.
  frame.AddCopy(NumberValue("SAE.RPM", 1, 1));
  PidValue vss = NumberValue("SAE.VSS", 2, 3);
  vss.dataId = "0D";
  frame.AddCopy(vss);
  list.AddMissingFromFrame(frame);
  ASSERT_EQ(2u, list.GetCount());
  EXPECT_STREQ("Engine RPM", list.At(0)->name);
  const LogPidInfo& added = *list.At(1);
  EXPECT_STREQ("SAE.VSS", added.uniqueId);
  EXPECT_STREQ("0D", added.dataId);
  EXPECT_STREQ("", added.name);
  EXPECT_STREQ("", added.englishUnits);
  // A frame value brings an id and a data id but no description, so the texts stay empty and both
  // precisions take the default of 6.
  EXPECT_EQ(6u, added.englishPrecision);
  EXPECT_EQ(6u, added.metricPrecision);
}

TEST(LogPidInfoListTest, XmlRoundTripKeepsOrderTextsAndPrecisions) {
  LogPidInfoList list;
  // The markup characters and quotes would break the document or change the name if ToXml did not
  // escape them.
  list.Set("SAE.RPM", Info("SAE.RPM", "Engine <RPM> & \"more\"", 0, 2));
  list.Set("SAE.ECT", Info("SAE.ECT", "Coolant \xC2\xB0", 1, 1));
  YString xml;
  list.ToXml(xml);
  EXPECT_NE(-1, xml.Find("<log_file_pid_info major_version=\"1\" minor_version=\"0\">"));

  LogPidInfoList back;
  back.FromXml(xml);
  ASSERT_EQ(2u, back.GetCount());
  EXPECT_STREQ("Engine <RPM> & \"more\"", back.At(0)->name);
  EXPECT_STREQ("1/min", back.At(0)->metricUnits);
  EXPECT_EQ(0u, back.At(0)->englishPrecision);
  EXPECT_EQ(2u, back.At(0)->metricPrecision);
  EXPECT_STREQ("Coolant \xC2\xB0", back.At(1)->name);
  EXPECT_EQ(1, back.IndexOf("SAE.ECT"));
}

TEST(LogPidInfoListTest, FromXmlTakesEveryElementAndBoundsPrecisions) {
  LogPidInfoList list;
  list.Set("OLD", Info("OLD", "", 0, 0));
  // The first element's 9 is cut to 6 and its absent metric precision also becomes 6. The second
  // element has another tag name but still counts, and the major version 7 does not stop the
  // reading.
  list.FromXml(
      "<log_file_pid_info major_version=\"7\">"
      "<pid_info><unique_id>A</unique_id><english_precision>9</english_precision></pid_info>"
      "<anything><unique_id>B</unique_id><english_precision>3</english_precision>"
      "<metric_precision>6</metric_precision></anything>"
      "<pid_info><unique_id>A</unique_id></pid_info>"
      "</log_file_pid_info>");
  ASSERT_EQ(3u, list.GetCount());  // positions follow the document, repeats too
  EXPECT_FALSE(list.Has("OLD"));
  EXPECT_EQ(6u, list.At(0)->englishPrecision);
  EXPECT_EQ(6u, list.At(0)->metricPrecision);
  EXPECT_EQ(3u, list.At(1)->englishPrecision);
  EXPECT_EQ(6u, list.At(1)->metricPrecision);
  // With A at positions 0 and 2, a lookup by id gives the first.
  EXPECT_EQ(0, list.IndexOf("A"));

  // Text that cannot be parsed leaves the list empty instead of keeping the earlier entries.
  list.FromXml("<not closed");
  EXPECT_EQ(0u, list.GetCount());
}

}  // namespace
