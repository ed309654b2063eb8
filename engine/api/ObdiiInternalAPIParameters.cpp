// The facade's parameter operations: loading the PID list, reading and
// changing PID settings, scanning one PID and supported-PID detection.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiTrace.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/database/ObdiiDatabase.h"

namespace {

// Parameter types from this value up are all reported as this value.
constexpr uint32_t kParameterTypeCeiling = 10000;

// N is deduced from the array, so a pointer does not compile here and the limit is the field's
// true size. Longer text is cut to N - 1 characters and the field always ends in a zero: ten
// characters into a field of 8 give length 7, with the terminator at field[7].
template <size_t N>
void CopyText(char (&field)[N], const YString& text) {
  const size_t length = std::min(N - 1, strlen(text.c_str()));
  memcpy(field, text.c_str(), length);
  field[length] = '\0';
}

}  // namespace

// Callers test the result as a condition, which relies on OBDII_STATUS_SUCCESS being zero.
// Operations that add, remove or reload PIDs call this before they touch the list.
ObdiiStatus ObdiiInternalAPI::NeedLoggingStopped() const {
  return IsLoggingActive() ? OBDII_STATUS_LOGGING_NOT_STOPPED : OBDII_STATUS_SUCCESS;
}

// Both checks come before the list is emptied, so a refused call leaves the PIDs as they were.
// Once past them the old PIDs are gone, even when a database then fails to load. A vehicle without
// diagnostic systems yields success and an empty list.
ObdiiStatus ObdiiInternalAPI::LoadParameterSet() {
  if (ObdiiStatus status = NeedVehicle()) return status;
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  context_.GetPidList().RemoveAll();
  const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    ObdiiDiagnosticSystem* system = vehicle.GetDiagnosticSystem(i);
    // static_cast makes no run-time check: the system's database must really be an ObdiiDatabase.
    // A null pointer stays null and is caught on the next line.
    auto* database = static_cast<ObdiiDatabase*>(system->GetDatabase());
    if (!database || !database->LoadParameterSet(*system)) return OBDII_STATUS_PARAMETER_SET_LOAD_ERROR;
  }
  return OBDII_STATUS_SUCCESS;
}

uint32_t ObdiiInternalAPI::ParameterGetCount() { return context_.GetPidList().GetCount(); }

// For an unknown id the caller's record is left untouched; otherwise it is zeroed first, so the
// bytes after each copied text are zero as well.
ObdiiStatus ObdiiInternalAPI::ParameterGetInfo(const char* uniqueId, ObdiiParameterInfo& info) {
  ObdiiPid* pid = context_.GetPidList().Find(uniqueId);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  memset(&info, 0, sizeof(info));
  info.supported = pid->IsSupported() ? 1 : 0;
  info.unitSystem = static_cast<uint32_t>(pid->GetUnitSystem());
  const int32_t type = pid->GetParameterType();
  // The comparison is made on signed values. For example 9999 is passed on as it is, while 10000
  // and 12345 are both reported as 10000.
  info.parameterType = type >= static_cast<int32_t>(kParameterTypeCeiling) ? kParameterTypeCeiling
                                                                            : static_cast<uint32_t>(type);
  info.metricPrecision = static_cast<uint32_t>(pid->GetMetricPrecision());
  info.englishPrecision = static_cast<uint32_t>(pid->GetEnglishPrecision());
  info.priority = static_cast<uint32_t>(pid->GetPriority());
  CopyText(info.uniqueId, pid->GetUniqueId());
  CopyText(info.name, pid->GetName());
  CopyText(info.category, pid->GetCategory());
  CopyText(info.manufacturer, pid->GetManufacturer());
  CopyText(info.englishUnits, pid->GetEnglishUnits());
  CopyText(info.metricUnits, pid->GetMetricUnits());
  return OBDII_STATUS_SUCCESS;
}

// The index only serves to find the unique id; the record is then filled by the lookup on that id,
// so both ways of asking share one implementation.
ObdiiStatus ObdiiInternalAPI::ParameterGetInfoByIndex(uint32_t index, ObdiiParameterInfo& info) {
  ObdiiPid* pid = context_.GetPidList().GetAt(index);
  if (!pid) return OBDII_STATUS_PARAMETER_INDEX_OUT_OF_RANGE;
  return ParameterGetInfo(pid->GetUniqueId().c_str(), info);
}

