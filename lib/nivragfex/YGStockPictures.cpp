/*
 * Paints two fixed pictures from point tables, working in percent of the image size. Both public
 * functions hand a drawing lambda to PaintImage, which sets up the context, the scale and the
 * cleanup. The Append helpers only add subpaths to the current path; colour reaches the image when
 * the path is filled or stroked. Subpaths appended before one fill are therefore painted together,
 * and anything painted later covers what came before.
 */
#include "nivragfex/YGStockPictures.h"

#include <cstddef>

#include "nivragfex/YGMeasure.h"
#include "nivragfex/YGPen.h"

namespace {

struct Pt {
  double x, y;
};

// Runs the drawing on a context in percent space over the image's pixels;
// nothing for an empty image.
template <typename Paint>
void PaintImage(YGImage& image, Paint paint) {
  // No surface means nothing to draw on, so the drawing is never called.
  cairo_surface_t* surface = image.CreateSurface();
  if (!surface) return;
  cairo_t* cr = cairo_create(surface);
  // Makes 100 units span the image on each axis: at 200 pixels wide one unit is 2 pixels, so x =
  // 50 lands on pixel 100. The axes scale separately, so a drawing that must keep its shape has to
  // correct the ratio itself.
  cairo_scale(cr, image.GetWidth() * 0.01, image.GetHeight() * 0.01);
  paint(cr);
  // Completes pending drawing before the surface is given up.
  cairo_surface_flush(surface);
  // The context holds its own reference, so the surface lives on until cairo_destroy below.
  cairo_surface_destroy(surface);
  cairo_destroy(cr);
}

// A closed outline through the points, shifted down by dy.
template <size_t N>
void AppendOutline(cairo_t* cr, const Pt (&points)[N], double dy = 0.0) {
  // The move starts a new subpath and leaves earlier ones in place, which lets several outlines
  // share one fill.
  cairo_move_to(cr, points[0].x, points[0].y + dy);
  for (size_t i = 1; i < N; ++i) cairo_line_to(cr, points[i].x, points[i].y + dy);
  cairo_close_path(cr);
}

// The engine, in a grid whose right and bottom edges are about 5187 and 5000.
const Pt kEngineOuter[] = {
    {1453, 0},    {1453, 0},    {3113, 0},    {3113, 195},  {2651, 195},  {2651, 342},  {3447, 342},
    {3516, 342},  {3535, 401},  {3722, 774},  {4203, 774},  {4203, 1186}, {4419, 1186}, {4419, 833},
    {4881, 833},  {4910, 882},  {5175, 1353}, {5185, 1402}, {5185, 2472}, {5175, 2521}, {4969, 2884},
    {4940, 2943}, {4881, 2943}, {4498, 2943}, {4399, 2943}, {4399, 2570}, {4144, 2570}, {4144, 2933},
    {4105, 2962}, {3977, 3060}, {3908, 3090}, {2003, 3090}, {1974, 3051}, {1512, 2570}, {893, 2570},
    {824, 2540},  {648, 2364},  {618, 2334},  {618, 1579},  {324, 1579},  {324, 2315},  {127, 2315},
    {127, 1579},  {9, 1579},    {9, 784},     {333, 636},   {333, 1382},  {618, 1382},  {618, 970},
    {648, 901},   {854, 695},   {883, 666},   {923, 666},   {1129, 666},  {1345, 381},  {1374, 342},
    {1424, 342},  {1915, 342},  {1915, 195},  {1453, 195},  {1453, 0}};
// The inside edge of the engine's contour. It runs anticlockwise on screen while kEngineOuter runs
// clockwise, so under cairo's default winding rule the two cancel and the middle stays unfilled.
// Reversing the order of either table would fill the engine solid.
const Pt kEngineInner[] = {
    {1473, 538},  {1473, 538},  {1257, 823},  {1227, 862},  {1178, 862},  {962, 862},   {815, 1009},
    {815, 2256},  {942, 2373},  {1561, 2373}, {1600, 2373}, {1630, 2403}, {2082, 2884}, {3879, 2884},
    {3948, 2835}, {3948, 2373}, {4596, 2373}, {4596, 2737}, {4822, 2737}, {4989, 2442}, {4989, 1422},
    {4763, 1029}, {4616, 1029}, {4616, 1382}, {4007, 1382}, {4007, 970},  {3604, 970},  {3574, 911},
    {3388, 548},  {1473, 538}};

// Car body subpaths made of lines and curves: 'M' move, 'L' line, 'C' curve
// (three points), 'Z' close.
struct Step {
  // Decides how many of the points count: one for 'M' and 'L', all three for 'C', none for 'Z'.
  // The points left out are zero and are not read.
  char op;
  Pt p[3];
};
// Each subpath starts with 'M' and ends with 'Z'. A curve gives its two control points first and
// its end point last, and starts where the step before it ended.
const Step kCarBodyPaths[] = {
    {'M', {{16.734, 15.977}}}, {'L', {{16.87, 9.557}}},
    {'C', {{20.136, 5.991}, {20.136, 5.991}, {24.489, 4.992}}}, {'L', {{74.013, 4.992}}},
    {'C', {{78.136, 5.991}, {78.136, 5.991}, {81.367, 9.557}}}, {'L', {{81.36, 15.263}}},
    {'C', {{79.863, 15.834}, {77.959, 15.834}, {77.006, 15.263}}},
    {'C', {{53.741, 11.269}, {44.217, 10.841}, {21.496, 15.834}}},
    {'C', {{20.68, 16.405}, {18.231, 16.405}, {16.734, 15.977}}}, {'Z', {}},
    {'M', {{81.632, 83.88}}}, {'L', {{81.36, 95.577}}}, {'L', {{16.734, 95.577}}}, {'L', {{16.87, 83.737}}},
    {'L', {{21.04, 84}}}, {'C', {{31.7, 88.873}, {68.843, 88.873}, {77.823, 84}}}, {'L', {{81.632, 83.88}}},
    {'Z', {}},
    {'M', {{38.911, 35.805}}}, {'L', {{38.911, 17.974}}}, {'L', {{41.768, 17.974}}}, {'L', {{43.265, 16.405}}},
    {'L', {{54.965, 16.405}}}, {'L', {{55.918, 17.974}}}, {'L', {{59.455, 17.974}}}, {'L', {{59.455, 35.948}}},
    {'Z', {}},
    {'M', {{39.163, 73.588}}}, {'L', {{39.3, 70.735}}}, {'L', {{45.3, 70.735}}},
    {'C', {{47.6, 68.453}, {51, 68.453}, {53.163, 70.735}}}, {'L', {{59.3, 70.735}}}, {'L', {{59.3, 73.588}}},
    {'L', {{53.163, 73.588}}}, {'C', {{51, 75.87}, {47.6, 75.87}, {45.3, 73.588}}}, {'L', {{39.163, 73.588}}},
    {'Z', {}},
    {'M', {{44.476, 38.266}}}, {'L', {{53.753, 38.266}}}, {'C', {{51.5, 40.598}, {51.5, 43.318}, {51.38, 50.5}}},
    {'L', {{47.229, 50.5}}}, {'C', {{47, 43.318}, {47, 40.598}, {44.476, 38.266}}}, {'Z', {}},
};
// Side rails, drive shaft and wheel hubs: x, y, width, height.
const double kCarBodyRects[][4] = {{18.3, 39, 3, 22},    {77.3, 39, 3, 22},    {47.8, 52.5, 3, 15},
                                   {69, 22.85, 2, 10},   {69, 67.15, 2, 10},   {27.6, 22.85, 2, 10},
                                   {27.6, 67.15, 2, 10}};
// The right front spring; the others are moved or mirrored from it.
const Pt kSpring[] = {{65, 24.35}, {66, 24.35}, {66, 25.35}, {67, 25.35}, {67, 26.35}, {66, 26.35},
                      {66, 27.35}, {67, 27.35}, {67, 28.35}, {66, 28.35}, {66, 29.35}, {67, 29.35},
                      {67, 30.35}, {66, 30.35}, {66, 31.35}, {65, 31.35}};
const Pt kRightFrontTyre[] = {{73.649, 19.171}, {83.371, 19.171}, {84.371, 20.171}, {84.371, 22.798},
                              {85.314, 22.798}, {85.314, 33.808}, {84.371, 33.808}, {84.371, 35.529},
                              {83.371, 36.529}, {73.649, 36.529}, {72.649, 35.529}, {72.649, 20.171}};
// The right front tyre mirrored and moved back by one axle gap: x is 98.6 − 73.649 = 24.951 and y
// is 19.171 + 44.3 = 63.471. A change to one tyre table needs the same change in the other.
const Pt kLeftRearTyre[] = {{24.951, 63.471}, {15.229, 63.471}, {14.229, 64.471}, {14.229, 67.098},
                            {13.286, 67.098}, {13.286, 78.108}, {14.229, 78.108}, {14.229, 79.829},
                            {15.229, 80.829}, {24.951, 80.829}, {25.951, 79.829}, {25.951, 64.471}};
// The distance between the front and the rear axle.
const double kAxleGap = 44.3;
// Left springs are the right ones mirrored about this x (65 → 33.6).
const double kSpringMirror = 98.6;

// Replays the step table and then adds the rectangles, all into one path, so the caller can fill
// and outline the whole body at once.
void AppendCarBody(cairo_t* cr) {
  for (const Step& s : kCarBodyPaths) {
    switch (s.op) {
      case 'M':
        cairo_move_to(cr, s.p[0].x, s.p[0].y);
        break;
      case 'L':
        cairo_line_to(cr, s.p[0].x, s.p[0].y);
        break;
      case 'C':
        cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
        break;
      default:
        cairo_close_path(cr);
        break;
    }
  }
  for (const auto& r : kCarBodyRects) cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
}

// Adds four closed subpaths, front and rear on the right and then on the left. A left point is
// 98.6 − x, which reflects about the line x = 49.3: the edge at 65 goes to 33.6. The rear pair is
// the front pair 44.3 lower, so y = 24.35 becomes 68.65.
void AppendSprings(cairo_t* cr) {
  for (bool left : {false, true}) {
    for (double dy : {0.0, kAxleGap}) {
      const Pt& first = kSpring[0];
      cairo_move_to(cr, left ? kSpringMirror - first.x : first.x, first.y + dy);
      for (size_t i = 1; i < sizeof kSpring / sizeof kSpring[0]; ++i) {
        cairo_line_to(cr, left ? kSpringMirror - kSpring[i].x : kSpring[i].x, kSpring[i].y + dy);
      }
      cairo_close_path(cr);
    }
  }
}

// Fills first and strokes second, since the inner half of the line lies over the filled area and
// would be hidden the other way round. The fill preserves the path because the stroke needs it
// again. The width stays set on the caller's pen.
void FillAndOutline(cairo_t* cr, const YGColor& fill, YGPen& pen, double width) {
  fill.SetSource(cr);
  cairo_fill_preserve(cr);
  pen.SetWidth(width);
  pen.Stroke(cr, false);
}

}  // namespace

