#pragma once
// The columns a log export offers: the four frame columns, then for each PID
// of the log its time-stamp column and a column per unit system. Each column
// keeps the PID's unique id and units, and the header texts of the export's
// header rows come from them (never from the column's label, whose units may
// hold a "." of their own: "in.Hg").
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "app/events/PidInfoRecord.h"

// The header rows, in the order the export offers them.
enum class ExportHeaderKind { Pid, Name, Title, Units, TitleAndUnits };
constexpr int kExportHeaderKindCount = 5;

// The frame columns, by their kind number.
enum ExportFrameColumn : int32_t {
  kExportFrameNumber = 0,
  kExportFrameTimeOfDay = 1,
  kExportFrameTimeMs = 2,
  kExportFrameTimeDelta = 3,
};
constexpr int kExportFrameColumnCount = 4;

// Untranslated labels.
const char* ExportHeaderLabel(ExportHeaderKind kind);
const char* ExportFrameColumnLabel(int32_t kind);
// The kind whose translated label is label; false for any other text.
bool FindExportHeaderKind(const wxString& label, ExportHeaderKind& kind);

struct ExportColumnInfo {
  bool special = false;  // one of the frame columns
  int32_t specialKind = kExportFrameNumber;
  bool timeStamp = false;  // the PID's time-stamp column
  bool english = false;    // the English number, else the metric one
  wxString uniqueId;
  wxString units;           // the units text shown; the translated "(timestamp)" for a time stamp
  bool described = false;  // info holds the PID's description
  PidInfoRecord info = {};
};
using ExportColumnInfoArray = std::vector<ExportColumnInfo>;

// The parameter list: item i is labelled items[i] and described by columns[i].
struct ExportParameterList {
  std::vector<wxString> items;
  ExportColumnInfoArray columns;
};

// Describes a PID; false when nothing knows it.
using ExportPidLookup = std::function<bool(const wxString& uniqueId, PidInfoRecord& record)>;

// The frame columns, then per unique id (in the given order): the time stamp,
// the English units, and the metric units when their label differs from the
// English one apart from case. A PID nothing describes offers its time stamp
// and one column of its English numbers, labelled with its id alone.
ExportParameterList BuildExportParameterList(const std::vector<wxString>& uniqueIds, const ExportPidLookup& lookup);

// The text of a header row for a column (see ExportHeaderKind); a frame
// column shows its own label in every header row.
wxString ExportHeaderText(const ExportColumnInfo& column, ExportHeaderKind kind);
