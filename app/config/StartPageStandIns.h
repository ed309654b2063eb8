/*
 * Declares five child frames that differ only in their class names, which match the className
 * strings of the start page table. Each adds just a constructor and leaves all behaviour to
 * VexdralChildFrame.
 */
#pragma once
// Stand-ins for the five start pages until they are built: each is an empty
// tab under its own name.
#include "app/VexdralChildFrame.h"

class DiagnosticsStartFrame : public VexdralChildFrame {
 public:
  // Takes the usual wxWidgets window arguments and creates the window during construction, so no
  // separate Create call is needed. The parent must already exist, and style has no default here.
  DiagnosticsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style);
};

class PerformanceStartFrame : public VexdralChildFrame {
 public:
  PerformanceStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style);
};

class DashboardsStartFrame : public VexdralChildFrame {
 public:
  DashboardsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style);
};

class ToolsStartFrame : public VexdralChildFrame {
 public:
  ToolsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                  const wxSize& size, long style);
};

class SettingsStartFrame : public VexdralChildFrame {
 public:
  SettingsStartFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size, long style);
};
