#pragma once
// The question the main window asks when the data view comes to the front
// while connected, not logging and with nothing to show: select PIDs, start
// monitoring or start recording. A tick in its box, confirmed by one of the
// three actions, turns the question off for good ("ShowDataViewPromptDialog").
#include <wx/dialog.h>

#include "app/base/DialogResultIds.h"
#include "app/toolwindows/DialogRunners.h"

class wxCheckBox;

class DataViewPromptDialog : public wxDialog {
 public:
  // The actions' buttons are their results: ID_SELECT_PIDS, ID_MONITOR_DATA
  // and ID_RECORD_DATA.
  enum : wxWindowID { kNeverAskId = 10001 };

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  DataViewPromptDialog();
  // The switch is in the shell's settings.
  DataViewPromptDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  // wxID_CANCEL at once, showing nothing, while the question is off;
  // otherwise the action's id, or wxID_CANCEL for Close, Escape and the
  // close box.
  int ShowModal() override;

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void OnAction(wxCommandEvent& event);

  ShellContext* m_shell = nullptr;
  wxCheckBox* m_neverAsk = nullptr;

  wxDECLARE_DYNAMIC_CLASS(DataViewPromptDialog);
};

// The shell's runner of the dialog; code is what ShowModal returned.
DialogResult RunDataViewPromptDialog(ShellContext& shell, const DialogRequest& request);
