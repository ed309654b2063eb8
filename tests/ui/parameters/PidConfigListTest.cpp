// What the PID configuration tab lists, without a window: filters, counts,
// cell texts and icons, sorting, search choices, menu marks and finding a
// PID, over a PID selection as the worker fills it.
#include "ui/parameters/PidConfigList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "tests/ui/parameters/ParameterTestRecords.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

std::vector<std::string> Strings(const wxArrayString& texts) {
  std::vector<std::string> out;
  for (const wxString& text : texts) out.push_back(S(text));
  return out;
}

// The selection takes over the copied array. A PidConfigList on top of it keeps its old rows until
// Rebuild is called.
void Deliver(PidSelection& selection, const std::vector<PidInfoRecord>& records) {
  std::unique_ptr<PidInfoRecord[]> copy(new PidInfoRecord[records.size()]);
  for (size_t i = 0; i < records.size(); ++i) copy[i] = records[i];
  selection.SetPidInfoList(uint32_t(records.size()), std::move(copy));
}

// The ids in row order, so a comparison checks sorting as well as filtering.
std::vector<std::string> Rows(const PidConfigList& list) {
  std::vector<std::string> ids;
  for (size_t row = 0; row < list.GetRowCount(); ++row) ids.push_back(S(list.GetRowId(row)));
  return ids;
}

class PidConfigListTest : public testing::Test {
 protected:
  void SetUp() override { Deliver(selection_, SamplePidRecords()); }
  // The tab's first update: its filters as given, then a rebuild.
  PidConfigList::RebuildResult Show(const PidConfigList::Filter& filter = {}) {
    list_.SetFilter(filter);
    return list_.Rebuild();
  }

  PidSelection selection_;
  // Keeps a pointer to selection_, so it must be declared after it.
  PidConfigList list_{&selection_};
};

TEST_F(PidConfigListTest, InternalPidsShowOnlyAmongTheSearchChoicesOfAllPids) {
  PidConfigList::Filter everything;
  everything.supportedOnly = false;
  const PidConfigList::RebuildResult first = Show(everything);
  EXPECT_TRUE(first.changed);
  for (const std::string& id : Rows(list_)) EXPECT_NE(id, "INT.CLOCK");
  // Offered values come in record order and are told apart by case, so "engine" stands beside
  // "Engine" although the filter treats them alike.
  EXPECT_EQ(Strings(first.offered.categories),
            (std::vector<std::string>{"Engine", "Vehicle", "Transmission", "engine", "SCRIPT"}));
  // "Acme" and type 110 come from the internal PID only and are never offered.
  EXPECT_EQ(Strings(first.offered.manufacturers), (std::vector<std::string>{"GM", "gm", "Other"}));
  // Transmission comes before Engine because GM.TFT precedes GM.OIL; the internal PID, which would
  // have brought Engine first, is passed over.
  EXPECT_EQ(Strings(first.offered.types), (std::vector<std::string>{"Generic", "Transmission", "Engine", "Script"}));
  EXPECT_EQ(list_.CountPids().total, 7);

  // Searching all PIDs covers the eight records in record order, which puts the internal clock at
  // index 3. Searching the list gives exactly its rows, in row order.
  list_.SetSearchAll(true);
  const PidConfigList::SearchChoices all = list_.BuildSearchChoices();
  EXPECT_EQ(all.texts.size(), 8u);
  EXPECT_EQ(S(all.texts[3]), "INT.CLOCK: Clock (ms)");
  EXPECT_EQ(S(all.data[3]), "INT.CLOCK");
  list_.SetSearchAll(false);
  const std::vector<std::string> shown = Strings(list_.BuildSearchChoices().data);
  EXPECT_EQ(shown, Rows(list_));
}

TEST_F(PidConfigListTest, SupportedOnlyHidesUnsupportedPidsButTheCountsCountThem) {
  // One unsupported, one ordinary and one internal PID are chosen, to tell apart which of them the
  // counts take in.
  selection_.SelectPid("GM.OIL");
  selection_.SelectPid("SAE.RPM");
  selection_.SelectPid("INT.CLOCK");
  Show();
  // Without a column click the rows are sorted by PID, not left in record order.
  EXPECT_EQ(Rows(list_), (std::vector<std::string>{"GM.TFT", "ODD.PID", "SAE.MIL", "SAE.RPM", "SAE.VSS",
                                                   "SCRIPT.001"}));
  const PidConfigList::Counts counts = list_.CountPids();
  EXPECT_EQ(counts.visible, 6);
  EXPECT_EQ(counts.total, 7);
  EXPECT_EQ(counts.supported, 6);
  // GM.OIL counts although its row is hidden; INT.CLOCK doesn't count although it is chosen.
  EXPECT_EQ(counts.selected, 2);
}

