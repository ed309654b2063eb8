#pragma once
// What the script list and the plug-in manager reach outside themselves
// beyond the shell: the script PIDs and plug-in paths of the settings, the
// product name, and the file choosers and the id prompt a user answers. The program's port
// goes to the real ones; tests record and answer instead.
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "engine/PidScriptDefinition.h"

class PidScriptDefinitionArray;
class ShellContext;
class wxWindow;

enum class ScriptToolsFile {
  ExportScript,  // "Save PID Script"
  ImportScript,  // "Open PID Script File"
  AddPlugin,     // "Select Plugin File"
};

class ScriptToolsPort {
 public:
  virtual ~ScriptToolsPort() = default;
  virtual std::vector<PidScriptDefinition> GetPidScripts() = 0;
  // Replaces the stored script PIDs with these, in order.
  virtual void SetPidScripts(const PidScriptDefinitionArray& scripts) = 0;
  virtual void SetPluginPaths(const wxArrayString& paths) = 0;
  virtual wxString GetProductName() = 0;
  // The file dialog of that kind; false when the user cancelled.
  virtual bool ChooseFile(wxWindow* parent, ScriptToolsFile kind, wxString& path) = 0;
  // The prompt for a free script id (message from ScriptIdPromptMessage);
  // false on Cancel or an empty answer, the id unchanged.
  virtual bool AskScriptId(wxWindow* parent, PidScriptDefinition& definition) = 0;
};

std::unique_ptr<ScriptToolsPort> CreateProgramScriptToolsPort(ShellContext& shell);
