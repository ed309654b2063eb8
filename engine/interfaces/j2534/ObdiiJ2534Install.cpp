#include "engine/interfaces/j2534/ObdiiJ2534Install.h"

#include "engine/ObdiiInterfaceFactory.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"

namespace {

ObdiiInterface* CreateJ2534Driver(const char* interfaceName, ObdiiDataPort* port) {
  // A pass-thru device is reached through its library, never through a data port.
  auto* driver = new ObdiiInterfaceJ2534(interfaceName && *interfaceName ? interfaceName : "J2534");
  driver->SetDataPort(port);
  return driver;
}

}  // namespace

void ObdiiInstallJ2534Driver() { ObdiiRegisterInterfaceDriver("J2534", &CreateJ2534Driver); }
