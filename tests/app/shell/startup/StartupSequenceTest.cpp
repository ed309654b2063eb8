// The main window's start-up sequence as the program runs it with an empty
// home folder: the vehicle database, the vehicle question, the worker, the
// help books, the system information, the plug-in commands; and the
// database's three attempts on a path that cannot be opened.
#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/html/helpctrl.h>
#include <wx/timer.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StartupTestEnvironment.h"
#include "app/worker/Obd2Thread.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/MainCommands.h"
#include "app/shell/StartupSequence.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YTime.h"
#include "tests/support/ProgramObjects.h"

namespace {

VexdralFrame& Frame() { return *GetMainFrame(); }

TEST(StartupSequence, OpensTheDatabaseInTheDataFolderAndAsksForAVehicle) {
  SKIP_WITHOUT_PROGRAM();
  EXPECT_TRUE(std::filesystem::is_regular_file(HomeFolder() + "/data/vexdral/qmk_tarnvik.vdb"));
  ASSERT_NE(nullptr, Frame().GetVehicleManager());
  EXPECT_TRUE(Frame().GetVehicleManager()->GetDatabase().IsOpen());
  // A first start: no vehicle yet, so the question and then the vehicle list.
  const std::vector<std::string> calls = {"SelectVehicle(-1)", "ShowVehicleManagerDialog(true)"};
  EXPECT_EQ(calls, VehicleManagerCalls());
  ASSERT_EQ(2u, StartupDialogs().size());
  EXPECT_EQ(0u, StartupDialogs()[0].find("Select Vehicle\nYou have not yet selected a vehicle."))
      << StartupDialogs()[0];
  EXPECT_EQ("Vehicle Connection", StartupDialogs()[1]);
}

TEST(StartupSequence, StartsWithANewConfigurationOfTheFiveDefaultPids) {
  SKIP_WITHOUT_PROGRAM();
  ConfigurationDocument* configuration = Frame().GetConfigurationDocument();
  ASSERT_NE(nullptr, configuration);
  EXPECT_TRUE(configuration->IsUntitled());
  EXPECT_FALSE(configuration->IsModified());
  EXPECT_EQ(5u, GetPidSelection()->GetSelectedPidList().GetCount());
  EXPECT_EQ(0u, Frame().GetConfigurationHost().GetDashboardTabCount());
}

TEST(StartupSequence, StartsTheWorkerAndOpensBothHelpBooks) {
  SKIP_WITHOUT_PROGRAM();
  EXPECT_TRUE(Obd2Thread::IsRunning());
  for (wxHtmlHelpController* help : {Frame().GetCommands().GetProductHelp(), Frame().GetCommands().GetScriptApiHelp()}) {
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(1u, help->GetHelpData()->GetBookRecArray().size());
  }
}

TEST(StartupSequence, LogsTheSystemInformation) {
  SKIP_WITHOUT_PROGRAM();
  const std::string log = wxGetApp().GetTechnicalLog().GetText();
  const std::string lines[] = {
      wxString(wxVERSION_STRING).utf8_string(),
      "OS directory: /\n",
      " Disk Total Bytes, ",
      "argc: 1\n",
      "argv[0]: app_shell_startup_tests\n",
      "Home Directory: " + HomeFolder() + "\n",
      "App name: vexdral\n",
      "Vendor name: The Vexdral developers\n",
      "Class name: VexdralApp\n",
      "Screen Size: 1600x1200\n",
  };
  for (const std::string& line : lines) EXPECT_NE(std::string::npos, log.find(line)) << line;
  // Written before the system information, once the window has painted.
  EXPECT_EQ(std::string::npos, log.find("no paint within")) << log;
}

// Records each dialog's text and the monotonic time it appeared at.
class TimedDialogs : public wxModalDialogHook {
 public:
  TimedDialogs() { Register(); }
  ~TimedDialogs() override { Unregister(); }
  std::vector<std::pair<std::string, int64_t>> seen;
  std::function<void()> onSeen;

 protected:
  int Enter(wxDialog* dialog) override {
    std::string text = dialog->GetTitle().utf8_string();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) text += "\n" + box->GetMessage().utf8_string();
    seen.emplace_back(text, YTimeGetMonotonicMs());
    if (onSeen) onSeen();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Ends an event loop after a time, should nothing else end it.
class LoopLimit : public wxTimer {
 public:
  LoopLimit(wxEventLoopBase& loop, int ms) : m_loop(loop) { StartOnce(ms); }
  void Notify() override { m_loop.ScheduleExit(); }

 private:
  wxEventLoopBase& m_loop;
};

// The attempts wait on a timer: the window keeps handling its events, and
// the error names the file and the system's reason.
TEST(StartupSequence, UnusableDatabasePathShowsTheErrorAfterThreeAttempts) {
  SKIP_WITHOUT_PROGRAM();
  AppSettings& settings = *GetAppSettings();
  const wxString kept = settings.GetVehicleDatabasePath();
  // A folder is no database file.
  settings.SetVehicleDatabasePath(wxString::FromUTF8(HomeFolder()));
  VehicleManagerCalls().clear();
  TimedDialogs dialogs;
  bool handledMeanwhile = false;
  const int64_t start = YTimeGetMonotonicMs();
  Frame().GetStartupSequence().OpenVehicleDatabase();
  EXPECT_TRUE(dialogs.seen.empty()) << "the first failure blocked until the last";
  EXPECT_TRUE(Frame().GetStartupSequence().IsWaitingForDatabase());
  Frame().CallAfter([&] { handledMeanwhile = dialogs.seen.empty(); });
  // The window's own loop runs until the error box, or a limit.
  wxGUIEventLoop loop;
  dialogs.onSeen = [&loop] { loop.ScheduleExit(); };
  LoopLimit limit(loop, 30000);
  loop.Run();
  settings.SetVehicleDatabasePath(kept);
  EXPECT_TRUE(handledMeanwhile);
  ASSERT_EQ(1u, dialogs.seen.size());
  const std::string& box = dialogs.seen[0].first;
  EXPECT_EQ(0u, box.find("Error\nFailed to open vehicle manager database! Error: ")) << box;
  EXPECT_NE(std::string::npos, box.find("File: " + HomeFolder() + "\nReason: Is a directory")) << box;
  // A second between attempts.
  EXPECT_GE(dialogs.seen[0].second - start, 2000);
  EXPECT_FALSE(Frame().GetVehicleManager()->GetDatabase().IsOpen());
  // The last vehicle is still selected; nobody is asked to choose one.
  EXPECT_EQ(std::vector<std::string>{"SelectVehicle(-1)"}, VehicleManagerCalls());
}

TEST(StartupSequence, PostsOneLoadCommandPerConfiguredPlugin) {
  const std::vector<std::vector<wxString>> cases = {{}, {"/opt/plugins/a.so"}, {"/opt/b.so", "/opt/a.so"}};
  for (const std::vector<wxString>& paths : cases) {
    AppSettings settings;
    settings.ResetToDefaults("pyroltj2534_global_config_settings");
    wxArrayString list;
    for (const wxString& path : paths) list.Add(path);
    settings.SetPluginPaths(list);
    const std::vector<ObdCmdLoadPluginEvent> commands = StartupSequence::MakePluginLoadCommands(settings);
    ASSERT_EQ(paths.size(), commands.size());
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(paths[i], commands[i].GetPluginPath());
  }
}

}  // namespace
