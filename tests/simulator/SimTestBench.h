#pragma once
// A simulated vehicle with a tester on its bus and a virtual clock, for the
// simulator's own tests.
#include <cstdint>
#include <vector>

#include "simulator/SimTester.h"
#include "simulator/SimVehicle.h"

inline const char* SimBusName(SimBus bus) {
  switch (bus) {
    case SimBus::Can11Bit500: return "CAN";
    case SimBus::J1850Vpw: return "J1850VPW";
    case SimBus::Iso9141: return "ISO9141";
  }
  return "?";
}

struct SimTestBench {
  explicit SimTestBench(SimBus bus) : SimTestBench(Config(bus)) {}
  explicit SimTestBench(const SimVehicleConfig& config) : vehicle(config), tester(vehicle) {
    vehicle.InitializeKLine(now);
  }

  static SimVehicleConfig Config(SimBus bus) {
    SimVehicleConfig c;
    c.bus = bus;
    return c;
  }

  // Every answer to a functional request.
  std::vector<SimAnswer> Ask(const std::vector<uint8_t>& request) { return tester.Exchange(request, now); }
  // Every answer to a request addressed to ECU `ecu` alone.
  std::vector<SimAnswer> AskEcu(size_t ecu, const std::vector<uint8_t>& request) {
    const SimEcuProfile& p = vehicle.Ecu(ecu).Profile();
    return tester.Exchange(request, now, SimIsCan(vehicle.Bus()) ? int(p.canRequestId) : int(p.address));
  }
  // The bus identity of ECU `ecu` in answers.
  uint32_t Source(size_t ecu) {
    const SimEcuProfile& p = vehicle.Ecu(ecu).Profile();
    return SimIsCan(vehicle.Bus()) ? p.canResponseId : p.address;
  }
  // The answers of one ECU among `answers`.
  std::vector<SimAnswer> From(size_t ecu, const std::vector<SimAnswer>& answers) {
    std::vector<SimAnswer> mine;
    for (const SimAnswer& a : answers) {
      if (a.source == Source(ecu)) mine.push_back(a);
    }
    return mine;
  }

  int64_t now = 1000;
  SimVehicle vehicle;
  SimTester tester;
};
