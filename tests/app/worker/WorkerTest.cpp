/*
 * Runs a real worker thread inside a test and lets the test see what it answers. Each helper
 * counts the events of one type, posts a command and pumps the application's queue by hand until
 * one more has arrived, because no main loop runs here. The recorder clones each event on its way
 * through, and a sink keeps the debug lines under a lock. SetUp has to put the environment,
 * driver, settings and sinks in place before the worker starts, and TearDown stops the worker
 * before it takes them away.
 */
#include "WorkerTest.h"

#include <stdlib.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/thread.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/status/DebugLog.h"
#include "app/base/AppIdentity.h"
#include "app/events/EventTargets.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "foundation/YFolders.h"
#include "tests/support/WxAssert.h"

namespace {

class WxBaseEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InstallWxAssertHandler();
    m_init.reset(new wxInitializer());
  }
  void TearDown() override { m_init.reset(); }

 private:
  std::unique_ptr<wxInitializer> m_init;
};

// The comma expression registers the environment during static initialisation, before the tests
// run; googletest takes ownership of the object.
const bool g_registered = (testing::AddGlobalTestEnvironment(new WxBaseEnvironment), true);

// Guards g_lines, which the worker's thread can extend while the test's thread reads it.
std::mutex g_linesLock;
std::vector<std::string> g_lines;

// Keeps the debug log, to show it when a test fails.
void KeepLine(const wxString& line) {
  std::lock_guard<std::mutex> hold(g_linesLock);
  g_lines.push_back(line.utf8_str().data());
}

}  // namespace

// Returns a copy made under the lock, so the caller can search it while more lines arrive.
std::vector<std::string> WorkerTest::LogLines() {
  std::lock_guard<std::mutex> hold(g_linesLock);
  return g_lines;
}

void EventRecorder::HandleQueued() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  while (app->HasPendingEvents()) app->ProcessPendingEvents();
}

// Every dispatched event passes here before its handlers run. The clone is needed because the
// original ends with its dispatch.
bool EventRecorder::ProcessEvent(wxEvent& event) {
  m_events.emplace_back(event.Clone());
  return wxEvtHandler::ProcessEvent(event);
}

// The pointers belong to the recorder and stay valid until Clear(); later events move only the
// owning pointers, not the events themselves.
std::vector<const wxEvent*> EventRecorder::Of(wxEventType type) {
  HandleQueued();
  std::vector<const wxEvent*> found;
  for (const auto& event : m_events) {
    if (event->GetEventType() == type) found.push_back(event.get());
  }
  return found;
}

std::vector<const wxEvent*> EventRecorder::All() {
  HandleQueued();
  std::vector<const wxEvent*> all;
  for (const auto& event : m_events) all.push_back(event.get());
  return all;
}

std::vector<wxEventType> EventRecorder::Types() {
  HandleQueued();
  std::vector<wxEventType> types;
  for (const auto& event : m_events) {
    const wxEventType type = event->GetEventType();
    if (type != EVT_STATUS_UPDATE && type != EVT_OBD_CONNECTION_STATE) types.push_back(type);
  }
  return types;
}

bool EventRecorder::WaitFor(const std::function<bool()>& done) {
  for (;;) {
    HandleQueued();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool EventRecorder::WaitForCount(wxEventType type, size_t count) {
  // At least, not exactly: one pass over the queue may deliver several events.
  return WaitFor([&] { return Of(type).size() >= count; });
}

void EventRecorder::Clear() {
  // Takes in what is still queued first, or it would turn up after the clearing.
  HandleQueued();
  m_events.clear();
}

void WorkerTest::SetUp() {
  ASSERT_FALSE(g_registered && Obd2Thread::IsRunning());
  // A writable array, since mkdtemp replaces the six X in place.
  char pattern[] = "/tmp/a3workerXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  temp_ = pattern;
  setenv("HOME", temp_.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  setenv("XDG_DATA_HOME", (temp_ + "/data").c_str(), 1);
  // The environment outlives a test, so an earlier ConnectSimulator() would otherwise still choose
  // the vehicle.
  unsetenv("VEXDRAL_SIM_CONFIG");
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
  ObdiiInstallJ2534Driver();
  settings_.ResetToDefaults(GetSettingsRootName());
  settings_.SetObdiiInterfaceType("J2534");
  selection_.SetDefaults(true);
  log_.reset(new LogFileController());
  SetMainEventTarget(&recorder_);
  {
    std::lock_guard<std::mutex> hold(g_linesLock);
    g_lines.clear();
  }
  SetTechLogSink(&KeepLine);
}

void WorkerTest::TearDown() {
  // The worker holds pointers to this fixture's members, so it has to end before they are
  // released.
  if (Obd2Thread::IsRunning()) StopWorker();
  SetTechLogSink(nullptr);
  if (HasFailure()) {
    std::lock_guard<std::mutex> hold(g_linesLock);
    for (const std::string& line : g_lines) std::cerr << line << "\n";
  }
  SetMainEventTarget(nullptr);
  recorder_.Clear();
  log_.reset();
  ObdiiRegisterInterfaceDriver("J2534", nullptr);
  YSetProgramDataFolderForTesting(YString());
  if (std::system(("rm -rf '" + temp_ + "'").c_str()) != 0) ADD_FAILURE() << "cannot remove " << temp_;
}

void WorkerTest::StartWorker() {
  Obd2ThreadServices services;
  services.scriptSets = &scriptSets_;
  services.settings = &settings_;
  services.pidSelection = &selection_;
  services.logDocument = &log_->GetDocument();
  Obd2Thread::Start(services);
  ASSERT_TRUE(Obd2Thread::IsRunning());
}

void WorkerTest::StopWorker() {
  Obd2Thread::PostCommand(ObdCmdExitEvent());
  ASSERT_TRUE(recorder_.WaitFor([] { return !Obd2Thread::IsRunning(); }));
  // The detached thread object ends just after it clears the flag.
  wxThread::Sleep(20);
}

void WorkerTest::SelectGenericVehicle() {
  const size_t before = recorder_.Of(EVT_OBD_PARAMETER_SET_LOADED).size();
  Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                      YString("OBDII_GENERIC"), 0u));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PARAMETER_SET_LOADED, before + 1));
}

void WorkerTest::ConnectSimulator(const char* vehicle) {
  setenv("VEXDRAL_SIM_CONFIG", vehicle, 1);
  // Counted before the post: with one earlier connection the wait is for the second, not satisfied
  // by the first.
  const size_t before = recorder_.Of(EVT_OBD_CONNECTED).size();
  Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_CONNECTED, before + 1));
}

void WorkerTest::DetectSupportedPids() {
  const size_t before = recorder_.Of(EVT_OBD_PID_VALIDATION_DONE).size();
  Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, YString("")));
  ASSERT_TRUE(recorder_.WaitForCount(EVT_OBD_PID_VALIDATION_DONE, before + 1));
}

uint64_t WorkerTest::SentMessageCount() {
  // Without a connection there is no link, and the count is 0.
  ObdiiInterface* link = Engine().GetContext().GetObdiiLink();
  return link ? link->GetSentMessageCount() : 0;
}

int32_t WorkerTest::LoggingState(const wxEvent* event) {
  // The cast is unchecked: pass only logging-state events.
  return static_cast<const ObdLoggingStateEvent*>(event)->GetState();
}
