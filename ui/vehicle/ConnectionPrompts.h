#pragma once
// The three small questions around connecting: the start-up prompt ("Vehicle
// Connection"), the guard of operations that need a connection ("Connection
// Required") and the note after a successful connect ("Connected"). They only
// ask; the caller acts on the answer. The prompt and the note each carry a
// switch of the settings file that turns them off for good; a switch is
// written only when the box is ticked and OK pressed; the settings are the
// shell's.
#include <wx/dialog.h>

class ShellContext;
class wxCheckBox;

class ConnectPromptDialog : public wxDialog {
 public:
  static constexpr int kNeverAskId = 10000;

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  ConnectPromptDialog();
  ConnectPromptDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  // wxID_CANCEL at once, showing nothing, while "ShowConnectPromptDialog" is
  // off; otherwise wxID_OK or wxID_CANCEL from the user.
  int ShowModal() override;

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void OnOk(wxCommandEvent& event);

  ShellContext* m_shell = nullptr;
  wxCheckBox* m_neverAsk = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ConnectPromptDialog);
};

class ConnectionRequiredDialog : public wxDialog {
 public:
  // Creation by class name.
  ConnectionRequiredDialog();
  ConnectionRequiredDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  wxDECLARE_DYNAMIC_CLASS(ConnectionRequiredDialog);
};

class ConnectionMessageDialog : public wxDialog {
 public:
  static constexpr int kDontShowId = 10000;

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  ConnectionMessageDialog();
  ConnectionMessageDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

  // wxID_OK at once, showing nothing, while "ShowConnectionMessageDialog" is
  // off; otherwise wxID_OK from the OK button, wxID_CANCEL when closed
  // another way.
  int ShowModal() override;

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void OnOk(wxCommandEvent& event);

  ShellContext* m_shell = nullptr;
  wxCheckBox* m_dontShow = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ConnectionMessageDialog);
};
