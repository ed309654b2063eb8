#pragma once
// The map item: every frame, the values of a column and a row parameter
// choose a cell, and the value of a third parameter is taken into that
// cell's statistics. Each cell shows one statistic as text on a three-point
// colour scale, in a grid window on the item's box.
#include <type_traits>

#include <wx/weakref.h>

#include "dashboard-model/MapRules.h"
#include "ui/dashboards/DashMapWindow.h"
#include "ui/dashboards/DashboardItem.h"

class DashboardMap : public DashboardItem {
 public:
  // Without a window: working copies, templates, files read.
  DashboardMap();
  // With a grid window, child of parent (the item's box).
  explicit DashboardMap(wxWindow* parent);
  // Copies the settings; the copy has no window and starts empty.
  DashboardMap(const DashboardMap& other);
  // Takes the settings, keeps its window, and starts empty.
  DashboardMap& operator=(const DashboardMap& other);
  ~DashboardMap() override;

  const MapInfo& GetInfo() const { return m_info; }
  MapInfo& GetInfo() { return m_info; }
  const MapCells& GetCells() const { return m_cells; }
  DashMapWindow* GetWindow() const { return m_window.get(); }

  // Empties the statistics (a preview shows its pattern) and rebuilds the
  // window.
  void ResetCells();
  // The cell of the current frame's column and row values: (column, row),
  // -1 in either for none.
  wxPoint GetCellIndex() const;
  wxString GetCellText(int row, int column) const;
  wxColour GetCellColour(int row, int column) const;

  wxSize GetBestSize() const override;
  wxSize GetFittingSize() const override;
  void SetArea(const wxRect& area) override;
  // The window stays as the screen shows it: the page gets its picture.
  void SetPrintArea(const wxRect& area) override { DashboardItem::SetArea(area); }
  // "cell x column x row [names]"; "(none)" for each missing parameter.
  wxString GetDescription() const override;
  // Column, row and cell-value ids, empty ones too.
  wxArrayString GetParameterIds() const override;
  void ResetValues() override { ResetCells(); }
  void UpdateValues() override;
  void DrawStatic(wxDC& dc) override;
  // Keeps the window on the area; when printing, draws the grid's picture.
  void DrawDynamic(wxDC& dc) override;
  void ReadXml(YXmlNode element) override;
  void WriteXml(YXmlNode element) const override;

 private:
  size_t CellAt(int row, int column) const;

  MapInfo m_info;
  MapCells m_cells;
  wxWindow* m_parent = nullptr;
  wxWeakRef<DashMapWindow> m_window;
};
