#pragma once
// What the connection tab reads beyond the shell context: the list of
// interface types. The program's port gives the program's list; tests
// answer instead.
#include <memory>

#include "app/base/AppIdentity.h"

class ConnectionTabPort {
 public:
  virtual ~ConnectionTabPort() = default;

  virtual InterfaceTypeInfoArray GetInterfaceTypes() = 0;
};

// The port to the running program.
std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort();
