// Vehicle information, trouble codes, readiness monitors and oxygen-sensor
// tests through the facade alone, against the simulated vehicle.
#include <set>
#include <string>
#include <tuple>

#include "FacadeTest.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiMonitorRecords.h"
#include "engine/ObdiiTroubleCode.h"

namespace {

// Each test shapes a simulated vehicle, connects to it, runs facade operations and compares the
// answers with what the vehicle was given, often once per bus in kBuses. A vehicle is normally
// selected first; that selection survives CloseConnection, so one serves a whole loop, while each
// bus needs a new connection. Codes and ModuleItems turn the facade's indexed getters into vectors
// that can be compared whole. SentOf counts requests in the link's record, which Connect empties,
// and so shows what an operation did or did not put on the bus. Faults are added after connecting,
// so they do not disturb the connection.
const char kVin[] = "1VXDR3SMN0R000001";

// One module item as the facade lists it.
using Item = std::tuple<uint32_t, std::string, std::string>;

// Equality covers text, ECU and status but no description, so the expected lists do not depend on
// the database's wording.
struct Code {
  std::string text;
  uint32_t ecu;
  uint32_t status;
  bool operator==(const Code& o) const { return text == o.text && ecu == o.ecu && status == o.status; }
};

// Used by the test framework to print a mismatch, for example P0133@7e8/ and then the status. The
// switch back to decimal is needed because std::hex stays in force on the stream.
std::ostream& operator<<(std::ostream& out, const Code& c) {
  return out << c.text << "@" << std::hex << c.ecu << "/" << std::dec << c.status;
}

// The ECU addresses of the engine and the transmission on each bus.
struct BusCase {
  SimBus bus;
  const char* name;
  uint32_t engine;
  uint32_t transmission;
};
// The same ECUs have different addresses on the two buses, so expected results take theirs from
// the row instead of using constants.
const BusCase kBuses[] = {
    {SimBus::Can11Bit500, "CAN", 0x7E8, 0x7E9},
    {SimBus::J1850Vpw, "J1850 VPW", 0x10, 0x18},
};

class DiagnosticsTest : public FacadeTest {
 protected:
  void Connect(const SimVehicleConfig& config) {
    UseVehicle(config);
    ASSERT_EQ(ConnectToSimulator(), OBDII_STATUS_SUCCESS);
    // Forgets what connecting itself sent, so that later counts cover only the operations under
    // test.
    Link()->ClearSent();
  }

  // A vehicle of our own database whose one system is the generic one,
  // with the vehicle variables given.
  void SelectVehicleWithVariables(const char* variables) {
    // The vehicle's last column must name a system of the system list, here OBDII_GENERIC, or the
    // selection below would not succeed.
    const std::string path =
        Write({MasterList("1", "1"), VehicleList({{"2001", "Make", "Model", "Type", "KEY", variables, "", "OBDII_GENERIC"}}),
               SystemList({SystemRow("OBDII_GENERIC", "Generic", "0")})});
    ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "KEY", 0), OBDII_STATUS_SUCCESS);
  }

  // GetTroubleCode does not return the status, so it is taken from the context's list at the same
  // index. Both views must therefore keep the same order.
  std::vector<Code> Codes() {
    std::vector<Code> codes;
    for (uint32_t i = 0; i < api_->GetTroubleCodeCount(); ++i) {
      YString text, description;
      uint32_t ecu = 0;
      EXPECT_EQ(api_->GetTroubleCode(i, text, description, ecu), OBDII_STATUS_SUCCESS);
      codes.push_back({text.c_str(), ecu, api_->GetContext().GetTroubleCodeList().GetAt(i).GetStatus()});
    }
    return codes;
  }

  std::vector<Item> ModuleItems(uint32_t address) {
    std::vector<Item> items;
    for (uint32_t i = 0; i < api_->GetModuleDataCount(address); ++i) {
      uint32_t type = 0;
      YString name, value;
      EXPECT_EQ(api_->GetModuleData(address, i, type, name, value), OBDII_STATUS_SUCCESS);
      items.emplace_back(type, name.c_str(), value.c_str());
    }
    return items;
  }

  // Requests of the service that reached the bus.
  size_t SentOf(uint8_t service) {
    size_t count = 0;
    // The comparison adds 0 or 1. The length is tested first so that byte 0 of an empty message is
    // never read.
    for (const ObdiiMessage& m : Link()->Sent()) count += m.GetDataByteCount() > 0 && m.GetDataByte(0) == service;
    return count;
  }
};

}  // namespace

