/*
 * Lists the logs stored in the vehicle database and runs the user's actions on them, with
 * LogManagerPort doing the database and file work. The constructor takes the port first, then
 * Create builds the controls, fills the vehicle box and lists the logs. Each row carries its log's
 * key as item data, and the handlers read the selection back as keys instead of keeping their own
 * copy. Filter changes, renames, deletions and successful imports end in RefreshList, which
 * rereads the database and replaces the rows. A successful load ends the dialog with wxID_OK; the
 * other actions leave it open.
 */
#include "ui/logging/LogFileManagerDialog.h"

#include <cstdint>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/base/ComboBoxTabStop.h"
#include "app/base/FileFailure.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "ui/logging/LogManagerActions.h"
#include "ui/logging/LogManagerPort.h"

// Creation by class name goes through the default constructor, so the class has to keep one
// although it sets up neither port nor controls.
wxIMPLEMENT_DYNAMIC_CLASS(LogFileManagerDialog, wxDialog);

namespace {

// The combo box stores a pointer per entry, so the key itself is packed into the pointer value:
// nothing is allocated and nothing has to be freed. The step through intptr_t keeps the sign, so
// -1 comes back from DataKey as -1. The result must never be dereferenced.
void* KeyData(int32_t key) { return reinterpret_cast<void*>(static_cast<intptr_t>(key)); }
int32_t DataKey(void* data) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(data)); }

}  // namespace

LogFileManagerDialog::LogFileManagerDialog() = default;

LogFileManagerDialog::LogFileManagerDialog(ShellContext& shell, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& position, const wxSize& size,
                                           long style)
    : LogFileManagerDialog(shell, CreateProgramLogManagerPort(shell), parent, id, caption, position, size, style) {}

// Takes ownership of the port, which must not be null: Create already asks it for vehicles and
// logs, so it has to be in m_port before the body runs. The shell is only pointed to and must
// outlive the dialog.
LogFileManagerDialog::LogFileManagerDialog(ShellContext& shell, std::unique_ptr<LogManagerPort> port,
                                           wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& position, const wxSize& size, long style)
    : m_port(std::move(port)), m_shell(&shell) {
  Create(parent, id, caption, position, size, style);
}

// The list reports its items deselected while it is destroyed, after the
// port and the notes box are gone: it must not reach them then.
LogFileManagerDialog::~LogFileManagerDialog() {
  // The list is null in a dialog that was made by the default constructor and never got its
  // controls.
  if (m_list) {
    // Unbind finds a handler by the same event, method and object that CreateControls gave to
    // Bind, so the two places must change together.
    m_list->Unbind(wxEVT_LIST_ITEM_SELECTED, &LogFileManagerDialog::OnItemSelectionChanged, this);
    m_list->Unbind(wxEVT_LIST_ITEM_DESELECTED, &LogFileManagerDialog::OnItemSelectionChanged, this);
    m_list->Unbind(wxEVT_LIST_ITEM_FOCUSED, &LogFileManagerDialog::OnItemSelectionChanged, this);
  }
}

// Runs once, from the constructor. The order matters: the controls need the created window as
// their parent, the columns must exist before RefreshList writes into them, and the widths are
// measured once rows are there.
bool LogFileManagerDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                  const wxSize& size, long style) {
  // Command events from the controls stop at this dialog instead of travelling on to the parent
  // window, where the same numeric ids may belong to other commands.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // RefreshList writes its cells by these column numbers, 0 to 3, so a new or moved column has to
  // be changed there too.
  m_list->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT);
  m_list->InsertColumn(1, _("Vehicle"), wxLIST_FORMAT_LEFT);
  m_list->InsertColumn(2, _("Time"), wxLIST_FORMAT_LEFT);
  m_list->InsertColumn(3, _("Size"), wxLIST_FORMAT_RIGHT);
  // The vehicle box is filled just once, here; RefreshList reads its selection but does not renew
  // its entries.
  FillVehicleChoice();
  RefreshList();
  // The dialog opens wide enough for the listed files' names, times and sizes.
  WidenListToColumns(m_list);
  KeepListColumnsFitted(m_list, 0);
  // Fits the window to its contents and makes that its smallest size, so a smaller size passed to
  // the constructor gives way. It has to follow the widening of the list to take it into account.
  GetSizer()->SetSizeHints(this);
  Centre();
  return true;
}

