/*
 * Fills a graph's settings with a new graph's values and carries them to and from the XML node
 * "graph_info". Readers and writers for axes, grid lines and lines come in pairs that must agree
 * on element names and nesting, or a saved setting does not come back. Reading works on the record
 * in place, so an axis, grid or line whose node is missing keeps what SetDefaults or the caller
 * put there. A line holds no parameter itself, only an index into the record's array, which
 * LineParameter resolves.
 */
#include "dashboard-model/GraphInfo.h"

#include <string>

#include "dashboard-model/DashboardNodes.h"
#include "foundation/YXmlFunctions.h"

namespace {

// Replaces an increment that ReadAxis reads as 0; SetDefaults does not use it.
const double kDefaultIncrement = 10.0;

// Per line: colour, y-axis order and position. Lines 5 to 8 repeat line 1's.
struct LineDefaults {
  DashboardColour colour;
  int32_t order;
  int32_t position;
};
// With the size of 5 from SetDefaults the axis bands fill the side margins: 10 to 15 and 15 to 20
// end at the default graph area's left edge of 20, 80 to 85 and 85 to 90 start at its right edge,
// 20 + 60 = 80. Should kGraphLineCount grow, unlisted entries get order 0 and position 0 without a
// compile error.
const LineDefaults kLineDefaults[kGraphLineCount] = {
    {Rgb(255, 0, 0), 1, 10},  {Rgb(0, 255, 0), 1, 15},  {Rgb(0, 0, 255), 0, 80},  {Rgb(255, 255, 0), 0, 85},
    {Rgb(255, 0, 0), 1, 10},  {Rgb(255, 0, 0), 1, 10},  {Rgb(255, 0, 0), 1, 10},  {Rgb(255, 0, 0), 1, 10},
};

// Where the title, units and value of the first four lines sit, in percent
// of the area: two lines in each side margin.
const DashboardRectDouble kTitleAreas[4] = {{0, 0, 10, 25}, {0, 50, 10, 25}, {90, 0, 10, 25}, {90, 50, 10, 25}};
const DashboardRectDouble kUnitsAreas[4] = {{5, 25, 5, 25}, {5, 75, 5, 25}, {95, 25, 5, 25}, {95, 75, 5, 25}};
const DashboardRectDouble kValueAreas[4] = {{0, 25, 5, 25}, {0, 75, 5, 25}, {90, 25, 5, 25}, {90, 75, 5, 25}};

// Indexed by the group TextElement computes, so the order must follow the blocks of eight in the
// text area indices: tick labels, title, units, value.
const char* const kTextGroups[] = {"text_area_y_axis_tick_labels_pid_", "text_area_title_pid_", "text_area_units_pid_",
                                   "text_area_value_pid_"};

std::string TextElement(int index) {
  if (index == kGraphTextXAxisTickLabels) return "text_area_x_axis_tick_labels";
  const int group = (index - kGraphTextYAxisTickLabels) / kGraphLineCount;
  const int line = (index - kGraphTextYAxisTickLabels) % kGraphLineCount;
  return kTextGroups[group] + std::to_string(line + 1);
}

// Used with indices from 0, unlike the names of TextElement: the first line is
// line2d_parameter_info_0, but its title is text_area_title_pid_1.
std::string Numbered(const char* name, int i) { return name + std::to_string(i); }

DashboardTextArea TextArea(bool active, DashboardRectDouble area, int32_t horizontal, int32_t minimumDigits,
                           const char* format, DashboardColour colour) {
  DashboardTextArea text;
  text.active = active;
  text.area = area;
  text.horizontalJustification = horizontal;
  text.verticalJustification = kJustifyCentre;
  text.minimumDigits = minimumDigits;
  text.format = format;
  text.transparentBackground = true;
  text.backgroundColour = Rgb(0, 0, 0);
  text.autoSizeFont = true;
  text.font = {"Arial", 24, colour, kDashboardFontNormal, kDashboardFontNormal, false};
  return text;
}

// Whole numbers are stored as unsigned decimals: -5 as 4294967291.
int32_t GetWhole(YXmlNode node, const char* name) { return int32_t(YXmlGetChildUint32(node, name)); }
void SetWhole(YXmlNode node, const char* name, int32_t value) { YXmlSetChildUint32(node, name, uint32_t(value)); }

YXmlNode Inner(YXmlNode parent, const char* element, const char* node) {
  return YXmlFindChild(YXmlFindChild(parent, element), node);
}

// Assigns numbers and flags without asking whether their leaves exist, and a missing one reads as
// 0 or false. Callers therefore check the axis node first, so that an absent axis keeps its old
// values.
void ReadAxis(YXmlNode node, AxisInfo& axis) {
  axis.active = YXmlGetChildBool(node, "active");
  axis.rangeMinimum = YXmlGetChildDouble(node, "range_minimum");
  axis.rangeMaximum = YXmlGetChildDouble(node, "range_maximum");
  axis.autoAdjustRange = YXmlGetChildBool(node, "auto_adjust_range");
  axis.autoAdjustIncrement = YXmlGetChildDouble(node, "auto_adjust_increment");
  // A stored increment is never 0: 0 is what a missing leaf reads as.
  if (axis.autoAdjustIncrement == 0.0) axis.autoAdjustIncrement = kDefaultIncrement;
  axis.orientation = GetWhole(node, "orientation");
  axis.direction = GetWhole(node, "direction");
  axis.order = GetWhole(node, "order");
  axis.textAreaIndex = GetWhole(node, "text_area_index");
  axis.position = GetWhole(node, "position");
  axis.size = GetWhole(node, "size");
  axis.largeTickCount = GetWhole(node, "large_tick_count");
  axis.largeTickLength = GetWhole(node, "large_tick_length");
  axis.largeTickWidth = GetWhole(node, "large_tick_width");
  ReadColorRgb(YXmlFindChild(node, "large_tick_color"), axis.largeTickColour);
  axis.tickLabelDistance = GetWhole(node, "tick_label_distance_from_edge");
  axis.keepLabelsInside = YXmlGetChildBool(node, "keep_labels_inside_axis_area");
  axis.drawBaseLine = YXmlGetChildBool(node, "draw_axis_base_line");
}

void WriteAxis(YXmlNode node, const AxisInfo& axis) {
  YXmlSetChildBool(node, "active", axis.active);
  YXmlSetChildDouble(node, "range_minimum", axis.rangeMinimum);
  YXmlSetChildDouble(node, "range_maximum", axis.rangeMaximum);
  YXmlSetChildBool(node, "auto_adjust_range", axis.autoAdjustRange);
  YXmlSetChildDouble(node, "auto_adjust_increment", axis.autoAdjustIncrement);
  SetWhole(node, "orientation", axis.orientation);
  SetWhole(node, "direction", axis.direction);
  SetWhole(node, "order", axis.order);
  SetWhole(node, "text_area_index", axis.textAreaIndex);
  SetWhole(node, "position", axis.position);
  SetWhole(node, "size", axis.size);
  SetWhole(node, "large_tick_count", axis.largeTickCount);
  SetWhole(node, "large_tick_length", axis.largeTickLength);
  SetWhole(node, "large_tick_width", axis.largeTickWidth);
  WriteColorRgb(YXmlAddChild(node, "large_tick_color"), axis.largeTickColour);
  SetWhole(node, "tick_label_distance_from_edge", axis.tickLabelDistance);
  YXmlSetChildBool(node, "keep_labels_inside_axis_area", axis.keepLabelsInside);
  YXmlSetChildBool(node, "draw_axis_base_line", axis.drawBaseLine);
}

void ReadGridLines(YXmlNode node, GridLineInfo& grid) {
  grid.orientation = GetWhole(node, "orientation");
  grid.count = GetWhole(node, "count");
  ReadColorRgb(YXmlFindChild(node, "color"), grid.colour);
  grid.width = GetWhole(node, "width");
  grid.style = GetWhole(node, "style");
}

void WriteGridLines(YXmlNode node, const GridLineInfo& grid) {
  SetWhole(node, "orientation", grid.orientation);
  SetWhole(node, "count", grid.count);
  WriteColorRgb(YXmlAddChild(node, "color"), grid.colour);
  SetWhole(node, "width", grid.width);
  SetWhole(node, "style", grid.style);
}

// The y axis has its own check: without y_axis_info and the axis_info inside it the line keeps the
// axis it had, while its other numbers and flags are still replaced.
void ReadLine(YXmlNode node, GraphParameterInfo& line) {
  line.active = YXmlGetChildBool(node, "active");
  // Kept as stored, with no range check; LineParameter does that on each use. A stored 4294967295
  // becomes -1 here and so names no parameter.
  line.parameterIndex = GetWhole(node, "parameter_index");
  if (const YXmlNode axis = Inner(node, "y_axis_info", "axis_info")) ReadAxis(axis, line.yAxis);
  line.drawLinesBetweenPoints = YXmlGetChildBool(node, "draw_lines_between_points");
  ReadColorRgb(YXmlFindChild(node, "line_color"), line.lineColour);
  line.lineWidth = GetWhole(node, "line_width");
  line.lineStyle = GetWhole(node, "line_style");
  line.showMarker = YXmlGetChildBool(node, "show_marker");
  line.markerType = GetWhole(node, "marker_type");
  ReadColorRgb(YXmlFindChild(node, "marker_color"), line.markerColour);
  line.markerSize = GetWhole(node, "marker_size");
}

void WriteLine(YXmlNode node, const GraphParameterInfo& line) {
  YXmlSetChildBool(node, "active", line.active);
  SetWhole(node, "parameter_index", line.parameterIndex);
  // The nested adds build the wrapper and the inner node that Inner looks for; with one level
  // dropped, ReadLine would pass over the axis.
  WriteAxis(YXmlAddChild(YXmlAddChild(node, "y_axis_info"), "axis_info"), line.yAxis);
  YXmlSetChildBool(node, "draw_lines_between_points", line.drawLinesBetweenPoints);
  WriteColorRgb(YXmlAddChild(node, "line_color"), line.lineColour);
  SetWhole(node, "line_width", line.lineWidth);
  SetWhole(node, "line_style", line.lineStyle);
  YXmlSetChildBool(node, "show_marker", line.showMarker);
  SetWhole(node, "marker_type", line.markerType);
  WriteColorRgb(YXmlAddChild(node, "marker_color"), line.markerColour);
  SetWhole(node, "marker_size", line.markerSize);
}

}  // namespace

