/*
 * Describes the map settings pages as data: each row joins a label to the code that reads and
 * writes one field of MapInfo or MapAxis. The row builders turn these tables into controls, so a
 * new setting needs a new row here rather than a new handler. Choice rows mostly store the index
 * of the chosen entry, which makes the order of the entry lists part of the stored format; the
 * multiplier stores the number its entry spells.
 */
#include "ui/dashboard-settings/MapSettingsRules.h"

#include <wx/translation.h>

#include <cstdlib>
#include <string>

#include "ui/dashboard-settings/SettingsRules.h"

namespace {

using MapRow = SettingsRow<MapInfo>;
using AxisRow = SettingsRow<MapAxis>;

// The index is the stored alignment: 0 left, 1 center, 2 right. Reordering would change what
// existing maps mean. wxTRANSLATE only marks a text for the catalog; the lookup happens when the
// entries are shown.
const std::vector<const char*> kHorizontal = {wxTRANSLATE("Left"), wxTRANSLATE("Center"), wxTRANSLATE("Right")};
const std::vector<const char*> kVertical = {wxTRANSLATE("Top"), wxTRANSLATE("Center"), wxTRANSLATE("Bottom")};
// The index is stored as showValueType, from 0 for the cell count to 6 for the standard deviation,
// so a new entry belongs at the end.
const std::vector<const char*> kValueTypes = {
    wxTRANSLATE("Cell Count"),    wxTRANSLATE("Last Value"), wxTRANSLATE("Average Value"),
    wxTRANSLATE("Minimum Value"), wxTRANSLATE("Maximum Value"), wxTRANSLATE("Range"),
    wxTRANSLATE("Standard Deviation")};
// Texts of numbers, though they pass through the catalog as every entry.
const std::vector<const char*> kMultipliers = {wxTRANSLATE("1"), wxTRANSLATE("10"), wxTRANSLATE("100"),
                                               wxTRANSLATE("1000")};
// The order must match MapParameterAt, which maps entry 1 to the row, 2 to the cell value and the
// rest to the column.
const std::vector<const char*> kParameters = {wxTRANSLATE("Column PID"), wxTRANSLATE("Row PID"),
                                              wxTRANSLATE("Cell Value PID")};

// Takes a plain function pointer, so the lambdas given to it must not capture anything.
MapRow Colour(const char* label, DashboardColour& (*field)(MapInfo&)) { return ColourRow<MapInfo>(label, field); }

// The six rows of an axis page, the two labels of its own.
SettingsPage<MapAxis> AxisPage(const char* title, const char* count, const char* size) {
  // The closing 3 is the number of rows before the page breaks into its second column: count, size
  // and format stand left, the range ends and multiplier right. The multiplier row stores the
  // entry's number, not its index: picking index 2 parses "100" and stores 100. It parses the
  // untranslated text, so the language in use has no effect.
  return {title,
          nullptr,
          {SpinRow<MapAxis>(
               count, 0, 100, [](const MapAxis& a) { return int(a.count); }, [](MapAxis& a, int v) { a.count = v; }),
           SpinRow<MapAxis>(
               size, 0, 100, [](const MapAxis& a) { return int(a.size); }, [](MapAxis& a, int v) { a.size = v; }),
           TextRow<MapAxis>(wxTRANSLATE("Label Format String:"),
                            [](MapAxis& a) -> std::string& { return a.labelFormat; }),
           NumberRow<MapAxis>(wxTRANSLATE("Minimum Range:"), [](MapAxis& a) -> double& { return a.minimum; }),
           NumberRow<MapAxis>(wxTRANSLATE("Maximum Range:"), [](MapAxis& a) -> double& { return a.maximum; }),
           ChoiceRow<MapAxis>(
               wxTRANSLATE("Multiplier:"), kMultipliers, [](const MapAxis& a) { return MapMultiplierShown(a.multiplier); },
               [](MapAxis& a, int index) { a.multiplier = int32_t(std::strtol(kMultipliers[size_t(index)], nullptr, 10)); })},
          3};
}

}  // namespace