// Two orders of checking are pinned down. With neither vehicle nor connection, the first four
// operations report the missing vehicle and the next four the missing connection. Once a vehicle
// is selected, the first four report the connection as well.
TEST_F(DiagnosticsTest, TheOperationsCheckTheEngineStateFirst) {
  YString text("unchanged");
  uint32_t ecu = 0;
  ObdiiMonitorStatus monitors;
  ObdiiOxygenSensorConfiguration sensors;
  ObdiiOxygenSensorTestResults results;
  EXPECT_EQ(api_->GetVin(text), OBDII_STATUS_NO_VEHICLE_SELECTED);
  EXPECT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_NO_VEHICLE_SELECTED);
  EXPECT_EQ(api_->GetMonitorStatus(monitors), OBDII_STATUS_NO_VEHICLE_SELECTED);
  EXPECT_EQ(api_->GetOxygenSensorInfo(sensors), OBDII_STATUS_NO_VEHICLE_SELECTED);
  // The trouble-code operations and the oxygen-sensor tests ask for the connection first.
  EXPECT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->ReadPendingTroubleCodes(), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->ClearTroubleCodes(), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->GetOxygenSensorTestResults(1, 1, 0, results), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  SelectGenericVehicle();
  EXPECT_EQ(api_->GetVin(text), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->GetMonitorStatus(monitors), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  EXPECT_EQ(api_->GetOxygenSensorInfo(sensors), OBDII_STATUS_INTERFACE_NOT_CONNECTED);
  // None of the failed calls wrote to the text argument.
  EXPECT_STREQ(text, "unchanged");
  EXPECT_EQ(api_->GetTroubleCodeCount(), 0u);
  // With an empty list even index 0 is out of range.
  EXPECT_EQ(api_->GetTroubleCode(0, text, text, ecu), OBDII_STATUS_INDEX_OUT_OF_RANGE);
}

// The VIN query leaves the detected module information alone.
TEST_F(DiagnosticsTest, ReadsTheVinThroughTheFacade) {
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    SCOPED_TRACE(b.name);
    Connect(VehicleConfig(b.bus));
    YString vin;
    EXPECT_EQ(api_->GetVin(vin), OBDII_STATUS_SUCCESS);
    EXPECT_STREQ(vin, kVin);
    EXPECT_EQ(api_->GetModuleCount(), 0u);
    // The next pass uses another bus, so this connection has to end first.
    api_->CloseConnection();
  }
}

TEST_F(DiagnosticsTest, AVehicleWithoutAVinAnswers201AndLeavesTheTextAlone) {
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    SCOPED_TRACE(b.name);
    SimVehicleConfig config = VehicleConfig(b.bus);
    // The engine is ECU 0 and the only one with a VIN; the transmission lists none. Emptying it
    // leaves nobody to answer, which must read as no response and not as a malformed VIN.
    config.ecus[0].vin.clear();
    Connect(config);
    YString vin("unchanged");
    EXPECT_EQ(api_->GetVin(vin), OBDII_STATUS_NO_RESPONSE);
    EXPECT_STREQ(vin, "unchanged");
    api_->CloseConnection();
  }
}