void GraphInfo::SetDefaults() {
  parameters.fill(DashboardParameter());
  graphType = kGraphTypeLine;
  area = {50, 50, 400, 400};
  backgroundColour = Rgb(0, 0, 0);
  graphAreaPercent = {20, 0, 60, 100};
  graphAreaColour = Rgb(0, 0, 0);
  graphAreaOutlineColour = Rgb(255, 255, 255);
  graphAreaOutlineWidth = 0;
  highlightTextAreas = false;
  zoomFactor = 1.0;
  showHighlighter = true;
  highlightWidth = 2;

  // Starting from a fresh AxisInfo returns the fields not named below, active and the range among
  // them, to their initial values instead of keeping edited ones. The lines and their y axes are
  // reset the same way.
  xAxis = AxisInfo();
  xAxis.position = 90;
  xAxis.size = 10;
  xAxis.largeTickCount = 11;
  xAxis.largeTickLength = 30;
  xAxis.largeTickWidth = 2;
  xAxis.largeTickColour = Rgb(255, 255, 255);
  xAxis.tickLabelDistance = 35;
  xAxis.keepLabelsInside = true;

  // Each count is the matching axis's largeTickCount less 2: 5 gives 3 horizontal lines, 11 gives
  // 9 vertical ones. Change them together to keep that relation.
  horizontalGridLines = {0, 3, Rgb(0, 0, 128), 1, kGraphPenDot};
  verticalGridLines = {1, 9, Rgb(0, 0, 128), 1, kGraphPenDot};

  textAreas[kGraphTextXAxisTickLabels] =
      TextArea(true, {0, 0, 10, 80}, kJustifyCentre, 3, "%.0f", Rgb(255, 255, 255));
  for (int n = 0; n < kGraphLineCount; ++n) {
    const LineDefaults& d = kLineDefaults[n];
    GraphParameterInfo& line = lines[n];
    line = GraphParameterInfo();
    line.parameterIndex = n;
    line.lineColour = line.markerColour = d.colour;
    AxisInfo& y = line.yAxis;
    y = AxisInfo();
    y.active = n < 4;
    y.rangeMaximum = 100.0;
    y.autoAdjustRange = true;
    y.orientation = 1;
    y.direction = 1;
    y.order = d.order;
    y.textAreaIndex = kGraphTextYAxisTickLabels + n;
    y.position = d.position;
    y.size = 5;
    y.largeTickCount = 5;
    y.largeTickLength = 20;
    y.largeTickWidth = 2;
    y.largeTickColour = d.colour;
    y.tickLabelDistance = 40;
    y.keepLabelsInside = true;
    y.drawBaseLine = true;

    // Labels of an axis whose base line is on the band's right edge lean
    // towards it.
    const bool shown = n < 4;
    textAreas[kGraphTextYAxisTickLabels + n] =
        TextArea(true, {0, 0, 70, 10}, d.order ? kJustifyRight : kJustifyLeft, 4, "%.0f", d.colour);
    textAreas[kGraphTextTitle + n] =
        TextArea(shown, shown ? kTitleAreas[n] : kTitleAreas[0], kJustifyCentre, 4, "%s", d.colour);
    textAreas[kGraphTextUnits + n] =
        TextArea(shown, shown ? kUnitsAreas[n] : kUnitsAreas[0], kJustifyLeft, 4, "%s", d.colour);
    textAreas[kGraphTextValue + n] =
        TextArea(shown, shown ? kValueAreas[n] : kValueAreas[0], kJustifyRight, 4, "%.0f", d.colour);
  }
}

