// The graph record and the item's operations that are not drawing: its
// node written and read back, a node with parts missing, zooming, the
// description and parameter ids, resetting values and copying.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/PidSelection.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"
#include "ui/dashboards/DashboardGraph.h"

namespace {

// Serialises the record under a fresh tree's root and returns the text, so a test can compare two
// records field by field with one string comparison. A field the writer leaves out can't show up
// in that comparison; tests that care about such a field need an expectation of its own.
std::string Written(const GraphInfo& info) {
  XmlTree tree;
  WriteGraphInfo(tree.Root(), info);
  return tree.Text();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". The tags searched for here can't overlap, which makes the result the number of
// elements.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Every stored field changed from its default.
void Scramble(GraphInfo& info) {
  for (DashboardParameter& p : info.parameters) p = {"X.Y", 1};
  info.graphType = 3;
  info.area = {1, 2, 3, 4};
  info.backgroundColour = info.graphAreaColour = info.graphAreaOutlineColour = Rgb(1, 2, 3);
  info.graphAreaPercent = {5, 6, 7, 8};
  info.graphAreaOutlineWidth = 9;
  for (DashboardTextArea& text : info.textAreas) {
    // Flipped rather than set, because the defaults differ: the first four titles start active and
    // the later ones don't. A fixed value would leave some areas at their default.
    text.active = !text.active;
    text.format = "x";
    text.area = {1, 1, 1, 1};
    text.font.size = 3;
  }
  info.zoomFactor = 7;
  info.showHighlighter = false;
  info.highlightWidth = 5;
  for (AxisInfo* axis : {&info.xAxis, &info.lines[0].yAxis, &info.lines[7].yAxis}) {
    axis->active = !axis->active;
    axis->rangeMinimum = -3;
    axis->autoAdjustIncrement = 3;
    axis->order = -2;
    axis->largeTickCount = 2;
    axis->keepLabelsInside = false;
  }
  info.horizontalGridLines = info.verticalGridLines = {1, 1, Rgb(9, 9, 9), 4, kGraphPenSolid};
  for (GraphParameterInfo& line : info.lines) {
    line.active = true;
    // No line has 9 as its default, since line n starts with parameter n and n ends at 7.
    line.parameterIndex = 9;
    line.lineColour = line.markerColour = Rgb(7, 7, 7);
    line.markerType = 4;
    line.showMarker = true;
    line.drawLinesBetweenPoints = false;
  }
}

TEST(GraphInfo, ANewGraphIsWrittenAndReadBackWithEveryDefault) {
  const GraphInfo defaults;
  const std::string text = Written(defaults);
  EXPECT_EQ(Occurrences(text, "<dashboard_text_area>"), size_t(kGraphTextAreaCount)) << text;
  // Nine is the x axis plus one y axis for each of the eight lines.
  EXPECT_EQ(Occurrences(text, "<auto_adjust_increment>10.000000</auto_adjust_increment>"), 9u);
  // The value areas are numbered from 1 in their tags while the lines are numbered from 0, so the
  // last of eight is 8 here and 7 in the next check.
  EXPECT_NE(text.find("<text_area_value_pid_8>"), std::string::npos);
  EXPECT_NE(text.find("<line2d_parameter_info_7>"), std::string::npos);
  XmlTree tree(text);
  GraphInfo read;
  Scramble(read);
  read.highlightTextAreas = true;
  // Without this difference the comparison after reading would also pass for a reader that changes
  // nothing.
  ASSERT_NE(Written(read), text);
  ReadGraphInfo(tree.Root(), read);
  EXPECT_EQ(Written(read), text);
  EXPECT_FALSE(read.highlightTextAreas);
}

TEST(GraphInfo, TheDefaultsPlaceTwoLinesInEachMargin) {
  const GraphInfo info;
  // The plot starts at 20 percent and is 60 wide, so it ends at 80. Axis positions 10 and 15
  // therefore lie in the left margin, 80 and 85 at or beyond the plot's right edge.
  EXPECT_TRUE(info.graphAreaPercent == (DashboardRect{20, 0, 60, 100}));
  EXPECT_FALSE(info.xAxis.active);
  EXPECT_EQ(info.xAxis.largeTickCount, 11);
  const DashboardColour colours[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0)};
  const int32_t positions[] = {10, 15, 80, 85};
  for (int n = 0; n < kGraphLineCount; ++n) {
    const GraphParameterInfo& line = info.lines[n];
    SCOPED_TRACE(n);
    EXPECT_FALSE(line.active);
    EXPECT_EQ(line.parameterIndex, n);
    EXPECT_EQ(line.yAxis.active, n < 4);
    EXPECT_EQ(line.yAxis.textAreaIndex, kGraphTextYAxisTickLabels + n);
    EXPECT_TRUE(line.lineColour == (n < 4 ? colours[n] : colours[0]));
    EXPECT_EQ(line.yAxis.position, n < 4 ? positions[n] : 10);
    EXPECT_EQ(line.yAxis.order, n == 2 || n == 3 ? 0 : 1);
    EXPECT_EQ(info.textAreas[kGraphTextTitle + n].active, n < 4);
    EXPECT_EQ(info.textAreas[kGraphTextYAxisTickLabels + n].horizontalJustification,
              n == 2 || n == 3 ? kJustifyLeft : kJustifyRight);
    EXPECT_TRUE(info.textAreas[kGraphTextValue + n].font.colour == line.lineColour);
  }
  EXPECT_TRUE(info.textAreas[kGraphTextTitle + 3].area == (DashboardRectDouble{90, 50, 10, 25}));
  EXPECT_TRUE(info.textAreas[kGraphTextUnits + 1].area == (DashboardRectDouble{5, 75, 5, 25}));
}

TEST(GraphInfo, AnIncrementOfZeroReadsAsTenAndMissingNodesKeepTheirRecords) {
  XmlTree tree(
      "<box><graph_info><zoom_factor>0.5</zoom_factor>"
      "<x_axis_info><axis_info><auto_adjust_increment>0</auto_adjust_increment><active>yes</active></axis_info>"
      "</x_axis_info><line2d_parameter_info_1><parameter_info><y_axis_info><axis_info/></y_axis_info>"
      "</parameter_info></line2d_parameter_info_1></graph_info></box>");
  GraphInfo info;
  info.lines[0].lineWidth = 4;
  info.lines[1].yAxis.currentMaximum = 130;
  info.lines[1].yAxis.currentRangeValid = true;
  ReadGraphInfo(tree.Root(), info);
  EXPECT_DOUBLE_EQ(info.xAxis.autoAdjustIncrement, 10.0);
  EXPECT_TRUE(info.xAxis.active);
  // An absent increment ends up as ten just like a written zero, whereas the absent maximum below
  // stays zero.
  EXPECT_DOUBLE_EQ(info.lines[1].yAxis.autoAdjustIncrement, 10.0);
  EXPECT_DOUBLE_EQ(info.lines[1].yAxis.rangeMaximum, 0.0) << "a missing leaf of a present node";
  EXPECT_FALSE(info.lines[1].drawLinesBetweenPoints);
  EXPECT_EQ(info.lines[0].lineWidth, 4) << "a missing node keeps its record";
  EXPECT_DOUBLE_EQ(info.lines[1].yAxis.currentMaximum, 130) << "the range in use is left alone";
  EXPECT_TRUE(info.lines[1].yAxis.currentRangeValid);
  EXPECT_DOUBLE_EQ(info.zoomFactor, 0.5);
  EXPECT_TRUE(info.horizontalGridLines.count == 3) << "missing grid node";

  GraphInfo untouched;
  untouched.zoomFactor = 3;
  XmlTree empty;
  ReadGraphInfo(empty.Root(), untouched);
  EXPECT_DOUBLE_EQ(untouched.zoomFactor, 3) << "no graph_info changes nothing";
}

TEST(DashboardGraphItem, ZoomingStepsByATenthDownToTheSmallest) {
  DashboardGraph graph;
  // From 1.0, nine steps reach 0.1 and the tenth would reach 0, so it stops at 0.05 instead.
  // Zooming out then adds a full tenth to that floor, giving 0.15.
  for (int i = 0; i < 10; ++i) graph.ZoomIn();
  EXPECT_DOUBLE_EQ(graph.GetInfo().zoomFactor, 0.05);
  graph.ZoomOut();
  EXPECT_DOUBLE_EQ(graph.GetInfo().zoomFactor, 0.15);
  // Cleared first, so the flag seen afterwards can only come from the second zoom out.
  graph.SetStaticPartDirty(false);
  graph.ZoomOut();
  EXPECT_TRUE(graph.IsStaticPartDirty());
}

TEST(DashboardGraphItem, TheDescriptionListsEachActiveLinesParameter) {
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.RPM");
  SetPidInfoText(records[0].name, "Engine RPM");
  // The selection takes ownership of the records. Only SAE.RPM has one, so SAE.VSS is later
  // described by its id without a bracketed name.
  selection.SetPidInfoList(1, std::move(records));
  DashboardGraph graph;
  graph.SetParameterSource({nullptr, &selection});
  EXPECT_EQ(graph.GetDescription(), "100% (none)");
  EXPECT_TRUE(graph.GetParameterIds().empty());
  GraphInfo& info = graph.GetInfo();
  info.parameters[0].uniqueId = "SAE.RPM";
  info.parameters[1].uniqueId = "SAE.VSS";
  info.lines[0].active = info.lines[2].active = info.lines[3].active = true;
  info.lines[2].parameterIndex = 0;
  info.lines[3].parameterIndex = 1;
  info.zoomFactor = 0.5;
  EXPECT_EQ(graph.GetDescription(), "50% SAE.RPM [Engine RPM], SAE.RPM [Engine RPM], SAE.VSS");
  const wxArrayString ids = graph.GetParameterIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], "SAE.RPM");
  EXPECT_EQ(ids[1], "SAE.RPM");
  // Index 8 is one past the last parameter. The line still gets an entry, an empty one, so the ids
  // stay in step with the active lines.
  info.lines[3].parameterIndex = 8;
  EXPECT_EQ(graph.GetParameterIds()[2], "") << "an index outside 0-7 plots no parameter";
}

