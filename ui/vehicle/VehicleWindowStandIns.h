#pragma once
// Stand-ins for the vehicle and connection windows until they are built:
// each is an empty tab under its own name; the connection tab already asks
// the worker for module detection, which a connection needs of it.
#include "app/toolwindows/VexdralChildFrame.h"

class ConnectionInfoFrame : public VexdralChildFrame {
 public:
  ConnectionInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                      const wxSize& size, long style);
  // Posts the detection with the current vehicle's stored module document.
  void PostDetectVehicleInfoCommand() override;
};

class VehicleInfoFrame : public VexdralChildFrame {
 public:
  VehicleInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style);
};

class OwnerInfoFrame : public VexdralChildFrame {
 public:
  OwnerInfoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style);
};
