// What the freeze frame, monitor status and tire tabs show, from tables,
// without windows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "ui/diagnostics/FreezeFrameRules.h"
#include "ui/diagnostics/MonitorStatusRules.h"
#include "ui/diagnostics/TirePressureRules.h"

namespace {

// Converts to UTF-8 so that expectations compare plain std::string values, which gtest prints
// readably when they differ.
std::string S(const wxString& text) { return text.utf8_string(); }

// Copies the table cell by cell, empty cells included, so that comparing the result also catches a
// missing or extra column or row.
std::vector<std::vector<std::string>> Strings(const std::vector<DiagnosticTableRow>& rows) {
  std::vector<std::vector<std::string>> out;
  for (const DiagnosticTableRow& row : rows) {
    out.emplace_back();
    for (const wxString& cell : row) out.back().push_back(S(cell));
  }
  return out;
}

// Builds one PID description. The single precision goes to both unit systems, so a test sees the
// same number of decimals in the English and the metric cell.
PidInfoRecord Record(const char* uniqueId, const char* name, const char* english, const char* metric,
                     uint32_t precision) {
  // The braces zero the fields that are not set below.
  PidInfoRecord record{};
  SetPidInfoText(record.uniqueId, uniqueId);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, english);
  SetPidInfoText(record.metricUnits, metric);
  record.englishPrecision = precision;
  record.metricPrecision = precision;
  return record;
}

class FreezeFrameRulesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The count handed to SetPidInfoList must match this array's length, and the array itself is
    // moved into the selection. Vehicle Speed is the only record with one decimal, which makes
    // rounding visible in the rows.
    auto records = std::make_unique<PidInfoRecord[]>(4);
    records[0] = Record("SAE.RPM", "Engine RPM", "rpm", "rpm", 0);
    records[1] = Record("SAE.VSS", "Vehicle Speed", "mph", "km/h", 1);
    records[2] = Record("SAE.ECT", "Engine Coolant Temperature", "deg F", "deg C", 0);
    records[3] = Record("SAE.FUELSYS1", "Fuel System 1 Status", "", "", 0);
    selection.SetPidInfoList(4, std::move(records));
  }
  PidSelection selection;
};

// The rows come in the order of the values, not of the records: VSS is first here though RPM is
// described first. VSS has precision 1, so 31.07 shows as "31.1" and 50 as "50.0", while text
// values are shown as they are.
TEST_F(FreezeFrameRulesTest, RowsFollowTheValuesWithTheirDescriptions) {
  ObdPidValueArray values;
  values.Add(Number("SAE.VSS", 31.07, 50));
  values.Add(Number("SAE.RPM", 1500, 1500));
  values.Add(Number("SAE.ECT", 194, 90));
  values.Add(Text("SAE.FUELSYS1", "Closed loop", "Closed loop (metric)"));
  // A second value for the same PID gets a row of its own. NaN on the English side and infinity on
  // the metric side both become the marker text, and the units stay beside it.
  values.Add(Number("SAE.RPM", std::nan(""), std::numeric_limits<double>::infinity()));
  values.Add(Number("MFR.UNKNOWN", 2.5, 3.5));
  const std::vector<std::vector<std::string>> expected = {
      {"SAE.VSS", "Vehicle Speed", "31.1", "mph", "50.0", "km/h"},
      {"SAE.RPM", "Engine RPM", "1500", "rpm", "1500", "rpm"},
      {"SAE.ECT", "Engine Coolant Temperature", "194", "deg F", "90", "deg C"},
      {"SAE.FUELSYS1", "Fuel System 1 Status", "Closed loop", "", "Closed loop (metric)", ""},
      {"SAE.RPM", "Engine RPM", "### NAN or INF ###", "rpm", "### NAN or INF ###", "rpm"},
      // A PID the selection does not describe keeps its own id, and no name or units.
      {"MFR.UNKNOWN", "", "2.5", "", "3.5", ""},
  };
  EXPECT_EQ(Strings(BuildFreezeFrameRows(values, &selection)), expected);
  // Without a selection no precision is known: 31.07 keeps both decimals, 50 shows none, and the
  // name and units are empty.
  EXPECT_EQ(Strings(BuildFreezeFrameRows(values, nullptr))[0],
            (std::vector<std::string>{"SAE.VSS", "", "31.07", "", "50", ""}));
}

