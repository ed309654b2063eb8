/*
 * Draws the pictograms and banners as vector shapes with cairo, so one drawing serves every pixel
 * size. DrawPicture scales the context to a unit square and Pictogram picks the routine, while
 * banners and check boxes are laid out in pixels instead. Small helpers add a shape to the
 * context's current path, and FillStroke, Stroke or cairo_fill then paint and clear it. That path
 * is shared state: a shape left unpainted would be painted together with the next one. Later
 * shapes cover earlier ones, so the order of calls in a routine is its stacking order.
 */
#include "tools/artwork/Pictograms.h"

#include <algorithm>
#include <cmath>

namespace {

// Pictograms are drawn on a 0..1 square; Px turns pixels into that unit so
// strokes stay crisp at every size.
struct Pen {
  cairo_t* cr;
  // Pixels per user unit. It must match the scale in force on the context, or line widths come out
  // wrong.
  double size;
  // For a 24 pixel icon, 1.5 pixels become 0.0625 units, which the scale of 24 turns back into 1.5
  // pixels.
  double Px(double pixels) const { return pixels / size; }
};

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xf08c1e gives 240/255, 140/255 and 30/255. The
// source stays set on the context, so several fills can follow one call.
void Rgb(cairo_t* cr, uint32_t colour, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                        (colour & 0xff) / 255.0, alpha);
}

// Takes three fifths of each channel on its own, so nothing carries over into the neighbouring
// channel. Integer division rounds down: kBlue 0x2f6fc0 has the channels 47, 111 and 192, which
// become 28, 66 and 115, that is 0x1c4273.
uint32_t Darker(uint32_t colour) {
  const auto part = [&](int shift) { return ((colour >> shift) & 0xff) * 3 / 5; };
  return (part(16) << 16) | (part(8) << 8) | part(0);
}

// Filling must preserve the path because the stroke needs it again; the stroke then clears it. The
// edge is painted second and lies centred on the outline, so half of its width covers the fill.
void FillStroke(const Pen& p, uint32_t fill, uint32_t edge, double width = 1.0) {
  Rgb(p.cr, fill);
  cairo_fill_preserve(p.cr);
  Rgb(p.cr, edge);
  cairo_set_line_width(p.cr, p.Px(width));
  cairo_stroke(p.cr);
}

// The width is in pixels. Paints and clears the whole current path, not just the last shape added.
void Stroke(const Pen& p, uint32_t colour, double width) {
  Rgb(p.cr, colour);
  cairo_set_line_width(p.cr, p.Px(width));
  cairo_stroke(p.cr);
}

void Line(const Pen& p, double x0, double y0, double x1, double y1, uint32_t colour, double width) {
  cairo_move_to(p.cr, x0, y0);
  cairo_line_to(p.cr, x1, y1);
  Stroke(p, colour, width);
}

