// The trouble-code commands on the engine over the simulated vehicle, and
// the read's failures through a scripted source.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "WorkerTest.h"
#include "app/worker/TroubleCodeSource.h"

namespace {

// An expected code with the address of the ECU that reports it. Equality needs both, so a right
// code from the wrong ECU fails.
struct Code {
  std::string code;
  uint32_t ecu;
  bool operator==(const Code& other) const { return code == other.code && ecu == other.ecu; }
};

// googletest finds this by argument lookup and prints a mismatch as P0133@7e8 instead of raw
// bytes.
void PrintTo(const Code& code, std::ostream* out) { *out << code.code << "@" << std::hex << code.ecu; }

// Keeps the list's order, so comparing the result also checks the order in which the codes came.
std::vector<Code> Codes(const TroubleCodeArray& list) {
  std::vector<Code> codes;
  for (uint32_t i = 0; i < list.GetCount(); ++i) codes.push_back({list.GetAt(i).code.c_str(), list.GetAt(i).ecuAddress});
  return codes;
}

// Matches part of a line, so a test can give an error's fixed beginning and leave out the text
// after the number.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class TroubleCodeTest : public WorkerTest {
 protected:
  // The order matters: commands need a running worker, and the vehicle is selected and the short
  // time-out set before the connection opens, so the whole session uses them.
  void ConnectTo(const char* vehicle) {
    StartWorker();
    Obd2Thread::SetResponseTimeout(50);
    SelectGenericVehicle();
    ConnectSimulator(vehicle);
  }
  // The reference points into the recorder and lasts until it is cleared. Later reads add events
  // without moving this one.
  const ObdTroubleCodesEvent& ReadCodes() {
    const size_t before = recorder_.Of(EVT_OBD_TROUBLE_CODES).size();
    Obd2Thread::PostCommand(ObdCmdReadTroubleCodesEvent());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that has a result.
    EXPECT_TRUE(recorder_.WaitForCount(EVT_OBD_TROUBLE_CODES, before + 1));
    return *static_cast<const ObdTroubleCodesEvent*>(recorder_.Of(EVT_OBD_TROUBLE_CODES).back());
  }
  const ObdDtcExtraInfoEvent& ReadExtraInfo() {
    const size_t before = recorder_.Of(EVT_OBD_DTC_EXTRA_INFO).size();
    Obd2Thread::PostCommand(ObdCmdReadDtcExtraInfoEvent());
    EXPECT_TRUE(recorder_.WaitForCount(EVT_OBD_DTC_EXTRA_INFO, before + 1));
    return *static_cast<const ObdDtcExtraInfoEvent*>(recorder_.Of(EVT_OBD_DTC_EXTRA_INFO).back());
  }
  // Answers the success flag carried by the event, not whether the event came: a refused clear is
  // also announced, so the wait ends either way.
  bool Clear() {
    const size_t before = recorder_.Of(EVT_OBD_TROUBLE_CODES_CLEARED).size();
    Obd2Thread::PostCommand(ObdCmdClearTroubleCodesEvent());
    EXPECT_TRUE(recorder_.WaitForCount(EVT_OBD_TROUBLE_CODES_CLEARED, before + 1));
    return static_cast<const ObdTroubleCodesClearedEvent*>(recorder_.Of(EVT_OBD_TROUBLE_CODES_CLEARED).back())
        ->GetSuccess();
  }
  YString LookUp(const char* code, const YArrayString& manufacturers) {
    const size_t before = recorder_.Of(EVT_OBD_DTC_DESCRIPTION).size();
    Obd2Thread::PostCommand(ObdCmdLookupDtcDescriptionEvent(YString(code), manufacturers));
    EXPECT_TRUE(recorder_.WaitForCount(EVT_OBD_DTC_DESCRIPTION, before + 1));
    return static_cast<const ObdDtcDescriptionEvent*>(recorder_.Of(EVT_OBD_DTC_DESCRIPTION).back())->GetDescription();
  }
};

// One simulated bus and the codes expected from it, in order.
struct BusCase {
  const char* vehicle;
  std::vector<Code> stored;
  std::vector<Code> pending;
};

TEST_F(TroubleCodeTest, ReadsCodesInEngineOrderWithTheirEcus) {
  const BusCase cases[] = {
      {"bus=can11; delay=0", {{"P0133", 0x7E8}, {"P0301", 0x7E8}, {"P0741", 0x7E9}}, {{"P0420", 0x7E8}}},
      {"bus=j1850vpw; delay=0", {{"P0133", 0x10}, {"P0301", 0x10}, {"P0741", 0x18}}, {{"P0420", 0x10}}},
  };
  for (const BusCase& c : cases) {
    // Names the bus in each failure, since both cases run through the same lines.
    SCOPED_TRACE(c.vehicle);
    ConnectTo(c.vehicle);
    const ObdTroubleCodesEvent& codes = ReadCodes();
    EXPECT_EQ(Codes(codes.GetStoredTroubleCodes()), c.stored);
    EXPECT_EQ(Codes(codes.GetPendingTroubleCodes()), c.pending);
    EXPECT_EQ(codes.GetStoredStatus(), 0u);
    EXPECT_EQ(codes.GetPendingStatus(), 0u);
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(codes.GetStoredTroubleCodes().GetCount(), 3u);
    EXPECT_EQ(codes.GetStoredTroubleCodes().GetAt(0).description,
              "Oxygen sensor responds too slowly (bank 1, sensor 1)");
    EXPECT_TRUE(HasLine(LogLines(), "Found 3 stored trouble codes."));
    EXPECT_TRUE(HasLine(LogLines(), "Found 1 pending trouble codes."));
    // The next case starts its own worker, so this one has to end first; TearDown stops only the
    // last.
    StopWorker();
  }
}

