// The vector dashboard's value callbacks over the main window's data log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/textdlg.h>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/GuiTest.h"
#include "ui/designer/KelvoFileDialogs.h"
#include "ui/designer/KelvoHostCallbacks.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/Kelvoboard.h"
#include "tests/support/ProgramObjects.h"

namespace {

// As the program's entry does, before the application object starts.
const bool g_hostInstallerSet = (SetVectorDashboardHostInstaller(InstallVectorDashboardCallbacks), true);

// Frames with RPM 1000, 2000 and 3000 (metric a tenth) and a text PID; the
// current frame is 1.
class KelvoHostCallbacksTest : public testing::Test {
 protected:
  // Fills the application's one log afresh for each test. The skip comes before the log is
  // touched, since the log is only there once the shell has started.
  void SetUp() override {
    ASSERT_TRUE(g_hostInstallerSet);
    SKIP_WITHOUT_SHELL();
    LogFileDocument& log = *GetLogFileDocument();
    log.Clear();
    for (uint32_t i = 0; i < 3; ++i) {
      log.BeginFrame(1000 * (i + 1));
      PidValue rpm;
      rpm.uniqueId = "RPM";
      rpm.valueType = PID_VALUE_TYPE_NUMBER;
      // Frame 0 holds 1000 and 100.5, frame 1 holds 2000 and 201, frame 2 holds 3000 and 301.5.
      // The metric value is not an exact tenth, so English and metric cannot be mixed up
      // unnoticed.
      rpm.englishValue = 1000.0 * (i + 1);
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
    // Frames count from 0, so this is the second one; the third holds values that must not show up
    // in the results.
    log.SetCurrentFrame(1);
  }
  void TearDown() override {
    // This runs after a skipped SetUp too, when there is no shell and so no log to clear.
    if (IsShellStarted()) GetLogFileDocument()->Clear();
  }
};

TEST_F(KelvoHostCallbacksTest, NumbersComeFromTheLogInTheAskedUnits) {
  struct Case {
    const char* pid;
    int32_t type;
    int32_t units;
    double expected;
  };
  // In these cases units 1 gives the metric value, 0 and 2 the English one. The averages take in
  // frames 0 and 1: (1000 + 2000) / 2 = 1500 and (100.5 + 201) / 2 = 150.75. A type that is no
  // number, the type 8 and a PID missing from the log each give 0.
  const Case cases[] = {
      {"RPM", kKelvoValueCurrent, 0, 2000.0},  {"RPM", kKelvoValueCurrent, 1, 201.0},
      {"RPM", kKelvoValueMinimum, 2, 1000.0},  {"RPM", kKelvoValueMinimum, 1, 100.5},
      // The statistics are those of the frames up to the current one.
      {"RPM", kKelvoValueMaximum, 0, 2000.0},  {"RPM", kKelvoValueMaximum, 1, 201.0},
      {"RPM", kKelvoValueAverage, 0, 1500.0},  {"RPM", kKelvoValueAverage, 1, 150.75},
      {"RPM", kKelvoValueText, 1, 0.0},        {"RPM", kKelvoValueName, 1, 0.0},
      {"RPM", 8, 1, 0.0},                       {"MAF", kKelvoValueCurrent, 1, 0.0},
      {"MAF", kKelvoValueAverage, 0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(KelvoHostNumericValue(c.pid, c.type, c.units), c.expected)
        << c.pid << " type " << c.type << " units " << c.units;
  EXPECT_EQ(KelvoHostNumericValue(nullptr, kKelvoValueCurrent, 1), 0.0);
}

TEST_F(KelvoHostCallbacksTest, TextsComeFromTheSelectionAndTheLog) {
  struct Case {
    const char* pid;
    int32_t type;
    int32_t units;
    const char* expected;
  };
  // A number is written without needless decimals, 201.0 as "201". Units 3 again means English.
  // Whatever cannot be answered with a text, such as the current value, gives an empty string and
  // not null.
  const Case cases[] = {
      {"RPM", kKelvoValueText, 1, "201"},          {"RPM", kKelvoValueText, 0, "2000"},
      {"LOOP", kKelvoValueText, 1, "Geschlossen"}, {"LOOP", kKelvoValueText, 3, "Closed"},
      {"MAF", kKelvoValueText, 1, ""},             {"UNKNOWN", kKelvoValueName, 1, ""},
      {"UNKNOWN", kKelvoValueUnits, 0, ""},        {"RPM", kKelvoValueCurrent, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(KelvoHostTextValue(c.pid, c.type, c.units), c.expected) << c.pid << " type " << c.type;
}

TEST_F(KelvoHostCallbacksTest, BothTextSlotsShareOneReply) {
  // The reply is shared, so a later call may overwrite the text an earlier pointer leads to. Each
  // result is therefore checked before the next call.
  const char* first = KelvoHostTextPassThrough("gauge caption");
  EXPECT_STREQ(first, "gauge caption");
  const char* second = KelvoHostTextValue("RPM", kKelvoValueText, 0);
  EXPECT_STREQ(second, "2000");
  EXPECT_STREQ(KelvoHostTextPassThrough(nullptr), "");
}

TEST_F(KelvoHostCallbacksTest, StartUpInstallsTheHostFunctionsInTheEngine) {
  // The test installs nothing itself: the table was filled at start-up through the installer
  // registered ahead of the application object.
  const KelvoHostCallbacks& table = Kelvo_GetHostCallbacks();
  EXPECT_EQ(&KelvoHostTextPassThrough, table.textPassThrough);
  EXPECT_EQ(&KelvoHostTextValue, table.textValue);
  EXPECT_EQ(&KelvoHostNumericValue, table.numericValue);
  // The cast gives null both for a missing prompt and for one of another class, so this one check
  // covers the two.
  EXPECT_NE(nullptr, dynamic_cast<KelvoFileDialogs*>(Kelvo_GetFilePrompt()));
}

// The password prompt and its error box as the engine shows them when the
// vector dashboard tab opens a file with an open password.
TEST_F(KelvoHostCallbacksTest, AProtectedDashboardAsksForItsPasswordInADialog) {
  streamtest::ScratchDir dir;
  Kelvoboard source;
  ASSERT_TRUE(source.SetOpenPassword("right"));
  const std::string path = dir.Path("protected.vgz");
  ASSERT_TRUE(Kelvo_SaveDashboardFile(&source, path.c_str()));
  // Makes the action that types a password into the prompt. The cast is to a reference, so a
  // dialog of another kind throws instead of being passed over.
  const auto enter = [](const char* text) {
    return [text](wxDialog& dialog) { dynamic_cast<wxTextEntryDialog&>(dialog).SetValue(text); };
  };
  {
    ModalDialogAnswers answers({{"This Dashboard Requires a Password", wxID_OK, enter("right")}});
    std::unique_ptr<Kelvoboard> board(Kelvo_LoadDashboardFile(path.c_str()));
    EXPECT_NE(nullptr, board);
    EXPECT_EQ(1u, answers.Seen().size());
  }
  // Cancelling and a wrong password end alike: a second dialog reports the invalid password, and
  // the load returns null, which leaves nothing to free.
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "wrong");
    ModalDialogAnswers answers({{"This Dashboard Requires a Password", cancel ? wxID_CANCEL : wxID_OK, enter("wrong")},
                                {"Invalid Password!", wxID_OK}});
    EXPECT_EQ(nullptr, Kelvo_LoadDashboardFile(path.c_str()));
    ASSERT_EQ(2u, answers.Seen().size());
    EXPECT_EQ("Error\nInvalid Password!", answers.Seen()[1]);
  }
  // A busy cursor shown during a load has to be taken back on each of the three ways out: loaded,
  // wrong password and cancelled.
  EXPECT_FALSE(wxIsBusy());
}

}  // namespace
