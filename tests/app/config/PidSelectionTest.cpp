/*
 * Exercises the three kinds of data a PidSelection holds: the selected ids, the configuration
 * entries, and the PID descriptions, which arrive as one whole array. Selected ids and
 * configuration entries travel through a pid_config_data element and back, while descriptions are
 * neither written nor read. Letter case matters when ids are looked up, but not when SetPidConfig
 * replaces an entry. The last test uses one object from two threads, so its methods have to do
 * their own locking.
 */
#include "app/config/PidSelection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ConfigRecordTest.h"

namespace {

// Every byte is cleared first, so fields not set here are zero. The id doubles as the name, which
// lets a lookup by id be checked through the name.
PidInfoRecord Record(const char* id, uint32_t supported) {
  PidInfoRecord record;
  std::memset(&record, 0, sizeof record);
  SetPidInfoText(record.uniqueId, id);
  SetPidInfoText(record.name, id);
  record.supported = supported;
  record.priority = 1;
  return record;
}

// An array pointer carries no length, so the count given to SetPidInfoList must match the number
// of ids listed here. The caller receives ownership and passes it on.
std::unique_ptr<PidInfoRecord[]> Records(std::initializer_list<const char*> ids) {
  std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[ids.size()]);
  size_t i = 0;
  for (const char* id : ids) records[i++] = Record(id, 1);
  return records;
}

// Compares all bytes, including padding and the unused ends of text fields, so a lookup that fails
// must clear the whole record and not just the first character of each text.
bool IsZero(const PidInfoRecord& record) {
  static const PidInfoRecord zero{};
  return std::memcmp(&record, &zero, sizeof record) == 0;
}

std::vector<std::string> Selected(const PidSelection& selection) {
  std::vector<std::string> ids;
  const YArrayString list = selection.GetSelectedPidList();
  for (uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i).c_str());
  return ids;
}

class PidSelectionTest : public ConfigRecordTest {
 protected:
  PidSelection selection;
};

TEST_F(PidSelectionTest, NewConfigurationSelectsTheFiveDefaults) {
  selection.SetDefaults(true);
  EXPECT_EQ(Selected(selection), (std::vector<std::string>{"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"}));
  // Without the flag the selection ends up empty instead of keeping the five defaults. Neither
  // call counts as a modification.
  selection.SetDefaults(false);
  EXPECT_TRUE(Selected(selection).empty());
  EXPECT_EQ(Modified(), 0);
}

TEST_F(PidSelectionTest, SelectionIsCaseSensitiveAndMarksOnlyChanges) {
  selection.SelectPid("SAE.RPM");
  EXPECT_EQ(Modified(), 1);
  EXPECT_TRUE(selection.IsPidSelected("SAE.RPM"));
  EXPECT_FALSE(selection.IsPidSelected("sae.rpm"));
  selection.SelectPid("SAE.RPM");
  // This id was never selected, so removing it changes nothing and the count stays at 1, as it
  // does for the repeated selection above.
  selection.UnselectPid("SAE.VSS");
  EXPECT_EQ(Modified(), 1);
  selection.UnselectPid("SAE.RPM");
  EXPECT_EQ(Modified(), 2);
  EXPECT_FALSE(selection.IsPidSelected("SAE.RPM"));
}

TEST_F(PidSelectionTest, PidConfigReplacesWithoutRegardToCase) {
  selection.SetPidConfig({"SAE.RPM", 0, 1});
  selection.SetPidConfig({"SAE.VSS", 1, 2});
  // Matches the first entry despite its letter case and takes over its place: the count stays at
  // 2, and index 0 now has the new spelling, unit system and priority.
  selection.SetPidConfig({"sae.rpm", 1, 3});
  EXPECT_EQ(Modified(), 3);
  ASSERT_EQ(selection.GetPidConfigCount(), 2u);
  const PidConfigEntry first = selection.GetPidConfig(0);
  EXPECT_EQ(first.uniqueId, "sae.rpm");
  EXPECT_EQ(first.unitSystem, 1u);
  EXPECT_EQ(first.priority, 3u);
  // Index 2 is one past the last entry and gives an entry with an empty id.
  EXPECT_TRUE(selection.GetPidConfig(2).uniqueId.empty());
}

