#pragma once
// The whole program, walked as a person would: the program's own
// application object (VexdralApp) in-process with the program's own window
// and dialog registrations, an empty temporary home folder (the user's data
// folder inside it), the build's data folder, and the "Simulated Vehicle"
// pass-thru library as the vehicle interface. The toolkit starts once per
// test program; ctest runs each test in a process of its own.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/PidValue.h"

class AppSettings;
class StatusDialog;
class VexdralFrame;
struct PersonStep;

// A person's answers from the start-up connect prompt to "Connected".
std::vector<PersonStep> ConnectPromptSteps();

// While no person is at the screen, a message box the program shows would
// wait for an answer for ever, and the walk with it: the box fails the walk
// and is cancelled instead.
class NobodyAtScreen : public wxModalDialogHook {
 public:
  NobodyAtScreen() { Register(); }
  ~NobodyAtScreen() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}
};

class ProgramWalkTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Changes the settings file before the program starts (it reads it then).
  void EditSettingsFile(const std::function<void(AppSettings&)>& edit);
  // A vehicle ("2020 Simulated Vehicle Sedan") in the vehicle database and
  // selected in the settings before the program starts; more edits the
  // settings further. Answers the database's path.
  std::string AddVehicleBeforeStart(const std::function<void(AppSettings&)>& more = {});
  // Runs the program's start-up (its modal questions go to whatever dialog
  // hooks the test installed); false without a display.
  bool StartProgram();
  // The start-up most walks share: the program started while a person
  // answers its dialogs with steps (the connect prompt's among them), then
  // run until the vehicle is connected, its PIDs are known and Monitor and
  // Record are offered, the window no longer busy. False without a display
  // or when the program was not ready within the limit (which leaves room
  // for a busy machine). seen receives the dialogs the person saw.
  bool StartConnected(std::vector<PersonStep> steps = ConnectPromptSteps(), std::vector<std::string>* seen = nullptr);
  // Runs the program until the vehicle is connected and ready as
  // StartConnected has it (PIDs known, Monitor and Record offered, the
  // window no longer busy); false when it was not within the limit.
  bool RunUntilConnectedAndReady(std::chrono::milliseconds limit = std::chrono::seconds(90));
  // The Exit command, then the application's own end: the settings saved,
  // the toolkit cleaned up. Waits for the main window to be gone.
  void ExitProgram();
  // File, Save Configuration As, its file dialog answered with path: the
  // walk's configuration written and no longer modified.
  void SaveConfigurationAs(const std::string& path);
  // The walk's end as a person leaves: Exit, whatever the program still
  // asks handled by answers (anything else fails the test), then what a clean
  // end leaves: no dialog or other window of the program left open, the
  // worker thread ended, the settings file written at this exit and naming
  // the configuration last saved, whose file is there.
  void ExitAndCheckClean(std::vector<PersonStep> answers = {});
  // The simulated vehicle's settings for the next connection
  // ("bus=can11; delay=0; vin=...").
  void SetSimulatedVehicle(const std::string& config);

  VexdralFrame* Frame() const;
  // Runs a main-window command as its menu item does, after the menus'
  // update.
  void Command(int id);
  bool MenuItemEnabled(int id);
  const std::string& Home() const { return m_home; }
  std::string SettingsFilePath() const;
  // Runs this test program again, in a process of its own, with only the
  // named test and this run's home folder (see IsSecondRun); its exit code.
  int RunAgain(const std::string& testName) const;
  // True in the process RunAgain started: the home folder is the first
  // run's, kept as it is.
  static bool IsSecondRun();

 private:
  std::string m_home;
  bool m_started = false;
  bool m_ended = false;
  NobodyAtScreen m_nobody;
};

// A walk that needs a window manager (focus, activation, pointer hover): it
// skips unless the test run put one on the display.
class DesktopWalkTest : public ProgramWalkTest {
 protected:
  void SetUp() override {
    ProgramWalkTest::SetUp();
    if (!std::getenv("VEXDRAL_TEST_DESKTOP")) GTEST_SKIP() << "needs a window manager";
  }
  // The program started without a vehicle, its window active and idle: no
  // start-up task runs, whose status window would take the keys a person
  // types meanwhile.
  bool StartWithoutVehicle();
};

// What a person does with a modal dialog, found by a part of its title (or
// of a message box's message). With an answer, act (if any) fills the dialog
// and the answer ends it before it shows; without one (wxID_NONE), act runs
// once the dialog shows and ends it itself, as a person's clicks would.
struct PersonStep {
  PersonStep(std::string part, int button, std::function<void(wxDialog&)> action = {})
      : textPart(std::move(part)), answer(button), act(std::move(action)) {}
  std::string textPart;
  int answer;
  std::function<void(wxDialog&)> act;
};

