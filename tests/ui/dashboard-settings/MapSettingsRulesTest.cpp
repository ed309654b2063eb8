// The map dialog's rows without a window: a new map's shown values, the
// multipliers a choice shows and stores, and the parameter each list entry
// edits.
#include "ui/dashboard-settings/MapSettingsRules.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/dashboard-settings/SettingsRules.h"

namespace {

// Finds a row by its label and returns a reference into the page, which must outlive it. An
// unknown label records a failure and yields the first row, so the test runs on; the page must
// therefore have at least one row.
template <typename Info>
const SettingsRow<Info>& RowOf(const SettingsPage<Info>& page, const std::string& label) {
  for (const SettingsRow<Info>& row : page.rows)
    if (label == row.label) return row;
  ADD_FAILURE() << label;
  return page.rows.front();
}

TEST(MapSettingsRules, ANewMapShowsItsDefaults) {
  MapInfo info;
  const auto& metrics = MapMetricsPage();
  // Choices are compared by position here: 2 is the third entry.
  EXPECT_EQ(RowOf(metrics, "Horizontal Alignment:").choiceShown(info), 2);
  EXPECT_EQ(RowOf(metrics, "Vertical Alignment:").choiceShown(info), 1);
  EXPECT_EQ(RowOf(metrics, "Cursor Size:").spinShown(info), 1);
  EXPECT_EQ(RowOf(metrics, "Median Value:").number(info), 15.0);
  EXPECT_EQ(RowOf(metrics, "Cell Value Format String:").text(info), "%1.1f");
  EXPECT_EQ(RowOf(metrics, "Show Value Type:").choiceShown(info), 2);
  EXPECT_EQ(RowOf(MapColumnsPage(), "Column Count:").spinShown(info.columns), 19);
  // The rows of the two axis pages read a MapAxis, so they get info.columns or info.rows, not the
  // whole map.
  EXPECT_EQ(RowOf(MapColumnsPage(), "Multiplier:").choiceShown(info.columns), 3);
  EXPECT_EQ(RowOf(MapRowsPage(), "Row Size:").spinShown(info.rows), 15);
  EXPECT_EQ(RowOf(MapRowsPage(), "Multiplier:").choiceShown(info.rows), 0);
}

TEST(MapSettingsRules, AMultiplierNoEntryNamesStaysStoredAndKeepsTheChoice) {
  // A multiplier without an entry gives kChoiceKeep instead of the nearest one: 5 does not become
  // 1 or 10.
  const std::pair<int32_t, int> cases[] = {{1, 0}, {10, 1}, {100, 2}, {1000, 3},
                                           {5, kChoiceKeep}, {0, kChoiceKeep}, {10000, kChoiceKeep}};
  for (const auto& [multiplier, shown] : cases) EXPECT_EQ(MapMultiplierShown(multiplier), shown) << multiplier;
  MapAxis axis;
  const auto& row = RowOf(MapRowsPage(), "Multiplier:");
  for (int index = 0; index < 4; ++index) {
    // The way back: index 2 stores 100, whose digits must be the entry's own text, "100".
    row.choiceStore(axis, index);
    EXPECT_EQ(std::to_string(axis.multiplier), MapMultiplierEntries()[size_t(index)]);
  }
}

TEST(MapSettingsRules, EachListEntryEditsItsOwnReference) {
  MapInfo info;
  // MapParameterAt returns a reference, so the assignment changes `info` itself.
  MapParameterAt(info, 0).uniqueId = "SAE.RPM";
  MapParameterAt(info, 1).uniqueId = "SAE.MAP";
  MapParameterAt(info, 2).unitSystem = 1;
  EXPECT_EQ(info.columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(info.rowParameter.uniqueId, "SAE.MAP");
  EXPECT_EQ(info.cellParameter.unitSystem, 1u);
  EXPECT_EQ(info.columnParameter.unitSystem, 0u);
  EXPECT_EQ(info.rowParameter.unitSystem, 0u);
}

}  // namespace
