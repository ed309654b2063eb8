// A person's alerts on the Simulated Vehicle, from an empty home folder,
// with SDL's disk driver as the sound card: four alerts made in the
// "Alerts" tab, three seconds recorded (the matching alert sounds and
// bookmarks its first frame), silence as soon as the recording stops, the
// alerts kept in a configuration file, and the log played back.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/propgrid/propgrid.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/sound/SoundOutput.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/WavBytes.h"
#include "ui/diagnostics/AlertsFrame.h"

namespace {

constexpr int kAlertsRow = 21529;
const wxColour kWhite(255, 255, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0);

class AlertsWalkTest : public ProgramWalkTest {
 protected:
  AlertsFrame* OpenAlertsTab() {
    Frame()->ShowDiagnosticsPage();
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::DiagnosticsStart));
    EXPECT_NE(page, nullptr);
    if (!page || !page->GetPanel()) return nullptr;
    PressButton(page->GetPanel(), kAlertsRow);
    RunProgramFor(std::chrono::milliseconds(200));
    auto* tab = dynamic_cast<AlertsFrame*>(Frame()->GetToolWindow(ToolWindowKind::Alerts));
    EXPECT_EQ(Frame()->GetActiveChild(), tab);
    return tab;
  }
  // An alert made with the tab's buttons and settings grid.
  void AddAlert(AlertsFrame& tab, const char* name, const char* pid, bool metric, int op) {
    PressButton(&tab, AlertsFrame::kAddAlertId);
    wxPropertyGrid& grid = *tab.GetSettingsGrid();
    grid.ChangePropertyValue("AlertName", wxString(name));
    if (!pid) return;
    PressButton(&tab, AlertsFrame::kAddConditionId);
    grid.ChangePropertyValue("ConditionPid", wxString(pid));
    grid.ChangePropertyValue("MetricValue", metric);
    grid.ChangePropertyValue("ConditionOperator", op);
    grid.ChangePropertyValue("ConditionValue", wxString("0"));
  }
  std::vector<wxColour> Colours(AlertsFrame& tab) {
    std::vector<wxColour> colours;
    for (const wxTreeItemId& alert : tab.GetAlertItems()) colours.push_back(tab.GetTree()->GetItemBackgroundColour(alert));
    return colours;
  }
  // How many frames of the disk driver's output hold sound so far.
  size_t SoundFrames() {
    std::ifstream in(soundFile, std::ios::binary);
    int16_t frame[2];
    size_t count = 0;
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) count += frame[0] != 0;
    return count;
  }

  std::string soundFile;
};

TEST_F(AlertsWalkTest, AlertsSoundBookmarkAndComeBackWithTheConfiguration) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  // ECUs answering at a car's pace: the window sees every frame change.
  SetSimulatedVehicle("bus=can11; delay=20");
  soundFile = Home() + "/sound-card.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", soundFile.c_str(), 1);
  const std::vector<uint8_t> wav = MakeWav(44100 / 5, 8000, 44100, 2);
  const wxString wavPath = wxString::FromUTF8(Home()) + "/alarm.wav";
  wxFFile(wavPath, "wb").Write(wav.data(), wav.size());
  ASSERT_TRUE(StartConnected());

  AlertsFrame* tab = OpenAlertsTab();
  ASSERT_NE(tab, nullptr);
  AddAlert(*tab, "Running", "SAE.RPM", true, ALERT_OP_GREATER);
  wxPropertyGrid& grid = *tab->GetSettingsGrid();
  tab->GetTree()->SelectItem(tab->GetAlertItems()[0]);
  grid.ChangePropertyValue("PlaySound", true);
  grid.ChangePropertyValue("LoopSound", true);
  grid.ChangePropertyValue("AddBookmark", true);
  grid.ChangePropertyValue("SoundFileName", wavPath);
  AddAlert(*tab, "Never", "SAE.RPM", false, ALERT_OP_LESS);
  AddAlert(*tab, "Unknown", "SAE.NOPE", true, ALERT_OP_EQUAL);
  AddAlert(*tab, "Empty", nullptr, true, 0);
  EXPECT_TRUE(Frame()->GetConfigurationDocument()->IsModified());
  EXPECT_EQ(Colours(*tab), (std::vector<wxColour>{kYellow, kYellow, kYellow, kWhite}));

  // Recording: the alerts follow the frames, "Running" sounds and bookmarks
  // the first frame the window evaluates (the first of the log when the
  // window keeps up with the vehicle, a later one on a machine too busy to).
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  EXPECT_TRUE(RunProgramUntil([&] { return Colours(*tab) == std::vector<wxColour>{kGreen, kRed, kYellow, kWhite}; }));
  const uint32_t seenGreen = log.GetCurrentFrame();
  EXPECT_TRUE(GetProgramSoundOutput().IsPlaying());
  RunProgramFor(std::chrono::seconds(3));
  EXPECT_TRUE(GetProgramSoundOutput().IsPlaying());
  KeepScreenshot(GrabWindow(Frame()), "alerts_walk_recording");
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  // The worker's flag falls before the window has its "stopped" notice.
  EXPECT_TRUE(RunProgramUntil([] { return !GetProgramSoundOutput().IsPlaying(); }));
  EXPECT_GT(SoundFrames(), 44100u);

  ASSERT_GT(log.GetFrameCount(), 3u);
  ASSERT_EQ(log.GetBookmarkedFrames().GetCount(), 1u);
  const uint32_t bookmarked = *log.GetBookmarkedFrames().GetAt(0);
  EXPECT_LE(bookmarked, seenGreen);
  PidValue rpm;
  EXPECT_TRUE(log.GetFrameValue(bookmarked, "SAE.RPM", rpm) && rpm.metricValue > 0);
  EXPECT_EQ(log.GetBookmarkNote(bookmarked), "ALERT: Running");

  // The alerts travel with the configuration, their sound inside it.
  ConfigurationDocument& configuration = *Frame()->GetConfigurationDocument();
  const wxString configurationPath = wxString::FromUTF8(Home()) + "/alerts.cfg";
  ASSERT_TRUE(configuration.Save(configurationPath));
  wxRemoveFile(wavPath);
  {
    PersonAtScreen nobody({});
    ASSERT_TRUE(configuration.New());
    EXPECT_TRUE(tab->GetAlertItems().empty());
    ASSERT_TRUE(configuration.Open(configurationPath));
  }
  std::vector<std::string> names;
  for (const wxTreeItemId& alert : tab->GetAlertItems()) names.push_back(tab->GetRecord(alert)->alertName.utf8_string());
  EXPECT_EQ(names, (std::vector<std::string>{"Running", "Never", "Unknown", "Empty"}));
  const AlertRecord& running = *tab->GetRecord(tab->GetAlertItems()[0]);
  EXPECT_EQ(running.soundData, wav);
  EXPECT_TRUE(running.playSound && running.loopSound && running.addBookmark);
  EXPECT_EQ(tab->GetConditionItems(tab->GetAlertItems()[0]).size(), 1u);

  // Playback: "Running" matches and sounds again, and bookmarks nothing.
  const size_t heard = SoundFrames();
  Command(ID_PLAY);
  EXPECT_TRUE(RunProgramUntil([&] { return Colours(*tab).front() == kGreen && GetProgramSoundOutput().IsPlaying(); }));
  RunProgramFor(std::chrono::milliseconds(500));
  Command(ID_STOP);
  EXPECT_EQ(log.GetBookmarkedFrames().GetCount(), 1u);
  EXPECT_TRUE(RunProgramUntil([&] { return SoundFrames() > heard; }));

  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
