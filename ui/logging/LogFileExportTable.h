#pragma once
// The export's grid of cells: the chosen header rows, then one row per frame
// of the log; one column per ticked parameter-list item. Every cell is
// computed when asked for; nothing is stored but the values of the frame
// last read, by unique id, so a row costs one read of its frame. The CSV
// writer reads the same cells as bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/grid.h>

#include "engine/PidValue.h"
#include "ui/logging/CsvExportWriter.h"
#include "ui/logging/ExportColumnInfo.h"

class LogExportPort;

class LogFileExportTable : public wxGridTableBase, public ExportCells {
 public:
  // The frames are those the log holds now: frames recorded afterwards are
  // neither shown nor exported.
  explicit LogFileExportTable(LogExportPort& port);

  int GetNumberRows() override;
  int GetNumberCols() override;
  bool IsEmptyCell(int, int) override { return false; }
  wxString GetValue(int row, int column) override;
  void SetValue(int, int, const wxString&) override {}
  // Rows are header rows: frame rows are never added or removed.
  bool AppendRows(size_t count = 1) override;
  bool DeleteRows(size_t position = 0, size_t count = 1) override;
  bool AppendCols(size_t count = 1) override;
  bool DeleteCols(size_t position = 0, size_t count = 1) override;
  // A header row's label is its kind's translated label; a frame row's the
  // frame index.
  wxString GetRowLabelValue(int row) override;
  void SetRowLabelValue(int row, const wxString& label) override;
  wxString GetColLabelValue(int column) override;
  void SetColLabelValue(int column, const wxString& label) override;

  // Grid column i shows parameter-list item positions[i].
  void SetCheckedColumns(const std::vector<uint32_t>& positions);
  void SetColumnInfo(const ExportColumnInfoArray& columns);

  int GetExportRowCount() override { return GetNumberRows(); }
  int GetExportColumnCount() override { return GetNumberCols(); }
  bool AppendExportCell(int row, int column, std::string& out) override;

 private:
  const ExportColumnInfo* ColumnAt(int column) const;
  // The value slots of the ticked PID columns, one per unique id.
  void RebuildSlots();
  void ReadFrame(uint32_t frame);
  void Notify(int message, int position, int count);

  LogExportPort& m_port;
  uint32_t m_frameCount;
  std::vector<wxString> m_headerLabels;
  std::vector<wxString> m_columnLabels;
  std::vector<uint32_t> m_checked;
  ExportColumnInfoArray m_columns;

  // Per grid column its slot, -1 for a frame column.
  std::vector<int> m_columnSlot;
  std::vector<std::string> m_slotIds;
  std::unordered_map<std::string_view, size_t> m_slotOfId;
  // The values of frame m_readFrame (m_present marks the slots it holds).
  int64_t m_readFrame = -1;
  std::vector<PidValue> m_values;
  std::vector<char> m_present;
  PidValue m_scratch;
};
