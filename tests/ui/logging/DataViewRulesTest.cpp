/*
 * Checks the rules behind the data view's table without opening a window: how a log frame and the
 * PID configuration become sorted rows of text, where a row belongs, and how rows become a printed
 * report. The fixture records values into a log document and builds rows from it together with a
 * PidSelection, so units, precision and statistics take the same path in each test that uses it.
 * The tests after the fixture need no log; they fill rows by hand or pass plain values.
 */
#include "ui/logging/DataViewRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "tests/ui/diagnostics/PidValues.h"

namespace {

// The record starts zeroed, so fields not named here are 0. unitSystem decides which of the two
// units and precisions a cell uses, and the pairs differ in the tests so that a mix-up shows.
PidInfoRecord Record(const char* uniqueId, const char* name, uint32_t unitSystem, const char* english,
                     const char* metric, uint32_t englishPrecision, uint32_t metricPrecision) {
  PidInfoRecord record{};
  SetPidInfoText(record.uniqueId, uniqueId);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, english);
  SetPidInfoText(record.metricUnits, metric);
  record.unitSystem = unitSystem;
  record.englishPrecision = englishPrecision;
  record.metricPrecision = metricPrecision;
  return record;
}

std::vector<std::string> Texts(const DataViewRow& row) {
  std::vector<std::string> texts;
  for (const wxString& cell : row) texts.push_back(cell.utf8_string());
  return texts;
}

// Reduces rows to their first column, for tests where only the order matters.
std::vector<std::string> Ids(const std::vector<DataViewRow>& rows) {
  std::vector<std::string> ids;
  for (const DataViewRow& row : rows) ids.push_back(row[kPidColumn].utf8_string());
  return ids;
}

// A log whose current frame holds the values, recorded as the worker records
// them (so the log keeps statistics of the numbers), and a configuration
// that describes some of the PIDs: engine speed in English units with one
// digit, manifold pressure in metric units without digits.
class DataViewRulesTest : public testing::Test {
 protected:
  DataViewRulesTest() {
    auto records = std::make_unique<PidInfoRecord[]>(3);
    records[0] = Record("SAE.RPM", "Engine RPM", 0, "rpm", "1/min", 1, 3);
    records[1] = Record("SAE.MAP", "Intake Manifold Pressure", 1, "inHg", "kPa", 2, 0);
    records[2] = Record("SAE.FUELSYS1", "Fuel System 1 Status", 0, "", "", 0, 0);
    // The count must match the array, whose ownership passes to the selection. SAE.VSS and
    // SAE.SHRTFT12 are left out, which lets tests use them as PIDs without a description.
    selection_.SetPidInfoList(3, std::move(records));
  }

  void RecordFrame(const std::vector<PidValue>& values) {
    LogFileDocument& log = controller_.GetDocument();
    // Frame times rise by 250 with each stored frame: the first begins at 1000000, the second at
    // 1000250.
    log.BeginFrame(1000000 + 250 * log.GetFrameCount());
    for (const PidValue& value : values) log.AddFrameValue(value);
    // A failure here returns from this helper only; the calling test goes on and is marked as
    // failed.
    ASSERT_TRUE(log.EndFrame());
  }

  std::vector<DataViewRow> Rows(const char* code = "EN") {
    return BuildDataViewRows(controller_.GetDocument(), &selection_, code);
  }

  PidSelection selection_;
  LogFileController controller_;
};

TEST_F(DataViewRulesTest, RowsAreSortedByIdIgnoringCase) {
  // The lower-case "sae.map" makes the difference: compared byte by byte it would come after both
  // upper-case ids, but it is expected first.
  RecordFrame({Number("SAE.VSS", 31.07, 50), Number("SAE.RPM", 2500.04, 2500.04), Number("sae.map", 29.9, 101.3)});
  EXPECT_EQ(Ids(Rows()), (std::vector<std::string>{"sae.map", "SAE.RPM", "SAE.VSS"}));
}

// The frame keeps one value of ids that differ only in case (the later one);
// the rows never hold two such ids either (FindRowForPid below).
TEST_F(DataViewRulesTest, IdsThatDifferOnlyInCaseShareOneRow) {
  RecordFrame({Number("SAE.RPM", 2500.04, 2500.04), Number("sae.rpm", 900, 900)});
  const std::vector<DataViewRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // Compared without case, so the test leaves open which of the two spellings the row shows.
  EXPECT_TRUE(rows[0][kPidColumn].IsSameAs("SAE.RPM", false)) << rows[0][kPidColumn];
}

