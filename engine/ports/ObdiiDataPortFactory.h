#pragma once
// Opens a data port from its name: a serial device ("ttyUSB0"), "T21-USB-HID",
// "tcp://host:port" or "udp://host:port". The program registers this opener
// with the engine (ObdiiRegisterDataPortOpener) so that the engine opens the
// ports of its drivers without linking them.
class ObdiiDataPort;

// A new opened port owned by the caller, or null: the port's trace lines
// say why.
ObdiiDataPort* ObdiiOpenDataPort(const char* portName);
