#pragma once
// Stand-ins for the vehicle windows until they are built: each is an empty
// tab under its own name.
#include "app/toolwindows/VexdralChildFrame.h"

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
