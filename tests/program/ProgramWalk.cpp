/*
 * Drives the real program inside a test process and answers its modal dialogs from scripted steps.
 * A fixture points the environment at a temporary home and edits settings there before the toolkit
 * starts; the start-up then runs while a PersonAtScreen, hooked into wx's modal dialogs, matches
 * them by text. Waiting is done by RunProgramUntil, which pumps events between checks of a
 * condition, so the worker's results reach the windows. Event filters observe without consuming.
 * The order matters: settings first, then start, then commands, then one exit, since the toolkit
 * starts once per process.
 */
#include "ProgramWalk.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

#include "app/base/AppIdentity.h"
#include "app/events/VexdralEvents.h"
#include "app/logging/LogFileController.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "program/ProgramWindows.h"
#include "app/worker/Obd2Thread.h"
#include "app/base/CommandIds.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/status/StatusDialog.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/Keyboard.h"
#include "tests/support/WxAssert.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {
// Carries the first run's home folder to the process RunAgain starts; its mere presence is what
// marks a second run.
constexpr char kSecondRunHome[] = "VEXDRAL_WALK_SECOND_RUN_HOME";
// The toolkit starts once per process.
bool g_programStarted = false;
constexpr int kModelColumn = 2;  // of the vehicle list

// Picks the entry once the worker's list holds it.
void PickWhenListed(wxDialog& dialog, int id, const wxString& entry) {
  auto* box = dynamic_cast<wxComboBox*>(dialog.FindWindow(id));
  // Pumping events here, from inside the dialog's own action, lets the worker's list arrive while
  // the dialog stays up. The wait uses the default limit of 30 seconds.
  EXPECT_TRUE(RunProgramUntil([&] { return box->FindString(entry) != wxNOT_FOUND; })) << entry;
  box->SetValue(entry);
}
}  // namespace

void TypeInto(wxDialog& dialog, int id, const wxString& text) {
  // A cross cast: wxTextEntry is a separate base from wxWindow, so one helper serves text controls
  // and combo boxes alike.
  dynamic_cast<wxTextEntry*>(dialog.FindWindow(id))->SetValue(text);
}

PersonStep FileDialogStep(const std::string& message, const std::string& path) {
  // The empty text part is found in every dialog text, so this step takes whatever reaches it.
  // Place it last in a list, or the steps after it are not reached.
  return {"", wxID_OK, [message, path](wxDialog& dialog) {
            // Another dialog in its place fails the step by its title, and
            // the person closes it as asked.
            auto* shown = dynamic_cast<wxFileDialog*>(&dialog);
            if (!shown) {
              ADD_FAILURE() << "expected the file dialog \"" << message << "\", saw \"" << dialog.GetTitle() << "\"";
              return;
            }
            wxFileDialog& files = *shown;
            EXPECT_EQ(files.GetMessage(), message);
            EXPECT_TRUE(ChooseInFileDialog(files, wxString::FromUTF8(path)));
          }};
}

bool ProgramWalkTest::IsSecondRun() { return std::getenv(kSecondRunHome) != nullptr; }

void ProgramWalkTest::SetUp() {
  InstallWxAssertHandler();
  if (g_programStarted) GTEST_SKIP() << "the program starts once per process: run one walk at a time (ctest does)";
  if (IsSecondRun()) {
    m_home = std::getenv(kSecondRunHome);
  } else {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vexdral-walk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_home = pattern;
  }
  // The environment has to be in place before the settings are touched and the toolkit starts,
  // because both look up their folders through it.
  setenv("HOME", m_home.c_str(), 1);
  setenv("XDG_DATA_HOME", (m_home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_home + "/.config").c_str(), 1);
  // GTK's print dialog offers only printing to a file: the default backends
  // look for printers on the network, which a test must not reach.
  std::filesystem::create_directories(m_home + "/.config/gtk-3.0");
  std::ofstream(m_home + "/.config/gtk-3.0/settings.ini") << "[Settings]\ngtk-print-backends = file\n";
  unsetenv("VEXDRAL_SIM_CONFIG");
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
  RegisterProgramWindows();
  // A second run stops here to keep the settings the first run left behind; editing them would
  // spoil what it is there to check.
  if (IsSecondRun()) return;
  // The simulated vehicle's pass-thru library is the first device of the
  // build's device list.
  EditSettingsFile([](AppSettings& settings) { settings.SetObdiiInterfaceType("J2534"); });
}

