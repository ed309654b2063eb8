/*
 * Builds the tables behind the graph settings pages: choice texts paired with stored values, and
 * rows that join a label and limits to functions reading and writing one field. The rows hold no
 * record; they act on whichever one is passed in, and AxisAt and GridLinesAt turn a list entry
 * into such a record inside the caller's graph. Table functions build their table on the first
 * call and hand out the same one afterwards. Texts are only marked for translation here, so
 * whoever shows them must translate them.
 */
#include "ui/dashboard-settings/GraphSettingsRules.h"

#include <wx/translation.h>

#include <cmath>

#include "ui/dashboard-settings/SettingsRules.h"

const std::vector<PenStyleRow>& PenStyleRows() {
  // The values jump from 104 to 111, so a position cannot be computed from a value: position 4
  // stores 104, position 5 stores 111. "Solid" must stay first, because PenStyleText and
  // PenStyleShown both fall back to the first row.
  static const std::vector<PenStyleRow> rows = {
      {wxTRANSLATE("Solid"), 100},
      {wxTRANSLATE("Dotted"), 101},
      {wxTRANSLATE("Long Dash"), 102},
      {wxTRANSLATE("Short Dash"), 103},
      {wxTRANSLATE("Dot Dash"), 104},
      {wxTRANSLATE("Backward Diagonal Hatch"), 111},
      {wxTRANSLATE("Cross Diagonal Hatch"), 112},
      {wxTRANSLATE("Forward Diagonal Hatch"), 113},
      {wxTRANSLATE("Cross Hatch"), 114},
      {wxTRANSLATE("Horizontal Hatch"), 115},
      {wxTRANSLATE("Vertical Hatch"), 116},
  };
  return rows;
}

const char* PenStyleText(int32_t value) {
  for (const PenStyleRow& row : PenStyleRows())
    if (row.value == value) return row.text;
  // A value such as 107 matches no row and gets the first row's text, in step with the 0 that
  // PenStyleShown returns for it.
  return PenStyleRows().front().text;
}

std::vector<const char*> PenStyleEntries() {
  std::vector<const char*> entries;
  // Keeps the order of the rows, so a position in this list is also an index into PenStyleRows();
  // the grid-line "Style:" row relies on that when it stores.
  for (const PenStyleRow& row : PenStyleRows()) entries.push_back(row.text);
  return entries;
}

const std::vector<const char*>& MarkerTypeEntries() {
  // The position itself is what gets stored, so moving an entry would change the marker of graphs
  // already saved; a new type belongs at the end.
  static const std::vector<const char*> entries = {wxTRANSLATE("Square"),          wxTRANSLATE("Diamond"),
                                                   wxTRANSLATE("Triangle"),        wxTRANSLATE("Circle"),
                                                   wxTRANSLATE("Horizontal Line"), wxTRANSLATE("Vertical Line")};
  return entries;
}

int MarkerTypeShown(int32_t type) {
  // Types 0 to 5 show themselves, while -1 or 6 selects nothing; unlike a pen style, an unknown
  // type is not shown as the first entry.
  return type >= 0 && size_t(type) < MarkerTypeEntries().size() ? int(type) : kChoiceNone;
}

int PenStyleShown(int32_t value) {
  const std::vector<PenStyleRow>& rows = PenStyleRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value == value) return int(i);
  return 0;
}

// Rounds before the conversion to int, since 0.01 steps are not exact in binary: the spin's 29 is
// stored as 0.29, and 0.29 × 100 comes out just below 29, which truncation would show as 28.
int ZoomShown(double zoomFactor) { return SpinShown(std::round(zoomFactor * 100.0)); }

double ZoomStored(int shown) { return shown * 0.01; }

namespace {

using GraphRow = SettingsRow<GraphInfo>;
using GridRow = SettingsRow<GridLineInfo>;
using AxisRow = SettingsRow<AxisInfo>;

// The range the graph shows is taken afresh from the configured one.
void RestartRange(AxisInfo& axis) { axis.currentRangeValid = false; }

// The field is a template argument, so the lambdas reach it without capturing anything, and one
// definition serves all four sides of the graph area.
template <int32_t DashboardRect::*Side>
GraphRow PercentRow(const char* label) {
  return SpinRow<GraphInfo>(
      label, 0, 100, [](const GraphInfo& g) { return int(g.graphAreaPercent.*Side); },
      [](GraphInfo& g, int v) { g.graphAreaPercent.*Side = v; });
}

// Does the same for the axis's whole-number fields, with limits 0 to 100. It passes no
// RestartRange, so storing through these rows leaves the current range alone.
template <int32_t AxisInfo::*Field>
AxisRow AxisSpin(const char* label) {
  return SpinRow<AxisInfo>(
      label, 0, 100, [](const AxisInfo& a) { return int(a.*Field); }, [](AxisInfo& a, int v) { a.*Field = v; });
}

// The stored direction is the position in this list, so the order is fixed. The list is a global
// that AxisInfoGroups reads when it builds its table, so no static initializer in another source
// file may call that function.
const std::vector<const char*> kDirections = {
    wxTRANSLATE("Left to Right (X-Axis) or Top to Bottom (Y-Axis)"),
    wxTRANSLATE("Right to Left (X-Axis) or Bottom to Top (Y-Axis)")};
const std::vector<const char*> kOrders = {wxTRANSLATE("Tickmarks Before Labels"),
                                          wxTRANSLATE("Labels Before Tickmarks")};

}  // namespace

