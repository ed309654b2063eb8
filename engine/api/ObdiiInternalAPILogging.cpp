// The facade's logging operations: a logging session is the context's scan
// mode, from a successful start until the stop. The connected auxiliary
// inputs and every plug-in follow each change; a plug-in's failure is
// reported but never undoes the scan mode, and a failure of the scan mode
// itself is what the caller hears first.
#include "engine/ObdiiPlugin.h"
#include "engine/ObdiiScanMode.h"
#include "engine/api/ObdiiInternalAPI.h"

ObdiiStatus ObdiiInternalAPI::LoggingStart(uint32_t loggingMode, const YArrayString& uniqueIds) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  if (IsLoggingActive()) return OBDII_STATUS_LOGGING_ALREADY_STARTED;
  const YArrayString ids = CollectLoggedIds(uniqueIds);
  ObdiiScanMode* scanMode = ObdiiCreateScanMode(&context_, loggingMode);
  if (!scanMode) return OBDII_STATUS_UNSUPPORTED_SCAN_MODE;
  context_.SetScanMode(scanMode);
  ObdiiStatus status = scanMode->StartLogging(ids);
  if (status == OBDII_STATUS_SUCCESS) status = NotifyAuxInputs(&ObdiiAuxInput::OnLoggingStarted);
  if (status != OBDII_STATUS_SUCCESS) {
    context_.SetScanMode(nullptr);
    return status;
  }
  return ForEachPlugin([&ids](ObdiiPlugin& plugin) { return plugin.LoggingStart(ids); });
}

ObdiiStatus ObdiiInternalAPI::LoggingStop() {
  ObdiiScanMode* scanMode = context_.GetScanMode();
  if (!scanMode) return OBDII_STATUS_LOGGING_NOT_STARTED;
  const ObdiiStatus status = scanMode->StopLogging();
  context_.SetScanMode(nullptr);
  // The status of the last call made: the last input's stop, if any.
  ObdiiStatus last = status;
  for (uint32_t i = 0; i < context_.GetAuxInputCount(); ++i) last = context_.GetAuxInput(i)->OnLoggingStopped();
  const ObdiiStatus pluginStatus = ForEachPlugin(std::mem_fn(&ObdiiPlugin::LoggingStop));
  return last != OBDII_STATUS_SUCCESS ? last : pluginStatus;
}

ObdiiStatus ObdiiInternalAPI::LoggingPause() {
  ObdiiScanMode* scanMode = context_.GetScanMode();
  if (!scanMode) return OBDII_STATUS_LOGGING_NOT_STARTED;
  if (ObdiiStatus status = scanMode->PauseLogging()) return status;
  if (ObdiiStatus inputs = NotifyAuxInputs(&ObdiiAuxInput::OnLoggingPaused)) return inputs;
  return ForEachPlugin(std::mem_fn(&ObdiiPlugin::LoggingPause));
}

ObdiiStatus ObdiiInternalAPI::LoggingResume() {
  ObdiiScanMode* scanMode = context_.GetScanMode();
  if (!scanMode) return OBDII_STATUS_LOGGING_NOT_STARTED;
  const ObdiiStatus status = scanMode->ResumeLogging();
  // The inputs resume whatever the scan mode answered.
  if (ObdiiStatus inputs = NotifyAuxInputs(&ObdiiAuxInput::OnLoggingResumed)) return inputs;
  const ObdiiStatus pluginStatus = ForEachPlugin(std::mem_fn(&ObdiiPlugin::LoggingResume));
  return status != OBDII_STATUS_SUCCESS ? status : pluginStatus;
}

int64_t ObdiiInternalAPI::LoggingGetStartTime() const {
  const ObdiiScanMode* scanMode = context_.GetScanMode();
  return scanMode ? scanMode->GetStartTime() : 0;
}
