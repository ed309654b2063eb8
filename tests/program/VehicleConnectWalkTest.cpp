// A person's first connections, from an empty home folder: the vehicle
// created at start-up through the vehicle dialogs, the connect prompt and the
// connect dialog, the connected message switched off, then the VIN checks of
// a second vehicle and of a vehicle reporting an odd VIN.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/worker/Obd2Thread.h"
#include "app/events/VexdralEvents.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"
#include "tests/ui/vehicle/VehicleWindowTestSupport.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/vehicle/ConnectDialog.h"
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "ui/vehicle/ConnectionPrompts.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"
#include "ui/vehicle/WrongVinDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr char kCivicVin[] = "1VXDR3SMN0R000042";
constexpr char kFitVin[] = "1VXDR3SMN0R000099";
// Not a VIN: lower case and a quote. The engine refuses it as the vehicle's VIN.
constexpr char kOddVin[] = "1vxdr3smn0r'00042";
constexpr char kNewCivicVin[] = "1VXDR3SMN0R000043";

const PersonStep kPressConnect{"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }};

// The wrong-VIN dialog's radio buttons a person sees, and the one selected.
struct VinChoices {
  std::vector<int> shown;
  int selected = 0;
  bool noteShown = false;
  // The texts beside "VIN in the Vehicle Manager:" and "VIN of the
  // connected vehicle:".
  std::vector<std::string> vins;
};

VinChoices ChoicesIn(wxDialog& dialog) {
  VinChoices choices;
  for (int id : {WrongVinDialog::kSelectDifferentVehicleId, WrongVinDialog::kSelectMatchingVehicleId,
                 WrongVinDialog::kUpdateVinId, WrongVinDialog::kIgnoreId}) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id));
    if (!radio || !radio->IsShown()) continue;
    choices.shown.push_back(id);
    if (radio->GetValue()) choices.selected = id;
  }
  bool vinFollows = false;
  for (wxWindow* child : dialog.GetChildren()) {
    auto* text = dynamic_cast<wxStaticText*>(child);
    if (!text) continue;
    if (vinFollows) choices.vins.push_back(text->GetLabelText().utf8_string());
    vinFollows = text->GetLabel().StartsWith("VIN in the Vehicle Manager:") ||
                 text->GetLabel().StartsWith("VIN of the connected vehicle:");
    if (text->GetLabel().StartsWith("The VIN does match")) choices.noteShown = text->IsShown();
  }
  return choices;
}

class VehicleConnectWalkTest : public ProgramWalkTest {
 protected:
  TarnvikDatabase& Vehicles() { return GetVehicleManager()->GetDatabase(); }
  int32_t CurrentVehicle() { return GetVehicleManager()->GetCurrentVehicleKey(); }
  std::string StoredVin(int32_t key) {
    YString vin;
    Vehicles().GetVin(uint32_t(key), vin);
    return vin.c_str();
  }
  // The Disconnect command, then the program's idle time, in which the
  // Connect command becomes available again.
  void Disconnect() {
    Frame()->ProcessCommand(ID_DISCONNECT);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
    RunProgramFor(std::chrono::milliseconds(200));
  }
  // Runs a command (its dialogs go to the person) and waits for the worker's
  // next connected notification to be handled.
  void RunAndAwaitConnected(int command) {
    const int before = notifications.Count(EVT_OBD_CONNECTED);
    Frame()->ProcessCommand(command);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_CONNECTED) > before; }));
    RunProgramFor(std::chrono::milliseconds(300));
  }

  EventCounter notifications;
};

// A question a person can answer from the keyboard: enabled, with OK as
// the default button (Enter), and nothing else of the program's in front of it
// taking the keys.
void ExpectAnswerable(wxDialog& dialog) {
  SCOPED_TRACE(dialog.GetTitle().utf8_string());
  EXPECT_TRUE(dialog.IsEnabled());
  EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
}

