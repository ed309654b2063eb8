#include "app/shell/DashboardTabs.h"

#include <wx/intl.h>

#include "app/config/ConfigurationHost.h"

namespace {

struct DashboardTabRow {
  uint32_t type;
  const char* className;
  wxWindowID id;
  const char* title;  // English; translated when the tab is created
};

const DashboardTabRow kDashboardTabRows[] = {
    {DASHBOARD_TAB_CLASSIC, "DashboardFrame", 19500, wxTRANSLATE("Dashboard")},
    {DASHBOARD_TAB_VECTOR, "VortyxFrame", 20089, wxTRANSLATE("Vortyx")},
};

ToolWindowCreator g_creators[std::size(kDashboardTabRows)] = {};

const DashboardTabRow* FindRow(uint32_t type, size_t* index = nullptr) {
  for (size_t i = 0; i < std::size(kDashboardTabRows); ++i) {
    if (kDashboardTabRows[i].type != type) continue;
    if (index) *index = i;
    return &kDashboardTabRows[i];
  }
  return nullptr;
}

}  // namespace

void SetDashboardTabCreator(uint32_t type, ToolWindowCreator creator) {
  size_t index = 0;
  if (FindRow(type, &index)) g_creators[index] = creator;
}

VexdralChildFrame* CreateDashboardTab(ShellContext& shell, wxAuiMDIParentFrame* parent, uint32_t type) {
  size_t index = 0;
  const DashboardTabRow* row = FindRow(type, &index);
  if (!row) return nullptr;
  const wxSize size(400, 300);
  if (g_creators[index])
    return g_creators[index](shell, parent, row->id, wxGetTranslation(row->title), wxDefaultPosition, size,
                             wxDEFAULT_FRAME_STYLE);
  return new DashboardTabStandIn(parent, type, row->id, wxGetTranslation(row->title), size);
}

uint32_t GetDashboardTabType(wxWindow* window) {
  if (!window) return DASHBOARD_TAB_OTHER;
  if (auto* standIn = dynamic_cast<DashboardTabStandIn*>(window)) return standIn->GetType();
  for (const DashboardTabRow& row : kDashboardTabRows) {
    const wxClassInfo* info = wxClassInfo::FindClass(row.className);
    if (info && window->IsKindOf(info)) return row.type;
  }
  return DASHBOARD_TAB_OTHER;
}

DashboardTabStandIn::DashboardTabStandIn(wxAuiMDIParentFrame* parent, uint32_t type, wxWindowID id,
                                         const wxString& title, const wxSize& size)
    : m_type(type) {
  Create(parent, id, title, wxDefaultPosition, size);
}

void DashboardTabStandIn::SaveTabData(YXmlDocument*, YXmlNode element) { m_data.CopyChildrenTo(element); }

void DashboardTabStandIn::LoadTabData(YXmlDocument*, YXmlNode element) { m_data.Keep(element); }
