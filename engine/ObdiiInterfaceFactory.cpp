#include "engine/ObdiiInterfaceFactory.h"

#include <strings.h>

#include "engine/ObdiiTrace.h"

namespace {

struct InterfaceFamily {
  const char* typeName;
  bool needsDataPort;
  ObdiiInterfaceCreateFunction create;  // null until the driver library registers it
};

InterfaceFamily g_families[] = {
    {"ELM", true, nullptr},    {"T16", true, nullptr},    {"Autotap", true, nullptr}, {"Ozen", true, nullptr},
    {"J2534", false, nullptr}, {"AVT838", true, nullptr}, {"AVT841", true, nullptr},
};

InterfaceFamily* FindFamily(const char* typeName) {
  for (InterfaceFamily& family : g_families) {
    if (typeName && strcasecmp(family.typeName, typeName) == 0) return &family;
  }
  return nullptr;
}

// The family of the type, or null with the reason.
InterfaceFamily* FindDriver(const char* typeName, ObdiiStatus* status) {
  InterfaceFamily* family = FindFamily(typeName);
  if (!family) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: Unknown interface type!\n");
    *status = OBDII_STATUS_INVALID_INTERFACE_TYPE;
    return nullptr;
  }
  if (!family->create) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: The %s interface driver is not available!\n", family->typeName);
    *status = OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
    return nullptr;
  }
  return family;
}

ObdiiInterface* Create(const InterfaceFamily& family, const char* interfaceName, ObdiiContext* context) {
  ObdiiInterface* driver = family.create(interfaceName ? interfaceName : "", nullptr);
  driver->SetContext(context);
  return driver;
}

}  // namespace

bool ObdiiRegisterInterfaceDriver(const char* typeName, ObdiiInterfaceCreateFunction create) {
  InterfaceFamily* family = FindFamily(typeName);
  if (!family) return false;
  family->create = create;
  return true;
}

ObdiiStatus ObdiiCreateInterface(const char* typeName, const char* interfaceName, const char*,
                                 ObdiiContext* context, ObdiiInterface** out) {
  *out = nullptr;
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  const InterfaceFamily* family = FindDriver(typeName, &status);
  if (!family) return status;
  // Data ports are not part of this build yet: no named port can be opened.
  if (family->needsDataPort) return OBDII_STATUS_DATA_PORT_OPEN_FAILED;
  *out = Create(*family, interfaceName, context);
  return OBDII_STATUS_SUCCESS;
}

ObdiiInterface* ObdiiCreateInterfaceWithoutPort(const char* typeName, const char* interfaceName,
                                                ObdiiContext* context) {
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  const InterfaceFamily* family = FindDriver(typeName, &status);
  return family ? Create(*family, interfaceName, context) : nullptr;
}