TEST_F(PidConfigListTest, FiltersCompareWithoutCaseAndTheTypeByItsCode) {
  struct Case {
    const char* category;
    const char* type;
    const char* manufacturer;
    std::vector<std::string> rows;
  } cases[] = {
      {"All", "All", "All", {"GM.OIL", "GM.TFT", "ODD.PID", "SAE.MIL", "SAE.RPM", "SAE.VSS", "SCRIPT.001"}},
      {"ENGINE", "All", "All", {"GM.OIL", "ODD.PID", "SAE.RPM"}},
      {"All", "All", "gm", {"GM.OIL", "GM.TFT"}},
      {"All", "Engine", "All", {"GM.OIL"}},
      {"All", "Script", "All", {"SCRIPT.001"}},
      {"Engine", "Generic", "All", {"SAE.RPM"}},
      // A type outside the table passes no type filter but "All".
      {"All", "Bogus", "All", {}},
      {"Internal", "All", "All", {}},
  };
  for (const Case& c : cases) {
    // A new list for each case, so that no filter or row of the case before carries over.
    PidConfigList list(&selection_);
    PidConfigList::Filter filter;
    filter.supportedOnly = false;
    filter.category = c.category;
    filter.type = c.type;
    filter.manufacturer = c.manufacturer;
    list.SetFilter(filter);
    list.Rebuild();
    EXPECT_EQ(Rows(list), c.rows) << c.category << " / " << c.type << " / " << c.manufacturer;
  }
}

TEST_F(PidConfigListTest, ATypeOutsideTheTableGivesAnEmptyCellAndNoFilterEntry) {
  PidConfigList::Filter everything;
  everything.supportedOnly = false;
  const PidConfigList::RebuildResult result = Show(everything);
  const long row = list_.FindRow("ODD.PID");
  // The row is used as an index next, so a missing PID has to stop the test here.
  ASSERT_GE(row, 0);
  EXPECT_EQ(S(list_.GetItemText(row, PidConfigList::kTypeColumn)), "");
  for (const wxString& type : result.offered.types) EXPECT_FALSE(type.empty());
  // Five type codes are listed, 100, 111, 110, 2 and 999, but the last has no name and so brings
  // no entry.
  EXPECT_EQ(result.offered.types.size(), 4u);
}

TEST_F(PidConfigListTest, CellTextsAndIcons) {
  selection_.SelectPid("SAE.VSS");
  selection_.SelectPid("GM.OIL");
  PidConfigList::Filter everything;
  everything.supportedOnly = false;
  Show(everything);
  const long vss = list_.FindRow("SAE.VSS");
  // One text per column, in column order; the empty one is the manufacturer and the last is the
  // priority.
  const std::vector<std::string> cells = {"SAE.VSS", "Vehicle Speed", "mph  (mph,km/h)", "Vehicle", "Generic", "",
                                          "1"};
  for (int column = 0; column < PidConfigList::kColumnCount; ++column)
    EXPECT_EQ(S(list_.GetItemText(vss, column)), cells[size_t(column)]) << column;
  struct IconCase {
    const char* id;
    int icon;
  } icons[] = {{"SAE.VSS", PidConfigList::kSelectedSupported},
               {"SAE.RPM", PidConfigList::kSupported},
               {"GM.OIL", PidConfigList::kSelectedUnsupported}};
  // The icon tells two things at once, whether the PID is chosen and whether the vehicle supports
  // it. It belongs to column 0; column 1 stands for the columns without one.
  for (const IconCase& c : icons) {
    EXPECT_EQ(list_.GetItemImage(list_.FindRow(c.id), 0), c.icon) << c.id;
    EXPECT_EQ(list_.GetItemImage(list_.FindRow(c.id), 1), PidConfigList::kNoIcon) << c.id;
  }
  // A PID the next delivery no longer knows shows nothing until the rebuild.
  Deliver(selection_, {MakePidRecord("SAE.RPM", "Engine RPM", "Engine", 100, "", "rpm", "RPM")});
  // The row still holds the id of SAE.VSS, but texts and icons are looked up in the selection at
  // each call, so they come back empty instead of stale.
  EXPECT_EQ(S(list_.GetItemText(vss, PidConfigList::kNameColumn)), "");
  EXPECT_EQ(list_.GetItemImage(vss, 0), PidConfigList::kNoIcon);
  EXPECT_TRUE(list_.Rebuild().changed);
  EXPECT_EQ(Rows(list_), std::vector<std::string>{"SAE.RPM"});
}

