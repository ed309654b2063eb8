/*
 * Creates the data view tab and the data control panel as bare windows without child controls, the
 * tab through its base's Create, the panel through its base's constructor.
 */
#include "ui/logging/LoggingWindowStandIns.h"

DataViewFrame::DataViewFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style) {
  Create(parent, id, title, position, size, style);
}

LogFileControlPanel::LogFileControlPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, position, size, style) {}
