#pragma once
// The engine facade as the application drives it, on a virtual clock, with
// the simulated vehicle registered as the J2534 interface driver and every
// connection-state report of the host slot recorded.
#include <memory>
#include <utility>
#include <vector>

#include "../database/DatabaseTestFiles.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiScriptSet.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "foundation/YFolders.h"
#include "foundation/YTime.h"
#include "simulator/SimVehicle.h"
#include "support/SimVehicleInterface.h"

using Report = std::pair<uint32_t, uint32_t>;

class FacadeTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Reports().clear();
    ReconnectAnswer() = 1;
    UseVehicle(SimBus::Can11Bit500, 1);
    ObdiiRegisterInterfaceDriver("J2534", &CreateSimulatedDriver);
    api_.reset(new ObdiiInternalAPI());
    api_->SetHostCallback(OBDII_HOST_CONNECTION_STATE, reinterpret_cast<ObdiiHostFunction>(&OnConnectionState));
  }

  void TearDown() override {
    if (api_->IsConnected()) api_->CloseConnection();
    api_.reset();
    ObdiiRegisterInterfaceDriver("J2534", nullptr);
    YSetProgramDataFolderForTesting(YString());
    DatabaseTest::TearDown();
  }

  static SimVehicleConfig VehicleConfig(SimBus bus) {
    SimVehicleConfig config;
    config.bus = bus;
    config.engineStartMs = kStartMs;
    return config;
  }

  // A vehicle on the bus with the engine ECU, and the transmission when ecus is 2.
  void UseVehicle(SimBus bus, int ecus) {
    SimVehicleConfig config = VehicleConfig(bus);
    if (ecus == 1) config.ecus = {SimEngineEcuProfile()};
    UseVehicle(config);
  }

  void UseVehicle(const SimVehicleConfig& config) {
    vehicle_.reset(new SimVehicle(config));
    Vehicle() = vehicle_.get();
  }

  // Our own database, and the generic vehicle selected from it.
  void SelectGenericVehicle() {
    ASSERT_EQ(api_->OpenProgramDatabases(OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->SelectVehicle("", "", "", "", "OBDII_GENERIC", 0), OBDII_STATUS_SUCCESS);
  }

  ObdiiStatus ConnectToSimulator(const char* port = "AUTO") {
    return api_->OpenConnection("J2534", "Simulated Vehicle", port, "OBDII_GENERIC");
  }

  SimVehicleInterface* Link() { return static_cast<SimVehicleInterface*>(api_->GetContext().GetObdiiLink()); }

  // The vehicle stops answering (every ECU, every request) or answers again.
  void Silence(int requests = -1) {
    SimFault fault;
    fault.kind = SimFaultKind::NoAnswer;
    fault.uses = requests;
    vehicle_->Faults().Add(fault);
  }

  static std::vector<Report>& Reports() {
    static std::vector<Report> reports;
    return reports;
  }
  // What the host answers to a reconnect report.
  static int32_t& ReconnectAnswer() {
    static int32_t answer = 1;
    return answer;
  }

  static const int64_t kStartMs = 100000;
  YVirtualClock clock_{kStartMs};
  std::unique_ptr<SimVehicle> vehicle_;
  std::unique_ptr<ObdiiInternalAPI> api_;

 private:
  static SimVehicle*& Vehicle() {
    static SimVehicle* vehicle = nullptr;
    return vehicle;
  }
  static ObdiiInterface* CreateSimulatedDriver(const char*, ObdiiDataPort*) {
    return new SimVehicleInterface(*Vehicle(), nullptr);
  }
  static int32_t OnConnectionState(uint32_t mask, uint32_t value) {
    Reports().push_back({mask, value});
    return (mask & value & OBDII_CONNECTION_RECONNECTING) ? ReconnectAnswer() : 1;
  }
};

// Script environments that hold nothing, for Initialize.
class EmptyScriptSets : public ObdiiScriptSetFactory {
 public:
  struct Set : ObdiiScriptSet {
    YScriptContext* GetScriptContext() override { return nullptr; }
    YScriptObject* GetGlobalObject() override { return nullptr; }
  };
  ObdiiScriptSet* CreateScriptSet(ObdiiContext&, ObdiiScriptSetKind) override { return new Set(); }
};