// Adds the path only. The corners run clockwise on screen from the top right, since y grows
// downwards, and cairo joins the end of one arc to the start of the next with a straight edge. The
// new sub path prevents a line from an earlier current point to the first corner. The radius
// should not exceed half the shorter side.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Takes x and y in turn, so ten numbers make five corners. At least one pair is required, because
// the first two values are read unchecked; a single value left over at the end is ignored.
void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
  const double* v = xy.begin();
  cairo_move_to(cr, v[0], v[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
  cairo_close_path(cr);
}

void Ball(const Pen& p, double x, double y, double r, uint32_t colour) {
  // The gradient runs from a small white spot, shifted up and left by a third of the radius, to
  // the full colour at the rim, which makes the disc look round.
  cairo_pattern_t* shine = cairo_pattern_create_radial(x - r / 3, y - r / 3, r / 8, x, y, r);
  cairo_pattern_add_color_stop_rgb(shine, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(shine, 1, ((colour >> 16) & 0xff) / 255.0,
                                   ((colour >> 8) & 0xff) / 255.0, (colour & 0xff) / 255.0);
  Circle(p.cr, x, y, r);
  cairo_set_source(p.cr, shine);
  cairo_fill_preserve(p.cr);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(shine);
  Stroke(p, Darker(colour), 1);
}

// A sheet with its top right corner turned down. The fold is 30 percent of the width in both
// directions: Document is 0.64 wide, so its fold measures 0.192. The second polygon is the flap,
// painted over the sheet in a darker shade.
void Page(const Pen& p, double x0, double y0, double x1, double y1, uint32_t edge) {
  const double fold = (x1 - x0) * 0.3;
  Polygon(p.cr, {x0, y0, x1 - fold, y0, x1, y0 + fold, x1, y1, x0, y1});
  FillStroke(p, 0xffffff, edge);
  Polygon(p.cr, {x1 - fold, y0, x1 - fold, y0 + fold, x1, y0 + fold});
  FillStroke(p, 0xdde3ea, edge);
}

void TextLines(const Pen& p, double x0, double x1, double y0, double y1, int lines, uint32_t colour) {
  for (int i = 0; i < lines; ++i) {
    // Spreads the lines evenly from y0 to y1. Four lines from 0.42 to 0.8 lie about 0.127 apart;
    // the max avoids a division by zero when there is one line, which then sits at y0.
    const double y = y0 + (y1 - y0) * i / std::max(1, lines - 1);
    // The last line stops halfway, like the end of a paragraph.
    Line(p, x0, y, i == lines - 1 ? (x0 + x1) / 2 : x1, y, colour, 1.2);
  }
}

void Document(const Pen& p, uint32_t colour) {
  Page(p, 0.18, 0.06, 0.82, 0.94, Darker(colour));
  TextLines(p, 0.3, 0.7, 0.42, 0.8, 4, colour);
}

void Folder(const Pen& p, uint32_t colour) {
  Polygon(p.cr, {0.06, 0.22, 0.38, 0.22, 0.46, 0.3, 0.94, 0.3, 0.94, 0.86, 0.06, 0.86});
  FillStroke(p, Darker(colour), Darker(colour));
  // The front panel covers the lower part of the darker back, leaving the tab and a strip visible
  // above it.
  Polygon(p.cr, {0.06, 0.42, 0.94, 0.42, 0.94, 0.86, 0.06, 0.86});
  FillStroke(p, colour, Darker(colour));
}

void Disk(const Pen& p, uint32_t colour) {
  RoundRect(p.cr, 0.1, 0.1, 0.8, 0.8, 0.08);
  FillStroke(p, colour, Darker(colour));
  cairo_rectangle(p.cr, 0.26, 0.1, 0.48, 0.3);
  FillStroke(p, 0xffffff, Darker(colour));
  cairo_rectangle(p.cr, 0.28, 0.6, 0.44, 0.3);
  FillStroke(p, 0xd8dde3, Darker(colour));
}

void Car(const Pen& p, uint32_t colour, double x = 0, double y = 0, double s = 1) {
  cairo_save(p.cr);
  cairo_translate(p.cr, x, y);
  cairo_scale(p.cr, s, s);
  // The context is now scaled by s as well, so the pen's size has to shrink with it. At 32 pixels
  // and s = 0.5 one pixel is 1/16 unit, and 1/16 times 16 is one pixel again; with the old pen the
  // outlines would be half as thick.
  const Pen q{p.cr, p.size * s};
  Polygon(p.cr, {0.26, 0.48, 0.36, 0.28, 0.66, 0.28, 0.78, 0.48});
  FillStroke(q, 0xcfe3f5, Darker(colour));
  RoundRect(p.cr, 0.05, 0.46, 0.9, 0.24, 0.08);
  FillStroke(q, colour, Darker(colour));
  for (double wx : {0.26, 0.74}) {
    Circle(p.cr, wx, 0.72, 0.12);
    FillStroke(q, kDark, 0x000000);
    Circle(p.cr, wx, 0.72, 0.045);
    Rgb(p.cr, 0xc0c0c0);
    cairo_fill(p.cr);
  }
  cairo_restore(p.cr);
}

// One half of a plug: a body with two prongs pointing right.
void PlugHalf(const Pen& p, double x, double y, uint32_t colour) {
  // Here y is the centre line and x the left edge of the body. The prongs begin at the body's
  // right edge and end at x + 0.34.
  RoundRect(p.cr, x, y - 0.14, 0.22, 0.28, 0.04);
  FillStroke(p, colour, Darker(colour));
  for (double dy : {-0.07, 0.07}) {
    cairo_rectangle(p.cr, x + 0.22, y + dy - 0.025, 0.12, 0.05);
    FillStroke(p, 0xc8c8c8, kDark, 0.6);
  }
}

void Socket(const Pen& p, double x, double y, uint32_t colour) {
  RoundRect(p.cr, x, y - 0.14, 0.24, 0.28, 0.04);
  FillStroke(p, colour, Darker(colour));
}

// The prongs of a plug at 0.12 end at 0.46, exactly where the socket starts, so the halves look
// joined. Moving one half means moving the other.
void Connect(const Pen& p, uint32_t colour) {
  Line(p, 0.0, 0.5, 0.14, 0.5, kDark, 1.5);
  PlugHalf(p, 0.12, 0.5, colour);
  Socket(p, 0.46, 0.5, colour);
  Line(p, 0.7, 0.5, 1.0, 0.5, kDark, 1.5);
}

// The halves are grey and offset in height; the entry's colour appears only in the slash through
// the gap between them, from the prongs' end at 0.40 to the socket at 0.64.
void Disconnect(const Pen& p, uint32_t colour) {
  Line(p, 0.0, 0.62, 0.08, 0.62, kDark, 1.5);
  PlugHalf(p, 0.06, 0.62, kGrey);
  Socket(p, 0.64, 0.38, kGrey);
  Line(p, 0.88, 0.38, 1.0, 0.38, kDark, 1.5);
  Line(p, 0.42, 0.2, 0.58, 0.8, colour, 2.0);
}

void Arrow(const Pen& p, double x0, double y0, double x1, double y1, uint32_t colour, double width) {
  Line(p, x0, y0, x1, y1, colour, width);
  // The direction comes from atan2, which also copes with vertical shafts. The head's sides are
  // 0.24 long and open 0.5 radians, about 29 degrees, to each side of the shaft. That length is
  // fixed, so a very short arrow would be all head.
  const double a = std::atan2(y1 - y0, x1 - x0), h = 0.24;
  Polygon(p.cr, {x1 + std::cos(a) * 0.02, y1 + std::sin(a) * 0.02, x1 - h * std::cos(a - 0.5),
                 y1 - h * std::sin(a - 0.5), x1 - h * std::cos(a + 0.5), y1 - h * std::sin(a + 0.5)});
  Rgb(p.cr, colour);
  cairo_fill(p.cr);
}

void FitToSize(const Pen& p, uint32_t colour) {
  cairo_rectangle(p.cr, 0.3, 0.3, 0.4, 0.4);
  FillStroke(p, 0xffffff, kDark);
  Arrow(p, 0.36, 0.36, 0.08, 0.08, colour, 1.5);
  Arrow(p, 0.64, 0.36, 0.92, 0.08, colour, 1.5);
  Arrow(p, 0.36, 0.64, 0.08, 0.92, colour, 1.5);
  Arrow(p, 0.64, 0.64, 0.92, 0.92, colour, 1.5);
}

void InfoBadge(const Pen& p, double x, double y, double r, uint32_t colour) {
  Circle(p.cr, x, y, r);
  FillStroke(p, colour, Darker(colour));
  // This white serves both the dot and the stem, as filling does not change the source. All
  // proportions follow r, so the badge works at full size and as a small overlay.
  Rgb(p.cr, 0xffffff);
  Circle(p.cr, x, y - r * 0.45, r * 0.14);
  cairo_fill(p.cr);
  cairo_rectangle(p.cr, x - r * 0.12, y - r * 0.18, r * 0.24, r * 0.72);
  cairo_fill(p.cr);
}

void Information(const Pen& p, uint32_t colour) { InfoBadge(p, 0.5, 0.5, 0.44, colour); }

void Triangle(const Pen& p, double x, double y, double s, bool left, uint32_t colour) {
  if (left) {
    Polygon(p.cr, {x + s, y - s, x + s, y + s, x, y});
  } else {
    Polygon(p.cr, {x, y - s, x, y + s, x + s, y});
  }
  FillStroke(p, colour, Darker(colour), 0.8);
}

void Bar(const Pen& p, double x, double y, double w, double h, uint32_t colour) {
  cairo_rectangle(p.cr, x, y, w, h);
  FillStroke(p, colour, Darker(colour), 0.8);
}

// Symbols are built from bars and triangles placed side by side, and overlapping parts rely on the
// later one covering the earlier.
void Media(const Pen& p, Picture picture, uint32_t colour) {
  switch (picture) {
    case Picture::MediaBeginning:
      Bar(p, 0.14, 0.22, 0.12, 0.56, colour);
      Triangle(p, 0.28, 0.5, 0.28, true, colour);
      Triangle(p, 0.56, 0.5, 0.28, true, colour);
      break;
    case Picture::MediaRewind:
      Triangle(p, 0.16, 0.5, 0.3, true, colour);
      Triangle(p, 0.5, 0.5, 0.3, true, colour);
      break;
    case Picture::MediaStepBack:
      Bar(p, 0.22, 0.2, 0.12, 0.6, colour);
      Triangle(p, 0.38, 0.5, 0.3, true, colour);
      break;
    case Picture::MediaPause:
      Bar(p, 0.22, 0.18, 0.18, 0.64, colour);
      Bar(p, 0.6, 0.18, 0.18, 0.64, colour);
      break;
    case Picture::MediaPlay:
      Triangle(p, 0.24, 0.5, 0.34, false, colour);
      break;
    case Picture::MediaStop:
      Bar(p, 0.2, 0.2, 0.6, 0.6, colour);
      break;
    case Picture::MediaStepForward:
      Triangle(p, 0.32, 0.5, 0.3, false, colour);
      Bar(p, 0.66, 0.2, 0.12, 0.6, colour);
      break;
    case Picture::MediaFastForward:
      Triangle(p, 0.2, 0.5, 0.3, false, colour);
      Triangle(p, 0.54, 0.5, 0.3, false, colour);
      break;
    default:  // MediaEnd
      Triangle(p, 0.16, 0.5, 0.28, false, colour);
      Triangle(p, 0.44, 0.5, 0.28, false, colour);
      Bar(p, 0.74, 0.22, 0.12, 0.56, colour);
      break;
  }
}

// Draws the white body, then a coloured header one row high, then the dividing lines. Both counts
// must be above zero because they divide the size.
void Grid(const Pen& p, double x, double y, double w, double h, int cols, int rows, uint32_t colour) {
  cairo_rectangle(p.cr, x, y, w, h);
  FillStroke(p, 0xffffff, Darker(colour));
  cairo_rectangle(p.cr, x, y, w, h / rows);
  FillStroke(p, colour, Darker(colour));
  for (int c = 1; c < cols; ++c) Line(p, x + w * c / cols, y, x + w * c / cols, y + h, Darker(colour), 0.7);
  // Starts at 2 because the header's lower edge already marks the first row boundary; with four
  // rows the lines fall at 2/4 and 3/4 of the height.
  for (int r = 2; r < rows; ++r) Line(p, x, y + h * r / rows, x + w, y + h * r / rows, Darker(colour), 0.7);
}

void Gear(const Pen& p, double x, double y, double r, uint32_t colour) {
  cairo_new_sub_path(p.cr);
  // Sixteen points, 22.5 degrees apart, alternate between the full radius and 0.72 of it, which
  // gives eight teeth. After a new sub path the first cairo_line_to acts as a move, so no line
  // leads in from elsewhere.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8, rr = (i % 2) ? r * 0.72 : r;
    cairo_line_to(p.cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(p.cr);
  FillStroke(p, colour, Darker(colour), 0.8);
  Circle(p.cr, x, y, r * 0.3);
  Rgb(p.cr, 0xffffff);
  cairo_fill(p.cr);
}

void Printer(const Pen& p, uint32_t colour) {
  cairo_rectangle(p.cr, 0.26, 0.08, 0.48, 0.34);
  FillStroke(p, 0xffffff, colour);
  // The body covers the lower end of the paper drawn before it, and the printed sheet is then laid
  // over the body.
  RoundRect(p.cr, 0.06, 0.36, 0.88, 0.36, 0.06);
  FillStroke(p, kGrey, colour);
  cairo_rectangle(p.cr, 0.24, 0.62, 0.52, 0.3);
  FillStroke(p, 0xffffff, colour);
  Circle(p.cr, 0.8, 0.48, 0.04);
  Rgb(p.cr, kGreen);
  cairo_fill(p.cr);
}

void Gauge(const Pen& p, uint32_t colour, double x = 0.5, double y = 0.55, double r = 0.42) {
  Circle(p.cr, x, y, r);
  FillStroke(p, 0xffffff, kDark, 1.2);
  // The scale runs clockwise from the lower left (0.75 pi) over the top to the lower right (2.25
  // pi), leaving the bottom quarter open.
  cairo_arc(p.cr, x, y, r * 0.8, 0.75 * M_PI, 2.25 * M_PI);
  Stroke(p, colour, 1.5);
  // Seven ticks, 45 degrees apart, span the same three quarters of a circle. The fifth, at 1.75
  // pi, is the direction of the fixed needle below.
  for (int i = 0; i <= 6; ++i) {
    const double a = 0.75 * M_PI + i * 0.25 * M_PI;
    Line(p, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), x + r * 0.8 * std::cos(a),
         y + r * 0.8 * std::sin(a), kDark, 0.8);
  }
  // Drawn before the hub, which then hides the needle's inner end.
  Line(p, x, y, x + r * 0.7 * std::cos(1.75 * M_PI), y + r * 0.7 * std::sin(1.75 * M_PI), kRed, 1.4);
  Circle(p.cr, x, y, r * 0.12);
  Rgb(p.cr, kDark);
  cairo_fill(p.cr);
}

void LineChart(const Pen& p, uint32_t colour) {
  cairo_rectangle(p.cr, 0.06, 0.08, 0.88, 0.84);
  FillStroke(p, 0xffffff, kDark);
  cairo_move_to(p.cr, 0.12, 0.78);
  cairo_line_to(p.cr, 0.3, 0.5);
  cairo_line_to(p.cr, 0.48, 0.62);
  cairo_line_to(p.cr, 0.66, 0.28);
  cairo_line_to(p.cr, 0.88, 0.38);
  Stroke(p, colour, 1.6);
}

void HeatMap(const Pen& p, double x, double y, double w, double h) {
  static const uint32_t kCells[] = {kBlue, kTeal, kGreen, kTeal, kGreen, kYellow,
                                    kGreen, kYellow, kOrange, kYellow, kOrange, kRed};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      cairo_rectangle(p.cr, x + w * c / 4, y + h * r / 3, w / 4, h / 3);
      // The table lists the bottom row first, so rows are flipped: the top right cell (r = 0, c =
      // 3) reads index 11, red, and the bottom left (r = 2, c = 0) reads index 0, blue. The grid's
      // counts and the table's twelve values have to change together.
      Rgb(p.cr, kCells[(2 - r) * 4 + c]);
      cairo_fill(p.cr);
    }
  }
  cairo_rectangle(p.cr, x, y, w, h);
  Stroke(p, kDark, 0.8);
}

