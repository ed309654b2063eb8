#pragma once
// An engine context connected to the simulated vehicle through
// SimVehicleInterface, on a virtual clock: the pieces most engine tests of
// vehicle traffic start from.
#include "engine/ObdiiContext.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "support/SimVehicleInterface.h"

struct SimVehicleBench {
  explicit SimVehicleBench(SimBus bus) : SimVehicleBench(Config(bus)) {}
  explicit SimVehicleBench(const SimVehicleConfig& config)
      : clock(kStartMs), vehicle(config), link(vehicle, &context) {
    link.OpenConnection(OBDII_PROTOCOL_ALL_OBDII);
    context.SetObdiiLink(&link);
  }
  ~SimVehicleBench() { context.SetObdiiLink(nullptr); }

  static SimVehicleConfig Config(SimBus bus) {
    SimVehicleConfig c;
    c.bus = bus;
    c.engineStartMs = kStartMs;
    return c;
  }

  static const int64_t kStartMs = 100000;
  YVirtualClock clock;
  ObdiiContext context;
  SimVehicle vehicle;
  SimVehicleInterface link;
};
