// Diagnostic systems against the simulated vehicle: addresses, message
// filters, the ECU ping, the mode dispatch tables and the module names.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "support/SimVehicleBench.h"

namespace {

// Records the routines the mode names select instead of running them.
class RecordingSystem : public ObdiiDiagnosticSystem {
 public:
  using ObdiiDiagnosticSystem::ObdiiDiagnosticSystem;
  // Holds one entry per call, in call order, and keeps growing across operations, so a test that
  // runs a second operation has to clear it first.
  std::vector<std::pair<ObdiiDiagnosticRoutine, uint32_t>> runs;

 protected:
  // Stands in for the real routines at the point where a mode name has already been turned into a
  // routine and its argument. Nothing reaches the simulated vehicle, and the fixed failure lets
  // the tests see how each operation treats routines that fail.
  ObdiiStatus RunRoutine(ObdiiDiagnosticRoutine routine, uint32_t argument) override {
    runs.push_back({routine, argument});
    return OBDII_STATUS_COMMUNICATION_ERROR;  // routine failures do not stop the list
  }
};

// Inherits the trace capture, so the tests can ask with Printed() what the system under test
// wrote, beside checking its return values.
class ObdiiDiagnosticSystemTest : public TraceCapture {
 protected:
  // Sets the five fields the tests have in common and leaves the mode, filter and name lists
  // alone. The id ENGINE matters, because the expected error texts quote it.
  static void Fill(ObdiiDiagnosticSystem& system, const char* protocol, const char* target, const char* ping) {
    system.SetSystemId("ENGINE");
    system.SetSystemName("Engine");
    system.SetProtocolName(protocol);
    system.SetTargetAddressText(target);
    system.SetEcuPingMode(ping);
  }
  // Replaces the whole list instead of appending, so one system can be given a new list between
  // two operations without old entries running again.
  static void SetList(YArrayString& list, std::initializer_list<const char*> items) {
    list.RemoveAll();
    for (const char* item : items) list.Add(item);
  }
};

}  // namespace

// A leading $ makes the number hexadecimal and without it the text is decimal: $7E0 is 7*256 +
// 14*16 = 2016. The text has to be a number to its last character and fit 32 bits. A trailing
// space, a minus sign, hex digits without $ or 4294967296 therefore give 0, the same result as
// empty text.
TEST_F(ObdiiDiagnosticSystemTest, AddressNumberForms) {
  struct Case {
    const char* text;
    uint32_t value;
  } cases[] = {{"$7E0", 2016},   {"$7e0", 2016}, {"16", 16},
               {"", 0},          {"$", 0},       {"7E0", 0},
               {"-1", 0},        {"$7E0 ", 0},   {"4294967295", 4294967295u},
               {"4294967296", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, ObdiiDiagnosticSystem::ParseAddress(c.text));
  }
}

// FUNC, in either case, is no fixed number: the address is worked out from the connected protocol,
// $7DF on 11-bit CAN and $33 on the J1850 VPW and ISO 9141 buses.
TEST_F(ObdiiDiagnosticSystemTest, FunctionalTargetFollowsTheConnection) {
  struct Case {
    SimBus bus;
    uint32_t address;
  } cases[] = {{SimBus::Can11Bit500, 0x7DF}, {SimBus::J1850Vpw, 0x33}, {SimBus::Iso9141, 0x33}};
  for (const Case& c : cases) {
    SimVehicleBench bench(c.bus);
    ObdiiDiagnosticSystem system(&bench.context);
    Fill(system, "ALL_OBDII", "func", "OBDII");
    EXPECT_TRUE(system.IsFunctional());
    EXPECT_EQ(c.address, system.GetTargetAddress());
  }
  // With no interface there is no protocol to choose an address by, so the target becomes 0 and
  // the system counts as unusable, although ALL_OBDII is a valid name.
  ObdiiContext unconnected;
  ObdiiDiagnosticSystem system(&unconnected);
  Fill(system, "ALL_OBDII", "FUNC", "OBDII");
  EXPECT_EQ(0u, system.GetTargetAddress());
  EXPECT_FALSE(system.IsUsableOnConnection());
}

