/*
 * Holds the two installed reader functions in process-wide pointers and forwards calls to them,
 * with a fixed answer while a pointer is null. Registering replaces both, so it must finish before
 * other threads call in.
 */
#include "engine/ObdiiAuxInputHooks.h"

namespace {

ObdiiAuxInputCreateFunction g_create = nullptr;
ObdiiAuxInputAddPidsFunction g_addPids = nullptr;

}  // namespace

void ObdiiRegisterAuxInputs(ObdiiAuxInputCreateFunction create, ObdiiAuxInputAddPidsFunction addPids) {
  g_create = create;
  g_addPids = addPids;
}

ObdiiStatus ObdiiOpenAuxInput(const char* portName, const char* typeName, ObdiiContext* context, bool import) {
  return g_create ? g_create(portName, typeName, context, import) : OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE;
}

bool ObdiiAddAuxInputPids(ObdiiContext* context, const char* typeName, ObdiiPidList& list) {
  return g_addPids && g_addPids(context, typeName, list);
}
