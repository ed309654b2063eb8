// Every stroke and fill either consumes the current path or, with preserve,
// keeps it for the next call; drawing nothing never changes that rule.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CairoTestSupport.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGPen.h"

namespace {

using gfxtest::Canvas;
using gfxtest::CurrentPath;

// pathKept and drawn are separate because they are independent: a style that paints nothing must
// still consume or keep the path as asked.
struct PreserveCase {
  const char* name;
  std::function<void(cairo_t*)> draw;
  bool pathKept;
  bool drawn;
};

// GoogleTest finds this by name and uses it to print the parameter when a test fails.
void PrintTo(const PreserveCase& c, std::ostream* out) { *out << c.name; }

// Styles are numbered differently for pens and brushes. For a pen 1 is solid and 2 draws nothing,
// while for a brush 1 draws nothing, 2 is solid and 3 is the hatch.
YGPen PenOfStyle(int style) {
  YGPen pen;
  pen.SetWidth(2.0);
  pen.SetStyle(style);
  return pen;
}

YGBrush BrushOfStyle(int style) {
  YGBrush brush;
  brush.SetStyle(style);
  brush.SetHatchScale(5.0);
  return brush;
}

const PreserveCase kPreserveCases[] = {
    {"SolidPenPreserving", [](cairo_t* cr) { PenOfStyle(1).Stroke(cr, true); }, true, true},
    {"SolidPen", [](cairo_t* cr) { PenOfStyle(1).Stroke(cr, false); }, false, true},
    {"NonePenPreserving", [](cairo_t* cr) { PenOfStyle(2).Stroke(cr, true); }, true, false},
    {"NonePen", [](cairo_t* cr) { PenOfStyle(2).Stroke(cr, false); }, false, false},
    {"NoneBrushPreserving", [](cairo_t* cr) { BrushOfStyle(1).Fill(cr, true); }, true, false},
    {"NoneBrush", [](cairo_t* cr) { BrushOfStyle(1).Fill(cr, false); }, false, false},
    {"SolidBrushPreserving", [](cairo_t* cr) { BrushOfStyle(2).Fill(cr, true); }, true, true},
    {"SolidBrush", [](cairo_t* cr) { BrushOfStyle(2).Fill(cr, false); }, false, true},
    {"HatchBrushPreserving", [](cairo_t* cr) { BrushOfStyle(3).Fill(cr, true); }, true, true},
    {"HatchBrush", [](cairo_t* cr) { BrushOfStyle(3).Fill(cr, false); }, false, true},
    {"NoneBrushThenPen",
     [](cairo_t* cr) {
       // The brush paints nothing but must keep the path, or the pen would have nothing to stroke.
       // The pen then consumes it.
       BrushOfStyle(1).Fill(cr, true);
       PenOfStyle(1).Stroke(cr, false);
     },
     false, true},
};

class PreserveTest : public ::testing::TestWithParam<PreserveCase> {};

TEST_P(PreserveTest, KeepsThePathOnlyWhenPreserving) {
  const PreserveCase& c = GetParam();
  Canvas canvas(20, 20);
  cairo_t* cr = canvas.cr();
  // The left edge is at x = 4. A pen 2 wide covers 3 to 5 and a fill starts at 4, so the pixel
  // sampled at (4, 10) can show either.
  cairo_rectangle(cr, 4, 4, 12, 12);
  const size_t before = CurrentPath(cr).size();
  c.draw(cr);
  // A consumed path has no elements left, and a kept one has as many as before the drawing.
  EXPECT_EQ(c.pathKept ? before : 0u, CurrentPath(cr).size());
  // The rectangle's edge lies under both a stroke and a fill.
  EXPECT_EQ(c.drawn, canvas.Alpha(4, 10) > 0.0);
  // A cairo context keeps its first error, so one check at the end covers the drawing before it.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr));
}

INSTANTIATE_TEST_SUITE_P(Drawing, PreserveTest, ::testing::ValuesIn(kPreserveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
