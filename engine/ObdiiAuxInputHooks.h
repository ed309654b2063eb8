#pragma once
// How the engine reaches the auxiliary-input readers and their PIDs without
// linking them: the reader library installs these two functions at start-up
// (ObdiiInstallAuxInputs), before any connection opens. Until then every
// type name is unknown.
#include "engine/ObdiiStatus.h"

class ObdiiContext;
class ObdiiPidList;

// Opens the port, creates the reader of the type name and adds it to the
// context (as its import input when `import` is set): 0, 100 when the port
// does not open, 800 for a type name without a reader.
typedef ObdiiStatus (*ObdiiAuxInputCreateFunction)(const char* portName, const char* typeName, ObdiiContext* context,
                                                   bool import);
// Adds the PIDs of the type name (case ignored), built on the context, to
// the list; false when the name is not known.
typedef bool (*ObdiiAuxInputAddPidsFunction)(ObdiiContext* context, const char* typeName, ObdiiPidList& list);

// Null functions remove the readers again.
void ObdiiRegisterAuxInputs(ObdiiAuxInputCreateFunction create, ObdiiAuxInputAddPidsFunction addPids);

// The installed functions, or 800 and false while none is installed.
ObdiiStatus ObdiiOpenAuxInput(const char* portName, const char* typeName, ObdiiContext* context, bool import);
bool ObdiiAddAuxInputPids(ObdiiContext* context, const char* typeName, ObdiiPidList& list);