// A VIN is 17 characters of the VIN alphabet: whatever else a module sends
// stays its raw item, but is never returned as the vehicle's VIN.
TEST_F(DiagnosticsTest, OnlyAWellFormedVinIsTheVehiclesVin) {
  // The status is what GetVin returns and the item is what detection lists for the same bytes.
  // Leading NULs are dropped from both; bytes that are not printable ASCII appear in the item as
  // \xNN. The control-character, UTF-8, lower-case and I, O, Q cases are all 17 bytes long, so a
  // length check alone would let them through: the UTF-8 one is 15 characters plus 2 bytes.
  struct Case {
    const char* name;
    std::string sent;
    ObdiiStatus status;
    std::string item;  // the module's raw item
  } cases[] = {
      {"a VIN", kVin, OBDII_STATUS_SUCCESS, kVin},
      {"leading NUL padding", std::string(3, '\0') + kVin, OBDII_STATUS_SUCCESS, kVin},
      {"200 bytes", std::string(kVin) + std::string(183, 'A'), OBDII_STATUS_UNRECOGNIZED_RESPONSE,
       std::string(kVin) + std::string(183, 'A')},
      {"14 characters", "1VXDR3SMN0R000", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1VXDR3SMN0R000"},
      {"15 characters", "1VXDR3SMN0R0000", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1VXDR3SMN0R0000"},
      {"a control character", "1VXDR3SMN\x01R000001", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1VXDR3SMN\\x01R000001"},
      {"UTF-8", "1VXDR3SMN0R0000\xC3\x9C", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1VXDR3SMN0R0000\\xC3\\x9C"},
      {"lower case", "1vxdr3smn0r000001", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1vxdr3smn0r000001"},
      {"letters I, O and Q", "1VXDR3SMNIOQ00001", OBDII_STATUS_UNRECOGNIZED_RESPONSE, "1VXDR3SMNIOQ00001"},
  };
  SelectGenericVehicle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleConfig config = VehicleConfig(SimBus::Can11Bit500);
    // With the engine alone, no other module's answer can mix with the one under test.
    config.ecus = {SimEngineEcuProfile()};
    config.ecus[0].vin = c.sent;
    Connect(config);
    YString vin("unchanged");
    EXPECT_EQ(api_->GetVin(vin), c.status);
    EXPECT_STREQ(vin, c.status == OBDII_STATUS_SUCCESS ? kVin : "unchanged");
    ASSERT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_SUCCESS);
    // If the module listed no VIN item the loop would compare nothing and pass, so the match is
    // recorded and checked.
    bool found = false;
    for (const Item& item : ModuleItems(0x7E8)) {
      if (std::get<0>(item) != OBDII_MODULE_ITEM_VIN) continue;
      EXPECT_EQ(std::get<2>(item), c.item);
      found = true;
    }
    EXPECT_TRUE(found);
    api_->CloseConnection();
  }
}

TEST_F(DiagnosticsTest, DetectsEveryEcuWithItsInformation) {
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    SCOPED_TRACE(b.name);
    Connect(VehicleConfig(b.bus));
    ASSERT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_SUCCESS);
    ASSERT_EQ(api_->GetModuleCount(), 2u);
    // A set, because the order in which the modules are listed is not part of the expectation.
    const std::set<uint32_t> addresses{api_->GetModuleAddress(0), api_->GetModuleAddress(1)};
    EXPECT_EQ(addresses, (std::set<uint32_t>{b.engine, b.transmission}));
    const std::vector<Item> engine = ModuleItems(b.engine);
    // Items are compared in order: VIN, calibration IDs, their verification numbers, then
    // compliance. The transmission has no VIN, and its list simply starts with the next kind.
    const std::vector<Item> expectedEngine = {
        {OBDII_MODULE_ITEM_VIN, "VIN", kVin},
        {OBDII_MODULE_ITEM_CALID, "CALID", "VXE-CAL-0001A"},
        {OBDII_MODULE_ITEM_CALID, "CALID", "VXE-EMS-5521"},
        {OBDII_MODULE_ITEM_CVN, "CVN", "1A2B3C4D"},
        {OBDII_MODULE_ITEM_CVN, "CVN", "5E6F7081"},
        {OBDII_MODULE_ITEM_OBD_COMPLIANCE, "OBD Compliance", "OBD-II (California ARB)"},
    };
    EXPECT_EQ(engine, expectedEngine);
    const std::vector<Item> expectedTransmission = {
        {OBDII_MODULE_ITEM_CALID, "CALID", "VXT-TCM-0042"},
        {OBDII_MODULE_ITEM_CVN, "CVN", "0BADF00D"},
        {OBDII_MODULE_ITEM_OBD_COMPLIANCE, "OBD Compliance", "OBD-II (California ARB)"},
    };
    EXPECT_EQ(ModuleItems(b.transmission), expectedTransmission);

    // A second detection starts from an empty document.
    ASSERT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_SUCCESS);
    // Appending to the earlier result would show up here as more modules, or below as repeated
    // items.
    EXPECT_EQ(api_->GetModuleCount(), 2u);
    EXPECT_EQ(ModuleItems(b.engine), expectedEngine);
    api_->CloseConnection();
  }
}

