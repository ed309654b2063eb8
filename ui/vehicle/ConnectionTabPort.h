#pragma once
// What the connection tab reaches outside itself: the worker's connection
// state and command list, the main window's Connect and Disconnect commands,
// its status bar and module document, the program's settings, the vehicle
// manager and the list of interface types. The program's port goes to the
// real objects; tests record instead.
#include <memory>

#include <wx/string.h>

#include "app/base/AppIdentity.h"

class AppSettings;
class VehicleManagerInterface;
class VehicleModuleInfo;
class wxEvent;
class wxStatusBar;
class wxWindow;

class ConnectionTabPort {
 public:
  virtual ~ConnectionTabPort() = default;

  virtual bool IsConnected() = 0;
  virtual bool IsLoggingActive() = 0;
  virtual bool IsAuxInputConnected() = 0;
  virtual wxString GetConnectedPort() = 0;
  virtual wxString GetProtocolName() = 0;
  // The diagnostic system the open connection uses.
  virtual wxString GetConnectedSystemName() = 0;
  // Queues a clone of the command for the worker; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  // Runs a main-window command as its menu item does: nothing while the item
  // is disabled.
  virtual void RunMainCommand(int commandId) = 0;

  // Null where there is none (then nothing is read or written there).
  virtual AppSettings* GetSettings() = 0;
  virtual VehicleManagerInterface* GetVehicleManager() = 0;
  virtual VehicleModuleInfo* GetVehicleModuleInfo() = 0;
  virtual wxStatusBar* GetStatusBar() = 0;
  // Parent of the tab's message boxes; may be null.
  virtual wxWindow* GetMainWindow() = 0;
  virtual InterfaceTypeInfoArray GetInterfaceTypes() = 0;
};

// The port to the running program.
std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort();
