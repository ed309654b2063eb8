// The facade's diagnostic operations: VIN and vehicle information, trouble
// codes, readiness monitors and oxygen-sensor tests. Each checks the engine
// state, then hands the work to the diagnostic systems or the services the
// context owns.
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMonitorServices.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTroubleCode.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/database/VehicleModuleInfo.h"

ObdiiStatus ObdiiInternalAPI::GetVin(YString& vin) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  if (vehicle.GetDiagnosticSystemCount() == 0) return OBDII_STATUS_NO_RESPONSE;
  // A document of its own, so the VIN query leaves the detected module information as it was.
  VehicleModuleInfo document;
  ObdiiEcuInfo(&context_).ReadVin(*vehicle.GetDiagnosticSystem(0), &document);
  // Only a well-formed VIN is returned; a module that sent something else
  // answered, but not with a VIN.
  ObdiiStatus status = OBDII_STATUS_NO_RESPONSE;
  for (uint32_t module = 0; module < document.GetModuleCount(); ++module) {
    const uint32_t address = document.GetModuleAddress(module);
    for (uint32_t item = 0; item < document.GetModuleDataCount(address); ++item) {
      uint32_t dataType = 0;
      YString name;
      YString value;
      if (!document.GetModuleData(address, item, dataType, name, value) || dataType != OBDII_MODULE_ITEM_VIN) continue;
      if (ObdiiEcuInfo::IsValidVin(value.c_str())) {
        vin = value;
        return OBDII_STATUS_SUCCESS;
      }
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ECU $%02X sent a VIN that is not 17 characters of the VIN alphabet: %s",
                      address, value.c_str());
      status = OBDII_STATUS_UNRECOGNIZED_RESPONSE;
    }
  }
  return status;
}

ObdiiStatus ObdiiInternalAPI::DetectVehicleInformation() {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  context_.GetVehicleModuleInfo().Clear();
  ForEachUsableSystem([](ObdiiDiagnosticSystem& system) { return system.DetectEcuInformation(); });
  return OBDII_STATUS_SUCCESS;
}

// The trouble-code operations check the connection before the vehicle.
ObdiiStatus ObdiiInternalAPI::ReadTroubleCodes() {
  return ReadCodesOfEverySystem([](ObdiiDiagnosticSystem& system) { return system.ReadTroubleCodes(); });
}

ObdiiStatus ObdiiInternalAPI::ReadPendingTroubleCodes() {
  return ReadCodesOfEverySystem([](ObdiiDiagnosticSystem& system) { return system.ReadPendingTroubleCodes(); });
}

// An empty list is "no trouble codes" only when a system answered: when none
// did, the first system's failure (no answer 201, refusal 203) is returned so
// that the host tells a silent vehicle from a clean one.
ObdiiStatus ObdiiInternalAPI::ReadCodesOfEverySystem(const std::function<ObdiiStatus(ObdiiDiagnosticSystem&)>& read) {
  if (ObdiiStatus status = NeedConnection()) return status;
  if (ObdiiStatus status = NeedVehicle()) return status;
  context_.GetTroubleCodeList().Clear();
  bool answered = false;
  const ObdiiStatus failure = ForEachUsableSystem([&](ObdiiDiagnosticSystem& system) {
    const ObdiiStatus status = read(system);
    answered = answered || status == OBDII_STATUS_SUCCESS;
    return status;
  });
  if (answered) return OBDII_STATUS_SUCCESS;
  return failure != OBDII_STATUS_SUCCESS ? failure : OBDII_STATUS_NO_RESPONSE;
}

// A clear that a system could not confirm is reported, so the user never
// believes codes gone that the vehicle still holds.
ObdiiStatus ObdiiInternalAPI::ClearTroubleCodes() {
  if (ObdiiStatus status = NeedConnection()) return status;
  if (ObdiiStatus status = NeedVehicle()) return status;
  return ForEachUsableSystem([](ObdiiDiagnosticSystem& system) { return system.ClearTroubleCodes(); });
}

uint32_t ObdiiInternalAPI::GetTroubleCodeCount() { return context_.GetTroubleCodeList().GetCount(); }

ObdiiStatus ObdiiInternalAPI::GetTroubleCode(uint32_t index, YString& code, YString& description,
                                             uint32_t& ecuAddress) {
  const ObdiiTroubleCodeList& list = context_.GetTroubleCodeList();
  if (index >= list.GetCount()) return OBDII_STATUS_INDEX_OUT_OF_RANGE;
  const ObdiiTroubleCode found = list.GetAt(index);
  code = found.GetText();
  ecuAddress = found.GetEcuAddress();
  const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    YString text;
    YString manufacturer;
    if (vehicle.GetDiagnosticSystem(i)->GetTroubleCodeDescription(found.GetText(), text, manufacturer)) {
      description = text;
      break;
    }
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::GetMonitorStatus(ObdiiMonitorStatus& status) {
  if (ObdiiStatus need = NeedVehicleAndConnection()) return need;
  return context_.GetMonitorServices().ReadMonitorStatus(&context_, status);
}

ObdiiStatus ObdiiInternalAPI::GetOxygenSensorInfo(ObdiiOxygenSensorConfiguration& configuration) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  return context_.GetMonitorServices().ReadOxygenSensorConfiguration(&context_, configuration);
}

// Mode $05 does not exist on ISO 15765; there the oxygen-sensor monitors are Mode $06 results.
ObdiiStatus ObdiiInternalAPI::GetOxygenSensorTestResults(uint32_t bank, uint32_t sensor, uint32_t fourBanksOfTwo,
                                                         ObdiiOxygenSensorTestResults& results) {
  if (ObdiiStatus status = NeedConnection()) return status;
  ObdiiMonitorServices& services = context_.GetMonitorServices();
  const uint8_t physical = ObdiiGetPhysicalProtocol(context_.GetObdiiLink()->GetProtocol());
  const int32_t b = static_cast<int32_t>(bank);
  const int32_t s = static_cast<int32_t>(sensor);
  const int32_t layout = static_cast<int32_t>(fourBanksOfTwo);
  if (physical == 0x14 || physical == 0x15) {
    return services.ReadOxygenSensorTestsMode06(&context_, b, s, layout, results);
  }
  return services.ReadOxygenSensorTestsMode05(&context_, b, s, layout, results);
}

ObdiiStatus ObdiiInternalAPI::ForEachUsableSystem(const std::function<ObdiiStatus(ObdiiDiagnosticSystem&)>& step) {
  ObdiiStatus first = OBDII_STATUS_SUCCESS;
  const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    ObdiiDiagnosticSystem* system = vehicle.GetDiagnosticSystem(i);
    if (!system->IsUsableOnConnection()) continue;
    const ObdiiStatus status = step(*system);
    if (first == OBDII_STATUS_SUCCESS) first = status;
  }
  return first;
}