TEST_F(FreezeFrameRulesTest, TheReportHoldsTheHeaderAndTheEscapedRows) {
  const std::string empty = S(BuildFreezeFrameReportBody({}));
  EXPECT_NE(empty.find("<h3><u>Freeze&nbsp;Frame&nbsp;Data</u></h3>"), std::string::npos);
  EXPECT_NE(empty.find("<th><b>Metric Units</b></th>"), std::string::npos);
  // The tag is searched without its closing bracket because data cells carry attributes such as
  // align; the header uses th, so it does not match.
  EXPECT_EQ(empty.find("<td"), std::string::npos) << "an empty grid prints only the header row";

  // The first two cells hold characters that mean something in HTML: "A<1>" has to arrive as
  // "A&lt;1&gt;" and "B&C" as "B&amp;C", or the report's markup would break.
  const std::string full = S(BuildFreezeFrameReportBody({{"A<1>", "B&C", "1.0", "psi", "6.9", "kPa"}}));
  // Each part joins the alignment to the text after it, so one search checks both: the two value
  // cells go right, the others left.
  for (const char* part : {"align=left>&nbsp;A&lt;1&gt;", "align=left>&nbsp;B&amp;C", "align=right>&nbsp;1.0",
                           "align=left>&nbsp;psi", "align=right>&nbsp;6.9", "align=left>&nbsp;kPa"})
    EXPECT_NE(full.find(part), std::string::npos) << part;
}

// States 1 to 3 have texts of their own. The neighbours 0 and 4 and the negative -1 stand for the
// rest and give "N/A" on white, the same ground as "Not Supported", so there only the text tells
// them apart.
TEST(MonitorStatusRules, StatesHaveTheirTextsAndColours) {
  const struct {
    int32_t state;
    const char* text;
    unsigned char red, green, blue;
  } cases[] = {{1, "Not Supported", 255, 255, 255}, {2, "Complete", 96, 255, 96},   {3, "Incomplete", 255, 96, 96},
               {0, "N/A", 255, 255, 255},           {4, "N/A", 255, 255, 255},      {-1, "N/A", 255, 255, 255}};
  for (const auto& c : cases) {
    const MonitorCell cell = GetMonitorCell(c.state);
    EXPECT_EQ(S(cell.text), c.text) << c.state;
    // The three channels are compared as one vector of ints, so that a mismatch prints all of them
    // as numbers.
    EXPECT_EQ(std::vector<int>({cell.red, cell.green, cell.blue}), std::vector<int>({c.red, c.green, c.blue}))
        << c.state;
  }
}

TEST(MonitorStatusRules, RowsAndReportListEveryMonitor) {
  const std::vector<std::vector<std::string>> continuous = {
      {"Misfire", "N/A"}, {"Fuel System", "N/A"}, {"Comprehensive Component", "N/A"}, {"Reserved", "N/A"}};
  EXPECT_EQ(Strings(GetMonitorRows(true)), continuous);
  const std::vector<DiagnosticTableRow> nonContinuous = GetMonitorRows(false);
  // This has to stop the test on failure, since front() and back() of an empty vector are
  // undefined.
  ASSERT_EQ(nonContinuous.size(), 8u);
  EXPECT_EQ(S(nonContinuous.front()[0]), "Catalyst");
  EXPECT_EQ(S(nonContinuous.back()[0]), "EGR System");

  const std::string report = S(BuildMonitorStatusReportBody(GetMonitorRows(true), nonContinuous));
  size_t rows = 0;
  // Searching on from at + 1 steps past the match just counted; from at itself the loop would find
  // the same tag for ever.
  for (size_t at = report.find("<tr>"); at != std::string::npos; at = report.find("<tr>", at + 1)) ++rows;
  EXPECT_EQ(rows, 2u + 4u + 8u) << "two header rows, then the twelve monitors";
  // The first text is also a part of the second, four characters in. Were the non-continuous
  // heading first, both searches would meet in it at n + 4 and n, and the comparison would fail.
  EXPECT_LT(report.find("Continuous Monitors"), report.find("Non-Continuous Monitors"));
  EXPECT_NE(report.find("align=right>&nbsp;N/A"), std::string::npos);
  EXPECT_NE(report.find("A/C System"), std::string::npos);
}

