/*
 * Shows the selected vehicle and its diagnostic systems, then ends with the id of the button that
 * was pressed. FollowVehicle brings the vehicle line and the system list up to date together,
 * first during creation and later from idle-time update events. A chosen system is stored at once
 * through m_systems, while the auxiliary box is copied to a member on Connect, where the runner
 * reads it after ShowModal. A null manager is accepted and shows an empty vehicle line.
 */
#include "ui/vehicle/ConnectDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/base/ImageArchive.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/toolwindows/ShellContext.h"
#include "tarnvik/TarnvikDatabase.h"

wxIMPLEMENT_CLASS(ConnectDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ConnectDialog, wxDialog)
  EVT_CHOICE(ConnectDialog::kDiagnosticSystemChoice, ConnectDialog::OnDiagnosticSystemSelected)
  EVT_UPDATE_UI(ConnectDialog::kDiagnosticSystemChoice, ConnectDialog::OnUpdateDiagnosticSystem)
  EVT_BUTTON(wxID_OK, ConnectDialog::OnConnect)
  EVT_BUTTON(ID_CHANGE_VEHICLE, ConnectDialog::OnChangeVehicle)
  EVT_BUTTON(ID_ADJUST_SETTINGS, ConnectDialog::OnAdjustSettings)
  EVT_BUTTON(wxID_CANCEL, ConnectDialog::OnCancel)
wxEND_EVENT_TABLE()

namespace {

// The system's normal font with bold weight.
wxFont BoldFont() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  return font;
}

using VehicleColumnGetter = uint32_t (TarnvikDatabase::*)(uint32_t, YString&);
// The order is that of the words in the vehicle line; ShowVehicleLine relies on there being four
// entries.
const VehicleColumnGetter kVehicleLineColumns[] = {&TarnvikDatabase::GetYear, &TarnvikDatabase::GetMake,
                                                   &TarnvikDatabase::GetModel, &TarnvikDatabase::GetType};

}  // namespace

ConnectDialog::ConnectDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& position, const wxSize& size, long style)
    : m_manager(shell.GetVehicleManager()), m_systems(shell) {
  Create(parent, id, caption, position, size, style);
}

bool ConnectDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                           const wxSize& size, long style) {
  // Keeps command events of the dialog's controls from climbing to the parent window, whose
  // handlers might react to the same ids.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  // Fits the dialog to its contents and makes that its smallest size; centring comes after it
  // because it depends on the final size.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Needs the controls, since it writes to the vehicle line and the choice.
  FollowVehicle();
  m_connectButton->SetFocus();
  return true;
}

void ConnectDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* intro = new wxBoxSizer(wxHORIZONTAL);
  top->Add(intro, 0, wxALL, 5);
  intro->Add(new wxStaticBitmap(this, wxID_STATIC, LoadArchiveBitmap("images/information2_48x48.png", wxBITMAP_TYPE_PNG),
                                wxDefaultPosition, wxSize(48, 48)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  intro->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  texts->Add(new wxStaticText(this, wxID_STATIC,
                              _("You are about to connect to the vehicle.\nIf you need to adjust any connection "
                                "settings, please go to the\nOBD-II Settings tab.")),
             0, wxALL, 5);
  texts->Add(new wxStaticText(this, wxID_STATIC,
                              _("If you need to select a different vehicle, please open the\nvehicle manager.")),
             0, wxALL, 5);

  auto* systemRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(systemRow, 0, wxEXPAND | wxALL, 5);
  systemRow->Add(new wxStaticText(this, wxID_STATIC, _("Diagnostic System:"), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_RIGHT),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_systemChoice = new wxChoice(this, kDiagnosticSystemChoice);
  m_systemChoice->SetFont(BoldFont());
  systemRow->Add(m_systemChoice, 2, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  systemRow->Add(5, 5, 0, wxALL, 5);

  // The line takes the width the rest of the dialog has and ends in "..."
  // when longer: a long model name must not stretch the dialog.
  m_vehicleLine = new wxStaticText(this, wxID_STATIC, _("Vehicle Year Make Model Type"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
  m_vehicleLine->SetFont(BoldFont());
  // A minimum width of 1 takes the text out of the width calculation, while the height still keeps
  // room for one bold line. The placeholder label is there to be measured and is replaced by
  // FollowVehicle.
  m_vehicleLine->SetMinSize(wxSize(1, m_vehicleLine->GetBestSize().GetHeight()));
  top->Add(m_vehicleLine, 0, wxEXPAND | wxALL, 5);

  m_auxInputOnlyBox = new wxCheckBox(this, kAuxInputOnlyBox, _("Connect only to auxiliary input devices"));
  top->Add(m_auxInputOnlyBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  m_connectButton = new wxButton(this, wxID_OK, _("C&onnect"));
  m_connectButton->SetDefault();
  buttons->Add(m_connectButton, 0, wxALL, 5);
  buttons->Add(new wxButton(this, ID_CHANGE_VEHICLE, _("Change &Vehicle")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, ID_ADJUST_SETTINGS, _("&Adjust Settings")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
}

void ConnectDialog::FollowVehicle() {
  // A key of -1 stands for no vehicle, and a missing manager is treated the same way.
  m_vehicleKey = m_manager ? m_manager->GetCurrentVehicleKey() : -1;
  ShowVehicleLine();
  m_systems.Follow(m_systemChoice, m_manager);
}

void ConnectDialog::ShowVehicleLine() {
  // Without a vehicle the fields stay empty and the format leaves three spaces, which also replace
  // the placeholder or the previous vehicle's name.
  wxString fields[4];
  if (m_manager && m_vehicleKey >= 0) {
    for (size_t i = 0; i < 4; ++i) {
      YString value;
      (m_manager->GetDatabase().*kVehicleLineColumns[i])(static_cast<uint32_t>(m_vehicleKey), value);
      fields[i] = wxString::FromUTF8(value.c_str());
    }
  }
  const wxString line = wxString::Format("%s %s %s %s", fields[0], fields[1], fields[2], fields[3]);
  // An unchanged line needs no new layout, which avoids needless work and flicker when the follow
  // runs again for the same vehicle.
  if (line == m_vehicleLine->GetLabel()) return;
  m_vehicleLine->SetLabel(line);
  // The tooltip carries the full text, because the line itself may be cut short with "...".
  m_vehicleLine->SetToolTip(line);
  Layout();
  GetSizer()->SetSizeHints(this);
}

void ConnectDialog::OnDiagnosticSystemSelected(wxCommandEvent&) {
  // Others are told only after a choice was really stored. The manager is used without a null
  // check, so this depends on StoreSelection answering false when there is none.
  if (m_systems.StoreSelection()) m_manager->NotifyVehicleChanged();
}

void ConnectDialog::OnUpdateDiagnosticSystem(wxUpdateUIEvent& event) {
  // A result queued to the main window may select another vehicle while the
  // dialog is open; update-UI runs at idle time, so the check rides on it.
  if (m_systems.NeedsFollow()) FollowVehicle();
  // Evaluated after the follow above, so a list just refreshed counts at once. Ticking the
  // auxiliary box greys the choice at the next update, as no diagnostic system is needed then.
  event.Enable(!m_auxInputOnlyBox->GetValue() && m_systems.IsListCurrent());
}

void ConnectDialog::OnConnect(wxCommandEvent& event) {
  // Taken before Skip, because the default handling that follows closes the dialog. On the other
  // ways out the member keeps its initial false.
  m_auxInputOnly = m_auxInputOnlyBox->GetValue();
  // Skip passes the click to wxDialog, which ends the modal loop with wxID_OK; without it Connect
  // would do nothing visible.
  event.Skip();
}

// wxDialog does not close by itself on this id, so the loop is ended here and the id becomes
// ShowModal's result.
void ConnectDialog::OnChangeVehicle(wxCommandEvent&) { EndModal(ID_CHANGE_VEHICLE); }

void ConnectDialog::OnAdjustSettings(wxCommandEvent&) { EndModal(ID_ADJUST_SETTINGS); }

// wxDialog's own handling ends the loop with wxID_CANCEL.
void ConnectDialog::OnCancel(wxCommandEvent& event) { event.Skip(); }

DialogResult RunConnectDialog(ShellContext& shell, const DialogRequest& request) {
  ConnectDialog dialog(shell, request.parent, request.id, request.title, request.position, request.size,
                       request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  // Read after ShowModal has returned, since Connect sets it; a ticked box followed by Cancel
  // still gives false.
  result.flag = dialog.IsAuxInputOnly();
  return result;
}
