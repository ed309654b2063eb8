#pragma once
// Which vehicle the simulated pass-thru device talks to. The library reads it
// from the environment variable VEXDRAL_SIM_CONFIG when the device opens: a
// list of key=value items separated by ';', ',' or white space, e.g.
//   VEXDRAL_SIM_CONFIG="bus=j1850vpw; delay=0; vin=1VXDR3SMN0R000042"
// Keys (each optional):
//   bus     can11 (ISO 15765-4, 11-bit identifiers, 500 kbit/s; the default),
//           can29 (the same with 29-bit identifiers), j1850vpw, iso9141
//           (a K-line vehicle; it answers on ISO 9141 and ISO 14230 channels)
//   delay   every ECU's response delay in milliseconds (0-10000); without it
//           each ECU keeps its own
//   vin     the engine ECU's VIN (1-17 letters, digits and quotes)
//   silent  1 or true: no ECU answers (0 or false: the default)
//   kiltrax the Kiltrax temperature module's readings of channels 1, 2, ...
//           (1-6 numbers separated by ':'); without it there is no module
//   kiltraxcount the reading count the module reports back (0-1000); without
//           it the count it was asked for
//   ulvoz   the Ulvoz pod's readings of channels 1, 2, ... (1-4 numbers
//           separated by ':'); without it there is no pod
//   drive   what the vehicle does from the device's open: cycle (idle,
//           accelerate, cruise, slow down, over and over; the default), dyno
//           (a steady cruise at 64 km/h, then a full-throttle pull to 100 mph)
//           or dragrun (a standing start, flat out to 140 mph)
//   launch  dragrun: seconds of standstill before the start (0-3600; 15
//           without it)
//   start   seconds by which the whole drive starts later (0-3600), for
//           slow machines
//   startfile an absolute path: the drive starts once this file exists, if
//           that is before `start` has passed (start=3600 startfile=/tmp/go:
//           the drive waits for "touch /tmp/go", as a driver waits for green)
//   from    the second of its drive at which the vehicle begins (0-3600):
//           from=22 skips the cycle's first 20 s of idling, so the car pulls
//           away at once
//   tires   the tyre pressures in psi, LF:RF:LR:RR:SPR (five numbers 0-255);
//           without it 35:35:33:33:60
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/SimTires.h"
#include "simulator/SimVehicle.h"

enum class SimPassThruBus { Can11Bit, Can29Bit, J1850Vpw, Iso9141 };

struct SimPassThruConfig {
  SimPassThruBus bus = SimPassThruBus::Can11Bit;
  int responseDelayMs = -1;  // -1: the ECUs' own delays
  std::string vin;           // empty: the engine ECU's own VIN
  bool silent = false;
  std::vector<uint32_t> kiltrax;  // one reading per channel present
  long kiltraxCount = -1;         // -1: the count asked for
  std::vector<uint32_t> ulvoz;
  SimDriveSettings drive;
  std::string startFile;  // empty: the drive starts at its start second
  SimTirePressures tires = kSimDefaultTirePressures;
};

// The environment variable that holds the configuration.
extern const char kSimPassThruConfigVariable[];

// The keys a configuration may give, in the parser's order.
std::vector<std::string> SimPassThruConfigKeys();

// Parses a configuration text. False with a message naming the bad item.
bool SimPassThruParseConfig(const std::string& text, SimPassThruConfig& out, std::string& error);

// The simulated vehicle the configuration describes.
SimVehicleConfig SimPassThruVehicleConfig(const SimPassThruConfig& config);