void ProgramWalkTest::TearDown() {
  // Needed when a failed assertion ends the test body early. m_started alone is not enough, as a
  // walk that exited by itself must not clean up the toolkit twice.
  if (m_started && !m_ended) {
    // A walk that stopped half-way leaves without saving.
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  unsetenv("VEXDRAL_SIM_CONFIG");
  YSetProgramDataFolderForTesting(YString());
  // The home belongs to the first run, which is still waiting in RunAgain and removes the folder
  // in its own TearDown.
  if (IsSecondRun()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_home, ignored);
}

void ProgramWalkTest::EditSettingsFile(const std::function<void(AppSettings&)>& edit) {
  // Loads before editing so that settings the edit leaves alone keep their values when the file is
  // saved.
  AppSettings settings;
  settings.Load(GetSettingsRootName());
  edit(settings);
  ASSERT_TRUE(settings.Save());
}

std::string ProgramWalkTest::AddVehicleBeforeStart(const std::function<void(AppSettings&)>& more) {
  std::string path;
  EditSettingsFile([&](AppSettings& settings) {
    path = settings.GetVehicleDatabasePath().utf8_string();
    TarnvikDatabase database;
    // A failed assertion returns from the lambda only: the test is marked failed, yet the settings
    // are still saved and the path is still returned.
    ASSERT_EQ(database.Open(YString(path.c_str()), TARNVIK_OPEN_CREATE,
                            settings.GetVehicleDatabasePassPhrase().utf8_str().data()),
              0u);
    uint32_t key = 0;
    ASSERT_EQ(database.AddVehicle(key, "", 1, "2020", "Simulated", "Vehicle", "Sedan"), 0u);
    settings.SetLastSelectedVehicleKey(int32_t(key));
    // Runs last, so a caller can override the vehicle selection made just above.
    if (more) more(settings);
  });
  return path;
}

std::vector<PersonStep> ConnectPromptSteps() {
  // The parts do not overlap in the titles: "Vehicle Connection" contains neither "Connect..." nor
  // "Connected". The middle dialog gets wxID_NONE so that it really shows before its OK is
  // pressed.
  return {
      {"Vehicle Connection", wxID_OK},
      {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
      {"Connected", wxID_OK},
  };
}

std::vector<PersonStep> NewVehicleAndConnectSteps(const NewVehicle& vehicle) {
  std::vector<PersonStep> steps = NewVehicleSteps(vehicle);
  // The steps are appended, so on a text that matches both lists the new vehicle's steps win.
  for (PersonStep& step : ConnectPromptSteps()) steps.push_back(std::move(step));
  return steps;
}

std::vector<std::string> SupportedPidIds() {
  std::vector<std::string> ids;
  const PidSelection* selection = GetPidSelection();
  // Without a selection the loop does not run and the list is empty, which
  // RunUntilConnectedAndReady reads as not ready yet.
  for (uint32_t i = 0; selection && i < selection->GetPidInfoCount(); ++i) {
    PidInfoRecord record;
    selection->GetPidInfo(i, record);
    if (record.supported && wxString(record.category).CmpNoCase("Internal") != 0) ids.push_back(record.uniqueId);
  }
  // Sorted so that two lists compare equal whatever order the worker listed the PIDs in.
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool ProgramWalkTest::StartProgram() {
  // Checked before anything is started, so m_started stays false and TearDown has no program to
  // leave.
  if (!std::getenv("DISPLAY")) return false;
  // Static storage keeps the arguments valid after this function returns, for as long as the
  // toolkit runs.
  static int argc = 1;
  static char name[] = "vexdral";
  static char* argv[] = {name, nullptr};
  g_programStarted = true;
  wxApp::SetInstance(new VexdralApp);
  m_started = wxEntryStart(argc, argv);
  // m_started is already true if CallOnInit fails, so TearDown still shuts the toolkit down.
  return m_started && wxTheApp->CallOnInit();
}

bool DesktopWalkTest::StartWithoutVehicle() {
  // This person leaves when the function returns; a message box after that fails the test through
  // NobodyAtScreen unless the test brings a person of its own.
  PersonAtScreen person(NoVehicleSteps());
  if (!StartProgram()) return false;
  return RunProgramUntil([&] { return Frame()->IsActive() && Frame()->IsEnabled() && NoTaskRuns(); });
}

bool ProgramWalkTest::StartConnected(std::vector<PersonStep> steps, std::vector<std::string>* seen) {
  PersonAtScreen person(std::move(steps));
  if (!StartProgram()) return false;
  const bool ready = RunUntilConnectedAndReady();
  // Copied even when the program did not become ready, so a failing test can show which dialogs
  // came up.
  if (seen) *seen = person.Seen();
  return ready;
}

bool ProgramWalkTest::RunUntilConnectedAndReady(std::chrono::milliseconds limit) {
  // The vehicle's PIDs are detected after the connection; on a busy machine
  // that takes a while.
  return RunProgramUntil(
      [&] {
        return Obd2Thread::IsConnected() && MenuItemEnabled(ID_RECORD) && MenuItemEnabled(ID_MONITOR) &&
               Frame()->IsEnabled() && NoTaskRuns() && !SupportedPidIds().empty();
      },
      limit);
}

void ProgramWalkTest::ExitProgram() {
  // Set before the work begins, so TearDown does not try a second exit if a check below fails.
  m_ended = true;
  // ExitAndCheckClean calls this after the window has gone; the command is then skipped and the
  // application's own end remains.
  if (VexdralFrame* frame = Frame()) {
    frame->ProcessCommand(ID_EXIT);
    EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr; }));
  }
  // OnExit comes first because wxEntryCleanup destroys the application object.
  wxTheApp->OnExit();
  wxEntryCleanup();
}

