// The map item's rules without a window: which cell a pair of values falls
// into, the statistics a cell gathers, the colour scale, the preview, the
// axis labels, the "map_info" node and the limits on stored counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dashboard-model/MapRules.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"

namespace {

const DashboardColour kGreen = Rgb(0, 255, 0), kYellow = Rgb(255, 255, 0), kRed = Rgb(255, 0, 0),
                      kWhite = Rgb(255, 255, 255);

// A map of the defaults with one cell, hit once with the value, shown as
// the type.
DashboardColour ColourOf(double value, int32_t type = kMapAverage, MapInfo info = MapInfo()) {
  // The map is passed by value, so the caller's counts stay as they are. They are set before
  // Reset, which sizes the cells from them.
  info.columns.count = info.rows.count = 1;
  info.showValueType = type;
  MapCells cells;
  cells.Reset(info);
  cells.Add(0, value);
  return cells.GetColour(info, 0);
}

TEST(MapRulesTest, ValuesChooseTheirCellsWithTheDefaults) {
  const MapInfo info;
  struct Case {
    double rpm, load;
    int32_t column, row;
  };
  // Columns are 400 wide from 400, so 4000 falls into (4000 − 400) / 400 = 9, and rows are 5 high
  // from 0. The upper end belongs to no cell: 8000 and 100 give −1. Values less than one cell
  // below the minimum, such as 399 or −0.1, still land in cell 0.
  const Case cases[] = {
      {400, 0, 0, 0},    {7999.9, 99.9, 18, 19}, {8000, 50, -1, 10}, {4000, 100, 9, -1},
      {399, 0, 0, 0},    {0, 0, -1, 0},          {800, 5, 1, 1},     {-0.1, -0.1, -1, 0},
      {1e300, -1e300, -1, -1}, {NAN, INFINITY, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapAxisIndex(info.columns, c.rpm), c.column) << c.rpm;
    EXPECT_EQ(MapAxisIndex(info.rows, c.load), c.row) << c.load;
  }
}

TEST(MapRulesTest, EqualRangeEndsOrNoCellsPlaceNothing) {
  // With equal ends a cell has no width to divide by, so even 5.0 itself finds no cell.
  MapAxis axis{10, 25, 5.0, 5.0, 1, "%g"};
  for (double value : {4.0, 5.0, 6.0}) EXPECT_EQ(MapAxisIndex(axis, value), -1) << value;
  axis = {0, 25, 0.0, 10.0, 1, "%g"};
  EXPECT_EQ(MapAxisIndex(axis, 5.0), -1);
  axis = {-3, 25, 0.0, 10.0, 1, "%g"};
  EXPECT_EQ(MapAxisIndex(axis, 5.0), -1);
}

TEST(MapRulesTest, ACellGathersItsStatisticsAndTheAverageWeighsAHundredHitsAtMost) {
  MapInfo info;
  MapCells cells;
  cells.Reset(info);
  // Cells are stored row by row: column 3 of row 2 in a map 19 columns wide.
  const size_t i = 3 + 2 * 19;
  for (int n = 0; n < 150; ++n) cells.Add(i, 10.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapHitCount), 150);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapAverage), 10.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapDeviation), 0.0);
  cells.Add(i, 110.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapHitCount), 151);
  // The earlier hits weigh as 99 and the new one as 1: 10 + (110 − 10) / 100 = 11. The plain mean
  // would be 1610 / 151, about 10.66; only the average is limited this way, not the hit count or
  // the deviation.
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapAverage), 11.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapLastValue), 110.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapMinimum), 10.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapMaximum), 110.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapSpread), 100.0);
  // Over all 151 hits: mean 1610/151, population deviation.
  const double mean = 1610.0 / 151, squares = 150 * 100.0 + 12100.0;
  EXPECT_NEAR(cells.GetStatistic(i, kMapDeviation), std::sqrt(squares / 151 - mean * mean), 1e-9);
  // Types outside the known ones show the average.
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, 7), 11.0);
  EXPECT_DOUBLE_EQ(cells.GetStatistic(i, -1), 11.0);
  info.showValueType = kMapHitCount;
  info.cellFormat = "%g";
  EXPECT_EQ(cells.GetText(info, i), "151");
  EXPECT_EQ(cells.GetText(info, 0), "");
}