// One scan result: data id, success, English value (text for sensor ids).
struct Entry {
  const char* dataId;
  bool success;
  // Used only when text is null.
  double psi;
  // Null makes the entry a number; otherwise this text serves as both the English and the metric
  // value.
  const char* text = nullptr;
};

// Builds the event that TireValueCache::Take reads. A failed entry still carries its value, so a
// test can show that the flag decides and not the presence of a value.
ObdPidScanByDataIdResultEvent Result(std::initializer_list<Entry> entries) {
  ObdPidValueArray values;
  wxArrayString ids;
  YArrayBool flags;
  for (const Entry& e : entries) {
    PidValue value = e.text ? Text(e.dataId, e.text, e.text) : Number(e.dataId, e.psi, e.psi * 6.894757);
    // The three arrays run in parallel: index i of each describes the same entry, so all grow
    // together.
    values.Add(value);
    ids.Add(e.dataId);
    flags.Add(e.success);
  }
  return ObdPidScanByDataIdResultEvent(values, ids, flags);
}

// Gives -1 for an id that is not cached, so a test using it must not cache a pressure of -1.
double CachedPsi(const TireValueCache& cache, const char* dataId) {
  PidValue value;
  return cache.GetCachedValue(dataId, value) ? value.englishValue : -1;
}

// The order is part of the contract: TireResult in the tab tests fills the first five ids with
// pressures and the rest with sensor ids, each group running left front, right front, left rear,
// right rear, spare.
TEST(TireRules, RefreshAsksForPressuresThenSensorIds) {
  const wxArrayString ids = GetTireDataIds();
  std::vector<std::string> names;
  for (const wxString& id : ids) names.push_back(S(id));
  EXPECT_EQ(names, (std::vector<std::string>{"TIRE_PRES_LF", "TIRE_PRES_RF", "TIRE_PRES_LR", "TIRE_PRES_RR",
                                             "TIRE_PRES_SPR", "TIRE_TRANSID_LF", "TIRE_TRANSID_RF",
                                             "TIRE_TRANSID_LR", "TIRE_TRANSID_RR", "TIRE_TRANSID_SPR"}));
}

TEST(TireRules, TheCacheKeepsSuccessesAndDropsWhatFailedSince) {
  TireValueCache cache;
  PidValue untouched = Number("SENTINEL", 7, 7);
  EXPECT_FALSE(cache.GetCachedValue("TIRE_PRES_LF", untouched));
  EXPECT_EQ(S(wxString(untouched.uniqueId.c_str())), "SENTINEL") << "a miss leaves the record as it was";

  // Left rear carries 99 but is flagged as failed, so three of the four entries are kept.
  cache.Take(Result({{"TIRE_PRES_LF", true, 35}, {"TIRE_PRES_RF", true, 34}, {"TIRE_PRES_LR", false, 99},
                     {"TIRE_TRANSID_LF", true, 0, "0A1B2C01"}}));
  EXPECT_EQ(cache.GetCount(), 3u);
  EXPECT_EQ(CachedPsi(cache, "TIRE_PRES_LF"), 35);
  EXPECT_EQ(CachedPsi(cache, "TIRE_PRES_LR"), -1) << "a failed read is not kept";

  // A later result: LF fails now, RF reads anew; the id it does not name stays.
  cache.Take(Result({{"TIRE_PRES_LF", false, 0}, {"TIRE_PRES_RF", true, 30}, {"TIRE_PRES_RF", true, 31}}));
  EXPECT_EQ(CachedPsi(cache, "TIRE_PRES_LF"), -1);
  EXPECT_EQ(CachedPsi(cache, "TIRE_PRES_RF"), 31) << "each data id at most once, the last value";
  // Right front and the left front sensor id remain: left front was dropped, and the second right
  // front value replaced the first instead of adding an entry.
  EXPECT_EQ(cache.GetCount(), 2u);
  PidValue id;
  ASSERT_TRUE(cache.GetCachedValue("TIRE_TRANSID_LF", id));
  EXPECT_EQ(std::string(id.englishText.c_str()), "0A1B2C01");
}

