/*
 * Forwards the calls of the main window's interfaces to the frame, either to one of its methods or
 * to a member that only a nested class can reach. No result is stored, so each call answers with
 * what the window holds at that moment. Getters that return a reference dereference the frame's
 * pointers where the object is held by one, and therefore need it to exist already. Getters that
 * return a pointer leave the null test to the caller.
 */
#include "app/shell/VexdralFrameParts.h"

#include <wx/cmndata.h>

wxFrame& VexdralFrame::PartsAccess::GetFrame() { return m_frame; }
void VexdralFrame::PartsAccess::RunCommand(int commandId) { m_frame.RunCommand(commandId); }
void VexdralFrame::PartsAccess::ShowFullyPainted() { m_frame.ShowFullyPainted(); }
wxAuiManager& VexdralFrame::PartsAccess::GetAuiManager() { return m_frame.m_auiManager; }
wxToolBar* VexdralFrame::PartsAccess::GetMainToolBar() { return m_frame.m_toolBar; }
wxToolBar* VexdralFrame::PartsAccess::GetFullScreenToolBar() { return m_frame.m_fullScreenToolBar; }
wxWindow* VexdralFrame::PartsAccess::GetDataControlPanel() { return m_frame.m_dataControlPanel; }
VexdralStatusBar* VexdralFrame::PartsAccess::GetVexdralStatusBar() { return m_frame.m_statusBar; }
ProfileWindow* VexdralFrame::PartsAccess::GetProfileWindow() { return m_frame.m_profileWindow; }

// Callers have to allow for null: once the tool windows have been destroyed their slots are empty,
// and the frame's own refresh tests for that.
VexdralChildFrame* VexdralFrame::PartsAccess::GetToolWindow(ToolWindowKind kind) { return m_frame.GetToolWindow(kind); }
ConsoleFrame* VexdralFrame::PartsAccess::GetConsole() { return m_frame.GetConsole(); }
// Null when the notebook has no selected page.
wxWindow* VexdralFrame::PartsAccess::GetCurrentTab() { return m_frame.GetNotebook()->GetCurrentPage(); }
void VexdralFrame::PartsAccess::ShowChildFrame(wxWindow* window) { m_frame.ShowChildFrame(window); }
// The array is emptied before it is filled, so entries from an earlier use do not survive.
void VexdralFrame::PartsAccess::GetAllChildFrames(YArrayPointer& frames) { m_frame.GetAllChildFrames(frames); }
void VexdralFrame::PartsAccess::RefreshAllChildFrames(bool pidListChanged) {
  m_frame.RefreshAllChildFrames(pidListChanged);
}
void VexdralFrame::PartsAccess::BroadcastLogFileOpened() { m_frame.BroadcastLogFileOpened(); }
bool VexdralFrame::PartsAccess::CanWindowPrint(wxWindow* window) { return m_frame.CanWindowPrint(window); }
wxPrintout* VexdralFrame::PartsAccess::CreateWindowPrintout(wxWindow* window) {
  return m_frame.CreateWindowPrintout(window);
}
// The frame's page setup data must have been created before this is called; the reference leaves
// no way to report that it is absent.
wxPageSetupDialogData& VexdralFrame::PartsAccess::GetPageSetupData() { return *m_frame.m_pageSetupData; }

ConfigurationDocument& VexdralFrame::PartsAccess::GetConfigurationDocument() {
  return *m_frame.m_configurationDocument;
}
ConfigurationHost& VexdralFrame::PartsAccess::GetConfigurationHost() { return m_frame.GetConfigurationHost(); }
LogFileController& VexdralFrame::PartsAccess::GetLogFileController() { return *m_frame.m_logFileController; }
VehicleManagerInterface* VexdralFrame::PartsAccess::GetVehicleManager() { return m_frame.GetVehicleManager(); }
// The frame takes over ownership. A pointer obtained earlier from GetVehicleManager should be
// fetched again after this call.
void VexdralFrame::PartsAccess::SetVehicleManager(std::unique_ptr<VehicleManagerInterface> manager) {
  m_frame.SetVehicleManager(std::move(manager));
}
VehicleModuleInfo& VexdralFrame::PartsAccess::GetVehicleModuleInfo() { return m_frame.GetVehicleModuleInfo(); }
VehiclePidInfo& VexdralFrame::PartsAccess::GetVehiclePidInfo() { return m_frame.GetVehiclePidInfo(); }
