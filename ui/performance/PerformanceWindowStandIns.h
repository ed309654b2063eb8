#pragma once
// Stand-ins for the dyno and the drag strip until they are built: each is an
// empty tab under its own name.
#include "app/toolwindows/VexdralChildFrame.h"

class DynoFrame : public VexdralChildFrame {
 public:
  DynoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
            const wxSize& size, long style);
};

class DragStripFrame : public VexdralChildFrame {
 public:
  DragStripFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style);
};
