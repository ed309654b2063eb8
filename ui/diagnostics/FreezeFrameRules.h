#pragma once
// What the freeze frame tab shows, apart from its window: the grid's
// columns, one row per value read from the freeze frame, and the report.
#include <vector>

#include "app/events/RecordArrays.h"
#include "ui/diagnostics/DiagnosticTable.h"

class PidSelection;

const std::vector<DiagnosticTableColumn>& GetFreezeFrameColumns();
constexpr int kFreezeFrameNameColumn = 1;

// One row per value, in order: unique id, name, English value and units,
// metric value and units. The id, name and units come from the selection's
// description of the PID; a PID it does not describe (or no selection)
// shows the value's own unique id with an empty name and empty units.
std::vector<DiagnosticTableRow> BuildFreezeFrameRows(const ObdPidValueArray& values, const PidSelection* selection);

// The report's body: heading and the table of rows, cells escaped.
wxString BuildFreezeFrameReportBody(const std::vector<DiagnosticTableRow>& rows);
