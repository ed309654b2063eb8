#pragma once
// What each control of the gauge settings dialog's "General" and "Metrics"
// pages edits in the gauge's settings record, as tables of rows: the label,
// the kind of control, its range or entries, and how it shows and stores
// its field. The dialog builds its grids from these tables and the binders
// apply them; tests apply them without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/dashboard-settings/SettingsRules.h"
#include "ui/dashboards/GaugeInfo.h"

enum class GaugeRowKind {
  Number,  // text field holding a decimal value
  Spin,    // spin control holding a whole number
  Choice,  // read-only list; the entry's index (or its text) is the value
  Colour,  // swatch with a "Pick Color" button
  Check,   // check box; the label is its text
};

struct GaugeRow {
  GaugeRowKind kind = GaugeRowKind::Number;
  const char* label = "";  // untranslated
  // Number.
  double& (*number)(GaugeInfo&) = nullptr;
  // Spin: the range the control is created with.
  int minimum = 0;
  int maximum = 0;
  int (*spinShown)(const GaugeInfo&) = nullptr;
  void (*spinStore)(GaugeInfo&, int) = nullptr;
  // Choice: untranslated entries.
  std::vector<const char*> entries;
  int (*choiceShown)(const GaugeInfo&) = nullptr;  // an index, kChoiceNone or kChoiceKeep
  void (*choiceStore)(GaugeInfo&, int) = nullptr;
  // Colour.
  DashboardColour& (*colour)(GaugeInfo&) = nullptr;
  // Check.
  bool& (*flag)(GaugeInfo&) = nullptr;
};

// One grid of a page; a page with two grids side by side (the bar's) has
// its second grid begin at row `split`.
struct GaugePage {
  const char* title;  // the page's tab
  const char* group;  // its static box
  std::vector<GaugeRow> rows;
  size_t split;       // rows.size() for a single grid
};

// The "Gauge Options" group of the "General" page.
const GaugePage& GaugeOptionsPage();
// The "Metrics" notebook's pages: "General", "Dial", "Bar", "Analog Meter".
const std::vector<GaugePage>& GaugeMetricsPages();
// The row of that label on the options group or a metrics page; null when
// none has it.
const GaugeRow* FindGaugeRow(const std::string& label);

// The value text area's format after the gauge type changes from oldType to
// newType: "%s" for a digital gauge, "%.0f" when leaving one, else format.
std::string ValueFormatAfterTypeChange(uint32_t oldType, uint32_t newType, const std::string& format);
// Stores the type and keeps the value format fitting it.
void ApplyGaugeType(GaugeInfo& info, uint32_t newType);

// The multiplier entries and the one that shows the value ("%d"), or
// kChoiceKeep when none does.
const std::vector<const char*>& MultiplierEntries();
int MultiplierEntryIndex(uint32_t multiplier);

// A colour band's From is raised to the gauge's range minimum and its To
// lowered to the range maximum; nothing else bounds them (a From above the
// range or above its To is kept).
NumberClamp BandFromClamp(const GaugeInfo& info);
NumberClamp BandToClamp(const GaugeInfo& info);

// The "Needles" list entries, in the order of the gauge's needles.
const std::vector<const char*>& NeedleEntries();
// The "Needle Type:" entries: index 0 triangle, 1 line.
const std::vector<const char*>& NeedleTypeEntries();
// A needle's width or length as stored from its spin: within 0 to 100.
double NeedleSize(int value);
// The type entry for a stored type; a type no entry names (only a
// hand-edited file holds one) selects none and stays stored.
int NeedleTypeShown(int32_t type);
