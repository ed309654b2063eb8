// The main window's handlers of the worker's notifications, driven by the
// events themselves: a fake vehicle manager over a real vehicle database in
// a temporary folder, recording dialog runners and the recording tool windows.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <poll.h>

#include <deque>
#include <functional>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShellTestEnvironment.h"
#include "app/base/ToolkitFunction.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/config/ConnectionSettings.h"
#include "app/status/VexdralStatusBar.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/shell/WorkerEventHandlers.h"
#include "engine/PidValue.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/shell/PlainDialogs.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Feeds the worker's notification events straight into the main window's handlers, with no worker
// running, and checks what comes out of them. The results show up as database rows, calls noted by
// the fake manager, lines the tool windows write to CallLog(), recorded dialogs and commands left
// in the worker's queue. Send() handles an event before it returns, so most checks follow
// directly. The frame, the logs and the queue are shared by the whole process: SetUp empties the
// logs and the queue, and tests that loop over cases clear what they compare between rounds.
constexpr char kVin[] = "1VXDR3SMN0R000042";
constexpr char kOtherVin[] = "1AAAAAAAAAAAAAAAA";

// The vehicle list "picks" the keys queued in picks, one per run; -1 leaves
// it as a cancel does.
class FakeVehicleManager : public VehicleManagerInterface {
 public:
  TarnvikDatabase& GetDatabase() override { return database; }
  int32_t GetCurrentVehicleKey() const override { return key; }
  void CloseDatabase() override { database.Close(); }
  void SelectVehicle(int32_t vehicle) override {
    // Notes the call and makes the vehicle current at once, so a handler that reads the key back
    // sees the new one.
    calls.push_back("SelectVehicle " + std::to_string(vehicle));
    key = vehicle;
  }
  // Noted without touching the worker; the tests look for the call itself.
  void ApplyVehicleOptions() override { calls.push_back("ApplyVehicleOptions"); }
  // Leaves no line in calls, so the exact comparisons of calls below say nothing about this
  // notification.
  void NotifyVehicleChanged() override {}
  void ShowVehicleManagerDialog(bool) override {
    calls.push_back("ShowVehicleManagerDialog");
    // With nothing queued the list acts like a cancelled one: the call is noted and the key stays.
    // A queued -1 has the same effect but is used up, so the next run gets the next pick.
    if (picks.empty()) return;
    if (picks.front() >= 0) key = picks.front();
    picks.pop_front();
  }
  uint32_t SetLastDiagnosticTime(int32_t vehicle) override {
    calls.push_back("SetLastDiagnosticTime " + std::to_string(vehicle));
    // Reports success, as the database calls here do with 0, and writes nothing to the row.
    return 0;
  }
  wxString GetVehicleDescription(int32_t) override { return wxString(); }
  int32_t ChooseVehicle(const wxString&) override { return -1; }

  TarnvikDatabase database;
  // -1 means that no vehicle is selected, which sends the VIN match to the vehicle list first.
  int32_t key = -1;
  std::deque<int32_t> picks;
  std::vector<std::string> calls;
};

// A copy of the request by value, because the request itself is a reference that belongs to the
// running call, while the tests look at it after the dialog has ended.
struct ShownDialog {
  DialogKind kind;
  wxWindowID id;
  std::string title;
  wxSize size;
  long style;
  bool flag;
};

// Reached through a function because RecordDialog() is a plain function and has no access to the
// fixture. The list outlives a test, so SetUp empties it.
std::vector<ShownDialog>& ShownDialogs() {
  static std::vector<ShownDialog> shown;
  return shown;
}

// Answers for RecordDialog(), used up from the front, so a test lists them in the order in which
// the dialogs come.
std::deque<DialogResult>& DialogAnswers() {
  static std::deque<DialogResult> answers;
  return answers;
}

// Stands in for a dialog: notes the request, then returns the next queued answer without showing
// anything. Being noted first, a dialog counts even when no answer was queued for it.
DialogResult RecordDialog(ShellContext&, const DialogRequest& request) {
  ShownDialogs().push_back(
      {request.kind, request.id, request.title.utf8_string(), request.size, request.style, request.flag});
  // An empty queue gives a plain OK with the other members at their defaults, which is enough for
  // the connection message.
  if (DialogAnswers().empty()) return DialogResult{wxID_OK};
  // Copied before pop_front(), which destroys the element that front() refers to.
  const DialogResult answer = DialogAnswers().front();
  DialogAnswers().pop_front();
  return answer;
}

// For the wrong-VIN dialog, where the code tells whether it was confirmed and choice which option
// was taken. Answer(wxID_CANCEL, 2) therefore is a closed dialog whose choice must not count.
DialogResult Answer(int code, int choice) {
  DialogResult result;
  result.code = code;
  result.choice = choice;
  return result;
}

// The types of the commands queued for the worker (none runs here).
std::vector<wxEventType> QueuedCommands() {
  Obd2ThreadState& state = WorkerState();
  // Held for the whole copy, since commands is shared with the code that queues for the worker.
  WorkerLock hold(state.lock);
  std::vector<wxEventType> types;
  for (const auto& command : state.commands) types.push_back(command->GetEventType());
  return types;
}

// With no worker to take commands out, they would pile up from one test to the next and spoil the
// exact comparisons of QueuedCommands().
void ClearQueuedCommands() {
  Obd2ThreadState& state = WorkerState();
  WorkerLock hold(state.lock);
  state.commands.clear();
}

// The recording windows start their log lines with this title, so the expected lines are built
// from it and follow a renamed tab.
std::string Title(ToolWindowKind kind) { return GetMainFrame()->GetToolWindow(kind)->GetTitle().utf8_string(); }

