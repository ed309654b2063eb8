#pragma once
// The main window's tab that shows one classic dashboard under a small
// toolbar (load, save, print, and add one of the four item kinds). It passes
// the shell's notifications on to its dashboard and keeps the dashboard's
// layout as its tab data.
#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/dashboards/DashBoard.h"

class ShellContext;
class wxToolBar;

// Ids of the tab's toolbar, its tools and its dashboard.
enum : int {
  ID_DASHBOARD_TOOLBAR = 19501,
  ID_DASHBOARD_LOAD = 19502,
  ID_DASHBOARD_SAVE = 19503,
  ID_DASHBOARD_ADD_GAUGE = 19504,
  ID_DASHBOARD_ADD_GRAPH = 19505,
  ID_DASHBOARD_ADD_TABLE = 19506,
  ID_DASHBOARD_ADD_MAP = 19507,
  ID_DASHBOARD_VIEW = 19508,
  ID_DASHBOARD_PRINT = 19509,
};

class DashboardFrame : public VexdralChildFrame, public DashboardTabWindow {
 public:
  DashboardFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);

  DashBoard* GetDashboard() const { return m_dashboard; }
  wxToolBar* GetToolBar() const { return m_toolBar; }

  void OnLogFileOpened() override;
  void OnFrameChanged() override;
  void UpdateView(bool pidListChanged) override;
  // The configuration's PID descriptions came: tables take their names and
  // units, the other items their titles and units afresh.
  void OnPidListChanged() override;
  void SaveTabData(YXmlDocument* document, YXmlNode element) override;
  void LoadTabData(YXmlDocument* document, YXmlNode element) override;
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;
  DashboardTabKind GetDashboardTabKind() const override { return DashboardTabKind::Classic; }
  void LoadLayoutFile(const wxString& path) override;

 private:
  void OnTool(wxCommandEvent& event);

  ShellContext& m_shell;
  wxToolBar* m_toolBar = nullptr;
  DashBoard* m_dashboard = nullptr;

  wxDECLARE_ABSTRACT_CLASS(DashboardFrame);
};