TEST(MapRulesTest, EqualValuesNeverGiveANegativeVarianceOrANotANumberDeviation) {
  MapCells cells;
  cells.Reset(MapInfo());
  // Three hits of 0.1 leave the variance term at about -1e-18.
  for (int n = 0; n < 3; ++n) cells.Add(0, 0.1);
  // The square root of a negative number is NaN, so the variance has to be held at zero first.
  EXPECT_EQ(cells.GetStatistic(0, kMapDeviation), 0.0);
}

TEST(MapRulesTest, TheColourScaleRunsGreenYellowRedAndHitCountsAreNotGraded) {
  struct Case {
    double value;
    DashboardColour colour;
  };
  // The defaults put green at 0, yellow at 15 and red at 40, with values beyond the ends held
  // there. 7.5 is halfway to yellow, so red is 127.5, cut to 127.
  const Case cases[] = {{-5, kGreen},  {0, kGreen},   {15, kYellow}, {40, kRed},
                        {99, kRed},    {7.5, Rgb(127, 255, 0)}, {27.5, Rgb(255, 127, 0)}};
  for (const Case& c : cases) EXPECT_EQ(ColourOf(c.value), c.colour) << c.value;
  EXPECT_EQ(ColourOf(30, kMapHitCount), kWhite);
  MapInfo info;
  MapCells cells;
  cells.Reset(info);
  // A cell without hits is white as well.
  EXPECT_EQ(cells.GetColour(info, 5), kWhite);
}

TEST(MapRulesTest, ASideOfTheScaleWithoutWidthHasTheMedianColour) {
  MapInfo info;
  info.medianValue = info.maximumValue = 40;
  // Median and maximum coincide at 40, so a value above them has no distance to grade over and
  // takes yellow, not red.
  EXPECT_EQ(ColourOf(50, kMapAverage, info), kYellow);
  EXPECT_EQ(ColourOf(0, kMapAverage, info), kGreen);
  info = MapInfo();
  info.minimumValue = info.medianValue = 0;
  EXPECT_EQ(ColourOf(-1, kMapAverage, info), kYellow);
  EXPECT_EQ(ColourOf(40, kMapAverage, info), kRed);
}

TEST(MapRulesTest, BlendingClampsEveryChannel) {
  EXPECT_EQ(BlendMapColour(kGreen, kRed, 0.5), Rgb(127, 127, 0));
  // Extrapolating to 2.0 gives red 510 and green −255, which are clamped to 255 and 0.
  EXPECT_EQ(BlendMapColour(kGreen, kRed, 2.0), Rgb(255, 0, 0));
  EXPECT_EQ(BlendMapColour(kGreen, kRed, -1.0), Rgb(0, 255, 0));
  EXPECT_EQ(BlendMapColour(kGreen, kRed, NAN), Rgb(0, 0, 0));
}

TEST(MapRulesTest, ThePreviewFillsTheInnerCellsWithTheWholeScale) {
  MapInfo info;
  info.columns.count = 5;
  info.rows.count = 4;
  MapCells cells;
  cells.Reset(info);
  cells.FillPreviewPattern(info);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      const size_t i = size_t(c + r * 5);
      // The border cells stay empty. In this map of 20 cells the inner ones are 6 to 8 and 11 to
      // 13, and cell 6 holds 6 / 20 · 40 = 12.
      const bool inner = r > 0 && r < 3 && c > 0 && c < 4;
      EXPECT_EQ(cells.GetHits(i), inner ? 1.0 : 0.0) << r << "," << c;
      if (inner) {
        EXPECT_DOUBLE_EQ(cells.GetStatistic(i, kMapMaximum), i / 20.0 * 40) << i;
      }
    }
}

TEST(MapRulesTest, LabelsShowEachCellsLowerBound) {
  const MapInfo info;
  EXPECT_EQ(MapAxisLabel(info.columns, 0), "0.4");
  EXPECT_EQ(MapAxisLabel(info.columns, 1), "0.8");
  // The lower bound is 400 + 18 · 400 = 7600, divided by the multiplier 1000.
  EXPECT_EQ(MapAxisLabel(info.columns, 18), "7.6");
  EXPECT_EQ(MapAxisLabel(info.rows, 19), "95");
  MapAxis axis = info.rows;
  // A multiplier of 0 cannot divide, so the bound is shown as it is.
  axis.multiplier = 0;
  EXPECT_EQ(MapAxisLabel(axis, 2), "10");
  // In printf, "%s" and "%n" would take the number for a pointer; the label falls back to a plain
  // number.
  axis.labelFormat = "%s%n";
  EXPECT_EQ(MapAxisLabel(axis, 2), "10");
}