// The vehicle variable turns Mode $09 off whatever letter case it is written in.
TEST_F(DiagnosticsTest, AVehicleWithoutModeNineIsNeverAskedForIt) {
  SelectVehicleWithVariables("no_obdii_mode_09=1");
  Connect(VehicleConfig(SimBus::Can11Bit500));
  YString vin("unchanged");
  EXPECT_EQ(api_->GetVin(vin), OBDII_STATUS_NO_RESPONSE);
  EXPECT_STREQ(vin, "unchanged");
  ASSERT_EQ(api_->DetectVehicleInformation(), OBDII_STATUS_SUCCESS);
  // The refusal happens before anything is sent. The NO_RESPONSE above thus comes from the setting
  // and not from a request that timed out.
  EXPECT_EQ(SentOf(0x09), 0u);
  EXPECT_TRUE(Printed("Mode $09 has been disabled for this vehicle!\n"));
  ASSERT_EQ(api_->GetModuleCount(), 2u);
  // Compliance is read without Mode $09, so both modules are still found and keep this one item.
  EXPECT_EQ(ModuleItems(0x7E8),
            std::vector<Item>({{OBDII_MODULE_ITEM_OBD_COMPLIANCE, "OBD Compliance", "OBD-II (California ARB)"}}));
}

TEST_F(DiagnosticsTest, ReadsStoredAndPendingCodesWithTheirEcuAndStatus) {
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    SCOPED_TRACE(b.name);
    Connect(VehicleConfig(b.bus));
    ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(Codes(), (std::vector<Code>{{"P0133", b.engine, OBDII_DTC_STATUS_STORED},
                                          {"P0301", b.engine, OBDII_DTC_STATUS_STORED},
                                          {"P0741", b.transmission, OBDII_DTC_STATUS_STORED}}));
    YString code, description("unchanged");
    uint32_t ecu = 0;
    ASSERT_EQ(api_->GetTroubleCode(0, code, description, ecu), OBDII_STATUS_SUCCESS);
    EXPECT_STREQ(description, "Oxygen sensor responds too slowly (bank 1, sensor 1)");
    // Three codes were read, so the valid indices are 0 to 2.
    EXPECT_EQ(api_->GetTroubleCode(3, code, description, ecu), OBDII_STATUS_INDEX_OUT_OF_RANGE);

    // Each read replaces the codes of the one before.
    ASSERT_EQ(api_->ReadPendingTroubleCodes(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(Codes(), (std::vector<Code>{{"P0420", b.engine, OBDII_DTC_STATUS_PENDING}}));
    api_->CloseConnection();
  }
}

// A read that no ECU answered positively fails, so that the host never
// shows "no trouble codes" for a silent or refusing vehicle; one ECU's
// answer is enough.
TEST_F(DiagnosticsTest, ACodeReadWithoutAPositiveAnswerFails) {
  // An ecu of -1 makes the fault apply to all ECUs, while 1 picks the second one configured, the
  // transmission. If only that one refuses, the engine's two stored codes, P0133 and P0301, remain
  // and the read succeeds.
  struct Case {
    const char* name;
    SimFaultKind kind;
    int ecu;
    ObdiiStatus status;
    size_t codes;
  } cases[] = {
      {"no ECU answers", SimFaultKind::NoAnswer, -1, OBDII_STATUS_NO_RESPONSE, 0},
      {"every ECU refuses", SimFaultKind::NegativeResponse, -1, OBDII_STATUS_GENERAL_RESPONSE, 0},
      {"the transmission refuses", SimFaultKind::NegativeResponse, 1, OBDII_STATUS_SUCCESS, 2},
  };
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    for (const Case& c : cases) {
      for (uint8_t service : {0x03, 0x07}) {
        SCOPED_TRACE(std::string(b.name) + ", " + c.name + ", service " + std::to_string(service));
        SimVehicleConfig config = VehicleConfig(b.bus);
        // Fixes the order of the ECUs, so that index 1 in the cases is the transmission.
        config.ecus = {SimEngineEcuProfile(), SimTransmissionEcuProfile()};
        Connect(config);
        // Fills the list with the stored codes before the fault exists. A count of 0 after a
        // failed read then proves that the old codes were dropped and not left to look current.
        ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
        SimFault fault;
        fault.kind = c.kind;
        fault.ecu = c.ecu;
        fault.service = service;
        fault.code = 0x11;
        vehicle_->Faults().Add(fault);
        const ObdiiStatus status = service == 0x03 ? api_->ReadTroubleCodes() : api_->ReadPendingTroubleCodes();
        EXPECT_EQ(status, c.status);
        // The expected counts are for stored codes. They do not fit a pending read, where the
        // engine has a single code, so only the status is compared for service 0x07.
        if (service == 0x03) {
          EXPECT_EQ(api_->GetTroubleCodeCount(), c.codes);
        }
        vehicle_->Faults().Clear();
        api_->CloseConnection();
      }
    }
  }
}

