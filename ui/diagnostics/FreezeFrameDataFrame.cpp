/*
 * Requests one freeze frame and shows the answer. The button handler posts a command with the
 * chosen frame number; the result comes back later as an event, whose values become rows in the
 * grid. After set-up, both results and clearing go through ShowRows, which sets the rows and the
 * note together so that they agree. The report is built from the grid's cells and therefore
 * matches the screen.
 */
#include "ui/diagnostics/FreezeFrameDataFrame.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/base/AppIdentity.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/TabReportPrintout.h"
#include "ui/diagnostics/DiagnosticGrid.h"
#include "ui/diagnostics/FreezeFrameRules.h"

wxIMPLEMENT_CLASS(FreezeFrameDataFrame, VexdralChildFrame);

wxBEGIN_EVENT_TABLE(FreezeFrameDataFrame, VexdralChildFrame)
  EVT_BUTTON(FreezeFrameDataFrame::kReadId, FreezeFrameDataFrame::OnReadFreezeFrame)
  EVT_UPDATE_UI(FreezeFrameDataFrame::kReadId, FreezeFrameDataFrame::OnUpdateAlwaysEnabled)
  EVT_UPDATE_UI(FreezeFrameDataFrame::kFrameNumberId, FreezeFrameDataFrame::OnUpdateAlwaysEnabled)
wxEND_EVENT_TABLE()

FreezeFrameDataFrame::FreezeFrameDataFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& position, const wxSize& size,
                                           long style)
    : m_shell(shell) {
  Create(parent, id, title, position, size, style);
}

FreezeFrameDataFrame::~FreezeFrameDataFrame() = default;

bool FreezeFrameDataFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                  const wxPoint& position, const wxSize& size, long style) {
  // If the base window cannot be created, these stay null and none of the set-up below runs.
  m_frameNumber = nullptr;
  m_grid = nullptr;
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  DiagnosticGridLayout layout;
  // The layout's rows stay empty: there is nothing to list before the first read.
  layout.columns = GetFreezeFrameColumns();
  layout.rowExtra = 4;
  layout.fitRows = true;
  layout.stretchColumn = kFreezeFrameNameColumn;
  SetUpDiagnosticGrid(m_grid, layout);
  // The note is created visible, so this call is also what hides it at the start.
  ClearReadings();
  // Bound last, when the grid and the note that the handler writes to exist.
  Bind(EVT_OBD_FREEZE_FRAME_DATA, &FreezeFrameDataFrame::OnFreezeFrameData, this);
  return true;
}

void FreezeFrameDataFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* panel = new wxPanel(this, kPanelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
  frameSizer->Add(panel, 1, wxEXPAND);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(top, 0, wxEXPAND);
  top->Add(new wxButton(panel, kReadId, _("Read Freeze Frame Data")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(new wxStaticText(panel, wxID_STATIC, _("Frame Number:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The control's own limits keep the number within 0 to 255, so the read handler sends it without
  // a further check.
  m_frameNumber = new wxSpinCtrl(panel, kFrameNumberId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                 255, 0, "wxSpinCtrl");
  top->Add(m_frameNumber, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Shown when a read finds nothing: an empty grid alone says no more than
  // a read that has not yet been made.
  m_noFrameNote = new wxStaticText(panel, kNoFrameNoteId, _("No freeze frame is stored for this frame number."));
  panelSizer->Add(m_noFrameNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

  m_grid = new wxGrid(panel, kGridId, wxDefaultPosition, wxSize(200, 150),
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, "grid");
  m_grid->SetDefaultColSize(25);
  m_grid->SetDefaultRowSize(25);
  m_grid->SetColLabelSize(25);
  m_grid->SetRowLabelSize(0);
  // These 5 rows and 6 columns are temporary, as SetUpDiagnosticGrid deletes them. The call is
  // still needed first, because a grid has no table to change before it.
  m_grid->CreateGrid(5, 6, wxGrid::wxGridSelectRows);
  panelSizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

// Keeps the button and the frame number usable without a connection; the check is made on the
// click instead.
void FreezeFrameDataFrame::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void FreezeFrameDataFrame::OnReadFreezeFrame(wxCommandEvent&) {
  // Connecting from the main window's prompt does not read: the user asks again.
  if (!m_shell.CheckConnectionForOperation(false)) return;
  // The frame number is taken at the click, so turning the control afterwards does not alter a
  // command already posted.
  m_shell.PostCommand(ObdCmdReadFreezeFrameEvent(int32_t(m_frameNumber->GetValue())));
}

void FreezeFrameDataFrame::OnFreezeFrameData(ObdFreezeFrameDataEvent& event) { UpdateFreezeFrameData(event); }

// Each value gives one row, so no rows means the event carried no values, and that is when the
// note appears.
void FreezeFrameDataFrame::UpdateFreezeFrameData(const ObdFreezeFrameDataEvent& event) {
  const std::vector<DiagnosticTableRow> rows = BuildFreezeFrameRows(event.GetValues(), m_shell.GetPidSelection());
  ShowRows(rows, rows.empty());
}

void FreezeFrameDataFrame::ClearReadings() { ShowRows({}, false); }

// Replaces the whole contents inside a batch, which holds back repainting until the rows, heights
// and widths are settled.
void FreezeFrameDataFrame::ShowRows(const std::vector<DiagnosticTableRow>& rows, bool noFrame) {
  m_grid->BeginBatch();
  if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
  m_grid->AppendRows(int(rows.size()));
  // There is no check against the grid's columns here: a row may have at most as many cells as
  // GetFreezeFrameColumns has entries, six, which is what BuildFreezeFrameRows supplies.
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t column = 0; column < rows[row].size(); ++column)
      m_grid->SetCellValue(int(row), int(column), rows[row][column]);
  // Heights and widths depend on the text, so both are fitted after the cells are filled.
  m_grid->AutoSizeRows();
  FitGridColumns(m_grid, -1, kFreezeFrameNameColumn);
  m_grid->EndBatch();
  m_noFrameNote->Show(noFrame);
  // A hidden note takes no room in the sizer; the new layout gives its space to the grid or takes
  // it back.
  m_noFrameNote->GetParent()->Layout();
  m_grid->Refresh();
  // Paints at once instead of waiting for the next paint event.
  m_grid->Update();
}

wxString FreezeFrameDataFrame::BuildReportBody() const {
  return BuildFreezeFrameReportBody(GetDiagnosticGridRows(m_grid));
}

wxPrintout* FreezeFrameDataFrame::CreatePrintout() {
  return CreateTabReportPrintout(*this, wxString::Format("%s - %s", GetProductName(), _("Freeze Frame Data")),
                                 BuildReportBody());
}
