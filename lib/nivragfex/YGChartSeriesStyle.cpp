/*
 * Builds the outlines of chart markers and draws them with an optional shadow. AppendMarkerShape
 * turns a kind, a centre and a size into path segments, scaling corner tables whose offsets run
 * from -0.5 to 0.5, so a marker is about its size across. DrawMarker appends that outline once and
 * uses it for the shadow, the fill and the stroke in turn. For the shadow, YGShiftPathForShadow
 * moves the path aside and hands back the original.
 */
#include "nivragfex/YGChartSeriesStyle.h"

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGMeasure.h"
#include "nivragfex/YGPath.h"

namespace {

// A closed outline through the points, each given as (cx + dx·s, cy + dy·s).
void AppendPolygon(cairo_t* cr, const double (*offsets)[2], int count, double cx, double cy, double s) {
  cairo_move_to(cr, cx + offsets[0][0] * s, cy + offsets[0][1] * s);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, cx + offsets[i][0] * s, cy + offsets[i][1] * s);
  cairo_close_path(cr);
}

const double kSixth = 1.0 / 6.0;
const double kDiamond[][2] = {{0, -0.5}, {0.5, 0}, {0, 0.5}, {-0.5, 0}};
const double kTriangle[][2] = {{0, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
// The arms are a third of the size wide. Kind 5 draws this same outline turned by 45 degrees.
const double kPlus[][2] = {{-kSixth, -0.5}, {kSixth, -0.5}, {kSixth, -kSixth}, {0.5, -kSixth},
                           {0.5, kSixth},   {kSixth, kSixth}, {kSixth, 0.5},  {-kSixth, 0.5},
                           {-kSixth, kSixth}, {-0.5, kSixth}, {-0.5, -kSixth}, {-kSixth, -kSixth}};
const double kFourStar[][2] = {{0, -0.5},      {0.125, -0.125}, {0.5, 0},   {0.125, 0.125},
                               {0, 0.5},       {-0.125, 0.125}, {-0.5, 0},  {-0.125, -0.125}};

// A star of n points: the inner corner starts at `innerStart` (offsets in
// sizes) turned by `innerAngle`, the outer at the top turned by `outerAngle`,
// both advancing by 360 / n degrees.
struct Star {
  int points;
  double innerDx, innerDy;
  double innerAngle;
  double outerAngle;
};
// The first inner corner lies halfway between the top and the first tip. For 5 points the inner
// start is straight down, 180 degrees from the top, and -144 brings it to 36, half of 72.
const Star kStars[] = {
    {5, 0.0, 0.2, -144.0, 72.0},
    {6, 0.25, 0.0, -60.0, 60.0},
    {10, 0.0, -2.0 / 7.0, 18.0, 36.0},
};

void AppendStar(cairo_t* cr, const Star& star, double cx, double cy, double s) {
  const YGPoint centre(cx, cy);
  const YGPoint inner(cx + star.innerDx * s, cy + star.innerDy * s);
  const YGPoint outer(cx, cy - s / 2.0);
  const double turn = 360.0 / star.points;
  cairo_move_to(cr, outer.x, outer.y);
  for (int k = 0; k < star.points; ++k) {
    const YGPoint a = YGRotatePoint(star.innerAngle + turn * k, inner, centre);
    const YGPoint b = YGRotatePoint(star.outerAngle + turn * k, outer, centre);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  // The last tip is the top again (72 + 72 · 4 = 360 for 5 points), so closing adds no visible
  // edge.
  cairo_close_path(cr);
}

}  // namespace

YGChartSeriesStyle::YGChartSeriesStyle() {
  linePen_.SetColor(YGColor(255, 0, 0, 255));
  fillBrush_.SetColor(YGColor(255, 0, 0, 255));
  shadowPen_.SetColor(YGColor(0, 0, 0, 128));
  shadowBrush_.SetColor(YGColor(0, 0, 0, 128));
  markerPen_.SetWidth(0.1);
  markerBrush_.SetColor(YGColor(255, 0, 255, 255));
}

void YGChartSeriesStyle::AppendMarkerShape(cairo_t* cr, int kind, double cx, double cy, double s) {
  if (!YGAllFinite(cx, cy, s)) return;
  switch (kind) {
    case 1:
      cairo_rectangle(cr, cx - s / 2, cy - s / 2, s, s);
      break;
    case 2:
      YGPathEllipse(cr, cx, cy, s / 2, s / 2);
      break;
    case 3:
      AppendPolygon(cr, kDiamond, 4, cx, cy, s);
      break;
    case 4:
      AppendPolygon(cr, kTriangle, 3, cx, cy, s);
      break;
    case 5: {
      // cairo transforms points as they are appended, so the outline stays turned after the old
      // matrix is put back. The second translation makes the turn run about (cx, cy) instead of
      // the origin.
      cairo_matrix_t saved;
      cairo_get_matrix(cr, &saved);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, 0.7853981633974483);
      cairo_translate(cr, -cx, -cy);
      AppendPolygon(cr, kPlus, 12, cx, cy, s);
      cairo_set_matrix(cr, &saved);
      break;
    }
    case 6:
      AppendPolygon(cr, kPlus, 12, cx, cy, s);
      break;
    case 7:
      cairo_rectangle(cr, cx - s / 2, cy - s / 6, s, s / 3);
      break;
    case 8:
      cairo_rectangle(cr, cx - s / 6, cy - s / 2, s / 3, s);
      break;
    case 9:
      AppendPolygon(cr, kFourStar, 8, cx, cy, s);
      break;
    case 10:
    case 11:
    case 12:
      AppendStar(cr, kStars[kind - 10], cx, cy, s);
      break;
    default:
      break;
  }
}

cairo_path_t* YGShiftPathForShadow(cairo_t* cr, double offset) {
  // Two copies are needed: the transform changes one, and the caller gets the other unmoved.
  cairo_path_t* kept = cairo_copy_path(cr);
  cairo_path_t* shifted = cairo_copy_path(cr);
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, offset, offset);
  YGPathTransform(shifted, shift);
  cairo_new_path(cr);
  cairo_append_path(cr, shifted);
  cairo_path_destroy(shifted);
  return kept;
}

void YGChartSeriesStyle::DrawMarker(cairo_t* cr, unsigned, unsigned, double cx, double cy, double size) {
  // Leaving here keeps a style without a marker, such as the default kind 0, from filling and
  // stroking a path already in the context.
  if (markerKind_ < 1 || markerKind_ > 12) return;
  AppendMarkerShape(cr, markerKind_, cx, cy, size);
  if (shadow_) {
    cairo_path_t* kept = YGShiftPathForShadow(cr, shadowOffset_);
    shadowBrush_.Fill(cr, false);
    cairo_append_path(cr, kept);
    cairo_path_destroy(kept);
  }
  markerBrush_.Fill(cr, true);
  markerPen_.Stroke(cr, false);
}
