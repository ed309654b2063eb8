/*
 * Declares one adapter through which the main window is reached under three interfaces: the window
 * and its bars, its tabs, and its documents. Code that holds one of these interfaces needs no
 * knowledge of VexdralFrame itself. The adapter adds no state of its own beyond a reference to the
 * frame.
 */
#pragma once
// The main window as its own parts see it: the window with its panes and
// bars, its tabs and the documents it holds, read from the window's members.
#include "app/shell/MainWindowInterfaces.h"
#include "app/shell/VexdralFrame.h"

// Being nested in VexdralFrame gives it access to the frame's private members, which its getters
// read directly.
class VexdralFrame::PartsAccess final : public MainWindow, public MainWindowTabs, public MainWindowDocuments {
 public:
  explicit PartsAccess(VexdralFrame& frame) : m_frame(frame) {}

  wxFrame& GetFrame() override;
  void RunCommand(int commandId) override;
  void ShowFullyPainted() override;
  wxAuiManager& GetAuiManager() override;
  wxToolBar* GetMainToolBar() override;
  wxToolBar* GetFullScreenToolBar() override;
  wxWindow* GetDataControlPanel() override;
  VexdralStatusBar* GetVexdralStatusBar() override;
  ProfileWindow* GetProfileWindow() override;

  VexdralChildFrame* GetToolWindow(ToolWindowKind kind) override;
  ConsoleFrame* GetConsole() override;
  wxWindow* GetCurrentTab() override;
  void ShowChildFrame(wxWindow* window) override;
  void GetAllChildFrames(YArrayPointer& frames) override;
  void RefreshAllChildFrames(bool pidListChanged) override;
  void BroadcastLogFileOpened() override;
  bool CanWindowPrint(wxWindow* window) override;
  wxPrintout* CreateWindowPrintout(wxWindow* window) override;
  wxPageSetupDialogData& GetPageSetupData() override;

  ConfigurationDocument& GetConfigurationDocument() override;
  ConfigurationHost& GetConfigurationHost() override;
  LogFileController& GetLogFileController() override;
  VehicleManagerInterface* GetVehicleManager() override;
  void SetVehicleManager(std::unique_ptr<VehicleManagerInterface> manager) override;
  VehicleModuleInfo& GetVehicleModuleInfo() override;
  VehiclePidInfo& GetVehiclePidInfo() override;

 private:
  // A reference, not ownership: the adapter must not be used after the frame is gone, and it
  // cannot be pointed at another frame.
  VexdralFrame& m_frame;
};
