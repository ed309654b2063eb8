#pragma once
// What the PIDs of every auxiliary-input kind share: they read the latest
// value of the connected reader of their kind, and deliver each decoded
// frame once: a scan before the reader has decoded a newer frame answers
// 804 ("Aux input data not ready.").
#include <cstddef>
#include <cstdint>

#include "engine/ObdiiAuxInput.h"
#include "engine/ObdiiPid.h"

// One row of a kind's PID table. Units beginning with "%s" are a degree
// sign followed by the rest ("%sF" is degrees Fahrenheit).
struct ObdiiAuxInputPidRow {
  uint32_t sensorId;
  const char* uniqueId;
  const char* name;
  const char* category;
  int32_t englishPrecision;
  int32_t metricPrecision;
  const char* englishUnits;
  const char* metricUnits;
};

class ObdiiPidAuxInput : public ObdiiPid {
 public:
  uint32_t GetSensorId() const { return sensorId_; }

  int32_t GetParameterType() override { return parameterType_; }
  // True while a reader of the kind is connected.
  bool IsSupported() override;
  ObdiiStatus DefaultPreScan() override;
  ObdiiStatus DefaultPostScan() override;
  ObdiiStatus DefaultPrimaryValidate() override;
  ObdiiStatus DefaultScaleValue() override;

 protected:
  // Sets manufacturer and priority 1; the kind's constructor then describes
  // the PID from its table.
  ObdiiPidAuxInput(ObdiiContext* context, uint32_t sensorId, ObdiiAuxInputType readerType, int32_t parameterType,
                   const char* manufacturer);

  // Identity, name (translated), category, precisions and units; nothing
  // for a null row (a sensor id the kind does not know).
  void Describe(const ObdiiAuxInputPidRow* row);
  static const ObdiiAuxInputPidRow* FindRow(const ObdiiAuxInputPidRow* rows, size_t count, uint32_t sensorId);

  // The reader the PID reads; null when none is connected.
  virtual ObdiiAuxInput* FindReader();
  // The English and metric numbers of the sensor from the reader's latest values.
  virtual void ReadValue(ObdiiAuxInput& reader, double& english, double& metric) = 0;

 private:
  uint32_t sensorId_;
  ObdiiAuxInputType readerType_;
  int32_t parameterType_;
  // The reader's frame time offset of the value delivered last.
  uint32_t deliveredOffset_ = 0;
};
