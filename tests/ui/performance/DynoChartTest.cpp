// The dyno chart's axis ends for the pull's figures, its header texts, and
// its drawing onto an image surface.
#include "ui/performance/DynoChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <limits>

#include "nivragfex/YGChartAxis.h"
#include "nivragfex/YGChartText.h"
#include "ui/performance/DynoPull.h"
#include "tests/ui/performance/HeaderInk.h"

namespace {

// Checks the dyno chart from its figures to its pixels: the rounding of the axis ends, the texts
// placed in the header, the curves on an image and the spacing of the header. A DynoPull holds the
// results, a DynoChart is built on it, Update hands over the texts, and Draw paints at a given
// size. Update has to come before the header is counted or drawn, and Draw before the spacing is
// judged, because the layout depends on the size drawn. No window is needed, as the drawing goes
// to cairo image surfaces in memory.
TEST(DynoChartTest, AxisRangesRoundOutward) {
  struct Case {
    double minRpm, maxRpm, power, torque;
    unsigned rpmMin, rpmMax, value;
  };
  // NaN and infinity stand for figures a broken pull might deliver. Converting them to unsigned
  // unchecked is undefined in C++, so the ranges have to be clamped before the conversion.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 0, 0, 0, 0, 4000, 200},               // before any pull
      {1830, 6120, 100, 100, 1500, 6500, 200},  // engine speed to multiples of 500
      {872.3, 3780, 349.49, 494.03, 500, 4000, 500},
      {0, 0, 416.02, 396.78, 0, 4000, 450},     // both axes take the larger maximum
      {0, 0, 180, 250, 0, 4000, 250},
      {-50, nan, -3, nan, 0, 4000, 200},        // clamped, not wrapped
      {inf, inf, inf, 1e300, 1000000000, 1000000000, 1000000000},
  };
  for (const Case& c : cases) {
    // The engine speed ends go outward to multiples of 500 and the value end up to a multiple of
    // 50: 872.3 gives 500, and 494.03 gives 500. A figure already on a step stays there, as 250
    // does. Small or empty pulls still get 4000 and 200, and infinity ends at 1000000000.
    const DynoAxisRanges ranges = ComputeDynoAxisRanges(c.minRpm, c.maxRpm, c.power, c.torque);
    EXPECT_EQ(ranges.rpmMinimum, c.rpmMin) << c.minRpm;
    EXPECT_EQ(ranges.rpmMaximum, c.rpmMax) << c.maxRpm;
    EXPECT_EQ(ranges.valueMaximum, c.value) << c.power << " " << c.torque;
  }
}

// Fixed texts for an English pull, with the path as the one part that varies; an empty path means
// a pull without a file. Two of the texts label the curves and two go to the maxima legend, which
// leaves five for the header, or six with a path.
DynoChartTexts Texts(const char* path) {
  DynoChartTexts texts;
  texts.powerLabel = "Power (HP)";
  texts.torqueLabel = "Torque (lb-ft)";
  texts.maxPower = "Max Power: 0.00 @ 0 RPM";
  texts.maxTorque = "Max Torque: 0.00 @ 0 RPM";
  texts.date = "12/15/2026 08:00 AM";
  texts.mass = "Vehicle Mass: 3000 lbs";
  texts.finalDriveRatio = "Final Drive Ratio: 3:1";
  texts.tireSize = "Tire Size: 225/45/17";
  texts.title = "Vexdral Dyno";
  texts.filePath = path;
  return texts;
}

