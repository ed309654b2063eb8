#pragma once
// YGPen: how a path is stroked: width, dashes, colour, cap and style.
#include <cairo.h>

#include "foundation/YArrayNumeric.h"
#include "nivragfex/YGColor.h"

class YGPen {
 public:
  enum Style { kStyleSolid = 1, kStyleNone = 2 };

  YGPen();
  virtual ~YGPen() = default;
  YGPen(const YGPen&) = default;
  YGPen& operator=(const YGPen&) = default;

  double GetWidth() const { return width_; }
  void SetWidth(double width) { width_ = width; }
  // When set, width and dash lengths are converted to device pixels and the
  // stroke is made under the identity matrix, so that an unequal x/y scale
  // does not distort the line.
  bool GetDeviceSpaceWidth() const { return deviceSpaceWidth_; }
  void SetDeviceSpaceWidth(bool deviceSpace) { deviceSpaceWidth_ = deviceSpace; }
  const YArrayFloat64& GetDashes() const { return dashes_; }
  const YArrayFloat64& GetGaps() const { return gaps_; }
  // The "on" and the "off" lengths of the dash pattern.
  void SetDashes(const YArrayFloat64& dashes, const YArrayFloat64& gaps);
  const YGColor& GetColor() const { return color_; }
  void SetColor(const YGColor& color) { color_ = color; }
  // A cairo line cap: 0 butt, 1 round, 2 square.
  int GetLineCap() const { return lineCap_; }
  void SetLineCap(int cap) { lineCap_ = cap; }
  int GetStyle() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  bool IsNone() const { return style_ == kStyleNone; }

  // Strokes the current path; `preserve` keeps it for a following call. The
  // context is left without a dash pattern. A width below zero or not a
  // number strokes nothing.
  void Stroke(cairo_t* cr, bool preserve) const;

 private:
  double width_ = 0.25;
  bool deviceSpaceWidth_ = true;
  YArrayFloat64 dashes_;
  YArrayFloat64 gaps_;
  YGColor color_;
  int lineCap_ = CAIRO_LINE_CAP_BUTT;
  int style_ = kStyleSolid;
};
