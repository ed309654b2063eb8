/*
 * Holds the fill of a shape and paints it in one of five styles. Fill picks the painter from
 * style_; the plain colour and the hatch settings live in brush_, the gradient and picture
 * settings in fields of this class. The gradient and picture painters work on the path already
 * current in the cairo context and leave it there for later drawing. Settings of the styles not in
 * use are kept, transformed and saved as well, so switching the style loses none of them. XML and
 * the property sheet carry the same set of values.
 */
#include "vector-dashboard/KelvoBrush.h"

#include <algorithm>
#include <cmath>

#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGHatch.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Colour channels run from 0 to 255 while cairo wants 0 to 1: 255 becomes 1.0 and 128 about 0.502.
const double kChannelScale = 1.0 / 255.0;
const double kDegreesToRadians = 0.017453292519943295;
// One picture pixel spans this many dashboard units at image scale 1.
const double kImagePixelSize = 0.1;

const char kImagePattern[] = "image_pattern";
const char kImageOpacity[] = "image_opacity";

void AddStop(cairo_pattern_t* pattern, double offset, const YGColor& color) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, color.GetRed() * kChannelScale, color.GetGreen() * kChannelScale,
                                    color.GetBlue() * kChannelScale, color.GetAlpha() * kChannelScale);
}

const KelvoChoice kStyles[] = {
    {KELVO_TRANSLATABLE("Solid"), KelvoBrush::kStyleSolid},
    {KELVO_TRANSLATABLE("Transparent"), KelvoBrush::kStyleTransparent},
    {KELVO_TRANSLATABLE("Gradient"), KelvoBrush::kStyleGradient},
    {KELVO_TRANSLATABLE("Hatch"), KelvoBrush::kStyleHatch},
    {KELVO_TRANSLATABLE("Image Pattern"), KelvoBrush::kStyleImagePattern},
};
// The 5 is the length of kStyles; a style added to the table needs this count raised too, and a
// case in Fill.
const KelvoChoiceRule kStyleRule{kStyles, 5, 0, KelvoBrush::kStyleSolid};

const KelvoChoice kGradientStyles[] = {
    {KELVO_TRANSLATABLE("Radial"), KelvoBrush::kGradientRadial},
    {KELVO_TRANSLATABLE("Linear"), KelvoBrush::kGradientLinear},
};
const KelvoChoiceRule kGradientStyleRule{kGradientStyles, 2, 0, KelvoBrush::kGradientRadial};

// The hatch names of the graphics library, coded by style; an unknown style
// shows, and an unknown name reads back as, "Diagonal Cross".
const int32_t kDiagonalCross = 5;

// The names come from the graphics library, so the table is filled at run time. Each style sits at
// the index equal to its code, which lets kDiagonalCross serve as both row and code in the rule
// below.
struct HatchChoices {
  KelvoChoice choices[kYGHatchStyleCount];
  HatchChoices() {
    for (int32_t style = 0; style < kYGHatchStyleCount; ++style) {
      choices[style] = KelvoChoice{YGGetHatchStyleInfo(style)->name, style};
    }
  }
};

// Built on first use. The rule points into the table, so both are static and the table is declared
// first.
const KelvoChoiceRule& HatchRule() {
  static const HatchChoices hatches;
  static const KelvoChoiceRule rule{hatches.choices, kYGHatchStyleCount, kDiagonalCross, kDiagonalCross};
  return rule;
}

}  // namespace

KelvoBrush::KelvoBrush() {
  brush_.SetColor(YGColor(255, 255, 255, 255));
  brush_.SetHatchColor(YGColor(255, 0, 0, 255));
  brush_.SetHatchScale(1.0);
  brush_.SetHatchStyle(5);
  // Offsets are percentages of the way from the first gradient point or circle to the second.
  // FillGradient adds the brush colour itself at 0, so these two stops make a gradient of three
  // colours, at 0, 50 and 100.
  colorStops_.Add(KelvoColorStop(50.0, YGColor(255, 0, 0, 128)));
  colorStops_.Add(KelvoColorStop(100.0, YGColor(0, 0, 0, 255)));
}