// Returns a pointer into this record's own array, valid only as long as the record is. Indices 0
// to 7 resolve, others give null, which callers must handle. The line argument itself is not
// checked and must be 0 to 7.
const DashboardParameter* GraphInfo::LineParameter(int line) const {
  const int32_t index = lines[line].parameterIndex;
  return index >= 0 && index < kGraphLineCount ? &parameters[index] : nullptr;
}

void ReadGraphInfo(YXmlNode parent, GraphInfo& info) {
  const YXmlNode node = YXmlFindChild(parent, "graph_info");
  if (!node) return;
  for (int i = 0; i < kGraphLineCount; ++i)
    ReadDashboardParameter(YXmlFindChild(node, Numbered("parameter_info_", i).c_str()), info.parameters[i]);
  info.graphType = YXmlGetChildUint32(node, "graph_type");
  ReadRect(YXmlFindChild(node, "area"), info.area);
  ReadColorRgb(YXmlFindChild(node, "graph_background_color"), info.backgroundColour);
  ReadRect(YXmlFindChild(node, "graph_area_percent_rect"), info.graphAreaPercent);
  ReadColorRgb(YXmlFindChild(node, "graph_area_color"), info.graphAreaColour);
  ReadColorRgb(YXmlFindChild(node, "graph_area_outline_color"), info.graphAreaOutlineColour);
  info.graphAreaOutlineWidth = YXmlGetChildUint32(node, "graph_area_outline_width");
  for (int i = 0; i < kGraphTextAreaCount; ++i)
    ReadDashboardTextArea(YXmlFindChild(node, TextElement(i).c_str()), info.textAreas[i]);
  info.zoomFactor = YXmlGetChildDouble(node, "zoom_factor");
  info.showHighlighter = YXmlGetChildBool(node, "show_highlighter");
  info.highlightWidth = YXmlGetChildUint32(node, "highlight_width");
  if (const YXmlNode axis = Inner(node, "x_axis_info", "axis_info")) ReadAxis(axis, info.xAxis);
  if (const YXmlNode grid = Inner(node, "horizontal_grid_lines", "grid_line_info"))
    ReadGridLines(grid, info.horizontalGridLines);
  if (const YXmlNode grid = Inner(node, "vertical_grid_lines", "grid_line_info"))
    ReadGridLines(grid, info.verticalGridLines);
  for (int i = 0; i < kGraphLineCount; ++i)
    if (const YXmlNode line = Inner(node, Numbered("line2d_parameter_info_", i).c_str(), "parameter_info"))
      ReadLine(line, info.lines[i]);
  // WriteGraphInfo does not store this flag, so it is cleared here rather than left over from what
  // the record held before. Without a graph_info node the early return leaves even this flag
  // alone.
  info.highlightTextAreas = false;
}

