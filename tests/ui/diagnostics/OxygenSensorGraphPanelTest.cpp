// The oxygen sensor example graph drawn on cairo image surfaces: colours at
// the places that show each element, the signal curve's path, and client
// areas without pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "ui/diagnostics/OxygenSensorGraphPanel.h"

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Parts from 0 to 255, held as int so that differences between two colours can be negative.
struct Rgb {
  int red, green, blue;
};

std::string ToText(const Rgb& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// A surface of the size, white, with the picture drawn for width × height.
class Picture {
 public:
  // The surface and the size given to Draw are separate, so that a client area of 0 or negative
  // size can be tried on a surface that does have pixels.
  Picture(int surfaceWidth, int surfaceHeight, int width, int height)
      : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, surfaceWidth, surfaceHeight),
                  &cairo_surface_destroy),
        m_cr(cairo_create(m_surface.get()), &cairo_destroy) {
    // A new image surface starts as zeros, which is black here. Painting it white first lets
    // AllWhite tell that nothing was drawn.
    cairo_set_source_rgb(m_cr.get(), 1, 1, 1);
    cairo_paint(m_cr.get());
    OxygenSensorGraphPanel::Draw(m_cr.get(), width, height);
    // cairo may hold back drawing, so it must be flushed before the pixels are read from memory.
    cairo_surface_flush(m_surface.get());
  }
  cairo_t* Context() const { return m_cr.get(); }
  // Does not check its arguments: x and y must lie on the surface.
  Rgb At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    // In this format a pixel is a 32-bit value in the machine's byte order with red in bits 16 to
    // 23, green in 8 to 15 and blue in 0 to 7. Rows are a stride apart, which may be more than
    // width * 4 bytes. A pixel of 0x6060E0 gives 96, 96, 224.
    const uint32_t pixel =
        *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(m_surface.get()) + x * 4);
    return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
  }
  bool AllWhite() const {
    for (int y = 0; y < cairo_image_surface_get_height(m_surface.get()); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(m_surface.get()); ++x) {
        const Rgb c = At(x, y);
        if (c.red != 255 || c.green != 255 || c.blue != 255) return false;
      }
    return true;
  }

 private:
  // The surface comes first because the context is created from it. Destruction runs the other way
  // round, context before surface.
  SurfacePtr m_surface;
  ContextPtr m_cr;
};

bool Near(const Rgb& a, const Rgb& b) {
  // Antialiased edges and the curve's shadow may touch a sample point.
  constexpr int kTolerance = 12;
  return std::abs(a.red - b.red) <= kTolerance && std::abs(a.green - b.green) <= kTolerance &&
         std::abs(a.blue - b.blue) <= kTolerance;
}

TEST(OxygenSensorGraphPanel, ElementsShowAtTheirPlacesAtAnySize) {
  const struct {
    const char* what;
    double x, y;  // percent of the client area
    Rgb colour;
  } places[] = {
      {"background above the curve, where the dark red bar is clipped away", 47, 15, {230, 230, 230}},
      {"switch band left of the curve", 8, 40, {208, 208, 208}},
      {"blue bar ($06)", 20, 93, {96, 96, 224}},
      {"green bar ($05)", 31, 93, {0, 128, 0}},
      {"dark red bar ($0A)", 47, 93, {128, 0, 0}},
      {"purple bar ($09)", 70, 93, {128, 0, 128}},
      {"background right of the bars", 95, 93, {230, 230, 230}},
  };
  // Two shapes, 4:3 and 4:1, so the places hold only if width and height are scaled independently.
  const std::pair<int, int> sizes[] = {{400, 300}, {800, 200}};
  for (const auto& size : sizes) {
    const Picture picture(size.first, size.second, size.first, size.second);
    // An error stays in a cairo context and turns later drawing into nothing, so checking once
    // after drawing covers all of it.
    EXPECT_EQ(cairo_status(picture.Context()), CAIRO_STATUS_SUCCESS);
    for (const auto& place : places) {
      // The percentages become whole pixels: the place at 47, 93 is pixel 188, 279 of the 400 by
      // 300 picture.
      const Rgb seen = picture.At(int(size.first * place.x / 100), int(size.second * place.y / 100));
      EXPECT_TRUE(Near(seen, place.colour)) << place.what << " at " << size.first << "x" << size.second << ": "
                                            << ToText(seen) << " instead of " << ToText(place.colour);
    }
  }
}