const std::vector<SettingsPage<GraphInfo>>& GraphMetricsGroups() {
  // All three groups carry the page name "Metrics", and controls are looked up by page and label
  // together, so a label must be unique across the groups. A colour or check row needs one
  // function, as the reference it returns serves for reading and writing; a spin row needs two,
  // because its int is converted to and from the field's type.
  static const std::vector<SettingsPage<GraphInfo>> groups = {
      {wxTRANSLATE("Metrics"),
       wxTRANSLATE("Colors"),
       {ColourRow<GraphInfo>(wxTRANSLATE("Background Color:"),
                             [](GraphInfo& g) -> DashboardColour& { return g.backgroundColour; }),
        ColourRow<GraphInfo>(
            wxTRANSLATE("Graph Area Color:"), [](GraphInfo& g) -> DashboardColour& { return g.graphAreaColour; },
            true),
        ColourRow<GraphInfo>(
            wxTRANSLATE("Graph Outline Color:"),
            [](GraphInfo& g) -> DashboardColour& { return g.graphAreaOutlineColour; }, true),
        SpinRow<GraphInfo>(
            wxTRANSLATE("Outline Width:"), 0, 100, [](const GraphInfo& g) { return SpinShown(g.graphAreaOutlineWidth); },
            [](GraphInfo& g, int v) { g.graphAreaOutlineWidth = uint32_t(v); })},
       4},
      {wxTRANSLATE("Metrics"),
       wxTRANSLATE("Graph Area"),
       {PercentRow<&DashboardRect::x>(wxTRANSLATE("Left:")), PercentRow<&DashboardRect::y>(wxTRANSLATE("Top:")),
        PercentRow<&DashboardRect::width>(wxTRANSLATE("Width:")),
        PercentRow<&DashboardRect::height>(wxTRANSLATE("Height:"))},
       4},
      {wxTRANSLATE("Metrics"),
       wxTRANSLATE("Metrics"),
       {SpinRow<GraphInfo>(
            wxTRANSLATE("Zoom Factor:"), 0, 1000, [](const GraphInfo& g) { return ZoomShown(g.zoomFactor); },
            [](GraphInfo& g, int v) { g.zoomFactor = ZoomStored(v); }),
        CheckRow<GraphInfo>(wxTRANSLATE("Show Highlighter"), [](GraphInfo& g) -> bool& { return g.showHighlighter; }),
        SpinRow<GraphInfo>(
            wxTRANSLATE("Highlighter Width:"), 0, 100, [](const GraphInfo& g) { return SpinShown(g.highlightWidth); },
            [](GraphInfo& g, int v) { g.highlightWidth = uint32_t(v); })},
       3,
       3},
  };
  return groups;
}

const SettingsPage<GridLineInfo>& GridLineRows() {
  // Storing a style turns the chosen position back into a pen value, so position 5 writes 111. The
  // index must therefore be one that PenStyleEntries offers, 0 to 10.
  static const SettingsPage<GridLineInfo> page{
      wxTRANSLATE("Grid Lines"),
      nullptr,
      {SpinRow<GridLineInfo>(
           wxTRANSLATE("Count:"), 0, 100, [](const GridLineInfo& l) { return int(l.count); },
           [](GridLineInfo& l, int v) { l.count = v; }),
       ColourRow<GridLineInfo>(wxTRANSLATE("Color:"), [](GridLineInfo& l) -> DashboardColour& { return l.colour; }),
       SpinRow<GridLineInfo>(
           wxTRANSLATE("Width:"), 0, 100, [](const GridLineInfo& l) { return int(l.width); },
           [](GridLineInfo& l, int v) { l.width = v; }),
       ChoiceRow<GridLineInfo>(
           wxTRANSLATE("Style:"), PenStyleEntries(), [](const GridLineInfo& l) { return PenStyleShown(l.style); },
           [](GridLineInfo& l, int index) { l.style = PenStyleRows()[size_t(index)].value; })},
      4};
  return page;
}