// A person at the screen while it lives: every modal dialog is handled by
// the first step that matches; one no step expects fails the test and is
// cancelled. While several live, the latest one acts.
class PersonAtScreen : public wxModalDialogHook {
 public:
  explicit PersonAtScreen(std::vector<PersonStep> steps);
  ~PersonAtScreen() override;
  // The titles (with a message box's text) of every dialog seen, in order.
  const std::vector<std::string>& Seen() const { return m_seen; }
  // Whether a person is at the screen now.
  static bool AnyoneThere() { return !People().empty(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  static std::vector<PersonAtScreen*>& People();

  std::vector<PersonStep> m_steps;
  std::vector<std::string> m_seen;
};

// Counts every event the program handles, by type, while it lives: the
// worker's notifications among them.
class EventCounter : public wxEventFilter {
 public:
  EventCounter() { wxEvtHandler::AddFilter(this); }
  ~EventCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override;
  int Count(wxEventType type) const;

 private:
  std::map<wxEventType, int> m_counts;
};

// The values of one PID the worker hands to the main window while it
// lives, each with the moment the walk saw it: the simulated vehicle's
// scripted drive, told by its own readings rather than by a wall clock.
class PidValueWatch : public wxEventFilter {
 public:
  struct Seen {
    PidValue value;
    std::chrono::steady_clock::time_point at;
  };
  explicit PidValueWatch(std::string uniqueId) : m_uniqueId(std::move(uniqueId)) { wxEvtHandler::AddFilter(this); }
  ~PidValueWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override;
  const std::vector<Seen>& Values() const { return m_values; }

 private:
  std::string m_uniqueId;
  std::vector<Seen> m_values;
};

// Whether the status window was still shown, or the main window disabled,
// when the first event of a type arrived, before any window handled it: a
// result shown beside a status window reads as a task that still runs.
class StatusAtEvent : public wxEventFilter {
 public:
  explicit StatusAtEvent(wxEventType type) : m_type(type) { wxEvtHandler::AddFilter(this); }
  ~StatusAtEvent() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override;
  bool Heard() const { return m_heard; }
  bool WindowShown() const { return m_windowShown; }
  bool MainWindowDisabled() const { return m_mainWindowDisabled; }

 private:
  wxEventType m_type;
  bool m_heard = false;
  bool m_windowShown = false;
  bool m_mainWindowDisabled = false;
};

// A start with no vehicle: the selection confirmed with none there, the
// manager and the connect prompt cancelled.
std::vector<PersonStep> NoVehicleSteps();
// The unique ids of the supported PIDs the worker last listed, sorted, the
// internal ones left out.
std::vector<std::string> SupportedPidIds();

// A file dialog, known by its message (GTK's chooser shows the hook no
// title, so this step goes after those known by their titles), given the
// path and answered OK.
PersonStep FileDialogStep(const std::string& message, const std::string& path);
// Presses a dialog's button as a click would.
void PressButton(wxWindow* dialog, int id);
// Sets a text entry of the dialog as typing would.
void TypeInto(wxDialog& dialog, int id, const wxString& text);
// How many of the texts contain part.
size_t CountContaining(const std::vector<std::string>& texts, const std::string& part);

#define SKIP_WITHOUT_DISPLAY_FOR_WALK() \
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display"

// A new vehicle as a person makes it in the vehicle manager's dialogs.
struct NewVehicle {
  wxString year, make, model, type, owner, vin;
};
// A person's first start with an empty vehicle list: "Select Vehicle"
// answered OK, then the vehicle made in the vehicle manager and chosen.
std::vector<PersonStep> NewVehicleSteps(const NewVehicle& vehicle = {"2008", "Toyota", "Corolla", "Sedan", "Ada", ""});
// NewVehicleSteps, then the connect prompt answered OK up to "Connected".
std::vector<PersonStep> NewVehicleAndConnectSteps(const NewVehicle& vehicle = {"2008", "Toyota", "Corolla", "Sedan",
                                                                             "Ada", ""});
// The new vehicle's settings as a person fills them in: year and make picked
// from the lists (once the worker has filled them), model, type, owner and
// VIN typed; then OK.
std::function<void(wxDialog&)> FillIn(const NewVehicle& vehicle);
// The vehicle list: New Vehicle (its settings go to the person's
// "Vehicle Settings" step), then the new row chosen with OK. chosen runs
// just before that OK.
std::function<void(wxDialog&)> CreateAndChoose(const wxString& model, std::function<void()> chosen);

// True when no task runs that the status window has heard start (shown or
// not yet): the main window has handled what the tasks posted before they
// ended.
bool NoTaskRuns();
// The program's status window; null before the main window makes it.
StatusDialog* StatusWindow();

// Lets the program run (its events, the worker's, paints) until done() or
// the limit has passed; answers done().
bool RunProgramUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
// Lets the program run for a while.
void RunProgramFor(std::chrono::milliseconds duration);
// Lets the program record until its log holds more than `frames` frames, as
// long as that takes: a busy machine records fewer frames in a walk's
// seconds of recording, and the walk waits for the frames it needs. False
// when the recording ended before.
bool RecordUntilTheLogHoldsMoreThan(uint32_t frames);