TEST_F(VehicleConnectWalkTest, ANewVehicleConnectsAndItsVinIsCheckedOnEveryConnection) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kCivicVin);

  // Start-up: no vehicle yet, so the vehicle list opens; the connect prompt
  // is answered once the new vehicle's parameter set has loaded.
  int loadsBeforeChoice = 0;
  std::string vehicleLine, systemShown;
  {
    PersonAtScreen person({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_NONE,
         CreateAndChoose("Civic", [&] { loadsBeforeChoice = notifications.Count(EVT_OBD_PARAMETER_SET_LOADED); })},
        {"Vehicle Settings", wxID_NONE, FillIn({"2007", "Honda", "Civic", "Sedan", "O'Brien", ""})},
        {"Vehicle Connection", wxID_NONE,
         [&](wxDialog& dialog) {
           EXPECT_TRUE(RunProgramUntil(
               [&] { return notifications.Count(EVT_OBD_PARAMETER_SET_LOADED) > loadsBeforeChoice; }));
           // The program's progress meanwhile leaves the question answerable.
           ExpectAnswerable(dialog);
           PressButton(&dialog, wxID_OK);
         }},
        {"Connect...", wxID_NONE,
         [&](wxDialog& dialog) {
           auto& connect = dynamic_cast<ConnectDialog&>(dialog);
           vehicleLine = connect.GetVehicleLine()->GetLabel().utf8_string();
           wxChoice* systems = connect.GetDiagnosticSystemChoice();
           if (systems->GetSelection() != wxNOT_FOUND)
             systemShown = dynamic_cast<wxStringClientData*>(systems->GetClientObject(unsigned(systems->GetSelection())))
                               ->GetData()
                               .utf8_string();
           KeepScreenshot(GrabWindow(&connect), "vehicle_connect_walk_connect_dialog");
           PressButton(&connect, wxID_OK);
         }},
        {"Connected", wxID_NONE,
         [](wxDialog& dialog) {
           // The connection's last steps run while the note shows.
           RunProgramFor(std::chrono::milliseconds(500));
           ExpectAnswerable(dialog);
           KeepScreenshot(GrabWindow(&dialog), "vehicle_connect_walk_connected");
           dynamic_cast<wxCheckBox*>(dialog.FindWindow(ConnectionMessageDialog::kDontShowId))->SetValue(true);
           PressButton(&dialog, wxID_OK);
         }},
    });
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([&] { return CountContaining(person.Seen(), "Connected") > 0; }));
    RunProgramFor(std::chrono::milliseconds(300));
    ASSERT_FALSE(person.Seen().empty());
    EXPECT_EQ(person.Seen()[0].substr(0, person.Seen()[0].find('\n')), "Select Vehicle");
    EXPECT_EQ(std::vector<std::string>(person.Seen().begin() + 1, person.Seen().end()),
              (std::vector<std::string>{"Vehicle Manager", "Vehicle Settings", "Vehicle Connection", "Connect...",
                                        "Connected"}));
  }
  const int32_t civic = CurrentVehicle();
  ASSERT_GE(civic, 0);
  EXPECT_EQ(vehicleLine, "2007 Honda Civic Sedan");
  EXPECT_EQ(systemShown, "OBDII_GENERIC");
  EXPECT_EQ(ShownLamps(MainStatusBar(Frame())), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));
  EXPECT_EQ(StoredVin(civic), kCivicVin);
  EXPECT_FALSE(GetAppSettings()->GetShowConnectionMessageDialog());

  // The next connection goes without the connected message.
  Disconnect();
  {
    PersonAtScreen person({kPressConnect});
    RunAndAwaitConnected(ID_CONNECT);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Connect..."});
  }
  EXPECT_TRUE(MainStatusBar(Frame())->IsVehicleConnected());

  // A second vehicle with its own VIN, chosen while connected: the VIN read
  // again belongs to the Civic, and the person takes the Civic.
  VinChoices matching;
  {
    PersonAtScreen person({
        {"Vehicle Manager", wxID_NONE, CreateAndChoose("Fit", [] {})},
        {"Vehicle Settings", wxID_NONE, FillIn({"2009", "Honda", "Fit", "Hatch", "O'Brien", kFitVin})},
        {"Wrong VIN", wxID_NONE,
         [&](wxDialog& dialog) {
           matching = ChoicesIn(dialog);
           KeepScreenshot(GrabWindow(&dialog), "vehicle_connect_walk_wrong_vin_four");
           PressButton(&dialog, wxID_OK);
         }},
    });
    RunAndAwaitConnected(ID_VEHICLE_MANAGER);
    EXPECT_EQ(person.Seen(), (std::vector<std::string>{"Vehicle Manager", "Vehicle Settings", "Wrong VIN"}));
  }
  EXPECT_EQ(matching.shown.size(), 4u);
  EXPECT_TRUE(matching.noteShown);
  EXPECT_EQ(matching.selected, WrongVinDialog::kSelectMatchingVehicleId);
  EXPECT_EQ(matching.vins, (std::vector<std::string>{kFitVin, kCivicVin}));
  EXPECT_EQ(CurrentVehicle(), civic);
  EXPECT_EQ(StoredVin(civic), kCivicVin);
  uint32_t fit = 0;
  EXPECT_EQ(Vehicles().FindVehicleByVin(YString(kFitVin), fit), TARNVIK_SUCCESS);
  EXPECT_NE(int32_t(fit), civic);

  // A reply that is no VIN (lower case, a quote) is not the vehicle's VIN:
  // nothing is asked and the stored VIN stays.
  Disconnect();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kOddVin);
  {
    PersonAtScreen person({kPressConnect});
    RunAndAwaitConnected(ID_CONNECT);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Connect..."});
  }
  EXPECT_EQ(StoredVin(civic), kCivicVin);

  // The vehicle now reports another VIN: the person updates the stored one.
  Disconnect();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kNewCivicVin);
  VinChoices differing;
  {
    PersonAtScreen person({
        kPressConnect,
        {"Wrong VIN", wxID_NONE,
         [&](wxDialog& dialog) {
           differing = ChoicesIn(dialog);
           KeepScreenshot(GrabWindow(&dialog), "vehicle_connect_walk_wrong_vin_three");
           dynamic_cast<wxRadioButton*>(dialog.FindWindow(WrongVinDialog::kUpdateVinId))->SetValue(true);
           PressButton(&dialog, wxID_OK);
         }},
    });
    RunAndAwaitConnected(ID_CONNECT);
    EXPECT_EQ(person.Seen(), (std::vector<std::string>{"Connect...", "Wrong VIN"}));
  }
  EXPECT_EQ(differing.shown.size(), 3u);
  EXPECT_FALSE(differing.noteShown);
  EXPECT_EQ(differing.selected, WrongVinDialog::kSelectDifferentVehicleId);
  EXPECT_EQ(differing.vins, (std::vector<std::string>{kCivicVin, kNewCivicVin}));
  EXPECT_EQ(CurrentVehicle(), civic);
  EXPECT_EQ(StoredVin(civic), kNewCivicVin);

  // The next connection asks nothing.
  Disconnect();
  {
    PersonAtScreen person({kPressConnect});
    RunAndAwaitConnected(ID_CONNECT);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Connect..."});
  }
  EXPECT_EQ(StoredVin(civic), kNewCivicVin);

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

