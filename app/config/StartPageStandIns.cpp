/*
 * Builds each start page tab in two steps: the base class is default constructed, then Create
 * makes the actual window from the arguments, passed on unchanged. The five constructors have the
 * same body, so a change to how the tabs are created has to be made in each.
 */
#include "app/config/StartPageStandIns.h"

DiagnosticsStartFrame::DiagnosticsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                             const wxSize& size, long style) {
  // No window exists before this call, so anything that needs one, such as adding child controls,
  // must come after it.
  Create(parent, id, title, position, size, style);
}

PerformanceStartFrame::PerformanceStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                             const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

DashboardsStartFrame::DashboardsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                           const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

ToolsStartFrame::ToolsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

SettingsStartFrame::SettingsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                       const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}
