/*
 * Sets line parameters only where the port type makes the downcast valid, but flushes every port.
 */
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"

void ObdiiAuxInputSetUpPort(ObdiiDataPort* port, uint32_t baudRate, ObdiiSerialParity parity) {
  if (port->GetPortType() == OBDII_DATA_PORT_RS232) {
    static_cast<ObdiiDataPortRs232Posix*>(port)->SetCommParameters(baudRate, 8, parity, 0, false);
  }
  port->Flush();
}
