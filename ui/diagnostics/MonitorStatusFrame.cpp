/*
 * Requests the monitor status and shows it in two grids, one for continuous and one for
 * non-continuous monitors. The button handler posts a command; the answer arrives later as an
 * event and goes to UpdateMonitorStatus, which splits the record's single array over both grids.
 * Clearing takes the same path with a default record. The names are written once during set-up,
 * and later updates touch just the status cells, so the rows must exist before the first update.
 */
#include "ui/diagnostics/MonitorStatusFrame.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/base/AppIdentity.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/TabReportPrintout.h"
#include "ui/diagnostics/DiagnosticGrid.h"
#include "ui/diagnostics/MonitorStatusRules.h"

wxIMPLEMENT_CLASS(MonitorStatusFrame, VexdralChildFrame);

wxBEGIN_EVENT_TABLE(MonitorStatusFrame, VexdralChildFrame)
  EVT_BUTTON(MonitorStatusFrame::kReadId, MonitorStatusFrame::OnReadMonitorStatus)
  EVT_UPDATE_UI(MonitorStatusFrame::kReadId, MonitorStatusFrame::OnUpdateReadMonitorStatus)
wxEND_EVENT_TABLE()

MonitorStatusFrame::MonitorStatusFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  Create(parent, id, title, position, size, style);
}

MonitorStatusFrame::~MonitorStatusFrame() = default;

bool MonitorStatusFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                const wxPoint& position, const wxSize& size, long style) {
  // On failure both grids stay null and the result event is not bound.
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  for (const bool continuous : {true, false}) {
    DiagnosticGridLayout layout;
    layout.columns = GetMonitorStatusColumns();
    layout.rows = GetMonitorRows(continuous);
    layout.defaultAlignment = wxALIGN_LEFT;
    layout.stretchColumn = kNameColumn;
    // Puts in the monitor names and a first status text, giving UpdateMonitorStatus the rows it
    // writes to.
    SetUpDiagnosticGrid(continuous ? m_continuous : m_nonContinuous, layout);
    // Has to follow the set-up, which fixes the row and label heights that are added up here.
    ShowEveryRow(continuous ? m_continuous : m_nonContinuous);
  }
  // The status cells already hold text; this also gives them their background and fits the columns
  // to them.
  ClearReadings();
  // The panel scrolls over the grids at their new heights.
  m_panel->GetSizer()->Fit(m_panel);
  Layout();
  // Bound last, so that a result finds both grids ready.
  Bind(EVT_OBD_MONITOR_STATUS, &MonitorStatusFrame::OnMonitorStatus, this);
  return true;
}

void MonitorStatusFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* panel = new wxScrolledWindow(this, kPanelId, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "panel");
  m_panel = panel;
  // A scrolled window does not scroll until it has a rate; this one moves in steps of one pixel.
  panel->SetScrollRate(1, 1);
  frameSizer->Add(panel, 1, wxEXPAND);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);
  panelSizer->Add(new wxButton(panel, kReadId, _("Read Monitor Status"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button"),
                  0, wxLEFT | wxRIGHT | wxTOP, 5);
  // Adds a captioned box with a grid to the panel's sizer, so the order of the calls is the order
  // from top to bottom.
  const auto addGrid = [&](const wxString& caption, wxWindowID id, const wxSize& size) {
    auto* box = new wxStaticBoxSizer(
        new wxStaticBox(panel, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
    panelSizer->Add(box, 0, wxEXPAND | wxALL, 5);
    // The grid is the box's sibling: a box holding it would ask for the
    // grid's widest size so far, and the grid could grow with the tab but
    // never shrink back.
    auto* grid = new wxGrid(panel, id, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "grid");
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    // The 5 by 5 cells are temporary: the set-up deletes them, but needs the table that this call
    // creates.
    grid->CreateGrid(5, 5, wxGrid::wxGridSelectRows);
    // With proportion 0 the grid follows the tab's width but keeps its minimum height, which
    // ShowEveryRow sets.
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    return grid;
  };
  m_continuous = addGrid(_("Continuous Monitors"), kContinuousGridId, wxSize(350, 100));
  m_nonContinuous = addGrid(_("Non-Continuous Monitors"), kNonContinuousGridId, wxSize(350, 160));
  panelSizer->Fit(panel);
}

void MonitorStatusFrame::ShowEveryRow(wxGrid* grid) {
  // Rows take their height from the font once the grid is set up: the
  // grid's first size (a fixed 100 or 160 pixels) would hide the last rows
  // behind a scroll bar of their own.
  int height = grid->GetColLabelSize() + grid->GetWindowBorderSize().y;
  // For example, a label of 20, borders of 2 and four rows of 18 give 20 + 2 + 72 = 94 pixels.
  for (int row = 0; row < grid->GetNumberRows(); ++row) height += grid->GetRowSize(row);
  grid->SetMinSize(wxSize(grid->GetSize().x, height));
}

// The button stays enabled while disconnected, since the click handler checks the connection.
void MonitorStatusFrame::OnUpdateReadMonitorStatus(wxUpdateUIEvent& event) { event.Enable(true); }

void MonitorStatusFrame::OnReadMonitorStatus(wxCommandEvent&) {
  // Passing false means that connecting from the prompt does not start the read; the user has to
  // click again.
  if (!m_shell.CheckConnectionForOperation(false)) return;
  m_shell.PostCommand(ObdCmdReadMonitorStatusEvent());
}

void MonitorStatusFrame::OnMonitorStatus(ObdMonitorStatusEvent& event) { UpdateMonitorStatus(event.GetMonitorStatus()); }

void MonitorStatusFrame::ClearReadings() { UpdateMonitorStatus(ObdiiMonitorStatus{}); }

// Walks the record in its own order, which is also the order of the names, so each state lands
// beside its monitor.
void MonitorStatusFrame::UpdateMonitorStatus(const ObdiiMonitorStatus& status) {
  for (uint32_t i = 0; i < OBDII_MONITOR_COUNT; ++i) {
    const bool continuous = i < kContinuousMonitorCount;
    // Rows restart at 0 in the second grid: were kContinuousMonitorCount 4, index 3 would go to
    // row 3 of the first grid and index 4 to row 0 of the second.
    SetMonitorStatusCell(continuous ? m_continuous : m_nonContinuous,
                         int(continuous ? i : i - kContinuousMonitorCount), kStatusColumn, status.state[i]);
  }
  // The status texts differ in length, so the widths are fitted again after each update.
  FitGridColumns(m_continuous, -1, kNameColumn);
  FitGridColumns(m_nonContinuous, -1, kNameColumn);
}

void MonitorStatusFrame::SetMonitorStatusCell(wxGrid* grid, int row, int column, int32_t state) {
  const MonitorCell cell = GetMonitorCell(state);
  grid->SetCellValue(row, column, cell.text);
  // A new attribute replaces the cell's earlier one, and the grid takes over the reference. It is
  // set for white cells too, or the green or red of the last reading would remain. It holds just
  // the background, so the alignment still comes from the column.
  auto* attribute = new wxGridCellAttr;
  attribute->SetBackgroundColour(wxColour(cell.red, cell.green, cell.blue));
  grid->SetAttr(row, column, attribute);
}

wxString MonitorStatusFrame::BuildReportBody() const {
  // Both arguments have the same type, so the compiler would not notice a swap that put the rows
  // under the wrong headings.
  return BuildMonitorStatusReportBody(GetDiagnosticGridRows(m_continuous), GetDiagnosticGridRows(m_nonContinuous));
}

wxPrintout* MonitorStatusFrame::CreatePrintout() {
  // The body is built now, so the printout holds the readings shown at this moment.
  return CreateTabReportPrintout(*this, wxString::Format(_("%s - Monitor Status"), GetProductName()),
                                 BuildReportBody());
}
