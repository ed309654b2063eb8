#include "engine/ObdiiPluginPid.h"

#include "engine/ObdiiPlugin.h"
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
  PLUGIN_PID_VALUE record = {};
  if (ObdiiStatus status = plugin_->LoggingGetPidValue(GetUniqueId(), record)) return status;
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