// The recording windows' lines that end with call, in broadcast order.
std::vector<std::string> CallsEndingWith(const std::string& call) {
  std::vector<std::string> found;
  // The size check asks for something in front of the call, and it keeps the subtraction from
  // wrapping below zero on a shorter line. For "OnConnected", 11 characters, the comparison starts
  // 11 before the line's end.
  for (const std::string& line : CallLog())
    if (line.size() > call.size() && line.compare(line.size() - call.size(), call.size(), call) == 0)
      found.push_back(line);
  return found;
}

// Every recording window (all but the console) with the call, in list order.
std::vector<std::string> EveryWindowWith(const std::string& call) {
  std::vector<std::string> lines;
  // The console is left out because it writes no lines to the log. The lines come in the order of
  // kToolWindowRows, so comparing against them checks the broadcast order too.
  for (size_t i = 0; i < kToolWindowCount; ++i)
    if (kToolWindowRows[i].kind != ToolWindowKind::Console) lines.push_back(Title(kToolWindowRows[i].kind) + " " + call);
  return lines;
}

// Gives a test the shared main frame with a fake manager over an empty database, and puts
// RecordDialog() in place of the two dialogs the connection code opens through runners. Other
// message boxes are answered by a ModalDialogAnswers that the test itself creates.
class ConnectionFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    char pattern[] = "/tmp/vexdral-flow-XXXXXX";
    folder = mkdtemp(pattern);
    auto owned = std::make_unique<FakeVehicleManager>();
    // Kept for the tests to reach the fake after the frame has taken it over; not to be used once
    // TearDown has set a null manager.
    manager = owned.get();
    ASSERT_EQ(manager->database.Open(YString((folder + "/vehicles.vdb").c_str()), TARNVIK_OPEN_CREATE), 0u);
    frame->SetVehicleManager(std::move(owned));
    for (DialogKind kind : {DialogKind::WrongVin, DialogKind::ConnectionMessage}) SetDialogRunner(kind, &RecordDialog);
    // The clearing comes after the manager is in place, so lines or commands that the steps above
    // may cause do not count for the test.
    ShownDialogs().clear();
    DialogAnswers().clear();
    CallLog().clear();
    ClearQueuedCommands();
  }
  void TearDown() override {
    // frame is still null if SetUp skipped, and then nothing was replaced that needs putting back.
    if (!frame) return;
    frame->SetVehicleManager(nullptr);
    // The runners are shared by the process, so later tests would otherwise get RecordDialog() and
    // its leftover answers.
    for (DialogKind kind : {DialogKind::WrongVin, DialogKind::ConnectionMessage}) SetDialogRunner(kind, RunPlainDialog);
    ClearQueuedCommands();
    CloseShownToolTabs();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  int32_t AddVehicle(const char* make, const char* vin) {
    uint32_t key = 0;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a key.
    EXPECT_EQ(manager->database.AddVehicle(key, "", 1, "2020", make, "", ""), 0u);
    // An empty vin leaves the row as AddVehicle() made it, which is how a vehicle that was never
    // connected is set up.
    if (*vin) {
      EXPECT_EQ(manager->database.SetVin(key, vin), 0u);
    }
    return int32_t(key);
  }
  std::string StoredVin(int32_t key) {
    YString vin;
    manager->database.GetVin(uint32_t(key), vin);
    return vin.c_str();
  }
  uint32_t StoredPrimaryEcu(int32_t key) {
    // Starts at 0, so a read that stores nothing gives 0.
    uint32_t address = 0;
    manager->database.GetPrimaryEcuAddress(uint32_t(key), address);
    return address;
  }
  // Takes events built in the call, while the overload below takes named ones. ProcessEvent() runs
  // the handlers on the spot, including any dialogs they open, so their effects can be checked on
  // the next line.
  void Send(wxEvent&& event) { frame->GetEventHandler()->ProcessEvent(event); }
  void Send(wxEvent& event) { frame->GetEventHandler()->ProcessEvent(event); }
  bool ConsoleInFront() const {
    wxAuiNotebook* notebook = frame->GetNotebook();
    // The selection is tested before the cast, since wxNOT_FOUND as size_t would be a huge page
    // index.
    return notebook->GetSelection() != wxNOT_FOUND &&
           notebook->GetPage(size_t(notebook->GetSelection())) == frame->GetToolWindow(ToolWindowKind::Console);
  }

  VexdralFrame* frame = nullptr;
  FakeVehicleManager* manager = nullptr;
  std::string folder;
};

// ---------------------------------------------------------------------------
// Connection results.

const char kScanToolText[] =
    "The software could not establish a connection to the scan tool.\n\nPlease make sure that:\n\n"
    "1. Cables are securely plugged in.\n2. Ignition key is in the \"ON\" position.\n"
    "3. Scan tool's power indicator is lit.\n\n"
    "If you are using a USB or wireless connection, make sure the proper drivers are installed.\n\n"
    "You can check the console output for a more detailed description of the error.\n";
const char kVehicleText[] =
    "The software could not establish a connection to the vehicle.\n\nPlease make sure that:\n\n"
    "1. OBD-II cable is securely plugged in.\n2. Ignition key is in the \"ON\" position.\n"
    "3. Settings in the \"OBD-II Settings\" tab are correct.\n"
    "4. Check the emissions label or vehicle service information to confirm that the vehicle is OBD equipped.\n\n"
    "You can check the console output for a more detailed description of the error.\n";

