// Vehicle information against the simulated vehicle (CAN and J1850 VPW) and
// a scripted J1850 PWM link: detected ECUs, VIN, calibration ids, CVNs, OBD
// compliance, the GM and Ford VIN methods and the Mode $09 switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiBlockRead.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiMode09Reader.h"
#include "engine/database/VehicleModuleInfo.h"
#include "support/ScriptedInterface.h"
#include "support/SimVehicleBench.h"
#include "tests/support/ByteText.h"

namespace {

// One value of the vehicle information together with the module it belongs to, flat enough to
// compare whole documents with a literal.
struct Item {
  uint32_t ecu;
  uint32_t type;
  std::string name;
  std::string value;
  bool operator==(const Item& o) const { return ecu == o.ecu && type == o.type && name == o.name && value == o.value; }
};

// Lets GoogleTest show a mismatch as 7e8:VIN=... instead of a dump of bytes.
void PrintTo(const Item& i, std::ostream* os) { *os << std::hex << i.ecu << ":" << i.name << "=" << i.value; }

// Walks modules by index but their data by address, as the document requires. The order is kept,
// so the expected lists also fix the order of insertion. A module without data leaves no trace
// here.
std::vector<Item> Items(VehicleModuleInfo& document) {
  std::vector<Item> items;
  for (uint32_t m = 0; m < document.GetModuleCount(); ++m) {
    const uint32_t address = document.GetModuleAddress(m);
    for (uint32_t i = 0; i < document.GetModuleDataCount(address); ++i) {
      uint32_t type = 0;
      YString name;
      YString value;
      document.GetModuleData(address, i, type, name, value);
      items.push_back({address, type, name.c_str(), value.c_str()});
    }
  }
  return items;
}

// Lists the modules themselves, including those that have no data yet, which Items() cannot show.
std::vector<uint32_t> Modules(VehicleModuleInfo& document) {
  std::vector<uint32_t> modules;
  for (uint32_t m = 0; m < document.GetModuleCount(); ++m) modules.push_back(document.GetModuleAddress(m));
  return modules;
}

// Gives canned answers to ECU 0, the engine, and leaves the rest of the simulated vehicle as it
// is.
SimVehicleConfig EngineAnswers(SimBus bus, const std::vector<SimCannedAnswer>& canned) {
  SimVehicleConfig config = SimVehicleBench::Config(bus);
  config.ecus[0].cannedAnswers = canned;
  return config;
}

// Sets what the information reads need from a system. The target is a parameter because some tests
// ask all ECUs and others a single one; the response address is left to the tests that look up
// names.
void FillSystem(ObdiiDiagnosticSystem& system, const char* target) {
  system.SetSystemId("OBDII");
  system.SetProtocolName("ALL_OBDII");
  system.SetTargetAddressText(target);
  system.SetEcuPingMode("01_00");
}

class ObdiiEcuInfoTest : public TraceCapture {};

// Has the full 17 characters, and is the VIN that the simulated vehicle reports.
const char* const kVin = "1VXDR3SMN0R000001";

}  // namespace

// Runs the whole detection through the system's mode list and compares the resulting document, so
// it covers the ECU search, the three Mode $09 items and the compliance read together on both
// buses.
TEST_F(ObdiiEcuInfoTest, DetectAllOnCanAndJ1850) {
  struct Case {
    SimBus bus;
    uint32_t engine, transmission;
  } cases[] = {{SimBus::Can11Bit500, 0x7E8, 0x7E9}, {SimBus::J1850Vpw, 0x10, 0x18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engine);
    SimVehicleBench bench(c.bus);
    ObdiiDiagnosticSystem system(&bench.context);
    FillSystem(system, "FUNC");
    system.GetEcuInfoModes().Add("OBDII");
    EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DetectEcuInformation());
    VehicleModuleInfo& document = bench.context.GetVehicleModuleInfo();
    EXPECT_EQ((std::vector<uint32_t>{c.engine, c.transmission}), Modules(document));
    const uint32_t e = c.engine;
    const uint32_t t = c.transmission;
    // The second field is the kind of item: 1 for the VIN, 2 for a calibration id, 3 for a CVN and
    // 4 for the compliance. Only the engine supplies a VIN, and one ECU may have several entries
    // of the same kind.
    EXPECT_EQ((std::vector<Item>{{e, 1, "VIN", kVin},
                                 {e, 2, "CALID", "VXE-CAL-0001A"},
                                 {e, 2, "CALID", "VXE-EMS-5521"},
                                 {e, 3, "CVN", "1A2B3C4D"},
                                 {e, 3, "CVN", "5E6F7081"},
                                 {e, 4, "OBD Compliance", "OBD-II (California ARB)"},
                                 {t, 2, "CALID", "VXT-TCM-0042"},
                                 {t, 3, "CVN", "0BADF00D"},
                                 {t, 4, "OBD Compliance", "OBD-II (California ARB)"}}),
              Items(document));
    // A second detection adds nothing twice.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, system.DetectEcuInformation());
    // Six items from the engine and three from the transmission; values that are already present
    // must be recognised and not added again.
    EXPECT_EQ(9u, Items(document).size());
  }
}

