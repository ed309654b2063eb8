/*
 * Maps each KSN sensor id to a record address and instance and to the formulas that turn its
 * reading into English and metric numbers. One table, kSensors, drives the PID's description, the
 * id list, the record lookup and the scaling, so a new sensor needs only a new row. The base class
 * runs the scan and calls FindReader and ReadValue here, with FindReader choosing between the
 * connected reader and the import device.
 */
#include "engine/auxinputs/ObdiiPidAuxInputKSN.h"

#include "engine/ObdiiContext.h"
#include "engine/auxinputs/ObdiiAuxInputKSN.h"

namespace {

// English = (d * scale + offset) * factor, d the sensor's reading.
struct EnglishRule {
  double scale;
  double offset;
  double factor;
};

// Metric = s * scale + offset, s the English number or the reading.
struct MetricRule {
  bool fromEnglish;
  double scale;
  double offset;
};

// Address and instance together pick the record. Several ids may share one: 100 and 200 both read
// address 0, instance 0, once as lambda and once as air/fuel ratio.
struct KsnSensor {
  ObdiiAuxInputPidRow row;
  uint16_t address;
  uint8_t instance;
  EnglishRule english;
  MetricRule metric;
};

// A reading of 120 gives (32 + 68) * 0.01 = lambda 1.0.
const EnglishRule kLambda = {0.26666666666666666, 68, 0.01};
// Readings of 0 and 255 give 10.0 and 20.0.
const EnglishRule kAfr = {0.3921568627450981, 100, 0.1};
const EnglishRule kFahrenheit = {1.8018018018018016, 32, 1};
const EnglishRule kAsRead = {1, 0, 1};
const double kKpaPerInHg = 3.386389;
const double kKpaPerPsi = 6.894757293168361;
// kSame repeats the English number, whereas kReading passes on the sensor's reading untouched, as
// for temperatures that arrive in Celsius.
const MetricRule kSame = {true, 1, 0};
const MetricRule kReading = {false, 1, 0};

EnglishRule Times(double scale) { return {scale, 0, 1}; }
// The offset is negated because the rule adds it: Minus(100) turns a trim reading of 95 into -5.
EnglishRule Minus(double offset) { return {1, -offset, 1}; }

// The row order is also the order SensorIds reports. Speed scales the reading separately for each
// system, so 397 gives about 62.1 mph and 100.0 km/h, while the pressures in psi derive kPa from
// the English number.
const KsnSensor kSensors[] = {
    {{100, "AUX.KSN.LAMBDA_0", "Wideband O2 Sensor 0 Lambda", "O2", 3, 3, "Lambda", "Lambda"}, 0, 0, kLambda, kSame},
    {{101, "AUX.KSN.LAMBDA_1", "Wideband O2 Sensor 1 Lambda", "O2", 3, 3, "Lambda", "Lambda"}, 0, 1, kLambda, kSame},
    {{200, "AUX.KSN.GAS_AFR_0", "Wideband O2 Sensor 0 (Gasoline) Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"}, 0, 0,
     kAfr, kSame},
    {{201, "AUX.KSN.GAS_AFR_1", "Wideband O2 Sensor 1 (Gasoline) Air/Fuel Ratio", "O2", 1, 1, "AFR", "AFR"}, 0, 1,
     kAfr, kSame},
    {{300, "AUX.KSN.EGT_0", "Exhaust Gas Temperature Sensor 0", "Temperature", 1, 1, "%sF", "%sC"}, 1, 0,
     kFahrenheit, kReading},
    {{301, "AUX.KSN.EGT_1", "Exhaust Gas Temperature Sensor 1", "Temperature", 1, 1, "%sF", "%sC"}, 1, 1,
     kFahrenheit, kReading},
    {{1000, "AUX.KSN.FLUID_TEMP", "Fluid Temperature", "Temperature", 1, 1, "%sF", "%sC"}, 2, 0, kFahrenheit,
     kReading},
    {{1001, "AUX.KSN.VAC", "Vacuum", "Airflow", 2, 1, "inHg", "kPa"}, 3, 0, {-0.08779631255487269, 29.93, 1},
     {true, kKpaPerInHg, 0}},
    {{1002, "AUX.KSN.BOOST", "Boost", "Airflow", 2, 2, "psi", "kPa"}, 4, 0, Times(0.04399472063352398),
     {true, kKpaPerPsi, 0}},
    {{1003, "AUX.KSN.IAT", "Intake Air Temperature", "Temperature", 1, 1, "%sF", "%sC"}, 5, 0, kFahrenheit,
     kReading},
    {{1004, "AUX.KSN.RPM", "RPM", "Speed", 0, 0, "rpm", "rpm"}, 6, 0, Times(19.55), kSame},
    {{1005, "AUX.KSN.SPEED", "Speed", "Speed", 1, 1, "mph", "km/h"}, 7, 0, Times(0.1564945226917058),
     {false, 0.2518891687657431, 0}},
    {{1006, "AUX.KSN.TP", "Throttle Position", "General", 0, 0, "%", "%"}, 8, 0, kAsRead, kReading},
    {{1007, "AUX.KSN.LOAD", "Engine Load", "General", 0, 0, "%", "%"}, 9, 0, kAsRead, kReading},
    {{1008, "AUX.KSN.FP", "Fuel Pressure", "Fuel", 1, 3, "psi", "kPa"}, 10, 0, Times(0.19550342130987292),
     {true, kKpaPerPsi, 0}},
    {{1009, "AUX.KSN.TIMING", "Engine Timing", "Spark", 0, 0, "%s", "%s"}, 11, 0, Minus(64), kSame},
    {{1010, "AUX.KSN.MAP", "Manifold Pressure", "Airflow", 1, 0, "inHg", "kPa"}, 12, 0, Times(0.2952998016471233),
     kReading},
    {{1011, "AUX.KSN.MAF", "Mass Air Flow", "Airflow", 2, 0, "lb/min", "g/s"}, 13, 0, Times(0.13262599469496023),
     kReading},
    {{1012, "AUX.KSN.SHORT_FT", "Short Term Fuel Trim", "Fuel", 0, 0, "%", "%"}, 14, 0, Minus(100), kSame},
    {{1013, "AUX.KSN.LONG_FT", "Long Term Fuel Trim", "Fuel", 0, 0, "%", "%"}, 15, 0, Minus(100), kSame},
    {{1014, "AUX.KSN.NB_O2", "Narrowband O2 Sensor", "O2", 0, 3, "%", "V"}, 16, 0, kAsRead,
     {false, 0.012750223128904755, 0}},
    {{1015, "AUX.KSN.FL", "Fuel Level", "Fuel", 0, 0, "%", "%"}, 17, 0, kAsRead, kReading},
    {{1016, "AUX.KSN.VOLT_METER", "Volt Meter", "General", 3, 3, "V", "V"}, 18, 0, Times(0.019550342130987292),
     kSame},
    {{1017, "AUX.KSN.KNOCK", "Knock (Volts)", "Spark", 3, 3, "V", "V"}, 19, 0, Times(0.004887585532746823), kSame},
    // Metric is 100 minus the English number.
    {{1018, "AUX.KSN.DC", "Duty Cycle", "General", 1, 1, "%", "%"}, 20, 0, Times(0.09775171065493646),
     {true, -1, 100}},
};

const KsnSensor* FindSensor(uint32_t sensorId) {
  for (const KsnSensor& sensor : kSensors) {
    if (sensor.row.sensorId == sensorId) return &sensor;
  }
  return nullptr;
}

}  // namespace

