/*
 * Plots log parameters as lines over a window of frames, in two layers. The static layer paints
 * the backgrounds, grid, vertical axes, titles and units; the dynamic one paints the frame axis,
 * lines, current values and highlighter. Each dynamic pass first brings the held frame values up
 * to the log, and the point count it gets back bounds the loops that follow. The vertical ranges
 * link the layers: plotting a line may widen a range, which marks the static layer dirty because
 * the axis drawn there no longer fits.
 */
#include "ui/dashboards/DashboardGraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/graphics.h>
#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/worker/PidValueText.h"
#include "dashboard-model/GaugeGeometry.h"
#include "ui/dashboards/DashboardPens.h"
#include "ui/dashboards/GaugePainting.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

// Added to or taken from the zoom factor at each step: from 1.0, one ZoomIn gives 0.9, which the
// description shows as 90%.
const double kZoomStep = 0.1;
const DashboardColour kHighlighterColour = Rgb(224, 224, 224);

wxRect ToWxRect(const DashboardRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

// What identifies the held frame values: the ids and unit systems of the
// eight parameters.
std::string FrameKey(const GraphInfo& info) {
  // The byte after each id tells the unit system and also ends the id, so the ids "ab" and ""
  // cannot give the same key as "a" and "b". Empty parameters add their byte too, which keeps a
  // parameter's position part of the key.
  std::string key;
  for (const DashboardParameter& p : info.parameters) key += p.uniqueId + (p.IsEnglish() ? "\x01" : "\x02");
  return key;
}

// Values that are not numbers, and infinities and NaN, become 0.0, so the range and pixel
// arithmetic receives only finite input from here.
double FrameNumber(const PidValue& value, const DashboardParameter& parameter) {
  if (value.valueType != PID_VALUE_TYPE_NUMBER) return 0.0;
  const double number = GetPidValueInUnits(value, parameter.IsEnglish());
  return std::isfinite(number) ? number : 0.0;
}

}  // namespace

DashboardGraph::DashboardGraph() { SetKind(kDashboardGraph); }

// The caches are dropped whichever value is passed, so clearing the flag costs them as well.
void DashboardGraph::SetStaticPartDirty(bool dirty) {
  DropTextAreaCaches(m_info.textAreas);
  DashboardItem::SetStaticPartDirty(dirty);
}

// Drawing works from the record's area, so the record has to follow each change of the item's.
void DashboardGraph::SetArea(const wxRect& area) {
  DashboardItem::SetArea(area);
  FollowArea(m_info.area, area);
}

// An active line with id X and PID name Y at zoom factor 0.9 gives "90% X [Y]". The %g format
// rounds to six significant digits, which hides the small error that repeated steps of 0.1 build
// up.
wxString DashboardGraph::GetDescription() const {
  const PidSelection* selection = GetParameterSource().selection;
  wxString lines;
  for (int n = 0; n < kGraphLineCount; ++n) {
    if (!m_info.lines[n].active) continue;
    const std::string& id = LineParameter(n).uniqueId;
    if (!lines.empty()) lines += ", ";
    lines += wxString::FromUTF8(id);
    PidInfoRecord record;
    if (selection && selection->FindPidInfo(id.c_str(), record))
      lines += wxString::Format(" [%s]", wxString::FromUTF8(record.name));
  }
  if (lines.empty()) lines = _("(none)");
  return wxString::Format("%g%% %s", m_info.zoomFactor * 100, lines);
}

wxArrayString DashboardGraph::GetParameterIds() const {
  wxArrayString ids;
  for (int n = 0; n < kGraphLineCount; ++n)
    if (m_info.lines[n].active) ids.Add(wxString::FromUTF8(LineParameter(n).uniqueId));
  return ids;
}

void DashboardGraph::ResetValues() {
  // The ranges are only marked invalid here; the configured limits are taken when an axis or line
  // is next drawn.
  for (GraphParameterInfo& line : m_info.lines) line.yAxis.currentRangeValid = false;
  m_frames.Clear();
}

// Each layer gives the device context back with its pen, brush and clip.
void DashboardGraph::DrawStatic(wxDC& dc) {
  if (m_info.graphType != kGraphTypeLine) return;
  GaugeDcGuard guard(dc);
  DrawLineGraphStatic(dc);
}

void DashboardGraph::DrawDynamic(wxDC& dc) {
  if (m_info.graphType != kGraphTypeLine) return;
  GaugeDcGuard guard(dc);
  DrawLineGraphDynamic(dc);
}

