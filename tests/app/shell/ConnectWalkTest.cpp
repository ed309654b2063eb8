// A user's connect, walked end to end: the main window with the real worker
// on the simulated vehicle ("Simulated Vehicle" pass-thru device), a vehicle
// row in a real vehicle database, and the plain stand-ins of the other
// subsystems' dialogs answered from a table.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShellTestEnvironment.h"
#include "app/worker/Obd2Thread.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"
#include "tests/engine/support/LazyScriptSets.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MainWindowPieces.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Runs the real worker against the simulated J2534 device and checks what a connect leaves behind
// in the GUI, the vehicle database and the dialogs. The fixture starts the worker and has it load
// a parameter set; a test then registers its dialog answers, posts an open with Open() and pumps
// the GUI with PumpUntil() until the outcome shows. Worker and window run side by side, so an
// outcome is waited for, not read straight after posting. TearDown ends the worker before the
// objects it was given go away.
constexpr char kVin[] = "1VXDR3SMN0R000042";

// Keeps one selected vehicle over a real database and answers the calls that would open a window
// with fixed results. ApplyVehicleOptions() carries the primary ECU from the row to the worker,
// and the first test checks both ends of that path.
class OneVehicleManager : public VehicleManagerInterface {
 public:
  TarnvikDatabase& GetDatabase() override { return database; }
  int32_t GetCurrentVehicleKey() const override { return key; }
  void CloseDatabase() override { database.Close(); }
  void SelectVehicle(int32_t vehicle) override { key = vehicle; }
  void ApplyVehicleOptions() override {
    uint32_t address = 0;
    database.GetPrimaryEcuAddress(uint32_t(key), address);
    Obd2Thread::SetPrimaryEcuAddress(address);
  }
  void NotifyVehicleChanged() override {}
  void ShowVehicleManagerDialog(bool) override {}
  uint32_t SetLastDiagnosticTime(int32_t vehicle) override {
    return database.SetLastDiagnosticTime(uint32_t(vehicle), 1);
  }
  wxString GetVehicleDescription(int32_t) override { return wxString(); }
  int32_t ChooseVehicle(const wxString&) override { return -1; }

  TarnvikDatabase database;
  // Stays -1 until SetUp stores the key of the row it added. VehicleText() casts it to unsigned,
  // so it must hold a real key by then.
  int32_t key = -1;
};

// Pumps the GUI (the worker's events included) until done() or 30 s.
bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // done() is asked after each round of pumping and once more past the deadline, so a state
  // reached during the last sleep still counts.
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    // The true makes a nested call return quietly instead of raising wxWidgets' recursive yield
    // assertion.
    wxTheApp->Yield(true);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

size_t CountContaining(const std::vector<std::string>& texts, const std::string& part) {
  size_t count = 0;
  // Counts texts, not occurrences: a text that holds part twice still adds 1.
  for (const std::string& text : texts) count += text.find(part) != std::string::npos;
  return count;
}

class ConnectWalkTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_SHELL();
    // Set after the skip check, so a skipped set-up leaves frame null and TearDown returns at
    // once.
    frame = GetMainFrame();
    // mkdtemp() writes the folder's name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/vexdral-walk-XXXXXX";
    folder = mkdtemp(pattern);
    YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
    ObdiiInstallJ2534Driver();
    GetAppSettings()->SetObdiiInterfaceType("J2534");
    auto owned = std::make_unique<OneVehicleManager>();
    // The frame takes the manager over below; this plain pointer is good until TearDown hands the
    // frame a null manager.
    manager = owned.get();
    ASSERT_EQ(manager->database.Open(YString((folder + "/vehicles.vdb").c_str()), TARNVIK_OPEN_CREATE), 0u);
    uint32_t key = 0;
    ASSERT_EQ(manager->database.AddVehicle(key, "", 1, "2020", "Simulated", "Vehicle", ""), 0u);
    manager->key = int32_t(key);
    frame->SetVehicleManager(std::move(owned));
    // The frame is shared between tests, and systems left here as detected or validated would make
    // the connect skip its detections.
    frame->GetVehicleModuleInfo().Clear();
    frame->GetVehiclePidInfo().Clear();

    selection.SetDefaults(true);
    Obd2ThreadServices services;
    // The worker gets pointers to members of the fixture, so it must have ended before the fixture
    // is destroyed.
    services.scriptSets = &scriptSets;
    services.settings = GetAppSettings();
    services.pidSelection = &selection;
    services.logDocument = GetLogFileDocument();
    Obd2Thread::Start(services);
    ASSERT_TRUE(Obd2Thread::IsRunning());
    CallLog().clear();
    Obd2Thread::PostCommand(ObdCmdLoadParameterSetEvent(YString(""), YString(""), YString(""), YString(""),
                                                        YString("OBDII_GENERIC"), 0u));
    // The parameter set reaches the trouble-code tab once it is loaded.
    ASSERT_TRUE(PumpUntil([] { return CountContaining(CallLog(), "SetManufacturerList") > 0; }));
  }
  void TearDown() override {
    if (!frame) return;
    if (Obd2Thread::IsRunning()) {
      // The exit is a queued command like any other, so TearDown pumps until the worker reports
      // its end and only then takes the manager away.
      Obd2Thread::PostCommand(ObdCmdExitEvent());
      EXPECT_TRUE(PumpUntil([] { return !Obd2Thread::IsRunning(); }));
      wxThread::Sleep(20);
    }
    frame->SetVehicleManager(nullptr);
    frame->GetVehicleModuleInfo().Clear();
    frame->GetVehiclePidInfo().Clear();
    unsetenv("VEXDRAL_SIM_CONFIG");
    YSetProgramDataFolderForTesting(YString());
    // With an error code, remove_all() reports a failure there instead of throwing out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Open(const char* vehicle) {
    // The variable must be in place before the command is posted, because the worker may take the
    // command up at once. The call returns without waiting for the connection.
    setenv("VEXDRAL_SIM_CONFIG", vehicle, 1);
    Obd2Thread::PostCommand(ObdCmdOpenConnectionEvent(YString("OBDII_GENERIC"), false));
  }
  YString VehicleText(YString (*read)(TarnvikDatabase&, uint32_t)) {
    // Reads the row afresh on each call, so a PumpUntil() condition sees what was stored since the
    // last round.
    return read(manager->database, uint32_t(manager->key));
  }
  bool ConsoleInFront() const {
    wxAuiNotebook* notebook = frame->GetNotebook();
    // The check for wxNOT_FOUND comes first because that value, cast to size_t, would be a huge
    // page index.
    return notebook->GetSelection() != wxNOT_FOUND &&
           notebook->GetPage(size_t(notebook->GetSelection())) == frame->GetToolWindow(ToolWindowKind::Console);
  }

  VexdralFrame* frame = nullptr;
  OneVehicleManager* manager = nullptr;
  std::string folder;
  LazyScriptSets scriptSets;
  PidSelection selection;
};

YString StoredVin(TarnvikDatabase& database, uint32_t key) {
  YString text;
  // The result of the read is not looked at: if nothing is read, the text stays empty, which the
  // waiting conditions take as not stored yet.
  database.GetVin(key, text);
  return text;
}
YString StoredModules(TarnvikDatabase& database, uint32_t key) {
  YString text;
  database.GetModuleInfo(key, text);
  return text;
}
YString StoredPids(TarnvikDatabase& database, uint32_t key) {
  YString text;
  database.GetPidInfo(key, text);
  return text;
}

