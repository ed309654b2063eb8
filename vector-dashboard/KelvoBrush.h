#pragma once
// KelvoBrush: the fill style every dashboard object carries by value. It
// fills the current path and keeps it for the pen: not at all, with a plain
// colour, a linear or radial gradient through colour stops, a hatch pattern
// or a tiled picture. Solid and hatch fills are the graphics library's
// (YGBrush); a fill whose values cairo would refuse (a hatch style without a
// pattern, a scale of 0, geometry that is not finite) fills nothing, so the
// context never enters its error state.
#include <cstdint>

#include <cairo.h>

#include "foundation/YXmlDocument.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGImage.h"
#include "vector-dashboard/KelvoRenderContext.h"
#include "vector-dashboard/KelvoValueLists.h"

class KelvoPropertySheet;
class KelvoSheetExchange;

class KelvoBrush {
 public:
  enum Style {
    kStyleTransparent = 1,
    kStyleSolid = 2,
    kStyleGradient = 3,
    kStyleHatch = 4,
    kStyleImagePattern = 5,
  };
  // Every gradient style but Linear is radial.
  enum GradientStyle { kGradientRadial = 1, kGradientLinear = 2 };

  // Solid white; a radial gradient about (40, 40) from radius 1 to 40 with
  // the stops 50 % red at half alpha and 100 % black; a red "Diagonal Cross"
  // hatch at scale 1; no picture, opacity 255, scale 1, not turned.
  KelvoBrush();
  virtual ~KelvoBrush() = default;
  KelvoBrush(const KelvoBrush&) = default;
  KelvoBrush& operator=(const KelvoBrush&) = default;

  // Fills the context's current path by the style and keeps the path:
  // Transparent leaves the context untouched, an unknown style fills solid.
  virtual void Fill(const KelvoRenderContext& context) const;
  virtual void FillSolid(const KelvoRenderContext& context) const;
  // The gradient in dashboard units under the current matrix, reflected
  // beyond its ends. The brush colour is an implicit first stop at 0; the
  // stops follow in list order, their offsets held to 0..100 %.
  virtual void FillGradient(const KelvoRenderContext& context) const;
  // One hatch tile pixel covers 0.2 × the hatch scale in dashboard units.
  virtual void FillHatch(const KelvoRenderContext& context) const;
  // The picture repeated, one pixel covering 0.1 × the image scale in
  // dashboard units, turned by the image rotation, at the image opacity; an
  // empty picture fills solid instead.
  virtual void FillImagePattern(const KelvoRenderContext& context) const;
  // Follows a change of its object's geometry: both gradient points are
  // mapped through the matrix (so the gradient turns with its object), and
  // the radii and the hatch and image scales are multiplied by (sx + sy) / 2.
  virtual void Transform(const cairo_matrix_t& matrix, double sx, double sy);

  // Its alpha is the brush opacity; also the background of a hatch.
  const YGColor& GetColor() const { return brush_.GetColor(); }
  void SetColor(const YGColor& color) { brush_.SetColor(color); }
  int GetStyle() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  int GetGradientStyle() const { return gradientStyle_; }
  void SetGradientStyle(int style) { gradientStyle_ = style; }
  // The ends of a linear gradient, or the centres of a radial one's circles.
  const YGPoint& GetGradientPoint1() const { return gradientPoint1_; }
  void SetGradientPoint1(const YGPoint& point) { gradientPoint1_ = point; }
  const YGPoint& GetGradientPoint2() const { return gradientPoint2_; }
  void SetGradientPoint2(const YGPoint& point) { gradientPoint2_ = point; }
  double GetGradientRadius1() const { return gradientRadius1_; }
  void SetGradientRadius1(double radius) { gradientRadius1_ = radius; }
  double GetGradientRadius2() const { return gradientRadius2_; }
  void SetGradientRadius2(double radius) { gradientRadius2_ = radius; }
  const KelvoColorStopArray& GetColorStops() const { return colorStops_; }
  void SetColorStops(const KelvoColorStopArray& stops) { colorStops_ = stops; }
  // The colour of the hatch lines; its alpha is the hatch opacity.
  const YGColor& GetHatchColor() const { return brush_.GetHatchColor(); }
  void SetHatchColor(const YGColor& color) { brush_.SetHatchColor(color); }
  double GetHatchScale() const { return brush_.GetHatchScale(); }
  void SetHatchScale(double scale) { brush_.SetHatchScale(scale); }
  // A YGHatchStyle, 0..52.
  int GetHatchStyle() const { return brush_.GetHatchStyle(); }
  void SetHatchStyle(int style) { brush_.SetHatchStyle(style); }
  const YGImage& GetImagePattern() const { return imagePattern_; }
  void SetImagePattern(const YGImage& image) { imagePattern_ = image; }
  // 0..255; a value outside is held to that range when drawing.
  int GetImageOpacity() const { return imageOpacity_; }
  void SetImageOpacity(int opacity) { imageOpacity_ = opacity; }
  double GetImageScale() const { return imageScale_; }
  void SetImageScale(double scale) { imageScale_ = scale; }
  // Degrees.
  double GetImageRotation() const { return imageRotation_; }
  void SetImageRotation(double degrees) { imageRotation_ = degrees; }

  // Writes "image_pattern" (when there is a picture) and "image_opacity" into
  // the parent, then appends the element of that name holding the rest.
  // Stored files have the picture beside the brush element, not in it.
  void WriteXml(YXmlNode parent, const char* name) const;
  // Reads the picture and its opacity from the parent and the rest from its
  // child of that name; absent keys read as 0 or empty. "opacity" and
  // "hatch_opacity" replace the alpha of their colours. False when the stop
  // list held more entries than a reader takes.
  bool ReadXml(YXmlDocument& document, YXmlNode parent, const char* name);

  // The "Brush" category and its seventeen rows; reading back keeps the
  // colours' alpha for the opacity rows to set.
  void FillPropertyGrid(KelvoPropertySheet& sheet) const;
  void ApplyPropertyGrid(const KelvoPropertySheet& sheet);
  void ExchangeRows(KelvoSheetExchange& exchange);

 private:
  // The colour and the hatch (style, colour and scale).
  YGBrush brush_;
  int style_ = kStyleSolid;
  int gradientStyle_ = kGradientRadial;
  YGPoint gradientPoint1_{40.0, 40.0};
  YGPoint gradientPoint2_{40.0, 40.0};
  double gradientRadius1_ = 1.0;
  double gradientRadius2_ = 40.0;
  KelvoColorStopArray colorStops_;
  // Drawing and writing convert the pixels' byte order in place; the picture
  // they show stays the same.
  mutable YGImage imagePattern_;
  int imageOpacity_ = 255;
  double imageScale_ = 1.0;
  double imageRotation_ = 0.0;
};