TEST_F(ObdiiEcuInfoTest, ModuleNamesComeFromTheVehiclesSystems) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  // Handed to the selected vehicle below and not deleted here, while the pointer stays in use for
  // the rest of the test.
  ObdiiDiagnosticSystem* engine = new ObdiiDiagnosticSystem(&bench.context);
  FillSystem(*engine, "$7E0");
  engine->SetResponseAddressText("$7E8");
  engine->GetModuleNameTables().Add("@Engine Control");
  // Has to happen before the detection, since the names are looked up among the systems of the
  // selected vehicle when a module is recorded.
  bench.context.GetSelectedVehicle().AddDiagnosticSystem(engine);
  ObdiiEcuInfo info(&bench.context);
  // The system targets $7E0 alone, yet the search also records the transmission, so it is not
  // limited to the system's own address.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, info.DetectEcus(*engine));
  VehicleModuleInfo& document = bench.context.GetVehicleModuleInfo();
  EXPECT_STREQ("Engine Control", document.GetModuleName(0).c_str());
  // $7E9 is neither the target nor the response address of the one system, so the module gets the
  // fallback name.
  EXPECT_STREQ("Unknown Module", document.GetModuleName(1).c_str());
  // The ping records the system's own ECU.
  document.Clear();
  engine->GetEcuInfoModes().Add("PING");
  EXPECT_EQ(OBDII_STATUS_SUCCESS, engine->DetectEcuInformation());
  // The module is recorded under the address that answered, $7E8, and not under the target $7E0.
  // The transmission is missing because the ping asks one ECU.
  EXPECT_EQ((std::vector<uint32_t>{0x7E8}), Modules(document));
}

// Keeps two failures apart: an interface on which nobody answers, and no interface at all.
TEST_F(ObdiiEcuInfoTest, NoAnswersAndNoInterface) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiDiagnosticSystem system(&bench.context);
  FillSystem(system, "FUNC");
  SimFault silence;
  silence.kind = SimFaultKind::NoAnswer;
  // Only the kind of fault is set, so it covers both ECUs and all services.
  bench.vehicle.Faults().Add(silence);
  ObdiiEcuInfo info(&bench.context);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, info.DetectEcus(system));
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, info.ReadObdCompliance(system));
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, info.ReadCalibrationIds(system));
  ObdiiContext unconnected;
  ObdiiEcuInfo nowhere(&unconnected);
  // The system still belongs to the connected bench, so the error shows that the reads send
  // through the context given to ObdiiEcuInfo.
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, nowhere.DetectEcus(system));
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, nowhere.ReadVinSae(system));
}

// Values outside the table, here 0, 14 and 255, give a text and not a null pointer, so the result
// can be used directly.
TEST_F(ObdiiEcuInfoTest, ComplianceNames) {
  struct Case {
    uint8_t value;
    const char* text;
  } cases[] = {{0, "Unknown"},   {1, "OBD-II (California ARB)"}, {6, "EOBD (Europe)"},
               {9, "EOBD, OBD and OBD-II"}, {13, "JOBD, EOBD and OBD-II"}, {14, "Unknown"}, {255, "Unknown"}};
  for (const Case& c : cases) EXPECT_STREQ(c.text, ObdiiEcuInfo::GetObdComplianceName(c.value));
  SimVehicleConfig config = SimVehicleBench::Config(SimBus::J1850Vpw);
  // Changes the engine only. The transmission keeps its own standard, which shows that each answer
  // is filed under its sender.
  config.ecus[0].obdStandard = 6;
  SimVehicleBench bench(config);
  ObdiiDiagnosticSystem system(&bench.context);
  FillSystem(system, "FUNC");
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiEcuInfo(&bench.context).ReadObdCompliance(system));
  EXPECT_EQ((std::vector<Item>{{0x10, 4, "OBD Compliance", "EOBD (Europe)"},
                               {0x18, 4, "OBD Compliance", "OBD-II (California ARB)"}}),
            Items(bench.context.GetVehicleModuleInfo()));
}

