/*
 * Builds the frame by passing the constructor's arguments to the inherited Create, and adds
 * nothing itself.
 */
#include "ui/performance/PerformanceWindowStandIns.h"

DragStripFrame::DragStripFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
