/*
 * Fills in two ready-made profiles, an engine ECU with the full set of data and a transmission ECU
 * with a small one. Each is returned by value, so a caller can change its copy before building a
 * SimEcu from it.
 */
#include "simulator/SimEcuProfile.h"

#include "simulator/SimTires.h"

SimEcuProfile SimEngineEcuProfile() {
  SimEcuProfile p;
  p.acronym = "ECM";
  p.name = "EngineControl";
  p.canRequestId = 0x7E0;
  p.canResponseId = 0x7E8;
  p.address = 0x10;
  p.responseDelayMs = 12;
  p.pids = {0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x13, 0x14,
            0x15, 0x1C, 0x1F, 0x21, 0x2F, 0x30, 0x31, 0x33, 0x42, 0x46, 0x4D, 0x4E, 0x51};
  p.freezeFramePids = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x11};
  p.obdStandard = 1;
  p.o2SensorsPresent = 0x03;       // bank 1 sensors 1 and 2
  p.continuousMonitors = 0x07;     // misfire, fuel system, comprehensive component
  p.nonContinuousMonitors = 0xE5;  // catalyst, evaporative, O2 sensor, O2 heater, EGR
  p.storedCodes = {0x0133, 0x0301};
  p.pendingCodes = {0x0420};
  p.permanentCodes = {0x0133};
  // Must have 17 characters: with three padding zeros the older form then fills exactly five
  // answers of four bytes.
  p.vin = "1VXDR3SMN0R000001";
  p.calids = {"VXE-CAL-0001A", "VXE-EMS-5521"};
  p.cvns = {0x1A2B3C4D, 0x5E6F7081};
  SimSetTirePressures(p, kSimDefaultTirePressures);
  return p;
}

SimEcuProfile SimTransmissionEcuProfile() {
  SimEcuProfile p;
  p.acronym = "TCM";
  p.name = "TransmissionCtl";
  p.canRequestId = 0x7E1;
  p.canResponseId = 0x7E9;
  p.address = 0x18;
  p.responseDelayMs = 20;
  // vin and freezeFramePids stay empty, so SimInfoTypes leaves out the VIN InfoTypes and
  // SimEcu::Mode02Pids returns an empty set.
  p.pids = {0x01, 0x0D, 0x1C};
  p.obdStandard = 1;
  p.continuousMonitors = 0x04;  // comprehensive component only
  p.storedCodes = {0x0741};
  p.calids = {"VXT-TCM-0042"};
  p.cvns = {0x0BADF00D};
  return p;
}
