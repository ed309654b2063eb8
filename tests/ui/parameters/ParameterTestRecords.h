/*
 * Builds PID records from plain strings, one at a time or as a fixed list of samples that differ
 * in category case, type, units and support.
 */
#pragma once
// PID information records as the engine delivers them, for the chooser's tests.
#include <cstring>
#include <vector>

#include "app/events/PidInfoRecord.h"

inline PidInfoRecord MakePidRecord(const char* id, const char* name, const char* category, uint32_t type,
                                   const char* manufacturer, const char* english, const char* metric,
                                   bool supported = true) {
  PidInfoRecord record;
  // Fields not set below stay zero; a unitSystem of 0 makes the list show English units.
  std::memset(&record, 0, sizeof record);
  record.supported = supported ? 1 : 0;
  record.parameterType = type;
  record.priority = 1;
  SetPidInfoText(record.uniqueId, id);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.category, category);
  SetPidInfoText(record.manufacturer, manufacturer);
  SetPidInfoText(record.englishUnits, english);
  SetPidInfoText(record.metricUnits, metric);
  return record;
}

// Generic, manufacturer and script PIDs, one internal and one the vehicle
// does not support.
inline std::vector<PidInfoRecord> SamplePidRecords() {
  // Tests rely on this order and count, for instance on records[4] being GM.TFT. The degree sign
  // stands in a literal of its own, because the F or C after it would be read as part of the hex
  // escape.
  return {
      MakePidRecord("SAE.RPM", "Engine RPM", "Engine", 100, "", "rpm", "RPM"),
      MakePidRecord("SAE.VSS", "Vehicle Speed", "Vehicle", 100, "", "mph", "km/h"),
      MakePidRecord("SAE.MIL", "MIL Status", "", 100, "", "", ""),
      MakePidRecord("INT.CLOCK", "Clock", "internal", 110, "Acme", "ms", "ms"),
      MakePidRecord("GM.TFT", "Transmission Fluid Temp", "Transmission", 111, "GM", "\xC2\xB0" "F", "\xC2\xB0" "C"),
      MakePidRecord("GM.OIL", "Oil Life", "engine", 110, "gm", "%", "%", false),
      MakePidRecord("SCRIPT.001", "Boost", "SCRIPT", 2, "", "psi", "kPa"),
      MakePidRecord("ODD.PID", "Odd <Type>", "Engine", 999, "Other", "", ""),
  };
}
