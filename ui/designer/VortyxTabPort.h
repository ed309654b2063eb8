#pragma once
// What the vector dashboard tab reaches outside itself: the recent
// dashboards of the program's settings, the open configuration's modified
// flag and the main window's commands. The program's port goes to the real
// ones; tests answer instead.
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class VortyxTabPort {
 public:
  virtual ~VortyxTabPort() = default;
  // Newest first.
  virtual wxArrayString GetRecentDashboards() = 0;
  virtual void AddRecentDashboard(const wxString& path) = 0;
  virtual void SetConfigurationModified() = 0;
  // Runs a main-window command as its menu item does.
  virtual void RunMainCommand(int commandId) = 0;
};

std::unique_ptr<VortyxTabPort> CreateProgramVortyxTabPort();
