/*
 * Asks for confirmation before a parameter scan and turns the chosen radio entry into a scan mode.
 * The full constructor goes through Create, while a default-constructed dialog has no window until
 * Create is called. The mode is read from the radio box only when OK is pressed, so a cancelled
 * dialog still reports kNoScan.
 */
#include "ui/parameters/ValidatePidsDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ValidatePidsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ValidatePidsDialog, wxDialog)
  EVT_BUTTON(wxID_OK, ValidatePidsDialog::OnOK)
  EVT_BUTTON(wxID_CANCEL, ValidatePidsDialog::OnCancel)
wxEND_EVENT_TABLE()

ValidatePidsDialog::ValidatePidsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& position, const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

bool ValidatePidsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                const wxSize& size, long style) {
  // Keeps command events of the dialog's controls from climbing to the parent window's handlers.
  // The extra style bits already set are kept.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  // On failure no control is built, so m_scanType stays null.
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // Fit works on the sizer that CreateControls sets, so it must follow it. It replaces the size
  // passed in, and centring waits until the final size is known.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  m_scanType->SetSelection(0);
  return true;
}

void ValidatePidsDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  top->Add(new wxStaticText(this, wxID_STATIC,
                            _("You are about to scan this vehicle for the parameters it supports.\nThis could take a "
                              "couple of minutes to complete.\n\nYou might need to do this if:\n  1. You are "
                              "connecting to a vehicle for the first time.\n  2. You have previously cancelled it or "
                              "did not let it finish.\n  3. You have manually entered a new VIN.\n  4. You have "
                              "downloaded a newer software version that supports more parameters.\n  5. You are "
                              "connecting on a different diagnostic system that requires re-validation.")),
           0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // The order matters: OnOK reads entry 0 as normal and entry 1 as aggressive.
  const wxString types[] = {_("&Normal (Faster)"), _("&Aggressive (Slower)")};
  m_scanType = new wxRadioBox(this, kScanTypeId, _("Scan Type"), wxDefaultPosition, wxDefaultSize, 2, types, 1,
                              wxRA_SPECIFY_COLS);
  top->Add(m_scanType, 0, wxGROW | wxALL, 5);
  top->Add(new wxStaticText(this, wxID_STATIC,
                            _("Are you sure you want to validate the parameters available for this vehicle?")),
           0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxGROW | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // The ids wxID_OK and wxID_CANCEL tie the two buttons to the event table. Enter presses the
  // default button.
  auto* validate = new wxButton(this, wxID_OK, _("&Validate"));
  validate->SetDefault();
  buttons->Add(validate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void ValidatePidsDialog::OnOK(wxCommandEvent& event) {
  // Entry 1 gives kAggressiveScan (2), anything else kNormalScan (1). Skip then lets wxDialog's
  // own handler end the dialog with wxID_OK.
  m_scanMode = m_scanType->GetSelection() == 1 ? kAggressiveScan : kNormalScan;
  event.Skip();
}

// Leaves m_scanMode alone and lets wxDialog's handler do the closing.
void ValidatePidsDialog::OnCancel(wxCommandEvent& event) { event.Skip(); }
