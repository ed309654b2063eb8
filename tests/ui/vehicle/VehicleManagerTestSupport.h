#pragma once
// A vehicle manager over a scratch database file, whose port records what
// reaches the worker and the main window as one text per call, with its own
// settings and per-vehicle documents. The lines of the debug log are kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/AppSettings.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "tests/support/GuiTest.h"
#include "tests/tarnvik/TarnvikTestFiles.h"
#include "ui/vehicle/VehicleManager.h"

class RecordingVehicleManagerPort : public VehicleManagerPort {
 public:
  RecordingVehicleManagerPort();

  void SetKeepAliveInterval(uint32_t milliseconds) override;
  void SetResponseTimeout(uint32_t milliseconds) override;
  void SetPrimaryEcuAddress(uint32_t address) override;
  void SetDisableMode09Support(bool disable) override;
  void PostCommand(const wxEvent& command) override;
  bool IsConnected() override { return connected; }
  AppSettings* GetSettings() override { return &settings; }
  VehicleModuleInfo* GetVehicleModuleInfo() override { return &moduleInfo; }
  VehiclePidInfo* GetVehiclePidInfo() override { return &pidInfo; }
  wxWindow* GetMainWindow() override { return nullptr; }
  void NotifyToolWindows() override { calls.push_back("NotifyVehicleChanged"); }

  std::vector<std::string> calls;
  bool connected = false;
  AppSettings settings;
  VehicleModuleInfo moduleInfo;
  VehiclePidInfo pidInfo;
};

class VehicleManagerTest : public TarnvikFileTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new row; returns its key.
  int32_t Add(const char* year, const char* make, const char* model, const char* type, const char* owner = "",
              const char* vin = "");
  // The calls a selection of a vehicle without a row makes.
  static std::vector<std::string> NoVehicleCalls();
  static std::vector<std::string>& LogLines();
  // "LastSelectedVehicleKey" as stored, or "absent".
  std::string StoredLastKey();

  std::unique_ptr<VehicleManager> manager_;
  RecordingVehicleManagerPort* port_ = nullptr;
};