// Either switch is enough by itself: a variable on the selected vehicle or an option of the
// context. Each row sets one of them and leaves the other untouched.
TEST_F(ObdiiEcuInfoTest, Mode09CanBeSwitchedOff) {
  struct Case {
    const char* name;
    bool option;
    const char* variable;
  } cases[] = {{"vehicle variable", false, "no_obdii_mode_09"}, {"option", true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimVehicleBench bench(SimBus::Can11Bit500);
    if (c.option) bench.context.GetOptions().SetOption(OBDII_OPTION_DISABLE_MODE09, 1);
    if (c.variable) bench.context.GetSelectedVehicle().AddVariable(c.variable, "");
    ObdiiDiagnosticSystem system(&bench.context);
    FillSystem(system, "FUNC");
    ObdiiEcuInfo info(&bench.context);
    EXPECT_EQ(OBDII_STATUS_MODE09_DISABLED, info.ReadVinSae(system));
    EXPECT_EQ(108u, info.ReadCalibrationIds(system));
    EXPECT_EQ(108u, info.ReadCalibrationVerificationNumbers(system));
    // The switch has to be checked before the request is built and sent, since it exists for
    // vehicles that should not be asked at all.
    EXPECT_TRUE(bench.link.Sent().empty());
    EXPECT_TRUE(Printed("Mode $09 has been disabled for this vehicle!\n"));
  }
}

// The GM and Ford methods use services specific to J1850, so on CAN each must return before it
// sends anything.
TEST_F(ObdiiEcuInfoTest, ManufacturerVinMethodsNeedTheirProtocol) {
  SimVehicleBench bench(SimBus::Can11Bit500);
  ObdiiDiagnosticSystem system(&bench.context);
  FillSystem(system, "FUNC");
  ObdiiEcuInfo info(&bench.context);
  EXPECT_EQ(OBDII_STATUS_WRONG_PROTOCOL_TYPE, info.ReadVinGmMethod1(system));
  EXPECT_EQ(OBDII_STATUS_WRONG_PROTOCOL_TYPE, info.ReadVinGmMethod2(system));
  EXPECT_EQ(OBDII_STATUS_WRONG_PROTOCOL_TYPE, info.ReadVinGmMethod3(system));
  EXPECT_EQ(OBDII_STATUS_WRONG_PROTOCOL_TYPE, info.ReadVinFordVidBlock(system, true));
  EXPECT_EQ(OBDII_STATUS_WRONG_PROTOCOL_TYPE, info.ReadVinFordVidBlock(system, false));
  EXPECT_TRUE(bench.link.Sent().empty());
  // The whole VIN read runs only the SAE method, into the given document.
  VehicleModuleInfo document;
  // With a document passed in, the VIN goes there and the context's own document stays empty,
  // which the last check confirms.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, info.ReadVin(system, &document));
  // One request in total, because the manufacturer methods refuse the bus without putting anything
  // on it.
  EXPECT_EQ(1u, bench.link.Sent().size());
  EXPECT_EQ((std::vector<Item>{{0x7E8, 1, "VIN", kVin}}), Items(document));
  EXPECT_EQ(0u, bench.context.GetVehicleModuleInfo().GetModuleCount());
}

// Each method collects the VIN in three requests and joins the parts. A part that is refused or
// malformed ends the method with an error and no VIN is recorded, not even a partial one.
TEST_F(ObdiiEcuInfoTest, GmVinMethodsOnJ1850Vpw) {
  struct Case {
    const char* name;
    // In the block method, the first block has a 00 ahead of five characters and the other two
    // have six each, so 5 + 6 + 6 = 17. With identifiers $6B to $6D it is 6 + 6 + 5, and the
    // trailing FF is not part of the VIN.
    std::vector<SimCannedAnswer> canned;
    ObdiiStatus (ObdiiEcuInfo::*method)(ObdiiDiagnosticSystem&);
    ObdiiStatus status;
    // Null means that the document must stay empty after the method.
    const char* vin;
  } cases[] = {
      {"blocks",
       {{{0x3C, 0x01}, {HexToBytes("7C 01 00 31 47 31 4A 43")}},
        {{0x3C, 0x02}, {HexToBytes("7C 02 35 34 34 34 52 37")}},
        {{0x3C, 0x03}, {HexToBytes("7C 03 32 35 32 33 36 37")}}},
       &ObdiiEcuInfo::ReadVinGmMethod1,
       0,
       "1G1JC5444R7252367"},
      {"block of the wrong length",
       {{{0x3C, 0x01}, {HexToBytes("7C 01 00 31 47 31 4A 43")}},
        {{0x3C, 0x02}, {HexToBytes("7C 02 35 34 34")}}},
       &ObdiiEcuInfo::ReadVinGmMethod1,
       OBDII_STATUS_UNRECOGNIZED_RESPONSE,
       nullptr},
      {"block refused", {}, &ObdiiEcuInfo::ReadVinGmMethod1, OBDII_STATUS_GENERAL_RESPONSE, nullptr},
      {"identifiers $42-$44",
       {{{0x2A, 0x01, 0x42}, {HexToBytes("6A 42 31 47 31 4A 43 35")}},
        {{0x2A, 0x01, 0x43}, {HexToBytes("6A 43 34 34 34 2D 52 37")}},
        {{0x2A, 0x01, 0x44}, {HexToBytes("6A 44 32 35 32 33 36 37")}}},
       &ObdiiEcuInfo::ReadVinGmMethod2,
       0,
       "1G1JC5444R725236"},
      {"identifiers $6B-$6D",
       {{{0x2A, 0x01, 0x6B}, {HexToBytes("6A 6B 31 47 31 4A 43 35")}},
        {{0x2A, 0x01, 0x6C}, {HexToBytes("6A 6C 34 34 34 52 37 32")}},
        {{0x2A, 0x01, 0x6D}, {HexToBytes("6A 6D 35 32 33 36 37 FF")}}},
       &ObdiiEcuInfo::ReadVinGmMethod3,
       0,
       "1G1JC5444R7252367"},
      {"identifier answer starting with zero",
       {{{0x2A, 0x01, 0x6B}, {HexToBytes("6A 6B 00 47 31 4A 43 35")}}},
       &ObdiiEcuInfo::ReadVinGmMethod3,
       OBDII_STATUS_UNRECOGNIZED_RESPONSE,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A request without a canned answer is refused by the simulated ECU and not ignored. That is
    // why the row with no answers expects a refusal and not a timeout.
    SimVehicleBench bench(EngineAnswers(SimBus::J1850Vpw, c.canned));
    ObdiiDiagnosticSystem system(&bench.context);
    FillSystem(system, "$10");
    ObdiiEcuInfo info(&bench.context);
    // Called through a member pointer, so each method is tested alone and not through the combined
    // ReadVin().
    EXPECT_EQ(c.status, (info.*c.method)(system));
    std::vector<Item> expected;
    if (c.vin) expected.push_back({0x10, 1, "VIN", c.vin});
    EXPECT_EQ(expected, Items(bench.context.GetVehicleModuleInfo()));
  }
}

// One reader object is used for all requests; the block number and target can be changed between
// reads, and each Read() uses their current values.
TEST_F(ObdiiEcuInfoTest, BlockRead) {
  // The answer prepared for block 4 carries the number 5 on purpose, while the one for block 6 is
  // correct.
  SimVehicleBench bench(EngineAnswers(SimBus::J1850Vpw, {{{0x3C, 0x04}, {HexToBytes("7C 05 01 02")}},
                                                         {{0x3C, 0x06}, {HexToBytes("7C 06 0A 0B 0C")}}}));
  ObdiiBlockRead read;
  // The engine controller's J1850 address is the default, so the first reads need no target.
  EXPECT_EQ(0x10u, read.GetTargetAddress());
  read.SetBlockNumber(6);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, read.Read(&bench.context));
  // The service byte and the echoed block number are removed, and only the block's content
  // remains.
  EXPECT_EQ((std::vector<uint8_t>{0x0A, 0x0B, 0x0C}), read.GetReceivedData());
  // An answer for another block is not an answer.
  read.SetBlockNumber(4);
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, read.Read(&bench.context));
  read.SetBlockNumber(7);
  // The ECU exists but has no answer for block 7 and refuses it, which differs from the silence of
  // a missing ECU below.
  EXPECT_EQ(OBDII_STATUS_GENERAL_RESPONSE, read.Read(&bench.context));
  read.SetTargetAddress(0x40);  // no such ECU
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, read.Read(&bench.context));
}

