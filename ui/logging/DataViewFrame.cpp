/*
 * Shows the log's current frame as a grid, or an instruction panel while there are no rows. Data
 * takes two paths: RebuildGrid makes all the rows anew from the log, and UpdatePidRow changes the
 * cells of one row as a live value arrives. Both keep m_rows equal to the grid's text, which lets
 * cells be compared without asking the grid and lets the report be built from m_rows alone.
 * m_shown remembers what the last rebuild showed; the event handlers only invalidate it where a
 * later UpdateView is to do the work.
 */
#include "ui/logging/DataViewFrame.h"

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/html/htmprint.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/base/AppIdentity.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/TabReportPrintout.h"

namespace {

const char* const kOverlayTexts[] = {
    wxTRANSLATE("There is no data to display."),
    wxTRANSLATE("To view live or previously recorded sensor data, please\nstart data logging by clicking the monitor "
                "or record\nbuttons on the toolbar below, or open a previously\nsaved log file."),
    wxTRANSLATE("To select which parameters to monitor or record, please\ngo to the PID Config tab to change the PID "
                "selector or\nmanage PID settings."),
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DataViewOverlay, wxPanel);

DataViewOverlay::DataViewOverlay(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 long style) {
  Create(parent, id, position, size, style);
}

bool DataViewOverlay::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                             long style) {
  if (!wxPanel::Create(parent, id, position, size, style, "panel")) return false;
  CreateControls();
  // The panel takes its size from the texts just added, so fitting must follow CreateControls, and
  // centring must follow fitting.
  GetSizer()->Fit(this);
  Centre();
  return true;
}

void DataViewOverlay::CreateControls() {
  SetBackgroundColour(wxColour(255, 255, 255));
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(outer);
  auto* column = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  for (const char* text : kOverlayTexts) {
    auto* label = new wxStaticText(this, wxID_STATIC, wxGetTranslation(text));
    label->SetForegroundColour(wxColour(255, 0, 0));
    column->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  }
}

wxBEGIN_EVENT_TABLE(DataViewFrame, VexdralChildFrame)
  EVT_SIZE(DataViewFrame::OnSize)
wxEND_EVENT_TABLE()

DataViewFrame::DataViewFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                             const wxPoint& position, const wxSize& size, long style)
    : DataViewFrame(shell, CreateProgramLoggingWindowPort(shell), parent, id, title, position, size, style) {}

DataViewFrame::DataViewFrame(ShellContext& shell, std::unique_ptr<LoggingWindowPort> port,
                             wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                             const wxPoint& position, const wxSize& size, long style)
    : m_port(std::move(port)), m_shell(shell) {
  VexdralChildFrame::Create(parent, id, title, position, size, style);
  CreateControls();
  // CreateControls makes the grid with five blank rows. They go at once, so that HasValueRows is
  // false and UpdateOverlay shows the instructions until a log supplies rows.
  m_grid->DeleteRows(0, m_grid->GetNumberRows());
  for (int column = 0; column < kDataViewColumnCount; ++column) {
    m_grid->SetColLabelValue(column, wxGetTranslation(kDataViewColumns[column].label));
    m_grid->SetColMinimalWidth(column, kDataViewColumns[column].width);
  }
  m_grid->EnableEditing(false);
  m_grid->SetGridCursor(0, 0);
  m_grid->SetCellHighlightPenWidth(0);
  m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int column = 0; column < kDataViewColumnCount; ++column) {
    if (!kDataViewColumns[column].rightAligned) continue;
    // The grid takes over the reference to the attribute, so each column gets a new one and none
    // is released here.
    auto* attribute = new wxGridCellAttr;
    attribute->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColAttr(column, attribute);
  }
  wxClientDC dc(m_grid);
  dc.SetFont(m_grid->GetDefaultCellFont());
  // Rows and column header share one height taken from the cell font: text 15 pixels high gives
  // 19.
  const int height = dc.GetTextExtent("0000").GetHeight() + 4;
  m_grid->SetDefaultRowSize(height, true);
  m_grid->SetColLabelSize(height);
  m_grid->DisableDragRowSize();
  m_grid->AutoSizeRows(true);
  // Columns as wide as their texts; the last one fills the tab.
  KeepGridColumnsFitted(m_grid, -1, kNameColumn);
  UpdateOverlay();
}

DataViewFrame::~DataViewFrame() = default;