void Star(const Pen& p, double x, double y, double r, uint32_t colour) {
  cairo_new_sub_path(p.cr);
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, as -pi/2 points up, and goes on in steps of 36 degrees. Odd points lie at
    // 0.45 of the radius and form the notches between five tips.
    const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
    cairo_line_to(p.cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(p.cr);
  FillStroke(p, colour, Darker(colour), 0.8);
}

// The tip lies s above the centre point and the base 0.9 s below it. For the Warning picture, y =
// 0.54 and s = 0.42 give a triangle from 0.12 to about 0.92.
void WarningSign(const Pen& p, double x, double y, double s) {
  Polygon(p.cr, {x, y - s, x + s * 1.1, y + s * 0.9, x - s * 1.1, y + s * 0.9});
  FillStroke(p, kYellow, Darker(kYellow));
  Rgb(p.cr, kDark);
  cairo_rectangle(p.cr, x - s * 0.1, y - s * 0.45, s * 0.2, s * 0.8);
  cairo_fill(p.cr);
  Circle(p.cr, x, y + s * 0.58, s * 0.11);
  cairo_fill(p.cr);
}

void Cylinder(const Pen& p, double x, double y, double w, double h, uint32_t colour) {
  // Half the height of the elliptical lid, tied to the width so that the slant looks alike at
  // every size. The bulge at the bottom uses the same value.
  const double ry = w * 0.18;
  cairo_save(p.cr);
  cairo_move_to(p.cr, x, y);
  cairo_line_to(p.cr, x, y + h);
  cairo_curve_to(p.cr, x, y + h + ry, x + w, y + h + ry, x + w, y + h);
  cairo_line_to(p.cr, x + w, y);
  cairo_close_path(p.cr);
  FillStroke(p, colour, Darker(colour));
  cairo_translate(p.cr, x + w / 2, y);
  cairo_scale(p.cr, w / 2, ry);
  Circle(p.cr, 0, 0, 1);
  // The circle was added under an uneven scale and so became an ellipse. Cairo keeps the path
  // across a restore, and stroking after it gives the edge an even width; stroking before it would
  // squash the line along with the shape.
  cairo_restore(p.cr);
  FillStroke(p, 0xffffff, Darker(colour));
}

void Globe(const Pen& p, uint32_t colour) {
  Circle(p.cr, 0.5, 0.5, 0.42);
  FillStroke(p, kBlue, Darker(kBlue));
  Polygon(p.cr, {0.28, 0.24, 0.48, 0.18, 0.52, 0.4, 0.38, 0.56, 0.26, 0.44});
  FillStroke(p, colour, Darker(colour), 0.6);
  Polygon(p.cr, {0.58, 0.52, 0.78, 0.5, 0.72, 0.78, 0.6, 0.8});
  FillStroke(p, colour, Darker(colour), 0.6);
}

// Begins at the left end (x, y), dips by 0.35 s and rises to 0.4 s above y at the right. The
// coordinates are in the pen's units, so it works on the unit square and in pixels alike.
void CheckMark(const Pen& p, double x, double y, double s, uint32_t colour) {
  cairo_move_to(p.cr, x, y);
  cairo_line_to(p.cr, x + s * 0.35, y + s * 0.35);
  cairo_line_to(p.cr, x + s, y - s * 0.4);
  Stroke(p, colour, 2.0);
}

void Checks(const Pen& p, uint32_t colour) {
  Page(p, 0.14, 0.06, 0.86, 0.94, kDark);
  for (int i = 0; i < 3; ++i) {
    const double y = 0.32 + i * 0.22;
    CheckMark(p, 0.22, y, 0.18, colour);
    Line(p, 0.46, y, 0.76, y, kGrey, 1.2);
  }
}

void Bell(const Pen& p, uint32_t colour) {
  cairo_move_to(p.cr, 0.16, 0.74);
  cairo_curve_to(p.cr, 0.3, 0.6, 0.22, 0.18, 0.5, 0.16);
  cairo_curve_to(p.cr, 0.78, 0.18, 0.7, 0.6, 0.84, 0.74);
  cairo_close_path(p.cr);
  FillStroke(p, colour, Darker(colour));
  Circle(p.cr, 0.5, 0.82, 0.08);
  FillStroke(p, Darker(colour), Darker(colour));
}

void Wheel(const Pen& p, uint32_t colour) {
  Circle(p.cr, 0.5, 0.5, 0.44);
  FillStroke(p, colour, 0x000000);
  Circle(p.cr, 0.5, 0.5, 0.26);
  FillStroke(p, 0xc8ccd0, kDark);
  for (int i = 0; i < 5; ++i) {
    // Five spokes, 72 degrees apart, the first pointing up. Their length of 0.24 keeps them inside
    // the rim's radius of 0.26.
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    Line(p, 0.5, 0.5, 0.5 + 0.24 * std::cos(a), 0.5 + 0.24 * std::sin(a), kDark, 1.2);
  }
  Circle(p.cr, 0.5, 0.5, 0.06);
  Rgb(p.cr, kDark);
  cairo_fill(p.cr);
}

void TrafficLight(const Pen& p, uint32_t colour) {
  RoundRect(p.cr, 0.3, 0.04, 0.4, 0.92, 0.08);
  FillStroke(p, kDark, 0x000000);
  // Lamps from top to bottom. The first two are fixed dark shades, so whatever colour the entry
  // has lights the bottom lamp.
  const uint32_t lamps[] = {0x5a2020, 0x5a4a10, colour};
  for (int i = 0; i < 3; ++i) {
    Circle(p.cr, 0.5, 0.2 + i * 0.3, 0.1);
    Rgb(p.cr, lamps[i]);
    cairo_fill(p.cr);
  }
}

void Plug(const Pen& p, uint32_t colour) {
  // The cable goes first so that the body hides its upper end: it starts at 0.72, and the body
  // reaches down to 0.74.
  cairo_move_to(p.cr, 0.5, 0.72);
  cairo_curve_to(p.cr, 0.5, 0.86, 0.3, 0.9, 0.3, 0.98);
  Stroke(p, kDark, 1.6);
  RoundRect(p.cr, 0.26, 0.32, 0.48, 0.42, 0.1);
  FillStroke(p, colour, 0x000000);
  for (double x : {0.36, 0.58}) {
    cairo_rectangle(p.cr, x, 0.06, 0.06, 0.28);
    FillStroke(p, 0xd0d0d0, kDark, 0.6);
  }
}

void Person(const Pen& p, uint32_t colour) {
  Circle(p.cr, 0.42, 0.28, 0.18);
  FillStroke(p, 0xf2cfa6, Darker(0xf2cfa6));
  cairo_move_to(p.cr, 0.08, 0.94);
  // The figure sits left of the middle, which leaves the lower right corner for the badge that
  // Pictogram adds.
  cairo_curve_to(p.cr, 0.08, 0.52, 0.76, 0.52, 0.76, 0.94);
  cairo_close_path(p.cr);
  FillStroke(p, colour, Darker(colour));
}

void Terminal(const Pen& p, uint32_t colour) {
  RoundRect(p.cr, 0.04, 0.1, 0.92, 0.8, 0.06);
  FillStroke(p, 0x101418, kGrey);
  cairo_move_to(p.cr, 0.16, 0.34);
  cairo_line_to(p.cr, 0.34, 0.48);
  cairo_line_to(p.cr, 0.16, 0.62);
  Stroke(p, colour, 1.8);
  Line(p, 0.42, 0.64, 0.66, 0.64, colour, 1.8);
}

void Calculator(const Pen& p, uint32_t colour) {
  RoundRect(p.cr, 0.18, 0.04, 0.64, 0.92, 0.06);
  FillStroke(p, colour, 0x000000);
  cairo_rectangle(p.cr, 0.26, 0.12, 0.48, 0.2);
  FillStroke(p, 0xcfe8c8, 0x000000, 0.6);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      cairo_rectangle(p.cr, 0.26 + c * 0.17, 0.42 + r * 0.16, 0.12, 0.11);
      // The bottom right key stands out in orange; the other eight are light grey.
      Rgb(p.cr, (r == 2 && c == 2) ? kOrange : 0xe0e0e0);
      cairo_fill(p.cr);
    }
  }
}