namespace {

// A Ford engine controller on J1850 PWM whose VID block holds `vin` at $80.
struct FordBench {
  // The members are built in the order they are declared below, so the context exists before the
  // link and the system that point to it. The VIN may have at most 20 characters, since the
  // padding length is an unsigned difference and would wrap around.
  explicit FordBench(const std::string& vin) : clock(1000), link(OBDII_PROTOCOL_OBDII_J1850PWM, &context), system(&context) {
    context.SetObdiiLink(&link);
    FillSystem(system, "$10");
    // The block address: $AABBCC in bytes 3-5, $BBCCDD in bytes 4-6.
    link.Script({0x22, 0x11, 0x00}, {link.Answer(0x10, HexToBytes("62 11 00 AA BB CC DD"))});
    // The VIN begins 0x80 bytes into the block: 0xAABBCC + 0x80 = 0xAABC4C.
    const uint32_t base = 0xAABBCC + 0x80;
    // Padded to 20 bytes, because the memory is read in five steps of four bytes and a
    // 17-character VIN ends inside the last one.
    std::string bytes = vin + std::string(20 - vin.size(), 'X');
    for (uint32_t i = 0; i < 5; ++i) {
      const uint32_t address = base + 4 * i;
      // Service $23 followed by the 24-bit address, high byte first. The first request is 23 AA BC
      // 4C and the last one, 16 bytes further, is 23 AA BC 5C.
      const Bytes request = {0x23, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address)};
      // The answer repeats only the upper two address bytes, and the four data bytes come after
      // them.
      Bytes answer = {0x63, request[1], request[2]};
      answer.insert(answer.end(), bytes.begin() + 4 * i, bytes.begin() + 4 * i + 4);
      link.Script(request, {link.Answer(0x10, answer)});
    }
  }
  // The link is destroyed before the context, so the context must let go of its pointer while both
  // still exist.
  ~FordBench() { context.SetObdiiLink(nullptr); }
  YVirtualClock clock;
  ObdiiContext context;
  ScriptedInterface link;
  ObdiiDiagnosticSystem system;
};

}  // namespace

