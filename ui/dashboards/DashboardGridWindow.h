#pragma once
// The window of the map and table items: a panel, child of the item's box,
// filled by one grid. Touching the grid brings the box in front; the panel
// keeps the grid's cursor and selected cells across rebuilds and draws a
// picture of the grid where a child window does not appear (printing).
#include <wx/grid.h>
#include <wx/panel.h>

// The cell alignment of a stored code: 0 left, 1 centred, else right.
int GridHorizontalAlignment(int64_t code);

// The grid of a map or table item.
class DashboardGrid : public wxGrid {
 public:
  DashboardGrid() = default;
  DashboardGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

 private:
  // The mouse, label, size, selection and editor events raise the box, then
  // the panel, and continue to the grid's own handling.
  void OnGridEvent(wxEvent& event);
  // The item moves the cursor on every value (a cell selection): that
  // raises nothing.

  wxDECLARE_DYNAMIC_CLASS(DashboardGrid);
};

class DashboardGridWindow : public wxPanel {
 public:
  // Window id 10305; the grid has id 10306 and starts 5 x 5, read-only.
  explicit DashboardGridWindow(wxWindow* parent);

  wxGrid* GetGrid() const { return m_grid; }

  // A rebuild opens the batch, remembers the cursor and the selected cells
  // and empties the grid; finishing puts back the cursor and the cells that
  // still exist, closes the batch and repaints.
  void BeginRebuild();
  void FinishRebuild();

  // Puts the window on area when it is elsewhere; true when it moved.
  bool KeepOn(const wxRect& area);
  // A picture of the grid in the area of dc, as the window shows it scaled
  // to the area, but whole and without the cursor: labels, cells and grid
  // lines over a fill of the colour.
  void DrawSnapshot(wxDC& dc, const wxRect& area, const wxColour& fill) const;
  // The size of the whole grid, labels included, at its current column
  // widths and row heights.
  wxSize GetGridExtent() const;

 protected:
  // Room around a text in a cell or a label: the grid's own margins and the
  // label's border.
  static constexpr int kTextPadding = 10;
  // The width of the text in the font, as the grid draws it.
  int TextWidth(const wxString& text, const wxFont& font) const;

 private:
  DashboardGrid* m_grid = nullptr;
  wxGridCellCoords m_cursor;
  wxGridCellCoordsArray m_selected;
};