// The list keeps the codes of the last read until the next one; the
// vehicle's memory is what the clear empties.
TEST_F(DiagnosticsTest, AClearRemovesTheCodesFromTheVehicle) {
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    SCOPED_TRACE(b.name);
    Connect(VehicleConfig(b.bus));
    ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(api_->ClearTroubleCodes(), OBDII_STATUS_SUCCESS);
    // One request clears both ECUs; it is not repeated for each module.
    EXPECT_EQ(SentOf(0x04), 1u);
    EXPECT_EQ(api_->GetTroubleCodeCount(), 3u);
    ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
    EXPECT_EQ(api_->GetTroubleCodeCount(), 0u);
    ASSERT_EQ(api_->ReadPendingTroubleCodes(), OBDII_STATUS_SUCCESS);
    // The clear also removed the pending code, not just the stored ones.
    EXPECT_EQ(api_->GetTroubleCodeCount(), 0u);
    api_->CloseConnection();
  }
}

TEST_F(DiagnosticsTest, AClearTheVehicleDoesNotConfirmReportsFailure) {
  // A clear is stricter than a read: one refusing ECU makes the whole operation fail, although the
  // others did clear. When the transmission refuses, the engine's two codes are gone and P0741 is
  // the one left. Refusals also give a different status here than they do for a read.
  struct Case {
    const char* name;
    SimFaultKind kind;
    int ecu;
    ObdiiStatus status;
    uint32_t codesLeft;
  } cases[] = {
      // The ECUs cleared their memory; their confirmations were lost.
      {"no ECU answers", SimFaultKind::NoAnswer, -1, OBDII_STATUS_NO_RESPONSE, 0},
      {"every ECU refuses", SimFaultKind::NegativeResponse, -1, OBDII_STATUS_UNRECOGNIZED_RESPONSE, 3},
      {"the transmission refuses", SimFaultKind::NegativeResponse, 1, OBDII_STATUS_UNRECOGNIZED_RESPONSE, 1},
  };
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.name) + ", " + c.name);
      Connect(VehicleConfig(b.bus));
      SimFault fault;
      fault.kind = c.kind;
      fault.ecu = c.ecu;
      fault.service = 0x04;
      fault.code = 0x22;
      vehicle_->Faults().Add(fault);
      EXPECT_EQ(api_->ClearTroubleCodes(), c.status);
      vehicle_->Faults().Clear();
      // A clear does not touch the facade's list, so only a new read shows what is left in the
      // vehicle.
      ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
      EXPECT_EQ(api_->GetTroubleCodeCount(), c.codesLeft);
      api_->CloseConnection();
    }
  }
}

