/*
 * Draws, saves and edits an image stretched over a rectangle that is kept as a centre and a size.
 * Draw picks the placeholder or the image; both work out the top left corner from those two
 * fields. The setters mark the object dirty and Draw clears the mark at its end. Saving, loading
 * and the property rows let the base class go first, so the picture's own keys and rows follow the
 * inherited ones.
 */
#include "vector-dashboard/KelvoPicture.h"

#include <algorithm>
#include <cmath>

#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kCentre[] = "center_point";
const char kSize[] = "width_and_height";
const char kImage[] = "picture_image";
const char kOpacity[] = "opacity";

// Pen width, dash and gap are in dashboard units: the outline repeats every 1.5 units, 1.0 drawn
// and 0.5 open.
const double kPlaceholderPenWidth = 0.3;
const double kPlaceholderDash = 1.0;
const double kPlaceholderGap = 0.5;

}  // namespace

KelvoPicture& KelvoPicture::operator=(const KelvoPicture& other) {
  // Own fields first: the base assignment may destroy `other`.
  centre_ = other.centre_;
  size_ = other.size_;
  image_ = other.image_;
  opacity_ = other.opacity_;
  KelvoObject::operator=(other);
  return *this;
}

void KelvoPicture::Draw(const KelvoRenderContext& context) {
  // An error in a cairo context is sticky: later drawing calls on it do nothing. Values that are
  // not finite are kept out so that they cannot spoil the context for the objects drawn
  // afterwards.
  const bool finite = std::isfinite(centre_.x) && std::isfinite(centre_.y) && std::isfinite(size_.width) &&
                      std::isfinite(size_.height);
  if (context.cr && finite) {
    if (!HasImage()) {
      DrawPlaceholder(context);
    } else if (size_.width != 0.0 && size_.height != 0.0) {
      // PaintImage divides by the width and the height, so neither may be 0 here. The placeholder
      // has no such division and is drawn at any finite size.
      PaintImage(context.cr);
    }
  }
  // Children are drawn and the dirty mark is cleared even when the picture itself was skipped.
  DrawChildren(context, false);
  SetDirty(false);
}

// The caller owns the returned path and frees it with cairo_path_destroy. The context's current
// path is replaced by the rectangle and stays that way.
cairo_path_t* KelvoPicture::GetRegion(const KelvoRenderContext& context) const {
  if (!context.cr) return nullptr;
  cairo_new_path(context.cr);
  AppendRectangle(context.cr);
  cairo_path_t* path = cairo_copy_path(context.cr);
  // cairo_copy_path reports a failure in the status of the path it returns, not by a null pointer;
  // such a path may still be passed to cairo_path_destroy.
  if (path->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(path);
    return nullptr;
  }
  return path;
}

// Scaling by 2 and 3 about the origin takes the default centre (30, 30) to (60, 90) and the size
// 20 × 20 to 40 × 60. The matrix reaches only the centre, so a rotation moves the rectangle but
// leaves its sides parallel to the axes.
void KelvoPicture::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &centre_.x, &centre_.y);
  size_.width *= sx;
  size_.height *= sy;
  KelvoObject::ApplyTransform(matrix, sx, sy);
}

void KelvoPicture::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  KelvoXmlWritePoint(properties, kCentre, centre_);
  KelvoXmlWriteSize(properties, kSize, size_);
  image_.WriteXml(properties, kImage);
  // The opacity is stored as set, not held to 0..255. A negative one goes through unsigned form,
  // -1 as 4294967295, and the cast in ReadXml reverses that.
  YXmlSetChildUint32(properties, kOpacity, uint32_t(opacity_));
}

bool KelvoPicture::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result is the base's alone; the picture's own keys do not affect it.
  const bool whole = KelvoObject::ReadXml(document, properties);
  centre_ = KelvoXmlReadPoint(document, properties, kCentre);
  size_ = KelvoXmlReadSize(document, properties, kSize);
  image_.ReadXml(document, properties, kImage);
  opacity_ = int32_t(document.GetChildUint32(properties, kOpacity));
  return whole;
}

