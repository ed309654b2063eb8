// The vector dashboard's value callbacks over the main window's data log.
#include <gtest/gtest.h>

#include <string>

#include "ShellTestEnvironment.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/KelvoHostCallbacks.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"

namespace {

// Frames with RPM 1000, 2000 and 3000 (metric a tenth) and a text PID; the
// current frame is 1.
class KelvoHostCallbacksTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    LogFileDocument& log = *GetLogFileDocument();
    // The log belongs to the whole program, so frames left by others would change the minimum,
    // maximum and average.
    log.Clear();
    for (uint32_t i = 0; i < 3; ++i) {
      log.BeginFrame(1000 * (i + 1));
      PidValue rpm;
      rpm.uniqueId = "RPM";
      rpm.valueType = PID_VALUE_TYPE_NUMBER;
      rpm.englishValue = 1000.0 * (i + 1);
      // Gives 100.5, 201 and 301.5, so a metric result cannot be mistaken for an English one.
      rpm.metricValue = 100.5 * (i + 1);
      log.AddFrameValue(rpm);
      PidValue loop;
      loop.uniqueId = "LOOP";
      loop.valueType = PID_VALUE_TYPE_TEXT;
      loop.englishText = "Closed";
      loop.metricText = "Geschlossen";
      log.AddFrameValue(loop);
      ASSERT_TRUE(log.EndFrame());
    }
    // Frames count from 0, so this is the second one, with RPM 2000 in English and 201 in metric
    // units.
    log.SetCurrentFrame(1);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp has skipped the test, so the log is touched only
    // if the shell runs.
    if (IsShellStarted()) GetLogFileDocument()->Clear();
  }
};

// Only units 1 means metric here; 0 and 2 both give English values. The metric average is (100.5 +
// 201 + 301.5) / 3 = 201. Text and name types, the unknown type 8, a PID that is not in the log
// and a null PID all give 0.0.
TEST_F(KelvoHostCallbacksTest, NumbersComeFromTheLogInTheAskedUnits) {
  struct Case {
    const char* pid;
    int32_t type;
    int32_t units;
    double expected;
  };
  const Case cases[] = {
      {"RPM", kKelvoValueCurrent, 0, 2000.0},  {"RPM", kKelvoValueCurrent, 1, 201.0},
      {"RPM", kKelvoValueMinimum, 2, 1000.0},  {"RPM", kKelvoValueMinimum, 1, 100.5},
      {"RPM", kKelvoValueMaximum, 0, 3000.0},  {"RPM", kKelvoValueMaximum, 1, 301.5},
      {"RPM", kKelvoValueAverage, 0, 2000.0},  {"RPM", kKelvoValueAverage, 1, 201.0},
      {"RPM", kKelvoValueText, 1, 0.0},        {"RPM", kKelvoValueName, 1, 0.0},
      {"RPM", 8, 1, 0.0},                       {"MAF", kKelvoValueCurrent, 1, 0.0},
      {"MAF", kKelvoValueAverage, 0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(KelvoHostNumericValue(c.pid, c.type, c.units), c.expected)
        << c.pid << " type " << c.type << " units " << c.units;
  EXPECT_EQ(KelvoHostNumericValue(nullptr, kKelvoValueCurrent, 1), 0.0);
}

// Text follows the same units rule, with 3 giving English. A number is written without needless
// decimals, so 201.0 reads "201". A PID without a value or name, or a numeric type asked for as
// text, gives an empty string and not null, which EXPECT_STREQ would tell apart.
TEST_F(KelvoHostCallbacksTest, TextsComeFromTheSelectionAndTheLog) {
  struct Case {
    const char* pid;
    int32_t type;
    int32_t units;
    const char* expected;
  };
  const Case cases[] = {
      {"RPM", kKelvoValueText, 1, "201"},          {"RPM", kKelvoValueText, 0, "2000"},
      {"LOOP", kKelvoValueText, 1, "Geschlossen"}, {"LOOP", kKelvoValueText, 3, "Closed"},
      {"MAF", kKelvoValueText, 1, ""},             {"UNKNOWN", kKelvoValueName, 1, ""},
      {"UNKNOWN", kKelvoValueUnits, 0, ""},        {"RPM", kKelvoValueCurrent, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(KelvoHostTextValue(c.pid, c.type, c.units), c.expected) << c.pid << " type " << c.type;
}

// With one reply behind both functions, a returned pointer is good only until the next call to
// either. Each text is therefore compared before the next call, and callers must copy what they
// want to keep. A null caption comes back as an empty string.
TEST_F(KelvoHostCallbacksTest, BothTextSlotsShareOneReply) {
  const char* first = KelvoHostTextPassThrough("gauge caption");
  EXPECT_STREQ(first, "gauge caption");
  const char* second = KelvoHostTextValue("RPM", kKelvoValueText, 0);
  EXPECT_STREQ(second, "2000");
  EXPECT_STREQ(KelvoHostTextPassThrough(nullptr), "");
}

}  // namespace
