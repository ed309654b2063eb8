// A person's two-hour log (144,000 frames of 50 PIDs, written beforehand
// as the shared two-hour .lgf) through every logging window: opened from
// disk through Open Log File, the frame slider dragged to ten places with
// the data view in front, a minute of log time played at about ten times
// real time, every column exported and read with pandas, the log stored in
// the vehicle database, opened again from the log file manager and closed.
// The program's peak resident memory meanwhile grows by less than three
// times the file's size.
#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataViewCells.h"
#include "ExportSteps.h"
#include "ProgramWalk.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "app/logging/SaveLogFileDialog.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "tests/app/WindowShot.h"
#include "tests/engine/logfile/TwoHourLog.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/LogFileManagerDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

namespace big = two_hour_log;

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when absent.
uint64_t StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1));
  return 0;
}

// Starts the peak resident size (VmHWM) again from the present size.
bool ResetPeakResident() { return bool(std::ofstream("/proc/self/clear_refs") << "5"); }

// The frame whose scan last gave the PID a value, at or before frame.
uint32_t LastScanOf(const std::vector<uint8_t>& kinds, uint32_t frame, uint32_t pid) {
  while (frame > 0 && kinds[frame] != 0 && kinds[frame] != big::Priority(pid)) --frame;
  return frame;
}

class BigLogWalkTest : public ProgramWalkTest {
 protected:
  void TearDown() override {
    SetLogFileDialogAnswerForTesting({});
    ProgramWalkTest::TearDown();
  }
  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }
};

