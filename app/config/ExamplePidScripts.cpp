/*
 * Builds ready-made script definitions whose JavaScript-like text is joined from string pieces.
 * Each script first names the PIDs it needs in GetRequiredPids, then computes an English and a
 * metric value. The two fuel scripts share their opening and their flow arithmetic, and differ in
 * the extra PID and the final result; the boost script stands alone.
 */
#include "app/config/ExamplePidScripts.h"

namespace {

// The PIDs and the arithmetic the two fuel scripts share: fuel volume flow
// from the air mass flow and the air-fuel ratio of gasoline.
const char kFuelFlowRequired[] =
    "function GetRequiredPids()\n"
    "{\n"
    "\tObdii.AddRequiredPid(\"SAE.LAMBDA\");\n"
    "\tObdii.AddRequiredPid(\"SAE.MAF\");\n";

// Expects both PIDs to be requested by kFuelFlowRequired and leaves gallonsPerHour and
// litresPerHour for the text appended after it. With an air flow of 14.64 g/s and a lambda of 1,
// fuel is 1 g/s, or 1/720 litre a second, giving 5 l/hr and about 1.32 gal./hr. A null lambda
// leaves the ratio at 14.64.
const char kFuelFlow[] =
    "// Air-fuel ratio of gasoline, corrected by the commanded equivalence ratio\n"
    "var airFuelRatio = 14.64;\n"
    "var lambda = Obdii.GetPidValueEnglish(\"SAE.LAMBDA\");\n"
    "if (lambda != null)\n"
    "\tairFuelRatio = airFuelRatio * lambda;\n"
    "\n"
    "// Fuel mass flow (g/s), then volume flow: 720 grams of gasoline a litre\n"
    "var fuelGramsPerSecond = Obdii.GetPidValueMetric(\"SAE.MAF\") / airFuelRatio;\n"
    "var litresPerSecond = fuelGramsPerSecond / 720;\n"
    "var gallonsPerSecond = litresPerSecond * 0.26417;\n"
    "\n"
    "var gallonsPerHour = gallonsPerSecond * 3600;\n"
    "var litresPerHour = litresPerSecond * 3600;\n";

// Fills the fields the scripts have in common: priority and execution order are 1, and one
// precision serves both unit systems.
PidScriptDefinition Definition(const char* uniqueId, const char* name, const char* category,
                               const char* manufacturer, const char* englishUnits,
                               const char* metricUnits, int32_t precision, const YString& script) {
  PidScriptDefinition definition;
  definition.uniqueId = uniqueId;
  definition.name = name;
  definition.category = category;
  definition.manufacturer = manufacturer;
  definition.englishUnits = englishUnits;
  definition.metricUnits = metricUnits;
  definition.priority = 1;
  definition.englishPrecision = precision;
  definition.metricPrecision = precision;
  definition.executionOrder = 1;
  definition.script = script;
  return definition;
}

}  // namespace

PidScriptDefinition GetFuelFlowRateScript(const char* manufacturer) {
  YString script = kFuelFlowRequired;
  // kFuelFlowRequired ends inside the body of GetRequiredPids, so whoever uses it must add the
  // closing brace before any other code.
  script.Append("}\n\n");
  script.Append(kFuelFlow);
  script.Append(
      "\n"
      "Obdii.PidValue.English = gallonsPerHour;\n"
      "Obdii.PidValue.Metric = litresPerHour;\n");
  return Definition("SCRIPT.FUEL_FR", "Fuel Flow Rate", "Fuel", manufacturer, "gal./hr", "l/hr", 3, script);
}

PidScriptDefinition GetFuelEconomyScript(const char* manufacturer) {
  YString script = kFuelFlowRequired;
  // The speed PID has to be requested before the brace closes the function.
  script.Append("\tObdii.AddRequiredPid(\"SAE.VSS\");\n}\n\n");
  script.Append(kFuelFlow);
  // Zero flow, as with no air flow, would make the division meaningless, so both values become the
  // text N/A. Otherwise 100 km/h at 5 l/hr gives 20 km/l.
  script.Append(
      "\n"
      "// Distance a volume: mi/gal and km/l\n"
      "if (gallonsPerHour == 0 || litresPerHour == 0)\n"
      "{\n"
      "\tObdii.PidValue.English = \"N/A\";\n"
      "\tObdii.PidValue.Metric = \"N/A\";\n"
      "}\n"
      "else\n"
      "{\n"
      "\tObdii.PidValue.Metric = Obdii.GetPidValueMetric(\"SAE.VSS\") / litresPerHour;\n"
      "\tObdii.PidValue.English = Obdii.GetPidValueEnglish(\"SAE.VSS\") / gallonsPerHour;\n"
      "}\n");
  return Definition("SCRIPT.FUEL_ECONOMY", "Instantaneous Fuel Economy", "Fuel", manufacturer, "mi/gal",
                    "km/l", 1, script);
}

// Both pressures are read in English units and divided by 2.04 to get PSI, and the metric result
// is derived from that PSI figure. For example, 40.8 inHg in the manifold and 30.6 outside are 20
// and 15 PSI, a boost of 5 PSI or about 0.34 BAR; a manifold below atmospheric pressure gives a
// negative value.
PidScriptDefinition GetBoostPressureScript(const char* manufacturer) {
  const YString script =
      "// Script for scaling -15 to +20 PSI Boost Gauge\n"
      "function GetRequiredPids()\n"
      "{\n"
      "\tObdii.AddRequiredPid(\"SAE.MAP\");\n"
      "\tObdii.AddRequiredPid(\"SAE.BARO\");\n"
      "}\n"
      "\n"
      "// inHg to PSI\n"
      "var manifoldPsi = Obdii.GetPidValueEnglish(\"SAE.MAP\") / 2.04;\n"
      "var barometricPsi = Obdii.GetPidValueEnglish(\"SAE.BARO\") / 2.04;\n"
      "\n"
      "// Zero at atmospheric pressure. To also take off standard sea-level pressure:\n"
      "// var boost = manifoldPsi - barometricPsi - 14.70;\n"
      "var boost = manifoldPsi - barometricPsi;\n"
      "\n"
      "Obdii.PidValue.English = boost;\n"
      "Obdii.PidValue.Metric = boost / 14.50;\n";
  return Definition("SCRIPT.BOOST", "Boost Pressure", "Airflow", manufacturer, "PSI", "BAR", 2, script);
}
