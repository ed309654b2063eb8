// The connection tab over a recording port and shell context: a scratch
// vehicle database with one vehicle, its own settings and module document, a
// main window with a status bar, and a worker whose state the test sets.
#include "ui/vehicle/ConnectionInfoFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/propgrid/propgrid.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/config/AppSettings.h"
#include "app/events/VexdralEvents.h"
#include "engine/database/VehicleModuleInfo.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/ui/vehicle/FakeVehicleManager.h"
#include "tests/ui/vehicle/VehicleWindowTestSupport.h"

namespace {

// Answers with whatever list stands in the public field, so a test decides which interface types
// the tab offers. Left alone, it gives the list from GetInterfaceTypeList.
class RecordingTabPort : public ConnectionTabPort {
 public:
  InterfaceTypeInfoArray GetInterfaceTypes() override { return interfaceTypes; }

  InterfaceTypeInfoArray interfaceTypes = GetInterfaceTypeList();
};

// Copies the strings in display order, so one comparison with a vector checks the number, order
// and text of the entries at once.
std::vector<std::string> Entries(const wxChoice* choice) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(choice->GetString(i).utf8_string());
  return entries;
}

// Each test gets its own directory, database, settings and windows. The shell holds plain pointers
// to members of the fixture, so the tab and the main window must be gone before those members are
// destroyed; TearDown sees to that.
class ConnectionInfoFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp here with main_ still null. Googletest runs TearDown even then, which is
    // why that method tests main_ first.
    SKIP_WITHOUT_DISPLAY();
    // Image handlers are global to the process, so the handler is added only when an earlier test
    // has not already done it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vexdral-connection-tab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(database_.Open((dir_ + "/vehicles.vdb").c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
    // vehicle_ gets its number here; the default system, the manager's key and all later reads of
    // the database use it, so this comes before them.
    ASSERT_EQ(database_.AddVehicle(vehicle_, "", 1, "2020", "Vexdral", "Simulated", "Sedan"), TARNVIK_SUCCESS);
    ASSERT_EQ(database_.SetDefaultDiagnosticSystem(vehicle_, "OBDII_GENERIC"), TARNVIK_SUCCESS);
    manager_.key = static_cast<int32_t>(vehicle_);
    // Two parallel lists: the keys that go into the database, then the labels that the choice
    // shows. Position 1 is thus stored as VEXDRAL_ENHANCED and displayed as "Vexdral Enhanced".
    SetWorkerSystems(shell_, {"OBDII_GENERIC", "VEXDRAL_ENHANCED"}, {"Generic OBD-II", "Vexdral Enhanced"});
    SetWorkerConnection(false);
    shell_.diagnosticSystemName = "Generic OBD-II";
    main_ = new wxAuiMDIParentFrame(nullptr, wxID_ANY, "main", OutOfTheWay(wxSize(900, 700)), wxSize(900, 700));
    main_->CreateStatusBar(3);
    main_->Show();
    settings_.ResetToDefaults(GetSettingsRootName());
    shell_.mainWindow = main_;
    shell_.statusBar = main_->GetStatusBar();
    shell_.settings = &settings_;
    shell_.vehicleManager = &manager_;
    shell_.vehicleModuleInfo = &moduleInfo_;
  }
  void TearDown() override {
    if (!main_) return;
    // A tab goes before its main window, as the main window's close does it.
    if (tab_) tab_->Destroy();
    PumpGui();
    main_->Destroy();
    // Destroy only queues a top-level window for deletion; it goes when events are processed.
    // Pumping here lets that happen while the shell, the settings and the open database still
    // exist.
    PumpGui();
    // The database is closed before the directory that holds its file is removed.
    database_.Close();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // The tab as the window factory makes it, over a recording port; a
  // change to the port's interface types must come before.
  ConnectionInfoFrame* Open(InterfaceTypeInfoArray types = GetInterfaceTypeList()) {
    auto port = std::make_unique<RecordingTabPort>();
    port->interfaceTypes = std::move(types);
    // tab_ is null until this point, so Connect, Tick, Row and the other helpers that go through
    // it need Open first. The main window is the parent and owns the tab; tab_ only points to it.
    tab_ = new ConnectionInfoFrame(shell_, std::move(port), main_, 14000, "OBD-II Settings", wxDefaultPosition,
                                   wxSize(400, 300), wxDEFAULT_FRAME_STYLE);
    return tab_;
  }

  // The worker's connection as the shell answers it.
  void SetWorkerConnection(bool connected) {
    // Changes only what the shell answers and tells the tab nothing, so SetUp can call it before a
    // tab exists.
    shell_.connected = connected;
    shell_.connectedPort = connected ? "Simulated Vehicle" : "N/A";
    shell_.protocolName = connected ? "CAN (11-bit)" : "N/A";
  }
  // The shell's state changes first and the notification follows, because the tab fills its
  // connection rows from the shell when it is told. Disconnect keeps the same order.
  void Connect() {
    SetWorkerConnection(true);
    tab_->OnConnected();
  }
  void Disconnect() {
    SetWorkerConnection(false);
    tab_->OnDisconnected();
  }
  // Hands the tab made-up timer events directly, so three seconds of connection take no real time.
  // The id has to be that of the refresh timer for the event to reach its handler.
  void Tick(int count) {
    for (int i = 0; i < count; ++i) {
      wxTimerEvent tick;
      tick.SetId(ConnectionInfoFrame::kRefreshTimer);
      tab_->ProcessWindowEvent(tick);
    }
  }

  std::string Row(const char* name) { return Grid()->GetPropertyValueAsString(name).utf8_string(); }
  std::string AuxRow(const char* name) { return tab_->GetAuxInputGrid()->GetPropertyValueAsString(name).utf8_string(); }
  wxPropertyGrid* Grid() { return tab_->GetSettingsGrid(); }
  std::string StatusField() { return main_->GetStatusBar()->GetStatusText(1).utf8_string(); }

  // wx normally asks for the enabled state of controls in idle time. Forcing that update here
  // makes a changed flag in the shell count at once, without pumping events. The id must belong to
  // a window of the tab, as the result of FindWindow is used directly.
  bool Enabled(wxWindowID id) {
    tab_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return tab_->FindWindow(id)->IsEnabled();
  }
  // The iteration passes over category headings and yields the rows in grid order, so the expected
  // lists must be in that order too.
  std::vector<std::string> EnabledRows(wxPropertyGrid* grid) {
    std::vector<std::string> rows;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it)
      if ((*it)->IsEnabled()) rows.push_back((*it)->GetName().utf8_string());
    return rows;
  }

  // The getter comes in as a member pointer, so one helper serves both timing values and the
  // primary ECU address. It asks the database itself and therefore shows what was stored, whatever
  // the grid displays.
  uint32_t StoredNumber(uint32_t (TarnvikDatabase::*get)(uint32_t, uint32_t&)) {
    uint32_t value = 0;
    (database_.*get)(vehicle_, value);
    return value;
  }

  std::string dir_;
  TarnvikDatabase database_;
  // Built on database_, which has to stay declared above it so that it is constructed earlier and
  // destroyed later.
  FakeVehicleManager manager_{database_};
  AppSettings settings_;
  VehicleModuleInfo moduleInfo_;
  FakeShellContext shell_;
  uint32_t vehicle_ = 0;
  // Null also means that SetUp never got as far as the windows.
  wxAuiMDIParentFrame* main_ = nullptr;
  ConnectionInfoFrame* tab_ = nullptr;
};

