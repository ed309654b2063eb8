#pragma once
// A started worker with the real engine and a recording handler in place of
// the main window. HOME and XDG_DATA_HOME point into a fresh temporary
// folder; the program's data folder is the build's, so the simulated
// vehicle's pass-thru device file is the only device there is.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/worker/Obd2Thread.h"
#include "app/events/VexdralEvents.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "tests/engine/support/LazyScriptSets.h"

// Keeps a clone of every event the worker sends to the main window.
class EventRecorder : public wxEvtHandler {
 public:
  bool ProcessEvent(wxEvent& event) override;
  // Handles what is queued, then returns the events of type so far.
  std::vector<const wxEvent*> Of(wxEventType type);
  // Handles what is queued, then returns every event so far, in arrival order.
  std::vector<const wxEvent*> All();
  // The types of everything but status updates and the lamps' connection
  // states, in arrival order.
  std::vector<wxEventType> Types();
  // Handles queued events until done(), as long as that takes: what a test
  // waits for is certain to come (a drive script's speed some 17 s after
  // the open, a silent vehicle's time-outs), however slow the machine, and
  // the test program's time-out ends a wait for what never comes. Answers
  // done().
  bool WaitFor(const std::function<bool()>& done);
  bool WaitForCount(wxEventType type, size_t count);
  void Clear();
  void HandleQueued();

 private:
  std::vector<std::unique_ptr<wxEvent>> m_events;
};

class WorkerTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the worker and waits until the databases are loaded.
  void StartWorker();
  // Posts the exit command and waits until the thread has ended.
  void StopWorker();
  // The generic vehicle, selected through the parameter-set command.
  void SelectGenericVehicle();
  // Opens the simulated vehicle (bus config as VEXDRAL_SIM_CONFIG) and waits for EVT_OBD_CONNECTED.
  void ConnectSimulator(const char* vehicle = "bus=can11; delay=0");
  // Supported-PID detection, which a session needs before it can scan.
  void DetectSupportedPids();
  // The requests the connection has sent; read while the worker waits for a command.
  static uint64_t SentMessageCount();

  static int32_t LoggingState(const wxEvent* event);
  // The debug log's lines of this test so far.
  static std::vector<std::string> LogLines();

  std::string temp_;
  LazyScriptSets scriptSets_;
  AppSettings settings_;
  PidSelection selection_;
  std::unique_ptr<LogFileController> log_;
  EventRecorder recorder_;
};
