/*
 * Builds the trouble codes tab, turns its buttons into commands for the shell and shows the
 * results that come back as events. A read posts two commands; one answer fills the two lists, the
 * other replaces m_extraInfo, and after either one UpdateMilStatus works out the lamp again from
 * both. Row texts, lamp state and HTML come from the free functions of TroubleCodeRules, while the
 * frame holds the controls and the last readings. Create has to build the controls before it
 * clears the readings, since clearing reaches into the lists and the lamp.
 */
#include "ui/diagnostics/TroubleCodeFrame.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iterator>

#include "app/base/AppIdentity.h"
#include "app/base/ComboBoxTabStop.h"
#include "app/base/ImageArchive.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/ReportHeader.h"
#include "app/toolwindows/TabReportPrintout.h"
#include "ui/diagnostics/CheckEngineLightPanel.h"
#include "ui/diagnostics/DiagnosticGrid.h"
#include "ui/diagnostics/TroubleCodeExtraInfoDialog.h"

namespace {

// The confirmation's pieces, each translated on its own.
const char* const kClearQuestion[] = {
    wxTRANSLATE("You are about to clear the Diagnostic Trouble Codes.\n"),
    "\n",
    wxTRANSLATE("This will clear the following diagnostic information:\n"),
    wxTRANSLATE("1. Number of diagnostic trouble codes.\n"),
    wxTRANSLATE("2. Diagnostic trouble codes.\n"),
    wxTRANSLATE("3. Trouble code for freeze frame data.\n"),
    wxTRANSLATE("4. Freeze frame data.\n"),
    wxTRANSLATE("5. Status of system monitoring tests.\n"),
    wxTRANSLATE("6. On-board monitoring test results.\n"),
    wxTRANSLATE("7. Distance travelled while MIL is activated.\n"),
    wxTRANSLATE("8. Number of warm-ups since DTC cleared.\n"),
    wxTRANSLATE("9. Distance since diagnostic trouble codes cleared.\n"),
    wxTRANSLATE("10. Minutes run by the engine while MIL activated.\n"),
    wxTRANSLATE("11. Time since diagnostic trouble codes cleared.\n"),
    "\n",
    wxTRANSLATE("Are you sure you want to continue?\n"),
};

// wxTRANSLATE only marks the texts for the catalogue; the translation happens in Create, because
// this table is set up before a language can be chosen. The column order is the one FillList and
// ListRows use by index: code, description, ECU.
const struct {
  const char* header;
  int width;
} kListColumns[] = {{wxTRANSLATE("DTC"), 70}, {wxTRANSLATE("Description"), 450}, {wxTRANSLATE("ECU"), 100}};

wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

wxIMPLEMENT_CLASS(TroubleCodeFrame, VexdralChildFrame);

// The two update entries keep the read and clear buttons enabled even with no connection; the
// connection is checked on the click instead. Only the stored list has a selection entry, so
// picking a pending code starts no lookup here.
wxBEGIN_EVENT_TABLE(TroubleCodeFrame, VexdralChildFrame)
  EVT_BUTTON(TroubleCodeFrame::kReadId, TroubleCodeFrame::OnReadTroubleCodes)
  EVT_UPDATE_UI(TroubleCodeFrame::kReadId, TroubleCodeFrame::OnUpdateAlwaysEnabled)
  EVT_BUTTON(TroubleCodeFrame::kClearId, TroubleCodeFrame::OnClearTroubleCodes)
  EVT_UPDATE_UI(TroubleCodeFrame::kClearId, TroubleCodeFrame::OnUpdateAlwaysEnabled)
  EVT_BUTTON(TroubleCodeFrame::kExtraInfoId, TroubleCodeFrame::OnExtraInfo)
  EVT_LIST_ITEM_SELECTED(TroubleCodeFrame::kStoredListId, TroubleCodeFrame::OnStoredCodeSelected)
  EVT_BUTTON(TroubleCodeFrame::kLookupId, TroubleCodeFrame::OnLookupDescription)
wxEND_EVENT_TABLE()

TroubleCodeFrame::TroubleCodeFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_extraInfo(std::make_unique<ObdDtcExtraInfoEvent>()) {
  Create(parent, id, title, position, size, style);
}

TroubleCodeFrame::~TroubleCodeFrame() = default;

// Controls come first, then the columns, then the cleared state, and the result events are bound
// last, once the controls their handlers touch exist. When the base window can't be made, it
// returns before any of this and the control pointers stay null.
bool TroubleCodeFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                              const wxPoint& position, const wxSize& size, long style) {
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  for (wxListCtrl* list : {m_storedList, m_pendingList}) {
    for (size_t i = 0; i < std::size(kListColumns); ++i)
      list->InsertColumn(long(i), wxGetTranslation(kListColumns[i].header), wxLIST_FORMAT_LEFT, kListColumns[i].width);
  }
  // Hiding the sizer hides the controls inside it, but they still exist, so the update methods can
  // write to them without a test. The layout call gives the freed space to the upper part.
  m_panelSizer->Hide(m_lowerSection, true);
  m_panel->Layout();
  ClearReadings();
  Bind(EVT_OBD_TROUBLE_CODES, &TroubleCodeFrame::OnTroubleCodesEvent, this);
  Bind(EVT_OBD_DTC_EXTRA_INFO, &TroubleCodeFrame::OnExtraInfoEvent, this);
  Bind(EVT_OBD_DTC_DESCRIPTION, &TroubleCodeFrame::OnDescriptionEvent, this);
  return true;
}

