// A person's logs from an empty home folder: a vehicle made through the
// vehicle dialogs, five seconds recorded from the Simulated Vehicle, a
// bookmark on frame 10, the log stored in the vehicle database as "Morning
// run", a second recording autosaved by New, and "Morning run" opened again
// and monitored over (paused on the way), which leaves it as it was: exit
// asks nothing about it.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/events/VexdralEvents.h"
#include "app/logging/AddBookmarkDialog.h"
#include "app/logging/LogFileController.h"
#include "app/logging/RecordingJournal.h"
#include "app/logging/SaveLogFileDialog.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/worker/Obd2Thread.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YMemoryStream.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr char kVin[] = "1HGCM82633A004352";

class LogWalkTest : public ProgramWalkTest {
 protected:
  TarnvikDatabase& Vehicles() { return GetVehicleManager()->GetDatabase(); }
  void RecordFor(std::chrono::milliseconds duration) {
    Command(ID_RECORD);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
    RunProgramFor(duration);
    Command(ID_STOP);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  }
  // The stored log of the row, read back.
  std::unique_ptr<LogFileV4> StoredLog(int32_t key) {
    std::unique_ptr<YMemoryStream> data;
    auto log = std::make_unique<LogFileV4>();
    EXPECT_EQ(Vehicles().GetLogFileData(uint32_t(key), data), TARNVIK_SUCCESS);
    if (data) EXPECT_EQ(log->Read(data.get(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
    return log;
  }
  std::vector<std::string> StoredNames() {
    YArrayUint32 keys;
    Vehicles().GetLogFileList(keys);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < keys.GetCount(); ++i) {
      uint32_t vehicle = 0;
      uint64_t time = 0, size = 0;
      YString name, comment;
      Vehicles().GetLogFileInfo(*keys.GetAt(i), vehicle, name, time, comment, size);
      names.push_back(name.c_str());
    }
    return names;
  }

  EventCounter notifications;
};

TEST_F(LogWalkTest, RecordBookmarkStoreAutosaveAndReopen) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  {
    int loads = 0;
    ASSERT_TRUE(StartConnected({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_NONE,
         CreateAndChoose("Accord", [&] { loads = notifications.Count(EVT_OBD_PARAMETER_SET_LOADED); })},
        {"Vehicle Settings", wxID_NONE, FillIn({"2007", "Honda", "Accord", "Sedan", "O'Brien", ""})},
        {"Vehicle Connection", wxID_NONE,
         [&](wxDialog& dialog) {
           EXPECT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_PARAMETER_SET_LOADED) > loads; }));
           PressButton(&dialog, wxID_OK);
         }},
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    }));
  }
  const int32_t vehicle = GetVehicleManager()->GetCurrentVehicleKey();
  ASSERT_GE(vehicle, 0);

  RecordFor(std::chrono::seconds(5));
  LogFileController& log = *Frame()->GetLogFileController();
  LogFileDocument& document = log.GetDocument();
  const uint32_t frames = document.GetFrameCount();
  ASSERT_GT(frames, 10u);

  // F6 on frame 10.
  document.SetCurrentFrame(10);
  Frame()->RefreshAllChildFrames(false);
  EXPECT_TRUE(MenuItemEnabled(ID_ADD_BOOKMARK));
  EXPECT_TRUE(Frame()->GetMenuBar()->FindItem(ID_ADD_BOOKMARK)->GetItemLabel().EndsWith("\tF6"));
  {
    PersonAtScreen person({{"Add Bookmark", wxID_NONE, [](wxDialog& dialog) {
                              KeepScreenshot(GrabWindow(&dialog), "log_walk_add_bookmark");
                              TypeInto(dialog, AddBookmarkDialog::kNotesId, "first stop");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_ADD_BOOKMARK);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Add Bookmark"});
  }
  EXPECT_TRUE(document.IsBookmarkFrame(10));
  EXPECT_EQ(document.GetBookmarkNote(10), "first stop");
  EXPECT_FALSE(MenuItemEnabled(ID_ADD_BOOKMARK));

  // Save As, "&Save" with the name typed.
  {
    PersonAtScreen person({{"Save Log File", wxID_NONE, [](wxDialog& dialog) {
                              TypeInto(dialog, SaveLogFileDialog::kNameId, "Morning run");
                              dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                              KeepScreenshot(GrabWindow(&dialog), "log_walk_save_log_file");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  ASSERT_TRUE(log.IsStoredInDatabase());
  EXPECT_FALSE(log.IsModified());
  EXPECT_EQ(log.GetFileName(), "Morning run");
  EXPECT_EQ(log.GetDatabaseVehicleKey(), vehicle);
  const int32_t morningRun = log.GetDatabaseLogKey();
  {
    const std::unique_ptr<LogFileV4> stored = StoredLog(morningRun);
    EXPECT_EQ(stored->GetFrameCount(), frames);
    EXPECT_STREQ(stored->GetVin().c_str(), "1HGCM82633Axxxxxx");
    EXPECT_STREQ(stored->GetExtraInfoString("vehicle_make").c_str(), "Honda");
  }

  // With autosave on, New after a recording stores it without a question.
  GetAppSettings()->SetAutoSaveNewLogFiles(true);
  RecordFor(std::chrono::seconds(3));
  EXPECT_TRUE(log.IsUntitled());
  EXPECT_TRUE(log.IsModified());
  {
    PersonAtScreen nobody({});
    Command(ID_NEW_LOG_FILE);
    EXPECT_TRUE(nobody.Seen().empty());
  }
  const std::vector<std::string> names = StoredNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Morning run");
  EXPECT_EQ(names[1].rfind("Autosaved log file #1 from ", 0), 0u) << names[1];
  EXPECT_EQ(GetAppSettings()->GetNextAutoSaveLogFileNumber(), 2u);

  // "Morning run" again, as the log manager opens it.
  ASSERT_TRUE(Frame()->GetPlaybackController().OpenLogFileFromDatabase(morningRun));
  EXPECT_EQ(document.GetFrameCount(), frames);
  EXPECT_EQ(document.GetBookmarkNote(10), "first stop");
  EXPECT_EQ(document.GetBookmarkedFrames().GetCount(), 1u);
  EXPECT_EQ(document.GetVin(), "1HGCM82633Axxxxxx");
  EXPECT_EQ(log.GetFileName(), "Morning run");
  EXPECT_FALSE(log.IsModified());
  RunProgramFor(std::chrono::milliseconds(300));
  KeepScreenshot(GrabWindow(Frame()), "log_walk_reopened");

  // Monitoring over it shows live values; the log keeps its frames, start
  // time and modified flag, and shows its own frame 0 again afterwards.
  const uint64_t start = document.GetStartTime();
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  RunProgramFor(std::chrono::milliseconds(800));
  Command(ID_PAUSE);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingPaused(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingPaused(); }));
  RunProgramFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(log.IsModified());
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(log.IsModified());
  EXPECT_EQ(document.GetFrameCount(), frames);
  EXPECT_EQ(document.GetStartTime(), start);
  EXPECT_EQ(document.GetCurrentFrame(), 0u);
  ASSERT_GT(document.GetCurrentValueCount(), 0u);
  for (uint32_t n = 0; n < document.GetFrameValueCount(0); ++n) {
    PidValue value, shown, maximum;
    ASSERT_TRUE(document.GetFrameValueAt(0, n, value));
    const wxString id = wxString::FromUTF8(value.uniqueId.c_str());
    ASSERT_TRUE(document.GetCurrentValue(id, shown)) << id;
    EXPECT_EQ(shown.metricValue, value.metricValue) << id;
    if (value.valueType != PID_VALUE_TYPE_NUMBER) continue;
    ASSERT_TRUE(document.GetMaximumValue(id, maximum)) << id;
    EXPECT_EQ(maximum.metricValue, value.metricValue) << id << ": the statistics of frame 0 alone";
  }

  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
    EXPECT_EQ(CountContaining(leaving.Seen(), "log file"), 0u);
  }
}

// The program killed while it records (run as a process of its own): the
// next start offers the recording back before anything else, and Yes shows
// every frame that was recorded up to a second before the kill, as a new
// log that is not saved. Hidden files that killed saves left in the
// program's folders are gone after the start; No at the exit's question
// drops the recovered log and its journal.
TEST_F(LogWalkTest, AKilledRecordingIsOfferedBackAtTheNextStart) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  ASSERT_EQ(RunAgain("LogWalkTest.DISABLED_RecordUntilKilled"), 128 + SIGKILL);
  uint32_t recorded = 0;
  std::ifstream(Home() + "/frames-before-kill") >> recorded;
  ASSERT_GT(recorded, 10u);
  const std::string journal = GetRecordingJournalPath();
  ASSERT_TRUE(std::filesystem::exists(journal));
  const std::vector<std::string> leftovers = {Home() + "/.config/vexdral/.save-0badcafe.tmp",
                                              Home() + "/.local/share/vexdral/.save-12345678.tmp"};
  for (const std::string& leftover : leftovers) std::ofstream(leftover) << "half a save";

  {
    PersonAtScreen person({{"A recording was interrupted: recover it?", wxID_YES}, {"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    // The connection dialog follows the recovery once the start has run on;
    // on a busy machine that takes longer than a moment.
    RunProgramUntil([&] { return person.Seen().size() >= 2u; });
    ASSERT_EQ(person.Seen().size(), 2u);
    EXPECT_NE(person.Seen()[0].find("A recording was interrupted: recover it?"), std::string::npos);
  }
  LogFileController& log = *Frame()->GetLogFileController();
  EXPECT_GE(log.GetDocument().GetFrameCount(), recorded);
  EXPECT_TRUE(log.IsModified());
  EXPECT_TRUE(log.IsUntitled());
  EXPECT_TRUE(MenuItemEnabled(ID_SAVE_LOG_FILE));
  for (const std::string& leftover : leftovers) EXPECT_FALSE(std::filesystem::exists(leftover)) << leftover;
  KeepScreenshot(GrabWindow(Frame()), "log_walk_recovered");

  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
    EXPECT_EQ(leaving.Seen().size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// Run by the walk above in a process of its own, on its home: connected to
// the simulated vehicle it records, notes how many frames it has, records
// on for longer than the journal waits to reach the file, and is killed.
TEST_F(LogWalkTest, DISABLED_RecordUntilKilled) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the recovery walk's killed recording";
  ASSERT_TRUE(StartConnected());
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  std::ofstream(Home() + "/frames-before-kill") << Frame()->GetLogFileController()->GetDocument().GetFrameCount();
  RunProgramFor(std::chrono::milliseconds(1500));
  ::raise(SIGKILL);
}

}  // namespace
