// Reading and clearing trouble codes against the simulated vehicle on CAN
// and J1850: the emission services, the manufacturer services (canned ECU
// answers) and the raw-frame GMLAN read (a scripted interface).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiDtcServices.h"
#include "support/ScriptedInterface.h"
#include "support/SimVehicleBench.h"
#include "tests/support/ByteText.h"

namespace {

// A flat copy of a trouble code, so that a whole list can be compared with a literal in one check.
struct Code {
  std::string text;
  uint32_t ecu;
  uint32_t status;
  // The vector comparison in EXPECT_EQ relies on this; text, ECU and status all have to agree.
  bool operator==(const Code& o) const { return text == o.text && ecu == o.ecu && status == o.status; }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. A code
// prints as P0133@7e8/80, with address and status in hexadecimal.
void PrintTo(const Code& c, std::ostream* os) { *os << c.text << "@" << std::hex << c.ecu << "/" << c.status; }

// Keeps the order of the list, so the comparisons below also fix the order in which codes are
// added.
std::vector<Code> Codes(const ObdiiTroubleCodeList& list) {
  std::vector<Code> codes;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const ObdiiTroubleCode c = list.GetAt(i);
    codes.push_back({c.GetText().c_str(), c.GetEcuAddress(), c.GetStatus()});
  }
  return codes;
}

const uint32_t S = OBDII_DTC_STATUS_STORED;
const uint32_t P = OBDII_DTC_STATUS_PENDING;

// The engine ECU's and the transmission ECU's addresses in answers, per bus.
struct BusCase {
  SimBus bus;
  uint32_t engine;
  uint32_t transmission;
  // The address to send to, which differs from the answer address on CAN ($7E0 asks, $7E8 answers)
  // and equals it on J1850 ($10 for both).
  const char* target;
};
// The order matters: ManufacturerReads takes entry 0 for CAN and entry 1 for J1850.
const BusCase kBuses[] = {{SimBus::Can11Bit500, 0x7E8, 0x7E9, "$7E0"}, {SimBus::J1850Vpw, 0x10, 0x18, "$10"}};

class ObdiiDtcServicesTest : public TraceCapture {
 protected:
  // A manufacturer system addressed to the engine ECU, with the engine ECU's canned answers.
  struct Bench {
    // Works with the physical target of the given bus, so manufacturer requests go to the engine
    // ECU that holds the canned answers. Tests that need another target replace it afterwards.
    Bench(const BusCase& c, const std::vector<SimCannedAnswer>& canned) : sim(Config(c.bus, canned)), system(&sim.context) {
      system.SetSystemId("ENGINE");
      system.SetProtocolName("ALL_OBDII");
      system.SetTargetAddressText(c.target);
      system.SetEcuPingMode("01_00");
    }
    // Static because it is called from the initialiser list, before any member exists. Only ECU 0,
    // the engine, gets canned answers; the transmission keeps its standard setup.
    static SimVehicleConfig Config(SimBus bus, const std::vector<SimCannedAnswer>& canned) {
      SimVehicleConfig config = SimVehicleBench::Config(bus);
      config.ecus[0].cannedAnswers = canned;
      return config;
    }
    // The context's own list, the same one that the system's read operations fill.
    ObdiiTroubleCodeList& List() { return sim.context.GetTroubleCodeList(); }
    ObdiiDtcServices& Dtc() { return sim.context.GetDtcServices(); }
    // Must stay declared before the system, which is constructed with the address of its context
    // and is destroyed first.
    SimVehicleBench sim;
    ObdiiDiagnosticSystem system;
  };
};

}  // namespace