void DashboardGraph::ReadXml(YXmlNode element) { ReadGraphInfo(element, m_info); }

void DashboardGraph::WriteXml(YXmlNode element) const { WriteGraphInfo(element, m_info); }

void DashboardGraph::ZoomIn() {
  m_info.zoomFactor -= kZoomStep;
  // The negated comparison is also true for NaN, so a NaN factor ends at the smallest zoom factor
  // instead of staying NaN.
  if (!(m_info.zoomFactor >= kSmallestZoomFactor)) m_info.zoomFactor = kSmallestZoomFactor;
  SetStaticPartDirty(true);
}

void DashboardGraph::ZoomOut() {
  m_info.zoomFactor += kZoomStep;
  SetStaticPartDirty(true);
}

double DashboardGraph::GetVisibleSpan() const { return GraphVisibleSpan(m_info.zoomFactor); }

// Without a log there are no points, the same answer UpdateFrames gives.
uint32_t DashboardGraph::GetPointCount() const {
  LogFileDocument* log = GetParameterSource().log;
  return log ? GraphPointCount(GetVisibleSpan(), log->GetFrameCount()) : 0;
}

// Returns -1 without a log; callers must test the sign before using the result as an unsigned
// index.
int32_t DashboardGraph::GetCurrentPointIndex(uint32_t n) const {
  LogFileDocument* log = GetParameterSource().log;
  return log ? CurrentPointIndex(n, log->GetCurrentFrame(), log->GetFrameCount()) : -1;
}

double DashboardGraph::GetPointPercent(uint32_t i) const { return PointPercent(i, GetVisibleSpan()); }

// A horizontal axis reads its frame number from the log's present window, with zeros standing in
// when no log is open. A vertical axis may have its range changed by the question itself, which is
// why the axis is not const and the static layer may become dirty.
double DashboardGraph::GetAxisValueAt(double t, AxisInfo& axis) {
  if (!axis.IsVertical()) {
    LogFileDocument* log = GetParameterSource().log;
    return log ? FrameAxisValueAt(t, GetVisibleSpan(), log->GetCurrentFrame(), log->GetFrameCount())
               : FrameAxisValueAt(t, GetVisibleSpan(), 0, 0);
  }
  bool changed = false;
  const double value = VerticalAxisValueAt(t, axis, changed);
  if (changed) SetStaticPartDirty(true);
  return value;
}

// Reads a single frame straight from the log, past the held values that drawing uses. The n passed
// in must be the window's point count, since the first visible frame is worked out from it.
double DashboardGraph::GetPointValue(uint32_t i, uint32_t n, const DashboardParameter& parameter) const {
  LogFileDocument* log = GetParameterSource().log;
  PidValue value;
  if (!log || parameter.uniqueId.empty() ||
      !log->GetFrameValue(i + FirstVisibleFrame(n, log->GetCurrentFrame(), log->GetFrameCount()),
                          wxString::FromUTF8(parameter.uniqueId), value))
    return 0.0;
  return FrameNumber(value, parameter);
}

uint32_t DashboardGraph::UpdateFrames() {
  LogFileDocument* log = GetParameterSource().log;
  if (!log) {
    m_frames.Clear();
    return 0;
  }
  // The count is read once and used for the window's size, its start and the update, so all three
  // agree even if the log grows meanwhile.
  const uint32_t count = log->GetFrameCount();
  const uint32_t n = GraphPointCount(GetVisibleSpan(), count);
  const uint32_t first = FirstVisibleFrame(n, log->GetCurrentFrame(), count);
  // The lines' values of a frame are read at once: the worker records
  // into the same log meanwhile.
  std::vector<YString> ids;
  // Maps each requested id back to its parameter slot, since empty ids are left out. With ids in
  // slots 0 and 3, lines holds 0 and 3, and the second value read goes to numbers[3].
  std::vector<int> lines;
  for (int p = 0; p < kGraphLineCount; ++p) {
    if (m_info.parameters[p].uniqueId.empty()) continue;
    ids.emplace_back(m_info.parameters[p].uniqueId.c_str());
    lines.push_back(p);
  }
  std::vector<PidValue> values;
  std::vector<bool> found;
  m_frames.Update(FrameKey(m_info), first, n, count, [&](uint32_t frame, GraphFrame& numbers) {
    log->GetFrameValues(frame, ids, values, found);
    for (size_t k = 0; k < ids.size(); ++k)
      if (found[k]) numbers[lines[k]] = FrameNumber(values[k], m_info.parameters[lines[k]]);
  });
  return n;
}