// Among the statuses tried, 100, 101, 105 and 109 lead to the scan tool's checklist, while 104 and
// 800 lead to the vehicle's. So 104 must not be swept up with its neighbours.
TEST_F(ConnectionFlowTest, AFailedOpenShowsTheChecklistOfItsStatusWithTheConsoleInFront) {
  struct Case {
    uint32_t status;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {100, "Scan tool connection error!", kScanToolText}, {101, "Scan tool connection error!", kScanToolText},
      {105, "Scan tool connection error!", kScanToolText}, {109, "Scan tool connection error!", kScanToolText},
      {104, "Vehicle connection error!", kVehicleText},    {800, "Vehicle connection error!", kVehicleText},
  };
  for (const Case& c : cases) {
    // Moves the console out of front before each case, or the check below would pass on the tab
    // the previous case left.
    frame->ShowDiagnosticsPage();
    ModalDialogAnswers answers({{"connection error!", wxID_OK}});
    Send(ObdConnectionResultEvent(c.status));
    ASSERT_EQ(answers.Seen().size(), 1u) << c.status;
    // The recorded text is the caption, a line break and the message, so the two halves are joined
    // the same way here.
    EXPECT_EQ(answers.Seen()[0], std::string(c.caption) + "\n" + c.text) << c.status;
    EXPECT_TRUE(ConsoleInFront()) << c.status;
  }
  // The log is not cleared inside the loop, so this covers the six failures together.
  EXPECT_TRUE(CallsEndingWith("OnConnected").empty());
}

TEST_F(ConnectionFlowTest, BroadcastsReachEveryWindowInListOrder) {
  struct Case {
    std::function<void()> send;
    std::string call;
  };
  ObdTerminalDataEvent terminal(EventBytes{0x41, 0x00});
  ObdOxygenSensorResultsEvent oxygen;
  const Case cases[] = {
      {[&] { Send(ObdConnectionResultEvent(0u)); }, "OnConnected"},
      {[&] { Send(ObdConnectionClosedEvent()); }, "OnDisconnected"},
      {[&] { Send(terminal); }, "OnTerminalData"},
      {[&] { Send(oxygen); }, "OnOxygenSensorResults"},
      {[&] { Send(ObdLoggingStateEvent(1)); }, "OnLoggingStateChanged(1)"},
  };
  for (const Case& c : cases) {
    CallLog().clear();
    c.send();
    // Compares the whole log, so a window reached twice, a window left out, a wrong order or an
    // additional call would each fail.
    EXPECT_EQ(CallLog(), EveryWindowWith(c.call));
  }
}

TEST_F(ConnectionFlowTest, NamedResultsGoToTheirOwnWindowOnly) {
  struct Case {
    std::function<void()> send;
    ToolWindowKind window;
    wxEventType type;
  };
  ObdFreezeFrameDataEvent freezeFrame;
  ObdMonitorStatusEvent monitorStatus;
  ObdDtcExtraInfoEvent extraInfo;
  const Case cases[] = {
      {[&] { Send(freezeFrame); }, ToolWindowKind::FreezeFrameData, EVT_OBD_FREEZE_FRAME_DATA},
      {[&] { Send(monitorStatus); }, ToolWindowKind::MonitorStatus, EVT_OBD_MONITOR_STATUS},
      {[&] { Send(extraInfo); }, ToolWindowKind::TroubleCodes, EVT_OBD_DTC_EXTRA_INFO},
      {[&] { Send(ObdDtcDescriptionEvent(YString("P0100"))); }, ToolWindowKind::TroubleCodes,
       EVT_OBD_DTC_DESCRIPTION},
  };
  for (const Case& c : cases) {
    CallLog().clear();
    c.send();
    // The line ends in the number of the event type. It is built from the constant because
    // wxWidgets hands out the numbers of new event types at run time. A single line in the log
    // means that no other window got the event.
    EXPECT_EQ(CallLog(), std::vector<std::string>{Title(c.window) + " event " + std::to_string(c.type)});
  }
}

// Bit 1 of the mask selects the interface lamp and bit 2 the vehicle lamp; a lamp whose bit is not
// in the mask keeps its state. The cases build on each other: {2, 1} follows {3, 3}, so the
// vehicle lamp goes out because bit 2 is masked in but not set, and the interface lamp stays lit.
// The first case needs the vehicle lamp off at the start, and the last one leaves both off.
TEST_F(ConnectionFlowTest, TheLampsFollowTheMaskedStateBits) {
  VexdralStatusBar* bar = MainStatusBar(frame);
  struct Case {
    int32_t mask, state;
    bool interfaceLamp, vehicleLamp;
  };
  const Case cases[] = {
      {1, 1, true, false}, {2, 2, true, true}, {4, 0, true, true},  // bit 4 alone leaves both
      {3, 0, false, false}, {3, 3, true, true}, {2, 1, true, false}, {1, 0, false, false},
  };
  for (const Case& c : cases) {
    Send(ObdConnectionStateEvent(c.mask, c.state));
    EXPECT_EQ(bar->IsInterfaceConnected(), c.interfaceLamp) << c.mask << "/" << c.state;
    EXPECT_EQ(bar->IsVehicleConnected(), c.vehicleLamp) << c.mask << "/" << c.state;
  }
}

// ---------------------------------------------------------------------------
// The VIN match.

struct VinCase {
  const char* name;
  const char* storedVin;  // the selected vehicle's
  const char* otherVin;   // a second vehicle's; "" for none
  const char* connectedVin;
  std::vector<DialogResult> answers;  // of the wrong-VIN dialog, in order
  std::vector<bool> picks;            // the vehicle list: true picks the second vehicle, false cancels
  // How many times the wrong-VIN dialog must come up; a choice that cannot be carried out brings
  // it up again.
  size_t dialogs;
  // Expected in the request's flag: true where the second vehicle holds the connected VIN.
  bool otherOffered;
  // Belongs to the vehicle selected at the start, even when the match ends on the second one. In
  // "owned by another, use it" it stays empty while the second vehicle becomes current.
  const char* finalStoredVin;
  bool secondIsCurrent;
};

