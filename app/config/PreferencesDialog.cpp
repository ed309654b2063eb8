/*
 * Builds a three-page notebook of option controls over a shared AppSettings object. Small helpers
 * create pages, groups and rows; the constructor builds the controls, fills them from the settings
 * and then sizes the window. Edits live only in the controls until OnOk copies them all back, and
 * a changed database path also brings up a restart notice.
 */
#include "app/config/PreferencesDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/base/AppIdentity.h"
#include "app/base/FileKinds.h"
#include "app/config/AppSettings.h"

wxIMPLEMENT_CLASS(PreferencesDialog, wxDialog);

namespace {

// Gives the page its vertical sizer straight away, because NewGroup adds to that sizer.
wxPanel* NewPage(wxNotebook* notebook, int id, const wxString& title) {
  auto* page = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  notebook->AddPage(page, title);
  page->SetSizer(new wxBoxSizer(wxVERTICAL));
  return page;
}

// The page must already have a sizer, as one from NewPage does. The group is added to it, so
// groups appear from top to bottom in the order they are created.
wxStaticBoxSizer* NewGroup(wxPanel* page, const wxString& title) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, page, title);
  page->GetSizer()->Add(group, 0, wxGROW | wxALL, 5);
  return group;
}

// The page is the window parent and owns the box; the group only positions it.
wxCheckBox* NewCheckBox(wxPanel* page, wxSizer* group, int id, const wxString& label) {
  auto* box = new wxCheckBox(page, id, label);
  group->Add(box, 0, wxALIGN_LEFT | wxALL, 5);
  return box;
}

// A row "before [spin] after" in the group.
wxSpinCtrl* NewSpinRow(wxPanel* page, wxSizer* group, int id, const wxString& before, const wxString& after,
                       int minimum, int maximum) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  group->Add(row, 0, wxALIGN_LEFT | wxALL, 0);
  row->Add(new wxStaticText(page, wxID_STATIC, before), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The minimum doubles as the starting value, which stands until FillControls puts in the stored
  // one.
  auto* spin = new wxSpinCtrl(page, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                              maximum, minimum);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // An empty trailing text adds no label, as in the pause delay row.
  if (!after.empty()) row->Add(new wxStaticText(page, wxID_STATIC, after), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return spin;
}

}  // namespace

// Keeps a reference to settings, which must outlive the dialog. The controls have to exist before
// FillControls uses their pointers.
PreferencesDialog::PreferencesDialog(wxWindow* parent, AppSettings& settings, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size, long style)
    : m_settings(settings) {
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  // The title defaults to an empty string so that the translated one is looked up when the dialog
  // opens.
  wxDialog::Create(parent, id, title.empty() ? _("Preferences") : title, position, size, style);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  FillControls();
  // Fitting again after filling lets the window take account of the controls' final contents,
  // overriding the size passed in.
  Fit();
  Layout();
  Bind(wxEVT_BUTTON, &PreferencesDialog::OnBrowse, this, ID_BROWSE);
  Bind(wxEVT_BUTTON, &PreferencesDialog::OnOk, this, wxID_OK);
}

void PreferencesDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_notebook = new wxNotebook(this, ID_NOTEBOOK);
  top->Add(m_notebook, 1, wxGROW | wxALL, 5);

  wxPanel* logging = NewPage(m_notebook, ID_LOGGING_PAGE, _("Logging"));
  wxStaticBoxSizer* logOptions = NewGroup(logging, _("Log File Options"));
  m_privatizeVin = NewCheckBox(logging, logOptions, ID_PRIVATIZE_VIN, _("Privatize VIN and Registration in log files"));
  m_saveVehicleInfo =
      NewCheckBox(logging, logOptions, ID_SAVE_VEHICLE_INFO, _("Save vehicle info when saving log files"));
  m_saveOwnerInfo = NewCheckBox(logging, logOptions, ID_SAVE_OWNER_INFO, _("Save owner info when saving log files"));
  m_autoSave =
      NewCheckBox(logging, logOptions, ID_AUTO_SAVE, _("Automatically save all new log files without prompting"));
  wxStaticBoxSizer* priorities = NewGroup(logging, _("PID Priority Options"));
  // The lower limit of 1 keeps a zero wait from being entered. Read as labelled, waits of 5 and 4
  // mean one priority 2 frame for every 5 of priority 1, and one priority 3 frame for every 20 of
  // priority 1.
  m_priority2Wait = NewSpinRow(logging, priorities, ID_PRIORITY2_WAIT, _("Scan a priority 2 frame every"),
                               _("priority 1 frames."), 1, 100);
  m_priority3Wait = NewSpinRow(logging, priorities, ID_PRIORITY3_WAIT, _("Scan a priority 3 frame every"),
                               _("priority 2 frames."), 1, 100);

  wxPanel* playback = NewPage(m_notebook, ID_PLAYBACK_PAGE, _("Playback"));
  wxStaticBoxSizer* speed = NewGroup(playback, _("Playback Speed"));
  // The range of -10 to 10 fits the int8_t that OnOk casts to; a wider one must stay within -128
  // to 127. Zero, in the middle, is real time.
  m_playbackSpeed = new wxSlider(playback, ID_PLAYBACK_SPEED, 0, -10, 10, wxDefaultPosition, wxDefaultSize,
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  speed->Add(m_playbackSpeed, 0, wxGROW | wxALL, 5);
  auto* speedLabels = new wxBoxSizer(wxHORIZONTAL);
  speed->Add(speedLabels, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  speedLabels->Add(new wxStaticText(playback, wxID_STATIC, _("Slower")), 0, wxALIGN_CENTER_VERTICAL);
  // Equal stretch on both sides of the middle label holds it near the centre of the slider, where
  // zero lies.
  speedLabels->AddStretchSpacer();
  speedLabels->Add(new wxStaticText(playback, wxID_STATIC, _("Real-Time")), 0, wxALIGN_CENTER_VERTICAL);
  speedLabels->AddStretchSpacer();
  speedLabels->Add(new wxStaticText(playback, wxID_STATIC, _("Faster")), 0, wxALIGN_CENTER_VERTICAL);
  wxStaticBoxSizer* playbackOptions = NewGroup(playback, _("Playback Options"));
  m_loopPlayback = NewCheckBox(playback, playbackOptions, ID_LOOP_PLAYBACK, _("Loop Playback"));
  // Allows 0 to 60000 milliseconds, so at most one minute; with no negative values the cast to
  // uint32_t in OnOk is exact.
  m_pauseDelay = NewSpinRow(playback, playbackOptions, ID_PAUSE_DELAY, _("Pause delay time (in milliseconds):"),
                            wxEmptyString, 0, 60000);

  wxPanel* settings = NewPage(m_notebook, ID_SETTINGS_PAGE, _("Settings"));
  wxStaticBoxSizer* database = NewGroup(settings, _("Vehicle Manager Settings"));
  database->Add(new wxStaticText(settings, wxID_STATIC, _("Vehicle Manager Database Path:")), 0,
                wxALIGN_LEFT | wxALL, 5);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  database->Add(pathRow, 0, wxGROW | wxALL, 0);
  // The path can be typed here as well as chosen with Browse, so OnOk reads it from this field in
  // either case.
  m_databasePath = new wxTextCtrl(settings, ID_DATABASE_PATH);
  pathRow->Add(m_databasePath, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  pathRow->Add(new wxButton(settings, ID_BROWSE, _("Browse")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  // The buttons are children of the dialog and not of a page, so they stay visible whichever page
  // is open.
  buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Mirrors OnOk: an option added to the dialog needs a line in both, or it would show a wrong value
// or lose the user's change.
void PreferencesDialog::FillControls() {
  m_playbackSpeed->SetValue(m_settings.GetPlaybackSpeed());
  m_loopPlayback->SetValue(m_settings.GetLoopPlayback());
  m_pauseDelay->SetValue(static_cast<int>(m_settings.GetPauseDelayTime()));
  m_privatizeVin->SetValue(m_settings.GetPrivatizeVin());
  m_saveVehicleInfo->SetValue(m_settings.GetSaveVehicleInfo());
  m_saveOwnerInfo->SetValue(m_settings.GetSaveOwnerInfo());
  m_autoSave->SetValue(m_settings.GetAutoSaveNewLogFiles());
  m_priority2Wait->SetValue(static_cast<int>(m_settings.GetPriority2PidFrameWaitCount()));
  m_priority3Wait->SetValue(static_cast<int>(m_settings.GetPriority3PidFrameWaitCount()));
  // ChangeValue sets the text without sending a text event, which SetValue would do.
  m_databasePath->ChangeValue(m_settings.GetVehicleDatabasePath());
}

// Changes only the text field; the setting itself waits for OK, so a browsed path is still dropped
// by Cancel.
void PreferencesDialog::OnBrowse(wxCommandEvent&) {
  FileKindDialog dialog(this, FileKind::VehicleDatabase, _("Select Database Path"), false);
  // A database that does not exist yet is made at the next start.
  dialog.SetWindowStyleFlag(dialog.GetWindowStyleFlag() & ~wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString path = dialog.GetChosenPath();
  if (!path.empty()) m_databasePath->ChangeValue(path);
}

// Writes each control back whether or not it was changed. Only the path is compared first, because
// a change there needs the restart notice.
void PreferencesDialog::OnOk(wxCommandEvent& event) {
  m_settings.SetPlaybackSpeed(static_cast<int8_t>(m_playbackSpeed->GetValue()));
  m_settings.SetLoopPlayback(m_loopPlayback->GetValue());
  m_settings.SetPauseDelayTime(static_cast<uint32_t>(m_pauseDelay->GetValue()));
  m_settings.SetPrivatizeVin(m_privatizeVin->GetValue());
  m_settings.SetSaveVehicleInfo(m_saveVehicleInfo->GetValue());
  m_settings.SetSaveOwnerInfo(m_saveOwnerInfo->GetValue());
  m_settings.SetAutoSaveNewLogFiles(m_autoSave->GetValue());
  m_settings.SetPriority2PidFrameWaitCount(static_cast<uint32_t>(m_priority2Wait->GetValue()));
  m_settings.SetPriority3PidFrameWaitCount(static_cast<uint32_t>(m_priority3Wait->GetValue()));
  const wxString path = m_databasePath->GetValue();
  // The comparison must come before the path is stored, or the two would be equal and the notice
  // would not appear. The notice is modal, so the new path is stored once the user has dismissed
  // it.
  if (path != m_settings.GetVehicleDatabasePath()) {
    wxMessageBox(_("You have just changed the vehicle manager database path.\nYou must restart the application for "
                   "this change to take effect."),
                 _("Notice"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
    // Only a path the user chose is stored; the default one stays derived.
    m_settings.SetVehicleDatabasePath(path == GetDefaultDatabasePath() ? wxString() : path);
  }
  // Lets wxDialog handle the click too and close the dialog with wxID_OK.
  event.Skip();
}
