#pragma once
// The dashboard tabs of the configuration: classic and vector tabs, built by
// other subsystems through the creators the program's entry registers, one
// per kind.
#include "app/config/DashboardTabKind.h"
#include "app/toolwindows/ToolWindowFactory.h"

class ShellContext;
class VexdralChildFrame;
class wxWindow;

// DashboardTabKind::Classic or Vector; Other is ignored.
void SetDashboardTabCreator(DashboardTabKind kind, ToolWindowCreator creator);
// A new tab of the kind with its own id, size and translated title; null
// for Other, and a fault (null) while the kind has no creator.
VexdralChildFrame* CreateDashboardTab(ShellContext& shell, wxAuiMDIParentFrame* parent, DashboardTabKind kind);
// The kind the tab says it is (DashboardTabWindow); Other for any window
// that is no dashboard tab.
DashboardTabKind GetDashboardTabKind(wxWindow* window);