TEST_F(BigLogWalkTest, OpenSlidePlayExportStoreAndReopenTwoHours) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  const std::string path = Home() + "/two-hours.lgf";
  ASSERT_EQ(big::WriteTwoHourLog(path), 0u);
  const uint64_t fileKb = std::filesystem::file_size(path) / 1024;
  const std::vector<uint8_t> kinds = big::FrameKinds();
  AddVehicleBeforeStart();
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  auto* view = dynamic_cast<DataViewFrame*>(Frame()->GetToolWindow(ToolWindowKind::DataView));
  auto* panel = dynamic_cast<LogFileControlPanel*>(Frame()->GetDataControlPanel());
  ASSERT_TRUE(view && panel);
  Frame()->ShowChildFrame(view);
  RunProgramFor(std::chrono::milliseconds(200));
  ASSERT_TRUE(ResetPeakResident());
  const uint64_t startKb = StatusKb("VmRSS");
  // The peak's growth after each step, for the failure's message.
  std::string peaks;
  const auto notePeak = [&](const char* step) {
    peaks += std::string(step) + " " + std::to_string(StatusKb("VmHWM") - startKb) + " kB; ";
  };

  // Logging -> Open Log File, Load From File.
  SetLogFileDialogAnswerForTesting([&](bool save, const wxString&, const wxString&, wxString& chosen) {
    EXPECT_FALSE(save);
    chosen = wxString::FromUTF8(path);
    return int(wxID_OK);
  });
  {
    PersonAtScreen person({{"Log File Manager", wxID_NONE,
                            [](wxDialog& dialog) { PressButton(&dialog, LogFileManagerDialog::kLoadFromFileId); }}});
    Command(ID_OPEN_LOG_FILE);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Log File Manager"});
  }
  ASSERT_EQ(Log().GetFrameCount(), big::kFrames);
  EXPECT_EQ(Frame()->GetLogFileController()->GetFileName(), wxString::FromUTF8(path));
  RunProgramFor(std::chrono::milliseconds(300));
  KeepScreenshot(GrabWindow(Frame()), "big_log_walk_opened");
  notePeak("opened");

  // Ten places along the slider: the data view shows each place's frame,
  // the priority 2 and 3 PIDs with the value of the frame that last
  // scanned them.
  wxGrid* grid = view->GetGrid();
  for (uint32_t place = 0; place < 10; ++place) {
    const uint32_t frame = place * (big::kFrames - 1) / 9;
    DragSlider(panel, int(frame));
    ASSERT_EQ(Log().GetCurrentFrame(), frame);
    const CellTexts cells = GridCells(grid);
    EXPECT_EQ(cells, ExpectedDataViewCells(Log())) << frame;
    ASSERT_EQ(cells.size(), big::kPids) << frame;
    for (uint32_t pid : {0u, big::kFirstPriority2, big::kFirstPriority3}) {
      EXPECT_EQ(cells[pid][kPidColumn], big::PidId(pid));
      EXPECT_EQ(std::stod(cells[pid][kValueColumn]), big::EnglishValue(LastScanOf(kinds, frame, pid), pid))
          << frame << " " << pid;
    }
  }
  KeepScreenshot(GrabWindow(Frame()), "big_log_walk_last_place");
  notePeak("slid");

  // A minute of log time at about ten times real time (step 6, x11.4),
  // from the middle; the data view follows.
  GetAppSettings()->SetPlaybackSpeed(6);
  GetAppSettings()->SetLoopPlayback(false);
  DragSlider(panel, int(big::kFrames / 2));
  const uint64_t playedFrom = Log().GetFrameElapsedTime(Log().GetCurrentFrame());
  Command(ID_PLAY);
  ASSERT_TRUE(Frame()->GetPlaybackController().IsRunning());
  EXPECT_TRUE(RunProgramUntil([&] { return Log().GetFrameElapsedTime(Log().GetCurrentFrame()) >= playedFrom + 60000; },
                              std::chrono::seconds(60)));
  Command(ID_STOP);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(Frame()->GetPlaybackController().IsRunning());
  EXPECT_EQ(GridCells(grid), ExpectedDataViewCells(Log()));
  EXPECT_EQ(panel->GetSlider()->GetValue(), int(Log().GetCurrentFrame()));
  KeepScreenshot(GrabWindow(Frame()), "big_log_walk_played");
  notePeak("played");

  // Every column exported: one row per frame, the PIDs' own values.
  const std::string csv = Home() + "/two-hours.csv";
  const std::vector<std::string> items = ExportAllColumns(csv, "big_log_walk_export");
  {
    const nlohmann::json read = ReadWithPandas(csv, big::PidId(0) + "/mph");
    ASSERT_TRUE(read.is_object()) << "pandas could not read " << csv;
    EXPECT_EQ(read["rows"], big::kFrames);
    EXPECT_EQ(read["columns"].size(), items.size() + 1);
    const nlohmann::json& values = read["values"][big::PidId(0) + "/mph"];
    ASSERT_EQ(values.size(), big::kFrames);
    for (uint32_t frame = 0; frame < big::kFrames; frame += 997)
      EXPECT_DOUBLE_EQ(values[frame].get<double>(), big::EnglishValue(LastScanOf(kinds, frame, 0), 0)) << frame;
  }
  std::filesystem::remove(csv);
  notePeak("exported");

  // Stored in the vehicle database with the vehicle, then opened again from
  // the manager.
  {
    PersonAtScreen person({{"Save Log File", wxID_NONE,
                            [](wxDialog& dialog) {
                              TypeInto(dialog, SaveLogFileDialog::kNameId, "Two hours");
                              PressButton(&dialog, wxID_OK);
                            }},
                           {"Select a Vehicle", wxID_OK,
                            [](wxDialog& dialog) { dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0); }}});
    Command(ID_SAVE_LOG_FILE_AS);
    EXPECT_EQ(person.Seen(), (std::vector<std::string>{"Save Log File", "Select a Vehicle"}));
  }
  LogFileController& controller = *Frame()->GetLogFileController();
  ASSERT_TRUE(controller.IsStoredInDatabase());
  EXPECT_FALSE(controller.IsModified());
  notePeak("stored");
  {
    PersonAtScreen person({{"Log File Manager", wxID_NONE, [](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFileManagerDialog&>(shown);
                              wxListCtrl* list = dialog.GetList();
                              EXPECT_EQ(list->GetItemCount(), 1);
                              if (list->GetItemCount() != 1) return PressButton(&dialog, wxID_CANCEL);
                              EXPECT_EQ(list->GetItemText(0, 0), "Two hours");
                              list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                              dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                              KeepScreenshot(GrabWindow(&dialog), "big_log_walk_manager");
                              PressButton(&dialog, LogFileManagerDialog::kLoadId);
                            }}});
    Command(ID_LOG_FILE_MANAGER);
  }
  EXPECT_EQ(controller.GetFileName(), "Two hours");
  ASSERT_EQ(Log().GetFrameCount(), big::kFrames);
  EXPECT_FALSE(controller.IsModified());
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(GridCells(grid), ExpectedDataViewCells(Log()));
  notePeak("reopened");

  // Closed: New asks nothing of an unmodified log.
  {
    PersonAtScreen nobody({});
    Command(ID_NEW_LOG_FILE);
    EXPECT_TRUE(nobody.Seen().empty());
  }
  EXPECT_EQ(Log().GetFrameCount(), 0u);
  RunProgramFor(std::chrono::milliseconds(300));
  const uint64_t peakKb = StatusKb("VmHWM");
  RecordProperty("file_kb", std::to_string(fileKb));
  RecordProperty("peak_growth_kb", std::to_string(peakKb - startKb));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // AddressSanitizer holds freed blocks in its quarantine (256 MB) and pads
  // every block, ThreadSanitizer keeps shadow memory several times the size
  // of every byte touched: the peak is not the program's own there.
  constexpr bool kPeakIsTheProgramsOwn = false;
#else
  constexpr bool kPeakIsTheProgramsOwn = true;
#endif
  if (kPeakIsTheProgramsOwn)
    EXPECT_LT(peakKb - startKb, 3 * fileKb)
        << "peak " << peakKb << " kB, at the start " << startKb << " kB; growth after each step: " << peaks;

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
