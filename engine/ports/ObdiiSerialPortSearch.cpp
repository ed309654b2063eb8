/*
 * Tries the listed ports in order and stops at the first whose probe succeeds; how a port is
 * opened and tested is left to the two callbacks.
 */
#include "engine/ports/ObdiiSerialPortSearch.h"

#include "engine/ObdiiInterface.h"
#include "engine/ObdiiTrace.h"

ObdiiStatus ObdiiSearchSerialPorts(ObdiiInterface& driver, const YArrayString& ports,
                                   const std::function<ObdiiDataPort*(const char*)>& open,
                                   const std::function<bool()>& probe) {
  const char* name = driver.GetInterfaceName().c_str();
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Searching for %s interface...", name);
  for (uint32_t i = 0; i < ports.GetCount(); ++i) {
    const char* portName = ports.GetAt(i).c_str();
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Checking %s...", portName);
    if (ObdiiDataPort* port = open(portName)) {
      // The probe takes no port argument, so the driver must already hold the port when it runs.
      driver.SetDataPort(port);
      if (probe()) {
        ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Found %s interface on %s!", name, portName);
        return OBDII_STATUS_SUCCESS;
      }
      // Without this the driver would keep a port that failed its probe.
      driver.SetDataPort(nullptr);
    }
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s interface not found on %s!", name, portName);
  }
  return OBDII_STATUS_INTERFACE_NOT_FOUND;
}
