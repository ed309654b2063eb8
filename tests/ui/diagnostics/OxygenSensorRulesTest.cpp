// What the oxygen sensors tab shows, from the worker's records, without
// windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/diagnostics/OxygenSensorRules.h"

namespace {

// Feeds hand-made sensor configurations and result sets to the rule functions and compares the
// wxString results as UTF-8 std::string, which gtest can print when a check fails. Sensors builds
// the records for the choice and location tests, while the row and report tests make their input
// in place. The tests share no state and can run in any order. The location test takes its
// expected labels from GetOxygenSensorLocationName, so the names themselves are pinned only by the
// first test and by the literals of the choice test.
std::string S(const wxString& text) { return text.utf8_string(); }

// Finds the next match from one character after the last, so overlapping matches count too: "aa"
// is found twice in "aaa".
size_t Count(const wxString& text, const wxString& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != wxString::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(OxygenSensorRules, LocationNamesFollowTheBankLayout) {
  const char* const twoBanks[] = {"Bank 1 Sensor 1", "Bank 1 Sensor 2", "Bank 1 Sensor 3", "Bank 1 Sensor 4",
                                  "Bank 2 Sensor 1", "Bank 2 Sensor 2", "Bank 2 Sensor 3", "Bank 2 Sensor 4"};
  // The same slot number means another place in each layout: slot 2 is Bank 1 Sensor 3 with two
  // banks of four, but Bank 2 Sensor 1 with four banks of two.
  const char* const fourBanks[] = {"Bank 1 Sensor 1", "Bank 1 Sensor 2", "Bank 2 Sensor 1", "Bank 2 Sensor 2",
                                   "Bank 3 Sensor 1", "Bank 3 Sensor 2", "Bank 4 Sensor 1", "Bank 4 Sensor 2"};
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    EXPECT_EQ(S(GetOxygenSensorLocationName(slot, false)), twoBanks[slot]) << slot;
    EXPECT_EQ(S(GetOxygenSensorLocationName(slot, true)), fourBanks[slot]) << slot;
  }
}

TEST(OxygenSensorRules, FuelSystemTexts) {
  // The status is compared as a whole value, not bit by bit: 3 has the bits of both 1 and 2 set
  // and still reads "Unknown", as does a negative value.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "Unknown"},           {1, "Open Loop"},           {2, "Closed Loop"}, {4, "Open Loop (Drive)"},
      {8, "Open Loop (Fault)"}, {16, "Closed Loop (Fault)"}, {3, "Unknown"},     {-1, "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(S(GetFuelSystemStatusText(c.first)), c.second) << c.first;
}

TEST(OxygenSensorRules, ValuesShowThreeDecimals) {
  // The value is rounded, not cut off: 0.0005 becomes "0.001". Trailing zeros stay, so 12.5 fills
  // up to "12.500".
  const std::pair<double, const char*> cases[] = {
      {0.45, "0.450"}, {0.0, "0.000"}, {1.275, "1.275"}, {7.995, "7.995"}, {0.0005, "0.001"}, {12.5, "12.500"}};
  for (const auto& c : cases) EXPECT_EQ(S(FormatOxygenSensorValue(c.first)), c.second) << c.first;
}

struct Records {
  // Both members are value-initialised, so a slot that Sensors doesn't touch is absent and has no
  // results.
  ObdiiOxygenSensorConfiguration info{};
  OxygenSensorResultSet results{};
};

// Present sensors in the given slots; those in `withResults` have test $01.
Records Sensors(std::initializer_list<uint32_t> present, std::initializer_list<uint32_t> withResults,
                bool fourBanks = false) {
  Records records;
  records.info.fourBankLayout = fourBanks ? 1 : 0;
  for (uint32_t slot : present) records.info.sensorPresent[slot] = 1;
  // The two lists are independent, which lets a case give results to an absent sensor. Slots index
  // the arrays directly and must stay below kOxygenSensorSlotCount.
  for (uint32_t slot : withResults) {
    records.results[slot].anyResult = 1;
    // The fields are the valid flag, the value, the minimum and the maximum, in that order.
    records.results[slot].test[0] = {1, 0.45, 0.0, 1.275};
  }
  return records;
}

TEST(OxygenSensorRules, ChoiceOffersPresentSensorsWithResultsInSlotOrder) {
  struct Case {
    const char* name;
    Records records;
    std::vector<std::pair<uint32_t, std::string>> entries;
  };
  // An entry needs both presence and results. In the second case slot 5 is present without results
  // and drops out, and the results listed as 6, 0, 1 still come back as 0, 1, 6.
  const Case cases[] = {
      {"none present", Sensors({}, {}), {}},
      {"three with results",
       Sensors({0, 1, 5, 6}, {6, 0, 1}),
       {{0, "Bank 1 Sensor 1"}, {1, "Bank 1 Sensor 2"}, {6, "Bank 2 Sensor 3"}}},
      {"present without results", Sensors({0, 1}, {0}), {{0, "Bank 1 Sensor 1"}}},
      {"results of an absent sensor", Sensors({2}, {3}), {}},
      {"four banks", Sensors({2, 7}, {2, 7}, true), {{2, "Bank 2 Sensor 1"}, {7, "Bank 4 Sensor 2"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<uint32_t, std::string>> entries;
    for (const OxygenSensorChoiceEntry& entry : BuildOxygenSensorChoiceEntries(c.records.info, c.records.results))
      entries.emplace_back(entry.slot, S(entry.name));
    EXPECT_EQ(entries, c.entries) << c.name;
  }
}

TEST(OxygenSensorRules, LocationsTellPresence) {
  const Records records = Sensors({1, 4}, {}, true);
  const std::vector<OxygenSensorLocation> locations = BuildOxygenSensorLocations(records.info);
  // Stops the test on a wrong size, because the loop indexes the vector by slot.
  ASSERT_EQ(locations.size(), kOxygenSensorSlotCount);
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    const bool present = slot == 1 || slot == 4;
    EXPECT_EQ(locations[slot].present, present) << slot;
    EXPECT_EQ(S(locations[slot].status), present ? "Present" : "Not Present") << slot;
    EXPECT_EQ(S(locations[slot].label), S(GetOxygenSensorLocationName(slot, true))) << slot;
  }
}

// A null record and an invalid test both lead to a dash in the three value columns, while the ids,
// descriptions and units are there in either case.
TEST(OxygenSensorRules, TestRowsShowValidTestsOnly) {
  ObdiiOxygenSensorTestResults record{};
  record.anyResult = 1;
  record.test[0] = {1, 0.45, 0.0, 1.275};
  record.test[5] = {1, 0.12, 0.0, 0.0};
  record.test[9] = {0, 2.0, 0.4, 5.0};  // not valid: its numbers never show
  const std::vector<OxygenSensorTestRow> rows = BuildOxygenSensorTestRows(&record);
  const std::vector<OxygenSensorTestRow> none = BuildOxygenSensorTestRows(nullptr);
  ASSERT_EQ(rows.size(), 10u);
  ASSERT_EQ(none.size(), 10u);
  const char* const ids[] = {"$01", "$02", "$03", "$04", "$05", "$06", "$07", "$08", "$09", "$0A"};
  const char* const units[] = {"V", "V", "V", "V", "s", "s", "V", "V", "s", "s"};
  for (size_t n = 0; n < rows.size(); ++n) {
    EXPECT_EQ(S(rows[n].testId), ids[n]);
    EXPECT_EQ(S(rows[n].units), units[n]);
    // Three single dashes joined give "---", so one comparison covers value, minimum and maximum.
    EXPECT_EQ(S(none[n].value) + S(none[n].minimum) + S(none[n].maximum), "---") << n;
    // Rows 0 and 5 hold the two valid tests and are checked in full below.
    if (n == 0 || n == 5) continue;
    EXPECT_EQ(S(rows[n].value) + S(rows[n].minimum) + S(rows[n].maximum), "---") << n;
  }
  EXPECT_EQ(S(rows[0].description), "Rich to lean sensor threshold voltage (constant)");
  EXPECT_EQ(S(rows[9].description), "Sensor period (calculated)");
  EXPECT_EQ(S(rows[0].value) + " " + S(rows[0].minimum) + " " + S(rows[0].maximum), "0.450 0.000 1.275");
  // A valid zero shows as "0.000" and not as a dash, so the valid flag decides and not the number.
  EXPECT_EQ(S(rows[5].value) + " " + S(rows[5].minimum) + " " + S(rows[5].maximum), "0.120 0.000 0.000");
}

TEST(OxygenSensorRules, ReportHoldsTheFixedTablesAndOneTablePerSensor) {
  // Eight sensor slots with a label and a status each make the 16 texts.
  std::array<wxString, 16> locations;
  for (size_t i = 0; i < locations.size(); ++i) locations[i] = wxString::Format("cell%zu", i);
  // Markup characters in a cell, to see that the report escapes them.
  locations[3] = "<b>&";
  const std::vector<OxygenSensorTestRow> rows = BuildOxygenSensorTestRows(nullptr);
  const wxString none = BuildOxygenSensorReportBody(locations, "Open Loop", "Unknown", {});
  const wxString two = BuildOxygenSensorReportBody(locations, "Open Loop", "Unknown",
                                                   {{"Bank 1 Sensor 1", rows}, {"Bank <2>", rows}});

  EXPECT_TRUE(none.StartsWith("  <h3><u>Oxygen&nbsp;Sensors</u></h3><br>  <br>  <font face=Verdana size=-1>"));
  EXPECT_TRUE(none.EndsWith("  </font>"));
  EXPECT_EQ(Count(none, "<table"), 2u);
  // Two fixed tables plus one for each of the two sensors. The closing tag has a slash after its
  // bracket and isn't counted.
  EXPECT_EQ(Count(two, "<table"), 4u);
  // Grid row 1 is the first four texts, left label and status then right.
  EXPECT_NE(none.find("   <tr>    <td>cell0    </td>    <td>cell1    </td>    <td>cell2    </td>    <td>&lt;b&gt;&amp;"
                      "    </td>   </tr>"),
            wxString::npos);
  EXPECT_NE(none.find("    <td><center>Open Loop    </center></td>    <td><center>Unknown    </center></td>"),
            wxString::npos);
  EXPECT_NE(two.find("    <th colspan=6><b>Bank 1 Sensor 1</b></th>"), wxString::npos);
  EXPECT_NE(two.find("    <th colspan=6><b>Bank &lt;2&gt;</b></th>"), wxString::npos);
  // Two sensors with ten rows of six cells give 120 cells, even though the rows hold only dashes.
  EXPECT_EQ(Count(two, "<td valign=middle align=left>&nbsp;"), 2u * 10u * 6u);
  EXPECT_NE(two.find("<td valign=middle align=left>&nbsp;$0A    </td>"), wxString::npos);
  // The raw cell text must not turn up anywhere, not even beside its escaped form.
  EXPECT_EQ(two.Find("<b>&"), wxNOT_FOUND);
}

}  // namespace