// Worked out from the current area at each call, so a moved or resized item needs no update here.
DashboardRect DashboardGraph::GraphRectangle() const { return GetPercentRect(m_info.area, m_info.graphAreaPercent); }

const DashboardParameter& DashboardGraph::LineParameter(int line) const {
  // Static, because a reference to it is returned and must outlive the call. Callers can then read
  // the id without a null test.
  static const DashboardParameter kNone;
  const DashboardParameter* parameter = m_info.LineParameter(line);
  return parameter ? *parameter : kNone;
}

void DashboardGraph::DrawText(wxDC& dc, int index, const std::string& text) {
  DrawTextArea(dc, text, m_info.textAreas[index], ToWxRect(m_info.area), m_info.highlightTextAreas, true);
}

void DashboardGraph::DrawLineGraphStatic(wxDC& dc) {
  // With a transparent background, the area, the plot and its outline all turn white, whatever
  // colours are configured.
  const bool white = IsTransparentBackground();
  const wxColour background = white ? *wxWHITE : ToWxColour(m_info.backgroundColour);
  const wxColour graphArea = white ? *wxWHITE : ToWxColour(m_info.graphAreaColour);
  const wxColour outline = white ? *wxWHITE : ToWxColour(m_info.graphAreaOutlineColour);
  dc.SetBrush(wxBrush(background));
  // The pen matches the brush so that the rectangle's border does not show as a frame.
  dc.SetPen(wxPen(background, 1));
  dc.DrawRectangle(ToWxRect(m_info.area));

  const DashboardRect g = GraphRectangle();
  dc.SetBrush(wxBrush(graphArea));
  // An outline width of 0 means no outline, so it gets a transparent pen and never reaches
  // GaugePenWidth.
  dc.SetPen(m_info.graphAreaOutlineWidth ? wxPen(outline, GaugePenWidth(m_info.graphAreaOutlineWidth)) : *wxTRANSPARENT_PEN);
  // One pixel larger each way, so the right and bottom outline falls just past the plot: with x 10
  // and width 100, the plot's pixels are 10 to 109 and the outline is at 110.
  dc.DrawRectangle(g.x, g.y, g.width + 1, g.height + 1);

  DrawGridLines(dc, m_info.horizontalGridLines);
  DrawGridLines(dc, m_info.verticalGridLines);
  for (GraphParameterInfo& line : m_info.lines) DrawAxis(dc, line.yAxis);
  const ParameterSource source = GetParameterSource();
  for (int n = 0; n < kGraphLineCount; ++n) {
    const DashboardParameter& parameter = LineParameter(n);
    // The text areas of a kind lie one after another by line, so the line number is added to the
    // kind's first index. Inactive lines are not skipped here.
    DrawText(dc, kGraphTextTitle + n, FormatTextArea(m_info.textAreas[kGraphTextTitle + n], GetParameterTitle(parameter).utf8_string()));
    DrawText(dc, kGraphTextUnits + n,
             FormatTextArea(m_info.textAreas[kGraphTextUnits + n], GetParameterUnits(parameter, source).utf8_string()));
  }
}

// The frame axis belongs to this layer because its numbers move with the current frame.
// UpdateFrames must run before the lines are drawn, since they read the held values for indexes
// below n. The highlighter comes last and so lies over the lines and texts.
void DashboardGraph::DrawLineGraphDynamic(wxDC& dc) {
  DrawAxis(dc, m_info.xAxis);
  const uint32_t n = UpdateFrames();
  for (int line = 0; line < kGraphLineCount; ++line) DrawParameterLine(dc, m_info.lines[line], n);
  const ParameterSource source = GetParameterSource();
  // Dashes while the log has no value of the line's parameter (before the
  // first, or once a log is discarded), as the digital gauge shows.
  for (int line = 0; line < kGraphLineCount; ++line) {
    const DashboardParameter& parameter = LineParameter(line);
    const DashboardTextArea& area = m_info.textAreas[kGraphTextValue + line];
    DrawText(dc, kGraphTextValue + line,
             HasParameterValue(parameter, source) ? FormatTextArea(area, GetParameterValue(parameter, source))
                                                  : std::string(kItemNoValueText));
  }
  DrawHighlighter(dc, n);
}

