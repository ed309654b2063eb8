/*
 * Builds a resizable dialog with a masked text field and keeps what was typed for the caller. The
 * constructor lays out the controls, sizes the window to them and then binds the two buttons. OnOk
 * copies the field into m_password and OnCancel empties it, so the result is settled before the
 * dialog closes.
 */
#include "app/config/EnterPasswordDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(EnterPasswordDialog, wxDialog);

namespace {
constexpr int kLabelId = 5105;
constexpr int kLineId = 10070;
}  // namespace

EnterPasswordDialog::EnterPasswordDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& position, const wxSize& size, long style) {
  // Blocking events keeps command events raised in here from travelling up to the parent window's
  // handlers.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  // Fit needs the finished sizer, so CreateControls must run first; the content then replaces the
  // size passed in, and SetSizeHints makes it the minimum.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &EnterPasswordDialog::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &EnterPasswordDialog::OnCancel, this, wxID_CANCEL);
}

void EnterPasswordDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* entryRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(entryRow, 0, wxGROW | wxALL, 5);
  entryRow->Add(new wxStaticText(this, kLabelId, _("Enter Password:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_text = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PASSWORD);
  entryRow->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(lineRow, 0, wxGROW | wxLEFT | wxRIGHT, 5);
  lineRow->Add(new wxStaticLine(this, kLineId, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 1,
               wxALIGN_CENTER_VERTICAL, 5);

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttonRow->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void EnterPasswordDialog::OnOk(wxCommandEvent& event) {
  m_password = m_text->GetValue();
  // Skip passes the click on to wxDialog's own handler, which ends the modal loop; without it the
  // dialog would stay open.
  event.Skip();
}

void EnterPasswordDialog::OnCancel(wxCommandEvent& event) {
  m_password.clear();
  event.Skip();
}