TEST_F(TroubleCodeTest, ExtraInfoBeforeAndAfterAClear) {
  ConnectTo("bus=can11; delay=0");
  DetectSupportedPids();
  // A copy, so these values stand apart from the events recorded by the later reads.
  const ObdDtcExtraInfoEvent before = ReadExtraInfo();
  EXPECT_TRUE(before.GetMilOnRead());
  EXPECT_TRUE(before.GetMilOn());
  EXPECT_TRUE(before.GetFreezeFrameCodeRead());
  EXPECT_EQ(before.GetFreezeFrameCode(), "P0133");
  EXPECT_TRUE(before.GetWarmUpsSinceClearRead());
  EXPECT_EQ(before.GetWarmUpsSinceClear(), 40);
  EXPECT_TRUE(before.GetDistanceWithMilOnRead());
  EXPECT_GT(before.GetDistanceWithMilOn(), 0);

  EXPECT_TRUE(Clear());
  const ObdTroubleCodesEvent& codes = ReadCodes();
  EXPECT_EQ(codes.GetStoredTroubleCodes().GetCount(), 0u);
  EXPECT_EQ(codes.GetPendingTroubleCodes().GetCount(), 0u);
  EXPECT_TRUE(HasLine(LogLines(), "Found 0 stored trouble codes."));
  EXPECT_TRUE(HasLine(LogLines(), "Found 0 pending trouble codes."));
  const ObdDtcExtraInfoEvent after = ReadExtraInfo();
  // Read and off are separate facts: the flag shows that the lamp's state was really fetched, so
  // the false below is an answer and not a default.
  EXPECT_TRUE(after.GetMilOnRead());
  EXPECT_FALSE(after.GetMilOn());
  // The same for a distance of 0, which without its flag could mean that nothing was read.
  EXPECT_TRUE(after.GetDistanceSinceClearRead());
  EXPECT_EQ(after.GetDistanceSinceClear(), 0);
}

// Validated, the vehicle's bitmaps do not announce the freeze-frame code as
// a live PID: the read asks frame 0 for it and sends no live request that
// no ECU answers. The MIL, the frame's bitmap and code, five counts.
TEST_F(TroubleCodeTest, ExtraInfoAsksNoLiveRequestTheBitmapsRuleOut) {
  ConnectTo("bus=can11; delay=0");
  DetectSupportedPids();
  // Connecting and detecting have already sent requests, so only the difference counts. The worker
  // is idle here, as the detection's final event has arrived.
  const uint64_t before = SentMessageCount();
  const ObdDtcExtraInfoEvent info = ReadExtraInfo();
  EXPECT_EQ(info.GetFreezeFrameCode(), "P0133");
  // One request for the MIL, two for the frame and five for the counts make 8; a live request for
  // the code would make 9.
  EXPECT_EQ(SentMessageCount() - before, 8u);
}

TEST_F(TroubleCodeTest, ClearingWhileNotConnectedFails) {
  StartWorker();
  SelectGenericVehicle();
  // No connection is opened, yet the worker still answers with an event, so the helper does not
  // wait forever.
  EXPECT_FALSE(Clear());
  EXPECT_TRUE(HasLine(LogLines(), "Failed to clear diagnostic trouble codes! Error 107: "));
}

TEST_F(TroubleCodeTest, ExtraInfoWhileNotConnectedIsUnread) {
  StartWorker();
  SelectGenericVehicle();
  const ObdDtcExtraInfoEvent& info = ReadExtraInfo();
  // One check over all seven flags: a single value marked as read fails it.
  EXPECT_FALSE(info.GetMilOnRead() || info.GetFreezeFrameCodeRead() || info.GetDistanceWithMilOnRead() ||
               info.GetWarmUpsSinceClearRead() || info.GetDistanceSinceClearRead() || info.GetTimeWithMilOnRead() ||
               info.GetTimeSinceClearRead());
  EXPECT_FALSE(info.GetMilOn());
}