void KelvoBrush::Fill(const KelvoRenderContext& context) const {
  if (!context.cr) return;
  switch (style_) {
    case kStyleTransparent:
      break;
    case kStyleGradient:
      FillGradient(context);
      break;
    case kStyleHatch:
      FillHatch(context);
      break;
    case kStyleImagePattern:
      FillImagePattern(context);
      break;
    // Besides the solid style this takes a style number that matches no case: ReadXml stores the
    // number as it finds it, and such a brush paints with its plain colour.
    default:
      FillSolid(context);
      break;
  }
}

void KelvoBrush::FillSolid(const KelvoRenderContext& context) const { brush_.FillSolid(context.cr, true); }

void KelvoBrush::FillGradient(const KelvoRenderContext& context) const {
  // One value that is infinite or not a number leaves the shape unpainted. The radii count here
  // even for a linear gradient, which does not use them.
  if (!YGAllFinite(gradientPoint1_.x, gradientPoint1_.y, gradientPoint2_.x, gradientPoint2_.y, gradientRadius1_,
                   gradientRadius2_)) {
    return;
  }
  // A gradient style other than linear is drawn as radial. There offset 0 lies on the circle
  // around the first point and offset 1 on the circle around the second.
  cairo_pattern_t* pattern =
      gradientStyle_ == kGradientLinear
          ? cairo_pattern_create_linear(gradientPoint1_.x, gradientPoint1_.y, gradientPoint2_.x, gradientPoint2_.y)
          : cairo_pattern_create_radial(gradientPoint1_.x, gradientPoint1_.y, gradientRadius1_, gradientPoint2_.x,
                                        gradientPoint2_.y, gradientRadius2_);
  // Past its ends the gradient runs back and forth in mirror image, so a shape larger than the
  // gradient is still covered.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);
  AddStop(pattern, 0.0, GetColor());
  // cairo holds offsets to 0..1 itself and keeps stops of equal offsets in
  // the order they were added; an offset that is not a number has no place.
  for (uint32_t i = 0; i < colorStops_.GetCount(); ++i) {
    const KelvoColorStop& stop = *colorStops_.GetAt(i);
    if (std::isfinite(stop.offset)) AddStop(pattern, stop.offset * 0.01, stop.color);
  }
  // The context takes its own reference to the pattern, so the destroy below gives up just the one
  // held here. The preserving fill keeps the path for whoever draws next.
  cairo_set_source(context.cr, pattern);
  cairo_fill_preserve(context.cr);
  cairo_pattern_destroy(pattern);
}

void KelvoBrush::FillHatch(const KelvoRenderContext& context) const { brush_.FillHatch(context.cr, true); }

void KelvoBrush::FillImagePattern(const KelvoRenderContext& context) const {
  // Without a picture there is nothing to tile, so the shape gets the plain brush colour instead
  // of staying empty.
  if (imagePattern_.GetWidth() == 0 || imagePattern_.GetHeight() == 0) {
    FillSolid(context);
    return;
  }
  cairo_t* cr = context.cr;
  const double width = imagePattern_.GetWidth();
  const double height = imagePattern_.GetHeight();
  // Pattern pixels to dashboard units, built in this order so that stored
  // dashboards keep the placement of their tiles.
  cairo_matrix_t matrix;
  // Each cairo call here puts its step in front of the earlier ones, so a pattern point passes
  // through them from the last to the first: shifted by the picture's size, rotated, shifted back,
  // then scaled. The rotation thus turns about the point (-width, -height), which is a tile corner
  // because the picture repeats. With rotation 0 the two shifts cancel out, and a picture 100
  // pixels wide at image scale 2 covers 100 * 2 * 0.1 = 20 units.
  cairo_matrix_init_scale(&matrix, kImagePixelSize, kImagePixelSize);
  cairo_matrix_scale(&matrix, imageScale_, imageScale_);
  cairo_matrix_translate(&matrix, -width, -height);
  cairo_matrix_rotate(&matrix, imageRotation_ * kDegreesToRadians);
  cairo_matrix_translate(&matrix, width, height);

  // The clip and the source set below must not reach later drawing, and a clip can't be widened
  // again except by restoring. The path is not part of what cairo saves, so it survives the
  // restore.
  cairo_save(cr);
  cairo_surface_t* surface = imagePattern_.CreateSurface();
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // If the matrix can't be set, nothing is painted, and the clean-up below still runs.
    if (YGSetPatternMatrix(cr, pattern, matrix)) {
      cairo_set_source(cr, pattern);
      // Painting through a clip replaces a fill because cairo's fill takes no opacity of its own.
      // The field can hold a number outside the range, so it is limited first: 300 paints as 1.0
      // and -5 as 0.
      cairo_clip_preserve(cr);
      cairo_paint_with_alpha(cr, std::clamp(imageOpacity_, 0, 255) * kChannelScale);
    }
    cairo_pattern_destroy(pattern);
  }
  // Reached for a failed surface too; cairo accepts one here. A pattern made from the surface held
  // its own reference, so the order of the two destroys does not matter.
  cairo_surface_destroy(surface);
  cairo_restore(cr);
}