TEST_F(PidSelectionTest, PidInfoLookupsByIndexAndId) {
  selection.SetPidInfoList(2, Records({"SAE.RPM", "SAE.VSS"}));
  EXPECT_EQ(selection.GetPidInfoCount(), 2u);
  PidInfoRecord record;
  EXPECT_TRUE(selection.GetPidInfo(1, record));
  EXPECT_STREQ(record.uniqueId, "SAE.VSS");
  // The record still holds SAE.VSS from the call before, so the zero check shows that a failed
  // lookup clears it.
  EXPECT_FALSE(selection.GetPidInfo(2, record));
  EXPECT_TRUE(IsZero(record));
  EXPECT_EQ(selection.FindPidInfoIndex("SAE.VSS"), 1);
  EXPECT_EQ(selection.FindPidInfoIndex("sae.vss"), -1);
  EXPECT_TRUE(selection.FindPidInfo("SAE.RPM", record));
  EXPECT_STREQ(record.name, "SAE.RPM");
  EXPECT_TRUE(selection.IsPidSupported("SAE.RPM"));
  EXPECT_FALSE(selection.FindPidInfo("SAE.XYZ", record));
  EXPECT_TRUE(IsZero(record));
  EXPECT_FALSE(selection.IsPidSupported("SAE.XYZ"));
  EXPECT_TRUE(selection.HasPidInfo("SAE.VSS"));
  EXPECT_FALSE(selection.HasPidInfo("SAE.XYZ"));

  // A new list replaces the old one completely, and lookups by id must follow: SAE.RPM is gone and
  // SAE.MAP is at 0.
  selection.SetPidInfoList(1, Records({"SAE.MAP"}));
  EXPECT_EQ(selection.FindPidInfoIndex("SAE.RPM"), -1);
  EXPECT_EQ(selection.FindPidInfoIndex("SAE.MAP"), 0);
}

TEST_F(PidSelectionTest, OpenDataLogDescribesPidsNoConnectionDelivered) {
  // No description list has been set, so lookups fall through to this function. It leaves the
  // supported field alone, which is why the PID is described but not reported as supported.
  selection.SetLogPidLookup([](const char* id, PidInfoRecord& record) {
    if (std::strcmp(id, "SAE.RPM") != 0) return false;
    SetPidInfoText(record.uniqueId, id);
    SetPidInfoText(record.name, "Engine RPM");
    SetPidInfoText(record.metricUnits, "rpm");
    record.metricPrecision = 1;
    return true;
  });
  PidInfoRecord record;
  ASSERT_TRUE(selection.FindPidInfo("SAE.RPM", record));
  EXPECT_STREQ(record.name, "Engine RPM");
  EXPECT_STREQ(record.metricUnits, "rpm");
  EXPECT_EQ(record.metricPrecision, 1u);
  EXPECT_EQ(record.supported, 0u);
  EXPECT_FALSE(selection.IsPidSupported("SAE.RPM"));
  EXPECT_FALSE(selection.FindPidInfo("SAE.VSS", record));
}

