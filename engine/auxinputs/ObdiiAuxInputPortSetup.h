#pragma once
// What every reader's constructor does to its port: a serial port gets the
// module's line settings (8 data bits, 1 stop bit), and whatever the port
// already holds is dropped.
#include <cstdint>

#include "engine/ports/ObdiiDataPortRs232Posix.h"

class ObdiiDataPort;

void ObdiiAuxInputSetUpPort(ObdiiDataPort* port, uint32_t baudRate, ObdiiSerialParity parity = OBDII_PARITY_NONE);