// The gradient points go through the whole matrix, but radii and scales are single numbers and
// take the mean of both factors: with sx 1 and sy 3 the factor is 2, and a radius of 20 becomes
// 40.
void KelvoBrush::Transform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &gradientPoint1_.x, &gradientPoint1_.y);
  cairo_matrix_transform_point(&matrix, &gradientPoint2_.x, &gradientPoint2_.y);
  const double factor = (sx + sy) * 0.5;
  gradientRadius1_ *= factor;
  gradientRadius2_ *= factor;
  brush_.SetHatchScale(brush_.GetHatchScale() * factor);
  imageScale_ *= factor;
}

void KelvoBrush::WriteXml(YXmlNode parent, const char* name) const {
  if (!parent) return;
  // The picture and its opacity go directly under parent, not into the named element that holds
  // the rest. ReadXml looks for them in the same place, so the two must change together.
  imagePattern_.WriteXml(parent, kImagePattern);
  YXmlSetChildUint32(parent, kImageOpacity, uint32_t(imageOpacity_));
  YXmlNode element = YXmlAddChild(parent, name);
  if (!element) return;
  KelvoXmlWriteColor(element, "color", GetColor());
  // The alpha travels as an entry of its own beside the colour, and ReadXml puts it back with
  // SetAlpha after reading the colour. The hatch colour is handled the same way.
  YXmlSetChildUint32(element, "opacity", GetColor().GetAlpha());
  YXmlSetChildUint32(element, "style", uint32_t(style_));
  YXmlSetChildUint32(element, "gradient_style", uint32_t(gradientStyle_));
  KelvoXmlWritePoint(element, "gradient_point_1", gradientPoint1_);
  KelvoXmlWritePoint(element, "gradient_point_2", gradientPoint2_);
  YXmlSetChildDouble(element, "gradient_radius_1", gradientRadius1_);
  YXmlSetChildDouble(element, "gradient_radius_2", gradientRadius2_);
  KelvoXmlWriteColorStops(element, "gradient_color_stops", colorStops_);
  YXmlSetChildUint32(element, "hatch_style", uint32_t(GetHatchStyle()));
  KelvoXmlWriteColor(element, "hatch_color", GetHatchColor());
  YXmlSetChildUint32(element, "hatch_opacity", GetHatchColor().GetAlpha());
  YXmlSetChildDouble(element, "hatch_scale", GetHatchScale());
  YXmlSetChildDouble(element, "image_scale", imageScale_);
  YXmlSetChildDouble(element, "image_rotation", imageRotation_);
}

bool KelvoBrush::ReadXml(YXmlDocument& document, YXmlNode parent, const char* name) {
  imagePattern_.ReadXml(document, parent, kImagePattern);
  imageOpacity_ = int32_t(document.GetChildUint32(parent, kImageOpacity));
  YXmlNode element = document.FindChild(parent, name);
  YGColor color = KelvoXmlReadColor(document, element, "color");
  color.SetAlpha(uint8_t(document.GetChildUint32(element, "opacity")));
  brush_.SetColor(color);
  style_ = int32_t(document.GetChildUint32(element, "style"));
  gradientStyle_ = int32_t(document.GetChildUint32(element, "gradient_style"));
  gradientPoint1_ = KelvoXmlReadPoint(document, element, "gradient_point_1");
  gradientPoint2_ = KelvoXmlReadPoint(document, element, "gradient_point_2");
  gradientRadius1_ = KelvoXmlReadDouble(document, element, "gradient_radius_1");
  gradientRadius2_ = KelvoXmlReadDouble(document, element, "gradient_radius_2");
  // The colour stops alone decide the result. It is kept until the end so that the hatch and image
  // settings after them are loaded either way.
  const bool whole = KelvoXmlReadColorStops(document, element, "gradient_color_stops", colorStops_);
  brush_.SetHatchStyle(int32_t(document.GetChildUint32(element, "hatch_style")));
  YGColor hatchColor = KelvoXmlReadColor(document, element, "hatch_color");
  hatchColor.SetAlpha(uint8_t(document.GetChildUint32(element, "hatch_opacity")));
  brush_.SetHatchColor(hatchColor);
  brush_.SetHatchScale(KelvoXmlReadDouble(document, element, "hatch_scale"));
  imageScale_ = KelvoXmlReadDouble(document, element, "image_scale");
  imageRotation_ = KelvoXmlReadDouble(document, element, "image_rotation");
  return whole;
}

