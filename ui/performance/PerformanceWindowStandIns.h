#pragma once
// The stand-in for the dyno until it is built: an empty tab under its name.
#include "app/toolwindows/VexdralChildFrame.h"

class DynoFrame : public VexdralChildFrame {
 public:
  DynoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
            const wxSize& size, long style);
};