// Each cell in the PID's own unit system: 0 English, 1 metric; a PID the
// configuration does not describe in English, "%g"; a text without
// statistics, "-".
TEST_F(DataViewRulesTest, CellsFollowTheRecordsUnitsPrecisionAndLanguage) {
  // With a single frame, Min, Avg and Max all equal the value. SAE.MAP uses its metric side, so
  // 101.3 without digits becomes "101"; SAE.RPM has one digit, so 2500.04 becomes "2500.0".
  // SAE.VSS has no record and shows its English 31.07 with empty name and units. DE changes only
  // the decimal point to a comma.
  RecordFrame({Number("SAE.RPM", 2500.04, 2500.04), Number("SAE.MAP", 29.92, 101.3), Number("SAE.VSS", 31.07, 50),
               Text("SAE.FUELSYS1", "Closed loop", "Closed loop (metric)")});
  const struct {
    const char* code;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"EN",
       {{"SAE.FUELSYS1", "Fuel System 1 Status", "Closed loop", "", "-", "-", "-"},
        {"SAE.MAP", "Intake Manifold Pressure", "101", "kPa", "101", "101", "101"},
        {"SAE.RPM", "Engine RPM", "2500.0", "rpm", "2500.0", "2500.0", "2500.0"},
        {"SAE.VSS", "", "31.07", "", "31.07", "31.07", "31.07"}}},
      {"DE",
       {{"SAE.FUELSYS1", "Fuel System 1 Status", "Closed loop", "", "-", "-", "-"},
        {"SAE.MAP", "Intake Manifold Pressure", "101", "kPa", "101", "101", "101"},
        {"SAE.RPM", "Engine RPM", "2500,0", "rpm", "2500,0", "2500,0", "2500,0"},
        {"SAE.VSS", "", "31,07", "", "31,07", "31,07", "31,07"}}},
  };
  for (const auto& c : cases) {
    const std::vector<DataViewRow> rows = Rows(c.code);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.code;
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Texts(rows[r]), c.rows[r]) << c.code << " row " << r;
  }
}

TEST_F(DataViewRulesTest, NumbersThatAreNotFiniteKeepTheirText) {
  PidInfoRecord record = Record("SAE.RPM", "Engine RPM", 0, "rpm", "1/min", 1, 1);
  // Only the number of the active unit system matters. The record is English here, so the NAN on
  // the English side shows, while in the next check a NAN on the metric side goes unnoticed.
  EXPECT_EQ(FormatDataViewNumber(Number("SAE.RPM", NAN, 1.5), &record, "DE"), "### NAN or INF ###");
  // 1.25 lies exactly between two results with one digit, and the tie goes to the even one: "1,2",
  // not "1,3".
  EXPECT_EQ(FormatDataViewNumber(Number("SAE.RPM", 1.25, NAN), &record, "DE"), "1,2");
  record.unitSystem = 1;
  EXPECT_EQ(FormatDataViewNumber(Number("SAE.RPM", 1.25, NAN), &record, "DE"), "### NAN or INF ###");
  // A text value passes through unchanged: its point does not become a comma in German.
  EXPECT_EQ(FormatDataViewNumber(Text("X", "1.5 V", "1.5 V"), &record, "DE"), "1.5 V");
}

// A sensor that is not available keeps its row, with "-" for its value as
// for the statistics it has none of.
TEST_F(DataViewRulesTest, APidAnsweredWithoutAValueKeepsItsRowWithoutOne) {
  RecordFrame({Number("SAE.RPM", 2500.04, 2500.04), NoValue("SAE.SHRTFT12")});
  RecordFrame({Number("SAE.RPM", 2400, 2400), NoValue("SAE.SHRTFT12")});
  const std::vector<DataViewRow> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The row is the second one because "SAE.RPM" sorts before "SAE.SHRTFT12". Two frames without a
  // value still give no statistics.
  EXPECT_EQ(Texts(rows[1]), (std::vector<std::string>{"SAE.SHRTFT12", "", "-", "", "-", "-", "-"}));
  // A null record is allowed and stands for a PID without a description.
  EXPECT_EQ(FormatDataViewNumber(NoValue("SAE.RPM"), nullptr, "EN"), "-");
}

TEST_F(DataViewRulesTest, AnEmptyFrameGivesNoRows) { EXPECT_TRUE(Rows().empty()); }