void ControlPanel(const Pen& p, uint32_t colour) {
  RoundRect(p.cr, 0.06, 0.06, 0.88, 0.88, 0.08);
  FillStroke(p, 0xeef2f6, kDark);
  // Heights of the slider knobs, one for each track at x = 0.26, 0.50 and 0.74.
  const double knobs[] = {0.3, 0.7, 0.45};
  for (int i = 0; i < 3; ++i) {
    const double x = 0.26 + i * 0.24;
    Line(p, x, 0.16, x, 0.84, kGrey, 1.2);
    cairo_rectangle(p.cr, x - 0.08, knobs[i] - 0.05, 0.16, 0.1);
    FillStroke(p, colour, Darker(colour), 0.8);
  }
}

void Pencil(const Pen& p, uint32_t colour) {
  Polygon(p.cr, {0.86, 0.3, 0.94, 0.38, 0.5, 0.82, 0.38, 0.86, 0.42, 0.74});
  FillStroke(p, colour, Darker(colour), 0.8);
}

// The lamp's engine symbol: its outline in the colour on a transparent
// ground, filled with yellow when the lamp is on.
void MilLamp(const Pen& p, uint32_t colour, bool on) {
  // Works on whatever path is current, so it is called once after each closed part. The yellow
  // goes under the outline; without it the inside stays transparent. The two exhaust lines have no
  // area and are only stroked.
  const auto outline = [&] {
    if (on) {
      Rgb(p.cr, 0xdddd00);
      cairo_fill_preserve(p.cr);
    }
    Stroke(p, colour, 1.6);
  };
  // An engine block: body, head, intake on top and exhaust at the side.
  Polygon(p.cr, {0.14, 0.4, 0.24, 0.4, 0.24, 0.32, 0.62, 0.32, 0.7, 0.42, 0.8, 0.42, 0.8, 0.34,
                 0.9, 0.34, 0.9, 0.76, 0.8, 0.76, 0.8, 0.68, 0.7, 0.68, 0.62, 0.78, 0.3, 0.78, 0.24,
                 0.7, 0.14, 0.7});
  outline();
  cairo_rectangle(p.cr, 0.34, 0.2, 0.2, 0.12);
  outline();
  Line(p, 0.04, 0.48, 0.04, 0.64, colour, 2.0);
  Line(p, 0.04, 0.56, 0.14, 0.56, colour, 2.0);
}

