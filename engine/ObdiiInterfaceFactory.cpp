#include "engine/ObdiiInterfaceFactory.h"

#include <strings.h>

#include "engine/ObdiiTrace.h"

namespace {

// The interface families. Their drivers are not part of this build yet; each
// is created here once it is.
const char* const kInterfaceTypes[] = {"ELM", "T16", "Autotap", "Ozen", "J2534", "AVT838", "AVT841"};

const char* FindType(const char* typeName) {
  for (const char* type : kInterfaceTypes) {
    if (typeName && strcasecmp(type, typeName) == 0) return type;
  }
  return nullptr;
}

// The driver of the type, or null with the reason.
ObdiiInterface* Create(const char* typeName, ObdiiStatus* status) {
  const char* type = FindType(typeName);
  if (!type) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: Unknown interface type!\n");
    *status = OBDII_STATUS_INVALID_INTERFACE_TYPE;
    return nullptr;
  }
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: The %s interface driver is not available!\n", type);
  *status = OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  return nullptr;
}

}  // namespace

ObdiiStatus ObdiiCreateInterface(const char* typeName, const char*, const char*, ObdiiContext*,
                                 ObdiiInterface** out) {
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  *out = Create(typeName, &status);
  return status;
}

ObdiiInterface* ObdiiCreateInterfaceWithoutPort(const char* typeName, const char*, ObdiiContext*) {
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  return Create(typeName, &status);
}
