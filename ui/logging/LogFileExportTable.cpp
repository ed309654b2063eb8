/*
 * Computes the export's cells on demand for both the grid and the CSV writer, which share one
 * function for the cell text. A cell's column leads through the checked positions to a column
 * description, and its row selects a header text or a frame. PID values come from a cache of one
 * frame, arranged in slots by unique id, so reading row by row is cheap while jumping between
 * frames rereads them. Changing the columns or the checked positions rebuilds the slots and drops
 * the cached frame.
 */
#include "ui/logging/LogFileExportTable.h"

#include <algorithm>
#include <cstdio>

#include "app/worker/PidValueText.h"
#include "ui/logging/LogExportPort.h"

namespace {

void AppendUtf8(std::string& out, const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  out.append(bytes.data(), bytes.length());
}

// The buffer is ample for the integers printed here: -2147483648 takes 11 characters. The clamp
// turns an snprintf error into no text and limits a longer result to the 31 characters that were
// stored.
template <typename... Args>
void AppendFormatted(std::string& out, const char* format, Args... args) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, format, args...);
  out.append(text, size_t(std::clamp(length, 0, int(sizeof text) - 1)));
}

}  // namespace

// The count is taken once, so the number of rows stays steady even if the log grows while the grid
// or the writer walks through it.
LogFileExportTable::LogFileExportTable(LogExportPort& port) : m_port(port), m_frameCount(port.GetFrameCount()) {}

int LogFileExportTable::GetNumberRows() { return int(m_headerLabels.size() + m_frameCount); }

int LogFileExportTable::GetNumberCols() { return int(m_columnLabels.size()); }

wxString LogFileExportTable::GetValue(int row, int column) {
  std::string text;
  AppendExportCell(row, column, text);
  return wxString::FromUTF8(text.data(), text.size());
}

// Appends the cell's text to out and returns true for header cells and for PID values that are not
// of the number type. Numbers, frame columns, time stamps, empty cells and cells out of range
// return false. With 2 header rows, row 5 is frame 3.
bool LogFileExportTable::AppendExportCell(int row, int column, std::string& out) {
  const ExportColumnInfo* info = ColumnAt(column);
  if (!info || row < 0) return false;
  if (size_t(row) < m_headerLabels.size()) {
    ExportHeaderKind kind;
    if (FindExportHeaderKind(m_headerLabels[row], kind)) AppendUtf8(out, ExportHeaderText(*info, kind));
    return true;
  }
  const uint32_t frame = uint32_t(row - m_headerLabels.size());
  if (frame >= m_frameCount) return false;
  if (info->special) {
    switch (info->specialKind) {
      case kExportFrameNumber:
        AppendFormatted(out, "%d", int(frame));
        break;
      case kExportFrameTimeOfDay:
        AppendUtf8(out, m_port.FormatFrameTime(frame));
        break;
      case kExportFrameTimeMs:
        AppendFormatted(out, "%d", int32_t(m_port.GetFrameElapsedTime(frame)));
        break;
      case kExportFrameTimeDelta:
        AppendFormatted(out, "%d", int32_t(m_port.GetFrameDeltaTime(frame)));
        break;
    }
    return false;
  }
  // The comparison is made in 64 bits, so the -1 for "nothing read" cannot equal a frame number.
  if (m_readFrame != int64_t(frame)) ReadFrame(frame);
  const int slot = m_columnSlot[size_t(column)];
  // A PID of a lower priority is missing from many frames: an empty cell.
  if (slot < 0 || !m_present[size_t(slot)]) return false;
  const PidValue& value = m_values[size_t(slot)];
  // A time stamp column shares the slot of the value column with the same id, so both come from
  // one read.
  if (info->timeStamp) {
    AppendFormatted(out, "%u", unsigned(value.timeStamp));
    return false;
  }
  AppendPidNumber(out, value, info->english, info->described ? &info->info : nullptr);
  return value.valueType != PID_VALUE_TYPE_NUMBER;
}

// Old values stay in their slots; the cleared marks are what keeps them from showing up in this
// frame. If an id occurs twice in a frame, the later value wins.
void LogFileExportTable::ReadFrame(uint32_t frame) {
  std::fill(m_present.begin(), m_present.end(), 0);
  m_readFrame = frame;
  if (m_slotIds.empty()) return;
  const uint32_t count = m_port.GetFrameValueCount(frame);
  for (uint32_t i = 0; i < count; ++i) {
    if (!m_port.GetFrameValueAt(frame, i, m_scratch)) continue;
    const auto found = m_slotOfId.find(std::string_view(m_scratch.uniqueId.c_str()));
    if (found == m_slotOfId.end()) continue;
    // Swapping avoids copying the value. The view of the id served just the lookup above, so it
    // does not matter that the string moves.
    std::swap(m_values[found->second], m_scratch);
    m_present[found->second] = 1;
  }
}

