#pragma once
// The data view's table apart from its window: its columns, one row per PID
// of the log's current frame (sorted by unique id ignoring case, one row for
// ids that differ only in case), the cell texts in the PID's own units and
// precision with the language's decimal point, where a PID's row goes, which
// logging modes follow single values, and the printed report.
#include <array>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "app/events/PidInfoRecord.h"
#include "engine/PidValue.h"

class LogFileDocument;
class PidSelection;

enum DataViewColumn : int {
  kPidColumn,
  kNameColumn,
  kValueColumn,
  kUnitsColumn,
  kMinColumn,
  kAvgColumn,
  kMaxColumn,
  kDataViewColumnCount
};

struct DataViewColumnInfo {
  const char* label;  // English; translated where shown
  int width;          // pixels
  bool rightAligned;  // the numbers; the texts keep the grid's alignment
};
extern const DataViewColumnInfo kDataViewColumns[kDataViewColumnCount];

using DataViewRow = std::array<wxString, kDataViewColumnCount>;

// Where a row for id goes among rows sorted by their unique ids: the first
// row whose id sorts after it (ignoring case), the end when none, -1 when a
// row already has that id ignoring case.
int FindRowForPid(const std::vector<DataViewRow>& rows, const wxString& id);
// The row holding id ignoring case, or -1.
int FindExistingRow(const std::vector<DataViewRow>& rows, const wxString& id);

// The last column the row's value text may be drawn over: the grid lets a
// text too wide for its cell spill into the empty cells to its right.
int LastValueTextColumn(const DataViewRow& row);

// Whether English units apply: the record's unit system 0, or no record.
bool UsesEnglishUnits(const PidInfoRecord* record);
// The value's number in the record's units and precision ("%g" without a
// record), a number's point made the decimal separator of languageCode; a
// text value gives its stored text, a value the PID answered without "-".
wxString FormatDataViewNumber(const PidValue& value, const PidInfoRecord* record, const wxString& languageCode);

// The row's "Min", "Avg" and "Max" cells from the log's statistics of id,
// "-" for each the log does not have.
void FillStatisticCells(LogFileDocument& log, const wxString& id, const PidInfoRecord* record,
                        const wxString& languageCode, DataViewRow& row);

// The rows of the log's current frame, described by selection (may be null).
std::vector<DataViewRow> BuildDataViewRows(LogFileDocument& log, const PidSelection* selection,
                                           const wxString& languageCode);

// Single values update the table while monitoring (2) or recording (1) only.
bool FollowsLiveValues(uint32_t loggingMode);

// The report's body: the heading and one table of every row, each cell's
// text escaped.
wxString BuildDataViewReportBody(const std::vector<DataViewRow>& rows);
