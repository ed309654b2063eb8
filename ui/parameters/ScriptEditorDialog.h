#pragma once
// "Script Editor": one script PID's ten properties in a property grid and
// its JavaScript in a coloured editor. Test Script sends the definition as
// typed to the worker, which runs it once and answers with a text shown in
// a message box; Save Script ends with OK and the edited definition, unless
// it is too large for a script file (an error box, and the editor stays);
// Cancel leaves the caller's record as it was.
#include <memory>

#include <wx/dialog.h>

#include "app/events/EventTargets.h"
#include "engine/PidScriptDefinition.h"

class ObdScriptTestResultEvent;
class ShellContext;
class wxPropertyGrid;
class wxStyledTextCtrl;

class ScriptEditorDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10346;
  static constexpr int kPropertyGridId = 10348;
  static constexpr int kEditorId = 10372;
  static constexpr int kTestScriptId = 10373;

  ScriptEditorDialog() = default;
  // shell: where test commands go; it outlives the dialog.
  ScriptEditorDialog(ShellContext& shell, const PidScriptDefinition& definition, wxWindow* parent,
                     wxWindowID id = kDialogId, const wxString& caption = _("Script Editor"),
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  // After ShowModal returned OK, what the user saved.
  PidScriptDefinition GetDefinition() const { return m_definition; }
  wxPropertyGrid* GetPropertyGrid() const { return m_grid; }
  wxStyledTextCtrl* GetEditor() const { return m_editor; }
  ReplyTarget GetReplyTarget() const { return m_replies.GetTarget(); }

 private:
  void CreateControls();
  // Sizes the property grid and the script from what they hold.
  void SizeToContent();
  void SetPropertiesFromDefinition(const PidScriptDefinition& definition);
  void GetDefinitionFromControls(PidScriptDefinition& definition) const;
  void OnTestScript(wxCommandEvent& event);
  void OnSaveScript(wxCommandEvent& event);
  void OnScriptTestResult(ObdScriptTestResultEvent& event);

  ShellContext* m_shell = nullptr;
  wxPropertyGrid* m_grid = nullptr;
  wxStyledTextCtrl* m_editor = nullptr;
  PidScriptDefinition m_definition;
  ReplyTargetRegistration m_replies{this};

  wxDECLARE_DYNAMIC_CLASS(ScriptEditorDialog);
};