void ProgramWalkTest::SaveConfigurationAs(const std::string& path) {
  {
    PersonAtScreen person({FileDialogStep("Save Configuration", path)});
    Command(ID_SAVE_CONFIGURATION_AS);
    // The count proves that the command asked for a file, and that no further dialog, such as a
    // second question, followed.
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  EXPECT_FALSE(Frame()->GetConfigurationDocument()->IsModified());
}

void ProgramWalkTest::ExitAndCheckClean(std::vector<PersonStep> answers) {
  ASSERT_NE(Frame(), nullptr);
  const std::string settingsPath = SettingsFilePath();
  std::error_code missing;
  // With no file yet, this overload sets the error and returns the smallest time value, so a file
  // first written at the exit still counts as newer.
  const auto settingsBefore = std::filesystem::last_write_time(settingsPath, missing);
  {
    PersonAtScreen person(std::move(answers));
    Frame()->ProcessCommand(ID_EXIT);
    EXPECT_TRUE(RunProgramUntil([] { return GetMainFrame() == nullptr; }));
    // Closed windows are destroyed in the idle time that follows.
    const auto leftOpen = [] {
      std::vector<std::string> titles;
      // Windows already being destroyed, or queued for deletion, are on their way out and do not
      // count as left open.
      for (wxWindow* window : wxTopLevelWindows)
        if (!window->IsBeingDeleted() && !wxPendingDelete.Member(window))
          titles.push_back(wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                           window->GetLabel().utf8_string() + "\"");
      return titles;
    };
    RunProgramUntil([&] { return leftOpen().empty(); }, std::chrono::seconds(5));
    EXPECT_EQ(leftOpen(), std::vector<std::string>{}) << "windows left open at the exit";
  }
  // Checked before ExitProgram, so that the application's own end cannot hide a worker still
  // running after its window.
  EXPECT_FALSE(Obd2Thread::IsRunning()) << "the worker thread outlived the main window";
  ExitProgram();

  // A successful call clears the error left by a missing file above, so the assertion below speaks
  // of the time after the exit.
  const auto settingsAfter = std::filesystem::last_write_time(settingsPath, missing);
  ASSERT_FALSE(missing) << "no settings file at " << settingsPath;
  EXPECT_GT(settingsAfter, settingsBefore) << "the settings were not written at the exit";
  AppSettings written;
  EXPECT_TRUE(written.Load(GetSettingsRootName()));
  const std::string configuration = written.GetDefaultConfigFile().utf8_string();
  EXPECT_FALSE(configuration.empty()) << "the settings name no configuration";
  EXPECT_TRUE(std::filesystem::is_regular_file(configuration)) << configuration;
}

void ProgramWalkTest::SetSimulatedVehicle(const std::string& config) {
  setenv("VEXDRAL_SIM_CONFIG", config.c_str(), 1);
}

VexdralFrame* ProgramWalkTest::Frame() const { return GetMainFrame(); }

void ProgramWalkTest::Command(int id) {
  // Brings the enabled states up to date first, as opening the menu would, so the command does not
  // act on stale ones.
  Frame()->DoMenuUpdates();
  Frame()->ProcessCommand(id);
}

bool ProgramWalkTest::MenuItemEnabled(int id) {
  Frame()->DoMenuUpdates();
  return Frame()->GetMenuBar()->FindItem(id)->IsEnabled();
}

std::string ProgramWalkTest::SettingsFilePath() const {
  // Joined without a separator, so the folder has to end with its own.
  return std::string(YGetSettingsFolder(true).c_str()) + GetConfigFileName().utf8_string();
}

int ProgramWalkTest::RunAgain(const std::string& testName) const {
  // Resolved before the fork, leaving the child little to do but replace itself with this program.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=" + testName;
  // Set before the fork so the child inherits it, and unset in the parent afterwards, or this run
  // would take itself for the second one and keep its home folder.
  setenv(kSecondRunHome, m_home.c_str(), 1);
  const pid_t child = fork();
  if (child == 0) {
    execl(program.c_str(), program.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests", nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and stream flushing that belong
    // to the parent.
    _exit(127);
  }
  unsetenv(kSecondRunHome);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  // Follows the shell's convention for a child ended by a signal: signal 6 gives 128 + 6 = 134,
  // which a test can tell from a plain exit code of 0 or 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<PersonAtScreen*>& PersonAtScreen::People() {
  static std::vector<PersonAtScreen*> people;
  return people;
}

PersonAtScreen::PersonAtScreen(std::vector<PersonStep> steps) : m_steps(std::move(steps)) {
  People().push_back(this);
  Register();
}

PersonAtScreen::~PersonAtScreen() {
  // Unhooked first, so wx cannot ask a person who has left the list. The erase searches for this
  // object, so people may leave in another order than they came.
  Unregister();
  People().erase(std::find(People().begin(), People().end(), this));
}

int PersonAtScreen::Enter(wxDialog* dialog) {
  // wx asks every hook; only the latest person acts.
  if (People().back() != this) return wxID_NONE;
  std::string text = dialog->GetTitle().utf8_string();
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
    text += "\n" + box->GetMessage().utf8_string();
    if (!box->GetExtendedMessage().empty()) text += "\n" + box->GetExtendedMessage().utf8_string();
  }
  m_seen.push_back(text);
  // The first match wins and steps are not used up, so one step answers a dialog that comes back
  // several times.
  for (const PersonStep& step : m_steps) {
    if (text.find(step.textPart) == std::string::npos) continue;
    if (step.answer != wxID_NONE) {
      if (step.act) step.act(*dialog);
      return step.answer;
    }
    // Deferred because the dialog is not shown yet; the call runs once its modal loop handles
    // events. act is copied, so it does not depend on this person's steps. A step with wxID_NONE
    // must therefore carry an act.
    dialog->CallAfter([dialog, act = step.act] { act(*dialog); });
    return wxID_NONE;
  }
  ADD_FAILURE() << "unexpected dialog: " << text;
  return wxID_CANCEL;
}

int NobodyAtScreen::Enter(wxDialog* dialog) {
  auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
  // Steps aside while a person is there, and for dialogs that are not message boxes.
  if (!box || PersonAtScreen::AnyoneThere()) return wxID_NONE;
  ADD_FAILURE() << "a message box while nobody is at the screen: " << dialog->GetTitle().utf8_string() << "\n"
                << box->GetMessage().utf8_string();
  return wxID_CANCEL;
}

int EventCounter::FilterEvent(wxEvent& event) {
  ++m_counts[event.GetEventType()];
  // Event_Skip lets the event go on to its handlers, so counting does not change what the program
  // does.
  return Event_Skip;
}

int EventCounter::Count(wxEventType type) const {
  // Looks up with find because operator[] would insert a zero entry, which a const method cannot
  // do.
  const auto found = m_counts.find(type);
  return found == m_counts.end() ? 0 : found->second;
}

int StatusAtEvent::FilterEvent(wxEvent& event) {
  // Later events of the type are ignored, so the flags keep describing the first one.
  if (event.GetEventType() != m_type || m_heard) return Event_Skip;
  m_heard = true;
  const StatusDialog* status = StatusWindow();
  m_windowShown = status && status->IsShown();
  m_mainWindowDisabled = GetMainFrame() && !GetMainFrame()->IsEnabled();
  return Event_Skip;
}

int PidValueWatch::FilterEvent(wxEvent& event) {
  // The type is checked before the cast below, which relies on it.
  if (event.GetEventType() != EVT_OBD_PID_VALUE) return Event_Skip;
  const PidValue& value = static_cast<ObdPidValueEvent&>(event).GetValue();
  // The event is offered to each handler it passes through: one entry per value.
  if (value.uniqueId.CompareNoCase(m_uniqueId.c_str()) != 0 ||
      (!m_values.empty() && m_values.back().value.timeStamp == value.timeStamp))
    return Event_Skip;
  m_values.push_back({value, std::chrono::steady_clock::now()});
  return Event_Skip;
}

std::vector<PersonStep> NoVehicleSteps() {
  return {
      {"Select Vehicle", wxID_OK},
      {"Vehicle Manager", wxID_CANCEL},
      {"Vehicle Connection", wxID_CANCEL},
  };
}

std::vector<PersonStep> NewVehicleSteps(const NewVehicle& vehicle) {
  return {
      {"Select Vehicle", wxID_OK},
      {"Vehicle Manager", wxID_NONE, CreateAndChoose(vehicle.model, [] {})},
      {"Vehicle Settings", wxID_NONE, FillIn(vehicle)},
  };
}

void PressButton(wxWindow* dialog, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog->FindWindow(id));
  // Handled synchronously: the button's handler has finished when this returns. The event goes
  // straight to the dialog, so whether the button is enabled is not looked at.
  dialog->GetEventHandler()->ProcessEvent(click);
}

