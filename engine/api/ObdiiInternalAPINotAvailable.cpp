// Facade operations whose services the engine does not have yet: T16
// detection. It answers "Not implemented." with a debug line naming the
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