void WriteGraphInfo(YXmlNode parent, const GraphInfo& info) {
  // The node is replaced as a whole, so the children added below do not mix with those of an
  // earlier save. When there is no node to fill, nothing is written and the caller is not told.
  const YXmlNode node = ReplaceChild(parent, "graph_info");
  if (!node) return;
  for (int i = 0; i < kGraphLineCount; ++i)
    WriteDashboardParameter(YXmlAddChild(node, Numbered("parameter_info_", i).c_str()), info.parameters[i]);
  YXmlSetChildUint32(node, "graph_type", info.graphType);
  WriteRect(YXmlAddChild(node, "area"), info.area);
  WriteColorRgb(YXmlAddChild(node, "graph_background_color"), info.backgroundColour);
  WriteRect(YXmlAddChild(node, "graph_area_percent_rect"), info.graphAreaPercent);
  WriteColorRgb(YXmlAddChild(node, "graph_area_color"), info.graphAreaColour);
  WriteColorRgb(YXmlAddChild(node, "graph_area_outline_color"), info.graphAreaOutlineColour);
  YXmlSetChildUint32(node, "graph_area_outline_width", info.graphAreaOutlineWidth);
  for (int i = 0; i < kGraphTextAreaCount; ++i)
    WriteDashboardTextArea(YXmlAddChild(node, TextElement(i).c_str()), info.textAreas[i]);
  YXmlSetChildDouble(node, "zoom_factor", info.zoomFactor);
  YXmlSetChildBool(node, "show_highlighter", info.showHighlighter);
  YXmlSetChildUint32(node, "highlight_width", info.highlightWidth);
  WriteAxis(YXmlAddChild(YXmlAddChild(node, "x_axis_info"), "axis_info"), info.xAxis);
  WriteGridLines(YXmlAddChild(YXmlAddChild(node, "horizontal_grid_lines"), "grid_line_info"),
                 info.horizontalGridLines);
  WriteGridLines(YXmlAddChild(YXmlAddChild(node, "vertical_grid_lines"), "grid_line_info"), info.verticalGridLines);
  for (int i = 0; i < kGraphLineCount; ++i)
    WriteLine(YXmlAddChild(YXmlAddChild(node, Numbered("line2d_parameter_info_", i).c_str()), "parameter_info"),
              info.lines[i]);
}
