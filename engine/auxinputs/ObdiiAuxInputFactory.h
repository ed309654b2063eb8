#pragma once
// Creation of auxiliary-input readers by type name or id, and the PIDs of
// each kind, through one table of kinds.
#include "engine/ObdiiAuxInput.h"
#include "engine/ObdiiStatus.h"

class ObdiiContext;
class ObdiiDataPort;
class ObdiiPidList;

// "LM-1", "AEM", "TechEdge", "KSN", "Zeitronix", compared exactly (case
// too): any other name is 800 without a port being opened. Otherwise
// ObdiiAuxInputCreate with the name's id.
ObdiiStatus ObdiiAuxInputCreateByName(const char* portName, const char* typeName, ObdiiContext* context,
                                      bool import);
// Opens the named port (100 when it does not open) and creates the reader on
// it (ObdiiAuxInputCreateOnPort).
ObdiiStatus ObdiiAuxInputCreate(const char* portName, ObdiiAuxInputType type, ObdiiContext* context, bool import);
// Creates the reader of the type on an open port, which it owns from then
// on; a type without a reader deletes the port and is 800. With `import` the
// reader becomes the context's import input, else it joins the connected
// inputs.
ObdiiStatus ObdiiAuxInputCreateOnPort(ObdiiDataPort* port, ObdiiAuxInputType type, ObdiiContext* context,
                                      bool import);

// Adds the PIDs of the type name (case ignored) to the list, in the kind's
// sensor-id order; false for a name without PIDs.
bool ObdiiAuxInputAddPids(ObdiiContext* context, const char* typeName, ObdiiPidList& list);

// Installs the two functions above in the engine (ObdiiRegisterAuxInputs).
void ObdiiInstallAuxInputs();
