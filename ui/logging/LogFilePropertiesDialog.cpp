/*
 * Shows one frame of the open log at a time, together with its vehicle and owner pages, file name
 * and editable notes. The constructor builds the controls, fills them from the controller's
 * document and then sizes the window around the filled contents. After that the frame field drives
 * the dialog: a change there calls ShowFrame, which reads the chosen frame from the document
 * again. Only OK writes anything back, namely the notes. Controller and selection are borrowed and
 * must outlive the dialog; without a controller the fields keep their blank or initial texts.
 */
#include "ui/logging/LogFilePropertiesDialog.h"

#include <algorithm>
#include <climits>

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/base/NotebookPages.h"
#include "app/base/TextFieldFit.h"
#include "app/logging/LogFileController.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/DisplayFit.h"
#include "ui/logging/LogPropertiesRules.h"

wxIMPLEMENT_DYNAMIC_CLASS(LogFilePropertiesDialog, wxDialog);

namespace {

// Room left between the dialog and the screen's edges (the window
// manager's frame).
constexpr int kScreenMargin = 32;

// Adds a page that holds one HTML window filling it, and returns that window so Fill can set its
// text later. The notebook owns the panel and the panel owns the HTML window. Tabs appear in the
// order of the calls.
wxHtmlWindow* AddHtmlPage(wxNotebook* book, int panelId, int htmlId, const wxString& title) {
  auto* panel = new wxPanel(book, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(sizer);
  auto* html = new wxHtmlWindow(panel, htmlId, wxDefaultPosition, wxSize(200, 150),
                                wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL, "htmlWindow");
  sizer->Add(html, 1, wxEXPAND | wxALL, 5);
  book->AddPage(panel, title);
  return html;
}

}  // namespace

LogFilePropertiesDialog::LogFilePropertiesDialog(LogFileController* controller, const PidSelection* selection,
                                                 wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& position, const wxSize& size, long style)
    : m_controller(controller), m_selection(selection) {
  // Adds to the extra flags already set and keeps command events from reaching the parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  // Controls come before Fill, which writes into them, and Fill before the widening below, which
  // measures the rows of the first frame.
  CreateControls();
  Fill();
  // The frame's labels and values show whole when the dialog opens, and its
  // value column takes what a wider dialog adds.
  WidenListToColumns(m_frameList);
  KeepListColumnsFitted(m_frameList, 0);
  LayOutPagesAtBestSize(this);
  // The path can widen its field, so it is set before the final Fit takes the dialog's size from
  // the contents.
  if (m_controller) ShowFileName(m_controller->GetFileName());
  GetSizer()->Fit(this);
  // Makes the fitted size the smallest one the user can drag the dialog to.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

// Creates the widgets and connects the events without reading the log, so it works with a null
// controller as well.
void LogFilePropertiesDialog::CreateControls() {
  auto* main = new wxBoxSizer(wxVERTICAL);
  SetSizer(main);
  auto* bookRow = new wxBoxSizer(wxHORIZONTAL);
  main->Add(bookRow, 1, wxEXPAND | wxALL, 5);
  auto* book = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, wxNB_TOP, "notebook");
  bookRow->Add(book, 1, wxEXPAND | wxALL, 5);

  auto* frames = new wxPanel(book, 10061, wxDefaultPosition, wxSize(100, 80), wxTAB_TRAVERSAL, "panel");
  auto* framesSizer = new wxBoxSizer(wxVERTICAL);
  frames->SetSizer(framesSizer);
  auto* frameRow = new wxBoxSizer(wxHORIZONTAL);
  framesSizer->Add(frameRow, 0, wxEXPAND | wxALL, 5);
  frameRow->Add(new wxStaticText(frames, wxID_STATIC, _("View Frame:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The range of 0 to 100 is a start value; Fill replaces it with the log's own frame range.
  m_frameSpin = new wxSpinCtrl(frames, kFrameSpinId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100,
                               0, "wxSpinCtrl");
  frameRow->Add(m_frameSpin, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  frameRow->Add(new wxStaticText(frames, wxID_STATIC, _("Last Frame:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_lastFrame = new wxTextCtrl(frames, kLastFrameId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  frameRow->Add(m_lastFrame, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Sample text that Fill overwrites when there is a log.
  m_started = new wxStaticText(frames, wxID_STATIC, _("Logging started on 01/01/01 00:00:00.000"));
  framesSizer->Add(m_started, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  // Label and value pairs: a header would name nothing.
  m_frameList = new wxListCtrl(frames, kFrameListId, wxDefaultPosition, wxDLG_UNIT(frames, wxSize(100, 100)),
                               wxLC_REPORT | wxLC_NO_HEADER | wxLC_HRULES | wxLC_VRULES);
  framesSizer->Add(m_frameList, 1, wxEXPAND | wxALL, 5);
  book->AddPage(frames, _("Frames"));

  m_vehicleHtml = AddHtmlPage(book, 10099, kVehicleHtmlId, _("Vehicle Info"));
  m_ownerHtml = AddHtmlPage(book, 10100, kOwnerHtmlId, _("Owner Info"));

  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  main->Add(fileRow, 0, wxEXPAND | wxALL, 5);
  fileRow->Add(new wxStaticText(this, wxID_STATIC, _("Log File:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_fileName = new wxTextCtrl(this, kFileNameId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  fileRow->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* notesBlock = new wxBoxSizer(wxVERTICAL);
  main->Add(notesBlock, 1, wxEXPAND | wxALL, 5);
  notesBlock->Add(new wxStaticText(this, wxID_STATIC, _("Log file notes/comments:")), 0, wxLEFT | wxRIGHT | wxTOP,
                  5);
  m_notes = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxWANTS_CHARS);
  notesBlock->Add(m_notes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  main->Add(buttons, 0, wxALIGN_RIGHT);
  buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  // Arrow clicks and typed digits arrive as different events, so both are bound. One change may
  // raise both, and the second ShowFrame then just builds the same rows again.
  Bind(wxEVT_SPINCTRL, &LogFilePropertiesDialog::OnFrameChanged, this, kFrameSpinId);
  Bind(wxEVT_TEXT, &LogFilePropertiesDialog::OnFrameChanged, this, kFrameSpinId);
  // Cancel gets no handler: wxDialog closes the window by itself and the edited notes are dropped.
  Bind(wxEVT_BUTTON, &LogFilePropertiesDialog::OnOk, this, wxID_OK);
}

void LogFilePropertiesDialog::Fill() {
  // Both columns are added even without a log, because the constructor fits them in either case
  // and ShowFrame writes its values into column 1.
  m_frameList->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
  m_frameList->InsertColumn(1, wxString(), wxLIST_FORMAT_LEFT);
  if (!m_controller) return;
  LogFileDocument& log = m_controller->GetDocument();
  m_notes->SetValue(log.GetComment());
  const uint32_t last = GetLastFrameNumber(log.GetFrameCount());
  m_lastFrame->SetValue(wxString::Format("%u", unsigned(last)));
  // The control counts in int while frame numbers are unsigned. A last frame of 3000000000 is cut
  // to 2147483647, where a plain cast would give a negative upper end.
  m_frameSpin->SetRange(0, static_cast<int>(std::min<uint32_t>(last, INT_MAX)));
  // GTK widens the field for the range's digits; the size the dialog fits
  // to follows.
  m_frameSpin->InvalidateBestSize();
  m_frameSpin->SetValue(0);
  m_started->SetLabel(_("Logging started on ") + log.GetStartDateText());
  // Called directly, so the first frame is listed whether or not setting the value to 0 raised an
  // event.
  ShowFrame();

  // The HTML is kept in members because GetVehicleHtml and GetOwnerHtml hand out references to it.
  m_vehicleSource = BuildVehicleInfoPage(log);
  m_ownerSource = BuildOwnerInfoPage(log);
  m_vehicleHtml->SetPage(m_vehicleSource);
  m_ownerHtml->SetPage(m_ownerSource);
}

void LogFilePropertiesDialog::ShowFileName(const wxString& path) {
  // The field is as wide as the path, as far as the screen has room for the
  // dialog: a field that scrolls hides the path's end, the file's own name.
  const wxRect screen = GetDisplayAreaOf(this);
  // Adds up the width that path text cannot use: the row without its field, the field's own edges
  // around empty text, and the window frame. With a row of 300, a field minimum of 100, edges of
  // 16 and a frame of 10 that is 226. A screen 1920 wide then leaves 1920 - 226 - 32 = 1662 for
  // the path.
  const int besideText = m_fileName->GetContainingSizer()->CalcMin().x - m_fileName->GetMinSize().x +
                         m_fileName->GetSizeFromTextSize(0).x + (GetSize().x - GetClientSize().x);
  // Measures in the field's own font, so the result matches what the field will draw.
  const auto textWidth = [this](const wxString& text) { return m_fileName->GetTextExtent(text).x; };
  const wxString shown = FitPathToWidth(path, screen.width - besideText - kScreenMargin, textWidth);
  m_fileName->SetValue(shown);
  // The tooltip gives the full path only when the field shows a changed one.
  m_fileName->SetToolTip(shown == path ? wxString() : path);
  FitTextFieldToWidest(m_fileName, shown);
}

// Replaces the list with the rows of the frame in the spin control. It reads the control and not
// an event, so Fill and the event handler can both call it.
void LogFilePropertiesDialog::ShowFrame() {
  if (!m_controller) return;
  const int value = m_frameSpin->GetValue();
  // A negative value is raised to 0 first; cast directly, -1 would ask for frame 4294967295. The
  // selection may be null here and is passed on as it is.
  const std::vector<LogInfoRow> rows =
      GetFrameRows(m_controller->GetDocument(), static_cast<uint32_t>(std::max(value, 0)), m_selection);
  m_frameList->Freeze();
  m_frameList->DeleteAllItems();
  for (const LogInfoRow& row : rows) {
    const long item = m_frameList->InsertItem(m_frameList->GetItemCount(), row.label);
    m_frameList->SetItem(item, 1, row.value);
  }
  FitListColumns(m_frameList, 0);
  m_frameList->Thaw();
  m_frameList->Refresh();
}

void LogFilePropertiesDialog::OnFrameChanged(wxCommandEvent&) { ShowFrame(); }

void LogFilePropertiesDialog::OnOk(wxCommandEvent& event) {
  // Stores the notes before the dialog closes, while the text field still exists.
  if (m_controller) m_controller->GetDocument().SetComment(m_notes->GetValue());
  // Lets wxDialog's own OK handling run afterwards; without Skip the dialog would stay open.
  event.Skip();
}

DialogResult RunLogFilePropertiesDialog(ShellContext& shell, const DialogRequest& request) {
  // Either pointer from the shell may be null, which the constructor allows.
  LogFilePropertiesDialog dialog(shell.GetLogFileController(), shell.GetPidSelection(), request.parent, request.id,
                                 request.title, request.position, request.size, request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}
