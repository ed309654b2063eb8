// Facade operations whose services the engine does not have yet: T16
// detection and plug-ins. Each makes the checks its callers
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

ObdiiStatus ObdiiInternalAPI::PluginLoad(const char*) { return NotAvailable("PluginLoad"); }

// No plug-in can be loaded yet.
ObdiiStatus ObdiiInternalAPI::PluginUnload(const char*) { return OBDII_STATUS_PLUGIN_NOT_LOADED; }

ObdiiStatus ObdiiInternalAPI::PluginGetList(YArrayString& paths, YArrayString& names) {
  paths.RemoveAll();
  names.RemoveAll();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::PluginDisplaySettingsDialog(const char*) { return OBDII_STATUS_PLUGIN_NOT_LOADED; }

ObdiiStatus ObdiiInternalAPI::ParameterTestPidScript(const PidScriptDefinition&, YString& errorText) {
  errorText = "";
  return NotAvailable("ParameterTestPidScript");
}

ObdiiStatus ObdiiInternalAPI::ParameterAddPidScript(const PidScriptDefinition&) {
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  return NotAvailable("ParameterAddPidScript");
}