void ProductIcon(const Pen& p, uint32_t colour, bool whiteBackground) {
  if (whiteBackground) {
    cairo_rectangle(p.cr, 0, 0, 1, 1);
    Rgb(p.cr, 0xffffff);
    cairo_fill(p.cr);
  }
  Circle(p.cr, 0.5, 0.5, 0.46);
  FillStroke(p, colour, Darker(colour));
  Circle(p.cr, 0.5, 0.5, 0.34);
  FillStroke(p, 0xffffff, Darker(colour), 0.8);
  Line(p, 0.5, 0.5, 0.72, 0.3, kDark, 1.8);
  Circle(p.cr, 0.5, 0.5, 0.07);
  Rgb(p.cr, kDark);
  cairo_fill(p.cr);
  // The coloured arcs are left out below 24 pixels, where they would run together with the ring.
  // The 16 pixel icon has none, while the 32 pixel one and the one in a 65 pixel high banner (45.5
  // pixels) show them.
  if (p.size >= 24) {
    cairo_arc(p.cr, 0.5, 0.5, 0.26, 0.75 * M_PI, 1.25 * M_PI);
    Stroke(p, kGreen, 1.5);
    cairo_arc(p.cr, 0.5, 0.5, 0.26, 1.75 * M_PI, 2.25 * M_PI);
    Stroke(p, kRed, 1.5);
  }
}

