// The text area page's rules without a window: the entries of each item,
// which entry fixes its place, the highlight flags, the justification codes
// behind the choices and the font codes behind the toolkit's font.
#include "ui/dashboard-settings/TextAreaOwner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextAreaOwnerTest, TheGaugeListsItsEightAreasAndFixesOnlyTheTickLabels) {
  GaugeInfo info;
  // The gauge's areas are reached through a function that returns a reference, so what is changed
  // through the object lands in this local info. The address comparison below checks that no copy
  // is handed out.
  GaugeTextAreas gauge([&]() -> GaugeInfo& { return info; });
  ASSERT_EQ(gauge.TextAreaCount(), size_t(kGaugeTextAreaCount));
  EXPECT_STREQ(gauge.TextAreaEntries()[kGaugeTextTickLabels], "Tick Labels");
  EXPECT_STREQ(gauge.TextAreaEntries()[kGaugeTextAverage], "Average Value");
  EXPECT_EQ(&gauge.TextArea(kGaugeTextUnits), &info.textAreas[kGaugeTextUnits]);
  for (size_t i = 0; i < gauge.TextAreaCount(); ++i) EXPECT_EQ(gauge.PlaceFixed(i), i == 0) << i;

  const auto entries = GraphTextAreaEntries();
  // One entry for the X axis, then four groups of eight PIDs: 1 + 4 * 8 = 33. The groups start at
  // 1, 9, 17 and 25, so "Value PID8" is 25 + 7 = 32.
  ASSERT_EQ(entries.size(), 33u);
  const std::pair<size_t, std::string> named[] = {{0, "X-Axis Tick Labels"}, {1, "Y-Axis Tick Labels PID1"},
                                                  {8, "Y-Axis Tick Labels PID8"}, {9, "Title PID1"},
                                                  {17, "Units PID1"},  {25, "Value PID1"}, {32, "Value PID8"}};
  for (const auto& [at, text] : named) EXPECT_EQ(entries[at], text) << at;
}

TEST(TextAreaOwnerTest, SelectingOutlinesOneAreaAndLeavingOutlinesNone) {
  GaugeInfo info;
  GaugeTextAreas gauge([&]() -> GaugeInfo& { return info; });
  info.highlightTextAreas = true;
  // Two selections in a row show that the second takes the outline away from the first. The
  // "highlight all" flag is separate and outlasts both; only clearing resets it.
  HighlightTextArea(gauge, kGaugeTextTitle);
  HighlightTextArea(gauge, kGaugeTextUnits);
  for (size_t i = 0; i < info.textAreas.size(); ++i) EXPECT_EQ(info.textAreas[i].outline, i == kGaugeTextUnits) << i;
  EXPECT_TRUE(info.highlightTextAreas);
  ClearTextAreaHighlights(gauge);
  for (const DashboardTextArea& area : info.textAreas) EXPECT_FALSE(area.outline);
  EXPECT_FALSE(info.highlightTextAreas);
}

TEST(TextAreaOwnerTest, JustificationEntriesStoreTheirCodesAndAnyOtherCodeShowsCenter) {
  struct Case {
    int32_t code;
    int horizontal;
    int vertical;
  };
  // Both directions share one set of codes. A code that belongs to the other direction has no
  // entry in this one and shows entry 2, the centre: kJustifyTop gives 2 horizontally and 0
  // vertically.
  const Case cases[] = {{kJustifyLeft, 0, 2}, {kJustifyRight, 1, 2}, {kJustifyTop, 2, 0},
                        {kJustifyBottom, 2, 1}, {kJustifyCentre, 2, 2}, {17, 2, 2}, {-1, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(HorizontalJustifyShown(c.code), c.horizontal) << c.code;
    EXPECT_EQ(VerticalJustifyShown(c.code), c.vertical) << c.code;
  }
  // The way back from entry to code, in the order of the choice's entries. Entry 2 is the centre
  // in both lists.
  const int32_t horizontal[] = {kJustifyLeft, kJustifyRight, kJustifyCentre};
  const int32_t vertical[] = {kJustifyTop, kJustifyBottom, kJustifyCentre};
  for (int entry = 0; entry < 3; ++entry) {
    EXPECT_EQ(HorizontalJustifyCode(entry), horizontal[entry]);
    EXPECT_EQ(VerticalJustifyCode(entry), vertical[entry]);
  }
  EXPECT_STREQ(HorizontalJustifyEntries()[1], "Right");
  EXPECT_STREQ(VerticalJustifyEntries()[1], "Bottom");
}

TEST(TextAreaOwnerTest, FontWeightsMapBetweenTheToolkitsAndTheStoredCodes) {
  // The toolkit's weights 100 to 900 against the three stored codes.
  const std::pair<int, int32_t> toStored[] = {{100, kDashboardFontLight}, {300, kDashboardFontLight},
                                              {350, kDashboardFontLight}, {351, kDashboardFontNormal},
                                              {400, kDashboardFontNormal}, {500, kDashboardFontNormal},
                                              {599, kDashboardFontNormal}, {600, kDashboardFontBold},
                                              {700, kDashboardFontBold},  {900, kDashboardFontBold}};
  // The pairs sit on both sides of each limit: up to 350 is light, 351 to 599 is normal, and 600
  // upwards is bold.
  for (const auto& [toolkit, stored] : toStored) EXPECT_EQ(StoredFontWeight(toolkit), stored) << toolkit;
  // A stored code goes to the toolkit and back unchanged; an unknown one is normal.
  for (int32_t stored : {kDashboardFontNormal, kDashboardFontLight, kDashboardFontBold})
    EXPECT_EQ(StoredFontWeight(ToolkitFontWeight(stored)), stored);
  EXPECT_EQ(ToolkitFontWeight(0), 400);
  // 93, 94 and 90 are the values of wxFONTSTYLE_ITALIC, wxFONTSTYLE_SLANT and wxFONTSTYLE_NORMAL.
  // A code that is neither italic nor slant, such as 5, falls back to normal.
  EXPECT_EQ(ToolkitFontStyle(kDashboardFontItalic), 93);
  EXPECT_EQ(ToolkitFontStyle(kDashboardFontSlant), 94);
  EXPECT_EQ(ToolkitFontStyle(5), 90);
}

}  // namespace