void DashboardGraph::DrawGridLines(wxDC& dc, const GridLineInfo& grid) {
  const DashboardRect g = GraphRectangle();
  dc.SetPen(MakeDashboardPen(grid.colour, GaugePenWidth(grid.width), grid.style));
  for (int place : GridLinePlaces(grid, g)) {
    // A nonzero orientation means vertical lines, so each place is an x coordinate; otherwise it
    // is a y coordinate.
    if (grid.orientation != 0)
      dc.DrawLine(place, g.y, place, g.y + g.height - 1);
    else
      dc.DrawLine(g.x, place, g.x + g.width - 1, place);
  }
}

void DashboardGraph::DrawAxis(wxDC& dc, AxisInfo& axis) {
  if (!axis.active) return;
  dc.SetPen(wxPen(ToWxColour(axis.largeTickColour), GaugePenWidth(axis.largeTickWidth)));
  const AxisLayout a = LayOutAxis(axis, m_info.area, m_info.graphAreaPercent);
  const bool vertical = axis.IsVertical();
  // Swaps the coordinates for a horizontal axis, so the base line and ticks below are written
  // once: "across" is x on a vertical axis and y on a horizontal one.
  auto line = [&](int across1, int along1, int across2, int along2) {
    if (vertical)
      dc.DrawLine(across1, along1, across2, along2);
    else
      dc.DrawLine(along1, across1, along2, across2);
  };
  if (axis.drawBaseLine) line(a.base, a.start, a.base, a.end);
  // An index outside the text areas leaves the axis with ticks but no labels, and guards the array
  // access below.
  const bool labelled = axis.textAreaIndex >= 0 && axis.textAreaIndex < kGraphTextAreaCount;
  const int32_t count = UsableCount(axis.largeTickCount);
  for (int i = 0; i < count; ++i) {
    const double t = TickPercent(i, count);
    const int pos = TickPosition(a, t);
    // Set again for each tick, so that a tick does not depend on the pen left by drawing the
    // previous label.
    dc.SetPen(wxPen(ToWxColour(axis.largeTickColour), GaugePenWidth(axis.largeTickWidth)));
    line(a.base, pos, a.tickEnd, pos);
    if (!labelled) continue;
    // One text area serves all labels of the axis. The reference changes the record itself:
    // position and justification are overwritten at each tick and keep the last tick's values
    // after the loop.
    DashboardTextArea& label = m_info.textAreas[axis.textAreaIndex];
    if (!label.active) continue;
    const TickLabelPlace place = PlaceTickLabel(axis, i, label.area.width, label.area.height);
    label.area.x = place.x;
    label.area.y = place.y;
    (vertical ? label.verticalJustification : label.horizontalJustification) = place.justification;
    // Asking for the value may first make a vertical axis's range valid, which marks the static
    // layer dirty.
    const std::string text = FormatTextArea(label, GetAxisValueAt(t, axis));
    DrawTextArea(dc, text, label, ToWxRect(a.band), m_info.highlightTextAreas, i == 0);
  }
}

void DashboardGraph::DrawParameterLine(wxDC& dc, GraphParameterInfo& line, uint32_t n) {
  if (!line.active) return;
  const DashboardRect g = GraphRectangle();
  const int32_t parameter = line.parameterIndex;
  // An index out of range does not hide the line; it is plotted as zeros.
  const bool known = parameter >= 0 && parameter < kGraphLineCount;
  AxisInfo& y = line.yAxis;
  // The range is widened for all points first, so that one drawing places
  // every point on the final range.
  for (uint32_t i = 0; i < n; ++i) {
    const double v = known ? m_frames.At(i)[parameter] : 0.0;
    const bool taken = EnsureCurrentRange(y);
    // The single | is deliberate in effect: both operands are evaluated, so the value still widens
    // the range when the range was only just taken. With || that first value would be passed over.
    if (taken | AutoAdjustRange(y, v)) SetStaticPartDirty(true);
  }
  // run holds the current unbroken stretch for the line, points all placed points for the markers.
  // If point 3 of 0 to 5 cannot be placed, two lines are drawn, 0 to 2 and 4 to 5, and five
  // markers.
  std::vector<wxPoint> run;
  std::vector<wxPoint> points;
  auto flush = [&] {
    // A stretch of one point draws no line but is still cleared, so it cannot join the next
    // stretch.
    if (line.drawLinesBetweenPoints && run.size() > 1)
      DrawDashboardLines(dc, int(run.size()), run.data(), line.lineColour, GaugePenWidth(line.lineWidth),
                         line.lineStyle);
    run.clear();
  };
  for (uint32_t i = 0; i < n; ++i) {
    const double v = known ? m_frames.At(i)[parameter] : 0.0;
    int xoff = 0, yoff = 0;
    if (!ToPixel(GetPointPercent(i) * 0.01 * g.width, xoff) ||
        !ValueOffset(v, y.currentMinimum, y.currentMaximum, g.height, yoff)) {
      flush();
      continue;
    }
    // With a plot 200 wide, a point at 50 percent has offset 100: direction 0 puts it at g.x +
    // 100, the other direction at g.x + 99, counted back from the last pixel. The vertical place
    // follows the same rule.
    const int px = m_info.xAxis.direction == 0 ? g.x + xoff : g.x + g.width - 1 - xoff;
    const int py = y.direction == 0 ? g.y + yoff : g.y + g.height - 1 - yoff;
    run.emplace_back(px, py);
    points.emplace_back(px, py);
  }
  GaugeDcGuard clip(dc);
  clip.Clip(g);
  flush();
  // Markers come after the lines so that they lie on top, and those at the edge are cut off at the
  // plot.
  for (const wxPoint& p : points) DrawMarker(dc, line, p.x, p.y);
}