void PaintTray(const Pen& p, uint32_t colour) {
  cairo_save(p.cr);
  cairo_translate(p.cr, 0.5, 0.52);
  cairo_scale(p.cr, 0.44, 0.36);
  Circle(p.cr, 0, 0, 1);
  // The palette is a unit circle under an uneven scale; restoring before the stroke keeps its edge
  // equally thick all round.
  cairo_restore(p.cr);
  FillStroke(p, 0xf3e2c2, Darker(colour));
  const uint32_t paints[] = {kRed, kBlue, kGreen, kYellow};
  for (int i = 0; i < 4; ++i) {
    // The paints step 0.15 to the right and alternate between heights 0.42 and 0.52.
    Circle(p.cr, 0.28 + i * 0.15, 0.42 + (i % 2) * 0.1, 0.07);
    Rgb(p.cr, paints[i]);
    cairo_fill(p.cr);
  }
}

// A list row's check box with a mark beside it, drawn in pixels: the
// picture is wider than high, so the unit square would stretch it.
void CheckBoxAndMark(cairo_t* cr, const ArtworkEntry& e) {
  // A size of 1 makes Px return its argument, so coordinates and widths are both plain pixels. The
  // context must not be scaled yet.
  const Pen px{cr, 1};
  // At a height of 15 the box is 12 wide and runs from 1.5 to 13.5. On half pixel positions a one
  // pixel edge fills whole pixels and stays sharp.
  const double side = e.height - 3;
  cairo_rectangle(cr, 1.5, 1.5, side, side);
  FillStroke(px, 0xffffff, kDark);
  if (e.picture == Picture::CheckBoxTicked) CheckMark(px, 3.5, 1.5 + side / 2, side - 4, kDark);
  // The mark gets a square as large as the box, two pixels from the right edge: 32 - 12 - 2 = 18,
  // so it spans 18 to 30.
  const double x = e.width - side - 2, y = 1.5;
  // The colour alone tells cross from tick, and the comparison is exact.
  if (e.colour == kRed) {
    Line(px, x + 1, y + 1, x + side - 1, y + side - 1, e.colour, 2.2);
    Line(px, x + side - 1, y + 1, x + 1, y + side - 1, e.colour, 2.2);
  } else {
    CheckMark(px, x, y + side / 2, side - 1, e.colour);
  }
}

