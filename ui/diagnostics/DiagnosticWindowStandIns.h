#pragma once
// Stand-ins for the diagnostic tool windows until they are built: each is an
// empty tab under its own name.
#include "app/toolwindows/VexdralChildFrame.h"

class AlertsFrame : public VexdralChildFrame {
 public:
  AlertsFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
};