// The rows open to editing while disconnected, in grid order for the comparison with EnabledRows.
// While connected that list must be empty.
const std::vector<std::string> kEditableRows = {"ObdiiInterfacePort", "InterfaceType", "IsoKwpKeepAliveInterval",
                                                "ObdiiResponseTimeout", "DisableObdiiMode09Support"};

TEST_F(ConnectionInfoFrameTest, DisconnectedTheSettingsAreEditableAndTheConnectionRowsSayNo) {
  Open();
  EXPECT_EQ(tab_->GetTitle(), "OBD-II Settings");
  EXPECT_FALSE(tab_->CanPrint());
  tab_->OnVehicleChanged();
  EXPECT_EQ(GridRows(Grid()), kFreshSettingsRows);
  EXPECT_EQ(GridRows(tab_->GetAuxInputGrid()), kFreshAuxInputRows);
  EXPECT_EQ(StatusField(), "Not Connected");
  // Only J2534 is listed: no T16 rows.
  EXPECT_EQ(Grid()->GetPropertyByName("T16Settings"), nullptr);
  EXPECT_EQ(EnabledRows(Grid()), kEditableRows);
  EXPECT_EQ(EnabledRows(tab_->GetAuxInputGrid()), (std::vector<std::string>{"Port1", "Type1"}));

  EXPECT_TRUE(Enabled(ConnectionInfoFrame::kConnectButton));
  EXPECT_FALSE(Enabled(ConnectionInfoFrame::kDisconnectButton));
  EXPECT_FALSE(Enabled(ConnectionInfoFrame::kDetectModulesButton));
  EXPECT_TRUE(Enabled(ConnectionInfoFrame::kDiagnosticSystemChoice));
  // No module has been detected yet, so the choice holds a single placeholder, and that entry is
  // selected.
  EXPECT_EQ(Entries(tab_->GetPrimaryEcuChoice()), std::vector<std::string>{"Not Available"});
  EXPECT_EQ(tab_->GetPrimaryEcuChoice()->GetSelection(), 0);
  EXPECT_EQ(tab_->GetDiagnosticSystemChoice()->GetStringSelection(), "Generic OBD-II");
  main_->SetSize(wxSize(900, 700));
  PumpGui();
  KeepScreenshot(GrabWindow(main_), "connection_tab_disconnected");
}

