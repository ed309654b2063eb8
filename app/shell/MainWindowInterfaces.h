#pragma once
// What the main window's own parts (its commands, the handlers of the
// worker's notifications, playback and the start-up sequence) need of the
// window, one interface per need: the window with its panes and bars, its
// tabs, and the documents it holds. The window hands them to the parts it
// owns; the rest of the program reaches the window through the shell
// context.
#include <memory>

#include "app/base/ToolWindowKind.h"

class ConfigurationDocument;
class ConfigurationHost;
class ConsoleFrame;
class LogFileController;
class ProfileWindow;
class VehicleManagerInterface;
class VehicleModuleInfo;
class VehiclePidInfo;
class VexdralChildFrame;
class VexdralStatusBar;
class YArrayPointer;
class wxAuiManager;
class wxFrame;
class wxPageSetupDialogData;
class wxPrintout;
class wxToolBar;
class wxWindow;

// The window itself: the frame its parts bind their handlers on and parent
// their dialogs to, its menu commands, and the fixed pieces the View
// commands show and hide. The pieces are null until the window has built
// them.
class MainWindow {
 public:
  virtual ~MainWindow() = default;
  virtual wxFrame& GetFrame() = 0;
  // Runs a command as its menu item does, with the item's state as of now:
  // nothing when it is missing or disabled.
  virtual void RunCommand(int commandId) = 0;
  // The start-up's own step of the window: shown at its stored place with
  // its first paint done.
  virtual void ShowFullyPainted() = 0;
  // The panes "Toolbar", "Data Control Panel" and "Full Screen Toolbar", and
  // the notebook of tabs in the centre.
  virtual wxAuiManager& GetAuiManager() = 0;
  virtual wxToolBar* GetMainToolBar() = 0;
  virtual wxToolBar* GetFullScreenToolBar() = 0;
  virtual wxWindow* GetDataControlPanel() = 0;
  virtual VexdralStatusBar* GetVexdralStatusBar() = 0;
  virtual ProfileWindow* GetProfileWindow() = 0;
};

// The notebook's tabs: the tool windows, one per kind, and the dashboard
// tabs; printing the current one.
class MainWindowTabs {
 public:
  virtual ~MainWindowTabs() = default;
  virtual VexdralChildFrame* GetToolWindow(ToolWindowKind kind) = 0;
  // The console tab; null without it.
  virtual ConsoleFrame* GetConsole() = 0;
  // The tab in front; null without one.
  virtual wxWindow* GetCurrentTab() = 0;
  virtual void ShowChildFrame(wxWindow* window) = 0;
  // Fixed tool windows in list order, then the dashboard tabs.
  virtual void GetAllChildFrames(YArrayPointer& frames) = 0;
  virtual void RefreshAllChildFrames(bool pidListChanged) = 0;
  virtual void BroadcastLogFileOpened() = 0;
  virtual bool CanWindowPrint(wxWindow* window) = 0;
  // The caller owns the printout; null when the window does not print.
  virtual wxPrintout* CreateWindowPrintout(wxWindow* window) = 0;
  virtual wxPageSetupDialogData& GetPageSetupData() = 0;
};

// What the window holds for the program: the open configuration with its
// host, the log, and the current vehicle with what its connection learnt.
class MainWindowDocuments {
 public:
  virtual ~MainWindowDocuments() = default;
  virtual ConfigurationDocument& GetConfigurationDocument() = 0;
  virtual ConfigurationHost& GetConfigurationHost() = 0;
  virtual LogFileController& GetLogFileController() = 0;
  // Null until the start-up sequence stores it.
  virtual VehicleManagerInterface* GetVehicleManager() = 0;
  // The window closes the database of the manager it held before.
  virtual void SetVehicleManager(std::unique_ptr<VehicleManagerInterface> manager) = 0;
  virtual VehicleModuleInfo& GetVehicleModuleInfo() = 0;
  virtual VehiclePidInfo& GetVehiclePidInfo() = 0;
};