TEST_F(TroubleCodeTest, DescriptionsComeOnlyForTheGivenManufacturers) {
  StartWorker();
  SelectGenericVehicle();
  // An empty list gives an empty description, although the next lookup shows that the same code is
  // known.
  EXPECT_TRUE(LookUp("P0133", YArrayString()).IsEmpty());
  YArrayString generic;
  generic.Add("Generic");
  // Find gives the position of the text, so 0 or more means it occurs.
  EXPECT_GE(LookUp("P0133", generic).Find("Oxygen sensor responds too slowly"), 0);
}

// Answers as scripted: a status per read and the codes a successful read leaves.
class ScriptedCodes : public TroubleCodeSource {
 public:
  ObdiiStatus storedStatus = 0;
  ObdiiStatus pendingStatus = 0;
  std::vector<Code> stored;
  std::vector<Code> pending;

  // Both reads fill the same list, as one replaces the other's codes. Whoever uses the source has
  // to fetch the codes of one read before starting the next.
  ObdiiStatus ReadTroubleCodes() override { return Read(storedStatus, stored); }
  ObdiiStatus ReadPendingTroubleCodes() override { return Read(pendingStatus, pending); }
  uint32_t GetTroubleCodeCount() override { return uint32_t(m_list.size()); }
  ObdiiStatus GetTroubleCode(uint32_t index, YString& code, YString& description, uint32_t& ecu) override {
    // at() throws for an index past the list, so a caller that ignores the count fails loudly.
    code = m_list.at(index).code.c_str();
    description = "";
    ecu = m_list.at(index).ecu;
    return 0;
  }

 private:
  ObdiiStatus Read(ObdiiStatus status, const std::vector<Code>& codes) {
    // A failed read leaves the engine's list empty.
    m_list = status == 0 ? codes : std::vector<Code>();
    return status;
  }
  std::vector<Code> m_list;
};

// Calls the worker's read directly on the test's thread with the scripted source, so no worker or
// connection is needed. With stored status 201 the stored list is empty and the one pending code
// still arrives; with pending status 203 the two stored codes are kept.
TEST_F(TroubleCodeTest, AFailedReadDoesNotStopTheOtherAndKeepsItsStatus) {
  struct Case {
    ObdiiStatus stored, pending;
    size_t storedCount, pendingCount;
    const char* errorLine;
  };
  const Case cases[] = {
      {201, 0, 0, 1, "Failed to read stored diagnostic trouble codes! Error 201: "},
      {0, 203, 2, 0, "Failed to read pending diagnostic trouble codes! Error 203: "},
  };
  for (const Case& c : cases) {
    ScriptedCodes source;
    source.storedStatus = c.stored;
    source.pendingStatus = c.pending;
    source.stored = {{"P0133", 0x7E8}, {"P0741", 0x7E9}};
    source.pending = {{"P0420", 0x7E8}};
    // The log grows over both cases; remembering its length lets each look only at its own lines.
    const size_t linesBefore = LogLines().size();
    ObdTroubleCodesEvent result;
    Obd2Thread::ReadTroubleCodes(result, source);
    EXPECT_EQ(result.GetStoredStatus(), c.stored);
    EXPECT_EQ(result.GetPendingStatus(), c.pending);
    EXPECT_EQ(result.GetStoredTroubleCodes().GetCount(), c.storedCount);
    EXPECT_EQ(result.GetPendingTroubleCodes().GetCount(), c.pendingCount);
    const std::vector<std::string> all = LogLines();
    const std::vector<std::string> lines(all.begin() + long(linesBefore), all.end());
    // Two lines for two reads, one of them the error. Fatal, because the message below prints the
    // first line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(lines, c.errorLine)) << lines[0];
  }
}

TEST(TroubleCodeValues, MilIsOnOnlyForTheTextOn) {
  // Case counts, and text before the word does not: "MIL On" is on, "ON" is not.
  const std::pair<const char*, bool> cases[] = {{"On", true}, {"MIL On", true}, {"ON", false}, {"Off", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsMilOnText(YString(c.first)), c.second) << c.first;
}

TEST(TroubleCodeValues, CountsAreTruncatedAndCheckedBeforeTheCast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The second number is the expected count, and -1 means refused, so its sign also gives the
  // expected return value. -0.5 truncates to 0 and is accepted, while -1.0 is refused. 2147483648
  // is one more than an int32_t holds, and casting it, a NaN or an infinity would be undefined, so
  // the range has to be checked on the double.
  const std::pair<double, int32_t> cases[] = {
      {12.9, 12}, {0.0, 0}, {65535.0, 65535}, {2147483647.0, 2147483647}, {-0.5, 0},
      {-1.0, -1}, {2147483648.0, -1},         {nan, -1},                   {inf, -1}, {-inf, -1},
  };
  for (const auto& c : cases) {
    PidValue value;
    value.metricValue = c.first;
    // Starts at the refused value, so a refused number must leave or set -1.
    int32_t count = -1;
    EXPECT_EQ(TruncateExtraInfoCount(value, count), c.second >= 0) << c.first;
    EXPECT_EQ(count, c.second) << c.first;
  }
}

}  // namespace
