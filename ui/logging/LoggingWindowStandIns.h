#pragma once
// Stand-ins for the data view and the data control panel until they are
// built: an empty tab and an empty panel under their own names.
#include <wx/panel.h>

#include "app/toolwindows/VexdralChildFrame.h"

class DataViewFrame : public VexdralChildFrame {
 public:
  DataViewFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);
};

class LogFileControlPanel : public wxPanel {
 public:
  LogFileControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);
};