// The choices of the dialog are 0 for picking from the vehicle list, 1 for the vehicle that owns
// the VIN, 2 for storing the VIN in the current one and 3 for ignoring the difference. Choice 1
// without an owner, or an unknown choice such as 7, asks again, so those cases queue a 3 to end
// the loop. The first case also shows that blanks around the VIN are dropped and its letters
// stored in upper case.
TEST_F(ConnectionFlowTest, TheVinMatchAsksOnlyWhileTheVehicleAndTheVinDisagree) {
  const VinCase cases[] = {
      {"stored empty, no owner: stored silently", "", "", " 1vxdr3smn0r000042\t", {}, {}, 0, false, kVin, false},
      {"equal but for case", kVin, "", "1vxdr3smn0r000042", {}, {}, 0, false, kVin, false},
      {"owned by another, use it", "", kVin, kVin, {Answer(wxID_OK, 1)}, {}, 1, true, "", true},
      {"owned by another, ignore", "", kVin, kVin, {Answer(wxID_OK, 3)}, {}, 1, true, "", false},
      {"differs, update", kOtherVin, "", kVin, {Answer(wxID_OK, 2)}, {}, 1, false, kVin, false},
      {"differs, ignore", kOtherVin, "", kVin, {Answer(wxID_OK, 3)}, {}, 1, false, kOtherVin, false},
      {"differs, dialog closed", kOtherVin, "", kVin, {Answer(wxID_CANCEL, 2)}, {}, 1, false, kOtherVin, false},
      {"use another without one asks again", kOtherVin, "", kVin, {Answer(wxID_OK, 1), Answer(wxID_OK, 3)}, {}, 2,
       false, kOtherVin, false},
      {"select another: the owner", kOtherVin, kVin, kVin, {Answer(wxID_OK, 0)}, {true}, 1, true, kOtherVin, true},
      {"select another: cancelled", kOtherVin, "", kVin, {Answer(wxID_OK, 0)}, {false}, 1, false, kOtherVin, false},
      {"unknown choice asks again", kOtherVin, "", kVin, {Answer(wxID_OK, 7), Answer(wxID_OK, 3)}, {}, 2, false,
       kOtherVin, false},
  };
  for (const VinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new file, since a vehicle left from an earlier case could own the
    // connected VIN and change the outcome. The database is closed before its file is removed.
    manager->database.Close();
    std::filesystem::remove(folder + "/vehicles.vdb");
    ASSERT_EQ(manager->database.Open(YString((folder + "/vehicles.vdb").c_str()), TARNVIK_OPEN_CREATE), 0u);
    const int32_t selected = AddVehicle("Selected", c.storedVin);
    // The second row exists even when it has no VIN, so it can be picked from the list but does
    // not count as an owner.
    const int32_t second = AddVehicle("Second", c.otherVin);
    manager->key = selected;
    manager->picks.clear();
    // Turned into keys here because the keys are known only once the rows have been added.
    for (bool pick : c.picks) manager->picks.push_back(pick ? second : -1);
    ShownDialogs().clear();
    DialogAnswers().assign(c.answers.begin(), c.answers.end());

    frame->GetWorkerEventHandlers().MatchConnectedVin(c.connectedVin);

    // ASSERT, because with a wrong number of dialogs the stored VIN and the current key would only
    // repeat the failure.
    ASSERT_EQ(ShownDialogs().size(), c.dialogs);
    for (const ShownDialog& shown : ShownDialogs()) {
      EXPECT_EQ(shown.kind, DialogKind::WrongVin);
      EXPECT_EQ(shown.id, 10295);
      EXPECT_EQ(shown.title, "Wrong VIN");
      EXPECT_EQ(shown.size, wxSize(400, 300));
      EXPECT_EQ(shown.style, long(wxCAPTION | wxSYSTEM_MENU));
      EXPECT_EQ(shown.flag, c.otherOffered);
    }
    EXPECT_EQ(StoredVin(selected), c.finalStoredVin);
    EXPECT_EQ(manager->key, c.secondIsCurrent ? second : selected);
  }
}

// The stored VIN differs from what is passed, so a match that went ahead would bring up the
// wrong-VIN dialog. The blank text stops it first; after that a real VIN is stopped by the closed
// database. The empty call list shows that the vehicle list was not opened either.
TEST_F(ConnectionFlowTest, AnEmptyVinOrAClosedDatabaseIsNotMatched) {
  const int32_t selected = AddVehicle("Selected", kOtherVin);
  manager->key = selected;
  frame->GetWorkerEventHandlers().MatchConnectedVin("  ");
  EXPECT_TRUE(ShownDialogs().empty());
  manager->database.Close();
  frame->GetWorkerEventHandlers().MatchConnectedVin(kVin);
  EXPECT_TRUE(ShownDialogs().empty());
  EXPECT_TRUE(manager->calls.empty());
}

TEST_F(ConnectionFlowTest, WithoutASelectedVehicleTheUserIsAskedToPickOne) {
  const int32_t vehicle = AddVehicle("Only", "");
  struct Case {
    int32_t pick;
    const char* storedAfter;
  };
  // Both cases use the same row, so the cancel has to come first: it must find the VIN still
  // empty, which the second case then fills.
  for (const Case& c : {Case{-1, ""}, Case{vehicle, kVin}}) {
    manager->key = -1;
    manager->picks = {c.pick};
    ModalDialogAnswers answers({{"Please select a vehicle.", wxID_OK}});
    frame->GetWorkerEventHandlers().MatchConnectedVin(kVin);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0],
              "Please select a vehicle.\nYou have not yet selected a vehicle in the Vehicle Manager.\nPlease select "
              "one now (or create a new one).");
    EXPECT_EQ(StoredVin(vehicle), c.storedAfter);
    // A picked vehicle without a VIN takes the connected one silently, so the wrong-VIN dialog
    // stays away in both cases.
    EXPECT_TRUE(ShownDialogs().empty());
  }
}