// Built on the first call and kept, so the returned reference stays valid. The closing 7 splits
// the fourteen rows evenly, and a row added or moved across the middle may need it changed. The
// choice rows hand IndexShown the number of entries along with the stored value, since a map may
// hold an index that no entry has. The cursor size can be cast to unsigned because the spin range
// starts at 0.
const SettingsPage<MapInfo>& MapMetricsPage() {
  static const SettingsPage<MapInfo> page{
      wxTRANSLATE("Metrics"),
      nullptr,
      {ChoiceRow<MapInfo>(
           wxTRANSLATE("Horizontal Alignment:"), kHorizontal,
           [](const MapInfo& m) { return IndexShown(m.horizontalAlignment, kHorizontal.size()); },
           [](MapInfo& m, int index) { m.horizontalAlignment = uint32_t(index); }),
       ChoiceRow<MapInfo>(
           wxTRANSLATE("Vertical Alignment:"), kVertical,
           [](const MapInfo& m) { return IndexShown(m.verticalAlignment, kVertical.size()); },
           [](MapInfo& m, int index) { m.verticalAlignment = uint32_t(index); }),
       SpinRow<MapInfo>(
           wxTRANSLATE("Cursor Size:"), 0, 100, [](const MapInfo& m) { return SpinShown(m.cursorSize); },
           [](MapInfo& m, int v) { m.cursorSize = uint32_t(v); }),
       NumberRow<MapInfo>(wxTRANSLATE("Minimum Value:"), [](MapInfo& m) -> double& { return m.minimumValue; }),
       NumberRow<MapInfo>(wxTRANSLATE("Median Value:"), [](MapInfo& m) -> double& { return m.medianValue; }),
       NumberRow<MapInfo>(wxTRANSLATE("Maximum Value:"), [](MapInfo& m) -> double& { return m.maximumValue; }),
       TextRow<MapInfo>(wxTRANSLATE("Cell Value Format String:"),
                        [](MapInfo& m) -> std::string& { return m.cellFormat; }),
       Colour(wxTRANSLATE("Background Color:"), [](MapInfo& m) -> DashboardColour& { return m.backgroundColour; }),
       Colour(wxTRANSLATE("Grid Text Color:"), [](MapInfo& m) -> DashboardColour& { return m.gridTextColour; }),
       Colour(wxTRANSLATE("Empty Cell Color:"), [](MapInfo& m) -> DashboardColour& { return m.emptyCellColour; }),
       Colour(wxTRANSLATE("Minimum Value Color:"), [](MapInfo& m) -> DashboardColour& { return m.minimumColour; }),
       Colour(wxTRANSLATE("Median Value Color:"), [](MapInfo& m) -> DashboardColour& { return m.medianColour; }),
       Colour(wxTRANSLATE("Maximum Value Color:"), [](MapInfo& m) -> DashboardColour& { return m.maximumColour; }),
       ChoiceRow<MapInfo>(
           wxTRANSLATE("Show Value Type:"), kValueTypes,
           [](const MapInfo& m) { return IndexShown(m.showValueType, kValueTypes.size()); },
           [](MapInfo& m, int index) { m.showValueType = index; })},
      7};
  return page;
}

// Labels here also serve as keys: tests or callers that use FindRowControl pass the untranslated
// label, so rewording one changes its key.
const SettingsPage<MapAxis>& MapColumnsPage() {
  static const SettingsPage<MapAxis> page =
      AxisPage(wxTRANSLATE("Columns"), wxTRANSLATE("Column Count:"), wxTRANSLATE("Column Size:"));
  return page;
}

const SettingsPage<MapAxis>& MapRowsPage() {
  // The same rows as the columns page under other labels; the field lambda given by the dialog
  // decides which axis they edit.
  static const SettingsPage<MapAxis> page =
      AxisPage(wxTRANSLATE("Rows"), wxTRANSLATE("Row Count:"), wxTRANSLATE("Row Size:"));
  return page;
}

const std::vector<const char*>& MapMultiplierEntries() { return kMultipliers; }

// Compares texts, so only an exact match counts: 10 gives index 1, while 5 or -10 match nothing
// and give kChoiceKeep, which makes the refill leave the selection alone. The field itself is not
// written.
int MapMultiplierShown(int32_t multiplier) {
  const std::string shown = std::to_string(multiplier);
  for (size_t i = 0; i < kMultipliers.size(); ++i)
    if (shown == kMultipliers[i]) return int(i);
  return kChoiceKeep;
}

const std::vector<const char*>& MapParameterEntries() { return kParameters; }

// Returns a reference into info, so writing through it edits the map, and it is valid only as long
// as info is. An entry of -1, a list without selection, falls through to the column parameter.
DashboardParameter& MapParameterAt(MapInfo& info, int entry) {
  if (entry == 1) return info.rowParameter;
  if (entry == 2) return info.cellParameter;
  return info.columnParameter;
}