// Continuous monitors are always complete; a clear restarts the
// non-continuous ones, which complete each after its own drive time.
TEST_F(DiagnosticsTest, ReadsTheReadinessMonitors) {
  // Short names that keep the table below readable, one column per monitor.
  const int S = OBDII_MONITOR_NOT_SUPPORTED, C = OBDII_MONITOR_COMPLETE, I = OBDII_MONITOR_INCOMPLETE;
  // The cases build on each other within one connection and must stay in this order: the third
  // measures time from the clear made in the second. After 61 seconds the O2 sensor and O2 heater
  // monitors have completed, while catalyst, evaporative and EGR still need longer.
  struct Case {
    const char* name;
    bool clear;
    int64_t advanceMs;
    std::vector<int32_t> states;
  } cases[] = {
      // Misfire, fuel system, component, reserved; catalyst, heated catalyst,
      // evaporative, secondary air, A/C, O2 sensor, O2 heater, EGR.
      {"never cleared", false, 0, {C, C, C, S, C, S, C, S, S, C, C, C}},
      {"just cleared", true, 0, {C, C, C, S, I, S, I, S, S, I, I, I}},
      {"a minute after", false, 61000, {C, C, C, S, I, S, I, S, S, C, C, I}},
  };
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    // Connecting outside the case loop keeps the vehicle's state from case to case, and each bus
    // starts with a vehicle that was never cleared.
    Connect(VehicleConfig(b.bus));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.name) + ", " + c.name);
      if (c.clear) {
        ASSERT_EQ(api_->ClearTroubleCodes(), OBDII_STATUS_SUCCESS);
      }
      // Moves the test's clock instead of waiting; 0 leaves it where it is.
      clock_.Advance(c.advanceMs);
      ObdiiMonitorStatus status;
      ASSERT_EQ(api_->GetMonitorStatus(status), OBDII_STATUS_SUCCESS);
      EXPECT_EQ(std::vector<int32_t>(status.state, status.state + OBDII_MONITOR_COUNT), c.states);
    }
    api_->CloseConnection();
  }
}

TEST_F(DiagnosticsTest, ReadsTheOxygenSensorLocations) {
  // The sensors byte is a bit mask, and bit n becomes entry n of the result in both layouts. PID
  // 0x13 gives each of two banks four bits, PID 0x1D gives each of four banks two. So 0x33 sets
  // entries 0, 1, 4 and 5, sensors 1 and 2 of both banks, while 0xC3 sets 0, 1, 6 and 7, both
  // sensors of banks 1 and 4.
  struct Case {
    const char* name;
    uint8_t layoutPid;
    uint8_t sensors;
    int32_t fourBankLayout;
    std::vector<int32_t> present;
  } cases[] = {
      {"two banks, bank 1 sensors 1 and 2", 0x13, 0x03, 0, {1, 1, 0, 0, 0, 0, 0, 0}},
      {"two banks, sensor 1 and 2 of each", 0x13, 0x33, 0, {1, 1, 0, 0, 1, 1, 0, 0}},
      {"four banks, sensor 1 of each", 0x1D, 0x55, 1, {1, 0, 1, 0, 1, 0, 1, 0}},
      {"four banks, both of banks 1 and 4", 0x1D, 0xC3, 1, {1, 1, 0, 0, 0, 0, 1, 1}},
  };
  SelectGenericVehicle();
  for (const BusCase& b : kBuses) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.name) + ", " + c.name);
      SimVehicleConfig config = VehicleConfig(b.bus);
      // The ECU supports only one of the two layout PIDs, and that alone has to decide which
      // layout is reported.
      config.ecus[0].pids = {0x01, 0x03, c.layoutPid};
      config.ecus[0].o2SensorsPresent = c.sensors;
      Connect(config);
      ObdiiOxygenSensorConfiguration info;
      ASSERT_EQ(api_->GetOxygenSensorInfo(info), OBDII_STATUS_SUCCESS);
      EXPECT_EQ(info.fourBankLayout, c.fourBankLayout);
      EXPECT_EQ(std::vector<int32_t>(info.sensorPresent, info.sensorPresent + 8), c.present);
      api_->CloseConnection();
    }
  }
}

