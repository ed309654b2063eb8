// The graph drawn on memory device contexts under the display: lines of a
// 1000-frame log inside the plot, the highlighter on the current frame over
// black and over white paper, axes widening within one drawing and taken
// afresh after a reset, the frame window kept between drawings, and a graph
// type that draws nothing. The pictures are kept in the test output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/dashboards/DashboardCanvas.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/dashboard-model/XmlTree.h"
#include "ui/dashboards/DashboardGraph.h"

namespace {

const char* const kIds[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.ECT"};
const wxColour kLineColours[] = {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255),
                                 wxColour(255, 255, 0)};
const int kWidth = 600;
const int kHeight = 300;

class GraphDrawingTest : public testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DISPLAY(); }

  // Frames whose line n runs between 10 + 20n and 30 + 20n, within 0-100.
  void Record(uint32_t frames, double (*value)(uint32_t frame, int line)) {
    m_log = std::make_unique<LogFileController>();
    LogFileDocument& log = m_log->GetDocument();
    for (uint32_t f = 0; f < frames; ++f) {
      log.BeginFrame(1000 + f);
      for (int n = 0; n < 4; ++n) log.AddFrameValue(Number(kIds[n], value(f, n), value(f, n)));
      ASSERT_TRUE(log.EndFrame());
    }
  }
  static double Wave(uint32_t frame, int line) { return 20 + 20 * line + 10 * std::sin(frame * 0.2 + line); }

  // A graph of the four parameters on (0, 0, 600, 300) reading the log,
  // its axes and grid off so that only the lines take the line colours.
  std::unique_ptr<DashboardGraph> MakeGraph(int lines = 4) {
    auto graph = std::make_unique<DashboardGraph>();
    graph->SetParameterSource({&m_log->GetDocument(), nullptr});
    GraphInfo& info = graph->GetInfo();
    for (int n = 0; n < kGraphLineCount; ++n) {
      info.lines[n].active = n < lines;
      info.lines[n].yAxis.active = false;
      info.textAreas[kGraphTextTitle + n].active = info.textAreas[kGraphTextUnits + n].active =
          info.textAreas[kGraphTextValue + n].active = false;
      if (n < 4) info.parameters[n].uniqueId = kIds[n];
    }
    info.horizontalGridLines.count = info.verticalGridLines.count = 0;
    graph->SetArea(wxRect(0, 0, kWidth, kHeight));
    return graph;
  }
  wxImage Draw(DashboardGraph& graph, const wxString& name, bool transparent = false) {
    Canvas canvas(kWidth, kHeight);
    graph.Draw(canvas.Dc(), false, transparent, false);
    return canvas.Picture(name);
  }
  // The graph rectangle of the defaults: 20 % to 80 % of the width.
  static wxRect Plot() { return wxRect(120, 0, 360, 300); }

  std::unique_ptr<LogFileController> m_log;
};

TEST_F(GraphDrawingTest, TheLinesLieInsideThePlotAndTheHighlighterStandsOut) {
  Record(1000, Wave);
  m_log->GetDocument().SetCurrentFrame(500);
  auto graph = MakeGraph();
  const wxImage image = Draw(*graph, "graph-four-lines");
  const wxRect plot = Plot();
  // Frame 500 is point 50 of 450-550: half-way across the plot.
  const int column = plot.x + 180;
  for (int n = 0; n < 4; ++n) {
    int inside = 0, outside = 0, beyond = 0;
    // Each line keeps to its band, 10-30 for line 1 and so on, upward.
    const int low = kHeight - 1 - int((10 + 20 * n) * 0.01 * kHeight);
    const int high = kHeight - 1 - int((30 + 20 * n) * 0.01 * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!LooksLike(image, x, y, kLineColours[n])) continue;
        ++(plot.Contains(x, y) ? inside : outside);
        const bool highlighter = x >= column - 2 && x <= column + 1;
        if (!highlighter && (y > low + 2 || y < high - 2)) ++beyond;
      }
    EXPECT_GT(inside, 300) << "line " << n;
    EXPECT_EQ(outside, 0) << "line " << n;
    EXPECT_EQ(beyond, 0) << "line " << n;
  }
  int standsOut = 0;
  for (int y = 0; y < kHeight; ++y) {
    bool likeAnother = IsColour(image, column, y, *wxBLACK);
    for (const wxColour& colour : kLineColours) likeAnother |= IsColour(image, column, y, colour);
    standsOut += !likeAnother;
  }
  EXPECT_EQ(standsOut, kHeight);
  EXPECT_TRUE(IsColour(image, column, 5, wxColour(224, 224, 224))) << "over black";
  EXPECT_TRUE(IsColour(image, column - 3, 5, *wxBLACK)) << "two pixels wide";
}

