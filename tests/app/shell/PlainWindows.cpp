/*
 * Fills the tool window factory with plain creators, so the main window can be built without the
 * other subsystems. A creator builds its window under the parent it is given and returns it ready
 * for use.
 */
#include "tests/app/shell/PlainWindows.h"

#include <wx/panel.h>

#include "app/shell/DashboardTabs.h"
#include "app/toolwindows/ConsoleFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"

namespace {

VexdralChildFrame* CreatePlainTab(ShellContext&, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                  const wxPoint& position, const wxSize& size, long style) {
  // In two-step creation the native window exists only after Create, and from then on the parent
  // deletes it.
  auto* tab = new VexdralChildFrame;
  tab->Create(parent, id, title, position, size, style);
  return tab;
}

wxWindow* CreatePlainPanel(ShellContext&, wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style) {
  return new wxPanel(parent, id, position, size, style);
}

}  // namespace

PlainDashboardTab::PlainDashboardTab(wxAuiMDIParentFrame* parent, DashboardTabKind kind, wxWindowID id,
                                     const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_kind(kind) {
  Create(parent, id, title, position, size, style);
}

void PlainDashboardTab::SaveTabData(YXmlDocument*, YXmlNode element) { m_data.CopyChildrenTo(element); }

void PlainDashboardTab::LoadTabData(YXmlDocument*, YXmlNode element) { m_data.Keep(element); }

void RegisterPlainWindows() {
  // The index is cast straight to a kind, so the kinds must run from 0 without gaps.
  for (size_t i = 0; i < kToolWindowKindCount; ++i) {
    const auto kind = ToolWindowKind(i);
    SetToolWindowCreator(kind, kind == ToolWindowKind::Console ? CreateToolWindow<ConsoleFrame> : CreatePlainTab);
  }
  SetDataControlPanelCreator(CreatePlainPanel);
  // The creator's signature has no room for the dashboard kind, so a template argument carries it
  // to the constructor.
  SetDashboardTabCreator(DashboardTabKind::Classic, CreatePlainDashboardTab<DashboardTabKind::Classic>);
  SetDashboardTabCreator(DashboardTabKind::Vector, CreatePlainDashboardTab<DashboardTabKind::Vector>);
}
