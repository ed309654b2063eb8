/*
 * Shows three modal prompts about connecting: two ask whether to connect now and one reports a new
 * connection. Each Create sets the window up, adds the controls through shared helpers, then fits
 * and centres the result. Two of them carry a switch that suppresses them in future; it is saved
 * on OK and looked up in ShowModal, which then answers without opening a window. Both steps go
 * through the shell pointer, so these two have to be built with the constructor that takes a
 * ShellContext before they are shown.
 */
#include "ui/vehicle/ConnectionPrompts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/base/ImageArchive.h"
#include "app/config/AppSettings.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/vehicle/UnansweredEnd.h"

// Lets wxWidgets create the dialogs by class name. It uses the default constructors, which make no
// window, so Create has to be called afterwards.
wxIMPLEMENT_DYNAMIC_CLASS(ConnectPromptDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(ConnectionRequiredDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(ConnectionMessageDialog, wxDialog);

namespace {

// The parent window owns the bitmap control and deletes it.
wxStaticBitmap* NewArchiveBitmap(wxWindow* parent, const char* name, int side) {
  return new wxStaticBitmap(parent, wxID_STATIC, LoadArchiveBitmap(name, wxBITMAP_TYPE_PNG), wxDefaultPosition,
                            wxSize(side, side), 0);
}

// The picture between two small spacers, and the question beside it.
void AddQuestionRow(wxWindow* dialog, wxSizer* top, const wxString& question) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(NewArchiveBitmap(dialog, "images/connect_32.png", 32), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row->Add(new wxStaticText(dialog, wxID_STATIC, question), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// An indented row of its own for a dialog's switch.
wxCheckBox* AddSwitchRow(wxWindow* dialog, wxSizer* top, int id, const wxString& label) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALIGN_LEFT | wxALL, 5);
  // The fixed spacer of 60 pixels makes the indent.
  row->Add(60, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* box = new wxCheckBox(dialog, id, label);
  // Starts unticked, so a plain OK leaves the stored setting as it is.
  box->SetValue(false);
  row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return box;
}

// The line and the centred row of standard buttons that end every prompt.
// OK is the default button and holds the focus, so Enter answers OK and
// Tab moves on from there.
void AddButtonRow(wxWindow* dialog, wxSizer* top, bool withCancel) {
  top->Add(new wxStaticLine(dialog, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 5);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(dialog, wxID_OK, _("&OK"));
  ok->SetDefault();
  ok->SetFocus();
  buttons->AddButton(ok);
  if (withCancel) buttons->AddButton(new wxButton(dialog, wxID_CANCEL, _("&Cancel")));
  // Puts the buttons in the platform's usual order, so it has to follow the last AddButton.
  buttons->Realize();
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The size the controls need, whatever size the caller asked for.
void FitAndCentre(wxDialog* dialog) {
  // Fit gives the dialog its size, SetSizeHints keeps it from being made smaller, and centring
  // comes last because it depends on the final size.
  dialog->GetSizer()->Fit(dialog);
  dialog->GetSizer()->SetSizeHints(dialog);
  dialog->Centre(wxBOTH);
}

}  // namespace

ConnectPromptDialog::ConnectPromptDialog() = default;

ConnectPromptDialog::ConnectPromptDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_shell(&shell) {
  Create(parent, id, caption, position, size, style);
}

bool ConnectPromptDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                 const wxSize& size, long style) {
  // Keeps command events from the dialog's controls from travelling on to the parent window's
  // handlers.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  FitAndCentre(this);
  // A handler bound this way runs before wxDialog's own, so the switch is saved before the dialog
  // ends.
  Bind(wxEVT_BUTTON, &ConnectPromptDialog::OnOk, this, wxID_OK);
  return true;
}

void ConnectPromptDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  AddQuestionRow(this, top,
                 _("You are not currently connected to the vehicle.\nBefore you can perform any diagnostics, you "
                   "must connect to the vehicle first.\n\nWould you like to connect now?"));
  m_neverAsk = AddSwitchRow(this, top, kNeverAskId, _("Never ask me this question again"));
  AddButtonRow(this, top, true);
}

// A suppressed prompt gives the same answer as Cancel, so to the caller it looks as if the user
// had declined to connect.
int ConnectPromptDialog::ShowModal() {
  if (!m_shell->GetSettings()->GetShowConnectPromptDialog()) return wxID_CANCEL;
  return wxDialog::ShowModal();
}

void ConnectPromptDialog::OnOk(wxCommandEvent& event) {
  // Cancel does not come through here, so a tick made before cancelling is dropped.
  if (m_neverAsk->GetValue()) m_shell->GetSettings()->SetShowConnectPromptDialog(false);
  // Passes the event on to wxDialog, which closes the dialog with wxID_OK. Without it the button
  // would do nothing visible.
  event.Skip();
}

ConnectionRequiredDialog::ConnectionRequiredDialog() = default;

// Accepts the shell for the same signature as its siblings but does not keep it: with no switch
// there is no setting to read or store.
ConnectionRequiredDialog::ConnectionRequiredDialog(ShellContext&, wxWindow* parent, wxWindowID id,
                                                   const wxString& caption, const wxPoint& position, const wxSize& size,
                                                   long style) {
  Create(parent, id, caption, position, size, style);
}

// Binds no button handler, as wxDialog itself ends the dialog with the identifier of the button
// pressed.
bool ConnectionRequiredDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                      const wxSize& size, long style) {
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  FitAndCentre(this);
  return true;
}

void ConnectionRequiredDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  AddQuestionRow(this, top,
                 _("You cannot perform this operation until you are connected to the vehicle!\n\nWould you like to "
                   "connect now?"));
  AddButtonRow(this, top, true);
}

ConnectionMessageDialog::ConnectionMessageDialog() = default;

ConnectionMessageDialog::ConnectionMessageDialog(ShellContext& shell, wxWindow* parent, wxWindowID id,
                                                 const wxString& caption, const wxPoint& position, const wxSize& size,
                                                 long style)
    : m_shell(&shell) {
  Create(parent, id, caption, position, size, style);
}

bool ConnectionMessageDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                     const wxSize& size, long style) {
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  FitAndCentre(this);
  // Saves the switch on the OK button, then lets wxDialog close.
  Bind(wxEVT_BUTTON, &ConnectionMessageDialog::OnOk, this, wxID_OK);
  // The close box and Escape do not write the switch.
  EndUnansweredOnEscapeOrClose(*this);
  return true;
}

void ConnectionMessageDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  row->Add(NewArchiveBitmap(this, "images/information2_48x48.png", 48), 0, wxALIGN_TOP | wxALL, 5);

  auto* texts = new wxBoxSizer(wxVERTICAL);
  row->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  texts->Add(new wxStaticText(this, wxID_STATIC, _("You have just connected to the vehicle!")), 0, wxALIGN_LEFT | wxALL,
             5);
  texts->Add(5, 5, 0, wxALIGN_LEFT | wxALL, 5);
  // Each line is a text control and a translatable string of its own, so the line breaks are fixed
  // here and do not depend on the dialog's width.
  const wxString paragraph[] = {
      _("Now that you're connected, you may read trouble codes, begin a dyno pull or drag run, or"),
      _("click the record button to start data logging live vehicle sensors which can be viewed on"),
      _("the graphs, tables, maps, dashboards, and data view."),
  };
  for (const wxString& line : paragraph)
    texts->Add(new wxStaticText(this, wxID_STATIC, line), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
  m_dontShow = new wxCheckBox(this, kDontShowId, _("Don't show this message again"));
  m_dontShow->SetValue(false);
  texts->Add(m_dontShow, 0, wxALIGN_LEFT | wxALL, 5);

  // With no Cancel button, wxDialog treats Escape as a press of OK, which would store the switch.
  // Create deals with that after binding OnOk.
  AddButtonRow(this, top, false);
}

// When suppressed this returns wxID_OK, the answer its one button gives, whereas
// ConnectPromptDialog returns wxID_CANCEL.
int ConnectionMessageDialog::ShowModal() {
  if (!m_shell->GetSettings()->GetShowConnectionMessageDialog()) return wxID_OK;
  return wxDialog::ShowModal();
}

void ConnectionMessageDialog::OnOk(wxCommandEvent& event) {
  // An unticked box writes nothing, so the setting can be turned off here but not on again.
  if (m_dontShow->GetValue()) m_shell->GetSettings()->SetShowConnectionMessageDialog(false);
  event.Skip();
}
