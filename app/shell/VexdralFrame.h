#pragma once
// The program's main window: an AUI MDI parent frame whose client area is a
// notebook of tool-window tabs, with the menu bar and both toolbars of the
// command table, the status bar, the docked data control panel and the
// registry of its tool windows: the fixed ones, one per kind, created once, and the
// dashboard tabs the user adds. Neither list owns its windows; the window
// tree does. It owns what works through it: its commands, the configuration
// document's host, the console output, the playback controller and the
// handlers of the worker's notifications.
#include <memory>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/defs.h>
#include <wx/timer.h>

#include <wx/aui/tabmdi.h>

#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/events/VexdralEvents.h"
#include "app/config/StartPageHost.h"
#include "foundation/YArrayPointer.h"

class AppSettings;
struct CommandRow;
class ConfigurationDocument;
class ConfigurationHost;
class ConsoleFrame;
class ConsoleTabOutput;
class MainCommands;
class MainConfigurationHost;
class LogFileController;
class PlaybackController;
class ShellContext;
class StartupSequence;
class ProfileWindow;
class StatusDialog;
class VehicleModuleInfo;
class VehiclePidInfo;
class VexdralStatusBar;
class wxAuiNotebookEvent;
class wxPageSetupDialogData;
class wxPrintout;
class wxToolBar;
class WorkerEventHandlers;