ObdiiPidAuxInputKSN::ObdiiPidAuxInputKSN(ObdiiContext* context, uint32_t sensorId, bool import)
    : ObdiiPidAuxInput(context, sensorId, OBDII_AUX_INPUT_KSN, OBDII_PARAMETER_TYPE_AUX_KSN, "KSN"), import_(import) {
  const KsnSensor* sensor = FindSensor(sensorId);
  // An id without a row passes null, and the PID keeps the base constructor's defaults.
  Describe(sensor ? &sensor->row : nullptr);
}

const std::vector<uint32_t>& ObdiiPidAuxInputKSN::SensorIds() {
  // Built once, on the first call, and kept for the life of the program, so the returned reference
  // stays good.
  static const std::vector<uint32_t> ids = [] {
    std::vector<uint32_t> all;
    for (const KsnSensor& sensor : kSensors) all.push_back(sensor.row.sensorId);
    return all;
  }();
  return ids;
}

bool ObdiiPidAuxInputKSN::GetRecordOf(uint32_t sensorId, uint16_t& address, uint8_t& instance) {
  const KsnSensor* sensor = FindSensor(sensorId);
  // On false, address and instance are left as the caller had them.
  if (!sensor) return false;
  address = sensor->address;
  instance = sensor->instance;
  return true;
}

ObdiiAuxInput* ObdiiPidAuxInputKSN::FindReader() {
  if (!import_) return ObdiiPidAuxInput::FindReader();
  ObdiiAuxInput* device = GetContext()->GetImportAuxInput();
  // The type check is needed because ReadValue casts the result to the KSN reader without asking
  // again. An import device of another kind counts as no reader, so the PID is then not supported.
  return device && device->GetAuxInputType() == OBDII_AUX_INPUT_KSN ? device : nullptr;
}

void ObdiiPidAuxInputKSN::ReadValue(ObdiiAuxInput& reader, double& english, double& metric) {
  const KsnSensor* sensor = FindSensor(GetSensorId());
  if (!sensor) {
    english = metric = 0.0;
    return;
  }
  const double d = static_cast<const ObdiiAuxInputKSN&>(reader).GetSensorData(sensor->address, sensor->instance);
  // English must be computed first, since the metric rule may build on it. For vacuum, a reading
  // of 100 gives 29.93 - 8.78 = 21.15 inHg, and that times 3.386389 gives about 71.6 kPa.
  english = (d * sensor->english.scale + sensor->english.offset) * sensor->english.factor;
  metric = (sensor->metric.fromEnglish ? english : d) * sensor->metric.scale + sensor->metric.offset;
}