TEST_F(GraphDrawingTest, TheHighlighterShowsOnWhitePaperAndOnTheNewestFrame) {
  Record(200, Wave);
  m_log->GetDocument().SetCurrentFrame(10);
  auto graph = MakeGraph(0);
  const wxImage image = Draw(*graph, "graph-highlighter-white", true);
  // Frame 10 of 0-100: 10 % across.
  const int column = Plot().x + 36;
  EXPECT_TRUE(IsColour(image, column, 100, wxColour(31, 31, 31)));
  EXPECT_TRUE(IsWhite(image, column - 3, 100));
  EXPECT_TRUE(IsWhite(image, 50, 100)) << "white replaces the background";
  // The newest frame is the window's last point, whose place lies just past
  // the plot: the highlighter stays on its last column.
  m_log->GetDocument().SetCurrentFrame(199);
  const wxImage newest = Draw(*graph, "graph-highlighter-newest", true);
  EXPECT_TRUE(IsColour(newest, Plot().GetRight(), 100, wxColour(31, 31, 31)));
}

TEST_F(GraphDrawingTest, AnAxisWidensWithinOneDrawingAndStartsAgainAfterAReset) {
  Record(50, [](uint32_t frame, int) { return frame == 20 ? 123.4 : 50.0; });
  m_log->GetDocument().SetCurrentFrame(49);
  auto graph = MakeGraph(1);
  GraphInfo& info = graph->GetInfo();
  DashboardTextArea& labels = info.textAreas[kGraphTextYAxisTickLabels];
  labels.transparentBackground = false;  // keeps the text it last drew
  info.lines[0].yAxis.active = true;
  for (const double increment : {10.0, 0.0}) {
    graph->ResetValues();
    info.lines[0].yAxis.autoAdjustIncrement = increment;
    Draw(*graph, "graph-widened");
    EXPECT_DOUBLE_EQ(info.lines[0].yAxis.currentMinimum, 0);
    EXPECT_DOUBLE_EQ(info.lines[0].yAxis.currentMaximum, increment ? 130 : 123.4);
    EXPECT_FALSE(graph->IsStaticPartDirty()) << "the labels were drawn again in the same drawing";
    EXPECT_EQ(labels.cache.text, increment ? "130" : "123") << "the top label";
  }
  m_log = nullptr;
  Record(50, [](uint32_t, int) { return 50.0; });
  graph->SetParameterSource({&m_log->GetDocument(), nullptr});
  graph->ResetValues();
  Draw(*graph, "graph-reset");
  EXPECT_DOUBLE_EQ(info.lines[0].yAxis.currentMaximum, 100);
  EXPECT_EQ(labels.cache.text, "100");
}

TEST_F(GraphDrawingTest, ADrawingReadsOnlyTheFramesItDoesNotHold) {
  Record(1000, Wave);
  LogFileDocument& log = m_log->GetDocument();
  log.SetCurrentFrame(500);
  auto graph = MakeGraph();
  Draw(*graph, "graph-window");
  EXPECT_EQ(graph->GetFramesRead(), 101u);
  log.SetCurrentFrame(501);
  Draw(*graph, "graph-window-next");
  EXPECT_EQ(graph->GetFramesRead(), 102u);
  graph->ZoomOut();  // 111 frames around 501
  Draw(*graph, "graph-window-zoomed");
  EXPECT_EQ(graph->GetFramesRead(), 112u);
}