TEST_F(ObdiiEcuInfoTest, FordVidBlockOnJ1850Pwm) {
  // At this level the VID block is not dumped to the trace. The dump would send further requests
  // and upset the count of six below.
  ObdiiSetDebugLevel(3);
  FordBench bench("1FTRX18W1XKA12345");
  ObdiiEcuInfo info(&bench.context);
  // The flag selects which bytes of the address answer are used: true takes AA BB CC, false takes
  // BB CC DD.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, info.ReadVinFordVidBlock(bench.system, true));
  EXPECT_EQ((std::vector<Item>{{0x10, 1, "VIN", "1FTRX18W1XKA12345"}}), Items(bench.context.GetVehicleModuleInfo()));
  // One request for the address, then one per four bytes, each expecting one answer.
  ASSERT_EQ(6u, bench.link.Sent().size());
  EXPECT_EQ("23AABC4C", BytesToHex(bench.link.Sent()[1].GetDataBytes(), 4));
  EXPECT_EQ("23AABC5C", BytesToHex(bench.link.Sent()[5].GetDataBytes(), 4));
  EXPECT_EQ(1, bench.link.SentExpectedCounts()[5]);
  // The address from the low bytes points where nothing answers.
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, info.ReadVinFordVidBlock(bench.system, false));
  // 0xBBCCDD + 0x80 = 0xBBCD5D. It is the last request sent, so the read gives up after the first
  // address that stays silent.
  EXPECT_EQ("23BBCD5D", BytesToHex(bench.link.Sent().back().GetDataBytes(), 4));

  // Bytes and counts that are not a whole answer's worth.
  std::vector<uint8_t> bytes;
  // Six bytes from offset 0x84 take two requests: the first brings X18W, and from the second,
  // 1XKA, only the first two bytes are kept.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, info.ReadFordVidBlockBytes(bench.system, bytes, 0x84, 6, true, false));
  EXPECT_EQ("X18W1X", std::string(bytes.begin(), bytes.end()));
  // Zero bytes is a valid request. It succeeds and also empties the vector, which still held the
  // six bytes of the read before.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, info.ReadFordVidBlockBytes(bench.system, bytes, 0, 0, true, false));
  EXPECT_TRUE(bytes.empty());
}

