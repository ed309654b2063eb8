// The table dialog's list operations without a window: the selection a
// rebuilt list shows, adding, removing and moving parameters, moving
// columns, and the column list's labels.
#include "ui/dashboard-settings/TableSettingsRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The unit systems 0, 1 and 7 all differ, so Ids shows whether each id kept its own unit system
// when entries are moved or removed.
TableInfo Three() {
  TableInfo info;
  info.parameters = {{"SAE.RPM", 0}, {"SAE.VSS", 1}, {"SAE.ECT", 7}};
  return info;
}

// Writes each entry as id, slash, unit system and a space, in list order. An empty list gives an
// empty string, while an entry with an empty id still shows, as "/1 ".
std::string Ids(const TableInfo& info) {
  std::string ids;
  for (const DashboardParameter& p : info.parameters) ids += p.uniqueId + "/" + std::to_string(p.unitSystem) + " ";
  return ids;
}

// Joins the type numbers without a separator, which can be read back only while each type is a
// single digit. An untouched table gives "0123456".
std::string Types(const TableInfo& info) {
  std::string types;
  for (const TableColumnInfo& c : info.columns) types += std::to_string(c.type);
  return types;
}

TEST(TableSettingsRules, ARebuiltListKeepsItsSelectionWithinItsEntries) {
  struct Case {
    int remembered;
    size_t count;
    int shown;
  };
  // An empty list shows no selection, -1, whatever was remembered. With entries, a negative index
  // becomes the first and one past the end the last, so 9 of 3 shows 2.
  const Case cases[] = {{-1, 0, -1}, {0, 0, -1}, {2, 0, -1}, {-1, 3, 0}, {1, 3, 1},
                        {2, 3, 2},   {3, 3, 2},  {9, 3, 2},  {-1, 1, 0}, {0, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ClampedSelection(c.remembered, c.count), c.shown) << c.remembered << " of " << c.count;
}

TEST(TableSettingsRules, AddAppendsInEnglishUnitsWhateverTheOthersUse) {
  TableInfo info = Three();
  // The result is the index of the new entry, 3 after the entries 0 to 2, so the caller can select
  // it at once.
  EXPECT_EQ(AddTableParameter(info, "SAE.MAP"), 3);
  EXPECT_EQ(Ids(info), "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 SAE.MAP/1 ");
  TableInfo empty;
  // A picker confirmed without a choice gives an empty id.
  EXPECT_EQ(AddTableParameter(empty, ""), 0);
  EXPECT_EQ(Ids(empty), "/1 ");
  // Adding a parameter leaves the seven default columns and their order alone.
  EXPECT_EQ(Types(empty), "0123456");
}

TEST(TableSettingsRules, RemoveSelectsTheEntryBeforeOrTheFirst) {
  struct Case {
    int removed;
    const char* left;
    int selected;
  };
  // The result is the removed index less one, but not below 0: removing 2 selects 1, removing 0
  // selects 0. The same sum holds when the index is outside the list, so 3 gives 2.
  const Case cases[] = {{0, "SAE.VSS/1 SAE.ECT/7 ", 0},
                        {1, "SAE.RPM/0 SAE.ECT/7 ", 0},
                        {2, "SAE.RPM/0 SAE.VSS/1 ", 1},
                        // Outside the list nothing goes.
                        {3, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", 2},
                        {-1, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", 0}};
  for (const Case& c : cases) {
    TableInfo info = Three();
    EXPECT_EQ(RemoveTableParameter(info, c.removed), c.selected) << c.removed;
    EXPECT_EQ(Ids(info), c.left) << c.removed;
  }
  TableInfo one;
  one.parameters = {{"SAE.RPM", 1}};
  const int selected = RemoveTableParameter(one, 0);
  EXPECT_TRUE(one.parameters.empty());
  // The index returned for a list that has just become empty names no entry, so it has to go
  // through ClampedSelection, which turns it into -1.
  EXPECT_EQ(ClampedSelection(selected, one.parameters.size()), -1);
}

TEST(TableSettingsRules, MovesExchangeWithTheNeighbourAndStopAtTheEnds) {
  struct Case {
    int at;
    int step;
    const char* order;
    int selected;
  };
  const Case cases[] = {{1, -1, "SAE.VSS/1 SAE.RPM/0 SAE.ECT/7 ", 0},
                        {1, 1, "SAE.RPM/0 SAE.ECT/7 SAE.VSS/1 ", 2},
                        {0, -1, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", 0},
                        {2, 1, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", 2},
                        // No selection moves nothing either way.
                        {-1, 1, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", -1},
                        {-1, -1, "SAE.RPM/0 SAE.VSS/1 SAE.ECT/7 ", -1}};
  for (const Case& c : cases) {
    TableInfo info = Three();
    EXPECT_EQ(MoveTableParameter(info, c.at, c.step), c.selected) << c.at << " by " << c.step;
    EXPECT_EQ(Ids(info), c.order) << c.at << " by " << c.step;
  }
  // Here the order field holds the text from Types. Moving column 3 by -1 exchanges types 3 and 2,
  // which gives "0132456" and selects index 2.
  const Case columns[] = {{0, -1, "0123456", 0}, {6, 1, "0123456", 6}, {3, -1, "0132456", 2},
                          {5, 1, "0123465", 6},  {6, -1, "0123465", 5}};
  for (const Case& c : columns) {
    TableInfo info;
    // The whole record moves: its width goes along with its type.
    info.columns[size_t(c.at)].width = 77;
    EXPECT_EQ(MoveTableColumn(info, c.at, c.step), c.selected) << c.at << " by " << c.step;
    EXPECT_EQ(Types(info), c.order) << c.at << " by " << c.step;
    // The width set at the old index is found at the returned one. At either end the two are the
    // same index, so the width stays put.
    EXPECT_EQ(info.columns[size_t(c.selected)].width, 77);
  }
}

TEST(TableSettingsRules, ColumnsAreLabelledByTypeAndAnyOtherTypeIsUnknown) {
  const std::vector<std::string> labels = {"PID", "Name", "Value", "Units", "Min", "Avg", "Max"};
  for (int32_t type = 0; type < 7; ++type) EXPECT_EQ(TableColumnLabel(type), labels[size_t(type)]);
  for (int32_t type : {7, -1, 42}) EXPECT_STREQ(TableColumnLabel(type), "Unknown") << type;
}

}  // namespace
