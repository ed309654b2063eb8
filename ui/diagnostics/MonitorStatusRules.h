#pragma once
// What the monitor status tab shows, apart from its window: the rows of the
// continuous and non-continuous monitors, the text and colour of a monitor
// state, and the report.
#include <cstdint>
#include <vector>

#include "engine/ObdiiMonitorRecords.h"
#include "ui/diagnostics/DiagnosticTable.h"

constexpr uint32_t kContinuousMonitorCount = 4;
constexpr uint32_t kNonContinuousMonitorCount = OBDII_MONITOR_COUNT - kContinuousMonitorCount;

const std::vector<DiagnosticTableColumn>& GetMonitorStatusColumns();

struct MonitorCell {
  wxString text;  // translated
  unsigned char red, green, blue;
};

// "Not Supported", "Complete" (green), "Incomplete" (red); any other value,
// 0 after a failed read, "N/A" on white.
MonitorCell GetMonitorCell(int32_t state);

// The rows before any read: each monitor's name with "N/A"; continuous
// monitors are the first four of the status record.
std::vector<DiagnosticTableRow> GetMonitorRows(bool continuous);

// The report's body: both tables, cells escaped.
wxString BuildMonitorStatusReportBody(const std::vector<DiagnosticTableRow>& continuous,
                                      const std::vector<DiagnosticTableRow>& nonContinuous);
