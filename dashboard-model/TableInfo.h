#pragma once
// The settings record of a table: the parameter rows and the seven column
// records, which grid column shows a column type and how wide a column is.
// What the table's window shows, the settings dialog edits on a copy, and
// the node "table_info" stores in layouts and templates.
#include <array>
#include <cstdint>
#include <vector>

#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"

enum TableColumnType : int32_t {
  kTablePid = 0,
  kTableName = 1,
  kTableValue = 2,
  kTableUnits = 3,
  kTableMinimum = 4,
  kTableAverage = 5,
  kTableMaximum = 6,
  kTableColumnTypeCount = 7,
};

struct TableColumnInfo {
  bool show = false;
  int32_t type = 0;
  int32_t widthType = 0;  // 0 percent of the window's width, else pixels
  int32_t width = 0;
  int32_t alignment = 0;  // 0 left, 1 centred, else right
};

constexpr int kTableColumnRecords = 7;

struct TableInfo {
  std::vector<DashboardParameter> parameters;  // one per row
  DashboardRect area;
  std::array<TableColumnInfo, kTableColumnRecords> columns;

  TableInfo() { SetDefaults(); }
  // No parameters; the seven types in order, all shown, widths in percent.
  void SetDefaults();
};

// Reads the "table_info" under the box's element (parameters emptied
// first); a missing node leaves the rest as it was.
void ReadTableInfo(YXmlNode boxElement, TableInfo& info);
void WriteTableInfo(YXmlNode boxElement, const TableInfo& info);

// The grid column showing the type: the count of shown records before the
// first shown one of the type; -1 when none shows it.
int GetTableColumnIndexOfType(const TableInfo& info, int32_t type);
// The column's pixels in a window of the width.
int GetTableColumnWidth(const TableColumnInfo& column, int windowWidth);
