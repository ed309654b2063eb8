#pragma once
// What the connection tab reads of the worker beyond the shell context: the
// logging and auxiliary input state, the open connection's port, protocol
// and diagnostic system, and the list of interface types. The program's
// port goes to the worker; tests answer instead.
#include <memory>

#include <wx/string.h>

#include "app/base/AppIdentity.h"

class ConnectionTabPort {
 public:
  virtual ~ConnectionTabPort() = default;

  virtual bool IsLoggingActive() = 0;
  virtual bool IsAuxInputConnected() = 0;
  virtual wxString GetConnectedPort() = 0;
  virtual wxString GetProtocolName() = 0;
  // The diagnostic system the open connection uses.
  virtual wxString GetConnectedSystemName() = 0;
  virtual InterfaceTypeInfoArray GetInterfaceTypes() = 0;
};

// The port to the running program.
std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort();
