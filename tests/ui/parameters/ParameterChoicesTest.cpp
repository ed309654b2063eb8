/*
 * Checks how PID records become the texts and filter values a parameter chooser offers. The shared
 * sample records go through the collectors and the filter, and the results are compared as UTF-8
 * strings. The filter test also parses each text back into its id, which ties the text format to
 * the parser.
 */
#include "ui/parameters/ParameterChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/parameters/ParameterTestRecords.h"

namespace {

std::vector<std::string> Strings(const wxArrayString& array) {
  std::vector<std::string> strings;
  for (const wxString& s : array) strings.push_back(s.utf8_string());
  return strings;
}

using Strs = std::vector<std::string>;

// Codes outside the table, such as 0, 101 and 999, give an empty name; the streamed code tells
// which pair failed.
TEST(ParameterChoicesTest, TypeNamesFromTheTable) {
  const std::pair<uint32_t, const char*> cases[] = {
      {2, "Script"},   {3, "Plugin"},   {100, "Generic"},    {110, "Engine"}, {111, "Transmission"},
      {112, "ABS"},    {113, "Airbag"}, {114, "Tire Pressure"}, {115, "Generic Electronics"},
      {116, "4x4"},    {117, "Fuel Pump"}, {118, "Hybrid"},  {119, "GPS"},    {10000, "Aux Input"},
      {0, ""},         {1, ""},         {101, ""},           {999, ""}};
  for (const auto& [code, name] : cases) EXPECT_EQ(GetPidTypeName(code), name) << code;
}

TEST(ParameterChoicesTest, ParameterTextShowsUnitsOnceWhenTheyAgree) {
  const std::vector<PidInfoRecord> records = SamplePidRecords();
  // The units rpm and RPM differ just in case, so one spelling, the English one, is shown; mph and
  // km/h below differ and are both shown, English first.
  EXPECT_EQ(BuildParameterText(records[0]), "SAE.RPM: Engine RPM (rpm)");
  EXPECT_EQ(BuildParameterText(records[1]), "SAE.VSS: Vehicle Speed (mph,km/h)");
  EXPECT_EQ(BuildParameterText(records[2]), "SAE.MIL: MIL Status");
  EXPECT_EQ(BuildParameterText(records[4]).utf8_string(), "GM.TFT: Transmission Fluid Temp (\u00b0F,\u00b0C)");
  // With the English unit missing the comma stays, so kPa can still be told to be the metric side.
  EXPECT_EQ(BuildParameterText(MakePidRecord("A.B", "Only metric", "", 100, "", "", "kPa")),
            "A.B: Only metric (,kPa)");
  EXPECT_EQ(ParameterIdOfText("SAE.RPM: Engine RPM (rpm)"), "SAE.RPM");
  // A text without an id prefix comes back whole.
  EXPECT_EQ(ParameterIdOfText("[no parameters]"), "[no parameters]");
}

TEST(ParameterChoicesTest, FilterValuesInTheOrderFirstMetAfterAll) {
  const std::vector<PidInfoRecord> records = SamplePidRecords();
  // "engine" is the same category as "Engine"; "internal" is never offered.
  EXPECT_EQ(Strings(CollectCategories(records)), (Strs{"All", "Engine", "Vehicle", "Transmission", "SCRIPT"}));
  // The internal record does count for types and manufacturers: its type 110 puts Engine ahead of
  // Transmission, and Acme comes from it alone. Type 999 has no name and adds nothing, and gm
  // folds into GM.
  EXPECT_EQ(Strings(CollectTypeNames(records)), (Strs{"All", "Generic", "Engine", "Transmission", "Script"}));
  EXPECT_EQ(Strings(CollectManufacturers(records)), (Strs{"All", "Acme", "GM", "Other"}));
}

struct FilterCase {
  const char* what;
  ParameterFilter filter;
  Strs ids;
};

ParameterFilter Filter(const char* category, const char* type, const char* manufacturer, bool supportedOnly) {
  ParameterFilter filter;
  filter.category = category;
  filter.type = type;
  filter.manufacturer = manufacturer;
  filter.supportedOnly = supportedOnly;
  return filter;
}

TEST(ParameterChoicesTest, FilterOffersRecordsInRecordOrder) {
  const std::vector<PidInfoRecord> records = SamplePidRecords();
  const FilterCase cases[] = {
      {"supported only", Filter("All", "All", "All", true),
       {"SAE.RPM", "SAE.VSS", "SAE.MIL", "GM.TFT", "SCRIPT.001", "ODD.PID"}},
      {"all but internal", Filter("All", "All", "All", false),
       {"SAE.RPM", "SAE.VSS", "SAE.MIL", "GM.TFT", "GM.OIL", "SCRIPT.001", "ODD.PID"}},
      {"category, case ignored", Filter("ENGINE", "All", "All", false), {"SAE.RPM", "GM.OIL", "ODD.PID"}},
      {"type by its name", Filter("All", "engine", "All", false), {"GM.OIL"}},
      {"a type outside the table fails every type", Filter("Engine", "Generic", "All", false), {"SAE.RPM"}},
      {"manufacturer", Filter("All", "All", "GM", false), {"GM.TFT", "GM.OIL"}},
      {"internal never", Filter("Internal", "All", "All", false), {}},
      {"nothing passes", Filter("Vehicle", "Script", "All", false), {}},
  };
  for (const FilterCase& c : cases) {
    const ParameterChoices choices = FilterParameters(records, c.filter);
    EXPECT_EQ(Strings(choices.ids), c.ids) << c.what;
    // Texts and ids are parallel arrays; the loop below indexes both with one counter, so unequal
    // sizes have to stop the test here.
    ASSERT_EQ(choices.texts.size(), choices.ids.size()) << c.what;
    for (size_t i = 0; i < choices.ids.size(); ++i)
      EXPECT_EQ(ParameterIdOfText(choices.texts[i]), choices.ids[i]) << c.what;
  }
}

}  // namespace
