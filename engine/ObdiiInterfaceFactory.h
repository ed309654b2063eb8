#pragma once
// Creation of a vehicle-interface driver from its interface type name
// ("ELM", "T16", "Autotap", "Ozen", "J2534", "AVT838", "AVT841"; case is
// ignored), through one table of interface families. The engine links no
// driver: the driver library fills the rows when the program (or a test)
// installs it. A family whose row is empty is refused with 106 ("OBD-II
// interface is not supported."); an unknown name with 112. Named data ports
// are opened the same way, through the opener the port library registers.
#include "engine/ObdiiInterface.h"

class ObdiiContext;
class ObdiiDataPort;

// Builds one family's driver with its display name on `port`, which the
// driver owns from then on, or with no port: J2534 never has one, and the
// others then find or open their port themselves when they connect.
typedef ObdiiInterface* (*ObdiiInterfaceCreateFunction)(const char* interfaceName, ObdiiDataPort* port);

// Fills the row of the family (a null function empties it again); false for
// a name outside the table. Called at start-up, before any connection opens.
bool ObdiiRegisterInterfaceDriver(const char* typeName, ObdiiInterfaceCreateFunction create);

// Opens a data port from its name ("ttyUSB0", "tcp://192.0.2.1:35000", ...);
// null when the name is refused or the port does not open.
typedef ObdiiDataPort* (*ObdiiDataPortOpenFunction)(const char* portName);

// Installs the opener of named ports (null removes it: then no named port
// opens). Called at start-up, before any connection opens.
void ObdiiRegisterDataPortOpener(ObdiiDataPortOpenFunction open);
// The opener installed, null when none is.
ObdiiDataPortOpenFunction ObdiiGetDataPortOpener();

// Opens the interface on the named port: 100 when the port does not open. `out` is null unless 0 is returned.
ObdiiStatus ObdiiCreateInterface(const char* typeName, const char* interfaceName, const char* portName,
                                 ObdiiContext* context, ObdiiInterface** out);
// The interface finds or opens its port itself when it connects; null on failure.
ObdiiInterface* ObdiiCreateInterfaceWithoutPort(const char* typeName, const char* interfaceName,
                                                ObdiiContext* context);