// Only the unit system, the two precisions and the priority are taken from the record. Its other
// fields, such as name or supported, are ignored, and the unique id merely selects the PID.
ObdiiStatus ObdiiInternalAPI::ParameterSetInfo(const ObdiiParameterInfo& info) {
  // The host's record need not be terminated.
  char uniqueId[sizeof(info.uniqueId) + 1] = {};
  // The buffer is one byte longer than the field and starts zeroed, so its last byte remains a
  // terminator even when the id fills the whole field.
  memcpy(uniqueId, info.uniqueId, sizeof(info.uniqueId));
  ObdiiPid* pid = context_.GetPidList().Find(uniqueId);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  pid->SetUnitSystem(static_cast<int32_t>(info.unitSystem));
  pid->SetMetricPrecision(static_cast<int32_t>(info.metricPrecision));
  pid->SetEnglishPrecision(static_cast<int32_t>(info.englishPrecision));
  pid->SetPriority(static_cast<int32_t>(info.priority));
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::ParameterSetUnitSystem(const char* uniqueId, uint32_t unitSystem) {
  ObdiiPid* pid = context_.GetPidList().Find(uniqueId);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  pid->SetUnitSystem(static_cast<int32_t>(unitSystem));
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::ParameterSetPriority(const char* uniqueId, uint32_t priority) {
  ObdiiPid* pid = context_.GetPidList().Find(uniqueId);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  pid->SetPriority(static_cast<int32_t>(priority));
  return OBDII_STATUS_SUCCESS;
}

void ObdiiInternalAPI::CopyPidValue(ObdiiPid* pid, PidValue& value) {
  value = pid->GetPidValue();
  // The id is set after the assignment, which would otherwise overwrite it.
  value.uniqueId = pid->GetUniqueId();
}

// The connection is checked before the lookup, so without one an unknown id gets the connection's
// status. The caller's value is written only after a successful scan.
ObdiiStatus ObdiiInternalAPI::ParameterScanByUniqueId(const char* uniqueId, PidValue& value, bool freezeFrame,
                                                      uint32_t freezeFrameNumber) {
  if (ObdiiStatus status = NeedConnection()) return status;
  ObdiiPid* pid = context_.GetPidList().Find(uniqueId);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  if (ObdiiStatus status = pid->Scan(freezeFrame, freezeFrameNumber)) return status;
  CopyPidValue(pid, value);
  return OBDII_STATUS_SUCCESS;
}

// A bad index is answered with "parameter not found" here, unlike ParameterGetInfoByIndex, which
// has a status of its own for it.
ObdiiStatus ObdiiInternalAPI::ParameterScanByIndex(uint32_t index, PidValue& value, bool freezeFrame,
                                                   uint32_t freezeFrameNumber) {
  if (ObdiiStatus status = NeedConnection()) return status;
  ObdiiPid* pid = context_.GetPidList().GetAt(index);
  if (!pid) return OBDII_STATUS_PARAMETER_NOT_FOUND;
  return ParameterScanByUniqueId(pid->GetUniqueId().c_str(), value, freezeFrame, freezeFrameNumber);
}

// Several PIDs may share a data id. They are tried in list order, ignoring case, and the first
// that scans successfully supplies the value. "Not found" therefore also means that PIDs matched
// but none could be scanned.
ObdiiStatus ObdiiInternalAPI::ParameterScanByDataId(const char* dataId, PidValue& value) {
  if (ObdiiStatus status = NeedConnection()) return status;
  ObdiiPidList& pids = context_.GetPidList();
  for (uint32_t i = 0; i < pids.GetCount(); ++i) {
    ObdiiPid* pid = pids.GetAt(i);
    if (strcasecmp(pid->GetDataId().c_str(), dataId) != 0) continue;
    if (pid->Scan(false, 0) != OBDII_STATUS_SUCCESS) continue;
    CopyPidValue(pid, value);
    return OBDII_STATUS_SUCCESS;
  }
  return OBDII_STATUS_PARAMETER_NOT_FOUND;
}

// Validation runs in two passes over a working copy of the PID pointers. Dropping an entry from
// that copy leaves the PID itself in the context's list. With no PIDs neither loop runs, so the
// divisions by the size never see zero.
ObdiiStatus ObdiiInternalAPI::ParameterValidate(uint32_t validationMode, void* progress) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  const ObdiiHostCallbacks& host = context_.GetHostCallbacks();
  ObdiiPidList& pids = context_.GetPidList();
  std::vector<ObdiiPid*> secondary;
  for (uint32_t i = 0; i < pids.GetCount(); ++i) secondary.push_back(pids.GetAt(i));

  for (size_t i = 0; i < secondary.size();) {
    ObdiiPid* pid = secondary[i];
    // The first pass covers 0 to 90 percent of the list as it shrinks. With ten PIDs of which the
    // first fails and the second passes, the third is announced at 1 / 9 * 90 = 10 percent.
    const double percent = static_cast<double>(i) / static_cast<double>(secondary.size()) * 90.0;
    // A zero from the host ends this loop only; the PIDs not reached stay in the working list, and
    // the second loop asks the host again before its first PID.
    if (host.CallPidDetectionProgress(pid->GetUniqueId().c_str(), percent, progress) == 0) break;
    pid->CompileScripts();
    pid->SetValidationMode(validationMode);
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Performing primary validation for PID: %s\n", pid->GetUniqueId().c_str());
    if (pid->PrimaryValidate() != OBDII_STATUS_SUCCESS) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Primary validation failed, removing PID from secondary validation list!\n");
      // Erasing moves the next PID into position i, so i advances only in the other branch;
      // advancing here too would skip a PID.
      secondary.erase(secondary.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }

  for (size_t i = 0; i < secondary.size(); ++i) {
    ObdiiPid* pid = secondary[i];
    // The second pass covers the last ten percent: with four PIDs left, the third is announced at
    // 2 / 4 * 10 + 90 = 95.
    const double percent = static_cast<double>(i) / static_cast<double>(secondary.size()) * 10.0 + 90.0;
    if (host.CallPidDetectionProgress(pid->GetUniqueId().c_str(), percent, progress) == 0) break;
    if (!pid->IsSupported()) continue;
    pid->SetValidationMode(validationMode);
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Performing secondary validation for PID: %s\n", pid->GetUniqueId().c_str());
    pid->SecondaryValidate();
    // Support is asked again because the secondary validation may have changed it. Both format
    // strings take exactly one id.
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, pid->IsSupported() ? "PID: %s is supported!\n" : "PID: %s is not supported!\n",
                    pid->GetUniqueId().c_str());
  }

  // Sent after an early end of either loop too, and the host's answer is no longer looked at.
  host.CallPidDetectionProgress("", 100.0, progress);
  if (ObdiiGetDebugLevel() > 2) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Dumping supported PID list:\n");
    for (uint32_t i = 0; i < pids.GetCount(); ++i) {
      ObdiiPid* pid = pids.GetAt(i);
      if (pid->IsSupported()) ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "%s is supported!\n", pid->GetUniqueId().c_str());
    }
  }
  return OBDII_STATUS_SUCCESS;
}

// The list's result is cast, not translated, so its numbers must be ObdiiStatus values; the same
// holds for loading.
ObdiiStatus ObdiiInternalAPI::ParameterSavePidInfo(YXmlNode element) {
  return static_cast<ObdiiStatus>(context_.GetPidList().SavePidInfo(element));
}

ObdiiStatus ObdiiInternalAPI::ParameterLoadPidInfo(YXmlNode element) {
  return static_cast<ObdiiStatus>(context_.GetPidList().LoadPidInfo(element));
}

// The scan mode of a logging session points at the PIDs it scans: like every
// other change of the PID list, removing script PIDs waits for its end.
ObdiiStatus ObdiiInternalAPI::ParameterRemovePidScripts() {
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  context_.GetPidList().RemoveIf(
      [](ObdiiPid* pid) { return pid->GetParameterType() == OBDII_PARAMETER_TYPE_SCRIPT; });
  return OBDII_STATUS_SUCCESS;
}