// Mode $05 on J1850, Mode $06 on CAN; each for the sensor the layout names.
TEST_F(DiagnosticsTest, ReadsTheOxygenSensorTests) {
  // The index is the position in the results' test array. A case must list its entries in
  // ascending order, because the check below walks them only once.
  struct Entry {
    uint32_t index;
    double value, minimum, maximum;
  };
  // On J1850 the sensor answers ten tests; on CAN some have no counterpart and must be marked
  // absent, for sensor 2 all but entries 6 and 7. Voltages on CAN are raw counts of 0.000122 V, so
  // 3688 counts are about 0.45 V. A bank the layout lacks, such as 3 of two, is refused.
  struct Case {
    const char* name;
    SimBus bus;
    uint8_t layoutPid;
    uint8_t sensors;
    uint32_t bank, sensor, fourBank;
    ObdiiStatus status;
    std::vector<Entry> entries;  // every present entry, in order
  } cases[] = {
      {"Mode $05, two banks, bank 1 sensor 1", SimBus::J1850Vpw, 0x13, 0x03, 1, 1, 0, OBDII_STATUS_SUCCESS,
       {{0, 0.45, 0, 1.275}, {1, 0.45, 0, 1.275}, {2, 0.3, 0, 1.275}, {3, 0.6, 0, 1.275},
        {4, 0.1, 0, 0.3}, {5, 0.12, 0, 0.3}, {6, 0.1, 0, 0.2}, {7, 0.9, 0.75, 1.275},
        {8, 1.04, 0.2, 4.0}, {9, 2.0, 0.4, 5.0}}},
      {"Mode $05, two banks, bank 2 sensor 2 behind the catalyst", SimBus::J1850Vpw, 0x13, 0x33, 2, 2, 0,
       OBDII_STATUS_SUCCESS,
       {{0, 0.47, 0, 1.275}, {1, 0.47, 0, 1.275}, {2, 0.32, 0, 1.275}, {3, 0.62, 0, 1.275},
        {4, 0.116, 0, 0.3}, {5, 0.136, 0, 0.3}, {6, 0.12, 0, 0.2}, {7, 0.92, 0.75, 1.275},
        {8, 1.2, 0.2, 4.0}, {9, 2.16, 0.4, 5.0}}},
      {"Mode $05, four banks, bank 3 sensor 1", SimBus::J1850Vpw, 0x1D, 0x55, 3, 1, 1, OBDII_STATUS_SUCCESS,
       {{0, 0.45, 0, 1.275}, {1, 0.45, 0, 1.275}, {2, 0.3, 0, 1.275}, {3, 0.6, 0, 1.275},
        {4, 0.1, 0, 0.3}, {5, 0.12, 0, 0.3}, {6, 0.1, 0, 0.2}, {7, 0.9, 0.75, 1.275},
        {8, 1.04, 0.2, 4.0}, {9, 2.0, 0.4, 5.0}}},
      {"Mode $05, bank 3 of two", SimBus::J1850Vpw, 0x13, 0x03, 3, 1, 0, OBDII_STATUS_INVALID_O2_SENSOR_NUMBER, {}},
      {"Mode $06, bank 1 sensor 1", SimBus::Can11Bit500, 0x13, 0x03, 1, 1, 0, OBDII_STATUS_SUCCESS,
       {{0, 3688 * 0.000122, 0, 65535 * 0.000122},
        {1, 3688 * 0.000122, 0, 65535 * 0.000122},
        {4, 0.1, 0, 0.3},
        {5, 0.12, 0, 0.3},
        {6, 819 * 0.000122, 0, 1638 * 0.000122},
        {7, 7373 * 0.000122, 6144 * 0.000122, 65535 * 0.000122}}},
      {"Mode $06, bank 1 sensor 2", SimBus::Can11Bit500, 0x13, 0x03, 1, 2, 0, OBDII_STATUS_SUCCESS,
       {{6, 1024 * 0.000122, 0, 1638 * 0.000122}, {7, 6656 * 0.000122, 6144 * 0.000122, 65535 * 0.000122}}},
      {"Mode $06, bank 5", SimBus::Can11Bit500, 0x13, 0x03, 5, 1, 0, OBDII_STATUS_INVALID_O2_SENSOR_NUMBER, {}},
  };
  SelectGenericVehicle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleConfig config = VehicleConfig(c.bus);
    config.ecus[0].pids = {0x01, 0x03, c.layoutPid};
    config.ecus[0].o2SensorsPresent = c.sensors;
    Connect(config);
    // Starts from zeros, so no stray bytes can pass for a present entry.
    ObdiiOxygenSensorTestResults results{};
    ASSERT_EQ(api_->GetOxygenSensorTestResults(c.bank, c.sensor, c.fourBank, results), c.status);
    // Mode $05 takes one request for each of the ten tests, Mode $06 a single one for the sensor.
    // A refused sensor number sends neither, so the check comes before any test request.
    EXPECT_EQ(SentOf(0x05), c.status == OBDII_STATUS_SUCCESS && c.bus != SimBus::Can11Bit500 ? 10u : 0u);
    EXPECT_EQ(SentOf(0x06), c.status == OBDII_STATUS_SUCCESS && c.bus == SimBus::Can11Bit500 ? 1u : 0u);
    if (c.status == OBDII_STATUS_SUCCESS) {
      EXPECT_EQ(results.bank, int32_t(c.bank));
      EXPECT_EQ(results.sensor, int32_t(c.sensor));
      EXPECT_EQ(results.fourBankLayout, int32_t(c.fourBank));
      EXPECT_EQ(results.anyResult, 1);
      // Points at the next expected entry. For bank 1 sensor 2 on CAN, indices 0 to 5 must be
      // absent, 6 and 7 match and move it to 2, and everything after that must be absent again.
      size_t next = 0;
      for (uint32_t i = 0; i < ObdiiOxygenSensorTestResults::kTestCount; ++i) {
        SCOPED_TRACE(i);
        const ObdiiOxygenSensorTest& test = results.test[i];
        const bool expected = next < c.entries.size() && c.entries[next].index == i;
        ASSERT_EQ(test.present != 0, expected);
        if (!expected) continue;
        // The values are products of floating-point factors, so they are compared within a
        // tolerance and not for equality.
        EXPECT_NEAR(test.value, c.entries[next].value, 1e-9);
        EXPECT_NEAR(test.minimum, c.entries[next].minimum, 1e-9);
        EXPECT_NEAR(test.maximum, c.entries[next].maximum, 1e-9);
        ++next;
      }
    }
    api_->CloseConnection();
  }
}