void YGDrawCheckEngineLamp(YGImage& image, YGColor lamp, YGColor background, const YGChartText& caption) {
  const unsigned width = unsigned(image.GetWidth());
  const unsigned height = unsigned(image.GetHeight());
  PaintImage(image, [&](cairo_t* cr) {
    background.SetSource(cr);
    cairo_paint(cr);
    // Position, alignment and font size are changed on a copy, so the caller's caption keeps its
    // own.
    YGChartText text(caption);
    text.SetPosition(YGPoint(50, 100));
    text.SetHorizontalAlignment(5);
    text.SetVerticalAlignment(4);
    text.GetFont().SetSizeMode(YGFont::kSizeModeFitBox);
    text.GetFont().SetSize(40, 100);
    text.Draw(cr, width, height);
    // Multiplies the percent scale already in force, so engine units become percent: 5185 ×
    // 0.01928 is about 99.97 across and 3090 × 0.02 = 61.8 down. The caption has to be drawn
    // before this.
    cairo_scale(cr, 0.01928, 0.02);
    // Starts from an empty path, so that nothing the caption may have left there is filled with
    // the engine.
    cairo_new_path(cr);
    AppendOutline(cr, kEngineOuter);
    AppendOutline(cr, kEngineInner);
    lamp.SetSource(cr);
    cairo_fill(cr);
  });
}