void Pictogram(const Pen& p, const ArtworkEntry& e) {
  const uint32_t c = e.colour;
  // Combined pictures draw the base first and the overlay last, so that badge, star or sign stays
  // on top. The drawing functions return nothing; returning their call just ends the case.
  switch (e.picture) {
    case Picture::Document: return Document(p, c);
    case Picture::Folder: return Folder(p, c);
    case Picture::Disk: return Disk(p, c);
    case Picture::Car: return Car(p, c, 0, 0.04);
    case Picture::Connect: return Connect(p, c);
    case Picture::Disconnect: return Disconnect(p, c);
    case Picture::FitToSize: return FitToSize(p, c);
    case Picture::Information: return Information(p, c);
    case Picture::Ball: return Ball(p, 0.5, 0.5, 0.38, c);
    case Picture::BookmarkAdd:
      Polygon(p.cr, {0.2, 0.06, 0.64, 0.06, 0.64, 0.94, 0.42, 0.72, 0.2, 0.94});
      FillStroke(p, c, Darker(c));
      Line(p, 0.78, 0.1, 0.78, 0.5, kGreen, 2);
      return Line(p, 0.58, 0.3, 0.98, 0.3, kGreen, 2);
    case Picture::Export:
      cairo_rectangle(p.cr, 0.08, 0.3, 0.56, 0.62);
      FillStroke(p, 0xffffff, kDark);
      return Arrow(p, 0.32, 0.66, 0.9, 0.1, c, 1.8);
    case Picture::Table: return Grid(p, 0.06, 0.12, 0.88, 0.76, 3, 4, c);
    case Picture::TablePreferences:
      Grid(p, 0.04, 0.08, 0.74, 0.66, 3, 4, c);
      return Gear(p, 0.72, 0.72, 0.24, kGrey);
    case Picture::Printer: return Printer(p, c);
    case Picture::Gauge: return Gauge(p, c);
    case Picture::LineChart: return LineChart(p, c);
    case Picture::Map: return HeatMap(p, 0.06, 0.14, 0.88, 0.72);
    case Picture::TablesMaps:
      Grid(p, 0.04, 0.06, 0.56, 0.5, 3, 4, c);
      return HeatMap(p, 0.4, 0.46, 0.56, 0.48);
    case Picture::GaugeStar:
      Gauge(p, c);
      return Star(p, 0.76, 0.26, 0.22, kYellow);
    case Picture::ClassicDashboard:
      RoundRect(p.cr, 0.02, 0.18, 0.96, 0.64, 0.08);
      FillStroke(p, kDark, 0x000000);
      Gauge(p, c, 0.28, 0.5, 0.22);
      return Gauge(p, c, 0.72, 0.5, 0.22);
    case Picture::CarWarning:
      Car(p, c, 0, 0.0);
      return WarningSign(p, 0.74, 0.7, 0.24);
    case Picture::TableSql:
      Grid(p, 0.04, 0.06, 0.72, 0.64, 3, 4, c);
      return Cylinder(p, 0.56, 0.5, 0.38, 0.34, kOrange);
    case Picture::Environment: return Globe(p, c);
    case Picture::Checks: return Checks(p, c);
    case Picture::Alarm: return Bell(p, c);
    case Picture::Wheel: return Wheel(p, c);
    case Picture::TrafficLight: return TrafficLight(p, c);
    case Picture::PlugInfo:
      Plug(p, c);
      return InfoBadge(p, 0.76, 0.74, 0.22, kBlue);
    case Picture::UserInformation:
      Person(p, c);
      return InfoBadge(p, 0.76, 0.74, 0.22, kBlue);
    case Picture::Text:
      Page(p, 0.14, 0.06, 0.86, 0.94, c);
      return TextLines(p, 0.24, 0.76, 0.34, 0.82, 5, c);
    case Picture::Terminal: return Terminal(p, c);
    case Picture::Calculator: return Calculator(p, c);
    case Picture::ControlPanel: return ControlPanel(p, c);
    case Picture::EditScript:
      Page(p, 0.08, 0.06, 0.72, 0.94, kDark);
      TextLines(p, 0.18, 0.56, 0.36, 0.7, 3, kBlue);
      return Pencil(p, c);
    case Picture::Plug: return Plug(p, c);
    case Picture::Warning: return WarningSign(p, 0.5, 0.54, 0.42);
    case Picture::MilLampOff: return MilLamp(p, c, false);
    case Picture::MilLampOn: return MilLamp(p, c, true);
    case Picture::ProductIcon: return ProductIcon(p, c, false);
    case Picture::ProductIconOnWhite: return ProductIcon(p, c, true);
    case Picture::PaintTray: return PaintTray(p, c);
    // DrawPicture deals with banners before it gets here; this case keeps the value from reaching
    // the media symbols below.
    case Picture::Banner: return;
    default: return Media(p, e.picture, c);
  }
}

