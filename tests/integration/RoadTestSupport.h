#pragma once
// What both road tests ask of the engine once a driver has connected: a
// Mode $01 PID to discover and validate, the results in sorted order, and a
// user's logging session of twenty PIDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiTroubleCode.h"
#include "engine/PidValue.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/database/VehicleModuleInfo.h"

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


// The VIN as the engine stored it in the module document; empty when none.
inline std::string ReadVin(ObdiiContext& context, ObdiiDiagnosticSystem& system) {
  ObdiiEcuInfo info(&context);
  VehicleModuleInfo document;
  if (info.ReadVin(system, &document) != OBDII_STATUS_SUCCESS) return std::string();
  for (uint32_t m = 0; m < document.GetModuleCount(); ++m) {
    const uint32_t address = document.GetModuleAddress(m);
    for (uint32_t i = 0; i < document.GetModuleDataCount(address); ++i) {
      uint32_t type = 0;
      YString name, value;
      document.GetModuleData(address, i, type, name, value);
      if (type == 1) return value.c_str();
    }
  }
  return std::string();
}

// The simulated vehicle's stored and pending codes read, then cleared.
inline void ExpectTroubleCodesReadAndCleared(ObdiiContext& context, ObdiiDiagnosticSystem& system) {
  ObdiiTroubleCodeList& codes = context.GetTroubleCodeList();
  codes.Clear();
  EXPECT_EQ(system.ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Codes(codes), (std::vector<uint16_t>{0x0133, 0x0301, 0x0741}));
  codes.Clear();
  EXPECT_EQ(system.ReadPendingTroubleCodes(), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(Codes(codes), std::vector<uint16_t>{0x0420});
  EXPECT_EQ(system.ClearTroubleCodes(), OBDII_STATUS_SUCCESS);
  codes.Clear();
  system.ReadTroubleCodes();
  system.ReadPendingTroubleCodes();
  EXPECT_TRUE(Codes(codes).empty());
}

// What the logging slot received: the unique ids of each ended frame, and
// the last metric value of each PID.
struct LoggedSession {
  std::vector<std::vector<std::string>> frames;
  std::map<std::string, double> values;

  static LoggedSession& Current() {
    static LoggedSession session;
    return session;
  }
  static void OnLogging(uint32_t event, void* data) {
    static std::vector<std::string> frame;
    if (event == OBDII_LOGGING_FRAME_START) {
      frame.clear();
    } else if (event == OBDII_LOGGING_PID_VALUE) {
      const PidValue& value = *static_cast<PidValue*>(data);
      frame.push_back(value.uniqueId.c_str());
      Current().values[value.uniqueId.c_str()] = value.metricValue;
    } else if (event == OBDII_LOGGING_FRAME_END) {
      Current().frames.push_back(frame);
    }
  }
};

// Twenty SAE PIDs the simulated engine ECU supports.
inline std::vector<std::string> TwentySaePids() {
  return {"SAE.LOAD_PCT", "SAE.ECT",  "SAE.SHRTFT1", "SAE.LONGFT1",  "SAE.MAP",  "SAE.RPM",      "SAE.VSS",
          "SAE.SPARKADV", "SAE.IAT",  "SAE.MAF",     "SAE.TP",       "SAE.RUNTM", "SAE.MIL_DIST", "SAE.FLI",
          "SAE.WARM_UPS", "SAE.CLR_DIST", "SAE.BARO", "SAE.VPWR",    "SAE.AAT",  "SAE.CLR_TIME"};
}

// A user's session on the open connection: the vehicle's parameters,
// detection, then the PIDs at priority 1 until that many frames have ended
// (or a minute has passed). What was logged is in LoggedSession.
inline void LogSession(ObdiiInternalAPI& api, const std::vector<std::string>& pids, size_t frames) {
  LoggedSession::Current() = LoggedSession();
  ASSERT_EQ(api.LoadParameterSet(), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api.ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr), OBDII_STATUS_SUCCESS);
  YArrayString ids;
  for (const std::string& id : pids) {
    ObdiiParameterInfo info;
    ASSERT_EQ(api.ParameterGetInfo(id.c_str(), info), OBDII_STATUS_SUCCESS) << id;
    EXPECT_NE(info.supported, 0u) << id;
    ASSERT_EQ(api.ParameterSetPriority(id.c_str(), 1), OBDII_STATUS_SUCCESS) << id;
    ids.Add(id.c_str());
  }
  api.SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&LoggedSession::OnLogging));
  ASSERT_EQ(api.LoggingStart(OBDII_SCAN_MODE_SINGLE_PID, ids), OBDII_STATUS_SUCCESS);
  // A step that finds no answer yet reports it; the scan goes on. The
  // deadline only ends a session that never completes its frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (LoggedSession::Current().frames.size() < frames && std::chrono::steady_clock::now() < deadline) {
    api.ObdiiWorker();
  }
  EXPECT_EQ(api.LoggingStop(), OBDII_STATUS_SUCCESS);
}

// Every one of the first frames holds a value of each PID, in the order asked for.
inline void ExpectFramesOf(const std::vector<std::string>& pids, size_t frames) {
  const LoggedSession& session = LoggedSession::Current();
  ASSERT_GE(session.frames.size(), frames);
  for (size_t f = 0; f < frames; ++f) EXPECT_EQ(session.frames[f], pids) << "frame " << f;
  EXPECT_GT(session.values.at("SAE.RPM"), 0.0);
}