TEST_F(ConnectionInfoFrameTest, ConnectedTheRowsShowTheConnectionAndNoSettingCanBeEdited) {
  Open();
  tab_->OnVehicleChanged();
  Connect();
  EXPECT_TRUE(tab_->IsRefreshTimerRunning());
  EXPECT_EQ(Row("Connected"), "Yes");
  EXPECT_EQ(Row("Duration"), "00:00:00");
  EXPECT_EQ(Row("Port"), "Simulated Vehicle");
  EXPECT_EQ(Row("DiagnosticProtocol"), "CAN (11-bit)");
  EXPECT_EQ(StatusField(), "Connected: Generic OBD-II");
  // A connection locks both grids completely, the auxiliary input's included, not just the
  // interface rows.
  EXPECT_TRUE(EnabledRows(Grid()).empty());
  EXPECT_TRUE(EnabledRows(tab_->GetAuxInputGrid()).empty());
  EXPECT_FALSE(Enabled(ConnectionInfoFrame::kConnectButton));
  EXPECT_TRUE(Enabled(ConnectionInfoFrame::kDisconnectButton));
  EXPECT_TRUE(Enabled(ConnectionInfoFrame::kDetectModulesButton));
  // Detection needs a connection and no active logging. Only the flag changes here; the forced
  // update inside Enabled is what carries it to the button.
  shell_.loggingActive = true;
  EXPECT_FALSE(Enabled(ConnectionInfoFrame::kDetectModulesButton));
  shell_.loggingActive = false;

  Tick(3);
  EXPECT_EQ(Row("Duration"), "00:00:03");
  // The tab gets no notification about the auxiliary input: the next tick reads the flag and
  // updates the row.
  shell_.auxInputConnected = true;
  Tick(1);
  EXPECT_EQ(AuxRow("Connected1"), "Yes");
  // A second connected notification counts from zero again.
  tab_->OnConnected();
  // Four ticks have gone by since the first notification, so a counter that carried on would read
  // 00:00:04.
  EXPECT_EQ(Row("Duration"), "00:00:00");
  main_->SetSize(wxSize(900, 700));
  PumpGui();
  KeepScreenshot(GrabWindow(main_), "connection_tab_connected");

  Disconnect();
  EXPECT_FALSE(tab_->IsRefreshTimerRunning());
  EXPECT_EQ(Row("Connected"), "No");
  EXPECT_EQ(Row("Port"), "N/A");
  EXPECT_EQ(StatusField(), "Not Connected");
  EXPECT_EQ(EnabledRows(Grid()), kEditableRows);
  // The count is cleared on disconnecting as well, not only at the next connection.
  EXPECT_EQ(tab_->GetConnectedSeconds(), 0);
}