// A protocol name yields both an identifier and a list of protocols the system accepts; usability
// then depends on whether the connected protocol matches that list.
TEST_F(ObdiiDiagnosticSystemTest, ProtocolNames) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiDiagnosticSystem system(&bench.context);
  struct Case {
    const char* name;
    ObdiiProtocol protocol;
    // ALL_OBDII stands for a group and expands to 11 entries, a single protocol gives one, and an
    // unknown name leaves the list empty, which makes the system unusable.
    uint32_t validCount;
    bool usable;
  } cases[] = {
      {"ALL_OBDII", OBDII_PROTOCOL_ALL_OBDII, 11, true},
      {"OBDII_ISO15765_11BIT_500", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, 1, true},
      {"ISO15765_11BIT_250", OBDII_PROTOCOL_ISO15765_11BIT_250, 1, true},  // same physical protocol
      {"OBDII_J1850VPW", OBDII_PROTOCOL_OBDII_J1850VPW, 1, false},
      {"NO_SUCH_PROTOCOL", 0xFFFFFFFFu, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same system takes every name in turn, so each call has to replace the list of the one
    // before. If it appended, the second row would count 12 instead of 1.
    system.SetProtocolName(c.name);
    EXPECT_EQ(c.protocol, system.GetProtocol());
    EXPECT_EQ(c.validCount, system.GetValidProtocols().GetCount());
    EXPECT_EQ(c.usable, system.IsUsableOnConnection());
  }
}