TEST_F(GraphDrawingTest, MarkersAndAnEmptyLogAndAnotherGraphType) {
  Record(30, [](uint32_t frame, int line) { return frame % 2 ? 40.0 + line : 60.0 + line; });
  auto graph = MakeGraph(1);
  graph->GetInfo().lines[0].showMarker = true;
  graph->GetInfo().lines[0].drawLinesBetweenPoints = false;
  graph->GetInfo().lines[0].markerType = kMarkerDiamond;
  graph->GetInfo().showHighlighter = false;
  const wxImage markers = Draw(*graph, "graph-markers");
  EXPECT_GT(CountColour(markers, kLineColours[0]), 300) << "filled diamonds";
  graph->GetInfo().lines[0].showMarker = false;
  EXPECT_EQ(CountColour(Draw(*graph, "graph-points-alone"), kLineColours[0]), 0) << "points alone draw nothing";

  m_log = std::make_unique<LogFileController>();
  auto empty = MakeGraph();
  const wxImage nothing = Draw(*empty, "graph-empty-log");
  EXPECT_EQ(CountColour(nothing, kLineColours[0]), 0);
  EXPECT_EQ(CountColour(nothing, wxColour(224, 224, 224)), 0) << "no highlighter";

  Record(30, Wave);
  auto other = MakeGraph();
  other->GetInfo().graphType = 1;
  Canvas canvas(kWidth, kHeight);
  other->DrawStatic(canvas.Dc());
  other->DrawDynamic(canvas.Dc());
  EXPECT_EQ(MarkedAll(canvas.Picture("graph-type-1")), 0);
}

// A line's value text shows dashes while the log has no value of its
// parameter (an empty log, or one discarded), the number once it has one.
TEST_F(GraphDrawingTest, AValueTextShowsDashesWithoutAValue) {
  for (const bool recorded : {false, true}) {
    m_log = std::make_unique<LogFileController>();
    if (recorded) Record(3, Wave);
    auto graph = MakeGraph(1);
    DashboardTextArea& value = graph->GetInfo().textAreas[kGraphTextValue];
    value.active = true;
    // With a field of its own, the drawn text is kept with the area.
    value.transparentBackground = false;
    Draw(*graph, recorded ? "graph-value" : "graph-no-value");
    const std::string expected = recorded ? std::to_string(int(Wave(2, 0) + 0.5)) : "---";
    EXPECT_EQ(value.cache.text, expected) << recorded;
  }
}

// Numbers out of every range, as a damaged file may hold them: the
// drawing ends and stays inside the item.
TEST_F(GraphDrawingTest, AGraphOfDamagedNumbersDrawsAndEnds) {
  Record(300, Wave);
  XmlTree tree(
      "<graph><graph_info><zoom_factor>-1</zoom_factor><highlight_width>4000000000</highlight_width>"
      "<horizontal_grid_lines><grid_line_info><count>2000000000</count><width>1</width></grid_line_info>"
      "</horizontal_grid_lines><line2d_parameter_info_0><parameter_info><active>yes</active>"
      "<parameter_index>99</parameter_index><line_width>1</line_width><y_axis_info><axis_info><active>yes</active>"
      "<range_minimum>5</range_minimum><range_maximum>5</range_maximum><auto_adjust_range>yes</auto_adjust_range>"
      "<auto_adjust_increment>nan</auto_adjust_increment><orientation>1</orientation>"
      "<text_area_index>4294967295</text_area_index><large_tick_count>2000000000</large_tick_count>"
      "<size>5</size></axis_info></y_axis_info></parameter_info></line2d_parameter_info_0>"
      "</graph_info></graph>");
  DashboardGraph graph;
  graph.SetParameterSource({&m_log->GetDocument(), nullptr});
  graph.ReadXml(tree.Root());
  graph.SetArea(wxRect(50, 50, 300, 200));
  const wxImage image = Draw(graph, "graph-damaged");
  EXPECT_EQ(Marked(image, wxRect(50, 50, 300, 200)), MarkedAll(image)) << "nothing outside the item";
  EXPECT_DOUBLE_EQ(graph.GetVisibleSpan(), 5.0);
}

}  // namespace