TEST(TireRules, TextsShowValuesOrTheirPlaceholders) {
  TireValueCache cache;
  // The same missing sensor id reads "N/A" in the grid and "ID: <unknown>" in the box by the
  // picture.
  const TireTexts none = GetTireTexts(cache, Tire::LeftFront, nullptr);
  EXPECT_EQ(std::vector<std::string>({S(none.pressure), S(none.gridSensorId), S(none.boxSensorId)}),
            std::vector<std::string>({"N/A", "N/A", "ID: <unknown>"}));
  cache.Take(Result({{"TIRE_PRES_LF", true, 35}, {"TIRE_TRANSID_LF", true, 0, "0A1B2C01"},
                     {"TIRE_PRES_RR", true, std::nan("")}}));
  const TireTexts lf = GetTireTexts(cache, Tire::LeftFront, nullptr);
  EXPECT_EQ(std::vector<std::string>({S(lf.pressure), S(lf.gridSensorId), S(lf.boxSensorId)}),
            std::vector<std::string>({"35 psi", "0A1B2C01", "ID: 0A1B2C01"}));
  // The read succeeded, so the NaN is cached and shows the marker with its unit, not the "N/A" of
  // a pressure that is missing.
  EXPECT_EQ(S(GetTireTexts(cache, Tire::RightRear, nullptr).pressure), "### NAN or INF ### psi");
}

// The two lists run in different orders: psi goes by axle, expected clockwise from the right
// front.
struct ColourCase {
  const char* name;
  std::vector<double> psi;  // LF, RF, LR, RR; NaN for one not read
  // Right front, right rear, left rear, left front.
  std::vector<YGColor> expected;
};

// The colour follows a wheel's share of the largest pressure. With 40/30/20/10 the shares are 1,
// 0.75, 0.5 and 0.25: green, then red at half (127), then yellow, then green at half (127). A
// negative pressure is red, and so are all four wheels when the largest is 0 or less.
TEST(TireRules, ColoursRunFromGreenThroughYellowToRed) {
  const double missing = std::numeric_limits<double>::quiet_NaN();
  const YGColor green(0, 255, 0, 255), yellow(255, 255, 0, 255), red(255, 0, 0, 255), grey(192, 192, 192, 255);
  const YGColor yellowGreen(127, 255, 0, 255), redYellow(255, 127, 0, 255);
  const ColourCase cases[] = {
      // LF 40 (largest), RF 30, LR 20 (half), RR 10.
      {"40/30/20/10", {40, 30, 20, 10}, {yellowGreen, redYellow, yellow, green}},
      {"four equal", {33, 33, 33, 33}, {green, green, green, green}},
      {"a negative", {40, 40, 40, -5}, {green, red, green, green}},
      {"largest 0", {0, 0, 0, 0}, {red, red, red, red}},
      {"largest below 0", {-1, -2, -3, -4}, {red, red, red, red}},
  };
  for (const ColourCase& c : cases) {
    // A new cache for each case keeps the pressures of the one before out of the result.
    TireValueCache cache;
    cache.Take(Result({{"TIRE_PRES_LF", true, c.psi[0]}, {"TIRE_PRES_RF", true, c.psi[1]},
                       {"TIRE_PRES_LR", true, c.psi[2]}, {"TIRE_PRES_RR", true, c.psi[3]},
                       {"TIRE_PRES_SPR", true, 0}}));
    const TireColors colors = ComputeTireColors(cache);
    EXPECT_EQ(std::vector<YGColor>({colors.rightFront, colors.rightRear, colors.leftRear, colors.leftFront}),
              c.expected)
        << c.name;
  }
  // A missing or non-finite road-wheel pressure: all grey (the spare counts for nothing).
  for (const bool asNaN : {false, true}) {
    TireValueCache cache;
    // The flag doubles as the success of the right rear read: false leaves that wheel out of the
    // cache, true caches a NaN for it. The spare's 60 is the highest pressure and still changes
    // nothing.
    cache.Take(Result({{"TIRE_PRES_LF", true, 40}, {"TIRE_PRES_RF", true, 30}, {"TIRE_PRES_LR", true, 20},
                       {"TIRE_PRES_RR", asNaN, missing}, {"TIRE_PRES_SPR", true, 60}}));
    const TireColors colors = ComputeTireColors(cache);
    EXPECT_EQ(std::vector<YGColor>({colors.rightFront, colors.rightRear, colors.leftRear, colors.leftFront}),
              std::vector<YGColor>({grey, grey, grey, grey}))
        << (asNaN ? "NaN" : "three of four");
  }
}

}  // namespace