TEST(MapRulesTest, StoredCountsAndSizesAreUsedWithinTheirLimits) {
  EXPECT_EQ(UsedMapCount(std::numeric_limits<int32_t>::max()), 256);
  EXPECT_EQ(UsedMapCount(-1), 0);
  EXPECT_EQ(UsedMapCount(19), 19);
  EXPECT_EQ(UsedMapCellSize(1 << 30), 1000);
  EXPECT_EQ(UsedMapCellSize(-5), 0);
  MapInfo info;
  // The product of these counts would overflow, so each is limited to 256 before the cells are
  // sized.
  info.columns.count = info.rows.count = std::numeric_limits<int32_t>::max();
  MapCells cells;
  cells.Reset(info);
  EXPECT_EQ(cells.GetCellCount(), 256u * 256u);
  cells.FillPreviewPattern(info);
  // Index 257 is column 1 of row 1 at the limited width of 256, the first cell inside the border.
  EXPECT_EQ(cells.GetHits(257), 1.0);
}

TEST(MapRulesTest, TheNodeReadsBackWhatWasWrittenAndAMissingNodeChangesNothing) {
  MapInfo written;
  written.columnParameter = {"SAE.RPM", 1};
  written.rowParameter = {"SAE.MAP", 0};
  written.cellParameter = {"SAE.ECT", 1};
  written.area = {1, 2, 300, 200};
  written.cursorSize = 3;
  written.columns = {-4, 30, -1.5, 2.25, 10, "%3.2f"};
  written.rows = {7, 12, 10, 20, 2, "%g%%"};
  written.maximumColour = Rgb(1, 2, 3);
  written.medianValue = 2.5;
  written.showValueType = kMapDeviation;
  written.cellFormat = "%.3f";
  XmlTree tree;
  const YXmlNode box = tree.Root();
  WriteMapInfo(box, written);
  // The second write has to replace the first node, not add another; the child count below checks
  // it.
  WriteMapInfo(box, written);
  const YXmlNode node = YXmlFindChild(box, "map_info");
  ASSERT_TRUE(node);
  EXPECT_EQ(YXmlGetChildCount(box), 1);
  EXPECT_TRUE(YXmlFindChild(node, "maximum_color"));
  // Negative counts are stored as unsigned 32-bit numbers, here 2^32 − 4, and come back as −4 when
  // read.
  EXPECT_EQ(YXmlGetChildUint32(node, "column_count"), 4294967292u);
  MapInfo read;
  read.SetDefaults();
  ReadMapInfo(box, read);
  EXPECT_EQ(read.columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(read.rowParameter.uniqueId, "SAE.MAP");
  EXPECT_EQ(read.cellParameter.unitSystem, 1u);
  EXPECT_EQ(read.area, written.area);
  EXPECT_EQ(read.columns.count, -4);
  EXPECT_EQ(read.columns.minimum, -1.5);
  EXPECT_EQ(read.columns.labelFormat, "%3.2f");
  EXPECT_EQ(read.rows.labelFormat, "%g%%");
  EXPECT_EQ(read.rows.multiplier, 2);
  EXPECT_EQ(read.maximumColour, Rgb(1, 2, 3));
  EXPECT_EQ(read.medianValue, 2.5);
  EXPECT_EQ(read.showValueType, kMapDeviation);
  EXPECT_EQ(read.cellFormat, "%.3f");

  const YXmlNode empty = YXmlAddChild(box, "other");
  MapInfo untouched = read;
  ReadMapInfo(empty, untouched);
  EXPECT_EQ(untouched.columns.labelFormat, "%3.2f");
  // A node that is present but empty does count: numbers and colours read as zero and formats as
  // empty, while the parameter ids keep their old values.
  YXmlAddChild(empty, "map_info");
  ReadMapInfo(empty, untouched);
  EXPECT_EQ(untouched.columns.count, 0);
  EXPECT_EQ(untouched.maximumColour, Rgb(0, 0, 0));
  EXPECT_EQ(untouched.columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(untouched.cellFormat, "");
}

}  // namespace