void DashboardGraph::DrawMarker(wxDC& dc, const GraphParameterInfo& line, int x, int y) {
  if (!line.showMarker) return;
  const std::vector<PixelPoint> corners = MarkerPoints(line.markerType, line.markerSize, x, y);
  if (corners.empty()) return;
  const wxColour colour = ToWxColour(line.markerColour);
  const wxBrush brush(colour);
  std::vector<wxPoint> points;
  for (const PixelPoint& p : corners) points.emplace_back(p.x, p.y);
  switch (line.markerType) {
    case kMarkerSquare:
    case kMarkerCircle: {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(brush);
      // For these two types the points are opposite corners of a box: (8, 8) and (12, 12) give a
      // box of 4 by 4 at (8, 8).
      const wxRect box(points[0], wxSize(points[1].x - points[0].x, points[1].y - points[0].y));
      if (line.markerType == kMarkerSquare)
        dc.DrawRectangle(box);
      else
        dc.DrawEllipse(box);
      break;
    }
    case kMarkerDiamond:
    case kMarkerTriangle:
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(brush);
      dc.DrawPolygon(int(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
      break;
    default:
      // The remaining types are a stroke between two points, so they need a visible pen; it takes
      // the marker's colour but the line's width.
      dc.SetPen(wxPen(colour, GaugePenWidth(line.lineWidth)));
      dc.SetBrush(brush);
      dc.DrawLine(points[0], points[1]);
      break;
  }
}

void DashboardGraph::DrawHighlighter(wxDC& dc, uint32_t n) {
  if (!m_info.showHighlighter) return;
  const int32_t k = GetCurrentPointIndex(n);
  // The sign is tested first, because -1 cast to unsigned would become a huge index.
  if (k < 0 || uint32_t(k) >= n) return;
  const DashboardRect g = GraphRectangle();
  int xoff = 0;
  if (!ToPixel(GetPointPercent(uint32_t(k)) * 0.01 * g.width, xoff)) return;
  // The window's last point lies on the pixel just past the plot, where the
  // clip would hide the highlighter on the newest frame.
  xoff = std::min(xoff, g.width - 1);
  const int px = m_info.xAxis.direction == 0 ? g.x + xoff : g.x + g.width - 1 - xoff;
  GaugeDcGuard clip(dc);
  clip.Clip(g);
  const int width = GaugePenWidth(m_info.highlightWidth);
  const wxPen pen(ToWxColour(kHighlighterColour), width);
  // XOR does not draw on GTK 3: the difference of the highlighter's colour
  // shows over any line and over white paper alike.
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  // Both a missing graphics context and a refused composition mode lead to the plain line below,
  // which covers what lies under it.
  if (gc && gc->SetCompositionMode(wxCOMPOSITION_DIFF)) {
    const wxAntialiasMode antialias = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->SetPen(pen);
    // An odd width is centred on the pixel's middle, so it covers whole pixels.
    const double centre = px + (width % 2 ? 0.5 : 0.0);
    gc->StrokeLine(centre, g.y, centre, g.y + g.height);
    // The mode and antialiasing belong to the device context's own graphics context, so later
    // drawing would inherit the difference mode if it were not put back.
    gc->SetCompositionMode(wxCOMPOSITION_OVER);
    gc->SetAntialiasMode(antialias);
  } else {
    dc.SetPen(pen);
    dc.DrawLine(px, g.y, px, g.y + g.height - 1);
  }
}