// Every label reads on what it stands on, bar, band or background: its
// text (drawn black or white; the picture has no other colour that near
// either) stands half the range of brightness or more apart from the colour
// round it. "$07" was black on the dark red bar.
TEST(OxygenSensorGraphPanel, EveryLabelReadsOnWhatItStandsOn) {
  // Weighted brightness from 0 for black to 1 for white, with green counting most.
  const auto luma = [](const Rgb& c) { return (0.299 * c.red + 0.587 * c.green + 0.114 * c.blue) / 255; };
  for (const auto& [width, height] : {std::pair<int, int>{800, 600}, {1200, 500}}) {
    const Picture picture(width, height, width, height);
    for (const OxygenSensorGraphPanel::Label& label : OxygenSensorGraphPanel::GetLabels()) {
      SCOPED_TRACE(testing::Message() << label.text << " at " << width << "x" << height);
      // The label's box, and the colours in it.
      const double halfWidth = std::strlen(label.text) * label.width * 0.6, halfHeight = label.height * 0.6;
      std::map<uint32_t, int> counts;
      int black = 0, white = 0;
      for (int y = int(height * (label.y - halfHeight) / 100); y <= int(height * (label.y + halfHeight) / 100); ++y)
        for (int x = int(width * (label.x - halfWidth) / 100); x <= int(width * (label.x + halfWidth) / 100); ++x) {
          // The box of a label near the border may reach outside the picture, where At must not be
          // called.
          if (x < 0 || y < 0 || x >= width || y >= height) continue;
          const Rgb c = picture.At(x, y);
          ++counts[uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue)];
          // Adds 1 when the condition holds. The limits leave room for soft edges, while the
          // background grey of 230 does not count as white.
          black += c.red < 24 && c.green < 24 && c.blue < 24;
          white += c.red > 240 && c.green > 240 && c.blue > 240;
        }
      // The most frequent colour in the box is taken as the ground. The map's key packs the three
      // parts into one number, which the next line takes apart.
      const auto ground = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; })->first;
      const Rgb round = {int(ground >> 16), int(ground >> 8 & 255), int(ground & 255)};
      ASSERT_GT(std::max(black, white), 5) << "no text drawn";
      const Rgb text = black > white ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
      // White on the dark red 128, 0, 0 is about 0.85 apart and passes. Black on it is about 0.15
      // apart and fails.
      EXPECT_GE(std::abs(luma(text) - luma(round)), 0.5) << ToText(text) << " on " << ToText(round);
    }
  }
}

TEST(OxygenSensorGraphPanel, CurveIsSevenHalfWavesAboutTheCentreLine) {
  const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100), &cairo_surface_destroy);
  const ContextPtr cr(cairo_create(surface.get()), &cairo_destroy);
  // Adds the path without any scaling, so its coordinates are the percentages themselves.
  OxygenSensorGraphPanel::AddOutputCurvePath(cr.get());
  std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(cr.get()), &cairo_path_destroy);
  ASSERT_EQ(path->status, CAIRO_STATUS_SUCCESS);

  struct Element {
    cairo_path_data_type_t type;
    std::vector<std::pair<double, double>> points;
  };
  std::vector<Element> expected = {{CAIRO_PATH_MOVE_TO, {{10, 50}}}};
  // Each half wave is 80 / 7 wide, about 11.43. For k = 1 it ends at 21.43 with its middle at
  // 15.71, and for k = 7 it ends at 90. Both control points sit at the middle, and y grows
  // downwards, so the peak of 90 is near the lower edge.
  for (int k = 1; k <= 7; ++k) {
    const double end = 10 + 80.0 * k / 7;
    const double middle = end - 40.0 / 7;
    const double peak = k % 2 == 1 ? 90 : 10;  // lean first
    expected.push_back({CAIRO_PATH_CURVE_TO, {{middle, peak}, {middle, peak}, {end, 50}}});
  }
  std::vector<Element> seen;
  // A header's length counts the header itself plus its points, so it is the step to the next
  // element and the points are entries 1 to length - 1. A curve has length 4 and three points.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    Element element{path->data[i].header.type, {}};
    for (int p = 1; p < path->data[i].header.length; ++p)
      element.points.emplace_back(path->data[i + p].point.x, path->data[i + p].point.y);
    seen.push_back(element);
  }
  // cairo keeps path points in fixed point, 1/256 of a unit.
  constexpr double kFixedPoint = 1.0 / 256;
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t e = 0; e < seen.size(); ++e) {
    EXPECT_EQ(seen[e].type, expected[e].type) << e;
    ASSERT_EQ(seen[e].points.size(), expected[e].points.size()) << e;
    for (size_t p = 0; p < seen[e].points.size(); ++p) {
      EXPECT_NEAR(seen[e].points[p].first, expected[e].points[p].first, kFixedPoint) << e << "/" << p;
      EXPECT_NEAR(seen[e].points[p].second, expected[e].points[p].second, kFixedPoint) << e << "/" << p;
    }
  }
}

TEST(OxygenSensorGraphPanel, AreasWithoutPixelsDrawNothingAndKeepTheContextUsable) {
  // Scaling by 0 would put the context into an error state for good, so these sizes have to be
  // turned away before any scaling.
  const std::pair<int, int> empty[] = {{0, 0}, {0, 50}, {50, 0}, {-5, 20}};
  for (const auto& size : empty) {
    const Picture picture(20, 20, size.first, size.second);
    EXPECT_TRUE(picture.AllWhite()) << size.first << "x" << size.second;
    EXPECT_EQ(cairo_status(picture.Context()), CAIRO_STATUS_SUCCESS) << size.first << "x" << size.second;
  }
  // The smallest area that has a pixel must still be drawn without an error.
  const Picture single(1, 1, 1, 1);
  EXPECT_EQ(cairo_status(single.Context()), CAIRO_STATUS_SUCCESS);
}

TEST(OxygenSensorGraphPanel, DrawLeavesTheCallersStateAsItWas) {
  const Picture picture(40, 30, 40, 30);
  cairo_matrix_t matrix;
  cairo_get_matrix(picture.Context(), &matrix);
  // A factor of 1 on both axes shows that no scaling from the drawing is left over.
  EXPECT_EQ(matrix.xx, 1.0);
  EXPECT_EQ(matrix.yy, 1.0);
  // A point left behind would join onto whatever path the caller starts next.
  EXPECT_FALSE(cairo_has_current_point(picture.Context()));
  double x0, y0, x1, y1;
  // The extents are in the caller's units, which equal pixels here, so 40 by 30 is the whole
  // surface and no clip is left over.
  cairo_clip_extents(picture.Context(), &x0, &y0, &x1, &y1);
  EXPECT_EQ(x1 - x0, 40.0);
  EXPECT_EQ(y1 - y0, 30.0);
}

}  // namespace