// The unit in use stands first, and the brackets list English before metric: system 1 with mph and
// km/h gives "km/h  (mph,km/h)". Units that differ just in case count as equal, and the spelling
// of the system in use is shown.
TEST(PidConfigListUnits, ShownUnitsFollowTheUnitSystemWithBothWhenTheyDiffer) {
  struct Case {
    const char* english;
    const char* metric;
    uint32_t unitSystem;
    const char* text;
  } cases[] = {
      {"mph", "km/h", 0, "mph  (mph,km/h)"},
      {"mph", "km/h", 1, "km/h  (mph,km/h)"},
      {"rpm", "RPM", 0, "rpm"},
      {"rpm", "RPM", 1, "RPM"},
      {"%", "%", 1, "%"},
      {"", "", 0, ""},
  };
  for (const Case& c : cases) {
    PidInfoRecord record = MakePidRecord("X", "X", "", 100, "", c.english, c.metric);
    record.unitSystem = c.unitSystem;
    EXPECT_EQ(S(PidConfigList::UnitsText(record)), c.text) << c.english << "," << c.metric << " " << c.unitSystem;
  }
}

TEST(PidConfigListSort, EveryColumnSortsAscendingAndEqualRowsKeepRecordOrder) {
  std::vector<PidInfoRecord> records = {
      MakePidRecord("B.TWO", "beta", "Engine", 111, "Ford", "mph", "km/h"),
      MakePidRecord("a.one", "Alpha", "body", 100, "", "rpm", "rpm"),
      MakePidRecord("C.THREE", "alpha", "Body", 2, "acme", "", ""),
      MakePidRecord("D.FOUR", "Delta", "engine", 10000, "Zed", "F", "C"),
  };
  // The priorities 10, 2, 3 and 2 tell numeric from text order, since as text 10 would come before
  // 2; the two equal ones check that ties keep record order.
  records[0].priority = 10;
  records[1].priority = 2;
  records[2].priority = 3;
  records[3].priority = 2;
  // D.FOUR shows metric units, so its cell reads "C  (F,C)" and sorts after the empty cell of
  // C.THREE and before "mph  (mph,km/h)".
  records[3].unitSystem = 1;
  PidSelection selection;
  Deliver(selection, records);
  PidConfigList list(&selection);
  list.Rebuild();
  // Texts sort without regard to case, so a.one comes before B.TWO. The type column sorts by name
  // and not by code: 10000 is "Aux Input" and comes first.
  struct Case {
    int column;
    std::vector<std::string> rows;
  } cases[] = {
      {PidConfigList::kPidColumn, {"a.one", "B.TWO", "C.THREE", "D.FOUR"}},
      {PidConfigList::kNameColumn, {"a.one", "C.THREE", "B.TWO", "D.FOUR"}},
      {PidConfigList::kUnitsColumn, {"C.THREE", "D.FOUR", "B.TWO", "a.one"}},
      {PidConfigList::kCategoryColumn, {"a.one", "C.THREE", "B.TWO", "D.FOUR"}},
      {PidConfigList::kTypeColumn, {"D.FOUR", "a.one", "C.THREE", "B.TWO"}},
      {PidConfigList::kManufacturerColumn, {"a.one", "C.THREE", "B.TWO", "D.FOUR"}},
      // Numerically: 2 before 3 before 10.
      {PidConfigList::kPriorityColumn, {"a.one", "D.FOUR", "C.THREE", "B.TWO"}},
  };
  for (const Case& c : cases) {
    // Every case starts from the PID order. The first case therefore sorts by that column twice
    // and must stay ascending: a second sort doesn't reverse the rows.
    list.SortByColumn(PidConfigList::kPidColumn);
    list.SortByColumn(c.column);
    EXPECT_EQ(Rows(list), c.rows) << c.column;
    EXPECT_EQ(list.GetSortColumn(), c.column);
    // Looking up an id must follow the new order and not the record's place.
    for (size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(list.FindRow(c.rows[row]), long(row));
  }
  // A new delivery keeps the sort column.
  records.push_back(MakePidRecord("E.FIVE", "Echo", "Engine", 100, "", "", ""));
  // Priority was the last column sorted by, so the new record with priority 1 must come out on top
  // although it is last in the delivery.
  records.back().priority = 1;
  Deliver(selection, records);
  list.Rebuild();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"E.FIVE", "a.one", "D.FOUR", "C.THREE", "B.TWO"}));
}