// Covers a VIN that does not qualify, a data answer that is too short and a refused address. The
// debug level is again set so that the dump adds no requests.
TEST_F(ObdiiEcuInfoTest, FordVidBlockFaults) {
  ObdiiSetDebugLevel(3);
  {
    SCOPED_TRACE("a space leaves 16 alphanumerics");
    FordBench bench("1FTRX18W1 KA12345");
    // The memory was read without error, so the status is success, but a text with 16 letters and
    // digits is not recorded as a VIN.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiEcuInfo(&bench.context).ReadVinFordVidBlock(bench.system, true));
    EXPECT_EQ(0u, bench.context.GetVehicleModuleInfo().GetModuleCount());
  }
  {
    SCOPED_TRACE("short answer");
    FordBench bench("1FTRX18W1XKA12345");
    // Takes the place of the bench's link for this block, so that the first data answer can be
    // different.
    ScriptedInterface shortLink(OBDII_PROTOCOL_OBDII_J1850PWM, &bench.context);
    shortLink.Script({0x22, 0x11, 0x00}, {shortLink.Answer(0x10, HexToBytes("62 11 00 AA BB CC DD"))});
    // Holds three data bytes, 31 46 54, where four were requested. The read has to stop here and
    // not go on with a gap in the VIN.
    shortLink.Script({0x23, 0xAA, 0xBC, 0x4C}, {shortLink.Answer(0x10, HexToBytes("63 AA BC 31 46 54"))});
    bench.context.SetObdiiLink(&shortLink);
    EXPECT_EQ(OBDII_STATUS_MESSAGE_TOO_SHORT, ObdiiEcuInfo(&bench.context).ReadVinFordVidBlock(bench.system, true));
    // The replacement link goes out of scope before the bench does, so the context is pointed back
    // to the link that outlives it.
    bench.context.SetObdiiLink(&bench.link);
  }
  {
    SCOPED_TRACE("address refused");
    FordBench bench("1FTRX18W1XKA12345");
    ScriptedInterface refusing(OBDII_PROTOCOL_OBDII_J1850PWM, &bench.context);
    refusing.Script({0x22, 0x11, 0x00}, {refusing.Answer(0x10, HexToBytes("7F 22 31"))});
    bench.context.SetObdiiLink(&refusing);
    EXPECT_EQ(OBDII_STATUS_GENERAL_RESPONSE, ObdiiEcuInfo(&bench.context).ReadVinFordVidBlock(bench.system, true));
    // Without a block address there is nowhere to read from, so no memory request may follow the
    // refusal.
    EXPECT_EQ(1u, refusing.Sent().size());
    bench.context.SetObdiiLink(&bench.link);
  }
}

// The debug level is left as the fixture provides it, which makes the VIN read also dump the
// block.
TEST_F(ObdiiEcuInfoTest, FordVidBlockDumpAtTrafficLevel) {
  FordBench bench("1FTRX18W1XKA12345");
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiEcuInfo(&bench.context).ReadVinFordVidBlock(bench.system, true));
  EXPECT_TRUE(Printed("Trying Ford VID block (bVidAddrIsHighBytes = 1) method for retrieving VIN...\n"));
  EXPECT_TRUE(Printed("Dumping Ford VID block..."));
  // The script holds only the VIN's bytes, not the whole block.
  EXPECT_TRUE(Printed("Failed to read Ford VID block data!"));
  // The dump is for the trace only: it fails here, and still the read succeeds and the VIN is
  // recorded.
  EXPECT_EQ(1u, Items(bench.context.GetVehicleModuleInfo()).size());
}