// The four tyre colours go clockwise from the right front. They share one type, so the compiler
// does not notice a swapped pair.
void YGDrawTirePressureCar(YGImage& image, YGColor background, YGColor rightFront, YGColor rightRear,
                           YGColor leftRear, YGColor leftFront) {
  PaintImage(image, [&](cairo_t* cr) {
    YGFitAspectRatio(cr, image.GetWidth(), image.GetHeight(), 1, 1.4);
    background.SetSource(cr);
    cairo_paint(cr);
    const YGColor bodyGrey(192, 192, 192, 255);
    YGPen pen;
    pen.SetColor(YGColor(128, 128, 128, 255));
    AppendCarBody(cr);
    FillAndOutline(cr, bodyGrey, pen, 0.5);
    AppendSprings(cr);
    FillAndOutline(cr, bodyGrey, pen, 0.25);
    AppendOutline(cr, kRightFrontTyre);
    FillAndOutline(cr, rightFront, pen, 0.5);
    // The same outline one axle gap lower: its top edge moves from 19.171 to 63.471.
    AppendOutline(cr, kRightFrontTyre, kAxleGap);
    FillAndOutline(cr, rightRear, pen, 0.5);
    AppendOutline(cr, kLeftRearTyre);
    FillAndOutline(cr, leftRear, pen, 0.5);
    // The left table holds the rear tyre, so the front one is reached by moving up: 63.471 − 44.3
    // = 19.171.
    AppendOutline(cr, kLeftRearTyre, -kAxleGap);
    FillAndOutline(cr, leftFront, pen, 0.5);
  });
}
