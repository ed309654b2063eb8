#pragma once
// Creation of a vehicle-interface driver from its interface type name
// ("ELM", "T16", "Autotap", "Ozen", "J2534", "AVT838", "AVT841"; case is
// ignored). A driver that this build does not contain is refused with 106
// ("OBD-II interface is not supported."); an unknown name with 112.
#include "engine/ObdiiInterface.h"

class ObdiiContext;

// Opens the interface on the named port. `out` is null unless 0 is returned.
ObdiiStatus ObdiiCreateInterface(const char* typeName, const char* interfaceName, const char* portName,
                                 ObdiiContext* context, ObdiiInterface** out);
// The interface finds or opens its port itself when it connects; null on failure.
ObdiiInterface* ObdiiCreateInterfaceWithoutPort(const char* typeName, const char* interfaceName,
                                                ObdiiContext* context);
