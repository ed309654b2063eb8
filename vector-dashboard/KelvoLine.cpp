/*
 * Turns two points and lists of widths, dashes and gaps into a band path for painting. Drawing,
 * region and outline all build it through KelvoAppendLineBand with the same lists, so they differ
 * only in the segment used. The setters store their values and then mark the line dirty. Saving,
 * loading and the property rows each handle the base part first, then the line's own values, then
 * the pen and brush style.
 */
#include "vector-dashboard/KelvoLine.h"

#include <cmath>

#include "foundation/YNumberText.h"
#include "vector-dashboard/KelvoLineBand.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// WriteXml and ReadXml share these names, so after a change here the values in files already saved
// are no longer found.
const char kPrefix[] = "line";
const char kStartPoint[] = "start_point";
const char kEndPoint[] = "end_point";
const char kWidths[] = "width";
const char kDashList[] = "dash_list";
const char kGapList[] = "gap_list";

const double kRadiansToDegrees = 57.29577951308232;
// Stands for a run of 0, so that a vertical line has an angle.
const double kShortestRun = 1e-8;

// Scales in place; an empty list stays empty, so a line without dashes gains none.
void ScaleAll(YArrayFloat64& values, double factor) {
  for (uint32_t i = 0; i < values.GetCount(); ++i) *values.GetAt(i) *= factor;
}

}  // namespace

KelvoLine::KelvoLine() {
  widths_.Add(0.5);
  GetPen().SetWidth(0.1);
  GetPen().SetColor(YGColor(255, 255, 255, 255));
  GetPen().SetStyle(KelvoPen::kStyleTransparent);
  GetBrush().SetColor(YGColor(0, 0, 0, 255));
  GetBrush().SetStyle(KelvoBrush::kStyleSolid);
}

KelvoLine& KelvoLine::operator=(const KelvoLine& other) {
  // Own fields first: the base assignment may destroy `other`.
  start_ = other.start_;
  end_ = other.end_;
  widths_ = other.widths_;
  dashSizes_ = other.dashSizes_;
  gapSizes_ = other.gapSizes_;
  KelvoShape::operator=(other);
  return *this;
}

void KelvoLine::DrawAlongSegment(const KelvoRenderContext& context, const YGPoint& start, const YGPoint& end) {
  if (context.cr) {
    // Drops any path left on the context, which would otherwise be painted along with the band.
    cairo_new_path(context.cr);
    KelvoAppendLineBand(context.cr, start, end, widths_, dashSizes_, gapSizes_);
  }
  PaintCurrentPath(context);
}

cairo_path_t* KelvoLine::GetRegionAlongSegment(const KelvoRenderContext& context, const YGPoint& start,
                                               const YGPoint& end) const {
  if (!context.cr) return nullptr;
  cairo_new_path(context.cr);
  KelvoAppendLineBand(context.cr, start, end, widths_, dashSizes_, gapSizes_);
  return CopyCurrentPath(context.cr);
}

void KelvoLine::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &start_.x, &start_.y);
  cairo_matrix_transform_point(&matrix, &end_.x, &end_.y);
  double dx = end_.x - start_.x;
  const double dy = end_.y - start_.y;
  // With a run of 0, dy / dx would be infinite and the angle exactly 90, which fmod turns into 0,
  // so a vertical line would scale by sy instead of sx. If both points coincide, 0 / 0 would put
  // NaN into every size; the small run gives angle 0 and thus sy.
  if (YDoubleNearlyEqual(dx, 0.0, 2)) dx = kShortestRun;
  const double degrees = std::atan(dy / dx) * kRadiansToDegrees;
  // Maps the angle's size to a share from 0 to 1. At 45 degrees e is 0.5, so sx = 2 and sy = 4
  // give a factor of 3.
  const double e = std::fabs(std::fmod(degrees, 90.0)) * 0.011111111111111112;
  const double factor = sy * (1.0 - e) + sx * e;
  ScaleAll(widths_, factor);
  ScaleAll(dashSizes_, factor);
  ScaleAll(gapSizes_, factor);
  KelvoShape::ApplyTransform(matrix, sx, sy);
}

void KelvoLine::WriteXml(YXmlNode properties) const {
  KelvoShape::WriteXml(properties);
  KelvoXmlWritePoint(properties, kStartPoint, start_);
  KelvoXmlWritePoint(properties, kEndPoint, end_);
  KelvoXmlWriteDoubleList(properties, kWidths, widths_);
  KelvoXmlWriteDoubleList(properties, kDashList, dashSizes_);
  KelvoXmlWriteDoubleList(properties, kGapList, gapSizes_);
  WriteStyle(properties, kPrefix);
}

bool KelvoLine::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoShape::ReadXml(document, properties);
  start_ = KelvoXmlReadPoint(document, properties, kStartPoint);
  end_ = KelvoXmlReadPoint(document, properties, kEndPoint);
  const bool widthsWhole = KelvoXmlReadDoubleList(document, properties, kWidths, widths_);
  const bool dashesWhole = KelvoXmlReadDoubleList(document, properties, kDashList, dashSizes_);
  const bool gapsWhole = KelvoXmlReadDoubleList(document, properties, kGapList, gapSizes_);
  // ReadStyle stands first so that && cannot skip it when an earlier part failed; the lists are
  // already read by then. The two points report no failure and do not affect the result.
  return ReadStyle(document, properties, kPrefix) && baseWhole && widthsWhole && dashesWhole && gapsWhole;
}

void KelvoLine::SetStartPoint(const YGPoint& point) {
  start_ = point;
  SetDirty(true);
}

void KelvoLine::SetEndPoint(const YGPoint& point) {
  end_ = point;
  SetDirty(true);
}

void KelvoLine::SetWidths(const YArrayFloat64& widths) {
  widths_ = widths;
  SetDirty(true);
}

void KelvoLine::SetDashes(const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes) {
  dashSizes_ = dashSizes;
  gapSizes_ = gapSizes;
  SetDirty(true);
}

// Unlike the two segment methods, this adds to the current path without clearing it.
void KelvoLine::AppendOutline(cairo_t* cr) const {
  KelvoAppendLineBand(cr, start_, end_, widths_, dashSizes_, gapSizes_);
}

void KelvoLine::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoShape::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Line"));
  exchange.Point("Line_StartPoint", KELVO_TRANSLATABLE("Start Point"), start_);
  exchange.Point("Line_EndPoint", KELVO_TRANSLATABLE("End Point"), end_);
  exchange.FloatList("Line_Width", KELVO_TRANSLATABLE("Width"), widths_);
  exchange.FloatList("Line_DashList", KELVO_TRANSLATABLE("Dash Sizes"), dashSizes_);
  exchange.FloatList("Line_GapList", KELVO_TRANSLATABLE("Gap Sizes"), gapSizes_);
  ExchangeStyleRows(exchange);
}
