/*
 * Turns an interface type name into a ready driver through a table of families whose creation
 * functions are registered from outside. Both creation calls look up the row, refuse one without a
 * driver, and finish in Create(), which builds the driver and gives it the context. They differ in
 * the port: one opens it by name first, the other passes none. The table and the port opener are
 * plain globals without a lock, so registration has to come before creation.
 */
#include "engine/ObdiiInterfaceFactory.h"

#include <strings.h>

#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"

namespace {

struct InterfaceFamily {
  const char* typeName;
  bool needsDataPort;
  ObdiiInterfaceCreateFunction create;  // null until the driver library registers it
};

// Rows start without a driver; ObdiiRegisterInterfaceDriver() changes only the function pointer,
// so the set of names is fixed here.
InterfaceFamily g_families[] = {
    {"ELM", true, nullptr},    {"T16", true, nullptr},    {"Autotap", true, nullptr}, {"Ozen", true, nullptr},
    {"J2534", false, nullptr}, {"AVT838", true, nullptr}, {"AVT841", true, nullptr},
};

ObdiiDataPortOpenFunction g_openDataPort = nullptr;

InterfaceFamily* FindFamily(const char* typeName) {
  for (InterfaceFamily& family : g_families) {
    // A null name matches no row, since strcasecmp() cannot take null.
    if (typeName && strcasecmp(family.typeName, typeName) == 0) return &family;
  }
  return nullptr;
}

ObdiiStatus UnknownType() {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: Unknown interface type!\n");
  return OBDII_STATUS_INVALID_INTERFACE_TYPE;
}

bool HasDriver(const InterfaceFamily& family) {
  if (family.create) return true;
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: The %s interface driver is not available!\n", family.typeName);
  return false;
}

ObdiiInterface* Create(const InterfaceFamily& family, const char* interfaceName, ObdiiDataPort* port,
                       ObdiiContext* context) {
  // The result is used at once, so a registered function must never return null.
  ObdiiInterface* driver = family.create(interfaceName ? interfaceName : "", port);
  driver->SetContext(context);
  return driver;
}

// A T16 named with the port "USB" is the T21 on its USB HID port.
ObdiiDataPort* OpenDataPort(const char* typeName, const char* portName) {
  if (!portName) portName = "";
  // The alias applies to T16 alone; with any other type "USB" reaches the opener as written.
  if (strcasecmp(typeName, "T16") == 0 && strcasecmp(portName, "USB") == 0) portName = "T21-USB-HID";
  return g_openDataPort ? g_openDataPort(portName) : nullptr;
}

}  // namespace

bool ObdiiRegisterInterfaceDriver(const char* typeName, ObdiiInterfaceCreateFunction create) {
  InterfaceFamily* family = FindFamily(typeName);
  if (!family) return false;
  family->create = create;
  return true;
}

void ObdiiRegisterDataPortOpener(ObdiiDataPortOpenFunction open) { g_openDataPort = open; }

ObdiiDataPortOpenFunction ObdiiGetDataPortOpener() { return g_openDataPort; }

// A named port is opened before the type is matched to a driver: an unknown
// type answers 100 when its port does not open, 112 when it does.
ObdiiStatus ObdiiCreateInterface(const char* typeName, const char* interfaceName, const char* portName,
                                 ObdiiContext* context, ObdiiInterface** out) {
  *out = nullptr;
  const InterfaceFamily* family = FindFamily(typeName);
  // Checked before the port opens, so a family without a driver leaves no port behind.
  if (family && !HasDriver(*family)) return OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  ObdiiDataPort* port = nullptr;
  if (!family || family->needsDataPort) {
    port = OpenDataPort(typeName ? typeName : "", portName);
    if (!port) return OBDII_STATUS_DATA_PORT_OPEN_FAILED;
  }
  if (!family) {
    // No driver was built to take over the port, so it is released here.
    delete port;
    return UnknownType();
  }
  *out = Create(*family, interfaceName, port, context);
  return OBDII_STATUS_SUCCESS;
}

ObdiiInterface* ObdiiCreateInterfaceWithoutPort(const char* typeName, const char* interfaceName,
                                                ObdiiContext* context) {
  const InterfaceFamily* family = FindFamily(typeName);
  if (!family) {
    UnknownType();
    return nullptr;
  }
  return HasDriver(*family) ? Create(*family, interfaceName, nullptr, context) : nullptr;
}