// ---------------------------------------------------------------------------
// The rest of a connection.

TEST_F(ConnectionFlowTest, ANewVehicleIsDetectedValidatedAndToldConnectedOnce) {
  const int32_t vehicle = AddVehicle("Connected", "");
  manager->key = vehicle;
  // Runs the whole chain within this call: the VIN match, the time stamp, the refreshes, the
  // queued detections and the message.
  Send(ObdConnectedEvent(YString(kVin)));

  EXPECT_EQ(StoredVin(vehicle), kVin);
  EXPECT_EQ(manager->calls, std::vector<std::string>{"SetLastDiagnosticTime " + std::to_string(vehicle)});
  EXPECT_EQ(CallsEndingWith("PostDetectVehicleInfoCommand"),
            std::vector<std::string>{Title(ToolWindowKind::ConnectionInfo) + " PostDetectVehicleInfoCommand"});
  EXPECT_EQ(CallsEndingWith("RefreshFromSelectedVehicle"),
            std::vector<std::string>{Title(ToolWindowKind::VehicleInfo) + " RefreshFromSelectedVehicle"});
  EXPECT_EQ(CallsEndingWith("OnFrameChanged"), EveryWindowWith("OnFrameChanged"));
  // RecordDialog() answers at once with OK, so the message does not hold up the chain. A size of 1
  // also shows that no wrong-VIN dialog came first.
  ASSERT_EQ(ShownDialogs().size(), 1u);
  const ShownDialog& shown = ShownDialogs()[0];
  EXPECT_EQ(shown.kind, DialogKind::ConnectionMessage);
  EXPECT_EQ(shown.id, 10056);
  EXPECT_EQ(shown.title, "Connected");
  EXPECT_EQ(shown.size, wxSize(400, 300));
  EXPECT_EQ(shown.style, long(wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER));
  // The order matters as well as the set: the PID list is requested after the detection that
  // decides which PIDs are supported.
  EXPECT_EQ(QueuedCommands(), (std::vector<wxEventType>{EVT_OBD_CMD_DETECT_VEHICLE_INFO, EVT_OBD_CMD_DETECT_SUPPORTED_PIDS,
                                                       EVT_OBD_CMD_REFRESH_PID_LIST}));
  Obd2ThreadState& state = WorkerState();
  WorkerLock hold(state.lock);
  // Guards the index below. The cast there relies on the types compared above, where the second
  // command is the PID detection.
  ASSERT_EQ(state.commands.size(), 3u);
  EXPECT_EQ(static_cast<const ObdCmdDetectSupportedPidsEvent&>(*state.commands[1]).GetValidationMode(), 1);
}

// The PIDs are validated for this system in both rounds, so their detection is skipped in both.
// The modules decide the rest: learnt with protocol 6 they match the connection and the list
// refresh alone is queued, while with 3 the vehicle information is detected again first.
TEST_F(ConnectionFlowTest, AVehicleKnownOnThisSystemSkipsBothDetectionsUnlessItsModulesAreOnAnotherBus) {
  const int32_t vehicle = AddVehicle("Known", kVin);
  manager->key = vehicle;
  // Connected on ISO 15765 11-bit 500 kbit/s (6); the modules were learnt on
  // this bus, or on ISO 9141 (3) only.
  for (const uint32_t modulesProtocol : {6u, 3u}) {
    CallLog().clear();
    ClearQueuedCommands();
    ShownDialogs().clear();
    {
      // The braces release the lock before Send(), whose handlers put commands into the same
      // state.
      WorkerLock hold(WorkerState().lock);
      WorkerState().systemId = "OBDII_GENERIC";
      WorkerState().protocol = 6;
    }
    frame->GetVehicleModuleInfo().AddDetectedSystem("OBDII_GENERIC");
    frame->GetVehicleModuleInfo().SetModule(0x7E8, "ECU", modulesProtocol);
    frame->GetVehiclePidInfo().AddValidatedSystem("OBDII_GENERIC");
    Send(ObdConnectedEvent(YString("")));
    {
      // Put back because the worker's state outlives the test, and a later connect would take this
      // system and protocol for its own.
      WorkerLock hold(WorkerState().lock);
      WorkerState().systemId = "";
      WorkerState().protocol = 0;
    }
    const bool onThisBus = modulesProtocol == 6;
    EXPECT_EQ(CallsEndingWith("PostDetectVehicleInfoCommand").size(), onThisBus ? 0u : 1u) << modulesProtocol;
    const std::vector<wxEventType> queued =
        onThisBus ? std::vector<wxEventType>{EVT_OBD_CMD_REFRESH_PID_LIST}
                  : std::vector<wxEventType>{EVT_OBD_CMD_DETECT_VEHICLE_INFO, EVT_OBD_CMD_REFRESH_PID_LIST};
    EXPECT_EQ(QueuedCommands(), queued) << modulesProtocol;
    EXPECT_EQ(ShownDialogs().size(), 1u);
    // SetUp does not empty the frame's module and PID information, so a test that fills them
    // clears them itself. Here it also keeps round one's module out of round two.
    frame->GetVehicleModuleInfo().Clear();
    frame->GetVehiclePidInfo().Clear();
  }
}