void DataViewFrame::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_grid = new wxGrid(this, kGridId, wxDefaultPosition, wxSize(200, 150), wxHSCROLL | wxVSCROLL, "grid");
  m_grid->SetDefaultColSize(50);
  m_grid->SetDefaultRowSize(25);
  m_grid->SetColLabelSize(25);
  m_grid->SetRowLabelSize(0);
  m_grid->CreateGrid(5, kDataViewColumnCount, wxGrid::wxGridSelectRows);
  sizer->Add(m_grid, 1, wxEXPAND, 0);
  m_overlay = new DataViewOverlay(this, kOverlayId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  sizer->Add(m_overlay, 1, wxEXPAND, 5);
}

bool DataViewFrame::HasValueRows() const { return m_grid->GetNumberRows() > 0; }

void DataViewFrame::OnPidValue(const PidValue& value) {
  // Outside the live modes, such as playback, the table belongs to the played frame, and an
  // incoming value must not overwrite it.
  if (!FollowsLiveValues(m_shell.GetLoggingMode())) return;
  // The statistics move with every recorded value: the next refresh rebuilds.
  m_shown.valid = false;
  UpdatePidRow(value);
}

void DataViewFrame::OnPidListChanged() {
  // Marking the view stale is what forces the rebuild; UpdateView(false) alone would skip it when
  // frame and counts are unchanged.
  m_shown.valid = false;
  UpdateView(false);
}

// A session's end turns the statistics from those of every value that came
// to those of the stored frames, on the same frame: the next refresh
// rebuilds.
void DataViewFrame::OnLoggingStateChanged(int /*state*/) { m_shown.valid = false; }

// Another file can have the same frame number and counts as the last one, so the comparison in
// RebuildGrid could not tell them apart.
void DataViewFrame::OnLogFileOpened() { m_shown.valid = false; }

void DataViewFrame::OnConfigurationChanged() { m_shown.valid = false; }

void DataViewFrame::UpdateView(bool pidListChanged) {
  if (pidListChanged) m_shown.valid = false;
  RebuildGrid();
  UpdateOverlay();
}

void DataViewFrame::RebuildGrid() {
  LogFileDocument* log = m_shell.GetLogFileDocument();
  // Starts out invalid and stays so without a log. An invalid state never matches the last one, so
  // closing the log always gets through to clearing the table.
  Shown now;
  if (log) {
    now.valid = true;
    now.frameCount = log->GetFrameCount();
    now.frame = log->GetCurrentFrame();
    now.valueCount = log->GetCurrentValueCount();
  }
  // The value count is compared as well because a frame can gain values while its number stays the
  // same: frame 7 with 3 values and then with 4 is a new view.
  if (now.valid && m_shown.valid && now.frame == m_shown.frame && now.frameCount == m_shown.frameCount &&
      now.valueCount == m_shown.valueCount)
    return;
  m_shown = now;
  m_rows = log ? BuildDataViewRows(*log, m_shell.GetPidSelection(), m_port->GetLanguageCode())
               : std::vector<DataViewRow>();
  WriteRows();
}

void DataViewFrame::WriteRows() {
  // Painting is held back until EndBatch, so half-written rows do not show.
  m_grid->BeginBatch();
  const int rows = static_cast<int>(m_rows.size());
  const int present = m_grid->GetNumberRows();
  // Only the difference is added or removed: going from 12 rows to 9 deletes 3 starting at index
  // 9, going from 5 to 8 appends 3. The rows that stay are overwritten below.
  if (present > rows) m_grid->DeleteRows(rows, present - rows, false);
  if (present < rows) m_grid->AppendRows(rows - present, false);
  m_grid->SetCellHighlightPenWidth(0);
  for (int r = 0; r < rows; ++r)
    for (int column = 0; column < kDataViewColumnCount; ++column) m_grid->SetCellValue(r, column, m_rows[r][column]);
  SizeRows();
  // NoteLongerTexts stands first so that it runs in either case; behind the || it would be skipped
  // when the row count changed, and m_longest would keep the old table's lengths.
  if (NoteLongerTexts(present != rows) || present != rows) FitGridColumns(m_grid, -1, kNameColumn);
  m_grid->EndBatch();
  m_grid->Refresh(true);
}

// Every cell is drawn in the grid's one font, so rows of single-line texts
// are all as tall as the first: measuring that one row instead of every
// cell keeps a rebuild of hundreds of rows cheap. Each row keeps the height
// as its minimum.
void DataViewFrame::SizeRows() {
  if (m_rows.empty()) return;
  for (const DataViewRow& row : m_rows) {
    for (const wxString& text : row) {
      // One text with a line break is enough to make row heights differ, so every row is then
      // measured by itself.
      if (text.find('\n') != wxString::npos) {
        m_grid->AutoSizeRows(true);
        return;
      }
    }
  }
  m_grid->AutoSizeRow(0, true);
  const int height = m_grid->GetRowSize(0);
  // Resizes the rows already there and sets the height that rows appended later start with.
  m_grid->SetDefaultRowSize(height, true);
  for (int r = 0; r < m_grid->GetNumberRows(); ++r) m_grid->SetRowMinimalHeight(r, height);
}