size_t CountContaining(const std::vector<std::string>& texts, const std::string& part) {
  size_t count = 0;
  // Adds 0 or 1 per text, so a text holding the part twice still counts once.
  for (const std::string& text : texts) count += text.find(part) != std::string::npos;
  return count;
}

bool NoTaskRuns() {
  const StatusDialog* status = StatusWindow();
  // Before the status window exists there is nothing to report, which counts as no task running.
  return !status || !status->HasTasks();
}

StatusDialog* StatusWindow() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* status = dynamic_cast<StatusDialog*>(window)) return status;
  return nullptr;
}

bool RunProgramUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    // Checked after a round of events, so the condition sees their effects. The limit is tested
    // between rounds; a slow round is not cut short.
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for a state the worker changed during the final sleep or for a limit of zero.
  return done();
}

void RunProgramFor(std::chrono::milliseconds duration) {
  RunProgramUntil([] { return false; }, duration);
}

bool RecordUntilTheLogHoldsMoreThan(uint32_t frames) {
  const auto held = [frames] { return GetMainFrame()->GetLogFileController()->GetDocument().GetFrameCount() > frames; };
  // A recording that ended brings no more frames.
  RunProgramUntil([&] { return held() || !Obd2Thread::IsRecording(); }, kAsLongAsItTakes);
  // Asked again because the wait also ends when recording stops. The comparison is strict: for 100
  // frames the log must hold at least 101.
  return held();
}