// Stored and pending codes come from two different scans. Both ECUs report stored codes and only
// the engine has a pending one, so the list shows whether each code keeps the address of its
// sender.
TEST_F(ObdiiDtcServicesTest, EmissionCodesWithTheirEcuAndStatus) {
  for (const BusCase& c : kBuses) {
    SCOPED_TRACE(int(c.bus));
    Bench bench(c, {});
    ObdiiTroubleCodeList& list = bench.List();
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.Dtc().ScanCurrentEmissionsDtcs(&bench.sim.context, list));
    EXPECT_EQ((std::vector<Code>{{"P0133", c.engine, S}, {"P0301", c.engine, S}, {"P0741", c.transmission, S}}),
              Codes(list));
    // A scan is given the list as it stands, so the stored codes have to be removed before the
    // pending ones can be compared alone.
    list.Clear();
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.Dtc().ScanPendingEmissionsDtcs(&bench.sim.context, list));
    EXPECT_EQ((std::vector<Code>{{"P0420", c.engine, P}}), Codes(list));
    EXPECT_TRUE(Printed("ScanPendingEmissionsDtcs()\n"));
  }
}

TEST_F(ObdiiDtcServicesTest, SystemListsFillTheContextList) {
  for (const BusCase& c : kBuses) {
    SCOPED_TRACE(int(c.bus));
    Bench bench(c, {});
    // Replaces the physical target set by the bench; the codes counted below belong to both ECUs.
    bench.system.SetTargetAddressText("FUNC");
    bench.system.GetReadDtcModes().Add("OBDII");
    bench.system.GetPendingDtcModes().Add("OBDII");
    bench.system.GetClearDtcModes().Add("OBDII");
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.system.ReadTroubleCodes());
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.system.ReadPendingTroubleCodes());
    // Three stored codes and one pending code: the second read adds to the list and does not
    // replace it.
    EXPECT_EQ(4u, bench.List().GetCount());
    // Clear removes them from the vehicle.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.system.ClearTroubleCodes());
    bench.List().Clear();
    // An ECU that answers with no codes has still answered, so the reads succeed and the list
    // stays empty.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.system.ReadTroubleCodes());
    EXPECT_EQ(OBDII_STATUS_SUCCESS, bench.system.ReadPendingTroubleCodes());
    EXPECT_EQ(0u, bench.List().GetCount());
  }
}

// A clear counts as done only if no ECU refuses it. In the first row the transmission alone
// refuses and the engine does not, and the clear still fails.
TEST_F(ObdiiDtcServicesTest, ClearThatIsNotConfirmedFails) {
  struct Case {
    const char* name;
    SimFaultKind kind;
    // An index into the simulated ECUs, 1 being the transmission; -1 applies the fault to all of
    // them.
    int ecu;
    ObdiiStatus status;
  } cases[] = {
      {"refused by one ECU", SimFaultKind::NegativeResponse, 1, OBDII_STATUS_UNRECOGNIZED_RESPONSE},
      {"no ECU answers", SimFaultKind::NoAnswer, -1, OBDII_STATUS_NO_RESPONSE},
  };
  for (const BusCase& b : kBuses) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Bench bench(b, {});
      SimFault fault;
      fault.kind = c.kind;
      fault.ecu = c.ecu;
      fault.service = 0x04;
      fault.code = 0x22;
      bench.sim.vehicle.Faults().Add(fault);
      EXPECT_EQ(c.status, bench.Dtc().ClearEmissionsDtcs(&bench.sim.context));
      bench.system.GetClearDtcModes().Add("OBDII");
      // The system's list must hand on the status of the service unchanged, so the caller can tell
      // a refusal from silence.
      EXPECT_EQ(c.status, bench.system.ClearTroubleCodes());
    }
  }
  // Without an interface nothing can be sent.
  ObdiiContext unconnected;
  EXPECT_EQ(OBDII_STATUS_COMMUNICATION_ERROR, ObdiiDtcServices().ClearEmissionsDtcs(&unconnected));
}

