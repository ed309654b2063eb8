#pragma once
// Stand-in for the drag strip until it is built: an empty tab under its own
// name.
#include "app/toolwindows/VexdralChildFrame.h"

class DragStripFrame : public VexdralChildFrame {
 public:
  DragStripFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style);
};
