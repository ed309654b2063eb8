#pragma once
// What each control of the gauge settings dialog's "General" and "Metrics"
// pages edits in the gauge's settings record, as tables of rows
// (SettingsRows.h).
#include <cstdint>
#include <string>
#include <vector>

#include "dashboard-model/GaugeInfo.h"
#include "ui/dashboard-settings/SettingsRows.h"
#include "ui/dashboard-settings/SettingsRules.h"

using GaugeRowKind = SettingsRowKind;
using GaugeRow = SettingsRow<GaugeInfo>;
// One group of the gauge's pages: "title" is the metrics notebook's tab.
using GaugePage = SettingsPage<GaugeInfo>;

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
// The places a gauge type needs instead of the common defaults: the analog
// meter's text places, needle lengths and pivot (its needle rises from the
// bottom middle of the area, its ticks point outward), the bar's title and
// multiplier beside its top (its fill rises inside it). A gauge still at a
// common default takes the new type's own, one still at the old type's own
// the common default; what the user chose stays.
void ApplyTypeDefaults(uint32_t oldType, uint32_t newType, GaugeInfo& info);
// Stores the type and keeps the value format and the type's own defaults
// fitting it.
void ApplyGaugeType(GaugeInfo& info, uint32_t newType);

// The multiplier entry that shows the value ("%d"), or
// kChoiceKeep when none does.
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
