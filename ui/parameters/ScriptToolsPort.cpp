/*
 * Connects the script tools to the running program: scripts and plug-in paths go to the shell's
 * AppSettings, file choices and the id prompt to real dialogs. The settings are fetched from the
 * shell on each use and may be null, in which case reading gives an empty list and writing does
 * nothing.
 */
#include "ui/parameters/ScriptToolsPort.h"

#include <wx/textdlg.h>

#include "app/base/AppIdentity.h"
#include "app/base/FileKinds.h"
#include "app/config/AppSettings.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/parameters/PidScriptDefinitionArray.h"
#include "ui/parameters/ScriptListRules.h"

namespace {

// Plug-ins are libraries, no file kind of the program's own.

class ProgramPort : public ScriptToolsPort {
 public:
  // The shell is kept by reference and must outlive the port.
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  std::vector<PidScriptDefinition> GetPidScripts() override {
    std::vector<PidScriptDefinition> scripts;
    AppSettings* settings = m_shell.GetSettings();
    if (!settings) return scripts;
    const uint32_t count = settings->GetPidScriptCount();
    for (uint32_t i = 0; i < count; ++i) {
      PidScriptDefinition definition;
      // An entry that cannot be read is skipped, so the result may be shorter than the count.
      if (settings->GetPidScript(i, definition)) scripts.push_back(definition);
    }
    return scripts;
  }
  void SetPidScripts(const PidScriptDefinitionArray& scripts) override {
    AppSettings* settings = m_shell.GetSettings();
    if (!settings) return;
    // Without clearing first, scripts deleted in the dialog would stay stored.
    settings->RemoveAllPidScripts();
    for (size_t i = 0; i < scripts.GetCount(); ++i) settings->AddPidScript(scripts[i]);
  }
  void SetPluginPaths(const wxArrayString& paths) override {
    if (AppSettings* settings = m_shell.GetSettings()) settings->SetPluginPaths(paths);
  }
  // The :: picks the free function; without it the method would call itself without end.
  wxString GetProductName() override { return ::GetProductName(); }
  bool ChooseFile(wxWindow* parent, ScriptToolsFile kind, wxString& path) override {
    const bool save = kind == ScriptToolsFile::ExportScript;
    path = kind == ScriptToolsFile::AddPlugin
               ? AskFileKindPath(parent, FileKind::Plugin, _("Select Plugin File"), false)
               : AskFileKindPath(parent, FileKind::PidScript,
                                 save ? _("Save PID Script") : _("Open PID Script File"), save);
    // An empty path stands for a cancelled chooser.
    return !path.empty();
  }
  bool AskScriptId(wxWindow* parent, PidScriptDefinition& definition) override {
    const wxString id = wxString::FromUTF8(definition.uniqueId.c_str());
    const wxString answer =
        wxGetTextFromUser(ScriptIdPromptMessage(definition.uniqueId), _("Choose a new PID script id"), id, parent);
    // wxGetTextFromUser returns an empty string on Cancel as well as for an empty answer.
    // Confirming the prefilled id unchanged returns true, and the Resolve loop then asks again.
    if (answer.empty()) return false;
    definition.uniqueId = answer.utf8_str().data();
    return true;
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<ScriptToolsPort> CreateProgramScriptToolsPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
