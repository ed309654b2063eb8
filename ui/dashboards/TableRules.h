#pragma once
// The texts of the table item's grid over its settings record
// (dashboard-model/TableInfo.h): the column headers and what one
// parameter's row says.
#include <array>

#include <wx/string.h>

#include "dashboard-model/TableInfo.h"
#include "ui/dashboards/ParameterLookups.h"

// The translated header of a column type.
wxString GetTableColumnHeader(int32_t type);

// What one parameter's row shows, by column type.
using TableRowTexts = std::array<wxString, kTableColumnTypeCount>;
// The id, the described name and units, the current value (empty without
// one) and the log's statistics ("-" without them), in the unit system the
// PID selection holds for the PID.
TableRowTexts GetTableRowTexts(const DashboardParameter& parameter, const ParameterSource& source);
