#pragma once
// What each control of the map settings dialog's "Metrics", "Columns" and
// "Rows" pages edits in the map's settings, as tables of rows
// (SettingsRows.h), and the parameter references of its "General" list.
// The number fields take any number (no clamp), the format fields any text:
// the map formats its cells and labels through the checked formatter.
#include <vector>

#include "dashboard-model/MapRules.h"
#include "ui/dashboard-settings/SettingsRows.h"

// "Metrics": the alignments, cursor, colour scale values and cell format,
// then beside them the six colours and the statistic shown.
const SettingsPage<MapInfo>& MapMetricsPage();
// "Columns" and "Rows": count, size and label format, then beside them the
// range ends and the multiplier. Each edits one axis of the map.
const SettingsPage<MapAxis>& MapColumnsPage();
const SettingsPage<MapAxis>& MapRowsPage();

// The "Multiplier:" entries; the entry whose text is the multiplier
// ("%d"), or kChoiceKeep when none is (a template's 5 stays stored).
const std::vector<const char*>& MapMultiplierEntries();
int MapMultiplierShown(int32_t multiplier);

// The "Parameter List:" entries: column, row and cell value parameter.
const std::vector<const char*>& MapParameterEntries();
// The reference an entry edits; the column parameter for any other entry.
DashboardParameter& MapParameterAt(MapInfo& info, int entry);