// ApplyMessageFilters() checks the system's protocol, then parses each filter text and tests it
// against the bus and the target. A system whose protocol does not fit the connection fails even
// with an empty filter list.
TEST_F(ObdiiDiagnosticSystemTest, MessageFilters) {
  struct Case {
    const char* name;
    SimBus bus;
    const char* protocol;
    // Addresses inside a filter follow the same number forms as target addresses, so PASS(16, 241)
    // names the same pair as PASS($10,$F1). A FLOW filter names the answer address first and the
    // request address second; on 11-bit CAN they differ by 8, as $7E8 and $7E0 do, which is why
    // $7E1 is rejected.
    std::vector<const char*> filters;
    ObdiiStatus status;
    // Stays 0 in these rows, including the refused PASS_MIXEDMODE filter: a refused filter must
    // not leave its address behind.
    uint32_t mixedModeAddresses;
  } cases[] = {
      {"flow on CAN", SimBus::Can11Bit500, "ALL_OBDII", {"FLOW($7E8,$7E0)"}, 0, 0},
      {"spaces are ignored", SimBus::Can11Bit500, "ALL_OBDII", {" flow ( $7E8 , $7E0 ) "}, 0, 0},
      {"wrong flow pair",
       SimBus::Can11Bit500,
       "ALL_OBDII",
       {"FLOW($7E8,$7E1)"},
       OBDII_STATUS_INVALID_MESSAGE_FILTER,
       0},
      {"pass on CAN", SimBus::Can11Bit500, "ALL_OBDII", {"PASS($7E8,$F1)"}, OBDII_STATUS_INVALID_PROTOCOL, 0},
      {"pass on J1850", SimBus::J1850Vpw, "OBDII_J1850VPW", {"PASS($10,$F1)", "PASS(16, 241)"}, 0, 0},
      {"unknown type stops",
       SimBus::Can11Bit500,
       "ALL_OBDII",
       {"BLOCK($7E8,$7E0)", "FLOW($7E8,$7E0)"},
       OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM,
       0},
      {"mixed mode refused",
       SimBus::Can11Bit500,
       "ALL_OBDII",
       {"PASS_MIXEDMODE($7E8,$F1)"},
       OBDII_STATUS_INVALID_MESSAGE_FILTER,
       0},
      {"unusable protocol", SimBus::Can11Bit500, "OBDII_J1850VPW", {}, OBDII_STATUS_INVALID_PROTOCOL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(c.bus);
    ObdiiDiagnosticSystem system(&bench.context);
    Fill(system, c.protocol, "FUNC", "OBDII");
    for (const char* f : c.filters) system.GetMessageFilters().Add(f);
    // In the row with BLOCK before a valid FLOW the status is still that of BLOCK, so a later good
    // filter does not hide an earlier bad one.
    EXPECT_EQ(c.status, system.ApplyMessageFilters());
    EXPECT_EQ(c.mixedModeAddresses, system.GetMixedModeAddresses().GetCount());
  }
  // The capture covers the whole test, so these texts may come from any row. The filter is traced
  // in a normalised form, upper case with one space after the comma, however it was written.
  EXPECT_TRUE(
      Printed("ERROR: Diagnostic system 'ENGINE' contains unknown filter type 'BLOCK'. PLEASE NOTIFY TECH SUPPORT!"));
  EXPECT_TRUE(Printed("Applying filter: FLOW($7E8, $7E0)"));
}

// Ping() picks its request by the mode name, whose case does not matter, and sends it to the
// system's target. An unknown name, silence and a protocol that does not fit the bus each have
// their own status.
TEST_F(ObdiiDiagnosticSystemTest, PingModes) {
  struct Case {
    const char* name;
    const char* protocol;
    const char* target;
    const char* mode;
    bool silent;
    ObdiiStatus status;
    // Filled only by the physical ping here: the system asks $7E1 and the answer comes from $7E1 +
    // 8 = $7E9. A functional ping addresses no particular ECU and leaves 0.
    uint32_t respondingEcu;
  } cases[] = {
      {"functional", "ALL_OBDII", "FUNC", "obdii", false, 0, 0},
      {"physical", "ALL_OBDII", "$7E1", "01_00", false, 0, 0x7E9},
      {"unknown mode", "ALL_OBDII", "FUNC", "02_00", false, OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, 0},
      {"no answer", "ALL_OBDII", "FUNC", "OBDII", true, OBDII_STATUS_NO_RESPONSE, 0},
      {"wrong protocol", "OBDII_J1850VPW", "FUNC", "OBDII", false, OBDII_STATUS_COMMUNICATION_ERROR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(SimBus::Can11Bit500);
    // The fault names no ECU and no service, so it silences the whole vehicle for this row.
    if (c.silent) {
      SimFault f;
      f.kind = SimFaultKind::NoAnswer;
      bench.vehicle.Faults().Add(f);
    }
    ObdiiDiagnosticSystem system(&bench.context);
    Fill(system, c.protocol, c.target, c.mode);
    uint32_t ecu = 0;
    EXPECT_EQ(c.status, system.Ping(&ecu));
    EXPECT_EQ(c.respondingEcu, ecu);
  }
}

// Each row is one mode name with the routine and argument it must lead to. Pointers to members let
// the same loop drive the four operations, each with its own list. Some names are in lower or
// mixed case because matching ignores case.
TEST_F(ObdiiDiagnosticSystemTest, ModeNamesSelectTheirRoutines) {
  typedef ObdiiDiagnosticRoutine R;
  typedef ObdiiDiagnosticSystem S;
  struct Row {
    const char* mode;
    R routine;
    // The meaning depends on the routine: a status mask for Chrysler and GMLAN, 0 for stored or 1
    // for pending with the two $19 reads, and the group of codes for the $14 group clears.
    // Routines that need none get 0.
    uint32_t argument;
  };
  struct Group {
    ObdiiStatus (S::*operation)();
    YArrayString& (S::*list)();
    std::vector<Row> rows;
    // What the operation returns when its one known routine fails; detecting ECU information is
    // the operation that still succeeds.
    ObdiiStatus statusWhenRoutinesFail;
  } groups[] = {
      {&S::ReadTroubleCodes,
       &S::GetReadDtcModes,
       {{"OBDII", R::ScanCurrentEmissionsDtcs, 0},
        {"mode$13_ford", R::ReadTroubleCodesMode13Ford, 0},
        {"MODE$18_FORD", R::ReadTroubleCodesMode18Ford, 0},
        {"MODE$18_CHRYSLER", R::ReadTroubleCodesMode18Chrysler, 0x80},
        {"MODE$A9_GMLAN", R::ReadTroubleCodesGMLAN, 0x12},
        {"MODE$19_GM", R::ReadTroubleCodesMode19GM, 0},
        {"MODE$19_ISO14229", R::ReadTroubleCodesMode19ISO14229, 0}},
       OBDII_STATUS_COMMUNICATION_ERROR},
      {&S::ReadPendingTroubleCodes,
       &S::GetPendingDtcModes,
       {{"OBDII", R::ScanPendingEmissionsDtcs, 0},
        {"MODE$18_CHRYSLER", R::ReadTroubleCodesMode18Chrysler, 0x40},
        {"MODE$A9_GMLAN", R::ReadTroubleCodesGMLAN, 0x40},
        {"MODE$19_GM", R::ReadTroubleCodesMode19GM, 1},
        {"MODE$19_ISO14229", R::ReadTroubleCodesMode19ISO14229, 1}},
       OBDII_STATUS_COMMUNICATION_ERROR},
      {&S::ClearTroubleCodes,
       &S::GetClearDtcModes,
       {{"OBDII", R::ClearEmissionsDtcs, 0},
        {"MODE$04", R::ClearTroubleCodesMode04, 0},
        {"MODE$14", R::ClearTroubleCodesMode14, 0},
        {"MODE$14_FF00", R::ClearTroubleCodesByGroupMode14_2ByteGroup, 0xFF00},
        {"MODE$14_FFFFFF", R::ClearTroubleCodesByGroupMode14_3ByteGroup, 0xFFFFFF}},
       OBDII_STATUS_COMMUNICATION_ERROR},
      {&S::DetectEcuInformation,
       &S::GetEcuInfoModes,
       {{"OBDII", R::DetectAllEcuInformation, 0}, {"Ping", R::PingEcuInformation, 0}},
       OBDII_STATUS_SUCCESS},
  };
  SimVehicleBench bench(SimBus::Can11Bit500);
  for (const Group& g : groups) {
    for (const Row& row : g.rows) {
      SCOPED_TRACE(row.mode);
      // A new system for each row starts with an empty record, so the count of two below belongs
      // to this mode alone.
      RecordingSystem system(&bench.context);
      Fill(system, "ALL_OBDII", "FUNC", "OBDII");
      // The mode runs twice, then an unknown name stops the list before the last entry.
      SetList((system.*g.list)(), {row.mode, row.mode, "NOT_A_MODE", row.mode});
      // The recorded routines fail with a communication error, yet the unknown name decides the
      // status, so a mistake in the system's data is not mistaken for a vehicle that does not
      // answer.
      EXPECT_EQ(OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, (system.*g.operation)());
      // Has to be an ASSERT, since the next lines index the vector and would read past its end if
      // nothing had run.
      ASSERT_EQ(2u, system.runs.size());
      EXPECT_EQ(row.routine, system.runs[0].first);
      EXPECT_EQ(row.argument, system.runs[0].second);
      // Without the unknown name the routine's failure is the list's: a read
      // that no routine answered and a failed clear are reported; the ECU
      // information is detected whatever the routines return.
      system.runs.clear();
      SetList((system.*g.list)(), {row.mode});
      EXPECT_EQ(g.statusWhenRoutinesFail, (system.*g.operation)());
      EXPECT_EQ(1u, system.runs.size());
    }
  }
  EXPECT_TRUE(Printed(
      "ERROR: Diagnostic system 'ENGINE' contains unknown read DTC mode 'NOT_A_MODE'. PLEASE NOTIFY TECH SUPPORT!"));
  EXPECT_TRUE(Printed("ERROR: Diagnostic system 'ENGINE' contains unknown ECU info mode 'NOT_A_MODE'."));
}

// One answered read routine is enough: the list reads the codes it got.
TEST_F(ObdiiDiagnosticSystemTest, AReadSucceedsWhenOneOfItsRoutinesWasAnswered) {
  struct AnsweringSecond : ObdiiDiagnosticSystem {
    using ObdiiDiagnosticSystem::ObdiiDiagnosticSystem;
    // Counts calls over the life of the object and is not reset between the two reads below.
    int runs = 0;
    ObdiiStatus RunRoutine(ObdiiDiagnosticRoutine, uint32_t) override {
      return ++runs == 2 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_NO_RESPONSE;
    }
  };
  SimVehicleBench bench(SimBus::Can11Bit500);
  AnsweringSecond system(&bench.context);
  Fill(system, "ALL_OBDII", "FUNC", "OBDII");
  SetList(system.GetReadDtcModes(), {"OBDII", "MODE$19_GM", "MODE$19_ISO14229"});
  EXPECT_EQ(OBDII_STATUS_SUCCESS, system.ReadTroubleCodes());
  // The second routine was answered, and the third still ran: a success does not end the list.
  EXPECT_EQ(3, system.runs);
  // The next call is the fourth, which is unanswered again. With no other routine in the list, its
  // status becomes that of the read.
  SetList(system.GetReadDtcModes(), {"OBDII"});
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, system.ReadTroubleCodes());
}

// The lists do not share one table of names: a mode that is valid for reading is rejected for
// pending codes or for clearing, and it is rejected before any routine starts.
TEST_F(ObdiiDiagnosticSystemTest, ModesOfOneListAreUnknownInAnother) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  RecordingSystem system(&bench.context);
  Fill(system, "ALL_OBDII", "FUNC", "OBDII");
  SetList(system.GetPendingDtcModes(), {"MODE$13_FORD"});
  SetList(system.GetClearDtcModes(), {"MODE$19_GM"});
  EXPECT_EQ(OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, system.ReadPendingTroubleCodes());
  EXPECT_EQ(OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, system.ClearTroubleCodes());
  EXPECT_TRUE(system.runs.empty());
  // A system that cannot be used on the connection runs nothing.
  system.SetProtocolName("OBDII_J1850VPW");
  // The mode itself is valid here, so the failure comes from the J1850 protocol set on a CAN
  // connection.
  SetList(system.GetReadDtcModes(), {"OBDII"});
  EXPECT_EQ(OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM, system.ReadTroubleCodes());
  EXPECT_TRUE(system.runs.empty());
}

