// Facade operations whose services the engine does not have yet: T16
// detection, auxiliary inputs, vehicle information, trouble codes, monitors
// and oxygen-sensor tests, and plug-ins. Each makes the checks its callers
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

ObdiiStatus ObdiiInternalAPI::GetVin(YString&) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  return NotAvailable("GetVin");
}

ObdiiStatus ObdiiInternalAPI::DetectVehicleInformation() {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  return NotAvailable("DetectVehicleInformation");
}

// The trouble-code operations check the connection before the vehicle.
ObdiiStatus ObdiiInternalAPI::ReadTroubleCodes() {
  if (ObdiiStatus status = NeedConnection()) return status;
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NotAvailable("ReadTroubleCodes");
}

ObdiiStatus ObdiiInternalAPI::ReadPendingTroubleCodes() {
  if (ObdiiStatus status = NeedConnection()) return status;
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NotAvailable("ReadPendingTroubleCodes");
}

ObdiiStatus ObdiiInternalAPI::ClearTroubleCodes() {
  if (ObdiiStatus status = NeedConnection()) return status;
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NotAvailable("ClearTroubleCodes");
}

// No code can have been read yet.
uint32_t ObdiiInternalAPI::GetTroubleCodeCount() { return 0; }

ObdiiStatus ObdiiInternalAPI::GetTroubleCode(uint32_t, YString&, YString&, uint32_t&) {
  return OBDII_STATUS_INDEX_OUT_OF_RANGE;
}

ObdiiStatus ObdiiInternalAPI::GetMonitorStatus(ObdiiMonitorStatus&) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  return NotAvailable("GetMonitorStatus");
}

ObdiiStatus ObdiiInternalAPI::GetOxygenSensorInfo(ObdiiOxygenSensorConfiguration&) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  return NotAvailable("GetOxygenSensorInfo");
}

ObdiiStatus ObdiiInternalAPI::GetOxygenSensorTestResults(uint32_t, uint32_t, uint32_t, ObdiiOxygenSensorTestResults&) {
  if (ObdiiStatus status = NeedConnection()) return status;
  return NotAvailable("GetOxygenSensorTestResults");
}

ObdiiStatus ObdiiInternalAPI::PluginLoad(const char*) { return NotAvailable("PluginLoad"); }

// No plug-in can be loaded yet.
ObdiiStatus ObdiiInternalAPI::PluginUnload(const char*) { return OBDII_STATUS_PLUGIN_NOT_LOADED; }

ObdiiStatus ObdiiInternalAPI::PluginGetList(YArrayString& paths, YArrayString& names) {
  paths.RemoveAll();
  names.RemoveAll();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::PluginDisplaySettingsDialog(const char*) { return OBDII_STATUS_PLUGIN_NOT_LOADED; }

ObdiiStatus ObdiiInternalAPI::LoadAuxInputParameters(const char*) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  return NotAvailable("LoadAuxInputParameters");
}

ObdiiStatus ObdiiInternalAPI::ParameterTestPidScript(const PidScriptDefinition&, YString& errorText) {
  errorText = "";
  return NotAvailable("ParameterTestPidScript");
}

ObdiiStatus ObdiiInternalAPI::ParameterAddPidScript(const PidScriptDefinition&) {
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  return NotAvailable("ParameterAddPidScript");
}
