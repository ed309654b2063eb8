/*
 * Checks a set of window creators for gaps and, if it is complete, hands each entry to the
 * registration function for its kind. The check runs before the first registration, so a refused
 * set leaves the shell as it was. Afterwards the main window can look its creators up by kind.
 */
#include "app/shell/WindowCreators.h"

#include <stdexcept>

#include "app/shell/DashboardTabs.h"
#include "app/shell/VexdralApp.h"

// Collects every gap instead of stopping at the first, so that one failed start names all of them.
// The class name is read from row i, so kToolWindowRows must follow the order of ToolWindowKind.
std::vector<std::string> MissingWindowCreators(const WindowCreators& creators) {
  std::vector<std::string> missing;
  for (size_t i = 0; i < kToolWindowKindCount; ++i)
    if (!creators.toolWindows[i]) missing.push_back(std::string("tool window ") + kToolWindowRows[i].className);
  for (size_t i = 0; i < kDialogKindCount; ++i)
    if (!creators.dialogs[i]) missing.push_back(std::string("dialog ") + GetDialogClassName(DialogKind(i)));
  for (size_t i = 0; i < kWindowKindCount; ++i)
    if (!creators.windows[i]) missing.push_back(std::string("window ") + GetWindowClassName(WindowKind(i)));
  // Entries outside the three arrays are listed by hand: a new single member of WindowCreators
  // needs a row here, or its absence goes unnoticed.
  const struct {
    bool present;
    const char* name;
  } single[] = {
      {creators.dataControlPanel != nullptr, "data control panel"},
      {creators.designerCloser != nullptr, "designer closer"},
      {creators.classicDashboardTab != nullptr, "classic dashboard tab"},
      {creators.vectorDashboardTab != nullptr, "vector dashboard tab"},
      {creators.vehicleManager != nullptr, "vehicle manager"},
      {creators.vectorDashboardHost != nullptr, "vector dashboard host"},
  };
  for (const auto& member : single)
    if (!member.present) missing.push_back(member.name);
  return missing;
}

void InstallWindowCreators(const WindowCreators& creators) {
  const std::vector<std::string> missing = MissingWindowCreators(creators);
  if (!missing.empty()) {
    std::string names;
    // The separator is left out before the first name, so two gaps read as "vehicle manager,
    // designer closer".
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw std::invalid_argument("the program's window set lacks: " + names);
  }
  for (size_t i = 0; i < kToolWindowKindCount; ++i)
    SetToolWindowCreator(ToolWindowKind(i), creators.toolWindows[i]);
  SetDataControlPanelCreator(creators.dataControlPanel);
  for (size_t i = 0; i < kDialogKindCount; ++i) SetDialogRunner(DialogKind(i), creators.dialogs[i]);
  for (size_t i = 0; i < kWindowKindCount; ++i) SetWindowOpener(WindowKind(i), creators.windows[i]);
  SetWindowCloser(WindowKind::DashboardDesigner, creators.designerCloser);
  SetDashboardTabCreator(DashboardTabKind::Classic, creators.classicDashboardTab);
  SetDashboardTabCreator(DashboardTabKind::Vector, creators.vectorDashboardTab);
  SetVehicleManagerCreator(creators.vehicleManager);
  SetVectorDashboardHostInstaller(creators.vectorDashboardHost);
}