void KelvoPicture::SetCentre(const YGPoint& centre) {
  centre_ = centre;
  SetDirty(true);
}

void KelvoPicture::SetSize(const YGSize& size) {
  size_ = size;
  SetDirty(true);
}

void KelvoPicture::SetImage(const YGImage& image) {
  image_ = image;
  SetDirty(true);
}

void KelvoPicture::SetOpacity(int32_t opacity) {
  opacity_ = opacity;
  SetDirty(true);
}

// Centre (30, 30) and size 20 × 20 give the corners (20, 20) and (40, 40). Nothing is cleared
// first, so callers that want only the rectangle start a new path themselves.
void KelvoPicture::AppendRectangle(cairo_t* cr) const {
  const double left = centre_.x - size_.width / 2.0;
  const double top = centre_.y - size_.height / 2.0;
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + size_.width, top);
  cairo_line_to(cr, left + size_.width, top + size_.height);
  cairo_line_to(cr, left, top + size_.height);
  cairo_close_path(cr);
}

void KelvoPicture::PaintImage(cairo_t* cr) {
  cairo_surface_t* surface = image_.CreateSurface();
  if (!surface) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_matrix_t scale;
  // A pattern matrix maps user units to image pixels, the reverse of a drawing scale. An image 100
  // pixels wide in a rectangle 20 wide gets the factor 5, so x = 20 samples pixel 100. A negative
  // width or height mirrors the image.
  cairo_matrix_init_scale(&scale, image_.GetWidth() / size_.width, image_.GetHeight() / size_.height);
  cairo_pattern_set_matrix(pattern, &scale);
  // Padding the edge pixels outward and clipping to the rectangle keeps an
  // enlarged image opaque up to the rectangle's edges; without it the
  // filter fades the outer half pixel of the image into nothing.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_save(cr);
  // The origin must move to the corner before cairo_set_source, which ties the pattern to the user
  // space in force at that call. Set earlier, the image would start at the old origin.
  cairo_translate(cr, centre_.x - size_.width / 2.0, centre_.y - size_.height / 2.0);
  // A path left by earlier drawing would otherwise become part of the clip.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, size_.width, size_.height);
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  // The clamp applies to painting only and leaves the field alone: 300 paints as 1.0, and 51 as
  // 0.2.
  cairo_paint_with_alpha(cr, std::clamp(opacity_, 0, 255) / 255.0);
  cairo_restore(cr);
  // The context took its own reference to the pattern and dropped it in cairo_restore; these calls
  // release the ones held here.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

void KelvoPicture::DrawPlaceholder(const KelvoRenderContext& context) const {
  cairo_new_path(context.cr);
  AppendRectangle(context.cr);
  // The fill comes first and the stroke reuses the same path, so the outline lies on top of the
  // fill.
  KelvoBrush().Fill(context);
  KelvoPen pen;
  pen.SetWidth(kPlaceholderPenWidth);
  pen.SetColor(YGColor(255, 0, 0, 255));
  YArrayFloat64 dashes;
  dashes.Add(kPlaceholderDash);
  YArrayFloat64 gaps;
  gaps.Add(kPlaceholderGap);
  pen.SetDashes(dashes, gaps);
  pen.Stroke(context);
}

void KelvoPicture::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Picture"));
  // The row name finds the value again when the sheet is read back, so it stays fixed while the
  // label is translated.
  exchange.Point("Picture_CenterPoint", KELVO_TRANSLATABLE("Center Point"), centre_);
  exchange.Size("Picture_Size", KELVO_TRANSLATABLE("Size"), size_);
  exchange.Picture("Picture_Picture", KELVO_TRANSLATABLE("Picture"), image_);
  exchange.Integer("Picture_Opacity", KELVO_TRANSLATABLE("Opacity"), opacity_);
}
