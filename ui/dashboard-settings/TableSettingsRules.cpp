/*
 * Edits the parameter and column records of a TableInfo in place and answers each edit with the
 * position to select next. Both moves go through one template, as only the record type differs. No
 * control is touched here: a caller refills its list from the changed info and applies the
 * returned position itself.
 */
#include "ui/dashboard-settings/TableSettingsRules.h"

#include <wx/translation.h>

#include <utility>

namespace {

// Moves the record at i one place by step within count records.
template <typename Record>
int MoveRecord(Record* records, size_t count, int i, int step) {
  // Compared as unsigned, no selection (-1) never qualifies.
  const size_t at = size_t(i);
  if (at >= count) return i;
  if (step < 0 && at == 0) return i;
  if (step > 0 && at + 1 >= count) return i;
  // With three records, step 1 at position 1 swaps 1 and 2 and returns 2; a second call finds 2 +
  // 1 >= 3 above and stays there.
  const size_t other = step < 0 ? at - 1 : at + 1;
  std::swap(records[at], records[other]);
  return int(other);
}

const std::vector<const char*> kWidthTypes = {wxTRANSLATE("Percent"), wxTRANSLATE("Pixels")};
const std::vector<const char*> kAlignments = {wxTRANSLATE("Left"), wxTRANSLATE("Center"), wxTRANSLATE("Right")};
const char* const kColumnLabels[kTableColumnTypeCount] = {wxTRANSLATE("PID"),   wxTRANSLATE("Name"),
                                                          wxTRANSLATE("Value"), wxTRANSLATE("Units"),
                                                          wxTRANSLATE("Min"),   wxTRANSLATE("Avg"),
                                                          wxTRANSLATE("Max")};

}  // namespace

int ClampedSelection(int remembered, size_t count) {
  if (count == 0) return -1;
  if (remembered < 0) return 0;
  // A remembered 5 in a list of three becomes 2.
  return size_t(remembered) >= count ? int(count) - 1 : remembered;
}

int AddTableParameter(TableInfo& info, const std::string& uniqueId) {
  info.parameters.push_back({uniqueId, 1});
  return int(info.parameters.size()) - 1;
}

int RemoveTableParameter(TableInfo& info, int i) {
  // Removing the only entry still returns 0, so the result has to pass through ClampedSelection,
  // which turns it into -1 for the empty list.
  if (i >= 0 && size_t(i) < info.parameters.size()) info.parameters.erase(info.parameters.begin() + i);
  return i > 0 ? i - 1 : 0;
}

int MoveTableParameter(TableInfo& info, int i, int step) {
  return MoveRecord(info.parameters.data(), info.parameters.size(), i, step);
}

int MoveTableColumn(TableInfo& info, int i, int step) {
  return MoveRecord(info.columns.data(), info.columns.size(), i, step);
}

const char* TableColumnLabel(int32_t type) {
  // The label array is indexed by type, so its order must follow the column type numbers.
  return type >= 0 && type < kTableColumnTypeCount ? kColumnLabels[type] : wxTRANSLATE("Unknown");
}

const std::vector<const char*>& TableWidthTypeEntries() { return kWidthTypes; }

const std::vector<const char*>& TableAlignmentEntries() { return kAlignments; }