TEST(DashboardGraphItem, ResettingTakesTheConfiguredRangesAfreshAndACopyKeepsAll) {
  DashboardGraph graph;
  for (GraphParameterInfo& line : graph.GetInfo().lines) {
    line.yAxis.currentRangeValid = true;
    line.yAxis.currentMaximum = 130;
  }
  graph.GetInfo().xAxis.currentRangeValid = true;
  graph.GetInfo().textAreas[kGraphTextValue].cache.valid = true;
  // Copied before the reset and the resize, while the ranges and the text cache are still marked
  // valid, so the copy has something to carry over.
  DashboardGraph copy(graph);
  EXPECT_EQ(Written(copy.GetInfo()), Written(graph.GetInfo()));
  EXPECT_TRUE(copy.GetInfo().textAreas[kGraphTextValue].cache.valid);
  EXPECT_DOUBLE_EQ(copy.GetInfo().lines[5].yAxis.currentMaximum, 130);
  // Drops the range in use of every line's y axis but leaves the x axis flag as it was set above.
  graph.ResetValues();
  for (const GraphParameterInfo& line : graph.GetInfo().lines) EXPECT_FALSE(line.yAxis.currentRangeValid);
  EXPECT_TRUE(graph.GetInfo().xAxis.currentRangeValid) << "the frame axis keeps no range";
  graph.SetArea(wxRect(5, 6, 300, 200));
  EXPECT_TRUE(graph.GetInfo().area == (DashboardRect{5, 6, 300, 200}));
  EXPECT_FALSE(graph.GetInfo().textAreas[kGraphTextValue].cache.valid) << "a new size drops the caches";
  EXPECT_EQ(graph.GetKind(), kDashboardGraph);
}

}  // namespace