// A negative x places the text's right end at -x.
void ShowText(cairo_t* cr, const char* text, double size, bool bold, double x, double y) {
  // Face and size have to be set before the text is measured. When the font is not installed cairo
  // uses another without an error, so the look can vary between machines.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  if (x < 0) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The sign is only a marker. With x = -399 and a text that advances 120 pixels, drawing starts
    // at 279 and ends at 399.
    x = -x - extents.x_advance;
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
}

}  // namespace

// Draws in pixels and derives the layout from the height. At 65 the stripe is 6.5 high, the icon
// 45.5 wide, and title and caption start at 61.1. Apart from the icon's transform the context is
// not restored, so the source colour and font stay changed for the caller.
void DrawBanner(cairo_t* cr, int width, int height, const char* caption) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, width, 0);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.2, 0.26);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.32, 0.38, 0.46);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // An orange stripe along the bottom and the product icon at the left.
  Rgb(cr, kOrange);
  cairo_rectangle(cr, 0, height - height * 0.1, width, height * 0.1);
  cairo_fill(cr);
  const double icon = height * 0.7;
  cairo_save(cr);
  // Centres the icon in the area above the stripe: at a height of 65 that area is 58.5, which
  // leaves 6.5 above and below.
  cairo_translate(cr, height * 0.12, (height * 0.9 - icon) / 2);
  cairo_scale(cr, icon, icon);
  // The pen gets the icon's own pixel size to match the scale just set, not the banner's.
  ProductIcon(Pen{cr, icon}, kOrange, false);
  cairo_restore(cr);
  const double left = height * 0.24 + icon;
  Rgb(cr, 0xffffff);
  ShowText(cr, "Vexdral", height * 0.36, true, left, height * 0.44);
  Rgb(cr, 0xf6c890);
  ShowText(cr, caption, height * 0.2, false, left, height * 0.74);
  Rgb(cr, 0xc8d0da);
  // The right end sits 0.2 of the height in from the edge, 13 pixels at a height of 65. The y
  // values are baselines, not tops.
  ShowText(cr, "The Vexdral developers", height * 0.15, true, -(width - height * 0.2), height * 0.28);
}

// Expects a context whose unit is one pixel. Apart from the banner, the background is not cleared
// here, so on a fresh ARGB surface whatever the shapes do not cover stays transparent.
void DrawPicture(cairo_t* cr, const ArtworkEntry& entry) {
  if (entry.picture == Picture::Banner) {
    DrawBanner(cr, entry.width, entry.height, "OBD-II diagnostics");
    return;
  }
  cairo_save(cr);
  // Set after the save so that the caller's join and cap come back. Round caps lengthen each open
  // line by half its width at both ends.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Must come before the scaling below, as these two are laid out in pixels.
  if (entry.picture == Picture::CheckBoxTicked || entry.picture == Picture::CheckBoxEmpty) {
    CheckBoxAndMark(cr, entry);
    cairo_restore(cr);
    return;
  }
  cairo_scale(cr, entry.width, entry.height);
  // The pen takes only the width. In a 54 by 36 lamp, lines running up and down therefore keep
  // their pixel width, while level ones shrink to two thirds: 1.6 becomes about 1.07.
  Pictogram(Pen{cr, double(entry.width)}, entry);
  cairo_restore(cr);
}
