#pragma once
// Which serial devices a port may open, and the list the drivers search:
// devices of /sys/class/tty that have a driver and hardware behind them.
#include "foundation/YArrayString.h"

constexpr const char* kObdiiTtyClassFolder = "/sys/class/tty";

// True for a plain serial device name: "ttyS", "ttyUSB", "ttyACM" or
// "rfcomm" followed by digits only. Everything else (paths, consoles,
// virtual terminals) names no port.
bool ObdiiIsSerialDeviceName(const char* name);

// The valid serial devices, sorted by byte order ("ttyS10" before "ttyS2").
// The folder is the tty class folder of sysfs (another one in tests).
YArrayString ObdiiGetValidRs232Ports(const char* ttyClassFolder = kObdiiTtyClassFolder);
