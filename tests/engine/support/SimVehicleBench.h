#pragma once
// An engine context connected to the simulated vehicle through
// SimVehicleInterface, on a virtual clock: the pieces most engine tests of
// vehicle traffic start from.
#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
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

// A generic diagnostic system that pings the vehicle the OBD-II way: the
// bench's active system while it lives (the vehicle ping needs one).
struct PingingSystem {
  explicit PingingSystem(SimVehicleBench& bench) : context(bench.context), system(&bench.context) {
    system.SetSystemId("OBDII");
    system.SetProtocolName("ALL_OBDII");
    system.SetEcuPingMode("OBDII");
    context.SetActiveDiagnosticSystem(&system);
  }
  ~PingingSystem() { context.SetActiveDiagnosticSystem(nullptr); }
  PingingSystem(const PingingSystem&) = delete;
  PingingSystem& operator=(const PingingSystem&) = delete;

  ObdiiContext& context;
  ObdiiDiagnosticSystem system;
};