std::function<void(wxDialog&)> FillIn(const NewVehicle& vehicle) {
  // Captured by value, as the action runs long after a default argument's temporary vehicle has
  // gone.
  return [vehicle](wxDialog& dialog) {
    PickWhenListed(dialog, VehicleSettingsDialog::ID_YEAR, vehicle.year);
    PickWhenListed(dialog, VehicleSettingsDialog::ID_MAKE, vehicle.make);
    TypeInto(dialog, VehicleSettingsDialog::ID_MODEL, vehicle.model);
    TypeInto(dialog, VehicleSettingsDialog::ID_TYPE, vehicle.type);
    TypeInto(dialog, VehicleSettingsDialog::ID_OWNER_NAME, vehicle.owner);
    TypeInto(dialog, VehicleSettingsDialog::ID_VIN, vehicle.vin);
    PressButton(&dialog, wxID_OK);
  };
}

std::function<void(wxDialog&)> CreateAndChoose(const wxString& model, std::function<void()> chosen) {
  return [model, chosen](wxDialog& dialog) {
    auto& manager = dynamic_cast<VehicleManagerDialog&>(dialog);
    // The settings dialog opened by this press is answered by the person's "Vehicle Settings"
    // step, and the loop below then expects the new row in the list.
    PressButton(&manager, VehicleManagerDialog::kNewVehicleId);
    wxListCtrl* list = manager.GetList();
    // Rows are matched by model alone, so the model should be unique in the list for the right
    // vehicle to be chosen.
    for (long row = 0; row < list->GetItemCount(); ++row)
      if (list->GetItemText(row, kModelColumn) == model)
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Runs the update handlers now instead of at idle time, so the buttons reflect the selection
    // before chosen looks at the dialog and OK is pressed.
    manager.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    chosen();
    PressButton(&manager, wxID_OK);
  };
}