void KelvoBrush::FillPropertyGrid(KelvoPropertySheet& sheet) const { KelvoFillSheet(*this, sheet); }

void KelvoBrush::ApplyPropertyGrid(const KelvoPropertySheet& sheet) { KelvoApplySheet(*this, sheet); }

// Serves both directions, showing the values in the sheet and taking them back, so the rows and
// their order are the same for each. The colours and hatch settings sit in brush_ behind getters
// and setters, so the rows work on local copies; the other rows are bound to the fields
// themselves.
void KelvoBrush::ExchangeRows(KelvoSheetExchange& exchange) {
  YGColor color = GetColor();
  YGColor hatchColor = GetHatchColor();
  int32_t hatchStyle = GetHatchStyle();
  double hatchScale = GetHatchScale();
  exchange.Category(KELVO_TRANSLATABLE("Brush"));
  exchange.Colour("Brush_Color", KELVO_TRANSLATABLE("Color"), color);
  // The colour row and the opacity row share one variable, so the setter at the end receives
  // colour and alpha together.
  exchange.Opacity("Brush_Opacity", KELVO_TRANSLATABLE("Opacity"), color);
  exchange.Choice("Brush_Style", KELVO_TRANSLATABLE("Style"), style_, kStyleRule);
  exchange.Choice("Brush_GradientStyle", KELVO_TRANSLATABLE("Gradient Style"), gradientStyle_, kGradientStyleRule);
  exchange.Point("Brush_GradientPoint1", KELVO_TRANSLATABLE("Gradient Point 1"), gradientPoint1_);
  exchange.Point("Brush_GradientPoint2", KELVO_TRANSLATABLE("Gradient Point 2"), gradientPoint2_);
  exchange.Float("Brush_GradientRadius1", KELVO_TRANSLATABLE("Gradient Radius 1"), gradientRadius1_);
  exchange.Float("Brush_GradientRadius2", KELVO_TRANSLATABLE("Gradient Radius 2"), gradientRadius2_);
  exchange.ColorStops("Brush_GradientColorStops", KELVO_TRANSLATABLE("Gradient Color Stops"), colorStops_);
  exchange.Choice("Brush_HatchStyle", KELVO_TRANSLATABLE("Hatch Style"), hatchStyle, HatchRule());
  exchange.Colour("Brush_HatchColor", KELVO_TRANSLATABLE("Hatch Color"), hatchColor);
  exchange.Opacity("Brush_HatchOpacity", KELVO_TRANSLATABLE("Hatch Opacity"), hatchColor);
  exchange.Float("Brush_HatchScale", KELVO_TRANSLATABLE("Hatch Scale"), hatchScale);
  exchange.Picture("Brush_ImagePattern", KELVO_TRANSLATABLE("Image Pattern"), imagePattern_);
  exchange.Integer("Brush_ImageOpacity", KELVO_TRANSLATABLE("Image Opacity"), imageOpacity_);
  exchange.Float("Brush_ImageScale", KELVO_TRANSLATABLE("Image Scale"), imageScale_);
  exchange.Float("Brush_ImageRotation", KELVO_TRANSLATABLE("Image Rotation"), imageRotation_);
  // When the sheet is merely being filled, the copies hold nothing new and brush_ is left alone.
  if (!exchange.Applying()) return;
  SetColor(color);
  SetHatchColor(hatchColor);
  SetHatchStyle(hatchStyle);
  SetHatchScale(hatchScale);
}