TEST_F(ConnectionInfoFrameTest, ARowBeingEditedWhenTheConnectionOpensIsClosedThenDisabled) {
  Open();
  // The grid needs its final size and a round of events before an editor control can be opened in
  // it.
  main_->SetSize(wxSize(900, 700));
  PumpGui();
  // The second argument moves the focus into the editor, which puts the row in the state of a user
  // typing in it.
  ASSERT_TRUE(Grid()->SelectProperty("ObdiiResponseTimeout", true));
  ASSERT_NE(Grid()->GetEditorControl(), nullptr);
  Connect();
  // An editor left open could still take input for a setting that is locked while connected. Both
  // the selection and the control must therefore be gone, besides the row being disabled.
  EXPECT_EQ(Grid()->GetSelection(), nullptr);
  EXPECT_EQ(Grid()->GetEditorControl(), nullptr);
  EXPECT_FALSE(Grid()->IsPropertyEnabled("ObdiiResponseTimeout"));
}

TEST_F(ConnectionInfoFrameTest, AnyEditStoresBothInterfaceSettingsAndAllThreeTimingValues) {
  Open();
  // Both values are put in the settings without the tab's knowledge: a port that is not in the
  // list, and a type that differs from the listed one in case only.
  settings_.SetObdiiInterfacePort("COM9");
  settings_.SetObdiiInterfaceType("j2534");
  tab_->OnVehicleChanged();
  // A stored port the list lacks shows as AUTO, and is stored so at the next edit.
  EXPECT_EQ(Row("ObdiiInterfacePort"), "AUTO");
  // ChangePropertyValue acts like an edit by the user: it validates the value and sends the change
  // event, on which the tab stores its settings. Only this row is touched, yet everything checked
  // below is written.
  Grid()->ChangePropertyValue("DisableObdiiMode09Support", true);
  EXPECT_EQ(settings_.GetObdiiInterfacePort(), "AUTO");
  // The type was matched without regard to case and goes back in the listed spelling, so "j2534"
  // becomes "J2534".
  EXPECT_EQ(settings_.GetObdiiInterfaceType(), "J2534");
  // Neither timing row was edited: 3000 and 200 are the values the grid was already showing.
  EXPECT_EQ(StoredNumber(&TarnvikDatabase::GetIsoKwpKeepaliveInterval), 3000u);
  EXPECT_EQ(StoredNumber(&TarnvikDatabase::GetObdiiResponseTimeout), 200u);
  bool disabled = false;
  database_.GetDisableMode09Support(vehicle_, disabled);
  EXPECT_TRUE(disabled);
  // However many values one edit stores, the options are applied once.
  EXPECT_EQ(manager_.optionsApplied, 1);
}

