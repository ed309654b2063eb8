/*
 * Checks that every slot in the case table passes its arguments through to the installed host
 * function and hands its answer back, and that an empty slot gives a default instead. The host
 * functions have different signatures, so each one flattens what it receives into a single string
 * in g_seen. A table row pairs a slot with its function, both expected answers and a call through
 * the matching wrapper. g_seen is shared by all rows, so the table tests reset it before each
 * row's call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ObdiiHostCallbacks.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

namespace {

// What the recording host functions last saw.
struct Seen {
  int calls = 0;
  std::string args;
};
Seen g_seen;

// Counts every call but keeps only the latest text, so the text alone would not show a repeated
// call; the count does.
void Record(const std::string& args) {
  ++g_seen.calls;
  g_seen.args = args;
}

// Reads the choice at index 1, so a caller has to pass at least two. Recording the count as well
// as the second entry shows that the whole array arrived.
int32_t HostChoose(const char* title, const char* message, const YArrayString& choices) {
  Record(std::string(title) + " " + message + " " + std::to_string(choices.GetCount()) + " " +
         choices.GetAt(1).c_str());
  return 1;
}
// Reads data as a uint32_t, so the row must pass the address of one.
void HostLogging(uint32_t event, void* data) {
  Record(std::to_string(event) + " " + std::to_string(*static_cast<uint32_t*>(data)));
}
// Reads two bytes whatever the count says, and puts no space between them: count 2 with bytes 4
// and 1 becomes "2 41".
void HostTerminal(uint32_t count, const uint8_t* bytes) {
  Record(std::to_string(count) + " " + std::to_string(bytes[0]) + std::to_string(bytes[1]));
}
// std::to_string writes a double with six decimals, which is why 45.5 is expected as "45.500000".
int32_t HostDetection(const char* id, double percent, void* progress) {
  Record(std::string(id) + " " + std::to_string(percent) + " " +
         std::to_string(*static_cast<int*>(progress)));
  return 0;
}
// Writes through all four pointers unchecked, so none may be null. The integer and number are
// filled even though the kind says text, which lets a test see that each pointer arrived.
int32_t HostQuery(uint32_t type, const char* id, int32_t sample, uint32_t* kind, int32_t* integer,
                  double* number, YString* text) {
  Record(std::to_string(type) + " " + id + " " + std::to_string(sample));
  *kind = OBDII_QUERY_VALUE_TEXT;
  *integer = 7;
  *number = 2.5;
  *text = "answer";
  return 1;
}
int32_t HostWrite(const char* first, const char* second, const char* text, double number,
                  int32_t isText) {
  Record(std::string(first) + " " + second + " " + text + " " + std::to_string(number) + " " +
         std::to_string(isText));
  return 1;
}
// Only number may be null here; text is always written.
int32_t HostRead(const char* first, const char* second, YString* text, double* number,
                 int32_t isText) {
  Record(std::string(first) + " " + second + " " + std::to_string(isText) +
         (number == nullptr ? " no number" : " number"));
  *text = "stored";
  return 1;
}
int32_t HostConnection(uint32_t mask, uint32_t value) {
  Record(std::to_string(mask) + " " + std::to_string(value));
  return 0;
}
int32_t HostAuxProgress(double percent, void* progress) {
  Record(std::to_string(percent) + " " + std::to_string(*static_cast<int*>(progress)));
  return 0;
}

// One row per slot: installs nothing or the recording function, calls the
// slot's wrapper and reports its answer (0 for the slots without one).
struct SlotCase {
  uint32_t slot;
  // One pointer type holds functions of different signatures, so the casts in the table hide a
  // mismatch from the compiler. A row's function must have the signature its slot's wrapper calls.
  ObdiiHostFunction function;
  // Where a slot returns an answer, this differs from hostAnswer, so a default cannot pass for the
  // host's reply. Logging and terminal data have 0 for both and rely on the call count and text.
  int32_t emptyAnswer;
  int32_t hostAnswer;
  std::string expectedArgs;
  // A plain function pointer accepts only lambdas without captures, so data the calls share sits
  // at namespace scope.
  int32_t (*call)(const ObdiiHostCallbacks&);
};

uint32_t g_frameKind = 2;
int g_progressHandle = 17;
const uint8_t kTerminalBytes[] = {4, 1};

const SlotCase kSlotCases[] = {
    {OBDII_HOST_CHOOSE_FROM_LIST, reinterpret_cast<ObdiiHostFunction>(&HostChoose), -1, 1,
     "Select Device Choose: 2 Second",
     [](const ObdiiHostCallbacks& c) {
       YArrayString choices;
       choices.Add("First");
       choices.Add("Second");
       return c.CallChooseFromList("Select Device", "Choose:", choices);
     }},
    {OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&HostLogging), 0, 0, "1 2",
     [](const ObdiiHostCallbacks& c) {
       c.CallLogging(OBDII_LOGGING_FRAME_START, &g_frameKind);
       return 0;
     }},
    {OBDII_HOST_TERMINAL_DATA, reinterpret_cast<ObdiiHostFunction>(&HostTerminal), 0, 0, "2 41",
     [](const ObdiiHostCallbacks& c) {
       c.CallTerminalData(2, kTerminalBytes);
       return 0;
     }},
    {OBDII_HOST_PID_DETECTION_PROGRESS, reinterpret_cast<ObdiiHostFunction>(&HostDetection), 1, 0,
     "SAE.RPM 45.500000 17",
     [](const ObdiiHostCallbacks& c) {
       return c.CallPidDetectionProgress("SAE.RPM", 45.5, &g_progressHandle);
     }},
    {OBDII_HOST_PID_VALUE_QUERY, reinterpret_cast<ObdiiHostFunction>(&HostQuery), 0, 1,
     "2 SAE.VSS -1",
     [](const ObdiiHostCallbacks& c) {
       uint32_t kind = 0;
       int32_t integer = 0;
       double number = 0;
       YString text;
       return c.CallPidValueQuery(2, "SAE.VSS", -1, &kind, &integer, &number, &text);
     }},
    {OBDII_HOST_WRITE_PLUGIN_SETTING, reinterpret_cast<ObdiiHostFunction>(&HostWrite), 0, 1,
     "Plugin Port COM1 0.000000 1",
     [](const ObdiiHostCallbacks& c) {
       return c.CallWritePluginSetting("Plugin", "Port", "COM1", 0.0, 1);
     }},
    {OBDII_HOST_READ_PLUGIN_SETTING, reinterpret_cast<ObdiiHostFunction>(&HostRead), 0, 1,
     "Plugin Port 1 no number",
     [](const ObdiiHostCallbacks& c) {
       YString text;
       // The null number pointer must reach the host unchanged, which HostRead reports as "no
       // number".
       return c.CallReadPluginSetting("Plugin", "Port", &text, nullptr, 1);
     }},
    {OBDII_HOST_CONNECTION_STATE, reinterpret_cast<ObdiiHostFunction>(&HostConnection), 1, 0, "7 5",
     [](const ObdiiHostCallbacks& c) { return c.CallConnectionState(7, 5); }},
    {OBDII_HOST_AUX_INPUT_PROGRESS, reinterpret_cast<ObdiiHostFunction>(&HostAuxProgress), 1, 0,
     "-1.000000 17",
     [](const ObdiiHostCallbacks& c) { return c.CallAuxInputProgress(-1.0, &g_progressHandle); }},
};

TEST(ObdiiHostCallbacksTest, EmptySlotsAnswerTheirDefaults) {
  ObdiiHostCallbacks callbacks;
  for (const SlotCase& c : kSlotCases) {
    SCOPED_TRACE(c.slot);
    g_seen = Seen();
    EXPECT_EQ(nullptr, callbacks.GetCallback(c.slot));
    EXPECT_EQ(c.emptyAnswer, c.call(callbacks));
    EXPECT_EQ(0, g_seen.calls);
  }
}

TEST(ObdiiHostCallbacksTest, InstalledFunctionsGetTheArgumentsAndGiveTheAnswer) {
  ObdiiHostCallbacks callbacks;
  // All slots are filled before the first call, so a wrapper that used another slot's function
  // would show up in the recorded text.
  for (const SlotCase& c : kSlotCases) {
    callbacks.SetCallback(c.slot, c.function);
  }
  for (const SlotCase& c : kSlotCases) {
    SCOPED_TRACE(c.slot);
    g_seen = Seen();
    EXPECT_EQ(c.function, callbacks.GetCallback(c.slot));
    EXPECT_EQ(c.hostAnswer, c.call(callbacks));
    EXPECT_EQ(1, g_seen.calls);
    EXPECT_EQ(c.expectedArgs, g_seen.args);
  }
}

TEST(ObdiiHostCallbacksTest, QueryResultsReachTheCaller) {
  ObdiiHostCallbacks callbacks;
  callbacks.SetCallback(OBDII_HOST_PID_VALUE_QUERY,
                        reinterpret_cast<ObdiiHostFunction>(&HostQuery));
  uint32_t kind = 0;
  int32_t integer = 0;
  double number = 0;
  YString text;
  ASSERT_EQ(1, callbacks.CallPidValueQuery(1, "", 0, &kind, &integer, &number, &text));
  EXPECT_EQ(OBDII_QUERY_VALUE_TEXT, kind);
  EXPECT_EQ(7, integer);
  EXPECT_EQ(2.5, number);
  EXPECT_STREQ("answer", text.c_str());
}

TEST(ObdiiHostCallbacksTest, SlotsOutsideTheTableAreIgnored) {
  ObdiiHostCallbacks callbacks;
  callbacks.SetCallback(OBDII_HOST_CALLBACK_COUNT,
                        reinterpret_cast<ObdiiHostFunction>(&HostConnection));
  EXPECT_EQ(nullptr, callbacks.GetCallback(OBDII_HOST_CALLBACK_COUNT));
  EXPECT_EQ(nullptr, callbacks.GetCallback(0xFFFFFFFFu));
  // Confirms that the rejected write did not land in a valid slot either.
  for (uint32_t slot = 0; slot < OBDII_HOST_CALLBACK_COUNT; ++slot) {
    EXPECT_EQ(nullptr, callbacks.GetCallback(slot)) << slot;
  }
}

}  // namespace