// The three blocks follow on from each other. A stored code arriving on another tab prompts, and
// Yes switches to the trouble-code tab. The second block stays on that tab, so the codes are
// handed over without a question. The third goes back to another tab with a pending code alone,
// which does not prompt.
TEST_F(ConnectionFlowTest, TroubleCodesPromptOnlyFromAnotherTab) {
  ObdTroubleCodesEvent codes;
  codes.AddStoredTroubleCode(TroubleCodeItem{YString("P0100"), YString(), 0});
  VexdralChildFrame* troubleCodes = frame->GetToolWindow(ToolWindowKind::TroubleCodes);
  const std::string handed = Title(ToolWindowKind::TroubleCodes) + " event " + std::to_string(EVT_OBD_TROUBLE_CODES);
  {
    frame->ShowDiagnosticsPage();
    ModalDialogAnswers answers({{"Trouble Codes Detected", wxID_YES}});
    Send(codes);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0],
              "Trouble Codes Detected\nDiagnostic Trouble Codes were detected!\n\nWould you like to view them now?");
    EXPECT_EQ(frame->GetNotebook()->GetPage(size_t(frame->GetNotebook()->GetSelection())), troubleCodes);
    // Picks out the event lines, since bringing up the tab may write others to the log.
    EXPECT_EQ(CallsEndingWith(" event " + std::to_string(EVT_OBD_TROUBLE_CODES)), std::vector<std::string>{handed});
  }
  {
    CallLog().clear();
    // An empty table, used to show through Seen() that no box came up.
    ModalDialogAnswers none({});
    Send(codes);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(CallLog(), std::vector<std::string>{handed});
  }
  {
    CallLog().clear();
    frame->ShowDiagnosticsPage();
    ModalDialogAnswers none({});
    ObdTroubleCodesEvent pendingOnly;
    pendingOnly.AddPendingTroubleCode(TroubleCodeItem{YString("P0200"), YString(), 0});
    Send(pendingOnly);
    EXPECT_TRUE(none.Seen().empty());
  }
}

// The manufacturers are handed over whether or not the load succeeded; a command is queued for the
// worker after a success alone. The 2 in the expected line is the number of names, GM and FORD.
TEST_F(ConnectionFlowTest, AParameterSetGivesItsManufacturersToTheTroubleCodeTab) {
  YArrayString manufacturers;
  manufacturers.Add("GM");
  manufacturers.Add("FORD");
  for (bool success : {true, false}) {
    CallLog().clear();
    ClearQueuedCommands();
    Send(ObdParameterSetLoadedEvent(success, manufacturers));
    EXPECT_EQ(CallLog(), std::vector<std::string>{Title(ToolWindowKind::TroubleCodes) + " SetManufacturerList(2)"});
    EXPECT_EQ(QueuedCommands().size(), success ? 1u : 0u);
  }
}

// Builds the text with the class that reads it back, so it has the form that the handler expects.
// No addresses give the text of an empty module list.
YString ModuleXml(const std::vector<uint32_t>& addresses) {
  VehicleModuleInfo modules;
  for (uint32_t address : addresses) modules.SetModule(address, "ECU", 6);
  return modules.SaveToString();
}

TEST_F(ConnectionFlowTest, TheLowestDetectedModuleBecomesThePrimaryEcuUnlessTheChosenOneWasDetected) {
  ConnectionSettings* settings = GetConnectionSettings();
  ASSERT_NE(settings, nullptr);
  // Read before the loop changes it and put back at the end, because the settings object is shared
  // with other tests.
  const uint32_t configured = settings->GetPrimaryEcuAddress();
  struct Case {
    std::vector<uint32_t> modules;
    uint32_t configurationPrimaryEcu;
    uint32_t vehiclePrimaryEcu;  // before the detection
    uint32_t storedPrimaryEcu;
    std::vector<std::string> managerCalls;
  };
  const std::vector<std::string> applied{"ApplyVehicleOptions"};
  // A primary ECU the person chose among the detected modules stays; one
  // that is not on this bus is replaced.
  for (const Case& c : {Case{{0x18, 0x10, 0xE8}, 0, 0x7E0, 0x10, applied}, Case{{}, 0, 0x7E0, 0, applied},
                        Case{{0x18, 0x10, 0xE8}, 0x18, 0x7E0, 0x7E0, {}},
                        Case{{0x18, 0x10, 0xE8}, 0, 0x18, 0x18, {}}, Case{{0x7E8, 0x7E9}, 0, 0x7E9, 0x7E9, {}},
                        Case{{0x7E8, 0x7E9}, 0, 0x10, 0x7E8, applied}}) {
    settings->SetPrimaryEcuAddress(c.configurationPrimaryEcu);
    // A new row per case, so the stored modules and address cannot come from an earlier one.
    const int32_t vehicle = AddVehicle("Modules", "");
    manager->key = vehicle;
    ASSERT_EQ(manager->database.SetPrimaryEcuAddress(uint32_t(vehicle), c.vehiclePrimaryEcu), 0u);
    manager->calls.clear();
    CallLog().clear();
    const YString xml = ModuleXml(c.modules);
    Send(ObdVehicleInfoEvent(xml));

    YString stored;
    manager->database.GetModuleInfo(uint32_t(vehicle), stored);
    EXPECT_STREQ(stored.c_str(), xml.c_str());
    EXPECT_EQ(frame->GetVehicleModuleInfo().GetModuleCount(), c.modules.size());
    EXPECT_EQ(StoredPrimaryEcu(vehicle), c.storedPrimaryEcu);
    EXPECT_EQ(manager->calls, c.managerCalls);
    // The windows are told in every case, also when no module was found or the primary ECU was
    // kept.
    EXPECT_EQ(CallLog(), EveryWindowWith("OnVehicleInfoDetected"));
  }
  settings->SetPrimaryEcuAddress(configured);
  frame->GetVehicleModuleInfo().Clear();
}

TEST_F(ConnectionFlowTest, ValidatedPidInformationIsStoredAndTheListRequested) {
  const int32_t vehicle = AddVehicle("Pids", "");
  manager->key = vehicle;
  VehiclePidInfo pids;
  pids.AddValidatedSystem("OBDII_GENERIC");
  const YString xml = pids.SaveToString();
  Send(ObdPidValidationDoneEvent(xml));
  YString stored;
  manager->database.GetPidInfo(uint32_t(vehicle), stored);
  EXPECT_STREQ(stored.c_str(), xml.c_str());
  EXPECT_TRUE(frame->GetVehiclePidInfo().IsSystemValidated("OBDII_GENERIC"));
  // The validation is over at this point, so the list is requested without another detection.
  EXPECT_EQ(QueuedCommands(), std::vector<wxEventType>{EVT_OBD_CMD_REFRESH_PID_LIST});
  frame->GetVehiclePidInfo().Clear();
}