TEST_F(ConnectionInfoFrameTest, TimingValuesOutsideTheirBoundsAreShownAndStoredAtTheBound) {
  Open();
  tab_->OnVehicleChanged();
  // The cases run in order on one tab, each starting from the value the last one left. The
  // keep-alive interval is held between 1000 and 5000, so 100 becomes 1000, 7000 becomes 5000 and
  // 2500 stays. The response timeout has a lower bound of 5, which catches 0 and 1, while 1000
  // passes unchanged.
  const struct {
    const char* row;
    long entered;
    const char* shown;
    uint32_t (TarnvikDatabase::*stored)(uint32_t, uint32_t&);
  } cases[] = {
      {"IsoKwpKeepAliveInterval", 100, "1000", &TarnvikDatabase::GetIsoKwpKeepaliveInterval},
      {"IsoKwpKeepAliveInterval", 7000, "5000", &TarnvikDatabase::GetIsoKwpKeepaliveInterval},
      {"IsoKwpKeepAliveInterval", 2500, "2500", &TarnvikDatabase::GetIsoKwpKeepaliveInterval},
      {"ObdiiResponseTimeout", 0, "5", &TarnvikDatabase::GetObdiiResponseTimeout},
      {"ObdiiResponseTimeout", 1, "5", &TarnvikDatabase::GetObdiiResponseTimeout},
      {"ObdiiResponseTimeout", 1000, "1000", &TarnvikDatabase::GetObdiiResponseTimeout},
  };
  for (const auto& c : cases) {
    Grid()->ChangePropertyValue(c.row, c.entered);
    EXPECT_EQ(Row(c.row), c.shown) << c.row << " " << c.entered;
    // The stored number is turned into text so that the same expected string serves for the grid
    // and the database.
    EXPECT_EQ(std::to_string(StoredNumber(c.stored)), c.shown) << c.row << " " << c.entered;
    // What is shown is what the next refresh reads back.
    tab_->UpdateConnectionInfo(false);
    EXPECT_EQ(Row(c.row), c.shown) << c.row << " " << c.entered;
  }
}

// The usual list with one more type at the end. The tab has the T16 rows only if its port lists
// that type, so the list must be complete before the tab is constructed.
InterfaceTypeInfoArray TypesWithT16() {
  InterfaceTypeInfoArray types = GetInterfaceTypeList();
  types.push_back({"T16", "T16", "T16", false});
  return types;
}

TEST_F(ConnectionInfoFrameTest, TheT16AddressRowsFollowEachOtherWhenT16IsListed) {
  Open(TypesWithT16());
  tab_->OnVehicleChanged();
  ASSERT_NE(Grid()->GetPropertyByName("T16Settings"), nullptr);
  // Two rows show one setting: 0x22 and 34 are the same address. A change in either has to rewrite
  // the other.
  EXPECT_EQ(Row("DestinationAddressHex"), "0x22");
  EXPECT_EQ(Row("DestinationAddressDecimal"), "34");

  // 0x1FF is 511, more than the highest address of 255. The row that was edited must be corrected
  // too, not just its partner and the setting.
  Grid()->ChangePropertyValue("DestinationAddressHex", 0x1FFL);
  EXPECT_EQ(Row("DestinationAddressHex"), "0xFF");
  EXPECT_EQ(Row("DestinationAddressDecimal"), "255");
  EXPECT_EQ(settings_.GetT16DestinationAddress(), 255u);

  // The same in the other direction: decimal 17 must appear as 0x11 in the hexadecimal row.
  Grid()->ChangePropertyValue("DestinationAddressDecimal", 17L);
  EXPECT_EQ(Row("DestinationAddressHex"), "0x11");
  EXPECT_EQ(settings_.GetT16DestinationAddress(), 17u);

  Connect();
  EXPECT_FALSE(Grid()->IsPropertyEnabled("DestinationAddressHex"));
  EXPECT_FALSE(Grid()->IsPropertyEnabled("DestinationAddressDecimal"));
}

