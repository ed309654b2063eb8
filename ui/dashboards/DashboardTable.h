#pragma once
// The table item: any number of parameters, one per row, with up to seven
// columns (id, name, value, units, minimum, average, maximum) in a grid
// window on the item's box. The values and statistics are the log's.
#include <type_traits>

#include <wx/weakref.h>

#include "ui/dashboards/DashTableWindow.h"
#include "ui/dashboards/DashboardItem.h"
#include "ui/dashboards/TableRules.h"

class DashboardTable : public DashboardItem {
 public:
  // Without a window: working copies, templates, files read.
  DashboardTable();
  // With a grid window, child of parent (the item's box).
  explicit DashboardTable(wxWindow* parent);
  // Copies the settings; the copy has no window.
  DashboardTable(const DashboardTable& other);
  // Takes the settings, keeps its window and rebuilds it.
  DashboardTable& operator=(const DashboardTable& other);
  ~DashboardTable() override;

  const TableInfo& GetInfo() const { return m_info; }
  TableInfo& GetInfo() { return m_info; }
  DashTableWindow* GetWindow() const { return m_window.get(); }
  void RebuildWindow() override;
  int GetColumnIndexOfType(int32_t type) const { return GetTableColumnIndexOfType(m_info, type); }

  wxSize GetBestSize() const override;
  wxSize GetFittingSize() const override;
  // A new size rebuilds the window: percent widths follow it.
  void SetArea(const wxRect& area) override;
  // The window stays as the screen shows it: the page gets its picture.
  void SetPrintArea(const wxRect& area) override { DashboardItem::SetArea(area); }
  // "id [name], ..."; "(none)" without parameters.
  wxString GetDescription() const override;
  wxArrayString GetParameterIds() const override;
  void UpdateValues() override;
  void DrawStatic(wxDC&) override {}
  // Keeps the window on the area; when printing, draws the grid's picture.
  void DrawDynamic(wxDC& dc) override;
  void ReadXml(YXmlNode element) override;
  void WriteXml(YXmlNode element) const override;

 private:
  TableInfo m_info;
  wxWeakRef<DashTableWindow> m_window;
};
