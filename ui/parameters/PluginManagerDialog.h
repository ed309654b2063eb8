#pragma once
// "Plugin Manager": the plug-ins the engine has loaded, one row per plug-in
// with its path and name. Add, Remove and Plugin Settings go to the worker
// as commands at once, and the rows are refilled from the engine's answer;
// Close stores the paths for the next start and has the worker add the
// plug-ins' PIDs. The close box and Escape store nothing.
#include <memory>

#include <wx/dialog.h>

#include "app/events/EventTargets.h"
#include "app/toolwindows/DialogRunners.h"

class ObdPluginListEvent;
class ObdPluginResultEvent;
class ScriptToolsPort;
class ShellContext;
class wxListCtrl;
class wxUpdateUIEvent;

class PluginManagerDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10097;
  static constexpr int kListId = 10108;
  static constexpr int kAddId = 10165;
  static constexpr int kRemoveId = 10166;
  static constexpr int kSettingsId = 10170;

  PluginManagerDialog() = default;
  // The worker's commands go through the shell.
  PluginManagerDialog(std::unique_ptr<ScriptToolsPort> port, ShellContext& shell, wxWindow* parent,
                      wxWindowID id = kDialogId, const wxString& caption = _("Plugin Manager"),
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
  ~PluginManagerDialog() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  wxListCtrl* GetList() const { return m_list; }
  ReplyTarget GetReplyTarget() const { return m_replies.GetTarget(); }
  // Column 0 of every row, in list order.
  wxArrayString GetPluginPaths() const;
  bool IsPluginListed(const wxString& path) const;

 private:
  void CreateControls();
  long GetFirstSelected() const;
  void PostGetPluginList();
  void OnAddPlugin(wxCommandEvent& event);
  void OnRemovePlugin(wxCommandEvent& event);
  void OnPluginSettings(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
  void OnPluginResult(ObdPluginResultEvent& event);
  void OnPluginList(ObdPluginListEvent& event);

  std::unique_ptr<ScriptToolsPort> m_port;
  ShellContext* m_shell = nullptr;
  wxListCtrl* m_list = nullptr;
  ReplyTargetRegistration m_replies{this};

  wxDECLARE_DYNAMIC_CLASS(PluginManagerDialog);
};

// The runner of "PluginManagerDialog" over the program's settings and worker.
DialogResult RunPluginManagerDialog(ShellContext& shell, const DialogRequest& request);