// An entry starting with @ is the name itself, without the sign. It applies to the system's own
// addresses, both the target $7E0 and the response address $7E8.
TEST_F(ObdiiDiagnosticSystemTest, ModuleNameOfTheSystemsOwnAddresses) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiDiagnosticSystem system(&bench.context);
  Fill(system, "ALL_OBDII", "$7E0", "01_00");
  system.SetResponseAddressText("$7E8");
  SetList(system.GetModuleNameTables(), {"@Engine Control Module"});
  YString name;
  EXPECT_TRUE(system.GetModuleName(0x7E8, name));
  EXPECT_STREQ("Engine Control Module", name.c_str());
  EXPECT_TRUE(system.GetModuleName(0x7E0, name));
  // The result is false for a foreign address, but the output is still overwritten, so callers get
  // a text they can show.
  EXPECT_FALSE(system.GetModuleName(0x7E9, name));
  EXPECT_STREQ("Unknown Module", name.c_str());
  // With two such entries the lookup fails even for the system's own address, so a literal name
  // works here only as the single entry.
  SetList(system.GetModuleNameTables(), {"@Engine", "@Other"});
  EXPECT_FALSE(system.GetModuleName(0x7E8, name));
}

// Tracing needs no interface, so the context here stays unconnected.
TEST_F(ObdiiDiagnosticSystemTest, TraceListsTheSystem) {
  ObdiiContext context;
  ObdiiDiagnosticSystem system(&context);
  Fill(system, "ALL_OBDII", "FUNC", "OBDII");
  SetList(system.GetReadDtcModes(), {"OBDII", "MODE$19_GM"});
  // The three parts in the parentheses are the session request, the keep-alive request and its
  // interval, and the trace below shows each under its own label.
  system.ParseDiagnosticSession("(10_92,$3E,2000)");
  system.TraceSystem();
  EXPECT_TRUE(Printed("Loaded diagnostic system: ENGINE"));
  EXPECT_TRUE(Printed("\t Read DTC Modes: OBDII,MODE$19_GM"));
  EXPECT_TRUE(Printed("\t Diagnostic Session: Init: 10_92 KeepAlive: $3E Interval: 2000"));
}
