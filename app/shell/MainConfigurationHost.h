#pragma once
// The main window as the configuration document's host: its dashboard tabs,
// the alerts list, the broadcasts, the title, the save commands and the
// worker posts. It reaches the window through its public interface and the
// program through the shell context.
#include "app/config/ConfigurationHost.h"
#include "app/config/KeptXmlElement.h"

class ShellContext;
class VexdralFrame;

class MainConfigurationHost : public ConfigurationHost {
 public:
  MainConfigurationHost(VexdralFrame& frame, ShellContext& shell);

  size_t GetDashboardTabCount() override;
  wxString GetDashboardTabTitle(size_t index) override;
  DashboardTabKind GetDashboardTabKind(size_t index) override;
  void SaveDashboardTabData(size_t index, YXmlNode element) override;
  void AddDashboardTab(DashboardTabKind kind, const wxString& title, YXmlNode data) override;
  void AddClassicDashboardTabFromLayout(const wxString& title, YXmlNode layout) override;
  // Then the diagnostics start page.
  void CloseAllDashboardTabs() override;
  void ClearAlerts() override;
  void ReadAlertsList(YXmlNode alertsData) override;
  YXmlNode WriteAlertsList() override;
  void BroadcastConfigurationChanged() override;
  void RefreshAllChildFrames(bool force) override;
  void UpdateTitle() override;
  // Save Configuration (As when saveAs or untitled): the file dialog for
  // Save As, the save, and "DefaultConfigFile" when it succeeded.
  void RunSaveCommand(bool saveAs) override;
  void PostPidInfoUpdate() override;
  wxWindow* GetDialogParent() override;

 private:
  VexdralFrame& m_frame;
  ShellContext& m_shell;
  // The alerts list, kept here while the alerts window holds none of its own.
  KeptXmlElement m_keptAlertsList;
};
