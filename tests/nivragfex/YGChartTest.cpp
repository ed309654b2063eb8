// The chart container: drawing order and percent space on an image surface,
// the back buffer, legend lookup and automatic legends.
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "nivragfex/YGChart.h"

namespace {

using charttest::ColorAt;
using charttest::Rgb;

const Rgb kBackground{226, 230, 238};
const Rgb kWhite{255, 255, 255};

// The parameter is the alpha of the background colour.
class ChartBackground : public ::testing::TestWithParam<int> {};

// The same pixels are expected for alpha 255 and 0, so the chart paints its background opaque
// whatever alpha it is given. The default plot spans 10..90 %, which is columns 40..359 and rows
// 30..269 here. The probes stand in pairs on either side of each edge, so a shift of one pixel
// fails.
TEST_P(ChartBackground, DefaultPlotCoversItsPercentRectangleOverAnOpaqueBackground) {
  gfxtest::Canvas canvas(400, 300);
  YGChart chart;
  chart.SetBackgroundColor(YGColor(226, 230, 238, GetParam()));
  chart.AddPlot(new YGChartXYPlot(&chart));
  chart.Draw(canvas.cr(), 400, 300);
  struct Probe {
    int x, y;
    Rgb expected;
  };
  const Probe probes[] = {{40, 30, kWhite},       {359, 269, kWhite},     {200, 150, kWhite},
                          {39, 150, kBackground}, {360, 150, kBackground}, {200, 29, kBackground},
                          {200, 270, kBackground}, {0, 0, kBackground},   {399, 299, kBackground}};
  for (const Probe& p : probes) {
    EXPECT_EQ(p.expected, ColorAt(canvas, p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_EQ(1.0, canvas.Alpha(p.x, p.y)) << p.x << ", " << p.y;
  }
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
}

INSTANTIATE_TEST_SUITE_P(Alpha, ChartBackground, ::testing::Values(255, 0));

// The back buffer follows the size passed to Draw and not that of the canvas, which stays 400 ×
// 300 while the buffer becomes 200 × 100.
TEST(Chart, BackBufferIsReusedAtOneSizeAndRecreatedAtAnother) {
  gfxtest::Canvas canvas(400, 300);
  YGChart chart;
  chart.Draw(canvas.cr(), 400, 300);
  cairo_surface_t* first = chart.GetBackBuffer().GetSurface();
  ASSERT_NE(nullptr, first);
  // Holding a reference keeps the first surface alive after the chart drops it. Without it a new
  // surface could be allocated at the same address, and the later inequality check would fail by
  // chance.
  cairo_surface_reference(first);
  chart.Draw(canvas.cr(), 400, 300);
  EXPECT_EQ(first, chart.GetBackBuffer().GetSurface());
  chart.Draw(canvas.cr(), 200, 100);
  EXPECT_NE(first, chart.GetBackBuffer().GetSurface());
  EXPECT_EQ(200, chart.GetBackBuffer().GetWidth());
  EXPECT_EQ(100, chart.GetBackBuffer().GetHeight());
  cairo_surface_destroy(first);
}

// A size without area is rejected before a back buffer is made, so the canvas stays transparent
// and the surface null. One bad dimension is enough.
TEST(Chart, ZeroOrNegativeSizeDrawsNothing) {
  for (const auto& size : {std::pair<int, int>{0, 300}, {400, 0}, {-5, 10}}) {
    gfxtest::Canvas canvas(40, 30);
    YGChart chart;
    chart.Draw(canvas.cr(), size.first, size.second);
    EXPECT_EQ(0.0, canvas.Alpha(5, 5));
    EXPECT_EQ(nullptr, chart.GetBackBuffer().GetSurface());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(canvas.cr()));
  }
}

// An unnamed legend answers to L0. The name does not follow the index: the second legend was
// renamed, so L1 finds nothing.
TEST(Chart, FindLegendIgnoresCase) {
  YGChart chart;
  chart.AddLegend(new YGChartLegend);
  YGChartLegend* other = new YGChartLegend;
  other->SetName("Power");
  chart.AddLegend(other);
  EXPECT_EQ(chart.GetLegend(0), chart.FindLegend("l0"));
  EXPECT_EQ(other, chart.FindLegend("POWER"));
  EXPECT_EQ(nullptr, chart.FindLegend("L1"));
}

// Draw fills automatic legends from the styles whose legend name matches, in style order. It has
// to replace the entries of the draw before: appending would give 6 on the second pass. A legend
// in mode 2 keeps what was added by hand.
TEST(Chart, AutomaticLegendHoldsOneEntryPerStyleAfterEveryDraw) {
  // Declared before the chart so that it is destroyed after it, since the series keeps a pointer
  // to it.
  charttest::TableSource source({{0, 1}, {50, 2}});
  gfxtest::Canvas canvas(200, 150);
  YGChart chart;
  YGChartLegend* automatic = new YGChartLegend;
  chart.AddLegend(automatic);
  YGChartLegend* manual = new YGChartLegend;
  manual->SetName("Manual");
  manual->SetAutoEntries(2);
  manual->AddEntry(new YGChartLegendEntry);
  chart.AddLegend(manual);
  YGChartXYPlot* plot = new YGChartXYPlot(&chart);
  chart.AddPlot(plot);
  YGChartLineSeries* series = new YGChartLineSeries(plot, &source);
  plot->AddSeries(series);
  const char* const labels[] = {"Power", "Torque", "Boost"};
  for (const char* label : labels) {
    YGChartSeriesStyle* style = new YGChartSeriesStyle;
    style->SetLegendLabel(label);
    series->AddStyle(style);
  }
  YGChartSeriesStyle* elsewhere = new YGChartSeriesStyle;
  // No legend bears this name, so the fourth style appears nowhere and the automatic legend stays
  // at three entries.
  elsewhere->SetLegendName("L1");
  series->AddStyle(elsewhere);
  for (int draw = 0; draw < 2; ++draw) {
    chart.Draw(canvas.cr(), 200, 150);
    ASSERT_EQ(3, automatic->GetEntryCount());
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(labels[i], automatic->GetEntry(i)->label.c_str());
      // An entry points at the series' own style, so the style must stay alive while the entry is
      // in use.
      EXPECT_EQ(series->GetStyle(i), automatic->GetEntry(i)->style);
      EXPECT_TRUE(automatic->GetEntry(i)->swatchShown);
    }
    EXPECT_EQ(1, manual->GetEntryCount());
  }
}

// Removal closes the gap: after index 0 goes, the object from index 2 is found at 1, and an index
// past the end gives null. The chart owns its texts, and in sanitizer builds one that it failed to
// delete would be reported as a leak.
TEST(Chart, RemovingObjectsDeletesThemAndLeavesTheRest) {
  YGChart chart;
  for (int i = 0; i < 3; ++i) chart.AddText(new YGChartText);
  YGChartText* last = chart.GetText(2);
  chart.RemoveText(0);
  EXPECT_EQ(2, chart.GetTextCount());
  EXPECT_EQ(last, chart.GetText(1));
  EXPECT_EQ(nullptr, chart.GetText(2));
  chart.RemoveAllTexts();
  EXPECT_EQ(0, chart.GetTextCount());
}

}  // namespace