// Each row gives the engine ECU raw answers and checks which codes the matching read extracts. The
// first two data bytes of a code carry its text: in C1 55 the top two bits 11 give U, the next two
// give 0 and the rest gives 155, so U0155.
TEST_F(ObdiiDtcServicesTest, ManufacturerReads) {
  typedef ObdiiDtcServices D;
  struct Case {
    const char* name;
    SimBus bus;
    // Each entry pairs the exact request bytes with the answers to it. An empty list of answers
    // means that the ECU stays silent for that request.
    std::vector<SimCannedAnswer> canned;
    // The reads differ in their parameters. Lambdas without captures convert to this one pointer
    // type and fix the mask or the pending flag for their row.
    ObdiiStatus (*read)(D&, ObdiiDiagnosticSystem&, ObdiiTroubleCodeList&);
    ObdiiStatus status;
    // The GM and ISO 14229 reads report the library's stored or pending status, not the byte
    // received: 59 01 33 92 gives P0133 as S. The Chrysler read keeps the raw byte, such as 0x80.
    // Ford $13 on CAN has a count after the service byte, while on J1850 the code pairs follow at
    // once and a 00 00 pair is padding.
    std::vector<Code> codes;
  } cases[] = {
      {"Ford $13 drops codes that are only pending",
       SimBus::Can11Bit500,
       {{{0x13}, {HexToBytes("53 03 01 33 04 20 01 71")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode13Ford(s, l); },
       0,
       {{"P0133", 0x7E8, S}, {"P0171", 0x7E8, S}}},
      {"Ford $13 on J1850: three pairs",
       SimBus::J1850Vpw,
       {{{0x13}, {HexToBytes("53 04 20 03 01 00 00")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode13Ford(s, l); },
       0,
       {{"P0301", 0x10, S}}},
      {"Ford $18",
       SimBus::Can11Bit500,
       {{{0x18, 0x00, 0xFF, 0x00}, {HexToBytes("58 03 01 33 00 04 20 00 01 71 00")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode18Ford(s, l); },
       0,
       {{"P0133", 0x7E8, S}, {"P0171", 0x7E8, S}}},
      {"Chrysler $18 stored mask",
       SimBus::Can11Bit500,
       {{{0x18, 0x00, 0xFF, 0x00}, {HexToBytes("58 02 01 33 80 04 20 40")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // Records are three bytes, two for the code and one for its status. With mask 0x80, 01 33
         // 80 is kept, while 04 20 40 is dropped because 0x40 & 0x80 is 0.
         return d.ReadTroubleCodesMode18Chrysler(s, l, 0x80);
       },
       0,
       {{"P0133", 0x7E8, 0x80}}},
      {"Chrysler $18 pending mask",
       SimBus::Can11Bit500,
       {{{0x18, 0x00, 0xFF, 0x00}, {HexToBytes("58 02 01 33 80 04 20 40")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // The same answer read with the other mask keeps just the other record, so the mask alone
         // separates pending from stored codes.
         return d.ReadTroubleCodesMode18Chrysler(s, l, 0x40);
       },
       0,
       {{"P0420", 0x7E8, 0x40}}},
      {"Chrysler $18 count beyond the records",
       SimBus::Can11Bit500,
       {{{0x18, 0x00, 0xFF, 0x00}, {HexToBytes("58 05 01 33 80 04")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // The answer claims five records but holds one whole record and a single byte. The read
         // is bounded by the bytes received, not by the count, and the leftover byte yields no
         // code.
         return d.ReadTroubleCodesMode18Chrysler(s, l, 0xFF);
       },
       0,
       {{"P0133", 0x7E8, 0x80}}},
      {"Ford $18 on J1850 is refused",
       SimBus::J1850Vpw,
       {},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode18Ford(s, l); },
       OBDII_STATUS_INVALID_PROTOCOL,
       {}},
      {"Chrysler $18 on J1850 is refused",
       SimBus::J1850Vpw,
       {},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // $18 is not offered on J1850, and the read must say so before it sends anything.
         return d.ReadTroubleCodesMode18Chrysler(s, l, 0x80);
       },
       OBDII_STATUS_INVALID_PROTOCOL,
       {}},
      {"GM $19 stored: one code per answer",
       SimBus::Can11Bit500,
       {{{0x19, 0x92, 0xFF, 0x00}, {HexToBytes("59 01 33 92"), HexToBytes("59 00 00 00"), HexToBytes("59 C1 55 92")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode19GM(s, l, false); },
       0,
       {{"P0133", 0x7E8, S}, {"U0155", 0x7E8, S}}},
      {"GM $19 pending on J1850",
       SimBus::J1850Vpw,
       {{{0x19, 0x40, 0xFF, 0x00}, {HexToBytes("59 04 20 40")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode19GM(s, l, true); },
       0,
       {{"P0420", 0x10, P}}},
      {"ISO 14229 $19 stored",
       SimBus::Can11Bit500,
       {{{0x19, 0x02, 0x88}, {HexToBytes("59 02 FF 01 33 00 08 C1 55 00 08")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // Records follow the three bytes 59 02 FF and are four bytes long: 01 33 00 08 becomes
         // P0133. The third byte of a record does not show up in the text of the code.
         return d.ReadTroubleCodesMode19ISO14229(s, l, false);
       },
       0,
       {{"P0133", 0x7E8, S}, {"U0155", 0x7E8, S}}},
      {"ISO 14229 $19 pending keeps zero codes",
       SimBus::Can11Bit500,
       {{{0x19, 0x02, 0x04}, {HexToBytes("59 02 FF 00 00 00 04"), HexToBytes("59 02 FF 04 20 00")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) {
         // An all-zero code is kept as P0000 here, unlike in the GM read above. The second answer
         // has three bytes after its header, less than a record, so P0420 is not reported.
         return d.ReadTroubleCodesMode19ISO14229(s, l, true);
       },
       0,
       {{"P0000", 0x7E8, P}}},
      {"only refusals: no codes and a failure",
       SimBus::Can11Bit500,
       {{{0x19, 0x92, 0xFF, 0x00}, {HexToBytes("7F 19 12")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode19GM(s, l, false); },
       OBDII_STATUS_GENERAL_RESPONSE,
       {}},
      {"a refusal beside a positive answer is skipped",
       SimBus::Can11Bit500,
       {{{0x19, 0x92, 0xFF, 0x00}, {HexToBytes("7F 19 78"), HexToBytes("7F 19 12"), HexToBytes("59 01 33 92")}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode19GM(s, l, false); },
       0,
       {{"P0133", 0x7E8, S}}},
      {"silence: no codes and a failure",
       SimBus::Can11Bit500,
       {{{0x19, 0x92, 0xFF, 0x00}, {}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode19GM(s, l, false); },
       OBDII_STATUS_NO_RESPONSE,
       {}},
      {"Ford $13 that nobody answers",
       SimBus::Can11Bit500,
       {{{0x13}, {}}},
       [](D& d, ObdiiDiagnosticSystem& s, ObdiiTroubleCodeList& l) { return d.ReadTroubleCodesMode13Ford(s, l); },
       OBDII_STATUS_NO_RESPONSE,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BusCase& bus = c.bus == SimBus::Can11Bit500 ? kBuses[0] : kBuses[1];
    Bench bench(bus, c.canned);
    // The read has to run before the list is compared; the status and the codes are checked
    // separately because a failed read must also leave the list empty.
    EXPECT_EQ(c.status, c.read(bench.Dtc(), bench.system, bench.List()));
    EXPECT_EQ(c.codes, Codes(bench.List()));
    // A protocol error has to be found before sending, so the vehicle never sees a request in a
    // format its bus does not use.
    if (c.status == OBDII_STATUS_INVALID_PROTOCOL) EXPECT_TRUE(bench.sim.link.Sent().empty());
  }
}

// Every clear is run on both buses against a positive answer, a refusal and silence. Both the
// status and the exact bytes on the link are checked.
TEST_F(ObdiiDtcServicesTest, ManufacturerClears) {
  typedef ObdiiDtcServices D;
  struct Routine {
    const char* name;
    // Serves twice: as the key under which the canned answers are found, and as the bytes the
    // routine is expected to send.
    Bytes request;
    ObdiiStatus (*clear)(D&, ObdiiDiagnosticSystem&);
  } routines[] = {
      {"$04", {0x04}, [](D& d, ObdiiDiagnosticSystem& s) { return d.ClearTroubleCodesMode04(s); }},
      {"$14", {0x14}, [](D& d, ObdiiDiagnosticSystem& s) { return d.ClearTroubleCodesMode14(s); }},
      {"$14 two-byte group",
       {0x14, 0xFF, 0x00},
       [](D& d, ObdiiDiagnosticSystem& s) { return d.ClearTroubleCodesByGroupMode14_2ByteGroup(s, 0xFF00); }},
      {"$14 three-byte group",
       {0x14, 0xFF, 0xFF, 0xFF},
       [](D& d, ObdiiDiagnosticSystem& s) { return d.ClearTroubleCodesByGroupMode14_3ByteGroup(s, 0xFFFFFF); }},
  };
  // The answers are templates written for service $14; the loop below adapts them to the service
  // of each routine.
  struct Answer {
    const char* name;
    std::vector<Bytes> answers;
    ObdiiStatus status;
  } answers[] = {
      {"positive", {{0x54}}, OBDII_STATUS_SUCCESS},
      {"negative", {{0x7F, 0x14, 0x22}}, OBDII_STATUS_GENERAL_RESPONSE},
      {"silence", {}, OBDII_STATUS_NO_RESPONSE},
  };
  for (const BusCase& b : kBuses) {
    for (const Routine& r : routines) {
      for (const Answer& a : answers) {
        SCOPED_TRACE(std::string(r.name) + " " + a.name);
        // Works on a copy, because the templates are used again for the next routine and the next
        // bus.
        std::vector<Bytes> canned = a.answers;
        for (Bytes& bytes : canned) {
          // A positive answer is the service plus 0x40, so for $04 the 0x54 becomes 0x44. The
          // result is never 0x7F for these services, so the next line cannot touch it.
          if (bytes[0] == 0x54) bytes[0] = uint8_t(r.request[0] + 0x40);
          // A refusal repeats the refused service in its second byte: 7F 14 22 turns into 7F 04 22
          // for $04.
          if (bytes[0] == 0x7F) bytes[1] = r.request[0];
        }
        Bench bench(b, {{r.request, canned}});
        EXPECT_EQ(a.status, r.clear(bench.Dtc(), bench.system));
        // Exactly one request goes out, also after a refusal or silence, so a clear is not
        // repeated by itself. The ASSERT protects the index in the next line.
        ASSERT_EQ(1u, bench.sim.link.Sent().size());
        const ObdiiMessage& sent = bench.sim.link.Sent()[0];
        EXPECT_EQ(BytesToHex(r.request), BytesToHex(sent.GetDataBytes(), sent.GetDataByteCount()));
        // These clears must go to one ECU. A functional message would ask every ECU on the bus to
        // erase its codes.
        EXPECT_EQ(OBDII_MESSAGE_PHYSICAL, sent.GetMessageType());
      }
    }
  }
}

TEST_F(ObdiiDtcServicesTest, GmlanRawFrames) {
  // The read windows are measured on this clock, so the test can check a window of five seconds
  // without waiting for it.
  YVirtualClock clock(1000);
  ObdiiContext context;
  // Much shorter than the read windows checked below, which shows that the windows do not simply
  // equal this timeout.
  context.GetOptions().SetOption(OBDII_OPTION_RESPONSE_TIMEOUT, 100);
  ScriptedInterface link(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, &context);
  context.SetObdiiLink(&link);
  ObdiiDiagnosticSystem system(&context);
  system.SetSystemId("BODY");
  system.SetProtocolName("ALL_OBDII");
  system.SetTargetAddressText("$241");
  system.SetResponseAddressText("$641");
  // Names the ECU address whose raw frames the read accepts. The filter must be applied before the
  // read, because applying it is what records the address.
  system.GetMessageFilters().Add("PASS_MIXEDMODE($541,$0)");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, system.ApplyMessageFilters());
  // The request is a raw frame, so its length byte 03 is part of the data, followed by A9 81 and
  // the mask 0x12 given to the read. In an answer, 81 is followed by the code, a further byte and
  // the status; code 00 00 marks the end.
  link.Script({0x03, 0xA9, 0x81, 0x12},
              {link.Answer(0x541, {0x81, 0x01, 0x33, 0x00, 0x01}, true),
               link.Answer(0x541, {0x81, 0x04, 0x20, 0x00, 0x00}, true),
               link.Answer(0x7E8, {0x81, 0x03, 0x00, 0x00, 0x01}, true),   // not a filtered ECU
               link.Answer(0x541, {0x81, 0x03, 0x01, 0x00, 0x01}, false),  // not a raw frame
               link.Answer(0x541, {0x82, 0x03, 0x02, 0x00, 0x01}, true),   // not a DTC frame
               link.Answer(0x541, {0x81, 0x00, 0x00, 0x00, 0xFF}, true),
               link.Answer(0x541, {0x81, 0x03, 0x03, 0x00, 0x01}, true)});  // after the end
  ObdiiTroubleCodeList list;
  const int64_t start = clock.Now();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, context.GetDtcServices().ReadTroubleCodesGMLAN(system, list, 0x12));
  // Frames come from $541 but the codes are filed under the system's response address $641. A last
  // byte of 01 gives a stored code, and 00 a pending one. P0303 is absent because it arrives after
  // the end frame.
  EXPECT_EQ((std::vector<Code>{{"P0133", 0x641, S}, {"P0420", 0x641, P}}), Codes(list));
  // The done frame ends the read at once.
  EXPECT_EQ(start, clock.Now());
  ASSERT_EQ(1u, link.Sent().size());
  EXPECT_TRUE(link.Sent()[0].IsMixedMode());
  EXPECT_EQ("03A98112", BytesToHex(link.Sent()[0].GetDataBytes(), link.Sent()[0].GetDataByteCount()));
  EXPECT_TRUE(Printed("ReadTroubleCodesGMLAN() Ignoring OBD-II message from ECU $7E8!\n"));
  EXPECT_TRUE(Printed("ReadTroubleCodesGMLAN() ECU $541 is done reporting DTCs!\n"));

  // Nothing counted: the read ends after its first window, unanswered.
  list.Clear();
  // No answers are scripted for mask 0x40 yet, so the link stays silent for this read.
  const int64_t quietStart = clock.Now();
  EXPECT_EQ(OBDII_STATUS_NO_RESPONSE, context.GetDtcServices().ReadTroubleCodesGMLAN(system, list, 0x40));
  EXPECT_EQ(0u, list.GetCount());
  EXPECT_GE(clock.Now() - quietStart, 500);
  EXPECT_LT(clock.Now() - quietStart, 1000);

  // A code without a done frame widens the window to five seconds.
  link.Script({0x03, 0xA9, 0x81, 0x40}, {link.Answer(0x541, {0x81, 0x01, 0x71, 0x00, 0x00}, true)});
  const int64_t reportingStart = clock.Now();
  EXPECT_EQ(OBDII_STATUS_SUCCESS, context.GetDtcServices().ReadTroubleCodesGMLAN(system, list, 0x40));
  EXPECT_EQ((std::vector<Code>{{"P0171", 0x641, P}}), Codes(list));
  EXPECT_GE(clock.Now() - reportingStart, 5000);
  EXPECT_LT(clock.Now() - reportingStart, 5500);
  // The context keeps a plain pointer to the link, and the link is destroyed first because it was
  // declared later.
  context.SetObdiiLink(nullptr);
}
