/*
 * Builds a small modal form from a spin control and a multi-line text box, and moves two values
 * between them and the object's fields. A caller sets the values, the mode and optionally a log
 * before the dialog is shown; the init event copies them into the controls. While the user types
 * or spins, both edit events run the same limit check against the log's frame count. OK copies the
 * controls back into the fields, where the getters find them after the dialog has closed.
 */
#include "app/logging/AddBookmarkDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/logging/LogFileDocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(AddBookmarkDialog, wxDialog);

AddBookmarkDialog::AddBookmarkDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

bool AddBookmarkDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  // Command events left unhandled here stop at the dialog instead of travelling on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, title, position, size, style, "dialog")) return false;
  CreateControls();
  // The sizer's computed size replaces the size argument, and SetSizeHints makes it the minimum
  // the user can shrink the dialog to.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  m_notesCtrl->SetFocus();
  // Binding comes after CreateControls because the handlers use the control pointers without a
  // null check.
  Bind(wxEVT_INIT_DIALOG, &AddBookmarkDialog::OnInitDialog, this);
  Bind(wxEVT_SPINCTRL, &AddBookmarkDialog::OnFrameNumberSpin, this, kFrameNumberId);
  Bind(wxEVT_TEXT, &AddBookmarkDialog::OnFrameNumberChanged, this, kFrameNumberId);
  Bind(wxEVT_BUTTON, &AddBookmarkDialog::OnOk, this, wxID_OK);
  return true;
}

void AddBookmarkDialog::CreateControls() {
  auto* main = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  main->Add(row, 0, wxTOP, 5);
  row->Add(new wxStaticText(this, wxID_STATIC, _("Frame Number:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
           5);
  m_frameNumberCtrl = new wxSpinCtrl(this, kFrameNumberId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                     99999999, 0, "wxSpinCtrl");
  row->Add(m_frameNumberCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  main->Add(new wxStaticText(this, wxID_STATIC, _("Notes:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  m_notesCtrl = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxSize(350, 150),
                               wxTE_MULTILINE | wxTE_RICH | wxTE_NOHIDESEL | wxHSCROLL | wxBORDER_SUNKEN,
                               wxDefaultValidator, "text");
  main->Add(m_notesCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, _("&OK"));
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  main->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(main);
}

// Runs when the dialog is about to be shown, so values set after that do not reach the controls.
void AddBookmarkDialog::OnInitDialog(wxInitDialogEvent& event) {
  m_frameNumberCtrl->SetValue(m_frameNumber);
  m_notesCtrl->SetValue(m_note);
  if (m_editMode) {
    m_frameNumberCtrl->Disable();
    SetTitle(_("Edit Bookmark"));
  }
  event.Skip();
}

void AddBookmarkDialog::ClampFrameNumber() {
  if (!m_log) return;
  const int value = m_frameNumberCtrl->GetValue();
  const uint32_t frames = m_log->GetFrameCount();
  // An empty log has no last frame: only 0 is a frame number there.
  const int64_t last = frames == 0 ? 0 : int64_t(frames) - 1;
  // With 120 frames the last index is 119: typing 500 puts 119 back, while 119 itself stays. A
  // change event caused by SetValue finds the value in range, so the correction does not repeat.
  // The comparison is made in 64 bits, which keeps a very large frame count from turning negative.
  if (value > 0 && value > last) m_frameNumberCtrl->SetValue(static_cast<int>(last));
}

void AddBookmarkDialog::OnFrameNumberChanged(wxCommandEvent& event) {
  ClampFrameNumber();
  event.Skip();
}

void AddBookmarkDialog::OnFrameNumberSpin(wxSpinEvent& event) {
  ClampFrameNumber();
  event.Skip();
}

void AddBookmarkDialog::OnOk(wxCommandEvent& event) {
  m_frameNumber = m_frameNumberCtrl->GetValue();
  m_note = m_notesCtrl->GetValue();
  // Skip lets wxDialog's own OK handling run and close the dialog. Cancel never comes through
  // here, so the fields keep their earlier values.
  event.Skip();
}
