#pragma once
// The table item's grid: one row per parameter, the shown columns in the
// table's order under their headers, without row labels.
#include "ui/dashboards/DashboardGridWindow.h"

class DashboardTable;

class DashTableWindow : public DashboardGridWindow {
 public:
  DashTableWindow(DashboardTable& table, wxWindow* parent);

  // Columns, widths and every row from the table's settings.
  void Rebuild();
  // The Value, Min, Avg and Max cells of every row; nothing else changes.
  void UpdateValues();
  // The window size at which every header and cell text fits its column
  // and every row shows: a column sized in percent of the window widens
  // with it.
  wxSize GetFittingSize() const;

 private:
  void SetupColumns();

  DashboardTable& m_table;
};