bool HasText(const std::vector<std::string>& texts, const std::string& start) {
  for (const std::string& text : texts)
    if (text.rfind(start, 0) == 0) return true;
  return false;
}

// The connection tab, from the Settings start page's "OBD-II Settings" entry.
class ConnectionTabWalkTest : public VehicleConnectWalkTest {
 protected:
  ConnectionInfoFrame* Tab() {
    return dynamic_cast<ConnectionInfoFrame*>(Frame()->GetToolWindow(ToolWindowKind::ConnectionInfo));
  }
  std::string Row(const char* name) { return Tab()->GetSettingsGrid()->GetPropertyValueAsString(name).utf8_string(); }
  std::string StatusField() { return Frame()->GetStatusBar()->GetStatusText(1).utf8_string(); }
  bool RowEnabled(const char* name) { return Tab()->GetSettingsGrid()->IsPropertyEnabled(name); }
  uint32_t StoredPrimaryEcu() {
    uint32_t address = 0;
    Vehicles().GetPrimaryEcuAddress(uint32_t(CurrentVehicle()), address);
    return address;
  }
  // Connects with the tab's button through the connect dialog.
  void ConnectWithTheTab() {
    PersonAtScreen person({kPressConnect, {"Connected", wxID_OK}});
    const int before = notifications.Count(EVT_OBD_CONNECTED);
    PressButton(Tab(), ConnectionInfoFrame::kConnectButton);
    ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_CONNECTED) > before; }));
  }
  // Picks the entry of the Primary ECU choice, as a person does while
  // connected: the box about reconnecting is answered.
  void ChoosePrimaryEcu(const std::string& text) {
    wxChoice* ecus = Tab()->GetPrimaryEcuChoice();
    PersonAtScreen person({{"You have just set the primary ECU address.", wxID_OK}});
    const int entry = ecus->FindString(text);
    ASSERT_NE(entry, wxNOT_FOUND) << text;
    ecus->SetSelection(entry);
    wxCommandEvent pick(wxEVT_CHOICE, ecus->GetId());
    pick.SetEventObject(ecus);
    pick.SetInt(entry);
    ecus->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  // The module lines of the tree, without their data items.
  std::vector<std::string> ModuleLines() {
    std::vector<std::string> modules;
    for (const std::string& line : TreeTexts(Tab()->GetModuleTree()))
      if (line.rfind("$", 0) == 0) modules.push_back(line);
    return modules;
  }
  // Waits for the module the detection finds.
  void AwaitModule(const std::string& module) {
    ASSERT_TRUE(RunProgramUntil([&] { return HasText(TreeTexts(Tab()->GetModuleTree()), module); }))
        << ::testing::PrintToString(TreeTexts(Tab()->GetModuleTree()));
  }
};

