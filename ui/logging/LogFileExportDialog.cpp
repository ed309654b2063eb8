/*
 * Turns the ticks in two check lists into a preview grid and writes the same cells to a CSV file.
 * Creation lays out the controls, gives the grid its table over the port, then fills the lists,
 * whose positions double as indexes into the column descriptions handed to the table. A changed
 * tick rebuilds the preview's header rows and columns from scratch. The export passes that very
 * table to the writer, so the ticks on screen decide what the file holds. The port must outlive
 * the grid, because the table computes its cells from it.
 */
#include "ui/logging/LogFileExportDialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/base/FileFailure.h"
#include "app/status/StatusReporter.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/DisplayFit.h"
#include "ui/logging/CsvExportWriter.h"
#include "ui/logging/LogExportPort.h"
#include "ui/logging/LogFileExportTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(LogFileExportDialog, wxDialog);

namespace {

// The preview's columns fit their labels, the header rows and the first
// frames: measuring every frame of a long log would stall each tick.
constexpr int kMeasuredRows = kExportHeaderKindCount + 50;

}  // namespace

LogFileExportDialog::LogFileExportDialog() = default;

// The port has to be in place before Create runs, which dereferences it for the table and for the
// parameter list.
LogFileExportDialog::LogFileExportDialog(std::unique_ptr<LogExportPort> port, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& position, const wxSize& size,
                                         long style)
    : m_port(std::move(port)) {
  Create(parent, id, caption, position, size, style);
}

// m_port is a member, so it would be gone before the wxDialog base destroys its child windows;
// that is why the grid goes here by hand. A dialog made by the default constructor has no grid.
LogFileExportDialog::~LogFileExportDialog() {
  // The grid's table reads the port until the grid is gone.
  if (m_grid) m_grid->Destroy();
}

bool LogFileExportDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                 const wxSize& size, long style) {
  // Command events of the lists and buttons stop at this dialog instead of travelling on to the
  // parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  // The order of these calls matters: the table needs the grid, and filling the parameter list
  // hands its columns to the table.
  CreateControls();
  SetupPreviewGrid();
  FillHeaderRowList();
  FillParameterList();
  // Sized from the lists' and the preview's least sizes, not from the log:
  // a long log would make the preview, and the dialog, taller than the screen.
  GetSizer()->SetSizeHints(this);
  FitInsideDisplay(this);
  Centre();
  Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { RefreshPreview(); }, kHeaderRowListId);
  Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { RefreshPreview(); }, kParameterListId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TickAllParameters(true); }, kSelectAllId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TickAllParameters(false); }, kClearAllId);
  Bind(wxEVT_BUTTON, &LogFileExportDialog::OnExport, this, kExportId);
  // A file without a column would hold nothing but empty lines.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_grid->GetNumberCols() > 0); }, kExportId);
  return true;
}

void LogFileExportDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, 5);

  auto* lists = new wxBoxSizer(wxVERTICAL);
  row->Add(lists, 1, wxEXPAND | wxALL, 5);
  lists->Add(new wxStaticText(this, wxID_STATIC, _("Special Rows:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_headerRows = new wxCheckListBox(this, kHeaderRowListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
  lists->Add(m_headerRows, 0, wxEXPAND | wxALL, 5);
  lists->Add(new wxStaticText(this, wxID_STATIC, _("Parameter List:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_parameters = new wxCheckListBox(this, kParameterListId, wxDefaultPosition, wxDLG_UNIT(this, wxSize(-1, 80)), 0,
                                    nullptr, wxLB_SINGLE);
  lists->Add(m_parameters, 1, wxEXPAND | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  buttons->Add(new wxButton(this, kSelectAllId, _("Select All")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, kClearAllId, _("Clear All")), 0, wxALL, 5);

  auto* preview = new wxBoxSizer(wxVERTICAL);
  // Lists and preview share the width 1 to 3: of 800 pixels the preview gets about 600, as long as
  // the least sizes allow it.
  row->Add(preview, 3, wxEXPAND | wxALL, 5);
  preview->Add(new wxStaticText(this, wxID_STATIC, _("Preview:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_grid = new wxGrid(this, kPreviewGridId, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER,
                      "grid");
  m_grid->SetDefaultColSize(50);
  m_grid->SetDefaultRowSize(25);
  m_grid->SetColLabelSize(25);
  m_grid->SetRowLabelSize(50);
  // A preview: Tab goes on to the next control instead of the next cell,
  // also while the grid has no cell to go to.
  m_grid->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    // Ctrl+Tab and keys other than Tab keep their normal handling through Skip.
    if (key.GetKeyCode() != WXK_TAB || key.ControlDown()) {
      key.Skip();
      return;
    }
    const bool back = key.ShiftDown();
    // Siblings come in creation order, so Shift+Tab reaches "Clear All" and Tab reaches "Export".
    // A disabled control is passed over: with no column ticked, Tab lands on "Close". If nothing
    // can take the focus, the key is swallowed and the focus stays in the grid.
    for (wxWindow* next = back ? m_grid->GetPrevSibling() : m_grid->GetNextSibling(); next;
         next = back ? next->GetPrevSibling() : next->GetNextSibling()) {
      if (next->CanAcceptFocusFromKeyboard()) {
        next->SetFocus();
        return;
      }
    }
  });
  m_grid->SetMinSize(wxDLG_UNIT(this, wxSize(240, 120)));
  preview->Add(m_grid, 1, wxEXPAND | wxALL, 5);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  top->Add(bottom, 0, wxEXPAND | wxALL, 5);
  // The stretching spacer takes the spare width and keeps both buttons at the right edge.
  bottom->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  bottom->Add(new wxButton(this, kExportId, _("Export")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  bottom->Add(new wxButton(this, wxID_CANCEL, _("&Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void LogFileExportDialog::SetupPreviewGrid() {
  m_table = new LogFileExportTable(*m_port);
  // With true the grid owns the table and deletes it, so m_table is valid just as long as the grid
  // is.
  m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);
  m_grid->EnableEditing(false);
  wxClientDC dc(m_grid);
  dc.SetFont(m_grid->GetFont());
  const int height = dc.GetTextExtent("0000").GetHeight();
  // The frame rows exist since SetTable, so true is needed to resize them too and not just rows
  // added later.
  m_grid->SetDefaultRowSize(height + 4, true);
  m_grid->SetColLabelSize(height + 4);
  // The row labels are hidden but still in use: the table finds a header row's kind by its label.
  m_grid->SetRowLabelSize(0);
  m_grid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
  // The last column fills the preview as the dialog grows.
  KeepGridColumnsFitted(m_grid, kMeasuredRows);
}

void LogFileExportDialog::FillHeaderRowList() {
  // The translated text is more than a caption: RefreshPreview copies it into the row label, from
  // which the table works out the kind again. Both sides must use the same wording.
  for (int kind = 0; kind < kExportHeaderKindCount; ++kind)
    m_headerRows->Append(wxGetTranslation(ExportHeaderLabel(static_cast<ExportHeaderKind>(kind))));
  // Every special row shows: a hidden "Units" row left columns of one PID
  // in different units under the same name.
  m_headerRows->SetMinSize(m_headerRows->GetBestSize());
}

// Item i of the list box and entry i of the columns describe the same thing, and RefreshPreview
// passes bare positions to the table. Sorting or filtering the list box alone would put values
// under the wrong names.
void LogFileExportDialog::FillParameterList() {
  LogExportPort& port = *m_port;
  ExportParameterList list = BuildExportParameterList(
      port.GetUniqueIds(), [&port](const wxString& id, PidInfoRecord& record) { return port.FindPidInfo(id, record); });
  for (const wxString& item : list.items) m_parameters->Append(item);
  m_columns = std::move(list.columns);
  m_table->SetColumnInfo(m_columns);
}

// Rebuilds the preview from the ticks instead of patching it. The grid stays frozen and batched
// throughout, because labels, columns and checked positions disagree until the last of them is
// set.
void LogFileExportDialog::RefreshPreview() {
  m_grid->Freeze();
  m_grid->BeginBatch();
  // Only the header rows go: the table keeps its frame rows.
  if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
  int headerRows = 0;
  for (unsigned int i = 0; i < m_headerRows->GetCount(); ++i) {
    if (!m_headerRows->IsChecked(i)) continue;
    m_grid->AppendRows(1);
    // All earlier header rows are gone by now and new ones go in front of the frames, so the
    // running count is the new row's index.
    m_grid->SetRowLabelValue(headerRows++, m_headerRows->GetString(i));
  }
  if (m_grid->GetNumberCols() > 0) m_grid->DeleteCols(0, m_grid->GetNumberCols());
  std::vector<uint32_t> ticked;
  for (unsigned int i = 0; i < m_parameters->GetCount(); ++i) {
    if (!m_parameters->IsChecked(i)) continue;
    m_grid->AppendCols(1);
    m_grid->SetColLabelValue(m_grid->GetNumberCols() - 1, m_parameters->GetString(i));
    ticked.push_back(i);
  }
  // This has to precede the fit, which measures cell texts: with the earlier positions the new
  // columns would still yield the previous items' values.
  m_table->SetCheckedColumns(ticked);
  FitGridColumns(m_grid, kMeasuredRows);
  m_grid->EndBatch();
  m_grid->Thaw();
  m_grid->Refresh();
}

void LogFileExportDialog::TickAllParameters(bool ticked) {
  // Check sends no event, so ticking many items costs one refresh, made explicitly after the loop.
  for (unsigned int i = 0; i < m_parameters->GetCount(); ++i) m_parameters->Check(i, ticked);
  RefreshPreview();
}

void LogFileExportDialog::OnExport(wxCommandEvent&) {
  wxString path;
  // Cancelling the choice of a file ends the export without a message.
  if (!m_port->ChooseOutputPath(this, path)) return;
  CsvFileResult result;
  {
    // The inner scope ends the progress report before a message box can open.
    StatusReporter reporter(YString(_("Exporting Logged Data").utf8_str().data()), 100, 0, false);
    // The writer gets the table, not the grid, so the file covers all the table's frames and not
    // just the rows measured for the column widths. Success shows no message, and the dialog stays
    // open for another export.
    result = WriteCsvFile(*m_table, path.utf8_string(), [&reporter](int percent) { reporter.SetProgress(percent); });
  }
  if (result == CsvFileResult::OpenFailed)
    wxMessageBox(_("Failed to open output file!"), _("Error"), wxOK | wxICON_ERROR, this);
  else if (result == CsvFileResult::WriteFailed)
    wxMessageBox(DescribeSaveFailure(_("Failed to write output file!"), path), _("Error"),
                 wxOK | wxICON_ERROR, this);
}

DialogResult RunLogFileExportDialog(ShellContext& shell, const DialogRequest& request) {
  // The dialog lives on the stack and owns the port made here, so both are gone when the runner
  // returns.
  LogFileExportDialog dialog(CreateProgramLogExportPort(shell), request.parent, request.id, request.title,
                             request.position, request.size, request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}
