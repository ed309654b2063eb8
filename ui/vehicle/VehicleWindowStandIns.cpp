#include "ui/vehicle/VehicleWindowStandIns.h"

#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/events/VexdralEvents.h"
#include "app/shell/VexdralApp.h"
#include "tarnvik/TarnvikDatabase.h"

ConnectionInfoFrame::ConnectionInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                         const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

void ConnectionInfoFrame::PostDetectVehicleInfoCommand() {
  YString moduleInfo;
  if (VehicleManagerInterface* manager = GetVehicleManager()) {
    const int32_t key = manager->GetCurrentVehicleKey();
    if (key >= 0) manager->GetDatabase().GetModuleInfo(uint32_t(key), moduleInfo);
  }
  Obd2Thread::PostCommand(ObdCmdDetectVehicleInfoEvent(moduleInfo));
}

VehicleInfoFrame::VehicleInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                   const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

OwnerInfoFrame::OwnerInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
