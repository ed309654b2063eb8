#pragma once
// "Script List": the script PIDs of the settings by unique id, with New,
// Delete, Edit, Export and Import. Changes stay in the dialog until Close,
// which stores the list and has the worker reload the script PIDs and send
// the refreshed PID list; the close box and Escape discard every change.
#include <memory>

#include <wx/dialog.h>

#include "app/toolwindows/DialogRunners.h"
#include "ui/parameters/PidScriptDefinitionArray.h"

class ScriptToolsPort;
class ShellContext;
class wxListBox;
class wxUpdateUIEvent;

class ScriptListDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10346;
  static constexpr int kListId = 10000;
  static constexpr int kNewId = 10379;
  static constexpr int kDeleteId = 10349;
  static constexpr int kEditId = 10031;
  static constexpr int kExportId = 10059;
  static constexpr int kImportId = 10095;

  ScriptListDialog() = default;
  // The worker's commands go through the shell.
  ScriptListDialog(std::unique_ptr<ScriptToolsPort> port, ShellContext& shell, wxWindow* parent,
                   wxWindowID id = kDialogId, const wxString& caption = _("Script List"),
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
  ~ScriptListDialog() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  wxListBox* GetList() const { return m_list; }
  const PidScriptDefinitionArray& GetScripts() const { return m_scripts; }

  // The .psf operations with their file dialogs and error boxes; Import
  // leaves definition as it was unless it returns true.
  bool ExportPidScriptFile(const PidScriptDefinition& definition);
  bool ImportPidScriptFile(PidScriptDefinition& definition);

 private:
  void CreateControls();
  void AddScript(const PidScriptDefinition& definition);
  bool PromptForNewScriptId(PidScriptDefinition& definition);
  void OnNewScript(wxCommandEvent& event);
  void OnDeleteScript(wxCommandEvent& event);
  void OnEditScript(wxCommandEvent& event);
  void OnExportScript(wxCommandEvent& event);
  void OnImportScript(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnUpdateNeedsSelection(wxUpdateUIEvent& event);

  std::unique_ptr<ScriptToolsPort> m_port;
  ShellContext* m_shell = nullptr;
  wxListBox* m_list = nullptr;
  PidScriptDefinitionArray m_scripts;

  wxDECLARE_DYNAMIC_CLASS(ScriptListDialog);
};

// The runner of "ScriptListDialog" over the program's settings and worker.
DialogResult RunScriptListDialog(ShellContext& shell, const DialogRequest& request);
