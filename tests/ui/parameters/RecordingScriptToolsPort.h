#pragma once
// The script tools' port for tests: keeps the stored scripts and plug-in
// paths itself, writes down what it stores (one line each), and answers the
// file choosers and the id prompt from queues the test fills (an empty queue
// answers Cancel). Their shell context writes down every command posted in
// the same record and, given an engine, runs the plug-in commands on it and
// replies through the main window as the worker does.
#include <wx/event.h>

#include <deque>
#include <string>
#include <vector>

#include "app/events/VexdralEvents.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "tests/support/FakeShellContext.h"
#include "ui/parameters/PidScriptDefinitionArray.h"
#include "ui/parameters/ScriptToolsPort.h"

class RecordingScriptToolsPort : public ScriptToolsPort {
 public:
  struct State {
    std::vector<std::string> calls;
    std::vector<PidScriptDefinition> scripts;
    bool scriptsStored = false;
    wxArrayString pluginPaths;
    bool pluginPathsStored = false;
    std::deque<wxString> files;       // answers of the file choosers
    std::vector<ScriptToolsFile> fileKinds;  // which choosers were shown
    std::deque<wxString> ids;         // answers of the id prompt; "" cancels
    std::vector<std::string> promptedIds;  // the id each prompt showed
    ObdiiInternalAPI* engine = nullptr;
  };
  explicit RecordingScriptToolsPort(State& state) : m_state(state) {}

  std::vector<PidScriptDefinition> GetPidScripts() override { return m_state.scripts; }
  void SetPidScripts(const PidScriptDefinitionArray& scripts) override {
    m_state.scripts.clear();
    for (size_t i = 0; i < scripts.GetCount(); ++i) m_state.scripts.push_back(scripts[i]);
    m_state.scriptsStored = true;
    m_state.calls.push_back("store scripts");
  }
  void SetPluginPaths(const wxArrayString& paths) override {
    m_state.pluginPaths = paths;
    m_state.pluginPathsStored = true;
    m_state.calls.push_back("store plugin paths " + std::to_string(paths.size()));
  }
  wxString GetProductName() override { return "Vexdral"; }
  bool ChooseFile(wxWindow*, ScriptToolsFile kind, wxString& path) override {
    m_state.fileKinds.push_back(kind);
    if (m_state.files.empty()) return false;
    path = m_state.files.front();
    m_state.files.pop_front();
    return true;
  }
  bool AskScriptId(wxWindow*, PidScriptDefinition& definition) override {
    m_state.promptedIds.push_back(definition.uniqueId.c_str());
    if (m_state.ids.empty()) return false;
    const wxString answer = m_state.ids.front();
    m_state.ids.pop_front();
    if (answer.empty()) return false;
    definition.uniqueId = answer.utf8_str().data();
    return true;
  }

 private:
  RecordingScriptToolsPort::State& m_state;
};

class RecordingScriptToolsShell : public FakeShellContext {
 public:
  explicit RecordingScriptToolsShell(RecordingScriptToolsPort::State& state) : m_state(state) {}

  void PostCommand(const wxEvent& command) override {
    FakeShellContext::PostCommand(command);
    m_state.calls.push_back(Describe(command));
    if (m_state.engine) RunOnEngine(command);
  }

  // "TestPidScript SCRIPT.000", "LoadPlugin <path>", "RefreshPidList", ...
  static std::string Describe(const wxEvent& command) {
    const wxEventType type = command.GetEventType();
    if (type == EVT_OBD_CMD_TEST_PID_SCRIPT)
      return std::string("TestPidScript ") +
             static_cast<const ObdCmdTestPidScriptEvent&>(command).GetScriptDefinition().uniqueId.c_str();
    if (type == EVT_OBD_CMD_LOAD_PLUGIN)
      return "LoadPlugin " + static_cast<const ObdCmdLoadPluginEvent&>(command).GetPluginPath().utf8_string();
    if (type == EVT_OBD_CMD_UNLOAD_PLUGIN)
      return "UnloadPlugin " + static_cast<const ObdCmdUnloadPluginEvent&>(command).GetPluginName().utf8_string();
    if (type == EVT_OBD_CMD_SHOW_PLUGIN_SETTINGS)
      return "ShowPluginSettings " +
             static_cast<const ObdCmdShowPluginSettingsEvent&>(command).GetPluginName().utf8_string();
    if (type == EVT_OBD_CMD_GET_PLUGIN_LIST) return "GetPluginList";
    if (type == EVT_OBD_CMD_LOAD_PLUGIN_PARAMETERS) return "LoadPluginParameters";
    if (type == EVT_OBD_CMD_LOAD_PID_SCRIPTS) return "LoadPidScripts";
    if (type == EVT_OBD_CMD_REFRESH_PID_LIST) return "RefreshPidList";
    if (type == EVT_OBD_CMD_DUMP_PID_INFO) {
      const auto& dump = static_cast<const ObdCmdDumpPidInfoEvent&>(command);
      return std::string("DumpPidInfo ") + (dump.GetApplyPidInfo() ? "1" : "0") +
             (dump.GetApplyPidConfig() ? "1" : "0");
    }
    return "command " + std::to_string(type);
  }

 private:
  // The worker's plug-in commands, replies through the main window.
  void RunOnEngine(const wxEvent& command) {
    const wxEventType type = command.GetEventType();
    if (type == EVT_OBD_CMD_LOAD_PLUGIN) {
      const auto& load = static_cast<const ObdCmdLoadPluginEvent&>(command);
      YString failure;
      const bool loaded =
          m_state.engine->PluginLoad(load.GetPluginPath().utf8_str().data(), &failure) == OBDII_STATUS_SUCCESS;
      PostReply(load.GetReplyTarget(),
                ObdPluginResultEvent(loaded, load.GetPluginPath(), wxString::FromUTF8(failure.c_str())));
    } else if (type == EVT_OBD_CMD_UNLOAD_PLUGIN) {
      m_state.engine->PluginUnload(
          static_cast<const ObdCmdUnloadPluginEvent&>(command).GetPluginName().utf8_str().data());
    } else if (type == EVT_OBD_CMD_GET_PLUGIN_LIST) {
      YArrayString paths, names;
      m_state.engine->PluginGetList(paths, names);
      PostReply(static_cast<const ObdCmdGetPluginListEvent&>(command).GetReplyTarget(),
                ObdPluginListEvent(paths, names));
    }
  }

  RecordingScriptToolsPort::State& m_state;
};