TEST_F(PidConfigListTest, MenuMarksOverAMixedSelection) {
  std::vector<PidInfoRecord> records = SamplePidRecords();
  records[0].unitSystem = 1;  // SAE.RPM metric, priority 1
  records[1].priority = 3;    // SAE.VSS English
  Deliver(selection_, records);
  Show();
  // Looked up after Show, since rows exist only from the rebuild on.
  const long rpm = list_.FindRow("SAE.RPM"), vss = list_.FindRow("SAE.VSS"), mil = list_.FindRow("SAE.MIL");
  // A mark is set when at least one of the rows has the value. SAE.VSS and SAE.MIL are both
  // English with priorities 3 and 1, which marks English, 1 and 3; no rows give no marks.
  struct Case {
    std::vector<long> rows;
    bool english, metric, priority1, priority2, priority3;
  } cases[] = {
      {{rpm, vss}, true, true, true, false, true},
      {{rpm}, false, true, true, false, false},
      {{vss, mil}, true, false, true, false, true},
      {{}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const PidConfigList::MenuMarks marks = list_.GetMenuMarks(c.rows);
    EXPECT_EQ(marks.english, c.english);
    EXPECT_EQ(marks.metric, c.metric);
    // The array counts from 0, so priority[0] is the mark for priority 1.
    EXPECT_EQ(marks.priority[0], c.priority1);
    EXPECT_EQ(marks.priority[1], c.priority2);
    EXPECT_EQ(marks.priority[2], c.priority3);
  }
}

TEST_F(PidConfigListTest, FindingAPidChangesOnlyWhatHidesIt) {
  // What Find must report for an id, given the category filter before it. GM.OIL under "Vehicle"
  // is hidden twice, as unsupported and by its category, so both are undone; INT.CLOCK has the
  // filters reset and still gets no row.
  struct Case {
    const char* id;
    const char* category;  // the category filter before
    bool known, supportedOnlyCleared, filtersReset;
    const char* rowId;  // "" for no row
  } cases[] = {
      {"NO.SUCH", "All", false, false, false, ""},
      {"SAE.VSS", "All", true, false, false, "SAE.VSS"},
      // The selection knows ids byte for byte.
      {"sae.vss", "All", false, false, false, ""},
      {"GM.OIL", "All", true, true, false, "GM.OIL"},
      {"GM.TFT", "Vehicle", true, false, true, "GM.TFT"},
      {"GM.OIL", "Vehicle", true, true, true, "GM.OIL"},
      // Known, but an internal PID is never listed.
      {"INT.CLOCK", "Engine", true, false, true, ""},
  };
  for (const Case& c : cases) {
    PidConfigList list(&selection_);
    PidConfigList::Filter filter;
    filter.category = c.category;
    list.SetFilter(filter);
    list.Rebuild();
    const PidConfigList::FindOutcome outcome = list.Find(c.id);
    EXPECT_EQ(outcome.known, c.known) << c.id;
    EXPECT_EQ(outcome.supportedOnlyCleared, c.supportedOnlyCleared) << c.id << " in " << c.category;
    EXPECT_EQ(outcome.filtersReset, c.filtersReset) << c.id << " in " << c.category;
    // The filter starts with supportedOnly on, so it stays on exactly when Find did not clear it.
    EXPECT_EQ(list.GetFilter().supportedOnly, !c.supportedOnlyCleared) << c.id;
    EXPECT_EQ(S(list.GetFilter().category), c.filtersReset ? "All" : c.category) << c.id;
    // A negative row means that nothing was found; it is tested before the cast, which would turn
    // it into a huge index.
    EXPECT_EQ(outcome.row >= 0 ? S(list.GetRowId(size_t(outcome.row))) : "", c.rowId) << c.id;
  }
}

TEST_F(PidConfigListTest, FilterValuesAccumulateAndRowsLeaveWithTheirRecords) {
  PidConfigList::Filter filter;
  filter.category = "Vehicle";
  PidConfigList::RebuildResult first = Show(filter);
  EXPECT_EQ(Rows(list_), std::vector<std::string>{"SAE.VSS"});
  EXPECT_EQ(Strings(first.offered.categories), std::vector<std::string>{"Vehicle"});
  // Nothing new: no change and nothing offered.
  PidConfigList::RebuildResult again = list_.Rebuild();
  EXPECT_FALSE(again.changed);
  EXPECT_FALSE(again.offered.Any());
  // A default filter takes the category back to "All".
  list_.SetFilter({});
  PidConfigList::RebuildResult all = list_.Rebuild();
  EXPECT_TRUE(all.changed);
  // Just the values not offered before are reported: "Vehicle" is left out, and "engine" is
  // missing because GM.OIL is unsupported and hidden.
  EXPECT_EQ(Strings(all.offered.categories), (std::vector<std::string>{"Engine", "Transmission", "SCRIPT"}));
  list_.SetFilter(filter);
  // Narrowing the filter again takes rows away but offers nothing, since values once offered are
  // remembered.
  EXPECT_FALSE(list_.Rebuild().offered.Any());
  EXPECT_EQ(Rows(list_), std::vector<std::string>{"SAE.VSS"});
}

}  // namespace