TEST_F(ConnectionInfoFrameTest, WithoutT16TheAddressIsNeverWritten) {
  Open();
  // Any edit stores the whole set of values, but without T16 there is no address row to read from.
  // The 77 must survive the edit below, or a user without that interface would lose the address.
  settings_.SetT16DestinationAddress(77);
  Grid()->ChangePropertyValue("ObdiiResponseTimeout", 300L);
  EXPECT_EQ(settings_.GetT16DestinationAddress(), 77u);
}

TEST_F(ConnectionInfoFrameTest, TheAuxInputTypeIsShownAndStoredByLabel) {
  Open();
  // The type is found regardless of case and shown by its label. The port names no device in the
  // list, so its row falls back to None.
  settings_.SetAuxInput1Type("zeitronix");
  settings_.SetAuxInput1Port("ttyNOSUCH9");
  tab_->OnVehicleChanged();
  EXPECT_EQ(AuxRow("Type1"), "Zeitronix");
  EXPECT_EQ(AuxRow("Port1"), "None");
  // A type that is not in the list shows as None, so an unknown setting never leaves the row blank
  // or on the former type.
  settings_.SetAuxInput1Type("Innovate");
  tab_->OnVehicleChanged();
  EXPECT_EQ(AuxRow("Type1"), "None");

  wxPropertyGrid* aux = tab_->GetAuxInputGrid();
  aux->ChangePropertyValue("Type1", 4L);  // Zeitronix
  EXPECT_EQ(settings_.GetAuxInput1Type(), "Zeitronix");
  // Editing the type stores the port as well, so the unlisted ttyNOSUCH9 is replaced by the None
  // that its row was showing.
  EXPECT_EQ(settings_.GetAuxInput1Port(), "None");
  aux->ChangePropertyValue("Type1", 0L);
  // The stored word for no input is NONE in capitals, although the row's label reads None.
  EXPECT_EQ(settings_.GetAuxInput1Type(), "NONE");
}

// The second module has no data, so it must appear in the tree without children. The label "cvn"
// is in lower case and has to come out as given.
void AddModules(VehicleModuleInfo& info) {
  info.SetModule(0x7E8, "Engine Control Module", 6);
  info.AddModuleData(0x7E8, 1, "VIN", "1VXDR3SMN0R000001");
  info.AddModuleData(0x7E8, 2, "CALID", "VXECM0001");
  info.AddModuleData(0x7E8, 3, "cvn", "A1B2C3D4");
  info.SetModule(0x7E9, "Transmission Control Module", 6);
}

TEST_F(ConnectionInfoFrameTest, DetectedModulesFillTheTreeAndThePrimaryEcuChoice) {
  Open();
  AddModules(moduleInfo_);
  ASSERT_EQ(database_.SetPrimaryEcuAddress(vehicle_, 0x7E8), TARNVIK_SUCCESS);
  tab_->OnVehicleInfoDetected();
  EXPECT_EQ(TreeTexts(tab_->GetModuleTree()),
            (std::vector<std::string>{"$7E8 - Engine Control Module #0", "  VIN: 1VXDR3SMN0R000001 #1",
                                      "  CALID: VXECM0001 #2", "  cvn: A1B2C3D4 #3",
                                      "$7E9 - Transmission Control Module #0"}));
  // The choice repeats the captions of the modules without their data. Its order is that of the
  // modules, so position 0 is 0x7E8, the address stored above.
  EXPECT_EQ(Entries(tab_->GetPrimaryEcuChoice()),
            (std::vector<std::string>{"$7E8 - Engine Control Module", "$7E9 - Transmission Control Module"}));
  EXPECT_EQ(tab_->GetPrimaryEcuChoice()->GetSelection(), 0);

  // The tree grows with the tab, both ways.
  wxTreeCtrl* tree = tab_->GetModuleTree();
  // Collapsed items would hide the VIN line whose width is checked below.
  tree->ExpandAll();
  main_->SetSize(wxSize(900, 700));
  PumpGui();
  const wxSize small = tree->GetSize();
  EXPECT_GE(tree->GetClientSize().x, tree->GetTextExtent("VIN: 1VXDR3SMN0R000001").x + 40);
  main_->SetSize(wxSize(1300, 1000));
  main_->Move(OutOfTheWay(main_->GetSize()));
  PumpGui();
  // The window became 400 pixels wider, and at least 300 of them must reach the tree.
  EXPECT_GE(tree->GetSize().x, small.x + 300);
  EXPECT_GT(tree->GetSize().y, small.y);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(main_), "connection_tab_modules"));
  main_->SetSize(wxSize(900, 700));
  main_->Move(OutOfTheWay(main_->GetSize()));

  // 0x7E0 belongs to neither detected module. The choice must then show no selection instead of
  // suggesting a module that is not the stored one.
  ASSERT_EQ(database_.SetPrimaryEcuAddress(vehicle_, 0x7E0), TARNVIK_SUCCESS);
  tab_->OnVehicleChanged();
  EXPECT_EQ(tab_->GetPrimaryEcuChoice()->GetSelection(), wxNOT_FOUND);
}