bool LogFileExportTable::AppendRows(size_t count) {
  m_headerLabels.insert(m_headerLabels.end(), count, wxString());
  // An append message carries the count first, a delete message the position and then the count.
  Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(count), 0);
  return true;
}

bool LogFileExportTable::DeleteRows(size_t position, size_t count) {
  // The dialog asks to delete every grid row, frames included. With 2 header rows and 1000 frames
  // the count of 1002 is cut to 2, and the grid is told of those 2.
  const size_t removed = std::min(count, m_headerLabels.size());
  const size_t from = count > m_headerLabels.size() || position > m_headerLabels.size() - removed ? 0 : position;
  m_headerLabels.erase(m_headerLabels.begin() + long(from), m_headerLabels.begin() + long(from + removed));
  Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, int(removed));
  return true;
}

bool LogFileExportTable::AppendCols(size_t count) {
  m_columnLabels.insert(m_columnLabels.end(), count, wxString());
  Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, int(count), 0);
  return true;
}

bool LogFileExportTable::DeleteCols(size_t position, size_t count) {
  position = std::min(position, m_columnLabels.size());
  // Clipped to the columns there are: 5 columns from position 1 of 3 removes the last two.
  count = std::min(count, m_columnLabels.size() - position);
  m_columnLabels.erase(m_columnLabels.begin() + long(position), m_columnLabels.begin() + long(position + count));
  Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, int(position), int(count));
  return true;
}

wxString LogFileExportTable::GetRowLabelValue(int row) {
  if (row >= 0 && size_t(row) < m_headerLabels.size()) return m_headerLabels[size_t(row)];
  // Frames count from 0 below the header rows: with 2 of them, row 2 is labelled "0".
  return wxString::Format("%d", row - int(m_headerLabels.size()));
}

void LogFileExportTable::SetRowLabelValue(int row, const wxString& label) {
  if (row >= 0 && size_t(row) < m_headerLabels.size()) m_headerLabels[size_t(row)] = label;
}

wxString LogFileExportTable::GetColLabelValue(int column) {
  return column >= 0 && size_t(column) < m_columnLabels.size() ? m_columnLabels[size_t(column)] : wxString();
}

void LogFileExportTable::SetColLabelValue(int column, const wxString& label) {
  if (column >= 0 && size_t(column) < m_columnLabels.size()) m_columnLabels[size_t(column)] = label;
}

void LogFileExportTable::SetCheckedColumns(const std::vector<uint32_t>& positions) {
  m_checked = positions;
  RebuildSlots();
}

void LogFileExportTable::SetColumnInfo(const ExportColumnInfoArray& columns) {
  m_columns = columns;
  RebuildSlots();
}

const ExportColumnInfo* LogFileExportTable::ColumnAt(int column) const {
  // Labels and checked positions are set by separate calls and can differ in length in between, so
  // a column must exist in both.
  if (column < 0 || size_t(column) >= m_checked.size() || size_t(column) >= m_columnLabels.size()) return nullptr;
  const uint32_t position = m_checked[size_t(column)];
  return position < m_columns.size() ? &m_columns[position] : nullptr;
}

// Columns with the same unique id share a slot. For the value of A, a frame column, the time stamp
// of A and the value of B, the slots are 0, -1, 0 and 1.
void LogFileExportTable::RebuildSlots() {
  m_slotOfId.clear();
  m_slotIds.clear();
  m_columnSlot.assign(m_checked.size(), -1);
  std::vector<size_t> slotOfColumn(m_checked.size(), SIZE_MAX);
  for (size_t column = 0; column < m_checked.size(); ++column) {
    if (m_checked[column] >= m_columns.size() || m_columns[m_checked[column]].special) continue;
    const std::string id = m_columns[m_checked[column]].uniqueId.utf8_string();
    const auto known = std::find(m_slotIds.begin(), m_slotIds.end(), id);
    // For a new id the search ends at the list's size, which is exactly the index push_back then
    // gives it.
    slotOfColumn[column] = size_t(known - m_slotIds.begin());
    if (known == m_slotIds.end()) m_slotIds.push_back(id);
  }
  // The ids are all in place before the index points into them.
  for (size_t slot = 0; slot < m_slotIds.size(); ++slot) m_slotOfId.emplace(m_slotIds[slot], slot);
  for (size_t column = 0; column < m_checked.size(); ++column)
    if (slotOfColumn[column] != SIZE_MAX) m_columnSlot[column] = int(slotOfColumn[column]);
  m_values.assign(m_slotIds.size(), PidValue());
  m_present.assign(m_slotIds.size(), 0);
  // The slots have a new meaning, so even the frame read last must be read again.
  m_readFrame = -1;
}

void LogFileExportTable::Notify(int message, int position, int count) {
  // The grid keeps its own row and column counts and has to be told of changes; before the table
  // is attached there is no one to tell.
  if (!GetView()) return;
  wxGridTableMessage note(this, message, position, count);
  GetView()->ProcessTableMessage(note);
}
