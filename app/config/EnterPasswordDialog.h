#pragma once
// The small modal dialog in which the user types the password of a protected
// file. It only collects the text; each caller decides what to do with it.
#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;

class EnterPasswordDialog : public wxDialog {
 public:
  // The id both callers create the dialog with.
  static constexpr int kDialogId = 10068;
  static constexpr int kTextId = 10069;

  EnterPasswordDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  // The text typed when OK was pressed; empty after Cancel.
  const wxString& GetPassword() const { return m_password; }

 private:
  void CreateControls();
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxTextCtrl* m_text = nullptr;
  wxString m_password;

  wxDECLARE_CLASS(EnterPasswordDialog);
};
