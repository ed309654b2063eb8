#pragma once
// YGBrush: how a path is filled: nothing, a solid colour or a hatch pattern.
#include <cairo.h>

#include "nivragfex/YGColor.h"

class YGBrush {
 public:
  enum Style { kStyleNone = 1, kStyleSolid = 2, kStyleHatch = 3 };

  YGBrush() = default;
  virtual ~YGBrush() = default;
  YGBrush(const YGBrush&) = default;
  YGBrush& operator=(const YGBrush&) = default;

  // The fill colour, and the background of a hatch.
  const YGColor& GetColor() const { return color_; }
  void SetColor(const YGColor& color) { color_ = color; }
  int GetStyle() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  // The colour of a hatch's lines.
  const YGColor& GetHatchColor() const { return hatchColor_; }
  void SetHatchColor(const YGColor& color) { hatchColor_ = color; }
  // One tile pixel covers 0.2 × the scale in user units.
  double GetHatchScale() const { return hatchScale_; }
  void SetHatchScale(double scale) { hatchScale_ = scale; }
  // A YGHatchStyle, 0..52.
  int GetHatchStyle() const { return hatchStyle_; }
  void SetHatchStyle(int style) { hatchStyle_ = style; }

  // Fills the current path by the style; `preserve` keeps the path.
  void Fill(cairo_t* cr, bool preserve) const;
  void FillSolid(cairo_t* cr, bool preserve) const;
  // Fills with the repeating hatch tile. A style without a pattern, or a
  // scale that is not above zero, fills nothing.
  void FillHatch(cairo_t* cr, bool preserve) const;

 private:
  YGColor color_{255, 255, 255, 255};
  int style_ = kStyleSolid;
  YGColor hatchColor_{255, 0, 0, 255};
  double hatchScale_ = 1.0;
  int hatchStyle_ = 5;
};
