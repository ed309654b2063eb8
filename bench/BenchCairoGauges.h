/*
 * Draws a dial, an analog meter or a bar gauge in two passes over one cairo context. CairoStatic
 * fills the background, then draws the scale, labels and fixed texts; CairoDynamic puts the value
 * texts and the needle or bar fill on top, so it has to run second on the same surface. Both take
 * their points from the geometry functions and hand them to small helpers. The helpers share the
 * context's current path and colour: a fill or stroke uses up the path, while the preserving fill
 * keeps it for the outline.
 */
#pragma once
// Bare cairo drawing of the gauges, for the benchmarks that set the gauge
// renderers beside it: the same shapes, from the same geometry, with
// cairo's own calls on an image surface.
#include <cairo.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dashboard-model/BarGeometry.h"
#include "dashboard-model/GaugeGeometry.h"
#include "dashboard-model/TextAreaLayout.h"
#include "ui/dashboards/DashboardGauge.h"

namespace bench_cairo {

// Cairo wants channels from 0 to 1, so 51 becomes 0.2. The colour stays set until the next call.
inline void Colour(cairo_t* cr, const DashboardColour& c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// Without a current point the first cairo_line_to acts as a move, so no line leads in from earlier
// drawing. The path is left open: a fill closes it by itself, a stroke does not.
inline void Path(cairo_t* cr, const std::vector<PixelPoint>& points, PixelPoint offset) {
  cairo_new_path(cr);
  for (const PixelPoint& p : points) cairo_line_to(cr, p.x + offset.x, p.y + offset.y);
}

// Strokes the path as the toolkit's solid pens do: round caps and joins.
inline void Stroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The half-pixel shift puts the line on pixel centres, so a horizontal or vertical line of width 1
// covers one row or column instead of half-shading two.
inline void Line(cairo_t* cr, PixelPoint a, PixelPoint b, int width) {
  cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
  cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
  Stroke(cr, width);
}

// The text at its area's place in the rectangle r.
inline void Text(cairo_t* cr, const DashboardRect& r, const DashboardTextArea& area, const std::string& text) {
  // Areas are percentages of r: a height of 10 in a rectangle 200 high is 20 pixels, which gives a
  // font size of 16. The baseline lies on the area's bottom edge, so descenders hang below it.
  cairo_set_font_size(cr, area.area.height * r.height / 100 * 0.8);
  cairo_move_to(cr, r.x + area.area.x * r.width / 100, r.y + (area.area.y + area.area.height) * r.height / 100);
  Colour(cr, area.font.colour);
  cairo_show_text(cr, text.c_str());
}

inline void Rectangle(cairo_t* cr, const DashboardRect& r, const DashboardColour& fill) {
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  Colour(cr, fill);
  cairo_fill(cr);
}

// A filled rectangle with its outline, as a rectangle drawn with a pen.
inline void OutlinedRectangle(cairo_t* cr, const DashboardRect& r, const DashboardColour& fill,
                              const DashboardColour& outline, int width) {
  // Inset by half a pixel on each side: for a width of 100 at x = 0 the path runs from 0.5 to
  // 99.5, and a pen of width 1 stays within the rectangle.
  cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1);
  Colour(cr, fill);
  cairo_fill_preserve(cr);
  Colour(cr, outline);
  Stroke(cr, width);
}

// A text area with a background: its frame filled, then the text.
inline void FramedText(cairo_t* cr, const DashboardRect& r, const DashboardTextArea& area, const std::string& text) {
  DashboardRect frame;
  // When no frame can be computed just the background is left out; the text is still drawn.
  if (GetPercentRectDouble(r, area.area, frame)) Rectangle(cr, frame, area.backgroundColour);
  Text(cr, r, area, text);
}

inline void Needle(cairo_t* cr, const GaugeNeedle& needle, const NeedleShape& shape, PixelPoint offset) {
  Path(cr, {shape.points.begin(), shape.points.end()}, offset);
  // The stroke below needs the closed path, or the outline would lack its last edge.
  cairo_close_path(cr);
  Colour(cr, needle.colour);
  cairo_fill_preserve(cr);
  Colour(cr, needle.outlineColour);
  Stroke(cr, 1);
}

// Must start with an empty path, since cairo_arc joins an existing current point to the arc's
// start with a line. The stroke that ends Needle leaves it empty.
inline void Pivot(cairo_t* cr, const DashboardRect& e, const GaugeNeedle& needle) {
  cairo_save(cr);
  cairo_translate(cr, e.x + e.width / 2.0, e.y + e.height / 2.0);
  cairo_scale(cr, e.width / 2.0, e.height / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps its ellipse shape after the restore, because points are transformed as they are
  // added. Stroking under the scale instead would stretch the pen along with the circle.
  cairo_restore(cr);
  Colour(cr, needle.colour);
  cairo_fill_preserve(cr);
  Colour(cr, needle.outlineColour);
  Stroke(cr, 1);
}

inline void StaticTexts(cairo_t* cr, const GaugeInfo& info) {
  Text(cr, info.area, info.textAreas[kGaugeTextTitle], "RPM");
  Text(cr, info.area, info.textAreas[kGaugeTextMultiplier], "x10");
  Text(cr, info.area, info.textAreas[kGaugeTextUnits], "rpm");
}

inline void DynamicTexts(cairo_t* cr, const GaugeInfo& info, double value, double maximum) {
  // The cast drops the fraction, so 812.9 shows as 812.
  Text(cr, info.area, info.textAreas[kGaugeTextValue], std::to_string(int(value)));
  FramedText(cr, info.area, info.textAreas[kGaugeTextMaximum], "Max: " + std::to_string(int(maximum)));
}

inline void Labels(cairo_t* cr, const GaugeInfo& info, const std::vector<GaugeTick>& ticks) {
  for (const GaugeTick& t : ticks)
    if (t.label >= 0) {
      DashboardTextArea area = info.textAreas[kGaugeTextTickLabels];
      // Labels stand in a row at 40 percent of the height, not beside their ticks: a tick at 90
      // with label 3 gives "30" at 49 percent of the width. Ticks with a negative label get none.
      area.area.x = 40 + t.at / 10;
      area.area.y = 40;
      Text(cr, info.area, area, std::to_string(t.label * 10));
    }
}

inline void CairoStatic(cairo_t* cr, const GaugeInfo& info) {
  OutlinedRectangle(cr, info.area, info.backgroundColour, info.backgroundColour, 1);
  std::vector<PixelPoint> points;
  if (info.gaugeType == kGaugeDial) {
    const DialFrame frame = GetDialFrame(info);
    // points is scratch space that each geometry call refills, so a path must be built from it
    // before the next call.
    GetDialFace(info, points);
    Path(cr, points, frame.centre);
    Colour(cr, info.faceColour);
    cairo_fill_preserve(cr);
    Colour(cr, info.outlineColour);
    Stroke(cr, info.outlineWidth);
    for (const GaugeColorBand& b : info.colourBands)
      if (GetDialBand(info, b, points)) {
        Path(cr, points, frame.centre);
        Colour(cr, b.colour);
        cairo_fill(cr);
      }
    // The bands were filled over the inner part of the first outline and have replaced the points,
    // so the face is computed again and its outline stroked on top.
    GetDialFace(info, points);
    Path(cr, points, frame.centre);
    Colour(cr, info.outlineColour);
    Stroke(cr, info.outlineWidth);
    const std::vector<GaugeTick> ticks = DialTicks(info, GetGaugeScale(info));
    for (const GaugeTick& t : ticks) {
      PixelPoint outer, inner;
      GetDialTick(info, t.at, info.ticks[t.kind].length, outer, inner);
      Colour(cr, info.ticks[t.kind].colour);
      // Dial tick ends are relative to the centre, which is added here; the meter's tick ends
      // further down are used as they come.
      Line(cr, {frame.centre.x + outer.x, frame.centre.y + outer.y},
           {frame.centre.x + inner.x, frame.centre.y + inner.y}, info.ticks[t.kind].width);
    }
    Labels(cr, info, ticks);
  } else if (info.gaugeType == kGaugeAnalogMeter) {
    MeterFrame frame;
    GetMeterFrame(info, frame);
    for (const GaugeColorBand& b : info.colourBands)
      if (GetMeterBand(info, frame, b, points)) {
        Path(cr, points, frame.pivot);
        Colour(cr, b.colour);
        cairo_fill(cr);
      }
    // Stroked after the bands so that the arc stays visible over them, and left open because it is
    // a line, not an area.
    GetMeterArc(frame, 1.0, points);
    Path(cr, points, frame.pivot);
    Colour(cr, info.outlineColour);
    Stroke(cr, info.outlineWidth);
    const std::vector<GaugeTick> ticks = MeterTicks(info, frame, GetGaugeScale(info));
    for (const GaugeTick& t : ticks) {
      PixelPoint inner, outer;
      GetMeterTick(frame, t.at, info.ticks[t.kind].length, inner, outer);
      Colour(cr, info.ticks[t.kind].colour);
      Line(cr, inner, outer, info.ticks[t.kind].width);
    }
    Labels(cr, info, ticks);
  } else if (info.gaugeType == kGaugeBar) {
    BarFrame frame;
    GetBarFrame(info, frame);
    OutlinedRectangle(cr, frame.bar, info.faceColour, info.outlineColour, info.outlineWidth);
    const std::vector<GaugeTick> ticks = BarTicks(info, frame, GetGaugeScale(info));
    for (const GaugeTick& t : ticks) {
      BarTickLines lines;
      // A bar tick consists of two separate lines, both drawn with the pen of the tick's kind.
      GetBarTick(frame, int(t.at), info.ticks[t.kind].length, lines);
      Colour(cr, info.ticks[t.kind].colour);
      Line(cr, lines.first[0], lines.first[1], info.ticks[t.kind].width);
      Line(cr, lines.second[0], lines.second[1], info.ticks[t.kind].width);
    }
    Labels(cr, info, ticks);
  }
  StaticTexts(cr, info);
}

// The moving parts at the current value and maximum.
inline void CairoDynamic(cairo_t* cr, const GaugeInfo& info, double value, double maximum) {
  // The texts come first, so a needle that crosses them is drawn over them.
  DynamicTexts(cr, info, value, maximum);
  const GaugeNeedle& needle = info.needles[kNeedleCurrent];
  NeedleShape shape;
  DashboardRect pivot;
  if (info.gaugeType == kGaugeDial) {
    const DialFrame frame = GetDialFrame(info);
    // The dial's angle is turned by 90 before the needle is shaped, while the meter's goes in
    // unchanged; each has its own radians-per-degree factor.
    GetNeedleShape(DialAngle(info, value) + 90, kDialRadiansPerDegree, frame.rx, frame.ry, needle, shape);
    Needle(cr, needle, shape, frame.centre);
    // Drawn after the needle so that the pivot covers the needle where the two overlap.
    GetPivotEllipse(frame.centre.x, frame.centre.y, frame.rx, frame.ry, needle.width, pivot);
    Pivot(cr, pivot, needle);
  } else if (info.gaugeType == kGaugeAnalogMeter) {
    MeterFrame frame;
    GetMeterFrame(info, frame);
    GetNeedleShape(MeterAngle(info, frame, value), kMeterRadiansPerDegree, frame.radiusX, frame.radiusY, needle, shape);
    Needle(cr, needle, shape, frame.pivot);
    GetPivotEllipse(frame.pivot.x, frame.pivot.y, frame.radiusX, frame.radiusY, needle.width, pivot);
    Pivot(cr, pivot, needle);
  } else if (info.gaugeType == kGaugeBar) {
    BarFrame frame;
    GetBarFrame(info, frame);
    std::array<PixelPoint, 4> fill;
    GetBarFill(info, frame, value, fill);
    // The fill and marker points are already surface coordinates, hence the zero offset.
    Path(cr, {fill.begin(), fill.end()}, PixelPoint());
    Colour(cr, needle.colour);
    cairo_fill(cr);
    BarMarker marker;
    GetBarMarker(info, frame, needle, value, marker);
    Path(cr, {marker.points.begin(), marker.points.end()}, PixelPoint());
    cairo_close_path(cr);
    // Still uses the needle colour set for the bar's fill, since cairo_fill does not reset the
    // source.
    cairo_fill_preserve(cr);
    Colour(cr, needle.outlineColour);
    Stroke(cr, 1);
  }
}

}  // namespace bench_cairo