TEST_F(ConnectionInfoFrameTest, ChoosingThePrimaryEcuStoresItAndTellsToReconnectOnlyWhileConnected) {
  Open();
  AddModules(moduleInfo_);
  tab_->OnVehicleInfoDetected();
  {
    // An empty list of answers means that no dialog is expected. The inner scope ends this hook
    // before the next one is installed for the connected part.
    ModalDialogAnswers answers(std::vector<DialogAnswer>{});
    Choose(tab_->GetPrimaryEcuChoice(), 1);
    EXPECT_TRUE(answers.Seen().empty());
  }
  EXPECT_EQ(StoredNumber(&TarnvikDatabase::GetPrimaryEcuAddress), 0x7E9u);
  EXPECT_EQ(manager_.optionsApplied, 1);

  Connect();
  // The answers are used in the order of the list: first the message for the ECU, then the one for
  // the diagnostic system.
  ModalDialogAnswers answers({{"You have just set the primary ECU address.", wxID_OK},
                              {"You have just changed the diagnostic system.", wxID_OK}});
  Choose(tab_->GetPrimaryEcuChoice(), 0);
  EXPECT_EQ(StoredNumber(&TarnvikDatabase::GetPrimaryEcuAddress), 0x7E8u);
  // This choice is stored but adds nothing to optionsApplied: the 2 expected below comes from the
  // two ECU choices, one made before connecting and one after.
  Choose(tab_->GetDiagnosticSystemChoice(), 1);
  YString system;
  database_.GetDefaultDiagnosticSystem(vehicle_, system);
  EXPECT_STREQ(system.c_str(), "VEXDRAL_ENHANCED");
  ASSERT_EQ(answers.Seen().size(), 2u);
  // For a message box the recorded text is the title, a line break and the message; rfind at
  // position 0 tests how it begins.
  EXPECT_EQ(answers.Seen()[0].rfind("Info\n", 0), 0u) << answers.Seen()[0];
  // The system is not handed to the worker: it is read at the next connection.
  EXPECT_EQ(manager_.optionsApplied, 2);
  EXPECT_EQ(manager_.notifications, 0);
}