TEST_F(ConnectionTabWalkTest, TheTabFollowsTheConnectionAndTheDetectedModules) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    PersonAtScreen person({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_NONE, CreateAndChoose("Simulated", [] {})},
        {"Vehicle Settings", wxID_NONE, FillIn({"2007", "Honda", "Simulated", "Sedan", "O'Brien", ""})},
        {"Vehicle Connection", wxID_CANCEL},
    });
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([&] { return CountContaining(person.Seen(), "Vehicle Connection") > 0; }));
  }
  ASSERT_GE(CurrentVehicle(), 0);
  Frame()->ShowToolWindow(ToolWindowKind::ConnectionInfo);
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_NE(Tab(), nullptr);
  EXPECT_EQ(GridRows(Tab()->GetSettingsGrid()), kFreshSettingsRows);
  EXPECT_EQ(GridRows(Tab()->GetAuxInputGrid()), kFreshAuxInputRows);
  EXPECT_EQ(StatusField(), "Not Connected");
  KeepScreenshot(GrabWindow(Frame()), "connection_tab_walk_disconnected");

  ConnectWithTheTab();
  // The duration counts the tab's one-second ticks (a busy machine may
  // handle several before the walk looks).
  ASSERT_TRUE(RunProgramUntil([&] { return Tab()->GetConnectedSeconds() >= 3; }, std::chrono::seconds(20)));
  const int32_t ticks = Tab()->GetConnectedSeconds();
  ASSERT_LT(ticks, 60);
  EXPECT_EQ(Row("Duration"), wxString::Format("00:00:%02d", ticks).utf8_string());
  EXPECT_EQ(Row("Connected"), "Yes");
  EXPECT_EQ(Row("Port"), "Simulated Vehicle");
  EXPECT_EQ(Row("DiagnosticProtocol"), "CAN (11-bit)");
  EXPECT_FALSE(RowEnabled("IsoKwpKeepAliveInterval"));
  EXPECT_FALSE(RowEnabled("ObdiiInterfacePort"));
  EXPECT_EQ(StatusField(), "Connected: Generic OBD-II");
  AwaitModule("$7E9 - Transmission Control Module");
  const std::vector<std::string> tree = TreeTexts(Tab()->GetModuleTree());
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0], "$7E8 - Engine Control Module #0");
  EXPECT_TRUE(HasText(tree, "  VIN: 1VXDR3SMN0R000001 #1")) << ::testing::PrintToString(tree);
  EXPECT_TRUE(HasText(tree, "  CALID: ")) << ::testing::PrintToString(tree);
  EXPECT_TRUE(HasText(tree, "  CVN: ")) << ::testing::PrintToString(tree);
  wxChoice* ecus = Tab()->GetPrimaryEcuChoice();
  EXPECT_EQ(ecus->GetStringSelection(), "$7E8 - Engine Control Module");
  KeepScreenshot(GrabWindow(Frame()), "connection_tab_walk_connected");

  ChoosePrimaryEcu("$7E9 - Transmission Control Module");
  EXPECT_EQ(StoredPrimaryEcu(), 0x7E9u);

  PressButton(Tab(), ConnectionInfoFrame::kDisconnectButton);
  ASSERT_TRUE(RunProgramUntil([&] { return Row("Connected") == "No"; }));
  EXPECT_TRUE(RowEnabled("IsoKwpKeepAliveInterval"));
  EXPECT_TRUE(RowEnabled("ObdiiInterfacePort"));
  Tab()->GetSettingsGrid()->ChangePropertyValue("IsoKwpKeepAliveInterval", 100L);
  EXPECT_EQ(Row("IsoKwpKeepAliveInterval"), "1000");
  uint32_t keepAlive = 0;
  Vehicles().GetIsoKwpKeepaliveInterval(uint32_t(CurrentVehicle()), keepAlive);
  EXPECT_EQ(keepAlive, 1000u);
  RunProgramFor(std::chrono::milliseconds(200));

  // The same vehicle on the K-line: its modules there are detected at the
  // connection (those known are of another bus), and only they are listed;
  // the chosen primary ECU is not on this bus, so the lowest takes its place.
  SetSimulatedVehicle("bus=iso9141; delay=0");
  ConnectWithTheTab();
  AwaitModule("$18 - Transmission Control Module");
  EXPECT_EQ(Row("DiagnosticProtocol"), "ISO-9141");
  EXPECT_EQ(ModuleLines(), (std::vector<std::string>{"$10 - Engine Control Module #0",
                                                     "$18 - Transmission Control Module #0"}));
  EXPECT_EQ(StoredPrimaryEcu(), 0x10u);
  EXPECT_EQ(ecus->GetStringSelection(), "$10 - Engine Control Module");
  PressButton(Tab(), ConnectionInfoFrame::kDisconnectButton);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  RunProgramFor(std::chrono::milliseconds(200));

  // Back on CAN: the CAN modules again, and a person's choice survives
  // Detect Modules.
  SetSimulatedVehicle("bus=can11; delay=0");
  ConnectWithTheTab();
  AwaitModule("$7E9 - Transmission Control Module");
  EXPECT_EQ(ModuleLines(), (std::vector<std::string>{"$7E8 - Engine Control Module #0",
                                                     "$7E9 - Transmission Control Module #0"}));
  EXPECT_EQ(StoredPrimaryEcu(), 0x7E8u);
  ChoosePrimaryEcu("$7E9 - Transmission Control Module");
  EXPECT_EQ(StoredPrimaryEcu(), 0x7E9u);
  const int detected = notifications.Count(EVT_OBD_VEHICLE_INFO);
  Tab()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  ASSERT_TRUE(Tab()->FindWindow(ConnectionInfoFrame::kDetectModulesButton)->IsEnabled());
  PressButton(Tab(), ConnectionInfoFrame::kDetectModulesButton);
  ASSERT_TRUE(RunProgramUntil([&] { return notifications.Count(EVT_OBD_VEHICLE_INFO) > detected; }));
  RunProgramFor(std::chrono::milliseconds(200));
  EXPECT_EQ(ModuleLines().size(), 2u) << ::testing::PrintToString(ModuleLines());
  EXPECT_EQ(StoredPrimaryEcu(), 0x7E9u);
  EXPECT_EQ(ecus->GetStringSelection(), "$7E9 - Transmission Control Module");

  PressButton(Tab(), ConnectionInfoFrame::kDisconnectButton);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