TEST_F(PidSelectionTest, TextsAreCutToTheirFields) {
  PidInfoRecord record;
  SetPidInfoText(record.englishUnits, "a unit text far longer than sixteen bytes");
  // Fifteen characters and the terminator fill the sixteen-byte field.
  EXPECT_EQ(std::strlen(record.englishUnits), 15u);
  // Two-byte characters: the cut never splits one.
  SetPidInfoText(record.metricUnits, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // The text has eight two-byte characters, 16 bytes in all. Of the 15 that fit, the last would be
  // half a character, so seven characters or 14 bytes remain.
  EXPECT_EQ(std::strlen(record.metricUnits), 14u);
}

TEST_F(PidSelectionTest, ReadSelectsOnlyWhatTheFileLists) {
  // Defaults and a description are put in first, because the read must remove both and not add to
  // them.
  selection.SetDefaults(true);
  selection.SetPidInfoList(1, Records({"SAE.RPM"}));
  selection.ReadXml(Parse("<pid_config_data><vehicle_pid_info_v1>ignored</vehicle_pid_info_v1>"
                          "<selected_pid_list><pid>SAE.VSS</pid><other>SAE.MAF</other><pid>SAE.VSS</pid>"
                          "</selected_pid_list><pid_config_list>"
                          "<PID_CONFIG><unique_id>SAE.VSS</unique_id><unit_system>1</unit_system>"
                          "<priority>2</priority></PID_CONFIG><skip/><pid_config><unique_id>sae.vss</unique_id>"
                          "</pid_config></pid_config_list></pid_config_data>"));
  // Children of the selected list count whatever their name, so the one called other is taken too.
  // The second SAE.VSS is dropped.
  EXPECT_EQ(Selected(selection), (std::vector<std::string>{"SAE.VSS", "SAE.MAF"}));
  EXPECT_EQ(selection.GetPidInfoCount(), 0u);
  // The upper-case PID_CONFIG is accepted and skip is passed over. Unlike SetPidConfig, reading
  // keeps two entries whose ids differ only in letter case.
  ASSERT_EQ(selection.GetPidConfigCount(), 2u);
  EXPECT_EQ(selection.GetPidConfig(0).priority, 2u);
  EXPECT_EQ(selection.GetPidConfig(1).uniqueId, "sae.vss");
  EXPECT_EQ(selection.GetPidConfig(1).priority, 0u);
  selection.UnselectPid("SAE.VSS");
  EXPECT_FALSE(selection.IsPidSelected("SAE.VSS"));

  selection.ReadXml(Parse("<pid_config_data><selected_pid_list/></pid_config_data>"));
  EXPECT_TRUE(Selected(selection).empty());
  selection.ReadXml(nullptr);
  EXPECT_EQ(selection.GetPidConfigCount(), 0u);
  // The one modification is the UnselectPid above; setting defaults, delivering descriptions and
  // reading XML don't count.
  EXPECT_EQ(Modified(), 1);
}

TEST_F(PidSelectionTest, WrittenSelectionReadsBack) {
  selection.SelectPid("SAE.RPM");
  selection.SelectPid("USER.\xC3\xA9");
  selection.SetPidConfig({wxString::FromUTF8("USER.\xC3\xA9"), 1, 3});
  YXmlNode element = selection.WriteXml();
  YXmlNode info = YXmlFindChild(element, "vehicle_pid_info_v1");
  ASSERT_NE(info, nullptr);
  // The descriptions' element is written but stays empty, and its text may be null, which is
  // compared as empty.
  const char* infoText = YXmlGetText(info);
  EXPECT_EQ(std::string(infoText ? infoText : ""), "");
  PidSelection read;
  read.ReadXml(element);
  EXPECT_EQ(Selected(read), Selected(selection));
  ASSERT_EQ(read.GetPidConfigCount(), 1u);
  EXPECT_EQ(read.GetPidConfig(0).uniqueId, wxString::FromUTF8("USER.\xC3\xA9"));
  EXPECT_EQ(read.GetPidConfig(0).unitSystem, 1u);
  EXPECT_EQ(read.GetPidConfig(0).priority, 3u);
  YXmlDeleteElement(element);
}

TEST_F(PidSelectionTest, WorkerSetsPidConfigBesideGuiLookups) {
  selection.SetPidInfoList(2, Records({"SAE.RPM", "SAE.VSS"}));
  std::thread worker([this] {
    // Alternates between the two ids with changing values: round 5, for example, sets SAE.RPM with
    // unit system 1 and priority 5 % 3 + 1 = 3.
    for (uint32_t i = 0; i < 2000; ++i) selection.SetPidConfig({i % 2 ? "SAE.RPM" : "SAE.VSS", i % 2, i % 3 + 1});
  });
  PidInfoRecord record;
  for (int i = 0; i < 2000; ++i) {
    // Each replacement list holds the same ids, so the lookup has to succeed in every round; a
    // miss would mean a list was seen half replaced.
    EXPECT_TRUE(selection.FindPidInfo("SAE.VSS", record));
    // The result is ignored, since the worker may not have added an entry yet. Only the access at
    // the same time matters.
    selection.GetPidConfig(0);
    selection.SetPidInfoList(2, Records({"SAE.RPM", "SAE.VSS"}));
  }
  // The worker uses the fixture's object, so it must end before the count is checked and the
  // fixture is destroyed.
  worker.join();
  EXPECT_EQ(selection.GetPidConfigCount(), 2u);
}

}  // namespace