// The control pointers own nothing: wxWidgets destroys child windows with their parent, and a
// window deletes the sizer set on it along with the nested ones.
void TroubleCodeFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  m_panel = new wxScrolledWindow(this, kPanelId, wxDefaultPosition, wxDefaultSize,
                                 wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "panel");
  m_panel->SetScrollRate(1, 1);
  frameSizer->Add(m_panel, 1, wxEXPAND);
  m_panelSizer = new wxBoxSizer(wxVERTICAL);
  m_panel->SetSizer(m_panelSizer);

  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  m_panelSizer->Add(upper, 1, wxEXPAND | wxALL, 5);
  auto* left = new wxBoxSizer(wxVERTICAL);
  upper->Add(left, 0, wxEXPAND);
  m_lamp = new CheckEngineLightPanel(m_panel, kLampId, wxDefaultPosition, wxSize(100, 100), wxSUNKEN_BORDER);
  left->Add(m_lamp, 0, wxEXPAND | wxALL, 5);
  left->Add(5, 10);
  m_readButton = new wxButton(m_panel, kReadId, _("Read Trouble Codes"));
  left->Add(m_readButton, 0, wxEXPAND | wxALL, 5);
  m_clearButton = new wxButton(m_panel, kClearId, _("Clear Trouble Codes"));
  left->Add(m_clearButton, 0, wxEXPAND | wxALL, 5);
  left->Add(new wxButton(m_panel, kExtraInfoId, _("Extra Info")), 0, wxEXPAND | wxALL, 5);

  auto* right = new wxBoxSizer(wxVERTICAL);
  upper->Add(right, 1, wxEXPAND);
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  // Adds a bold caption and the list below it to the right column. The list has proportion 1 and
  // the caption 0, so the two lists share the spare height equally while the captions keep theirs.
  const auto addList = [&](const wxString& caption, wxWindowID id) {
    auto* text = new wxStaticText(m_panel, wxID_STATIC, caption);
    text->SetFont(bold);
    right->Add(text, 0, wxTOP | wxLEFT | wxRIGHT, 5);
    auto* list = new wxListCtrl(m_panel, id, wxDefaultPosition, wxSize(300, 100), wxLC_REPORT | wxLC_SINGLE_SEL);
    right->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    return list;
  };
  m_storedList = addList(_("Stored Trouble Codes"), kStoredListId);
  m_pendingList = addList(_("Pending Trouble Codes"), kPendingListId);

  m_lowerSection = new wxBoxSizer(wxVERTICAL);
  m_panelSizer->Add(m_lowerSection, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  m_lowerSection->Add(boxes, 0, wxALL, 5);
  auto* milBox = new wxStaticBoxSizer(
      new wxStaticBox(m_panel, wxID_ANY, _("Malfunction Indicator Lamp (MIL)"), wxDefaultPosition, wxDefaultSize, 0,
                      "groupBox"),
      wxHORIZONTAL);
  boxes->Add(milBox, 0, wxALL, 5);
  // Picture and text start as off because UpdateMilStatus leaves them untouched as long as the
  // lamp's state doesn't change.
  m_milPicture = new wxStaticBitmap(m_panel, wxID_STATIC, LoadArchiveBitmap("images/mil_off.png", wxBITMAP_TYPE_PNG),
                                    wxDefaultPosition, wxSize(54, 36));
  milBox->Add(m_milPicture, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_milText = new wxStaticText(m_panel, wxID_STATIC, _("MIL is OFF"));
  m_milText->SetFont(wxFont(18, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  milBox->Add(m_milText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* lookupBox = new wxStaticBoxSizer(
      new wxStaticBox(m_panel, wxID_ANY, _("Offline Lookup"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
      wxVERTICAL);
  boxes->Add(lookupBox, 0, wxALL, 5);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  lookupBox->Add(grid, 0, wxALL, 5);
  grid->Add(new wxStaticText(m_panel, wxID_STATIC, _("Manufacturer:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_manufacturer = new wxComboBox(m_panel, kManufacturerId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_READONLY | wxCB_SORT);
  MakeComboBoxOneTabStop(m_manufacturer);
  grid->Add(m_manufacturer, 0, wxEXPAND | wxALL, 5);
  grid->Add(new wxStaticText(m_panel, wxID_STATIC, _("Enter DTC:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_codeEntry = new wxTextCtrl(m_panel, kCodeEntryId, wxEmptyString);
  grid->Add(m_codeEntry, 0, wxEXPAND | wxALL, 5);
  lookupBox->Add(new wxButton(m_panel, kLookupId, _("Lookup Description")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  m_description = new wxHtmlWindow(m_panel, kDescriptionId, wxDefaultPosition, wxSize(200, 150),
                                   wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER, "htmlWindow");
  m_lowerSection->Add(m_description, 1, wxEXPAND | wxALL, 10);
}

// The event is not skipped, so the search for a handler ends here and none further up can disable
// the button.
void TroubleCodeFrame::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void TroubleCodeFrame::OnReadTroubleCodes(wxCommandEvent&) { ReadTroubleCodes(); }

// Nothing on the tab changes here: the lists and the lamp keep what they show until the answers
// reach OnTroubleCodesEvent and OnExtraInfoEvent. When the connection check fails, nothing is
// posted.
void TroubleCodeFrame::ReadTroubleCodes() {
  if (!m_shell.CheckConnectionForOperation(true)) return;
  m_shell.PostCommand(ObdCmdReadTroubleCodesEvent(BuildManufacturerList(m_manufacturer->GetValue())));
  m_shell.PostCommand(ObdCmdReadDtcExtraInfoEvent());
}

// The connection is tested before the question, so the user isn't asked to confirm something that
// can't be sent. After a yes the clear is posted ahead of the reads, and the tab is refreshed by
// the answers to those reads; nothing is emptied here.
void TroubleCodeFrame::OnClearTroubleCodes(wxCommandEvent&) {
  if (!m_shell.CheckConnectionForOperation(false)) return;
  wxString question;
  for (const char* piece : kClearQuestion) question += wxGetTranslation(piece);
  if (wxMessageBox(question, _("Confirm Action"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE,
                   wxGetTopLevelParent(this)) != wxYES)
    return;
  m_shell.PostCommand(ObdCmdClearTroubleCodesEvent());
  ReadTroubleCodes();
}

void TroubleCodeFrame::OnExtraInfo(wxCommandEvent&) {
  TroubleCodeExtraInfoDialog dialog(m_shell, m_extraInfo.get(), this, kExtraInfoDialogId,
                                    _("Trouble Code Extra Info"), wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  dialog.ShowModal();
}

void TroubleCodeFrame::OnLookupDescription(wxCommandEvent&) { LookupDescription(); }

void TroubleCodeFrame::LookupDescription() {
  m_shell.PostCommand(ObdCmdLookupDtcDescriptionEvent(YString(m_codeEntry->GetValue().utf8_str().data()),
                                                      BuildManufacturerList(m_manufacturer->GetValue())));
}

void TroubleCodeFrame::OnStoredCodeSelected(wxListEvent& event) {
  m_codeEntry->ChangeValue(m_storedList->GetItemText(event.GetIndex(), 0));
  LookupDescription();
}

// Replaces the choices and returns the selection to Generic, dropping the user's earlier choice.
// FindString ignores case by default; when it finds nothing it gives wxNOT_FOUND, and SetSelection
// with that leaves no selection, so the commands then start with an empty manufacturer.
void TroubleCodeFrame::SetManufacturerList(const YArrayString& manufacturers) {
  m_manufacturer->Clear();
  for (uint32_t i = 0; i < manufacturers.GetCount(); ++i) m_manufacturer->Append(ToWx(manufacturers.GetAt(i)));
  const int generic = m_manufacturer->FindString("Generic");
  m_manufacturer->SetSelection(generic);
}

void TroubleCodeFrame::FillList(wxListCtrl* list, const std::vector<TroubleCodeRow>& rows) {
  list->DeleteAllItems();
  for (const TroubleCodeRow& row : rows) {
    const long item = list->InsertItem(list->GetItemCount(), row.code);
    list->SetItem(item, 1, row.description);
    list->SetItem(item, 2, row.ecu);
  }
}

// Reads the rows back from the control rather than from stored data, so a report holds what the
// list shows, placeholder row included.
std::vector<TroubleCodeRow> TroubleCodeFrame::ListRows(wxListCtrl* list) const {
  std::vector<TroubleCodeRow> rows;
  for (long i = 0; i < list->GetItemCount(); ++i)
    rows.push_back({list->GetItemText(i, 0), list->GetItemText(i, 1), list->GetItemText(i, 2)});
  return rows;
}

void TroubleCodeFrame::UpdateTroubleCodes(const ObdTroubleCodesEvent& event) {
  const TroubleCodeArray& stored = event.GetStoredTroubleCodes();
  FillList(m_storedList, BuildTroubleCodeRows(stored, event.GetStoredStatus(), false));
  // The lamp needs the true number of codes, not the rows of the list, because an empty read still
  // leaves one placeholder row. With status 0 and three codes the fields become true and 3; with
  // any other status they become false and 0, whatever the array holds. The pending codes have no
  // say in the lamp.
  m_storedCodesRead = event.GetStoredStatus() == 0;
  m_storedCodeCount = m_storedCodesRead ? stored.GetCount() : 0;
  FillList(m_pendingList, BuildTroubleCodeRows(event.GetPendingTroubleCodes(), event.GetPendingStatus(), true));
  UpdateMilStatus();
}

// Leaves both lists without even a placeholder row, unlike a read that found nothing. m_extraInfo
// gets a fresh object instead of null because UpdateMilStatus, called last to see the new values,
// dereferences it without a test.
void TroubleCodeFrame::ClearReadings() {
  m_storedList->DeleteAllItems();
  m_pendingList->DeleteAllItems();
  m_storedCodesRead = false;
  m_storedCodeCount = 0;
  m_extraInfo = std::make_unique<ObdDtcExtraInfoEvent>();
  UpdateMilStatus();
}

void TroubleCodeFrame::SetExtraInfo(const ObdDtcExtraInfoEvent& event) {
  // The event belongs to whoever sent it, so the frame keeps a copy; Clone returns it as a plain
  // wxEvent pointer, hence the cast, and reset frees the previous one.
  m_extraInfo.reset(static_cast<ObdDtcExtraInfoEvent*>(event.Clone()));
  UpdateMilStatus();
}

void TroubleCodeFrame::UpdateMilStatus() {
  LampInputs inputs;
  inputs.milRead = m_extraInfo->GetMilOnRead();
  inputs.milOn = m_extraInfo->GetMilOn();
  inputs.storedCodesRead = m_storedCodesRead;
  inputs.storedCodeCount = m_storedCodeCount;
  const int state = DecideLampState(inputs);
  // The lamp panel holds the last state, so it is compared before SetState changes it. Equal
  // states end here, which avoids loading a bitmap when an answer changes nothing.
  if (state == m_lamp->GetState()) return;
  const bool on = state == LAMP_CHECK;
  m_milPicture->SetBitmap(LoadArchiveBitmap(on ? "images/mil_on.png" : "images/mil_off.png", wxBITMAP_TYPE_PNG));
  m_milText->SetLabel(on ? _("MIL is ON") : _("MIL is OFF"));
  m_lamp->SetState(state);
}

void TroubleCodeFrame::SetDescription(const ObdDtcDescriptionEvent& event) {
  m_description->SetPage(BuildDescriptionPage(m_codeEntry->GetValue(), ToWx(event.GetDescription())));
}

void TroubleCodeFrame::OnTroubleCodesEvent(ObdTroubleCodesEvent& event) { UpdateTroubleCodes(event); }
void TroubleCodeFrame::OnExtraInfoEvent(ObdDtcExtraInfoEvent& event) { SetExtraInfo(event); }
void TroubleCodeFrame::OnDescriptionEvent(ObdDtcDescriptionEvent& event) { SetDescription(event); }

wxString TroubleCodeFrame::BuildReportBody() const {
  return BuildTroubleCodeReportBody(ListRows(m_storedList), ListRows(m_pendingList));
}

// The body is built now as a string, so its text comes from the lists as they stand at this
// moment.
wxPrintout* TroubleCodeFrame::CreatePrintout() {
  return CreateTabReportPrintout(*this, wxString::Format(_("%s - Trouble Codes"), GetProductName()), BuildReportBody());
}
