#pragma once
// What the configuration document needs of the main window: its dashboard
// tabs, its alerts window, the broadcasts to its tool windows, its save
// commands, the worker posts and the questions put to the user. The main
// window implements it; tests use recording stand-ins.
#include <cstddef>
#include <cstdint>

#include <wx/string.h>

#include "app/config/DashboardTabKind.h"
#include "foundation/YXmlDocument.h"

class wxWindow;

class ConfigurationHost {
 public:
  virtual ~ConfigurationHost() = default;

  // The main window's dashboard list, in its order.
  virtual size_t GetDashboardTabCount() = 0;
  virtual wxString GetDashboardTabTitle(size_t index) = 0;
  virtual DashboardTabKind GetDashboardTabKind(size_t index) = 0;
  // The tab fills element with its own data (its SaveTabData).
  virtual void SaveDashboardTabData(size_t index, YXmlNode element) = 0;
  // Creates a classic or vector tab, gives it the title, lets it read data
  // (its LoadTabData) and adds it to the dashboard list.
  virtual void AddDashboardTab(DashboardTabKind kind, const wxString& title, YXmlNode data) = 0;
  // Version-1 files: a classic tab with the title, added to the list, that
  // reads one "virtual_dashboard_layout" node.
  virtual void AddClassicDashboardTabFromLayout(const wxString& title, YXmlNode layout) = 0;
  virtual void CloseAllDashboardTabs() = 0;

  // The alerts tool window: clear, read from "alerts_data" (or null), and a
  // new "alerts_list" element (or null) for the caller to attach.
  virtual void ClearAlerts() = 0;
  virtual void ReadAlertsList(YXmlNode alertsData) = 0;
  virtual YXmlNode WriteAlertsList() = 0;

  virtual void BroadcastConfigurationChanged() = 0;
  virtual void RefreshAllChildFrames(bool force) = 0;
  virtual void UpdateTitle() = 0;
  // Runs the Save Configuration command, or Save Configuration As, to its end.
  virtual void RunSaveCommand(bool saveAs) = 0;
  // Posts the PID information update (no vehicle document, every per-PID
  // setting) and the PID list refresh to the worker.
  virtual void PostPidInfoUpdate() = 0;

  // The questions and messages. The defaults show wx dialogs parented to
  // GetDialogParent().
  virtual wxWindow* GetDialogParent() { return nullptr; }
  // "Do you want to save the current configuration file?": wxYES, wxNO or
  // wxCANCEL (also for a closed box).
  virtual int AskSaveChanges();
  // A message box with an OK button; style adds the icon.
  virtual void ShowMessage(const wxString& text, const wxString& caption, long style);
  // The password prompt: true and the typed text for OK.
  virtual bool AskPassword(wxString& password);
};
