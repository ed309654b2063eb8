#include "ui/performance/PerformanceWindowStandIns.h"

DynoFrame::DynoFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
