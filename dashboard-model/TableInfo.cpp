/*
 * Turns a table's settings into XML under a box's element and back, and works out where a column
 * stands in the grid and how wide it is. Reading and writing mirror each other in element names,
 * nesting and column order, so a change on one side needs the same change on the other.
 */
#include "dashboard-model/TableInfo.h"

#include <cmath>

#include "dashboard-model/DashboardNodes.h"
#include "foundation/YXmlFunctions.h"

namespace {

const char kTableInfoElement[] = "table_info";
const char kPidArray[] = "pid_array";
const char kColumnInfo[] = "column_info";

// The numbers are stored as unsigned 32-bit values; the casts here and in WriteColumn undo each
// other, which keeps the sign of a negative number.
void ReadColumn(YXmlNode node, TableColumnInfo& column) {
  column.show = YXmlGetChildBool(node, "show_column");
  column.type = int32_t(YXmlGetChildUint32(node, "column_type"));
  column.widthType = int32_t(YXmlGetChildUint32(node, "column_width_type"));
  column.width = int32_t(YXmlGetChildUint32(node, "column_width"));
  column.alignment = int32_t(YXmlGetChildUint32(node, "column_alignment"));
}

void WriteColumn(YXmlNode node, const TableColumnInfo& column) {
  YXmlSetChildBool(node, "show_column", column.show);
  YXmlSetChildUint32(node, "column_type", uint32_t(column.type));
  YXmlSetChildUint32(node, "column_width_type", uint32_t(column.widthType));
  YXmlSetChildUint32(node, "column_width", uint32_t(column.width));
  YXmlSetChildUint32(node, "column_alignment", uint32_t(column.alignment));
}

}  // namespace

void TableInfo::SetDefaults() {
  parameters.clear();
  area = {50, 50, 400, 400};
  // With width type 0 these are percentages, and they add up to 100, so the default columns fill
  // the window.
  const int32_t widths[kTableColumnRecords] = {15, 30, 10, 15, 10, 10, 10};
  const int32_t alignments[kTableColumnRecords] = {0, 0, 2, 0, 2, 2, 2};
  for (int i = 0; i < kTableColumnRecords; ++i) columns[size_t(i)] = {true, i, 0, widths[i], alignments[i]};
}

void ReadTableInfo(YXmlNode boxElement, TableInfo& info) {
  info.parameters.clear();
  const YXmlNode node = YXmlFindChild(boxElement, kTableInfoElement);
  if (!node) return;
  const YXmlNode list = YXmlFindChild(YXmlFindChild(node, kPidArray), kPidArray);
  for (YXmlNode item = YXmlGetChildAt(list, 0); item; item = YXmlGetNextSibling(list, item)) {
    // An item without its parameter node describes no parameter.
    if (!YXmlFindChild(item, "dashboard_parameter")) continue;
    // A fresh record for each item, so nothing carries over from the item before.
    DashboardParameter parameter;
    ReadDashboardParameter(item, parameter);
    info.parameters.push_back(parameter);
  }
  ReadRect(YXmlFindChild(node, "area"), info.area);
  const YXmlNode columns = YXmlFindChild(node, "column_list");
  // Records are matched by position, not by type: the third entry fills columns[2]. An entry
  // without an inner column_info leaves its record as it was.
  for (int i = 0; i < kTableColumnRecords; ++i)
    if (const YXmlNode column = YXmlFindChild(YXmlGetChildAt(columns, i), kColumnInfo))
      ReadColumn(column, info.columns[size_t(i)]);
}

void WriteTableInfo(YXmlNode boxElement, const TableInfo& info) {
  const YXmlNode node = ReplaceChild(boxElement, kTableInfoElement);
  if (!node) return;
  const YXmlNode list = YXmlAddChild(YXmlAddChild(node, kPidArray), kPidArray);
  for (const DashboardParameter& parameter : info.parameters)
    WriteDashboardParameter(YXmlAddChild(list, "pid_array_item"), parameter);
  WriteRect(YXmlAddChild(node, "area"), info.area);
  const YXmlNode columns = YXmlAddChild(node, "column_list");
  // The doubled column_info is needed: ReadTableInfo takes the outer one by position and looks for
  // the inner one by name.
  for (const TableColumnInfo& column : info.columns)
    WriteColumn(YXmlAddChild(YXmlAddChild(columns, kColumnInfo), kColumnInfo), column);
}

int GetTableColumnIndexOfType(const TableInfo& info, int32_t type) {
  int shown = 0;
  for (const TableColumnInfo& column : info.columns) {
    // Hidden records take no grid column. With the defaults and record 1 hidden, type 2 gives 1,
    // not 2.
    if (!column.show) continue;
    if (column.type == type) return shown;
    ++shown;
  }
  return -1;
}

int GetTableColumnWidth(const TableColumnInfo& column, int windowWidth) {
  if (column.widthType != 0) return column.width;
  // Fractions are dropped: 15 percent of a 333 pixel window is 49.95 and gives 49.
  return int(std::trunc(column.width * 0.01 * windowWidth));
}
