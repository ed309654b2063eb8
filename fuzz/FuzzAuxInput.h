#pragma once
// Shared by the auxiliary-input targets: the input is a series of bursts,
// each a length byte and then that many bytes (fewer at the end), that
// reach the reader through its port one Worker call at a time; and the
// check that every PID of the kind scales to finite numbers.
#include <cmath>
#include <cstdint>
#include <vector>

#include "FuzzCommon.h"
#include "FuzzSerialPort.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"

inline void FuzzDropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

inline void FuzzAuxInputInitialize() {
  ObdiiSetDebugPrintCallback(FuzzDropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  static YVirtualClock clock;
}

// Runs the reader over the bursts; `check` runs after each and is given
// the burst.
template <class Reader, class Check>
void FuzzAuxInputBursts(const uint8_t* data, size_t size, Check check) {
  ObdiiContext context;
  FuzzSerialPort* port = new FuzzSerialPort;
  Reader* reader = new Reader(&context, port);
  context.AddAuxInput(reader);
  FuzzReader input(data, size);
  while (input.Remaining() > 0) {
    const std::vector<uint8_t> burst = input.Bytes(input.Byte());
    port->Put(burst);
    FUZZ_CHECK(reader->Worker() == OBDII_STATUS_SUCCESS);
    check(*reader, burst);
  }
}

// Every PID of the kind delivers finite numbers for what the reader holds.
template <class Pid>
void FuzzCheckPids(ObdiiContext* context) {
  for (uint32_t sensorId : Pid::SensorIds()) {
    Pid pid(context, sensorId);
    FUZZ_CHECK(pid.DefaultScaleValue() == OBDII_STATUS_SUCCESS);
    FUZZ_CHECK(std::isfinite(pid.GetPidValue().englishValue));
    FUZZ_CHECK(std::isfinite(pid.GetPidValue().metricValue));
  }
}