TEST_F(ConnectWalkTest, AnOpenCompletesTheVehicleRowAndShowsConnectedOnce) {
  ModalDialogAnswers answers({{"Connected", wxID_OK}});
  Open((std::string("bus=can11; delay=0; vin=") + kVin).c_str());
  // The modules, the PIDs and the vehicle lamp arrive through separate notifications, so the wait
  // covers the three together before anything is compared.
  ASSERT_TRUE(PumpUntil([&] {
    return !VehicleText(StoredModules).IsEmpty() && !VehicleText(StoredPids).IsEmpty() &&
           MainStatusBar(frame)->IsVehicleConnected();
  }));

  EXPECT_TRUE(MainStatusBar(frame)->IsInterfaceConnected());
  EXPECT_EQ(ShownLamps(MainStatusBar(frame)), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));
  KeepScreenshot(GrabWindow(MainStatusBar(frame)), "connect_walk_status_bar");
  EXPECT_STREQ(VehicleText(StoredVin).c_str(), kVin);

  VehicleModuleInfo modules;
  ASSERT_TRUE(modules.LoadFromString(VehicleText(StoredModules).c_str()));
  ASSERT_GT(modules.GetModuleCount(), 0u);
  EXPECT_TRUE(modules.IsSystemDetected("OBDII_GENERIC"));
  // Needs at least one module, which the assertion on the count above ensures.
  uint32_t lowest = modules.GetModuleAddress(0);
  for (uint32_t i = 1; i < modules.GetModuleCount(); ++i) lowest = std::min(lowest, modules.GetModuleAddress(i));
  uint32_t primaryEcu = 0;
  manager->database.GetPrimaryEcuAddress(uint32_t(manager->key), primaryEcu);
  EXPECT_EQ(primaryEcu, lowest);
  EXPECT_EQ(Obd2Thread::GetPrimaryEcuAddress(), lowest);

  VehiclePidInfo pids;
  ASSERT_TRUE(pids.LoadFromString(VehicleText(StoredPids).c_str()));
  EXPECT_TRUE(pids.IsSystemValidated("OBDII_GENERIC"));
  EXPECT_TRUE(frame->GetVehiclePidInfo().IsSystemValidated("OBDII_GENERIC"));

  // What is still queued behind the detections settles without another box.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // The condition looks at the clock alone, which turns PumpUntil() into half a second of plain
  // pumping.
  PumpUntil([&] { return std::chrono::steady_clock::now() >= settled; });
  EXPECT_EQ(CountContaining(answers.Seen(), "Connected"), 1u);
  // The count above rules out a second "Connected" box, this one a box with any other text.
  EXPECT_EQ(answers.Seen().size(), 1u);
}

TEST_F(ConnectWalkTest, ASilentVehicleGivesTheVehicleChecklist) {
  ModalDialogAnswers answers({{"Vehicle connection error!", wxID_OK}});
  Open("bus=can11; delay=0; silent=1");
  ASSERT_TRUE(PumpUntil([&] { return !answers.Seen().empty(); }));
  EXPECT_EQ(answers.Seen()[0],
            "Vehicle connection error!\n"
            "The software could not establish a connection to the vehicle.\n\nPlease make sure that:\n\n"
            "1. OBD-II cable is securely plugged in.\n2. Ignition key is in the \"ON\" position.\n"
            "3. Settings in the \"OBD-II Settings\" tab are correct.\n"
            "4. Check the emissions label or vehicle service information to confirm that the vehicle is OBD "
            "equipped.\n\n"
            "You can check the console output for a more detailed description of the error.\n");
  EXPECT_TRUE(ConsoleInFront());
  EXPECT_FALSE(MainStatusBar(frame)->IsVehicleConnected());
}

TEST_F(ConnectWalkTest, NoDeviceGivesTheScanToolChecklist) {
  // An empty data folder: the pass-thru device list has no entry.
  std::filesystem::create_directories(folder + "/data");
  // Replaces the folder chosen in SetUp and has to come before Open(), since the device is looked
  // up during the connect.
  YSetProgramDataFolderForTesting(YString((folder + "/data/").c_str()));
  ModalDialogAnswers answers({{"Scan tool connection error!", wxID_OK}});
  Open("bus=can11; delay=0");
  ASSERT_TRUE(PumpUntil([&] { return !answers.Seen().empty(); }));
  EXPECT_EQ(answers.Seen()[0],
            "Scan tool connection error!\n"
            "The software could not establish a connection to the scan tool.\n\nPlease make sure that:\n\n"
            "1. Cables are securely plugged in.\n2. Ignition key is in the \"ON\" position.\n"
            "3. Scan tool's power indicator is lit.\n\n"
            "If you are using a USB or wireless connection, make sure the proper drivers are installed.\n\n"
            "You can check the console output for a more detailed description of the error.\n");
  EXPECT_TRUE(ConsoleInFront());
  EXPECT_FALSE(MainStatusBar(frame)->IsInterfaceConnected());
}

}  // namespace
