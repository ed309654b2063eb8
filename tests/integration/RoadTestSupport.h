#pragma once
// What both road tests ask of the engine once a driver has connected: a
// Mode $01 PID to discover and validate, and the results in sorted order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiTroubleCode.h"

inline std::unique_ptr<ObdiiPidObdii> Mode01Pid(ObdiiContext& context, uint8_t id) {
  auto pid = std::make_unique<ObdiiPidObdii>(&context);
  pid->SetUniqueId("SAE.TEST");
  pid->SetParameterType(OBDII_PARAMETER_TYPE_DATABASE_FIRST);
  pid->SetObdiiType(OBDII_PID_TYPE_MODE01);
  pid->SetParameterId(id);
  pid->SetAddressing(true, 0);
  pid->SetPosition(1, 0, 7, 8);
  pid->SetDataType(OBDII_DATA_TYPE_UNSIGNED);
  YArrayUint32 protocols;
  ObdiiGetProtocolIdList(OBDII_PROTOCOL_ALL_OBDII, protocols);
  pid->SetProtocolIds(protocols);
  pid->SetValidationMode(OBDII_VALIDATION_NORMAL);
  return pid;
}


inline std::vector<uint32_t> ValidEcus(ObdiiPidObdii& pid) {
  std::vector<uint32_t> ecus;
  for (uint32_t i = 0; i < pid.GetValidEcuCount(); ++i) ecus.push_back(pid.GetValidEcu(i));
  std::sort(ecus.begin(), ecus.end());
  return ecus;
}


inline std::vector<uint16_t> Codes(const ObdiiTroubleCodeList& list) {
  std::vector<uint16_t> codes;
  for (uint32_t i = 0; i < list.GetCount(); ++i) codes.push_back(list.GetAt(i).GetCode());
  std::sort(codes.begin(), codes.end());
  return codes;
}
