/*
 * Both constructors pass their arguments straight on to Create, so a frame is made in one step and
 * its user makes no separate Create call.
 */
#include "ui/vehicle/VehicleWindowStandIns.h"

VehicleInfoFrame::VehicleInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                   const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

OwnerInfoFrame::OwnerInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
