/*
 * Picks the port type from the form of the name and hands the name, or the address parsed from it,
 * to the opener of that type, whose result goes back to the caller unchanged.
 */
#include "engine/ports/ObdiiDataPortFactory.h"

#include <strings.h>

#include <cstring>

#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "engine/ports/ObdiiDataPortT21UsbHid.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "engine/ports/ObdiiDataPortUdp.h"

namespace {

const uint32_t kFactoryConnectTimeoutMs = 10000;

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool StartsWithNoCase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// Old files name serial ports "COMn"; the serial port refuses those itself
// with a clear error.
bool IsSerialName(const char* name) {
  return StartsWithNoCase(name, "COM") || StartsWithNoCase(name, "tty") || StartsWith(name, "rfcomm");
}

}  // namespace

ObdiiDataPort* ObdiiOpenDataPort(const char* portName) {
  // A null name becomes empty, matches no form below and ends at the error line.
  if (!portName) portName = "";
  if (IsSerialName(portName)) return ObdiiOpenRs232DataPort(portName);
  if (strcasecmp(portName, "T21-USB-HID") == 0) return ObdiiOpenT21UsbHidDataPort();
  if (StartsWith(portName, "tcp://")) {
    return ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(portName), kFactoryConnectTimeoutMs);
  }
  if (StartsWith(portName, "udp://")) return ObdiiOpenUdpDataPort(ObdiiParseUdpAddress(portName));
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: \"%s\" names no data port!\n", portName);
  return nullptr;
}
