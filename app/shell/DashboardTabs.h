#pragma once
// The dashboard tabs of the configuration: classic and vector tabs, built by
// other subsystems through creators the program's entry registers. Until a
// creator is registered a tab is a stand-in that keeps the data it read and
// writes it back unchanged, so nothing of a file is lost.
#include <cstdint>

#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/config/ConfigurationHost.h"
#include "app/config/KeptXmlElement.h"

// DASHBOARD_TAB_CLASSIC or DASHBOARD_TAB_VECTOR; other types are ignored.
void SetDashboardTabCreator(uint32_t type, ToolWindowCreator creator);
// A new tab of the type with its own id, size and translated title;
// null for a type that is neither.
VexdralChildFrame* CreateDashboardTab(ShellContext& shell, wxAuiMDIParentFrame* parent, uint32_t type);
// DASHBOARD_TAB_CLASSIC for a "DashboardFrame", DASHBOARD_TAB_VECTOR for a
// "VortyxFrame" (or a stand-in of either), else DASHBOARD_TAB_OTHER.
uint32_t GetDashboardTabType(wxWindow* window);

class DashboardTabStandIn : public VexdralChildFrame {
 public:
  DashboardTabStandIn(wxAuiMDIParentFrame* parent, uint32_t type, wxWindowID id, const wxString& title,
                      const wxSize& size);
  uint32_t GetType() const { return m_type; }
  void SaveTabData(YXmlDocument* document, YXmlNode element) override;
  void LoadTabData(YXmlDocument* document, YXmlNode element) override;

 private:
  uint32_t m_type;
  KeptXmlElement m_data;
};