// ---------------------------------------------------------------------------
// Values, frames and the log.

PidValue NumberValue(const char* uniqueId, double metric) {
  PidValue value;
  value.uniqueId = uniqueId;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.metricValue = metric;
  // Twice the metric value, so the two units can be told apart: 800.0 metric gives 1600.0 here.
  value.englishValue = metric * 2;
  return value;
}

TEST_F(ConnectionFlowTest, APidValueArrivingWhileAFrameUpdatePumpsIsHeldUntilTheUpdateEnds) {
  // wxQueueEvent() takes over the heap object and merely queues it. The value is delivered when
  // something pumps pending events, which the frame update below does while it runs.
  wxQueueEvent(frame, new ObdPidValueEvent(NumberValue("SAE.HELD", 1.0)));
  Send(ObdFrameUpdateEvent(7, false));
  // The pump found it queued: every window gets it once, after the update.
  std::vector<std::string> expected = EveryWindowWith("OnFrameUpdate(7)");
  // The value lines are expected behind the last update line. A value let through during the pump
  // would appear among the update lines and break the comparison.
  for (const std::string& call : EveryWindowWith("OnPidValue(SAE.HELD)")) expected.push_back(call);
  std::vector<std::string> seen;
  // Keeps the two kinds of line under test, since a frame update makes the windows log other calls
  // as well.
  for (const std::string& call : CallLog())
    if (call.find("OnFrameUpdate(7)") != std::string::npos || call.find("OnPidValue(SAE.HELD)") != std::string::npos)
      seen.push_back(call);
  EXPECT_EQ(seen, expected);
  // Gives a second delivery the chance to happen; the held value must still have arrived just once
  // per window.
  RunIdle();
  EXPECT_EQ(CallsEndingWith("OnPidValue(SAE.HELD)"), EveryWindowWith("OnPidValue(SAE.HELD)"));
  EXPECT_FALSE(frame->GetWorkerEventHandlers().IsUpdating());

  CallLog().clear();
  // Outside an update nothing is held back, so the value reaches the windows within Send().
  Send(ObdPidValueEvent(NumberValue("SAE.KEPT", 2.0)));
  EXPECT_EQ(CallLog(), EveryWindowWith("OnPidValue(SAE.KEPT)"));
}

// Sends a key through the X server as the frame update of the index comes,
// and waits until the toolkit has it queued: the person's key arrives while
// that update refreshes the windows and pumps.
class KeyDuringFrameUpdate : public wxEventFilter {
 public:
  KeyDuringFrameUpdate(uint32_t frameIndex, int key) : m_frameIndex(frameIndex), m_key(key) {
    // wxWidgets shows events to its filters before the handlers run, which lets the key go out
    // just ahead of the update. It keeps a plain pointer to the filter, so the destructor has to
    // take it out again.
    wxEvtHandler::AddFilter(this);
  }
  ~KeyDuringFrameUpdate() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // The type is tested before the cast, which is valid for frame updates alone. Other events,
    // and updates with another index, pass straight through.
    if (event.GetEventType() != EVT_OBD_FRAME_UPDATE ||
        static_cast<ObdFrameUpdateEvent&>(event).GetFrameIndex() != m_frameIndex)
      return Event_Skip;
    using Pending = int (*)();
    const auto pending = FindToolkitFunction<Pending>("gtk_events_pending");
    const int connection = XConnectionFd();
    wxUIActionSimulator().Char(m_key);
    // The simulated key makes a round trip through the X server, so it is not in the toolkit's
    // queue yet when Char() returns. The wait gives up after two seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Each time the X server sends something, the toolkit is asked whether
    // it made an event of it.
    while (pending && connection >= 0 && !pending()) {
      // Worked out anew on each pass, so traffic that brings no event cannot stretch the limit.
      // poll() returns 0 on a timeout and less on an error, and both end the wait.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd readable{connection, POLLIN, 0};
      if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0) break;
    }
    // Returned on each path, so the update always goes on to its handlers.
    return Event_Skip;
  }

 private:
  // The file descriptor of the toolkit's connection to the X server, or -1.
  static int XConnectionFd() {
    using DefaultDisplay = void* (*)();
    using XDisplayOf = void* (*)(void*);
    using ConnectionNumber = int (*)(void*);
    // Goes from GDK's display to the X display and on to its descriptor. A function that is not
    // found, or no display, ends in -1, and FilterEvent() then skips its wait.
    const auto defaultDisplay = FindToolkitFunction<DefaultDisplay>("gdk_display_get_default");
    const auto xDisplayOf = FindToolkitFunction<XDisplayOf>("gdk_x11_display_get_xdisplay");
    const auto connectionNumber = FindToolkitFunction<ConnectionNumber>("XConnectionNumber");
    void* display = defaultDisplay && xDisplayOf && connectionNumber ? defaultDisplay() : nullptr;
    void* xDisplay = display ? xDisplayOf(display) : nullptr;
    return xDisplay ? connectionNumber(xDisplay) : -1;
  }

  uint32_t m_frameIndex;
  int m_key;
};

