// The pen styles and marker types of the graph settings choices: what each
// stored value shows, and the values no entry has.
#include "ui/dashboard-settings/GraphSettingsRules.h"

#include <gtest/gtest.h>

#include <string>

// The position of a row is also its index in the choice, so the order counts as much as the
// values. The values form two runs, 100 to 104 and 111 to 116.
TEST(GraphSettingsRules, PenStylesListTheirStoredValuesInChoiceOrder) {
  const std::pair<std::string, int32_t> expected[] = {
      {"Solid", 100},        {"Dotted", 101},         {"Long Dash", 102},
      {"Short Dash", 103},   {"Dot Dash", 104},       {"Backward Diagonal Hatch", 111},
      {"Cross Diagonal Hatch", 112}, {"Forward Diagonal Hatch", 113}, {"Cross Hatch", 114},
      {"Horizontal Hatch", 115},     {"Vertical Hatch", 116}};
  // Stops the test when the sizes differ, because the loop would otherwise index past a shorter
  // list.
  ASSERT_EQ(PenStyleRows().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(PenStyleRows()[i].text, expected[i].first);
    EXPECT_EQ(PenStyleRows()[i].value, expected[i].second);
    EXPECT_EQ(PenStyleText(expected[i].second), expected[i].first);
  }
  // Takes the values just outside both runs (99, 105, 110 and 117) along with 0 and one from
  // inside the gap.
  for (int32_t unknown : {0, 99, 105, 106, 110, 117})
    EXPECT_STREQ(PenStyleText(unknown), "Solid") << unknown;
}

TEST(GraphSettingsRules, AMarkerTypeShowsItsPositionAndNoneOutsideTheList) {
  // Types 0 to 5 are their own positions. 6 is the first past the end, and -1 is what wxWidgets
  // uses for no selection.
  const std::pair<int32_t, int> cases[] = {{0, 0}, {5, 5}, {2, 2}, {6, -1}, {9, -1}, {-1, -1}};
  for (const auto& [type, shown] : cases) EXPECT_EQ(MarkerTypeShown(type), shown) << type;
  EXPECT_EQ(MarkerTypeEntries().size(), 6u);
}

TEST(GraphSettingsRules, EveryZoomStoredFromTheSpinShowsTheSpinsValueAgain) {
  // Covers zooms from 0 to 10. Without rounding 29 would fail, as 0.29 * 100 is slightly less than
  // 29.
  for (int shown = 0; shown <= 1000; ++shown) ASSERT_EQ(ZoomShown(ZoomStored(shown)), shown) << shown;
  EXPECT_DOUBLE_EQ(ZoomStored(29), 0.29);
  // 0.294 and 0.295 lie on either side of the rounding step: 29.4 goes down to 29 and 29.5 up to
  // 30.
  const std::pair<double, int> cases[] = {
      // Zooming out to the least and back in by steps of 0.1 leaves this.
      {0.9999999999999999, 100}, {1.0, 100}, {0.294, 29}, {0.295, 30}, {12.5, 1250}, {0.0, 0}};
  for (const auto& [zoom, shown] : cases) EXPECT_EQ(ZoomShown(zoom), shown) << zoom;
}

TEST(GraphSettingsRules, TheListsPickTheirRecordsAndAStyleNoRowHasShowsSolid) {
  GraphInfo info;
  // Addresses are compared because the caller edits through the returned reference, which must be
  // the record inside info and not a copy. Equal default values couldn't tell the axes apart.
  EXPECT_EQ(&AxisAt(info, 0), &info.xAxis);
  for (int n = 1; n <= kGraphLineCount; ++n) EXPECT_EQ(&AxisAt(info, n), &info.lines[size_t(n - 1)].yAxis) << n;
  EXPECT_EQ(&GridLinesAt(info, 0), &info.horizontalGridLines);
  EXPECT_EQ(&GridLinesAt(info, 1), &info.verticalGridLines);
  EXPECT_EQ(AxisListEntries().size(), 9u);
  // Five rows cover 100 to 104, then 111, 112 and 113 take indexes 5 to 7, which leaves 8 for 114.
  EXPECT_EQ(PenStyleShown(114), 8);
  for (int32_t unknown : {0, 106, 117}) EXPECT_EQ(PenStyleShown(unknown), 0) << unknown;
}
