#pragma once
// A vehicle manager over a scratch database file, whose port and shell
// context record what reaches the worker and the main window as one text per
// call, with its own settings and per-vehicle documents. The lines of the
// debug log are kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/AppSettings.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/tarnvik/TarnvikTestFiles.h"
#include "ui/vehicle/VehicleManager.h"

// The shell context of the vehicle manager's tests: its own settings and
// per-vehicle documents, and the commands posted to the worker and its
// connection options as texts in the record the port writes to as well.
class RecordingVehicleShell : public FakeShellContext {
 public:
  RecordingVehicleShell();
  void PostCommand(const wxEvent& command) override;
  void SetKeepAliveInterval(uint32_t milliseconds) override;
  void SetResponseTimeout(uint32_t milliseconds) override;
  void SetPrimaryEcuAddress(uint32_t address) override;
  void SetDisableMode09Support(bool disable) override;

  std::vector<std::string> calls;
  AppSettings appSettings;
  VehicleModuleInfo moduleInfo;
  VehiclePidInfo pidInfo;
};

class RecordingVehicleManagerPort : public VehicleManagerPort {
 public:
  explicit RecordingVehicleManagerPort(std::vector<std::string>& calls) : m_calls(calls) {}

  void NotifyToolWindows() override { m_calls.push_back("NotifyVehicleChanged"); }
  void NotifyOtherVehicleSelected() override { m_calls.push_back("NotifyOtherVehicleSelected"); }

 private:
  std::vector<std::string>& m_calls;
};

class VehicleManagerTest : public TarnvikFileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new row; returns its key.
  int32_t Add(const char* year, const char* make, const char* model, const char* type, const char* owner = "",
              const char* vin = "");
  // The calls a selection of a vehicle without a row makes when no vehicle
  // was selected before.
  static std::vector<std::string> NoVehicleCalls();
  static std::vector<std::string>& LogLines();
  // "LastSelectedVehicleKey" as stored, or "absent".
  std::string StoredLastKey();

  RecordingVehicleShell shell_;
  std::unique_ptr<VehicleManager> manager_;
};
