/*
 * Makes each window in two steps: the base is default constructed, then Create receives the
 * constructor's arguments. No controls or event handlers are added, which leaves the tabs empty.
 */
#include "ui/diagnostics/DiagnosticWindowStandIns.h"

// The title is passed on as it comes, so the caller decides the tab's name. Note that Create takes
// its arguments in the same order as the constructor.
MonitorStatusFrame::MonitorStatusFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                       const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

FreezeFrameDataFrame::FreezeFrameDataFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                           const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

AlertsFrame::AlertsFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

TireManagementFrame::TireManagementFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                         const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
