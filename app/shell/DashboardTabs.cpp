/*
 * Maps a dashboard kind to its window id, title and registered creator, and maps a window back to
 * its kind. A creator has to be set before the first tab of its kind is created; registration and
 * creation meet in one array that shares its index with the row table.
 */
#include "app/shell/DashboardTabs.h"

#include <wx/intl.h>

#include <iterator>

#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"

namespace {

struct DashboardTabRow {
  DashboardTabKind kind;
  const char* className;
  wxWindowID id;
  const char* title;  // English; translated when the tab is created
};

const DashboardTabRow kDashboardTabRows[] = {
    {DashboardTabKind::Classic, "DashboardFrame", 19500, wxTRANSLATE("Dashboard")},
    {DashboardTabKind::Vector, "VortyxFrame", 20089, wxTRANSLATE("Vortyx")},
};

// Entry i belongs to row i of kDashboardTabRows, and std::size keeps the lengths equal. Entries
// are null until registered.
ToolWindowCreator g_creators[std::size(kDashboardTabRows)] = {};

// Writes index only when a row is found, so callers must test the result first.
const DashboardTabRow* FindRow(DashboardTabKind kind, size_t* index = nullptr) {
  for (size_t i = 0; i < std::size(kDashboardTabRows); ++i) {
    if (kDashboardTabRows[i].kind != kind) continue;
    if (index) *index = i;
    return &kDashboardTabRows[i];
  }
  return nullptr;
}

}  // namespace

void SetDashboardTabCreator(DashboardTabKind kind, ToolWindowCreator creator) {
  size_t index = 0;
  if (FindRow(kind, &index)) g_creators[index] = creator;
}

VexdralChildFrame* CreateDashboardTab(ShellContext& shell, wxAuiMDIParentFrame* parent, DashboardTabKind kind) {
  size_t index = 0;
  const DashboardTabRow* row = FindRow(kind, &index);
  if (!row) return nullptr;
  // A kind without a row has already returned quietly; a missing creator is a setup error and
  // raises an assertion in debug builds.
  wxCHECK_MSG(g_creators[index], nullptr, wxString::Format("no creator is registered for %s", row->className));
  return g_creators[index](shell, parent, row->id, wxGetTranslation(row->title), wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_FRAME_STYLE);
}

DashboardTabKind GetDashboardTabKind(wxWindow* window) {
  // The cast gives null for a null window as well, which then counts as Other.
  auto* tab = dynamic_cast<DashboardTabWindow*>(window);
  return tab ? tab->GetDashboardTabKind() : DashboardTabKind::Other;
}
