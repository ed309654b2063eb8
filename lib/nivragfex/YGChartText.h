#pragma once
// YGChartText: text placed at an anchor in chart percent, aligned around it
// and rotated about it, drawn as filled and outlined glyph shapes.
#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGFont.h"
#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGPen.h"

class YGChartText {
 public:
  YGChartText();
  YGChartText(const YGChartText& other) = default;
  YGChartText& operator=(const YGChartText& other) = default;
  virtual ~YGChartText() = default;

  YString& GetText() { return text_; }
  YGFont& GetFont() { return font_; }
  YGPen& GetPen() { return pen_; }
  YGBrush& GetBrush() { return brush_; }

  YGPoint GetPosition() const { return YGPoint(x_, y_); }
  double GetRotation() const { return rotation_; }
  void SetPosition(const YGPoint& anchor) {
    x_ = anchor.x;
    y_ = anchor.y;
  }
  // 2 right, 5 centre, other values left of the anchor.
  void SetHorizontalAlignment(int alignment) { horizontalAlignment_ = alignment; }
  // 4 bottom, 5 centre, other values top.
  void SetVerticalAlignment(int alignment) { verticalAlignment_ = alignment; }
  void SetText(const YString& text) { text_ = text; }
  // Degrees, clockwise on the screen.
  void SetRotation(double degrees) { rotation_ = degrees; }

  // width and height are the target's pixel size.
  // Replaces the current path by the text's outline.
  void BuildPath(cairo_t* cr, unsigned width, unsigned height);
  // The outline filled with the brush, then stroked with the pen.
  void Draw(cairo_t* cr, unsigned width, unsigned height);
  // The size of the text block in the text's own, rotated, user units.
  YGSize Measure(cairo_t* cr, unsigned width, unsigned height);

 private:
  // Moves the origin to the anchor and turns it by the rotation; false, with
  // nothing changed, for a position or angle that is not a number.
  bool PlaceAtAnchor(cairo_t* cr, cairo_matrix_t& matrix) const;

  double x_ = 30.0;
  double y_ = 30.0;
  int horizontalAlignment_ = 5;
  int verticalAlignment_ = 5;
  YString text_;
  double rotation_ = 0.0;
  YGFont font_;
  YGPen pen_;
  YGBrush brush_;
};
