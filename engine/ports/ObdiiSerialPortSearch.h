#pragma once
// The serial-port search of the drivers that find their adapter by trying
// every port: each port in turn is opened, handed to the driver and probed;
// the first that answers stays the driver's port.
#include <functional>

#include "engine/ObdiiStatus.h"
#include "foundation/YArrayString.h"

class ObdiiDataPort;
class ObdiiInterface;

// 0 with the found port set on the driver, else 109 ("interface not found")
// with no port left on it. `open` returns null for a port that does not open.
ObdiiStatus ObdiiSearchSerialPorts(ObdiiInterface& driver, const YArrayString& ports,
                                   const std::function<ObdiiDataPort*(const char*)>& open,
                                   const std::function<bool()>& probe);