TEST_F(ConnectionInfoFrameTest, TheSystemChoiceWaitsForTheWorkersListsOfTheVehicle) {
  Open();
  // A running worker, its answers forwarded by the main window.
  struct ForwardedAnswers {
    // The event target is global. Clearing it in the destructor also covers an early return from a
    // failed ASSERT, so no later test posts to a window that is gone.
    explicit ForwardedAnswers(wxWindow* main) { SetMainEventTarget(main); }
    ~ForwardedAnswers() { SetMainEventTarget(nullptr); }
  } forwarded(main_);
  shell_.workerRunning = true;
  tab_->OnVehicleChanged();
  wxChoice* choice = tab_->GetDiagnosticSystemChoice();
  // The question is taken out and kept, which lets the test stay in the time between asking and
  // answering for as long as it needs.
  const std::vector<ReplyTarget> questions = TakeWorkerQuestions(shell_);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_FALSE(Enabled(ConnectionInfoFrame::kDiagnosticSystemChoice));
  // The choice is disabled, but its handler is called here all the same. Position 1 of the old
  // list is VEXDRAL_ENHANCED, and it must not be stored while the lists for this vehicle are still
  // awaited.
  Choose(choice, 1);
  YString stored;
  database_.GetDefaultDiagnosticSystem(vehicle_, stored);
  EXPECT_STREQ(stored.c_str(), "OBDII_GENERIC");

  // The generic system moves from position 0 to 1 in the new list. The selection has to follow the
  // stored key and not the old position.
  SetWorkerSystems(shell_, {"VEXDRAL_ABS", "OBDII_GENERIC"}, {"Vexdral ABS", "Generic OBD-II"});
  Answer(questions[0]);
  EXPECT_EQ(Entries(choice), (std::vector<std::string>{"Vexdral ABS", "Generic OBD-II"}));
  EXPECT_EQ(choice->GetSelection(), 1);
  EXPECT_TRUE(Enabled(ConnectionInfoFrame::kDiagnosticSystemChoice));
  Choose(choice, 0);
  database_.GetDefaultDiagnosticSystem(vehicle_, stored);
  EXPECT_STREQ(stored.c_str(), "VEXDRAL_ABS");
}

TEST_F(ConnectionInfoFrameTest, TheButtonsRunTheMainWindowsCommandsAndPostTheDetection) {
  Open();
  ASSERT_EQ(database_.SetModuleInfo(vehicle_, "<stored/>"), TARNVIK_SUCCESS);
  Click(*tab_, ConnectionInfoFrame::kConnectButton);
  Click(*tab_, ConnectionInfoFrame::kDisconnectButton);
  Click(*tab_, ConnectionInfoFrame::kDetectModulesButton);
  // Connecting and disconnecting are left to the main window's commands, in the order of the
  // clicks; only the detection is posted to the worker.
  EXPECT_EQ(shell_.ranCommands, (std::vector<int>{10022, 10023}));
  ASSERT_EQ(shell_.posted.size(), 1u);
  const auto detections = shell_.PostedOf<ObdCmdDetectVehicleInfoEvent>();
  ASSERT_EQ(detections.size(), 1u);
  // The event carries the module text stored for the vehicle, read from the database at the click.
  EXPECT_STREQ(detections[0]->GetModuleInfo().c_str(), "<stored/>");
}

TEST_F(ConnectionInfoFrameTest, TheKeyboardGoesFromTheButtonsToTheTreeTheChoicesAndTheGrids) {
  Open();
  wxWindow* panel = tab_->FindWindow(ConnectionInfoFrame::kScrolledPanel);
  ASSERT_NE(panel, nullptr);
  std::vector<wxWindowID> order;
  // The children's order is the order in which the Tab key visits them, so creating a control
  // elsewhere changes this list. AcceptsFocusFromKeyboard tells what a control can do in
  // principle, so a button that is disabled at the moment still counts.
  for (wxWindow* child : panel->GetChildren())
    if (child->GetId() != wxID_STATIC && child->AcceptsFocusFromKeyboard()) order.push_back(child->GetId());
  EXPECT_EQ(order, (std::vector<wxWindowID>{ConnectionInfoFrame::kConnectButton, ConnectionInfoFrame::kDisconnectButton,
                                            ConnectionInfoFrame::kModuleTree, ConnectionInfoFrame::kDetectModulesButton,
                                            ConnectionInfoFrame::kPrimaryEcuChoice,
                                            ConnectionInfoFrame::kDiagnosticSystemChoice,
                                            ConnectionInfoFrame::kSettingsGrid, ConnectionInfoFrame::kAuxInputGrid}));
}

}  // namespace
