#pragma once
// The graph settings dialog's rules apart from its controls: the pen styles
// its line-style and grid-line style choices list, the marker types, and
// the rows of its "Metrics", "Grid Lines" and "Axis Info" pages.
// Items and their files hold a pen style's stored value (the toolkit's old
// pen constants), never the choice's position.
#include <cstdint>
#include <vector>

#include "dashboard-model/GraphInfo.h"
#include "ui/dashboard-settings/SettingsRows.h"

struct PenStyleRow {
  const char* text;  // untranslated choice text
  int32_t value;
};

// The eleven pen styles in the order the choices list them, "Solid" first.
const std::vector<PenStyleRow>& PenStyleRows();
// The untranslated choice text for a stored value; "Solid" for a value no
// row has (105 to 110, say), which stays stored until a style is chosen.
const char* PenStyleText(int32_t value);
// The untranslated choice texts, in order.
std::vector<const char*> PenStyleEntries();

// "Square" to "Vertical Line": a marker type is stored as its position.
const std::vector<const char*>& MarkerTypeEntries();
// The entry a stored marker type shows; none (-1) outside 0 to 5.
int MarkerTypeShown(int32_t type);

// A pen style's entry in the style choices: its row's position, "Solid"'s
// for a value no row has.
int PenStyleShown(int32_t value);

// The "Zoom Factor:" spin shows the factor as a whole percentage, rounded,
// so a factor stored from the spin shows the spin's value again; a factor
// that is not finite shows 0. The spin's value v stores v × 0.01.
int ZoomShown(double zoomFactor);
double ZoomStored(int shown);

// The "Metrics" page's groups: "Colors", "Graph Area" and, below them,
// "Metrics" in one row.
const std::vector<SettingsPage<GraphInfo>>& GraphMetricsGroups();
// The "Grid Lines" page's controls, over the grid-line record the list
// selects; the record's orientation is never edited.
const SettingsPage<GridLineInfo>& GridLineRows();
// The "Axis Info" page's two columns and, below them, "Direction:" and
// "Order:", over the axis the list selects. The range ends, "Auto Adjust
// Range" and the increment clear the axis's current range when they store;
// nothing else does.
const std::vector<SettingsPage<AxisInfo>>& AxisInfoGroups();
// The "Axis List" entries: the x axis, then the eight lines' y axes.
const std::vector<const char*>& AxisListEntries();
// The grid-line list entries: "Horizontal", "Vertical".
const std::vector<const char*>& GridLineListEntries();
// The axis an entry edits: the x axis for entry 0, the y axis of line n
// for entry n (1 to 8); the x axis for any other entry.
AxisInfo& AxisAt(GraphInfo& info, int entry);
// The grid-line record an entry edits: horizontal for entry 0, vertical
// for any other.
GridLineInfo& GridLinesAt(GraphInfo& info, int entry);