class VexdralFrame : public wxAuiMDIParentFrame,
                     public VexdralChildFrameHost,
                     public StartPageHost {
 public:
  // Two-phase construction: the first constructor initialises the members
  // and registers this as the application's main frame, which the
  // application hands to its own shell context (not to the one given here,
  // unless it is that one); Create builds the window.
  explicit VexdralFrame(ShellContext& shell);
  VexdralFrame(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
               const wxSize& size, long style);
  ~VexdralFrame() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);

  // Registry.
  void ShowChildFrame(wxWindow* window);
  // Start pages refuse, dashboard tabs ask (with confirm) and are destroyed,
  // fixed tool windows leave the notebook and keep their state.
  void CloseChildFrame(wxWindow* window, bool confirm) override;
  // Appends a dashboard tab and marks the configuration modified.
  void AddDashboardFrame(VexdralChildFrame* window);
  // Fixed tool windows in list order, then the dashboard tabs.
  void GetAllChildFrames(YArrayPointer& frames) const;
  void GetDashboardFrames(YArrayPointer& frames) const;
  bool CanWindowPrint(wxWindow* window) const;
  // The caller owns the printout; null when the window does not print.
  wxPrintout* CreateWindowPrintout(wxWindow* window) const;
  void ShowDiagnosticsPage();
  VexdralChildFrame* GetToolWindow(ToolWindowKind kind) const { return m_toolWindowFrames[size_t(kind)]; }
  void RefreshAllChildFrames(bool pidListChanged);
  void BroadcastLogFileOpened();

  // Sets the title "<product title> - <text>".
  void SetTitle(const wxString& text) override;
  // Report pages: the header names the current vehicle and its owner.
  wxString GetReportHtmlHeader() const override;
  wxString GetReportHtmlFooter() const override;

  // The console tab; null without it.
  ConsoleFrame* GetConsole() const;

  // The docked data control panel with the bookmark strip.
  wxWindow* GetDataControlPanel() const { return m_dataControlPanel; }

  // The current-vehicle object: null until the start-up sequence stores it;
  // the frame closes its database when it dies.
  VehicleManagerInterface* GetVehicleManager() const { return m_vehicleManager.get(); }
  void SetVehicleManager(std::unique_ptr<VehicleManagerInterface> manager);
  // The connected vehicle's detected modules and PID information.
  VehicleModuleInfo& GetVehicleModuleInfo() { return *m_vehicleModuleInfo; }
  VehiclePidInfo& GetVehiclePidInfo() { return *m_vehiclePidInfo; }
  // Null until created.
  ConfigurationDocument* GetConfigurationDocument() const { return m_configurationDocument.get(); }
  LogFileController* GetLogFileController() const { return m_logFileController.get(); }
  // The handlers of the worker's notifications, bound on this window.
  WorkerEventHandlers& GetWorkerEventHandlers() { return *m_workerEventHandlers; }

  // Start-up and close sequence.
  // The application object runs it once after the frame is shown.
  StartupSequence& GetStartupSequence() { return *m_startupSequence; }

  // The start pages' host.
  void ShowToolWindow(ToolWindowKind kind) override;
  // Runs a command as its menu item does, with the item's state as of now:
  // nothing when it is missing or disabled.
  void RunCommand(int commandId) override;
  void OpenDashboardTab(DashboardTabKind kind, const wxString& title, const wxString& layoutPath) override;
  // Closes every dashboard tab, then shows the diagnostics start page.
  void CloseAllDashboardTabs();

  // What the windows and dialogs receive of the shell.
  ShellContext& GetShell();

  // The commands of the menus and toolbars; the configuration document's
  // host.
  MainCommands& GetCommands() { return *m_commands; }
  ConfigurationHost& GetConfigurationHost();

 private:
  // What the window's own parts see of it (MainWindowInterfaces.h).
  class PartsAccess;

  void Init();
  // "MainFrameWindow": with the flag true (start-up) a saved full-screen
  // state is restored; with it false the size and position, or maximized.
  void RestoreWindowGeometry(bool fullScreen);
  // Nothing while iconized.
  void SaveWindowGeometry();
  // The start-up's own step of the window: shown at its stored place with
  // its first paint done.
  void ShowFullyPainted();
  // The child frames' print settings.
  wxPageSetupDialogData* GetPageSetupData() const override { return m_pageSetupData.get(); }
  void CreateMenus();
  void CheckDebugLevelEntry();
  void CreateFullScreenToolBar();
  void CreatePanes();
  void CreateToolWindows();
  // The end of the close sequence: every tool window and dashboard tab.
  void DestroyAllChildFrames();
  bool IsStartPage(wxWindow* window) const;

  void OnClose(wxCloseEvent& event);
  // Ctrl+Tab: the pane switcher.
  void OnCharHook(wxKeyEvent& event);
  void OnIdle(wxIdleEvent& event);
  // Keeps the window's own place while it is neither maximized nor full screen.
  void OnGeometryChanged(wxEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnTabClose(wxAuiNotebookEvent& event);
  void OnTabAllowDrop(wxAuiNotebookEvent& event);

  ShellContext& m_shell;
  wxAuiManager m_auiManager;
  wxToolBar* m_toolBar = nullptr;
  wxToolBar* m_fullScreenToolBar = nullptr;
  wxRect m_normalRect;
  // Where the start-up placed the window, decorations included.
  wxRect m_askedRect;
  wxWindow* m_dataControlPanel = nullptr;
  VexdralStatusBar* m_statusBar = nullptr;
  StatusDialog* m_statusDialog = nullptr;
  ProfileWindow* m_profileWindow = nullptr;
  std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
  VexdralChildFrame* m_toolWindowFrames[kToolWindowKindCount] = {};
  YArrayPointer m_toolWindows;
  YArrayPointer m_dashboards;
  std::unique_ptr<VehicleManagerInterface> m_vehicleManager;
  std::unique_ptr<VehicleModuleInfo> m_vehicleModuleInfo;
  std::unique_ptr<VehiclePidInfo> m_vehiclePidInfo;
  // Made before the document, which holds it, and destroyed after it.
  std::unique_ptr<MainConfigurationHost> m_configurationHost;
  std::unique_ptr<ConfigurationDocument> m_configurationDocument;
  std::unique_ptr<LogFileController> m_logFileController;

  // Made before the parts that it is given to, and destroyed after them.
  std::unique_ptr<PartsAccess> m_partsAccess;
  std::unique_ptr<StartupSequence> m_startupSequence;

  std::unique_ptr<ConsoleTabOutput> m_consoleOutput;

  // Logging and playback, for the windows and the tests.
 public:
  PlaybackController& GetPlaybackController() { return *m_playbackController; }

 private:
  std::unique_ptr<PlaybackController> m_playbackController;
  // Declared last, so destroyed first: their handlers use the members
  // above. The worker's handlers are made in Create.
  std::unique_ptr<MainCommands> m_commands;
  std::unique_ptr<WorkerEventHandlers> m_workerEventHandlers;

  wxDECLARE_CLASS(VexdralFrame);
};
