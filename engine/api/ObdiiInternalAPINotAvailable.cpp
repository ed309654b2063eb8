// Facade operations whose services the engine does not have yet: T16
// detection and auxiliary inputs. Each makes the checks its callers
// rely on, then answers "Not implemented." with a debug line naming the
// operation; nothing is sent to the vehicle.
#include "engine/ObdiiTrace.h"
#include "engine/api/ObdiiInternalAPI.h"

namespace {

ObdiiStatus NotAvailable(const char* operation) {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: ObdiiInternalAPI::%s() is not available in this build.\n", operation);
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

}  // namespace

ObdiiStatus ObdiiInternalAPI::DetectT16(const char*, uint32_t) { return NotAvailable("DetectT16"); }

ObdiiStatus ObdiiInternalAPI::AuxInputConnect(const char*, const char*) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NotAvailable("AuxInputConnect");
}

ObdiiStatus ObdiiInternalAPI::AuxInputImportStart(const char*, const char*, void*) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NotAvailable("AuxInputImportStart");
}

// No import input can exist yet.
ObdiiStatus ObdiiInternalAPI::AuxInputImportWorker(void*) { return OBDII_STATUS_NOT_INITIALIZED; }
bool ObdiiInternalAPI::AuxInputImportIsDone() { return true; }
ObdiiStatus ObdiiInternalAPI::AuxInputImportStop() { return OBDII_STATUS_NOT_INITIALIZED; }

ObdiiStatus ObdiiInternalAPI::LoadAuxInputParameters(const char*) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  return NotAvailable("LoadAuxInputParameters");
}