// The two functions answer opposite questions. FindRowForPid gives the index at which a new row
// keeps the order, or -1 if the id already has a row; FindExistingRow gives the index of that row,
// or -1 if there is none. "SAE.RPM" sorts between the two rows, so it gets 1 and -1, while
// "sae.vss" gets -1 and 1. Both expect the rows to be sorted already.
TEST(DataViewRowPlaceTest, FindRowForPidPlacesByIdIgnoringCase) {
  std::vector<DataViewRow> rows(2);
  rows[0][kPidColumn] = "SAE.MAP";
  rows[1][kPidColumn] = "SAE.VSS";
  const struct {
    const char* id;
    int place;
    int existing;
  } cases[] = {
      {"SAE.ECT", 0, -1}, {"sae.map", -1, 0}, {"SAE.RPM", 1, -1}, {"sae.vss", -1, 1}, {"SAE.ZZZ", 2, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRowForPid(rows, c.id), c.place) << c.id;
    EXPECT_EQ(FindExistingRow(rows, c.id), c.existing) << c.id;
  }
  // With no rows the first one goes to the top.
  EXPECT_EQ(FindRowForPid({}, "SAE.RPM"), 0);
}

// A value's text wider than its cell is drawn over the empty cells to its
// right, so a new value repaints those too.
TEST(DataViewRowPlaceTest, AValueTextReachesOverTheEmptyCellsToItsRight) {
  const struct {
    std::vector<const char*> cells;
    // The last column the text may cover: the walk goes right from the value and stops before the
    // first cell with content. A "-" counts as content, so in the last case the one under Avg ends
    // the reach at Min. If all cells to the right are empty, it goes up to Max.
    int last;
  } cases[] = {
      {{"SAE.RPM", "Engine RPM", "2500", "rpm", "700", "1800.5", "3000"}, kValueColumn},
      {{"SAE.RPM", "Engine RPM", "2500", "", "700", "1800.5", "3000"}, kUnitsColumn},
      {{"X.TEXT", "", "### NAN or INF ###", "", "-", "-", "-"}, kUnitsColumn},
      {{"X.TEXT", "", "open loop", "", "", "", ""}, kMaxColumn},
      {{"X.TEXT", "", "open loop", "", "", "-", ""}, kMinColumn},
  };
  for (const auto& c : cases) {
    DataViewRow row;
    for (int column = 0; column < kDataViewColumnCount; ++column) row[column] = c.cells[column];
    EXPECT_EQ(LastValueTextColumn(row), c.last) << c.cells[kValueColumn] << " " << c.cells[kUnitsColumn];
  }
}

TEST(DataViewRowPlaceTest, OnlyMonitoringAndRecordingFollowSingleValues) {
  for (uint32_t mode = 0; mode <= 6; ++mode) EXPECT_EQ(FollowsLiveValues(mode), mode == 1 || mode == 2) << mode;
}

TEST(DataViewReportTest, ReportHoldsTheHeadingAndEscapesCellTexts) {
  const wxString header =
      "  <h3><u>Data&nbsp;View</u></h3><br>  <br>  <font face=Verdana size=-1>  <table border=1 cellspacing=0 "
      "cellpadding=0 width=\"99%\">   <tr>    <th><b>PID</b></th>    <th><b>Name</b></th>    <th><b>Value</b></th>  "
      "  <th><b>Units</b></th>    <th><b>Min</b></th>    <th><b>Avg</b></th>    <th><b>Max</b></th>   </tr>";
  const wxString footer = "  </table>  </font>  <br>";
  // No rows is a valid report: the heading and the column titles, with nothing between them and
  // the end of the table.
  EXPECT_EQ(BuildDataViewReportBody({}), header + footer);

  // One row with the four characters that html needs escaped: angle brackets, ampersand and double
  // quote. The value and statistics columns come out right-aligned, the texts left-aligned.
  DataViewRow row = {"SCRIPT.<B>", "a < b & c", "1.5", "\"x\"", "-", "-", "-"};
  const wxString body = BuildDataViewReportBody({row});
  const wxString cells =
      "   <tr>    <td valign=middle align=left>&nbsp;SCRIPT.&lt;B&gt;    </td>    <td valign=middle "
      "align=left>&nbsp;a &lt; b &amp; c    </td>    <td valign=middle align=right>&nbsp;1.5    </td>    <td "
      "valign=middle align=left>&nbsp;&quot;x&quot;    </td>    <td valign=middle align=right>&nbsp;-    </td>    <td "
      "valign=middle align=right>&nbsp;-    </td>    <td valign=middle align=right>&nbsp;-    </td>   </tr>";
  EXPECT_EQ(body, header + cells + footer);
  // Find respects case, so the "<b>" tags of the header do not match; only an unescaped id from
  // the row could.
  EXPECT_EQ(body.Find("<B>"), wxNOT_FOUND);
}

}  // namespace
