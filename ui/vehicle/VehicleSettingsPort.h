#pragma once
// Where the vehicle settings dialog sends its requests to the OBD-II worker
// and keeps the last owner name. The program uses the worker and the
// program settings; tests install a port that records. GUI thread.
#include <wx/string.h>

class wxEvent;

class VehicleSettingsPort {
 public:
  virtual ~VehicleSettingsPort() = default;
  // Queues a copy of command to the worker.
  virtual void PostCommand(const wxEvent& command) = 0;
  // The setting "LastUsedOwnerName" (section "VehicleManager").
  virtual wxString GetLastUsedOwnerName() = 0;
  virtual void SetLastUsedOwnerName(const wxString& name) = 0;
};

// The installed port, else the one over the worker and the program settings.
VehicleSettingsPort& GetVehicleSettingsPort();
// Installs port for the dialogs created from now on; null restores the
// program's own.
void SetVehicleSettingsPort(VehicleSettingsPort* port);