// A dialog the person opens while a frame update pumps (Print, an item's
// settings) runs once the update has ended, not inside it: the frames that
// come while it shows refresh every window, in a dialog's own loop and in
// the loop GTK runs for its own dialogs (the print dialog's).
TEST_F(ConnectionFlowTest, ADialogOpenedWhileAFrameUpdatePumpsLeavesTheNextFramesRefreshingTheWindows) {
  using NewMessage = void* (*)(void*, int, int, int, const char*, ...);
  using Run = int (*)(void*);
  using Respond = void (*)(void*, int);
  using Destroy = void (*)(void*);
  // Looked up by name and called through the pointer types above, which have to agree with GTK's C
  // signatures because nothing checks them.
  const auto newMessage = FindToolkitFunction<NewMessage>("gtk_message_dialog_new");
  const auto run = FindToolkitFunction<Run>("gtk_dialog_run");
  const auto respond = FindToolkitFunction<Respond>("gtk_dialog_response");
  const auto destroy = FindToolkitFunction<Destroy>("gtk_widget_destroy");
  ASSERT_TRUE(newMessage && run && respond && destroy);
  // The values of GTK's own enumerators for a modal dialog, an info message, an OK button and the
  // cancel response.
  constexpr int kGtkModal = 1, kGtkInfo = 0, kGtkOk = 1, kGtkCancel = -6;
  frame->Raise();
  // The simulated key goes to whatever window has the keyboard focus, so the frame must be active
  // before it is sent.
  ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); })) << "no keyboard focus";
  frame->GetNotebook()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return HasFocusIn(frame); })) << "no keyboard focus";
  for (const bool gtk : {false, true}) {
    SCOPED_TRACE(gtk ? "GTK's own dialog" : "a modal dialog");
    // The starting values are the failing ones: if the timer never runs, updating stays true and
    // refreshed stays empty.
    bool ended = false, updating = true;
    std::vector<std::string> refreshed;
    wxTimer inside;
    std::function<void()> end;
    // Runs in the loop of the open dialog. It notes whether the first update is still going on,
    // sends the next frame, collects the windows that refreshed and closes the dialog.
    inside.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      updating = frame->GetWorkerEventHandlers().IsUpdating();
      CallLog().clear();
      Send(ObdFrameUpdateEvent(8, false));
      refreshed = CallsEndingWith("UpdateView(false)");
      end();
    });
    const auto open = [&](wxKeyEvent& key) {
      if (key.GetKeyCode() != WXK_F12) {
        key.Skip();
        return;
      }
      // Started before the dialog because the dialog's loop blocks this function. It cannot fire
      // before that loop runs, and by then end has been set.
      inside.StartOnce(200);
      if (gtk) {
        void* dialog = newMessage(frame->GetHandle(), kGtkModal, kGtkInfo, kGtkOk, "%s", "Print");
        // Takes the pointer by value, as it is local to this branch. The response makes
        // gtk_dialog_run() return, which leaves the dialog to be destroyed by the caller.
        end = [&, dialog] { respond(dialog, kGtkCancel); };
        run(dialog);
        destroy(dialog);
      } else {
        wxDialog dialog(frame, wxID_ANY, "Print");
        end = [&dialog] { dialog.EndModal(wxID_CANCEL); };
        dialog.ShowModal();
      }
      ended = true;
    };
    frame->Bind(wxEVT_CHAR_HOOK, open);
    {
      // Lives for one Send(). It waits for index 7, so frame 8 sent from the timer does not
      // produce another key.
      KeyDuringFrameUpdate key(7, WXK_F12);
      Send(ObdFrameUpdateEvent(7, false));
    }
    // The dialog is held back until the update has ended, so it opens during this pumping. EXPECT
    // lets a failure go on to the Unbind() below.
    EXPECT_TRUE(PumpUntil([&] { return ended; }, std::chrono::seconds(10)));
    // The lambda refers to locals of this round, while the frame lives on. wxWidgets finds the
    // binding by the functor object, so open has to be the one that was bound.
    frame->Unbind(wxEVT_CHAR_HOOK, open);
    EXPECT_FALSE(updating) << "the dialog ran inside the frame update";
    const std::vector<std::string> every = EveryWindowWith("UpdateView(false)");
    // Compared as sets: what counts is which windows refreshed, not their order or how often.
    EXPECT_EQ(std::set<std::string>(refreshed.begin(), refreshed.end()),
              std::set<std::string>(every.begin(), every.end()));
  }
}

TEST_F(ConnectionFlowTest, AnImportProgressFrameOnlyReachesThePlaybackPanel) {
  // The true marks the frame as import progress; with false, as in the tests above, the recording
  // windows would each log it.
  Send(ObdFrameUpdateEvent(3, true));
  EXPECT_TRUE(CallLog().empty());
}

// Only a recording (or an import) stores its frame in progress as a pause
// frame; a pause of any other session leaves the log's frames alone.
TEST_F(ConnectionFlowTest, APauseOutsideARecordingLeavesTheLogsFrames) {
  ASSERT_FALSE(Obd2Thread::IsRecording());
  LogFileDocument& log = frame->GetLogFileController()->GetDocument();
  log.Clear();
  log.BeginFrame(1000);
  log.AddFrameValue(NumberValue("SAE.RPM", 800.0));
  ASSERT_TRUE(log.EndFrame());
  // Begun but not ended, so this is the frame in progress that a pause during a recording would
  // store as a pause frame.
  log.BeginFrame(2000);
  log.AddFrameValue(NumberValue("SAE.RPM", 900.0));
  const uint32_t before = log.GetFrameCount();
  Send(ObdLoggingStateEvent(3));
  EXPECT_EQ(log.GetFrameCount(), before);
  // The last frame is there to look at because the first one was ended successfully.
  EXPECT_FALSE(log.IsPauseFrame(before - 1));
  EXPECT_EQ(CallLog(), EveryWindowWith("OnLoggingStateChanged(3)"));
  // The document belongs to the frame's log controller and outlives the test, so its frames are
  // removed again.
  log.Clear();
}

}  // namespace
