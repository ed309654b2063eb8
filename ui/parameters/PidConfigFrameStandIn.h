#pragma once
// A stand-in for the PID configuration window until it is built: an empty
// tab under its own name.
#include "app/toolwindows/VexdralChildFrame.h"

class PidConfigFrame : public VexdralChildFrame {
 public:
  PidConfigFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style);
};