// Every usable system clears, and the failure of a later one is still reported.
TEST_F(DiagnosticsTest, AClearReportsTheSystemThatFailedAfterClearingTheOthers) {
  // ENGINE has priority 1 and so comes after SYS, although both belong to the same vehicle. That
  // places the failing system behind one that succeeds.
  std::vector<Value> engine = SystemRow("ENGINE", "Engine", "1");
  engine[5] = "$7E0";
  // This column holds the system's own clear request; it goes out as service 0x14, which is
  // counted below.
  engine[15] = "MODE$14";  // not a service the simulated ECU knows: refused
  const std::string path =
      Write({MasterList("1", "1"), VehicleList({{"2001", "Make", "Model", "Type", "KEY", "", "", "SYS,ENGINE"}}),
             SystemList({SystemRow("SYS", "System", "0"), engine})});
  ASSERT_EQ(api_->OpenDatabase(path.c_str(), OBDII_DATABASE_DEFAULT_PASS_PHRASE), OBDII_STATUS_SUCCESS);
  ASSERT_EQ(api_->SelectVehicle("2001", "Make", "Model", "Type", "KEY", 0), OBDII_STATUS_SUCCESS);
  UseVehicle(VehicleConfig(SimBus::Can11Bit500));
  // Opens the connection for SYS by name, yet the clear that follows also covers ENGINE.
  ASSERT_EQ(api_->OpenConnection("J2534", "", "AUTO", "SYS"), OBDII_STATUS_SUCCESS);
  EXPECT_EQ(api_->ClearTroubleCodes(), OBDII_STATUS_GENERAL_RESPONSE);
  // SYS used the standard clear once, and its success neither stopped the second system nor hid
  // that system's failure.
  EXPECT_EQ(SentOf(0x04), 1u);
  EXPECT_EQ(SentOf(0x14), 1u);
  ASSERT_EQ(api_->ReadTroubleCodes(), OBDII_STATUS_SUCCESS);
  // The codes are gone despite the error status, so a failed clear does not mean that nothing was
  // erased.
  EXPECT_EQ(api_->GetTroubleCodeCount(), 0u);
}
