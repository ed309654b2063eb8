#pragma once
// The windows and dialogs of the other subsystems that the shell shows, one
// creator per kind. app/ includes nothing of ui/, so the program's entry
// fills the whole set and installs it before the application starts. A set
// with a creator missing is refused: no window of the program falls back to
// a stand-in.
#include <string>
#include <vector>

#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/toolwindows/WindowOpeners.h"

struct WindowCreators {
  ToolWindowCreator toolWindows[kToolWindowKindCount] = {};  // by ToolWindowKind
  PanelCreator dataControlPanel = nullptr;
  DialogRunner dialogs[kDialogKindCount] = {};  // by DialogKind
  WindowOpener windows[kWindowKindCount] = {};  // by WindowKind
  // Closes the designer when the main window closes.
  WindowCloser designerCloser = nullptr;
  ToolWindowCreator classicDashboardTab = nullptr;
  ToolWindowCreator vectorDashboardTab = nullptr;
  VehicleManagerCreator vehicleManager = nullptr;
  // Installs the vector dashboard engine's host functions at start-up.
  void (*vectorDashboardHost)(ShellContext& shell) = nullptr;
};

// What the set lacks, one name each ("tool window DataViewFrame", "dialog
// WrongVinDialog", "vehicle manager", ...); empty for a complete set.
std::vector<std::string> MissingWindowCreators(const WindowCreators& creators);
// Registers every creator of a complete set with the shell. An incomplete
// set registers nothing and throws std::invalid_argument naming what it
// lacks.
void InstallWindowCreators(const WindowCreators& creators);
