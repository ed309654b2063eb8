/*
 * Asks a modal question with three action buttons and a Close button, and stores the user's wish
 * not to be asked again in the shell's settings. The runner builds the dialog on its stack; the
 * constructor creates the window and its controls, so all is in place before ShowModal. ShowModal
 * looks at the setting first and may answer without opening the window. Otherwise a click on an
 * action reaches OnAction, which may clear the setting and ends the modal loop with the button's
 * id, and the runner hands that id back as the result code.
 */
#include "ui/logging/DataViewPromptDialog.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(DataViewPromptDialog, wxDialog);

namespace {

wxStaticBitmap* NewPicture(wxWindow* parent, const char* name) {
  return new wxStaticBitmap(parent, wxID_STATIC, LoadArchiveBitmap(name, wxBITMAP_TYPE_PNG));
}

wxStaticText* NewText(wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); }

}  // namespace

DataViewPromptDialog::DataViewPromptDialog() = default;

DataViewPromptDialog::DataViewPromptDialog(ShellContext& shell, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& position, const wxSize& size,
                                           long style)
    : m_shell(&shell) {
  Create(parent, id, caption, position, size, style);
}

bool DataViewPromptDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                  const wxSize& size, long style) {
  // Command events of the controls stop at the dialog instead of going on to the parent window, so
  // a button's id can't set off a handler there as well.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // The sizer's minimum replaces a smaller requested size and becomes the lower limit. Centring
  // has to follow, since it works from the final size.
  GetSizer()->SetSizeHints(this);
  Centre();
  for (int action : {ID_SELECT_PIDS, ID_MONITOR_DATA, ID_RECORD_DATA})
    Bind(wxEVT_BUTTON, &DataViewPromptDialog::OnAction, this, action);
  return true;
}

void DataViewPromptDialog::CreateControls() {
  constexpr int kCentred = wxALIGN_CENTER_VERTICAL | wxALL;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* question = new wxBoxSizer(wxHORIZONTAL);
  top->Add(question, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
  question->Add(5, 5, 0, kCentred, 5);
  question->Add(NewText(this, _("You are not currently monitoring or recording any sensor data.\nWould you like to "
                                "select some PIDs or start data logging?")),
                0, kCentred, 5);

  auto* pids = new wxBoxSizer(wxHORIZONTAL);
  top->Add(pids, 0, wxEXPAND, 5);
  pids->Add(NewPicture(this, "images/table_preferences.png"), 0, kCentred, 5);
  pids->Add(NewText(this, _("If you want to view or change your parameter selection,\nplease go to the PID Config "
                            "tab.")),
            0, kCentred, 5);

  auto* logging = new wxBoxSizer(wxHORIZONTAL);
  top->Add(logging, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* balls = new wxBoxSizer(wxVERTICAL);
  logging->Add(balls, 0, kCentred, 5);
  balls->Add(NewPicture(this, "images/bullet_ball_green.png"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  balls->Add(NewPicture(this, "images/bullet_ball_red.png"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  logging->Add(NewText(this, _("If you want to monitor or record sensor data, find the toolbar at\nthe bottom of the "
                               "screen and click the green button to monitor\nsensor data or click the red button to "
                               "record sensor data.")),
               0, kCentred, 5);

  auto* never = new wxBoxSizer(wxHORIZONTAL);
  top->Add(never, 0, wxEXPAND, 5);
  never->Add(20, 5, 0, kCentred, 5);
  // Kept in a member because OnAction reads the tick when an action is chosen.
  m_neverAsk = new wxCheckBox(this, kNeverAskId, _("Never ask me this question again"));
  m_neverAsk->SetValue(false);
  never->Add(m_neverAsk, 0, kCentred, 5);

  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // wxTRANSLATE only marks the labels for the translation catalogue; the lookup is made in the
  // loop below, in the language then active. Close has the standard cancel id, which wxDialog
  // handles itself, so it isn't bound to OnAction.
  const struct {
    int id;
    const char* label;
  } kButtons[] = {
      {ID_SELECT_PIDS, wxTRANSLATE("&Select PIDs")},
      {ID_MONITOR_DATA, wxTRANSLATE("&Monitor Data")},
      {ID_RECORD_DATA, wxTRANSLATE("&Record Data")},
      {wxID_CANCEL, wxTRANSLATE("&Close")},
  };
  for (const auto& button : kButtons)
    buttons->Add(new wxButton(this, button.id, wxGetTranslation(button.label)), 0, kCentred, 5);
}

int DataViewPromptDialog::ShowModal() {
  AppSettings* settings = m_shell->GetSettings();
  // Without settings the question counts as switched on and the dialog is shown.
  if (settings && !settings->GetShowDataViewPromptDialog()) return wxID_CANCEL;
  return wxDialog::ShowModal();
}

void DataViewPromptDialog::OnAction(wxCommandEvent& event) {
  AppSettings* settings = m_shell->GetSettings();
  // The only place that stores the tick: closing or cancelling the dialog bypasses this handler
  // and drops it. Without settings the action still goes through, but the tick isn't kept.
  if (m_neverAsk->GetValue() && settings) settings->SetShowDataViewPromptDialog(false);
  EndModal(event.GetId());
}

DialogResult RunDataViewPromptDialog(ShellContext& shell, const DialogRequest& request) {
  // The window is built even when the question is switched off, because the setting is first read
  // in ShowModal.
  DataViewPromptDialog dialog(shell, request.parent, request.id, request.title, request.position, request.size,
                              request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}