// CutItems() drops the first three bytes of each answer, joins the rest for one ECU in order of
// arrival and cuts the result into pieces of a fixed length. No vehicle is needed, as the messages
// are built by hand.
TEST_F(ObdiiEcuInfoTest, Mode09ItemsAreCutFromEachEcusAnswers) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, const char*>> answers;  // ECU, data bytes
    // Answers from other ECUs are passed over. In the J1850 row the answer from $18 stands between
    // two parts of the VIN of $10 and must not end up in it.
    uint32_t ecu;
    // Counted in received bytes, before zeros are removed. Five J1850 answers of four bytes make
    // 20, of which three are leading zeros, so a VIN of 17 characters remains.
    uint32_t length;
    // True makes a string of the printable characters, false writes every byte as two hex digits.
    // In the CVN row seven bytes give one item of four, and the other three are too few for a
    // second.
    bool text;
    std::vector<std::string> items;
  } cases[] = {
      {"CAN VIN in one answer",
       {{0x7E8, "49 02 01 31 56 58 44 52 33 53 4D 4E 30 52 30 30 30 30 30 31"}},
       0x7E8, 17, true, {kVin}},
      {"J1850 VIN in five numbered answers, zeros counted but not kept",
       {{0x10, "49 02 01 00 00 00 31"}, {0x18, "49 02 01 00 00 00 39"}, {0x10, "49 02 02 56 58 44 52"},
        {0x10, "49 02 03 33 53 4D 4E"}, {0x10, "49 02 04 30 52 30 30"}, {0x10, "49 02 05 30 30 30 31"}},
       0x10, 20, true, {kVin}},
      {"two CALIDs of one ECU",
       {{0x7E8, "49 04 02 41 42 43 00 00 00 00 00 00 00 00 00 00 00 00 00 44 45 46 47 00 00 00 00 00 00 00 00 00 "
                "00 00 00"}},
       0x7E8, 16, true, {"ABC", "DEFG"}},
      {"CVNs as hexadecimal, partial item dropped",
       {{0x7E8, "49 06 02 1A 2B 3C 4D 5E 6F 70"}}, 0x7E8, 4, false, {"1A2B3C4D"}},
      {"answers of three bytes carry nothing", {{0x7E8, "49 06 01"}, {0x7E8, "49 06"}}, 0x7E8, 4, false, {}},
      {"an empty item is still an item", {{0x7E8, "49 04 01 00 01 02 03"}}, 0x7E8, 4, true, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiMessageList messages;
    for (const auto& a : c.answers) {
      const Bytes bytes = HexToBytes(a.second);
      ObdiiMessage message;
      message.SetDataBytes(uint32_t(bytes.size()), bytes.data());
      message.SetEcuAddress(a.first);
      messages.Add(message);
    }
    std::vector<std::string> items;
    for (const YString& item : ObdiiMode09Reader::CutItems(messages, c.ecu, c.length, c.text)) items.push_back(item.c_str());
    EXPECT_EQ(c.items, items);
  }
  ObdiiMessageList messages;
  // Two messages from $18 with one from $10 between them, to check both the removal of duplicates
  // and the counting per ECU.
  for (uint32_t ecu : {0x18u, 0x10u, 0x18u}) {
    ObdiiMessage message;
    message.SetEcuAddress(ecu);
    // Stores the position of the message in the whole list, 0, 1 or 2, so a message that is
    // fetched later can be recognised.
    message.AddDataByte(uint8_t(messages.GetCount()));
    messages.Add(message);
  }
  const YArrayUint32 ecus = ObdiiMode09Reader::GetResponseEcus(messages);
  // Each ECU appears once, in the order of its first answer and not sorted by address. The ASSERT
  // comes first because the next lines dereference the entries.
  ASSERT_EQ(2u, ecus.GetCount());
  EXPECT_EQ(0x18u, *ecus.GetAt(0));
  EXPECT_EQ(0x10u, *ecus.GetAt(1));
  ObdiiMessage second;
  // The index counts within one ECU: number 1 of $18 is its second message, which stands at
  // position 2 of the list.
  ASSERT_TRUE(ObdiiMode09Reader::GetEcuMessage(messages, 0x18, 1, second));
  EXPECT_EQ(2, second.GetDataByte(0));
  // Only two messages came from $18, so index 2 is past the end and is reported as false.
  EXPECT_FALSE(ObdiiMode09Reader::GetEcuMessage(messages, 0x18, 2, second));
}