TEST(DynoChartTest, HeaderHasThePathOnlyWhenThereIsOne) {
  DynoPull pull;
  DynoChart chart(pull, YGImage());
  chart.Update(Texts(""));
  // The pull has not been calculated, so the axes below show their smallest ranges, yet the header
  // and both legend entries are already there.
  EXPECT_EQ(chart.GetChart().GetTextCount(), 5);
  EXPECT_EQ(chart.GetRpmAxis()->GetRangeMaximum(), 4000);
  EXPECT_EQ(chart.GetPowerAxis()->GetRangeMaximum(), 200);
  EXPECT_EQ(chart.GetMaximaLegend()->GetEntryCount(), 2);
  // The second Update on the same chart must replace the header and not add to it: six texts, not
  // eleven. The path comes last, at index 5.
  chart.Update(Texts("/home/ada/pull.dyn"));
  EXPECT_EQ(chart.GetChart().GetTextCount(), 6);
  EXPECT_STREQ(chart.GetChart().GetText(5)->GetText().c_str(), "/home/ada/pull.dyn");
}

TEST(DynoChartTest, DrawsBothCurvesOnAnImage) {
  ObdPidValueArray samples;
  // Seventeen samples half a second apart climb from 20 to 100 mph at a steady 10 mph per second,
  // enough for both curves to cross the chart.
  for (uint32_t i = 0; i <= 16; ++i) {
    PidValue value;
    value.englishValue = 20 + 5.0 * i;
    value.metricValue = value.englishValue * kMphToKmh;
    value.timeStamp = 1000 + 500 * i;
    samples.Add(value);
  }
  DynoPull pull;
  // The results are worked out before the chart is updated, from a final drive of 3.0, a 26 in
  // tire and a mass of 3000 lbs.
  pull.CalculateResults(samples, 3.0, 26.0, 3000.0, 1.0);
  DynoChart chart(pull, YGImage());
  chart.Update(Texts(""));
  const int width = 400, height = 300;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  chart.Draw(context, width, height);
  // A cairo context keeps the first error it meets, so this one check covers the whole drawing.
  EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
  // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows can be padded, so the step from row to row is the stride and not width * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  int red = 0, blue = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // RGB24 keeps a pixel in a 32-bit word of the machine's own byte order with the top byte
      // unused. Reading whole words and shifting gives the right channels on either byte order.
      const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      // The limits accept nearly pure red and blue and leave out black text, grey lines and the
      // pale edges of smoothed strokes.
      if (r > 200 && g < 80 && b < 80) ++red;
      if (b > 200 && r < 80 && g < 80) ++blue;
    }
  }
  // The pixel memory belongs to the surface, so the counting has to be over before this.
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  EXPECT_GT(red, 50);
  EXPECT_GT(blue, 50);
}

// The header's texts, the title among them, keep apart from each other and
// from the logo, on the printed sheet's upright pages (5 units per
// millimetre of a US letter and an A4 page) and on a wide drawing, with a
// short path and with one longer than the header. The tab's own panel is
// painted in DynoFrameTest.
TEST(DynoChartTest, TheHeaderTextsStandApartFromEachOtherAndTheLogo) {
  DynoPull pull;
  DynoChart chart(pull, YGImage());
  const struct {
    int width, height;
  } sizes[] = {{1075, 1395}, {1050, 1485}, {800, 500}};
  const struct {
    const char* ratio;
    const char* path;
  } headers[] = {
      {"Final Drive Ratio: 2.894:1", "/home/ada/pull.dyn"},
      {"Final Drive Ratio: 3.54167:1",
       "/home/ada/.local/share/vexdral/dyno pulls/2024 spring/Vexdral Simulated Vehicle pull 12.dyn"}};
  // One chart serves the six combinations of size and header, so a layout left over from the
  // previous size or path would show up here.
  for (const auto& size : sizes) {
    for (const auto& header : headers) {
      const char* path = header.path;
      SCOPED_TRACE(std::to_string(size.width) + " " + path);
      DynoChartTexts texts = Texts(path);
      texts.finalDriveRatio = header.ratio;
      chart.Update(texts);
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
      cairo_t* context = cairo_create(surface);
      chart.Draw(context, size.width, size.height);
      cairo_destroy(context);
      cairo_surface_destroy(surface);
      // The check gets the chart and the size, not the surface, which is why the surface can be
      // destroyed first. The size must be the one just drawn.
      ExpectHeaderTextsStandApart(chart.GetChart(), size.width, size.height, path);
    }
  }
}

}  // namespace
