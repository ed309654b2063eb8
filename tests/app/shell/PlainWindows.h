#pragma once
// The shell's tests run the main window without the other subsystems'
// windows: every tool window a plain tab, the data control panel a plain
// panel, and each dashboard tab kind a plain tab of that kind that keeps the
// data it read and writes it back unchanged. The console is the shell's own.
#include "app/config/KeptXmlElement.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"

class ShellContext;

class PlainDashboardTab : public VexdralChildFrame, public DashboardTabWindow {
 public:
  PlainDashboardTab(wxAuiMDIParentFrame* parent, DashboardTabKind kind, wxWindowID id, const wxString& title,
                    const wxPoint& position, const wxSize& size, long style);
  DashboardTabKind GetDashboardTabKind() const override { return m_kind; }
  void LoadLayoutFile(const wxString&) override {}
  void SaveTabData(YXmlDocument* document, YXmlNode element) override;
  void LoadTabData(YXmlDocument* document, YXmlNode element) override;

 private:
  DashboardTabKind m_kind;
  KeptXmlElement m_data;
};

template <DashboardTabKind Kind>
VexdralChildFrame* CreatePlainDashboardTab(ShellContext&, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& position, const wxSize& size, long style) {
  return new PlainDashboardTab(parent, Kind, id, title, position, size, style);
}

// Registers the plain windows for every kind; a test registers windows of
// its own after it.
void RegisterPlainWindows();
