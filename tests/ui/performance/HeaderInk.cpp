/*
 * Each header text is rendered alone onto a white off-screen image, and the bounding box of its
 * dark pixels stands for its place on the chart. The boxes are then compared with a fixed logo
 * area and with one another, so the chart must already be laid out for the same width and height.
 */
#include "tests/ui/performance/HeaderInk.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "nivragfex/YGChart.h"
#include "nivragfex/YGChartText.h"

namespace {

// Where a text's ink lies when it is drawn alone at the drawing's size, in
// the drawing's pixels.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  // Edges are inclusive, so a single pixel has left equal to right and is not empty.
  bool Empty() const { return right < left; }
  bool Meets(const InkBox& other) const {
    return !Empty() && !other.Empty() && left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

InkBox TextInk(YGChartText& text, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  // One drawing unit becomes 1 % of each side: at 800 pixels wide, x = 50 lands on pixel 400.
  cairo_scale(context, width * 0.01, height * 0.01);
  text.Draw(context, unsigned(width), unsigned(height));
  cairo_destroy(context);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Starts inside out so that the first ink pixel sets all four edges; without ink it stays empty.
  InkBox box{width, height, -1, -1};
  // The low byte of an RGB24 pixel is blue: 0xFF on the white ground, 0 in black ink.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFF) < 0x80) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  cairo_surface_destroy(surface);
  return box;
}

}  // namespace

void ExpectHeaderTextsStandApart(YGChart& chart, int width, int height, const std::string& path) {
  const InkBox logo{int(width * 0.10), int(height * 0.025), int(width * 0.50), int(height * 0.125)};
  std::vector<InkBox> boxes;
  for (int i = 0; i < chart.GetTextCount(); ++i) {
    const InkBox box = TextInk(*chart.GetText(i), width, height);
    // An empty box meets nothing, so the checks below would pass without testing anything.
    ASSERT_FALSE(box.Empty()) << chart.GetText(i)->GetText().c_str();
    EXPECT_FALSE(box.Meets(logo)) << chart.GetText(i)->GetText().c_str();
    for (size_t j = 0; j < boxes.size(); ++j)
      EXPECT_FALSE(box.Meets(boxes[j])) << chart.GetText(i)->GetText().c_str() << " meets "
                                        << chart.GetText(int(j))->GetText().c_str();
    boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 6u);
  // The path keeps its end, the file's name.
  const std::string shown = chart.GetText(5)->GetText().c_str();
  // Keeps the unsigned subtraction below from wrapping; path needs seven characters too.
  ASSERT_GE(shown.size(), 7u);
  EXPECT_EQ(shown.substr(shown.size() - 7), path.substr(path.size() - 7));
}