// Builds the controls and connects the events, without touching the port. The windows belong to
// the dialog and the sizers to the sizer tree, so the raw member pointers need no delete.
void LogFileManagerDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(top);

  auto* left = new wxBoxSizer(wxVERTICAL);
  top->Add(left, 1, wxEXPAND);
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(600, 300),
                          wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  left->Add(m_list, 1, wxEXPAND | wxALL, 5);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  left->Add(lower, 0, wxEXPAND);
  auto* notesColumn = new wxBoxSizer(wxVERTICAL);
  lower->Add(notesColumn, 1, wxEXPAND);
  notesColumn->Add(new wxStaticText(this, wxID_STATIC, _("Log File Notes/Comments:")), 0, wxLEFT | wxRIGHT | wxTOP,
                   5);
  m_notes = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxSize(200, 100),
                           wxSUNKEN_BORDER | wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
  notesColumn->Add(m_notes, 1, wxEXPAND | wxALL, 5);

  auto* boxes = new wxBoxSizer(wxVERTICAL);
  lower->Add(boxes, 0, wxEXPAND);
  auto* filter = new wxStaticBoxSizer(wxVERTICAL, this, _("Filter Settings"));
  boxes->Add(filter, 0, wxEXPAND | wxALL, 5);
  // wxRB_GROUP opens the group, and the next two buttons join it because they are created after it
  // without the flag. Creating them in another order would break the mutual exclusion that
  // GetFilter relies on.
  m_currentVehicle = new wxRadioButton(this, kCurrentVehicleId, _("Show log files from the &current vehicle"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_allVehicles = new wxRadioButton(this, kAllVehiclesId, _("Show log files from &all vehicles"));
  m_specificVehicle = new wxRadioButton(this, kSpecificVehicleId, _("Show log files from a &specific vehicle"));
  // Setting the value from code sends no radio button event, so the first listing comes from
  // Create and not from OnFilterChanged.
  m_currentVehicle->SetValue(true);
  for (wxRadioButton* button : {m_currentVehicle, m_allVehicles, m_specificVehicle})
    filter->Add(button, 0, wxALL, 5);
  auto* vehicleRow = new wxBoxSizer(wxHORIZONTAL);
  filter->Add(vehicleRow, 0, wxEXPAND);
  vehicleRow->Add(new wxStaticText(this, kVehicleLabelId, _("Vehicle:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The box sorts its entries, so a position in it says nothing about the order of the port's
  // vehicle list. That is why each entry carries its key as client data.
  m_vehicles = new wxComboBox(this, kVehicleBoxId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY | wxCB_SORT);
  MakeComboBoxOneTabStop(m_vehicles);
  vehicleRow->Add(m_vehicles, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* statistics = new wxStaticBoxSizer(wxVERTICAL, this, _("Log File Statistics"));
  boxes->Add(statistics, 0, wxEXPAND | wxALL, 5);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  statistics->Add(grid, 0, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Log File Count:")), 0, wxALIGN_RIGHT | wxALL, 5);
  // Zero totals hold the place until RefreshList sets the real ones, before the dialog is shown.
  m_countText = new wxStaticText(this, wxID_STATIC, wxString::Format(_("%u log files"), 0u));
  grid->Add(m_countText, 0, wxEXPAND | wxALL, 5);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Total Size:")), 0, wxALIGN_RIGHT | wxALL, 5);
  m_sizeText = new wxStaticText(this, wxID_STATIC, "0 MB");
  grid->Add(m_sizeText, 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  top->Add(buttons, 0, wxEXPAND);
  // wxTRANSLATE only marks the labels for the message catalogue; the translation is looked up by
  // wxGetTranslation when the buttons are made.
  const struct {
    int id;
    const char* label;
  } kButtons[] = {
      {kLoadId, wxTRANSLATE("&Load")},
      {kLoadFromFileId, wxTRANSLATE("Load From &File")},
      {kRenameId, wxTRANSLATE("&Rename")},
      {kDeleteId, wxTRANSLATE("&Delete")},
      {kImportId, wxTRANSLATE("&Import Log File")},
      {kExportId, wxTRANSLATE("&Export Log File")},
  };
  for (const auto& button : kButtons)
    buttons->Add(new wxButton(this, button.id, wxGetTranslation(button.label)), 0, wxEXPAND | wxALL, 5);
  buttons->AddStretchSpacer();
  // With the id wxID_CANCEL, wxDialog itself closes the window and returns that id, so no handler
  // is bound for it.
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Close")), 0, wxEXPAND | wxALL, 5);

  // One click can raise several of these events, and a multiple selection raises them row by row.
  // They share one handler that ignores the event and reads the list's present state.
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &LogFileManagerDialog::OnItemSelectionChanged, this);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &LogFileManagerDialog::OnItemSelectionChanged, this);
  m_list->Bind(wxEVT_LIST_ITEM_FOCUSED, &LogFileManagerDialog::OnItemSelectionChanged, this);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &LogFileManagerDialog::OnItemActivated, this);
  // Binds the whole id range from 10414 to 10416, which takes in kAllVehiclesId, 10415, in
  // between. The three radio button ids must stay consecutive.
  Bind(wxEVT_RADIOBUTTON, &LogFileManagerDialog::OnFilterChanged, this, kCurrentVehicleId, kSpecificVehicleId);
  Bind(wxEVT_COMBOBOX, &LogFileManagerDialog::OnFilterChanged, this, kVehicleBoxId);
  // Update events are sent again and again while the program is idle, so controls follow the
  // filter and the selection without handlers having to enable them.
  Bind(wxEVT_UPDATE_UI, &LogFileManagerDialog::OnUpdateVehicleFilter, this, kVehicleBoxId);
  Bind(wxEVT_UPDATE_UI, &LogFileManagerDialog::OnUpdateVehicleFilter, this, kVehicleLabelId);
  // These three act on exactly one log. Load From File and Import need no selection and get no
  // update handler, so they stay enabled.
  for (int id : {kLoadId, kRenameId, kExportId})
    Bind(wxEVT_UPDATE_UI, &LogFileManagerDialog::OnUpdateSingleSelection, this, id);
  Bind(wxEVT_UPDATE_UI, &LogFileManagerDialog::OnUpdateDelete, this, kDeleteId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnLoad, this, kLoadId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnLoadFromFile, this, kLoadFromFileId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnRename, this, kRenameId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnDelete, this, kDeleteId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnImport, this, kImportId);
  Bind(wxEVT_BUTTON, &LogFileManagerDialog::OnExport, this, kExportId);
}

// Puts the port's vehicles into the box and preselects the current one, so that switching to the
// specific vehicle filter starts there.
void LogFileManagerDialog::FillVehicleChoice() {
  m_vehicles->Clear();
  const int32_t current = m_port->GetCurrentVehicleKey();
  YArrayUint32 keys;
  m_port->GetVehicleList(keys);
  for (uint32_t i = 0; i < keys.GetCount(); ++i) {
    const int32_t key = static_cast<int32_t>(*keys.GetAt(i));
    m_vehicles->Append(m_port->GetVehicleDescription(key), KeyData(key));
  }
  // An empty box has no entry to select; GetChosenVehicleKey then answers -1.
  if (m_vehicles->GetCount() == 0) return;
  // Sorting hides where the current vehicle ended up, so it is looked up by its description, with
  // case respected. Without a match the first entry is selected, so a filled box always has a
  // choice.
  const int found = m_vehicles->FindString(m_port->GetVehicleDescription(current), true);
  m_vehicles->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

int32_t LogFileManagerDialog::GetChosenVehicleKey() const {
  const int selection = m_vehicles->GetSelection();
  return selection == wxNOT_FOUND ? -1 : DataKey(m_vehicles->GetClientData(static_cast<unsigned>(selection)));
}

// The radio buttons are the only record of the filter. All vehicles is the answer when neither of
// the other two is set.
StoredLogFilter LogFileManagerDialog::GetFilter() const {
  if (m_currentVehicle->GetValue()) return StoredLogFilter::CurrentVehicle;
  if (m_specificVehicle->GetValue()) return StoredLogFilter::SpecificVehicle;
  return StoredLogFilter::AllVehicles;
}

// Rebuilds rows, totals and notes from the database under the present filter. The old selection is
// lost on the way, so a caller that still needs the selected keys must fetch them first.
void LogFileManagerDialog::RefreshList() {
  std::vector<uint32_t> keys;
  uint32_t code = 0;
  switch (GetFilter()) {
    case StoredLogFilter::CurrentVehicle:
      code = m_port->GetVehicleLogFileList(m_port->GetCurrentVehicleKey(), keys);
      break;
    case StoredLogFilter::SpecificVehicle:
      code = m_port->GetVehicleLogFileList(GetChosenVehicleKey(), keys);
      break;
    case StoredLogFilter::AllVehicles:
      code = m_port->GetLogFileList(keys);
      break;
  }
  // The port reports success as 0. After a failed query whatever keys had arrived are dropped, so
  // the list comes out empty instead of partly filled.
  if (code != 0) keys.clear();
  // The rules function gets callbacks instead of the port: the first turns the port's code 0 into
  // true, the second names a vehicle by its key.
  const StoredLogListing listing = BuildStoredLogListing(
      keys, [this](uint32_t key, StoredLogInfo& info) { return m_port->GetLogFileInfo(key, info) == 0; },
      [this](int32_t vehicleKey) { return m_port->GetVehicleDescription(vehicleKey); }, m_port->GetLanguageCode());

  // Holds back repainting while the rows are replaced; each Freeze needs its Thaw below, or the
  // list would stop drawing.
  m_list->Freeze();
  m_list->DeleteAllItems();
  for (const StoredLogRow& row : listing.rows) {
    // Inserting at the current count appends, which keeps the order of the listing.
    const long item = m_list->InsertItem(m_list->GetItemCount(), wxString());
    // The key travels with the row, so selection and activation never have to map a row number
    // back to a log.
    m_list->SetItemPtrData(item, static_cast<wxUIntPtr>(row.key));
    m_list->SetItem(item, 0, row.name);
    m_list->SetItem(item, 1, row.vehicle);
    m_list->SetItem(item, 2, row.time);
    m_list->SetItem(item, 3, row.size);
  }
  FitListColumns(m_list, 0);
  m_list->Thaw();
  m_countText->SetLabel(listing.countText);
  m_sizeText->SetLabel(listing.sizeText);
  // The rows are new and nothing is selected, so this clears the notes of the log chosen before.
  UpdateNotes();
}

// Walks the selected rows from top to bottom: -1 starts before the first row, each hit is the
// start for the next search, and -1 as a result ends the loop.
std::vector<uint32_t> LogFileManagerDialog::GetSelectedKeys() const {
  std::vector<uint32_t> keys;
  for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    keys.push_back(static_cast<uint32_t>(m_list->GetItemData(item)));
  return keys;
}

// Rows with the keys 7 and 9 selected give -1, row 7 alone gives 7. Callers take a negative value
// as no single log, so stored keys have to stay within the positive int32_t range.
int32_t LogFileManagerDialog::GetSelectedLogFileKey() const {
  const std::vector<uint32_t> keys = GetSelectedKeys();
  return keys.size() == 1 ? static_cast<int32_t>(keys.front()) : -1;
}

// Shows the comment of the one selected log. No selection, several rows or a failed read empty the
// box, so it never keeps the notes of another log.
void LogFileManagerDialog::UpdateNotes() {
  const int32_t key = GetSelectedLogFileKey();
  StoredLogInfo info;
  if (key >= 0 && m_port->GetLogFileInfo(static_cast<uint32_t>(key), info) == 0) {
    m_notes->SetValue(info.comment);
  } else {
    m_notes->SetValue(wxString());
  }
}

void LogFileManagerDialog::ShowError(const wxString& text, const wxString& caption) {
  wxMessageBox(text, caption, wxOK | wxICON_ERROR | wxCENTRE, this);
}

void LogFileManagerDialog::OnItemSelectionChanged(wxListEvent&) { UpdateNotes(); }

void LogFileManagerDialog::OnItemActivated(wxListEvent& event) {
  // Takes the row from the event and not from the selection, so the activated log is loaded even
  // while several rows are selected.
  Load(static_cast<int32_t>(m_list->GetItemData(event.GetIndex())));
}

void LogFileManagerDialog::OnFilterChanged(wxCommandEvent&) { RefreshList(); }

void LogFileManagerDialog::OnUpdateVehicleFilter(wxUpdateUIEvent& event) {
  event.Enable(m_specificVehicle->GetValue());
}

void LogFileManagerDialog::OnUpdateSingleSelection(wxUpdateUIEvent& event) {
  // The load state also stands for Rename and Export, which are bound to this handler too.
  event.Enable(GetManagerButtonStates(m_list->GetSelectedItemCount()).load);
}

void LogFileManagerDialog::OnUpdateDelete(wxUpdateUIEvent& event) {
  event.Enable(GetManagerButtonStates(m_list->GetSelectedItemCount()).deleteLogs);
}

// Closes the dialog only once the log is open. A negative key or a failed opening leaves it up for
// another choice.
void LogFileManagerDialog::Load(int32_t logKey) {
  if (logKey >= 0 && m_port->OpenFromDatabase(logKey)) EndModal(wxID_OK);
}

void LogFileManagerDialog::OnLoad(wxCommandEvent&) { Load(GetSelectedLogFileKey()); }

void LogFileManagerDialog::OnLoadFromFile(wxCommandEvent&) {
  if (m_port->OpenFromFile(this)) EndModal(wxID_OK);
}

void LogFileManagerDialog::OnRename(wxCommandEvent&) {
  const int32_t key = GetSelectedLogFileKey();
  StoredLogInfo info;
  // Reads the log afresh for its present name, and stops quietly if there is no single selection
  // or the read fails.
  if (key < 0 || m_port->GetLogFileInfo(static_cast<uint32_t>(key), info) != 0) return;
  const wxString name = wxGetTextFromUser(_("Please enter the new name for this log file:"), _("Rename Log File"),
                                          info.name, this, wxDefaultCoord, wxDefaultCoord, true);
  // wxGetTextFromUser returns an empty string for Cancel as well as for an emptied field, so both
  // leave the name alone.
  if (name.empty()) return;
  const uint32_t code = m_port->RenameLogFile(static_cast<uint32_t>(key), name);
  if (code != 0) ShowError(wxString::Format(_("Error renaming log file! Error %u."), unsigned(code)), _("Error"));
  // Runs after a failure too, so the list shows what the database really holds.
  RefreshList();
}

void LogFileManagerDialog::OnDelete(wxCommandEvent&) {
  if (wxMessageBox(_("Are you sure you want to delete the selected log files? This action cannot be undone."),
                   _("Confirm"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, this) != wxYES)
    return;
  const std::vector<uint32_t> keys = GetSelectedKeys();
  // The second argument is false for ordinary lines and true for failures, here and in the import
  // and export.
  m_port->WriteLogLine(wxString::Format(_("Deleting %u log files from the database..."), unsigned(keys.size())),
                       false);
  unsigned deleted = 0;
  // A failed deletion does not stop the rest. With five logs selected and two failing, deleted
  // ends at 3 and the box reports 2.
  for (uint32_t key : keys)
    if (m_port->DeleteLogFile(key) == 0) ++deleted;
  // Comes before the error box, so the list behind it already lacks the deleted logs.
  RefreshList();
  m_port->WriteLogLine(wxString::Format(_("%u log files deleted."), deleted), false);
  if (deleted != keys.size())
    ShowError(wxString::Format(_("%u of the selected log files could not be deleted!"),
                               unsigned(keys.size() - deleted)),
              _("Error"));
}

void LogFileManagerDialog::OnImport(wxCommandEvent&) {
  wxString path, name;
  if (m_port->ShowLogFileDialog(path, name, false, this) != wxID_OK) return;
  const int32_t vehicle = m_port->ChooseVehicle(_("Do you want to associate this log file with a vehicle?"));
  LogImportResult result;
  {
    // The inner block destroys the progress object as soon as the import returns, before a message
    // box or the refreshed list appears.
    std::unique_ptr<LogProgress> progress = m_port->BeginProgress(wxString::Format(_("Importing Log File: %s"), path));
    result = ImportLogFile(*m_port, path, name, vehicle, progress.get());
  }
  // The result names the step reached; anything short of Done is reported and leaves the list as
  // it was.
  if (result.step != LogImportStep::Done) {
    m_port->WriteLogLine(GetImportErrorLine(result), true);
    wxMessageBox(GetImportErrorBox(result, path), _("Error"), wxOK | wxICON_ERROR | wxCENTRE,
                 m_shell->GetMainWindow() ? m_shell->GetMainWindow() : this);
    return;
  }
  m_port->WriteLogLine(_("Log file imported successfully."), false);
  RefreshList();
}

void LogFileManagerDialog::OnExport(wxCommandEvent&) {
  const int32_t key = GetSelectedLogFileKey();
  StoredLogInfo info;
  if (key < 0 || m_port->GetLogFileInfo(static_cast<uint32_t>(key), info) != 0) return;
  // The stored name goes into the file dialog as its starting name; the export itself uses just
  // the path that comes back.
  wxString path, name = info.name;
  if (m_port->ShowLogFileDialog(path, name, true, this) != wxID_OK) return;
  m_port->WriteLogLine(wxString::Format(_("Exporting log file: %s"), path), false);
  if (!ExportStoredLog(*m_port, static_cast<uint32_t>(key), path)) {
    // The reason is worked out once, so the log line and the error box give the same one.
    const wxString reason = FileFailureReason(path, true, _("the stored log cannot be read"));
    m_port->WriteLogLine(DescribeLoadFailure(_("Log file export failed!"), reason), true);
    ShowError(_("Log file export failed!") + "\n\n" + FileFailureLines(path, reason), _("Error"));
    return;
  }
  m_port->WriteLogLine(_("Log file export completed."), false);
}

// The dialog can live on the stack because ShowModal returns only after it has been closed.
DialogResult RunLogFileManagerDialog(ShellContext& shell, const DialogRequest& request) {
  LogFileManagerDialog dialog(shell, request.parent, request.id, request.title, request.position, request.size,
                              request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}
