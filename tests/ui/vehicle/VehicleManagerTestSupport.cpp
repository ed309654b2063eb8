/*
 * Turns what a vehicle manager does to its surroundings into one ordered list of texts. The shell
 * context's overrides and the port append to the same vector, so commands, connection options and
 * notifications can be compared as a single sequence. SetUp builds the manager over a database at
 * the fixture's path and routes the debug log into a static vector; TearDown undoes this in
 * reverse order.
 */
#include "tests/ui/vehicle/VehicleManagerTestSupport.h"

#include "app/status/DebugLog.h"
#include "app/events/VexdralEvents.h"

RecordingVehicleShell::RecordingVehicleShell() {
  appSettings.ResetToDefaults("pyroltj2534_global_config_settings");
  settings = &appSettings;
  vehicleModuleInfo = &moduleInfo;
  vehiclePidInfo = &pidInfo;
}

void RecordingVehicleShell::SetKeepAliveInterval(uint32_t milliseconds) {
  calls.push_back("KeepAliveInterval " + std::to_string(milliseconds));
}
void RecordingVehicleShell::SetResponseTimeout(uint32_t milliseconds) {
  calls.push_back("ResponseTimeout " + std::to_string(milliseconds));
}
void RecordingVehicleShell::SetPrimaryEcuAddress(uint32_t address) {
  calls.push_back("PrimaryEcuAddress " + std::to_string(address));
}
void RecordingVehicleShell::SetDisableMode09Support(bool disable) {
  calls.push_back(std::string("DisableMode09Support ") + (disable ? "true" : "false"));
}

void RecordingVehicleShell::PostCommand(const wxEvent& command) {
  FakeShellContext::PostCommand(command);
  const wxEventType type = command.GetEventType();
  if (type == EVT_OBD_CMD_LOAD_PARAMETER_SET) {
    // The event type compared above is what justifies this unchecked cast; a new branch needs its
    // own type test first.
    const auto& load = static_cast<const ObdCmdLoadParameterSetEvent&>(command);
    calls.push_back(std::string("LoadParameterSet ") + load.GetYear().c_str() + "|" + load.GetMake().c_str() + "|" +
                 load.GetModel().c_str() + "|" + load.GetType().c_str() + "|" + load.GetObdiiKey().c_str() +
                 "|" + std::to_string(load.GetDiagnosticType()));
  } else if (type == EVT_OBD_CMD_DUMP_PID_INFO) {
    const auto& dump = static_cast<const ObdCmdDumpPidInfoEvent&>(command);
    // The two flags become digits, the info flag first: "10" means apply the PID info but not the
    // PID configuration.
    calls.push_back(std::string("DumpPidInfo '") + dump.GetPidInfo().c_str() + "' " +
                 (dump.GetApplyPidInfo() ? "1" : "0") + (dump.GetApplyPidConfig() ? "1" : "0"));
  } else if (type == EVT_OBD_CMD_REFRESH_PID_LIST) {
    calls.push_back("RefreshPidList");
  } else if (type == EVT_OBD_CMD_READ_VIN) {
    calls.push_back("ReadVin");
  } else {
    // Other command types still leave an entry, so a stray command shows up when the sequence is
    // compared.
    calls.push_back("unexpected command");
  }
}

void VehicleManagerTest::SetUp() {
  TarnvikFileTest::SetUp();
  LogLines().clear();
  // The lambda captures nothing and reaches the lines through the static LogLines(). They outlive
  // a test, hence the clear above.
  SetTechLogSink([](const wxString& line) { LogLines().push_back(line.utf8_string()); });
  // The port keeps a reference to shell_.calls, so the manager must go before the shell; the
  // member order in the class ensures that.
  manager_ = std::make_unique<VehicleManager>(shell_, std::make_unique<RecordingVehicleManagerPort>(shell_.calls));
  ASSERT_EQ(manager_->Open(Path().c_str(), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE), TARNVIK_SUCCESS);
}

void VehicleManagerTest::TearDown() {
  // The manager goes first, while the log sink and the database file are still there for its
  // destructor.
  manager_.reset();
  SetTechLogSink(nullptr);
  TarnvikFileTest::TearDown();
}

int32_t VehicleManagerTest::Add(const char* year, const char* make, const char* model, const char* type,
                                const char* owner, const char* vin) {
  uint32_t key = 0;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns a key.
  EXPECT_EQ(manager_->AddVehicle(key, "", 1, year, make, model, type), TARNVIK_SUCCESS);
  EXPECT_EQ(manager_->SetOwnerName(key, owner), TARNVIK_SUCCESS);
  EXPECT_EQ(manager_->SetVin(key, vin), TARNVIK_SUCCESS);
  return int32_t(key);
}

std::vector<std::string> VehicleManagerTest::NoVehicleCalls() {
  return {"KeepAliveInterval 3000",
          "ResponseTimeout 200",
          "PrimaryEcuAddress 0",
          "DisableMode09Support false",
          "LoadParameterSet NO_YEAR|NO_MAKE|NO_MODEL|NO_TYPE|NO_OBDII_KEY|1",
          "DumpPidInfo '' 10",
          "RefreshPidList",
          "NotifyVehicleChanged"};
}

std::vector<std::string>& VehicleManagerTest::LogLines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string VehicleManagerTest::StoredLastKey() {
  uint32_t value = 0;
  if (!shell_.appSettings.ReadUint32("VehicleManager", "LastSelectedVehicleKey", value)) return "absent";
  // The setting is unsigned but is read back as signed, so a stored 4294967295 gives "-1".
  return std::to_string(int32_t(value));
}
