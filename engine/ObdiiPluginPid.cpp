/*
 * Presents a plug-in's PID to the engine as an ordinary PID. The scan and validation steps succeed
 * without doing any work, and DefaultScaleValue fetches the value by unique id, checks it and
 * stores it. The plug-in must outlive the PID, because the support check, the value call and the
 * destructor all go through plugin_.
 */
#include "engine/ObdiiPluginPid.h"

#include <cmath>

#include "engine/ObdiiPlugin.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiPluginText.h"

ObdiiPluginPid::ObdiiPluginPid(ObdiiContext* context, ObdiiPlugin* plugin, const PLUGIN_PID_INFO& info)
    : ObdiiPid(context), plugin_(plugin) {
  SetParameterType(OBDII_PARAMETER_TYPE_PLUGIN);
  SetManufacturer(ObdiiPluginReadText(info.manufacturer));
  SetUniqueId(ObdiiPluginReadText(info.uniqueId));
  SetName(ObdiiPluginReadText(info.name));
  SetCategory(ObdiiPluginReadText(info.category));
  SetDefaults(static_cast<int32_t>(info.englishPrecision), static_cast<int32_t>(info.metricPrecision), 1);
  SetEnglishUnits(ObdiiPluginReadText(info.englishUnits));
  SetMetricUnits(ObdiiPluginReadText(info.metricUnits));
  ResetState();
}

ObdiiPluginPid::~ObdiiPluginPid() { plugin_->ForgetPid(this); }

int32_t ObdiiPluginPid::GetParameterType() { return OBDII_PARAMETER_TYPE_PLUGIN; }

bool ObdiiPluginPid::IsSupported() { return plugin_->IsPidSupported(GetUniqueId()) == OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPluginPid::DefaultPreScan() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPluginPid::DefaultPostScan() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPluginPid::DefaultPrimaryValidate() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPluginPid::DefaultScaleValue() {
  // Zeroed first, so a type the plug-in leaves unset reads as 0 and is rejected below, being
  // neither 1 nor 2.
  PLUGIN_PID_VALUE record = {};
  // Success is the zero status; any other value returns here, before SetPidValue.
  if (ObdiiStatus status = plugin_->LoggingGetPidValue(GetUniqueId(), record)) return status;
  // Only a number or a text, and numbers that are measurements, reach the host.
  if (record.valueType != OBDII_PLUGIN_VALUE_NUMBER && record.valueType != OBDII_PLUGIN_VALUE_TEXT) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Plugin PID %s: value type %u is neither a number (1) nor a text (2).",
                    GetUniqueId().c_str(), record.valueType);
    return OBDII_STATUS_PLUGIN_API_CALL_FAILED;
  }
  // Both numbers must be finite: an English value of 10 with an infinite metric value is refused
  // as a whole.
  if (record.valueType == OBDII_PLUGIN_VALUE_NUMBER &&
      (!std::isfinite(record.englishValue) || !std::isfinite(record.metricValue))) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Plugin PID %s: the value %g / %g is not a finite number.",
                    GetUniqueId().c_str(), record.englishValue, record.metricValue);
    return OBDII_STATUS_PLUGIN_API_CALL_FAILED;
  }
  // Built separately and handed over only at the end, so a rejected record changes nothing in the
  // PID.
  PidValue value;
  value.uniqueId = GetUniqueId();
  value.valueType = record.valueType;
  value.timeStamp = record.timeStamp;
  if (record.valueType == OBDII_PLUGIN_VALUE_TEXT) {
    value.englishText = ObdiiPluginReadText(record.englishText);
    value.metricText = ObdiiPluginReadText(record.metricText);
  } else {
    value.englishValue = record.englishValue;
    value.metricValue = record.metricValue;
  }
  SetPidValue(value);
  return OBDII_STATUS_SUCCESS;
}