bool DataViewFrame::NoteLongerTexts(bool reset) {
  // Forgetting the old lengths lets the columns shrink again for a table of different rows;
  // without a reset the lengths only grow.
  if (reset) m_longest.fill(0);
  bool longer = false;
  for (const DataViewRow& row : m_rows) {
    for (size_t column = 0; column < row.size(); ++column) {
      if (row[column].length() <= m_longest[column]) continue;
      m_longest[column] = row[column].length();
      longer = true;
    }
  }
  return longer;
}

void DataViewFrame::UpdatePidRow(const PidValue& value) {
  const int row = FindExistingRow(m_rows, wxString::FromUTF8(value.uniqueId.c_str()));
  // A PID without a row is left for the next rebuild, which OnPidValue has already made due. The
  // second test keeps the index inside the grid as well as m_rows.
  if (row < 0 || row >= m_grid->GetNumberRows()) return;
  PidInfoRecord info{};
  const PidSelection* selection = m_shell.GetPidSelection();
  const PidInfoRecord* record = selection && selection->FindPidInfo(value.uniqueId.c_str(), info) ? &info : nullptr;
  // The value comes with the statistics that count it (the worker recorded
  // it before handing it on): a row never shows a value outside its Min and
  // Max.
  DataViewRow shown = m_rows[row];
  shown[kValueColumn] = FormatDataViewNumber(value, record, m_port->GetLanguageCode());
  if (LogFileDocument* log = m_shell.GetLogFileDocument())
    FillStatisticCells(*log, shown[kPidColumn], record, m_port->GetLanguageCode(), shown);
  // Values arrive by the hundred per second: only what changed is marked for
  // the next paint, and nothing is drawn here. The grid's own SetCellValue
  // would repaint the whole row.
  bool longer = false;
  // Starts at the value column, as the columns before it identify the PID and do not change with
  // its value.
  for (int column = kValueColumn; column < kDataViewColumnCount; ++column) {
    const wxString& text = shown[column];
    if (text == m_rows[row][column]) continue;
    m_rows[row][column] = text;
    // Written straight to the table, so m_rows has to be updated along with it; a cell changed in
    // one place only would be wrongly skipped next time.
    m_grid->GetTable()->SetValue(row, column, text);
    m_grid->RefreshBlock(row, column, row, column == kValueColumn ? LastValueTextColumn(m_rows[row]) : column);
    if (text.length() > m_longest[column]) {
      m_longest[column] = text.length();
      longer = true;
    }
  }
  if (longer) FitGridColumns(m_grid, -1, kNameColumn);
  // The updated cell is the framed current cell.
  if (m_grid->GetGridCursorRow() != row || m_grid->GetGridCursorCol() != kValueColumn)
    m_grid->SetGridCursor(row, kValueColumn);
  // WriteRows sets the pen width to 0, so the frame is seen only from a live value until the next
  // rewrite of the table.
  m_grid->SetCellHighlightPenWidth(1);
}

void DataViewFrame::UpdateOverlay() {
  // Size events can arrive while the window is still being created, before CreateControls has run.
  // The overlay is made after the grid, so once it exists the grid does too.
  if (!m_overlay) return;
  const bool rows = m_grid->GetNumberRows() > 0;
  bool layout = false;
  // Exactly one of the two should be visible. An overlay whose visibility equals "has rows" is in
  // the wrong state: shown with rows present, or hidden with none.
  if (m_overlay->IsShown() == rows) {
    m_overlay->Show(!rows);
    layout = true;
  }
  if (m_grid->IsShown() != rows) {
    m_grid->Show(rows);
    layout = true;
  }
  // Laying out only after a real change keeps the calls from OnSize cheap.
  if (layout) Layout();
}

void DataViewFrame::OnSize(wxSizeEvent& event) {
  UpdateOverlay();
  // Passes the event on, so the default handling still lays out the child windows.
  event.Skip();
}

// Prints the rows as last shown, live updates included, without reading the log again.
wxString DataViewFrame::BuildReportBody() const { return BuildDataViewReportBody(m_rows); }

wxPrintout* DataViewFrame::CreatePrintout() {
  return CreateTabReportPrintout(*this, wxString::Format(_("%s - Data View"), GetProductName()), BuildReportBody());
}
