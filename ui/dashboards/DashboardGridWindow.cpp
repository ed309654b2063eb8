#include "ui/dashboards/DashboardGridWindow.h"

#include <wx/dc.h>

#include <algorithm>
#include <wx/sizer.h>

namespace {

const wxWindowID kItemWindowId = 10305;
const wxWindowID kGridId = 10306;

bool Contains(const wxGrid& grid, const wxGridCellCoords& cell) {
  return cell.GetRow() >= 0 && cell.GetCol() >= 0 && cell.GetRow() < grid.GetNumberRows() &&
         cell.GetCol() < grid.GetNumberCols();
}

}  // namespace

int GridHorizontalAlignment(int64_t code) {
  if (code == 0) return wxALIGN_LEFT;
  return code == 1 ? wxALIGN_CENTRE : wxALIGN_RIGHT;
}

wxIMPLEMENT_DYNAMIC_CLASS(DashboardGrid, wxGrid);

DashboardGrid::DashboardGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                             long style)
    : wxGrid(parent, id, position, size, style) {
  const wxEventType raising[] = {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_CELL_RIGHT_CLICK, wxEVT_GRID_CELL_LEFT_DCLICK,
        wxEVT_GRID_CELL_RIGHT_DCLICK, wxEVT_GRID_LABEL_LEFT_CLICK, wxEVT_GRID_LABEL_RIGHT_CLICK,
        wxEVT_GRID_LABEL_LEFT_DCLICK, wxEVT_GRID_LABEL_RIGHT_DCLICK, wxEVT_GRID_CELL_CHANGED, wxEVT_GRID_EDITOR_HIDDEN,
        wxEVT_GRID_EDITOR_SHOWN, wxEVT_GRID_COL_SIZE, wxEVT_GRID_ROW_SIZE, wxEVT_GRID_RANGE_SELECTED,
        wxEVT_GRID_EDITOR_CREATED, wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN};
  for (wxEventType type : raising) Bind(wxEventTypeTag<wxEvent>(type), &DashboardGrid::OnGridEvent, this);
}


void DashboardGrid::OnGridEvent(wxEvent& event) {
  if (wxWindow* panel = GetParent()) {
    if (wxWindow* box = panel->GetParent()) box->Raise();
    panel->Raise();
  }
  event.Skip();
}

DashboardGridWindow::DashboardGridWindow(wxWindow* parent) {
  Create(parent, kItemWindowId, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "panel");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_grid = new DashboardGrid(this, kGridId, wxDefaultPosition, wxSize(200, 150), wxHSCROLL | wxVSCROLL | wxCLIP_CHILDREN);
  m_grid->SetDefaultColSize(50);
  m_grid->SetDefaultRowSize(25);
  m_grid->SetColLabelSize(25);
  m_grid->SetRowLabelSize(50);
  m_grid->CreateGrid(5, 5, wxGrid::wxGridSelectCells);
  sizer->Add(m_grid, 1, wxEXPAND | wxALL, 0);
  sizer->Fit(this);
  sizer->SetSizeHints(this);
  Centre(wxBOTH);
  m_grid->EnableEditing(false);
}

void DashboardGridWindow::BeginRebuild() {
  m_grid->BeginBatch();
  m_selected = m_grid->GetSelectedCells();
  m_cursor = wxGridCellCoords(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
  m_grid->ClearGrid();
  if (m_grid->GetNumberCols() > 0) m_grid->DeleteCols(0, m_grid->GetNumberCols());
  if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
}

void DashboardGridWindow::FinishRebuild() {
  if (Contains(*m_grid, m_cursor)) m_grid->SetGridCursor(m_cursor);
  for (size_t i = 0; i < m_selected.GetCount(); ++i)
    if (Contains(*m_grid, m_selected[i])) m_grid->SelectBlock(m_selected[i], m_selected[i], true);
  m_selected.Clear();
  m_grid->EndBatch();
  m_grid->Refresh(true);
  m_grid->Update();
  Refresh(true);
  Update();
}

bool DashboardGridWindow::KeepOn(const wxRect& area) {
  if (GetRect() == area) return false;
  SetSize(area, wxSIZE_AUTO);
  return true;
}

wxSize DashboardGridWindow::GetGridExtent() const {
  wxSize extent(m_grid->GetRowLabelSize(), m_grid->GetColLabelSize());
  for (int c = 0; c < m_grid->GetNumberCols(); ++c) extent.x += m_grid->GetColSize(c);
  for (int r = 0; r < m_grid->GetNumberRows(); ++r) extent.y += m_grid->GetRowSize(r);
  return extent;
}

int DashboardGridWindow::TextWidth(const wxString& text, const wxFont& font) const {
  int width = 0, height = 0;
  m_grid->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return width;
}

void DashboardGridWindow::DrawSnapshot(wxDC& dc, const wxRect& area, const wxColour& fill) const {
  if (area.width <= 0 || area.height <= 0) return;
  wxDCClipper clip(dc, area);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(fill));
  dc.DrawRectangle(area);
  const int rows = m_grid->GetNumberRows();
  const int columns = m_grid->GetNumberCols();
  if (rows <= 0 || columns <= 0) return;
  // The grid as its window shows it, grown or shrunk with the window to the
  // area on the device; a grid larger than its window (scrolled on screen)
  // shows whole. The grid's own drawing of every cell and label, without
  // the cursor and the selection, takes its size in the device's pixels and
  // draws onto them, so that a page's finer device gets sharp text.
  double deviceX = 1, deviceY = 1;
  dc.GetUserScale(&deviceX, &deviceY);
  const wxSize grid = GetGridExtent();
  const wxSize shown(std::max(GetSize().x, grid.x), std::max(GetSize().y, grid.y));
  const double scale = std::min(area.width * deviceX / shown.x, area.height * deviceY / shown.y);
  m_grid->Render(dc, area.GetTopLeft(), wxSize(int(grid.x * scale), int(grid.y * scale)), wxGridCellCoords(0, 0),
                 wxGridCellCoords(rows - 1, columns - 1), wxGRID_DRAW_DEFAULT);
}
