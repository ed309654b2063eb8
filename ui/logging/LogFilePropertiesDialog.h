#pragma once
// "Log File Properties": what the open log holds (one chosen frame's times,
// pause state and values; the vehicle and owner data stamped into it, as two
// HTML pages), its file name, and its notes, which OK stores back into the
// log. Cancel leaves the notes and the modified flag as they were.
#include <wx/dialog.h>

#include "app/toolwindows/DialogRunners.h"

class LogFileController;
class PidSelection;
class wxHtmlWindow;
class wxListCtrl;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class LogFilePropertiesDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10080;
  static constexpr int kNotebookId = 10098;
  static constexpr int kFrameSpinId = 10265;
  static constexpr int kLastFrameId = 10250;
  static constexpr int kFrameListId = 10266;
  static constexpr int kVehicleHtmlId = 10000;
  static constexpr int kOwnerHtmlId = 10369;
  static constexpr int kFileNameId = 10083;
  static constexpr int kNotesId = 10088;

  LogFilePropertiesDialog() = default;
  // The controller's log (none while it is null); selection (may be null)
  // describes the PIDs.
  LogFilePropertiesDialog(LogFileController* controller, const PidSelection* selection, wxWindow* parent,
                          wxWindowID id = kDialogId, const wxString& caption = _("Log File Properties"),
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLIP_CHILDREN);

  void ShowFrame();

  wxSpinCtrl* GetFrameSpin() const { return m_frameSpin; }
  wxTextCtrl* GetLastFrameText() const { return m_lastFrame; }
  wxStaticText* GetStartedLabel() const { return m_started; }
  wxListCtrl* GetFrameList() const { return m_frameList; }
  wxHtmlWindow* GetOwnerPage() const { return m_ownerHtml; }
  wxTextCtrl* GetFileNameText() const { return m_fileName; }
  wxTextCtrl* GetNotesText() const { return m_notes; }
  // The pages' HTML as set, for the tests.
  const wxString& GetVehicleHtml() const { return m_vehicleSource; }
  const wxString& GetOwnerHtml() const { return m_ownerSource; }

 private:
  void CreateControls();
  void Fill();
  // The log's file, whole unless the screen has no room for it.
  void ShowFileName(const wxString& path);
  void OnFrameChanged(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  LogFileController* m_controller = nullptr;
  const PidSelection* m_selection = nullptr;
  wxSpinCtrl* m_frameSpin = nullptr;
  wxTextCtrl* m_lastFrame = nullptr;
  wxStaticText* m_started = nullptr;
  wxListCtrl* m_frameList = nullptr;
  wxHtmlWindow* m_vehicleHtml = nullptr;
  wxHtmlWindow* m_ownerHtml = nullptr;
  wxTextCtrl* m_fileName = nullptr;
  wxTextCtrl* m_notes = nullptr;
  wxString m_vehicleSource;
  wxString m_ownerSource;

  wxDECLARE_DYNAMIC_CLASS(LogFilePropertiesDialog);
};

// The runner of "LogFilePropertiesDialog" over the program's log; code:
// what ShowModal returned.
DialogResult RunLogFilePropertiesDialog(ShellContext& shell, const DialogRequest& request);
