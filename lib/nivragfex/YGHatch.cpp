/*
 * Turns a hatch style code into a repeating cairo pattern. The code indexes a constant table whose
 * row gives the tile size, line width, painter and variant. PaintTile lays the background, sets
 * the foreground source, caps and line width, and then calls the row's painter, which relies on
 * that state. One painter serves several rows, so a change to its coordinates must hold for each
 * size and variant that uses it. The finished surface is wrapped in a pattern and handed to the
 * caller.
 */
#include "nivragfex/YGHatch.h"

#include <cmath>
#include <utility>

namespace {

// What a painter knows of the tile it draws: t and u are the table's width
// and height (the painters use these doubles), w and h the surface size.
enum class Variant { kPlain, kInverted, kDotted, kLarge };

// The doubles keep the fraction that the surface size drops: 4.9 gives t = 4.9 but w = 4. Figures
// may run past the surface, where cairo clips them.
struct Tile {
  double t;
  double u;
  int w;
  int h;
  double line;
  // Both colours are stored after the swap for inverted styles, so painters need not look for that
  // variant.
  YGColor foreground;
  YGColor background;
  Variant variant;
};

// How much of the tile the background colour covers before the figure.
enum class Background {
  kSquare,  // (0, 0, (int)t, (int)t)
  kTile,    // (0, 0, (int)t, (int)u)
  kNone,    // the painter covers the tile itself
};

// The draw function finds the foreground as source and an empty path. When it returns false, the
// whole tile is dropped and no pattern is made.
struct Painter {
  bool (*draw)(cairo_t* cr, const Tile& tile);
  bool antialias;
  Background background;
};

struct HatchRow {
  YGHatchStyleInfo info;
  const Painter* painter;
  Variant variant;
};

// Radians, with π cut to nine decimals; the arcs using the first two are closed by a chord, so the
// tiny shortfall leaves no opening.
const double kHalfTurn = 3.141592653;
const double kQuarterTurn = 1.5707963265;
const double kEighthTurn = 0.78539816325;
// 1 / (2π): four half discs of radius √(t² · 10 · this) cover 10 % of a
// t × t tile.
const double kTenPercentDiscs = 10.0 * 0.001591549431217746;

// Adds a separate subpath and paints nothing, so callers collect several lines and stroke them
// together. A dash pattern starts afresh on each one.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// cairo_fill paints and then clears the whole current path, so any lines still waiting for a
// stroke would be filled and lost. Call it before adding them.
void FillRect(cairo_t* cr, double x, double y, double width, double height) {
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

// The four half discs centred on the edge midpoints of a t × t tile.
void EdgeHalfDiscs(cairo_t* cr, double t, double r) {
  // Angles grow from the x axis towards positive y, which is downwards, so each arc bulges into
  // the tile. In the last entry the end lies below the start; cairo adds a full turn and sweeps
  // from 90° to 270°, the left half.
  const struct {
    double cx, cy, from, to;
  } discs[] = {
      {0.0, t / 2.0, -kQuarterTurn, kQuarterTurn},
      {t / 2.0, 0.0, 0.0, kHalfTurn},
      {t / 2.0, t, -kHalfTurn, 0.0},
      {t, t / 2.0, kQuarterTurn, -kQuarterTurn},
  };
  for (const auto& disc : discs) {
    // Without a new subpath cairo would join the previous disc to the start of this arc with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, disc.cx, disc.cy, r, disc.from, disc.to);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

// The 50 % checker of 2 × 2 pixels as a repeating source; false when its
// tile cannot be made.
bool SetCheckerSource(cairo_t* cr, const Tile& tile) {
  cairo_surface_t* small =
      cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA, 2, 2);
  cairo_t* painter = cairo_create(small);
  // cairo_create returns a context even on failure, with the error in its status; a surface that
  // could not be made shows up here too.
  const bool made = cairo_status(painter) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_set_antialias(painter, CAIRO_ANTIALIAS_NONE);
    tile.background.SetSource(painter);
    FillRect(painter, 0, 0, 2, 2);
    tile.foreground.SetSource(painter);
    FillRect(painter, 0, 0, 1, 1);
    // Reaches past the 2 × 2 surface and is clipped to pixel (1, 1), which with (0, 0) forms the
    // foreground diagonal.
    FillRect(painter, 1, 1, 2, 2);
  }
  cairo_destroy(painter);
  if (made) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(small);
    // Without repetition the source would be transparent outside its first 2 × 2 pixels.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, and the pattern one to the surface, so
    // both local references can be released.
    cairo_pattern_destroy(pattern);
  }
  cairo_surface_destroy(small);
  return made;
}

// Runs to t + 1, one pixel beyond the tile, so that the stroke reaches the right edge and meets
// the next copy.
bool StrokeHLine(cairo_t* cr, const Tile& k) {
  Line(cr, 0, k.t / 2, k.t + 1, (k.t + 1) / 2);
  cairo_stroke(cr);
  return true;
}

// For t = 7 the line stands at x = 4.5, the middle of a pixel column. Starting at 0.5, the square
// cap of a one-pixel line reaches back to 0.
bool StrokeVLine(cairo_t* cr, const Tile& k) {
  Line(cr, k.t / 2 + 1, 0.5, k.t / 2 + 1, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

// Two half-length lines, for t = 8 from (0, 4) to (4, 8) and from (4, 0) to (8, 4). One leaves at
// the bottom where the other enters at the top, so the repeated tiles show unbroken diagonals.
bool StrokeForwardDiagonal(cairo_t* cr, const Tile& k) {
  Line(cr, 0, k.t / 2, k.t / 2, k.t);
  Line(cr, k.t / 2, 0, k.t, k.t / 2);
  cairo_stroke(cr);
  return true;
}

// The mirror image of StrokeForwardDiagonal: the line leaving the left edge at t / 2 goes on from
// the right edge of the neighbouring tile.
bool StrokeBackwardDiagonal(cairo_t* cr, const Tile& k) {
  Line(cr, k.t / 2, 0, 0, k.t / 2);
  Line(cr, k.t, k.t / 2, k.t / 2, k.t);
  cairo_stroke(cr);
  return true;
}

bool StrokeGrid(cairo_t* cr, const Tile& k) {
  if (k.variant == Variant::kDotted) {
    const double dash = 1.0;
    // Square caps would lengthen each one-pixel dash by half a pixel at both ends and close the
    // gaps between the dots.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // A single dash length serves for both the dashes and the gaps; cairo copies the array, so a
    // local value is enough.
    cairo_set_dash(cr, &dash, 1, 0.0);
  }
  Line(cr, 1, (k.t + 1) / 2, k.t + 1, (k.t + 1) / 2);
  Line(cr, k.t / 2 + 1, 0.5, k.t / 2 + 1, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

bool StrokeDiagonalCross(cairo_t* cr, const Tile& k) {
  Line(cr, 0, 0, k.t, k.t);
  Line(cr, k.t, 0, 0, k.t);
  cairo_stroke(cr);
  return true;
}

// Of the four squares, those at x = t and y = u fall outside the surface, leaving two pixels per
// tile. A 4 × 2 tile thus has 2 of 8 pixels set, 25 %; with the colours swapped the same tile
// gives 75 % foreground.
bool FillDots(cairo_t* cr, const Tile& k) {
  cairo_rectangle(cr, 0, k.u / 2, 1, 1);
  cairo_rectangle(cr, k.t / 2, 0, 1, 1);
  cairo_rectangle(cr, k.t / 2, k.u, 1, 1);
  cairo_rectangle(cr, k.t, k.u / 2, 1, 1);
  cairo_fill(cr);
  return true;
}

bool StrokeDiamond(cairo_t* cr, const Tile& k) {
  Line(cr, 1, 0.5, k.t + 1, k.t + 0.5);
  Line(cr, k.t + 1, 0.5, 1, k.t + 0.5);
  cairo_stroke(cr);
  // The dotted form strokes background lines over the finished diagonals at x = 0, 2, 4 and so on,
  // which cuts them into dots. The first stroke must come before the source changes.
  if (k.variant == Variant::kDotted) {
    k.background.SetSource(cr);
    for (int x = 0; x <= int(k.t); x += 2) Line(cr, x, 0, x, k.t);
    cairo_stroke(cr);
  }
  return true;
}

// The checker covers the whole tile, and background half discs are then laid over it. For t = 8
// their radius is √(64 · 0.0159), about 1.01 pixels.
bool FillForty(cairo_t* cr, const Tile& k) {
  if (!SetCheckerSource(cr, k)) return false;
  FillRect(cr, 0, 0, k.t, k.t);
  k.background.SetSource(cr);
  EdgeHalfDiscs(cr, k.t, std::sqrt(k.t * k.t * kTenPercentDiscs));
  return true;
}

// The second square starts at the centre and is drawn larger than its quarter; the surface edge
// trims it to size.
bool FillChecker(cairo_t* cr, const Tile& k) {
  cairo_rectangle(cr, 0, 0, k.t / 2, k.t / 2);
  cairo_rectangle(cr, k.t / 2, k.t / 2, k.t, k.t);
  cairo_fill(cr);
  return true;
}

// The two lines of StrokeForwardDiagonal moved by (1, 0.5). It serves the 4-pixel tile with thin
// lines and the 8-pixel tile with lines of width 2.
bool StrokeLightDownward(cairo_t* cr, const Tile& k) {
  Line(cr, 1, (k.t + 1) / 2, k.t / 2 + 1, k.t + 0.5);
  Line(cr, k.t / 2 + 1, 0.5, k.t + 1, (k.t + 1) / 2);
  cairo_stroke(cr);
  return true;
}

// The two lines of StrokeBackwardDiagonal under the same shift of (1, 0.5).
bool StrokeLightUpward(cairo_t* cr, const Tile& k) {
  Line(cr, k.t / 2 + 1, 0.5, 1, (k.t + 1) / 2);
  Line(cr, k.t + 1, (k.t + 1) / 2, k.t / 2 + 1, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

// Fixed pixels for a 4 × 4 tile, whatever the row says: two per line, one step further right each
// time. The last line wraps, so its pair is split between columns 3 and 0.
bool FillDarkDownward(cairo_t* cr, const Tile&) {
  cairo_rectangle(cr, 0, 0, 2, 1);
  cairo_rectangle(cr, 1, 1, 2, 1);
  cairo_rectangle(cr, 2, 2, 2, 1);
  cairo_rectangle(cr, 0, 3, 1, 1);
  cairo_rectangle(cr, 3, 3, 1, 1);
  cairo_fill(cr);
  return true;
}

// The same band stepping left as it goes down; here the second line is the one split between
// columns 3 and 0.
bool FillDarkUpward(cairo_t* cr, const Tile&) {
  cairo_rectangle(cr, 1, 3, 2, 1);
  cairo_rectangle(cr, 2, 2, 2, 1);
  cairo_rectangle(cr, 3, 1, 1, 1);
  cairo_rectangle(cr, 0, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, 2, 1);
  cairo_fill(cr);
  return true;
}

// On the 4 × 8 tile the line runs from (1, 0.5) to (4, 3.5), and the lower half stays background.
// That empty half makes the gap between dashes.
bool StrokeDashedDownward(cairo_t* cr, const Tile& k) {
  Line(cr, 1, 0.5, k.t, k.t - 0.5);
  cairo_stroke(cr);
  return true;
}

bool StrokeDashedUpward(cairo_t* cr, const Tile& k) {
  Line(cr, k.t + 1, 0.5, 1, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

// For an 8 × 8 tile the dashes lie at y = 2.5 on the left and y = 6.5 on the right, so successive
// rows are staggered by half a tile.
bool StrokeDashedHorizontal(cairo_t* cr, const Tile& k) {
  Line(cr, 0, 2.5, 4, 2.5);
  Line(cr, k.t - 3, k.u - 1.5, k.t, k.u - 1.5);
  cairo_stroke(cr);
  return true;
}

// The upright counterpart: one dash in the upper half at x = 3, the other in the lower half at x =
// 7.
bool StrokeDashedVertical(cairo_t* cr, const Tile& k) {
  Line(cr, 3, 0, 3, 3.5);
  Line(cr, k.t - 1, k.u - 3.5, k.t - 1, k.u);
  cairo_stroke(cr);
  return true;
}

bool FillConfetti(cairo_t* cr, const Tile& k) {
  const double s = k.variant == Variant::kLarge ? 1.5 : 1.0;
  const double t = k.t;
  // For t = 8 the corners are (0, 0), (1, 2), (3, 4), (2, 6), (4, 1), (6, 3), (7, 5) and (5, 7):
  // one in each row and each column, which spreads the specks evenly.
  const double corners[][2] = {{0, 0},         {t / 8, t / 4},         {3 * t / 8, t / 2},
                               {t / 4, 3 * t / 4}, {t / 2, t / 8},     {3 * t / 4, 3 * t / 8},
                               {7 * t / 8, 5 * t / 8}, {5 * t / 8, 7 * t / 8}};
  for (const auto& corner : corners) cairo_rectangle(cr, corner[0], corner[1], s, s);
  cairo_fill(cr);
  return true;
}

// The lines cross a t × t square, but the 8 × 4 surface keeps only the upper half. They meet at
// (4.5, 4) on its lower edge, so what remains is a V that repeats as a zigzag.
bool StrokeZigZag(cairo_t* cr, const Tile& k) {
  Line(cr, 1, 0.5, k.t + 1, k.t + 0.5);
  Line(cr, k.t, 0.5, 0, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

// The first control point of each curve repeats its start, so the second one alone bends it:
// downwards in the first half, upwards in the second.
bool StrokeWave(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  const double u = k.u;
  cairo_move_to(cr, 2, 1.5);
  cairo_curve_to(cr, 2, 1.5, t / 4 + 1, u + 0.5, t / 2 + 1, (u + 1) / 2);
  cairo_curve_to(cr, t / 2 + 1, (u + 1) / 2, 3 * t / 4 + 1, 0.5, t, u - 0.5);
  cairo_stroke(cr);
  return true;
}

bool DrawDiagonalBrick(cairo_t* cr, const Tile& k) {
  // Filled before any line is added, since the fill would consume the path.
  FillRect(cr, 0, 0, 1, 1);
  Line(cr, 1, k.t + 0.5, k.t + 1, 0.5);
  // For t = 7 this starts at (4.5, 4), the midpoint of the long diagonal, and so forms the joint
  // between two bricks.
  Line(cr, k.t / 2 + 1, (k.t + 1) / 2, k.t + 1, k.t + 0.5);
  cairo_stroke(cr);
  return true;
}

// Two courses of bricks: for t = 8 the upper joint is at x = 1 and the lower at x = 5, half a
// brick apart.
bool StrokeHorizontalBrick(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  cairo_move_to(cr, t + 1, 0.5);
  cairo_line_to(cr, 1, 0.5);
  cairo_line_to(cr, 1, (t + 1) / 2);
  cairo_line_to(cr, t + 1, (t + 1) / 2);
  Line(cr, t / 2 + 1, (t + 1) / 2, t / 2 + 1, t + 0.5);
  cairo_stroke(cr);
  return true;
}

// The short lines end on the longer ones. For t = 8 the diagonal from (7, 2.5) to (1, 8.5) starts
// on the right slope of the roof shape and passes through (5, 4.5) and (3, 6.5), where two others
// join it.
bool StrokeWeave(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  const double dash = 0.5;
  cairo_set_dash(cr, &dash, 1, 0.0);
  cairo_move_to(cr, 1, (t + 1) / 2);
  cairo_line_to(cr, t / 2 + 1, 0.5);
  cairo_line_to(cr, t + 1, (t + 1) / 2);
  Line(cr, 3 * t / 4 + 1, t / 4 + 0.5, 1, t + 0.5);
  Line(cr, 1, 0.5, t / 4 + 1, t / 4 + 0.5);
  Line(cr, t / 4 + 1, 3 * t / 4 + 0.5, t / 2 + 1, t + 0.5);
  Line(cr, t + 1, t + 0.5, t / 2 + 1, (t + 1) / 2);
  cairo_stroke(cr);
  return true;
}

// Three fills cover the whole tile, so no background is laid first: checker above, solid
// foreground at lower left, background at lower right. Each fill needs its source set just before
// it.
bool FillPlaid(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  if (!SetCheckerSource(cr, k)) return false;
  FillRect(cr, 0, 0, t, t / 2);
  k.foreground.SetSource(cr);
  FillRect(cr, 0, t / 2, t / 2, t / 2);
  k.background.SetSource(cr);
  FillRect(cr, t / 2, t / 2, t / 2, t / 2);
  return true;
}

// Two arrowheads of three pixels each, facing opposite ways. Only the common offset follows the
// tile size, 1.125 for t = 9; the spacing between the pixels is fixed.
bool FillDivot(cairo_t* cr, const Tile& k) {
  const double o = k.t / 8;
  const double corners[][2] = {{o + 1, o + 0.5}, {o + 2, o + 1.5}, {o + 1, o + 2.5},
                               {o + 6, o + 6.5}, {o + 5, o + 5.5}, {o + 6, o + 4.5}};
  for (const auto& corner : corners) cairo_rectangle(cr, corner[0], corner[1], 1, 1);
  cairo_fill(cr);
  return true;
}

bool StrokeShingle(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  const double dash = 1.0;
  cairo_set_dash(cr, &dash, 1, 0.0);
  cairo_move_to(cr, 1, 0.5);
  cairo_line_to(cr, t / 4 + 1, t / 4 + 0.5);
  cairo_curve_to(cr, t / 4 + 1, t / 4 + 0.5, t / 2 + 1, (t + 1) / 2, 3 * t / 4 + 1, t / 4 + 0.5);
  cairo_line_to(cr, t + 1, 0.5);
  // With a current point set, cairo first draws a line to the start of the arc. For t = 8 that
  // goes from (9, 0.5) to about (6.66, 2.84), back along the slope just drawn, before the arc
  // curves down to (9, 8.5).
  cairo_arc(cr, 1, t + 0.5, t, -kEighthTurn, 0);
  cairo_stroke(cr);
  return true;
}

// Inverts the usual order: the foreground fills everything and two background blocks are cut in.
// For t = 4 they take two pixels each, leaving 12 of 16 in the foreground.
bool FillTrellis(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  FillRect(cr, 0, 0, k.w, k.h);
  k.background.SetSource(cr);
  cairo_rectangle(cr, 0, t / 4, t / 2, t / 4);
  cairo_rectangle(cr, t / 2, 3 * t / 4, t / 2, t / 4);
  cairo_fill(cr);
  return true;
}

bool DrawSphere(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  const double r = t / 4 + 0.5;
  EdgeHalfDiscs(cr, t, r);
  // The discs are already filled, so the short background strokes land on top as highlights, up
  // and to the left of the centres of the right and bottom discs.
  k.background.SetSource(cr);
  Line(cr, t - 1, t / 2 - r / 2 + 0.5, t - r / 2 + 1, t / 2 - r / 2 + 0.5);
  Line(cr, t / 2 - r / 4, t - r / 2, t / 2 + r / 4 - 1, t - r / 2);
  cairo_stroke(cr);
  return true;
}

// Two triangles with their bases on the left and right edges; across the seam between neighbouring
// tiles they join into one diamond.
bool FillSolidDiamond(cairo_t* cr, const Tile& k) {
  const double t = k.t;
  const double u = k.u;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, -0.5, 0.5);
  cairo_line_to(cr, t / 2 - 0.5, (u + 1) / 2);
  cairo_line_to(cr, 0, u);
  cairo_close_path(cr);
  cairo_move_to(cr, t, 0.5);
  cairo_line_to(cr, (t + 1) / 2, u / 2);
  cairo_line_to(cr, t, u);
  cairo_close_path(cr);
  cairo_fill(cr);
  return true;
}

// The background kind must fit the tiles in kHatchRows. kSquare fills w × w, which is enough for
// square or wide tiles, but on a 4 × 8 tile it would leave the lower rows transparent, hence kTile
// there.
const Painter kHLine{StrokeHLine, false, Background::kSquare};
const Painter kVLine{StrokeVLine, false, Background::kSquare};
const Painter kFDiag{StrokeForwardDiagonal, true, Background::kSquare};
const Painter kBDiag{StrokeBackwardDiagonal, true, Background::kSquare};
const Painter kGrid{StrokeGrid, false, Background::kSquare};
const Painter kXDiag{StrokeDiagonalCross, true, Background::kSquare};
const Painter kDots{FillDots, false, Background::kTile};
const Painter kDiamond{StrokeDiamond, false, Background::kSquare};
const Painter kForty{FillForty, false, Background::kNone};
const Painter kChecker{FillChecker, false, Background::kSquare};
const Painter kLDown{StrokeLightDownward, false, Background::kSquare};
const Painter kLUp{StrokeLightUpward, false, Background::kSquare};
const Painter kDDown{FillDarkDownward, false, Background::kSquare};
const Painter kDUp{FillDarkUpward, false, Background::kSquare};
const Painter kDashDown{StrokeDashedDownward, false, Background::kTile};
const Painter kDashUp{StrokeDashedUpward, false, Background::kTile};
const Painter kDashH{StrokeDashedHorizontal, false, Background::kTile};
const Painter kDashV{StrokeDashedVertical, false, Background::kTile};
const Painter kConfetti{FillConfetti, false, Background::kSquare};
const Painter kZigZag{StrokeZigZag, false, Background::kSquare};
const Painter kWave{StrokeWave, false, Background::kTile};
const Painter kDBrick{DrawDiagonalBrick, false, Background::kSquare};
const Painter kHBrick{StrokeHorizontalBrick, false, Background::kSquare};
const Painter kWeave{StrokeWeave, false, Background::kSquare};
const Painter kPlaid{FillPlaid, false, Background::kNone};
const Painter kDivot{FillDivot, false, Background::kSquare};
const Painter kShingle{StrokeShingle, false, Background::kSquare};
const Painter kTrellis{FillTrellis, false, Background::kSquare};
const Painter kSphere{DrawSphere, false, Background::kSquare};
const Painter kSDiamond{FillSolidDiamond, false, Background::kTile};

// The position in the table is the style code, so rows must not be reordered. Each of the
// kYGHatchStyleCount entries needs a painter, because PaintTile dereferences it unchecked.
const HatchRow kHatchRows[kYGHatchStyleCount] = {
    {{"Horizontal", 7, 7, 1}, &kHLine, Variant::kPlain},
    {{"Vertical", 7, 7, 1}, &kVLine, Variant::kPlain},
    {{"Forward Diagonal", 8, 8, 1}, &kFDiag, Variant::kPlain},
    {{"Backward Diagonal", 8, 8, 1}, &kBDiag, Variant::kPlain},
    {{"Cross", 9, 9, 1}, &kGrid, Variant::kPlain},
    {{"Diagonal Cross", 7, 7, 1}, &kXDiag, Variant::kPlain},
    {{"05 Percent", 8, 8, 1}, &kDots, Variant::kPlain},
    {{"10 Percent", 8, 4, 1}, &kDots, Variant::kPlain},
    {{"20 Percent", 4, 4, 1}, &kDots, Variant::kPlain},
    {{"25 Percent", 4, 2, 1}, &kDots, Variant::kPlain},
    {{"30 Percent", 4, 4, 1}, &kDiamond, Variant::kPlain},
    {{"40 Percent", 8, 8, 1}, &kForty, Variant::kPlain},
    {{"50 Percent", 2, 2, 1}, &kChecker, Variant::kPlain},
    {{"60 Percent", 4, 4, 1}, &kDiamond, Variant::kInverted},
    {{"70 Percent", 4, 2, 1}, &kDots, Variant::kInverted},
    {{"75 Percent", 4, 4, 1}, &kDots, Variant::kInverted},
    {{"80 Percent", 8, 4, 1}, &kDots, Variant::kInverted},
    {{"90 Percent", 8, 8, 1}, &kDots, Variant::kInverted},
    {{"Light Downward Diagonal", 4, 4, 1}, &kLDown, Variant::kPlain},
    {{"Light Upward Diagonal", 4, 4, 1}, &kLUp, Variant::kPlain},
    {{"Dark Downward Diagonal", 4, 4, 1}, &kDDown, Variant::kPlain},
    {{"Dark Upward Diagonal", 4, 4, 1}, &kDUp, Variant::kPlain},
    {{"Wide Downward Diagonal", 8, 8, 2}, &kLDown, Variant::kPlain},
    {{"Wide Upward Diagonal", 8, 8, 2}, &kLUp, Variant::kPlain},
    {{"Light Vertical", 4.9, 4.9, 1}, &kVLine, Variant::kPlain},
    {{"Light Horizontal", 4.9, 4.9, 1}, &kHLine, Variant::kPlain},
    {{"Narrow Vertical", 2, 2, 1}, &kVLine, Variant::kPlain},
    {{"Narrow Horizontal", 2, 2, 1}, &kHLine, Variant::kPlain},
    {{"Dark Vertical", 4.2, 4.2, 2}, &kVLine, Variant::kPlain},
    {{"Dark Horizontal", 4.2, 4.2, 2}, &kHLine, Variant::kPlain},
    {{"Dashed Downward Diagonal", 4, 8, 1}, &kDashDown, Variant::kPlain},
    {{"Dashed Upward Diagonal", 4, 8, 1}, &kDashUp, Variant::kPlain},
    {{"Dashed Horizontal", 8, 8, 1}, &kDashH, Variant::kPlain},
    {{"Dashed Vertical", 8, 8, 1}, &kDashV, Variant::kPlain},
    {{"Small Confetti", 8, 8, 1}, &kConfetti, Variant::kPlain},
    {{"Large Confetti", 8, 8, 1}, &kConfetti, Variant::kLarge},
    {{"Zig Zag", 8, 4, 1}, &kZigZag, Variant::kPlain},
    {{"Wave", 9, 4.5, 1}, &kWave, Variant::kPlain},
    {{"Diagonal Brick", 7, 7, 1}, &kDBrick, Variant::kPlain},
    {{"Horizontal Brick", 8, 8, 1}, &kHBrick, Variant::kPlain},
    {{"Weave", 8, 8, 1}, &kWeave, Variant::kPlain},
    {{"Plaid", 8, 8, 1}, &kPlaid, Variant::kPlain},
    {{"Divot", 9, 9, 1}, &kDivot, Variant::kPlain},
    {{"Dotted Grid", 8, 8, 1}, &kGrid, Variant::kDotted},
    {{"Dotted Diamond", 8, 8, 1}, &kDiamond, Variant::kDotted},
    {{"Shingle", 8, 6, 1}, &kShingle, Variant::kPlain},
    {{"Trellis", 4, 4, 1}, &kTrellis, Variant::kPlain},
    {{"Sphere", 9, 9, 1}, &kSphere, Variant::kPlain},
    {{"Small Grid", 5.4, 5.4, 1}, &kGrid, Variant::kPlain},
    {{"Small CheckerBoard", 4, 4, 1}, &kChecker, Variant::kPlain},
    {{"Large CheckerBoard", 8, 8, 1}, &kChecker, Variant::kPlain},
    {{"Outlined Diamond", 8, 8, 1}, &kDiamond, Variant::kPlain},
    {{"Solid Diamond", 8, 8, 1}, &kSDiamond, Variant::kPlain},
};

// Paints one tile; false when its context cannot be made.
bool PaintTile(cairo_surface_t* surface, const HatchRow& row, const Tile& tile) {
  cairo_t* cr = cairo_create(surface);
  const bool made = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  bool painted = false;
  if (made) {
    const Painter& painter = *row.painter;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    if (!painter.antialias) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    tile.background.SetSource(cr);
    // Painted while the background is still the source; the foreground is set only afterwards,
    // ready for the painter.
    if (painter.background == Background::kSquare) FillRect(cr, 0, 0, tile.w, tile.w);
    if (painter.background == Background::kTile) FillRect(cr, 0, 0, tile.w, tile.h);
    tile.foreground.SetSource(cr);
    cairo_set_line_width(cr, tile.line);
    painted = painter.draw(cr, tile);
  }
  cairo_destroy(cr);
  return painted;
}

// The colours come by value, so the swap below leaves the caller's untouched.
cairo_pattern_t* YGCreateHatchPatternImpl(cairo_t* cr, YGHatchStyle style, YGColor foreground,
                                          YGColor background) {
  if (style < 0 || style >= kYGHatchStyleCount || !cr) return nullptr;
  const HatchRow& row = kHatchRows[style];
  // Must precede the making of the tile, so that the background fill and the painter both see the
  // exchanged colours.
  if (row.variant == Variant::kInverted) std::swap(foreground, background);
  const Tile tile{row.info.tileWidth, row.info.tileHeight, int(row.info.tileWidth),
                  int(row.info.tileHeight), row.info.lineWidth, foreground, background,
                  row.variant};
  cairo_surface_t* surface = cairo_surface_create_similar(
      cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA, tile.w, tile.h);
  cairo_pattern_t* pattern = nullptr;
  // The status is tested first, so nothing is painted on a surface that failed.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && PaintTile(surface, row, tile)) {
    pattern = cairo_pattern_create_for_surface(surface);
    if (cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS) {
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    } else {
      cairo_pattern_destroy(pattern);
      pattern = nullptr;
    }
  }
  // A successful pattern keeps its own reference to the surface, so this releases only the local
  // one, on success and failure alike.
  cairo_surface_destroy(surface);
  return pattern;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid while the program runs and the
// caller must not free it.
const YGHatchStyleInfo* YGGetHatchStyleInfo(YGHatchStyle style) {
  return style >= 0 && style < kYGHatchStyleCount ? &kHatchRows[style].info : nullptr;
}

cairo_pattern_t* YGCreateHatchPattern(cairo_t* cr, YGHatchStyle style, const YGColor& foreground,
                                      const YGColor& background) {
  return YGCreateHatchPatternImpl(cr, style, foreground, background);
}