const std::vector<SettingsPage<AxisInfo>>& AxisInfoGroups() {
  // RestartRange goes with the rows that determine the range: a new minimum marks the current
  // range invalid, while a new tick colour or position does not. A row added here that affects the
  // range needs it too.
  static const std::vector<SettingsPage<AxisInfo>> groups = {
      {wxTRANSLATE("Axis Info"),
       nullptr,
       {CheckRow<AxisInfo>(wxTRANSLATE("Active"), [](AxisInfo& a) -> bool& { return a.active; }),
        NumberRow<AxisInfo>(wxTRANSLATE("Range Minimum:"), [](AxisInfo& a) -> double& { return a.rangeMinimum; },
                            RestartRange),
        NumberRow<AxisInfo>(wxTRANSLATE("Range Maximum:"), [](AxisInfo& a) -> double& { return a.rangeMaximum; },
                            RestartRange),
        CheckRow<AxisInfo>(wxTRANSLATE("Auto Adjust Range"), [](AxisInfo& a) -> bool& { return a.autoAdjustRange; },
                           RestartRange),
        NumberRow<AxisInfo>(wxTRANSLATE("Auto Adjust Increment:"),
                            [](AxisInfo& a) -> double& { return a.autoAdjustIncrement; }, RestartRange),
        AxisSpin<&AxisInfo::position>(wxTRANSLATE("Position:")), AxisSpin<&AxisInfo::size>(wxTRANSLATE("Size:")),
        CheckRow<AxisInfo>(wxTRANSLATE("Draw Axis Baseline"), [](AxisInfo& a) -> bool& { return a.drawBaseLine; })},
       8},
      {wxTRANSLATE("Axis Info"),
       nullptr,
       {AxisSpin<&AxisInfo::largeTickCount>(wxTRANSLATE("Tick Count:")),
        AxisSpin<&AxisInfo::largeTickLength>(wxTRANSLATE("Tick Length:")),
        AxisSpin<&AxisInfo::largeTickWidth>(wxTRANSLATE("Tick Width:")),
        ColourRow<AxisInfo>(
            wxTRANSLATE("Tick Color:"), [](AxisInfo& a) -> DashboardColour& { return a.largeTickColour; }, true),
        AxisSpin<&AxisInfo::tickLabelDistance>(wxTRANSLATE("Label Distance:")),
        CheckRow<AxisInfo>(wxTRANSLATE("Keep Labels Inside Axis Area"),
                           [](AxisInfo& a) -> bool& { return a.keepLabelsInside; })},
       6},
      {wxTRANSLATE("Axis Info"),
       nullptr,
       {ChoiceRow<AxisInfo>(
            wxTRANSLATE("Direction:"), kDirections,
            [](const AxisInfo& a) { return IndexShown(a.direction, kDirections.size()); },
            [](AxisInfo& a, int index) { a.direction = index; }),
        ChoiceRow<AxisInfo>(
            wxTRANSLATE("Order:"), kOrders, [](const AxisInfo& a) { return IndexShown(a.order, kOrders.size()); },
            [](AxisInfo& a, int index) { a.order = index; })},
       2},
  };
  return groups;
}

const std::vector<const char*>& AxisListEntries() {
  // The order must match AxisAt, which takes entry 0 as the x axis and entry n as line n.
  static const std::vector<const char*> entries = {
      wxTRANSLATE("X-Axis"),      wxTRANSLATE("Y-Axis PID1"), wxTRANSLATE("Y-Axis PID2"),
      wxTRANSLATE("Y-Axis PID3"), wxTRANSLATE("Y-Axis PID4"), wxTRANSLATE("Y-Axis PID5"),
      wxTRANSLATE("Y-Axis PID6"), wxTRANSLATE("Y-Axis PID7"), wxTRANSLATE("Y-Axis PID8")};
  return entries;
}

const std::vector<const char*>& GridLineListEntries() {
  static const std::vector<const char*> entries = {wxTRANSLATE("Horizontal"), wxTRANSLATE("Vertical")};
  return entries;
}

AxisInfo& AxisAt(GraphInfo& info, int entry) {
  // Entry 3 gives lines[2].yAxis. The bounds check precedes the subtraction, so -1, a list's "no
  // selection", never becomes an index and yields the x axis. The reference points into info and
  // lasts only as long as it does.
  if (entry >= 1 && entry <= kGraphLineCount) return info.lines[size_t(entry - 1)].yAxis;
  return info.xAxis;
}

GridLineInfo& GridLinesAt(GraphInfo& info, int entry) {
  // With nothing selected (-1) this gives the vertical record, not the first entry's as AxisAt
  // does.
  return entry == 0 ? info.horizontalGridLines : info.verticalGridLines;
}
