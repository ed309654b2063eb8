// The vehicle info and owner info tabs side by side in one main window, over
// a scratch vehicle database with one vehicle, through a port whose store
// records every write and can fail a column, and whose notification reloads
// both tabs as the vehicle manager does, and a shell context with the main
// window's status bar. Keys are typed as a person types them (through the X
// server).
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/vehicle/SeamRecordStore.h"
#include "tests/ui/vehicle/VehicleWindowTestSupport.h"
#include "ui/vehicle/OwnerInfoFrame.h"
#include "ui/vehicle/VehicleInfoFrame.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Declared ahead because the port holds a reference to the fixture, while the port's methods read
// fixture members and so are defined after it.
class InfoTabsTest;

// Each tab owns a port of its own, but both ports work on the one fixture. A switch a test sets
// there therefore affects both tabs at once.
class RecordingRecordTabPort : public VehicleRecordTabPort {
 public:
  explicit RecordingRecordTabPort(InfoTabsTest& test) : m_test(test) {}
  int32_t GetCurrentVehicleKey() override;
  std::unique_ptr<VehicleRecordStore> OpenStore() override;
  void NotifyVehicleChanged() override;

 private:
  InfoTabsTest& m_test;
};

// Holds the database, the two tabs and the switches that tests flip to make the ports misbehave:
// selectedKey_, hasStore_ and seam_. The ports read these at each call, so a change takes effect
// on the next load or save without rebuilding a tab.
class InfoTabsTest : public testing::Test {
 protected:
  void SetUp() override {
    // When the test is skipped here, main_ stays null and TearDown returns at once.
    SKIP_WITHOUT_DISPLAY();
    // The screenshots are PNG files. wxImage takes ownership of the handler, and the check avoids
    // adding a second one for each later test.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vexdral-info-tabs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(database_.Open((dir_ + "/vehicles.vdb").c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
    uint32_t key = 0;
    ASSERT_EQ(database_.AddVehicle(key, "", 1, "2007", "Honda", "Civic", "Sedan"), TARNVIK_SUCCESS);
    key_ = static_cast<int32_t>(key);
    database_.SetVin(key, "1VXDR3SMN0R000001");
    database_.SetRegistration(key, "VX-123");
    // Pounds are the stored unit. The kilograms the tests expect beside it are 3000 x 0.45359237 =
    // 1360.78, rounded to 1361.
    database_.SetWeightPounds(key, 3000);
    database_.SetVehicleNotes(key, "New tyres\nRoof rack");
    database_.SetOwnerName(key, "O'Brien");
    database_.SetOwnerAddress(key, "1 Quay Street\nPort Vexdral\nVX1 2AB");
    database_.SetOwnerEmail(key, "obrien@example.org");

    main_ = new wxAuiMDIParentFrame(nullptr, wxID_ANY, "main", OutOfTheWay(wxSize(700, 650)), wxSize(700, 650));
    main_->CreateStatusBar(3);
    main_->Show();
    // Set before the tabs are created, so that the shell already has the bar when they load.
    // StatusField() reads this same bar.
    shell_.statusBar = main_->GetStatusBar();
    // The tab ids split the number range: controls from 16000 up belong to the owner tab and those
    // below to the vehicle tab. TabOf(), Control() and FocusedId() depend on this split.
    vehicle_ = new VehicleInfoFrame(shell_, std::make_unique<RecordingRecordTabPort>(*this), main_, 15000,
                                    "Vehicle Info", wxDefaultPosition, wxSize(400, 500), wxDEFAULT_FRAME_STYLE);
    owner_ = new OwnerInfoFrame(shell_, std::make_unique<RecordingRecordTabPort>(*this), main_, 16000, "Owner Info",
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_FRAME_STYLE);
    vehicle_->OnConfigurationChanged();
    owner_->OnConfigurationChanged();
    main_->Raise();
    PumpGui();
  }
  void TearDown() override {
    if (!main_) return;
    // The tabs go before their parent, and events are pumped after each step so that pending
    // deletions run while the database is still open. The directory is removed last, once the
    // database has been closed.
    if (vehicle_) vehicle_->Destroy();
    if (owner_) owner_->Destroy();
    PumpGui();
    main_->Destroy();
    PumpGui();
    database_.Close();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  VehicleRecordFrame* TabOf(wxWindow* control) {
    // The cast gives both arms a common type: the conditional operator does not look for a shared
    // base of two different frame pointers by itself.
    return control->GetId() >= 16000 ? static_cast<VehicleRecordFrame*>(owner_) : vehicle_;
  }
  wxWindow* Control(wxWindowID id) {
    wxWindow* control = (id >= 16000 ? static_cast<wxWindow*>(owner_) : vehicle_)->FindWindow(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  std::string Text(wxWindowID id) { return S(dynamic_cast<wxTextCtrl*>(Control(id))->GetValue()); }
  int Number(wxWindowID id) { return dynamic_cast<wxSpinCtrl*>(Control(id))->GetValue(); }

  // What the change status box shows: both buttons enabled and the message
  // shown, or "unchanged" with both disabled and the message hidden, or
  // what else it shows.
  std::string ChangeStatus(VehicleRecordFrame* tab) {
    // The buttons and the message get their state from update-UI events, which otherwise wait for
    // idle time. Forcing them here makes the reading current.
    tab->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const bool owner = tab == owner_;
    const auto id = [owner](wxWindowID ownerId, wxWindowID vehicleId) { return owner ? ownerId : vehicleId; };
    const bool save = tab->FindWindow(id(OwnerInfoFrame::kSaveButton, VehicleInfoFrame::kSaveButton))->IsEnabled();
    const bool clear = tab->FindWindow(id(OwnerInfoFrame::kClearButton, VehicleInfoFrame::kClearButton))->IsEnabled();
    const bool message =
        tab->FindWindow(id(OwnerInfoFrame::kChangeMessage, VehicleInfoFrame::kChangeMessage))->IsShown();
    // The three visible signs must agree with IsChanged(). If one differs the result is "mixed",
    // which matches neither text the tests expect, so a half-updated tab fails.
    if (save && clear && message && tab->IsChanged()) return "changed";
    if (!save && !clear && !message && !tab->IsChanged()) return "unchanged";
    return "mixed";
  }

  // Keys typed into the control, its tab shown first.
  void Type(wxWindowID id, const std::vector<int>& keys) {
    wxWindow* control = Control(id);
    // Typed keys reach the focused window, and a control on a hidden tab can't take the focus, so
    // the tab is brought forward and the events pumped before typing.
    dynamic_cast<wxAuiMDIChildFrame*>(TabOf(control))->Activate();
    PumpGui();
    TypeKeys(control, keys);
  }
  // Each char becomes one key code, which suits the plain ASCII texts typed here. Text outside
  // ASCII would be split into bytes that are not key codes.
  void TypeText(wxWindowID id, const std::string& text) { Type(id, std::vector<int>(text.begin(), text.end())); }
  wxWindowID FocusedId() {
    // The focus can sit in an inner window of a compound control, such as the text part of a spin
    // control. Climbing the parents finds the first window with an id in the tabs' range.
    for (wxWindow* focused = wxWindow::FindFocus(); focused; focused = focused->GetParent())
      if (focused->GetId() >= 15000 && focused->GetId() < 17000) return focused->GetId();
    return wxID_NONE;
  }

  // Takes the getter as a member pointer and reads the row straight from the database. This
  // bypasses the store, so it shows what was really kept and not what a tab tried to write.
  std::string StoredText(uint32_t (TarnvikDatabase::*get)(uint32_t, YString&)) {
    YString value;
    (database_.*get)(key_, value);
    return value.c_str();
  }
  std::string StatusField() { return S(main_->GetStatusBar()->GetStatusText(VehicleInfoFrame::kStatusField)); }

  // The port is no subclass of the fixture, yet it reads and changes these protected members.
  friend class RecordingRecordTabPort;
  std::string dir_;
  TarnvikDatabase database_;
  int32_t key_ = -1;
  // Only the sign counts: a negative value makes the ports report that no vehicle is selected, and
  // anything else selects the row SetUp added.
  int32_t selectedKey_ = 0;
  // Kept in the fixture because a port builds a new store at each OpenStore(). The recorded writes
  // and the failing columns have to last across those stores.
  StoreSeam seam_;
  bool hasStore_ = true;
  int notifications_ = 0;
  FakeShellContext shell_;
  wxAuiMDIParentFrame* main_ = nullptr;
  VehicleInfoFrame* vehicle_ = nullptr;
  OwnerInfoFrame* owner_ = nullptr;
};

// Reports key_ and not selectedKey_ itself, so tests can switch the selection off and on again
// without knowing the key.
int32_t RecordingRecordTabPort::GetCurrentVehicleKey() { return m_test.selectedKey_ < 0 ? -1 : m_test.key_; }
std::unique_ptr<VehicleRecordStore> RecordingRecordTabPort::OpenStore() {
  // A null store stands for a vehicle database that isn't there; hasStore_ switches it.
  if (!m_test.hasStore_) return nullptr;
  return std::make_unique<SeamRecordStore>(m_test.database_, m_test.seam_);
}
// Reloads both tabs, whichever one saved. Unsaved edits in the other tab are lost this way, which
// the tests below count on. The count goes up first and is not reset during a test.
void RecordingRecordTabPort::NotifyVehicleChanged() {
  ++m_test.notifications_;
  m_test.vehicle_->OnVehicleChanged();
  m_test.owner_->OnVehicleChanged();
}

TEST_F(InfoTabsTest, BothTabsShowTheStoredValuesUnchanged) {
  const std::pair<wxWindowID, const char*> texts[] = {
      {VehicleInfoFrame::kVin, "1VXDR3SMN0R000001"},
      {VehicleInfoFrame::kYear, "2007"},
      {VehicleInfoFrame::kMake, "Honda"},
      {VehicleInfoFrame::kModel, "Civic"},
      {VehicleInfoFrame::kType, "Sedan"},
      {VehicleInfoFrame::kRegistration, "VX-123"},
      {VehicleInfoFrame::kEngine, ""},
      {VehicleInfoFrame::kTransmission, ""},
      {VehicleInfoFrame::kNotes, "New tyres\nRoof rack"},
      {OwnerInfoFrame::kName, "O'Brien"},
      {OwnerInfoFrame::kAddress, "1 Quay Street\nPort Vexdral\nVX1 2AB"},
      {OwnerInfoFrame::kPhone, ""},
      {OwnerInfoFrame::kFax, ""},
      {OwnerInfoFrame::kEmail, "obrien@example.org"},
      {OwnerInfoFrame::kNotes, ""},
  };
  // The control's id is added to the message because the loop runs over fifteen fields and the
  // values alone would not tell which one failed.
  for (const auto& text : texts) EXPECT_EQ(Text(text.first), text.second) << text.first;
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 3000);
  EXPECT_EQ(Number(VehicleInfoFrame::kKilograms), 1361);
  // The status text is put together from both halves of the row: the owner's name, then year,
  // make, model and type.
  EXPECT_EQ(StatusField(), "O'Brien - 2007 Honda Civic Sedan");
  EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
  EXPECT_EQ(ChangeStatus(owner_), "unchanged");
  EXPECT_TRUE(vehicle_->CanPrint());
  EXPECT_TRUE(owner_->CanPrint());

  // The main window resized, as the program's does when it shows, lays the
  // active tab out.
  vehicle_->Activate();
  // One pixel more is enough to cause a size event. The later call goes back to 650, which is
  // again a change, so the owner tab is laid out as well.
  main_->SetSize(wxSize(700, 651));
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(main_), "vehicle_info_tab"));
  owner_->Activate();
  main_->SetSize(wxSize(700, 650));
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(main_), "owner_info_tab"));
}

// Runs over the editable fields of both tabs. A field that isn't wired to the change tracking
// would leave its tab "unchanged" and fail under its id.
TEST_F(InfoTabsTest, TheFirstKeystrokeInAnyFieldMarksItsTabChanged) {
  const wxWindowID fields[] = {
      VehicleInfoFrame::kVin,    VehicleInfoFrame::kYear,         VehicleInfoFrame::kMake,
      VehicleInfoFrame::kModel,  VehicleInfoFrame::kType,         VehicleInfoFrame::kRegistration,
      VehicleInfoFrame::kEngine, VehicleInfoFrame::kTransmission, VehicleInfoFrame::kPounds,
      VehicleInfoFrame::kKilograms, VehicleInfoFrame::kNotes,     OwnerInfoFrame::kName,
      OwnerInfoFrame::kAddress,  OwnerInfoFrame::kPhone,          OwnerInfoFrame::kFax,
      OwnerInfoFrame::kEmail,    OwnerInfoFrame::kNotes,
  };
  for (const wxWindowID id : fields) {
    VehicleRecordFrame* tab = TabOf(Control(id));
    // Both tabs are loaded again so that the edit of the previous round is gone; without this, the
    // check for "unchanged" would fail from the second field on.
    vehicle_->Load();
    owner_->Load();
    ASSERT_EQ(ChangeStatus(tab), "unchanged") << id;
    // A digit is used because the two weight fields take numbers, while the text fields accept it
    // too.
    Type(id, {'7'});
    EXPECT_EQ(ChangeStatus(tab), "changed") << id;
    // The other tab is not touched.
    EXPECT_EQ(ChangeStatus(tab == vehicle_ ? static_cast<VehicleRecordFrame*>(owner_) : vehicle_), "unchanged") << id;
  }
}

TEST_F(InfoTabsTest, EachWeightConvertsIntoTheOtherAsItIsTyped) {
  // The typed digits replace the 3000 shown. 2000 x 0.45359237 = 907.18 gives 907 kilograms; one
  // step up makes 2001 pounds, or 907.64, which rounds to 908.
  TypeText(VehicleInfoFrame::kPounds, "2000");
  EXPECT_EQ(Number(VehicleInfoFrame::kKilograms), 907);
  Type(VehicleInfoFrame::kPounds, {WXK_UP});
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 2001);
  EXPECT_EQ(Number(VehicleInfoFrame::kKilograms), 908);

  // The other direction: 1000 / 0.45359237 = 2204.62, so 2205 pounds are shown and stored.
  TypeText(VehicleInfoFrame::kKilograms, "1000");
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 2205);
  Click(*vehicle_, VehicleInfoFrame::kSaveButton);
  uint32_t pounds = 0;
  database_.GetWeightPounds(key_, pounds);
  EXPECT_EQ(pounds, 2205u);
  // The save reloads the tab from the stored pounds. 2205 x 0.45359237 = 1000.17, so the kilograms
  // come back as the 1000 that was typed.
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 2205);
  EXPECT_EQ(Number(VehicleInfoFrame::kKilograms), 1000);
}

TEST_F(InfoTabsTest, ClearChangesRestoresTheStoredValues) {
  TypeText(VehicleInfoFrame::kMake, "x");
  // Typing 9 pounds also changes the kilograms, so clearing has to bring back both numbers, 3000
  // and 1361.
  TypeText(VehicleInfoFrame::kPounds, "9");
  TypeText(OwnerInfoFrame::kEmail, "x");
  Click(*vehicle_, VehicleInfoFrame::kClearButton);
  Click(*owner_, OwnerInfoFrame::kClearButton);
  EXPECT_EQ(Text(VehicleInfoFrame::kMake), "Honda");
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 3000);
  EXPECT_EQ(Number(VehicleInfoFrame::kKilograms), 1361);
  EXPECT_EQ(Text(OwnerInfoFrame::kEmail), "obrien@example.org");
  EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
  EXPECT_EQ(ChangeStatus(owner_), "unchanged");
  // Clearing reads the row again and writes nothing, in either tab.
  EXPECT_TRUE(seam_.writes.empty());
}

TEST_F(InfoTabsTest, SaveWritesTheRowNotifiesAndReloads) {
  TypeText(VehicleInfoFrame::kVin, "1vxdr3");
  TypeText(VehicleInfoFrame::kType, "Hatch");
  Click(*vehicle_, VehicleInfoFrame::kSaveButton);
  // A save writes the tab's ten columns in this order, changed or not. The VIN reaches the store
  // as typed; the capitals come from the database below it, and the field shows them because the
  // tab is reloaded after the save.
  EXPECT_EQ(seam_.writes,
            (std::vector<std::string>{"VIN=1vxdr3", "YEAR=2007", "MAKE=Honda", "MODEL=Civic", "TYPE=Hatch",
                                      "REGISTRATION=VX-123", "ENGINE=", "TRANSMISSION=", "WEIGHT_POUNDS=3000",
                                      "VEHICLE_NOTES=New tyres\nRoof rack"}));
  EXPECT_EQ(StoredText(&TarnvikDatabase::GetVin), "1VXDR3");
  EXPECT_EQ(Text(VehicleInfoFrame::kVin), "1VXDR3");
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
  EXPECT_EQ(StatusField(), "O'Brien - 2007 Honda Civic Hatch");

  // Emptied so that the next comparison sees the owner tab's six columns alone. The notification
  // count is not reset, which is why 2 is expected below.
  seam_.writes.clear();
  TypeText(OwnerInfoFrame::kPhone, "555");
  Click(*owner_, OwnerInfoFrame::kSaveButton);
  EXPECT_EQ(seam_.writes, (std::vector<std::string>{"OWNER_NAME=O'Brien",
                                                    "OWNER_ADDRESS=1 Quay Street\nPort Vexdral\nVX1 2AB",
                                                    "OWNER_PHONE=555", "OWNER_FAX=", "OWNER_EMAIL=obrien@example.org",
                                                    "OWNER_NOTES="}));
  EXPECT_EQ(StoredText(&TarnvikDatabase::GetOwnerPhone), "555");
  EXPECT_EQ(notifications_, 2);
  EXPECT_EQ(ChangeStatus(owner_), "unchanged");
}

TEST_F(InfoTabsTest, ASaveInTheOwnerTabReloadsTheVehicleTabToo) {
  // This edit stays unsaved on purpose. Saving the other tab notifies, the notification reloads
  // both tabs, and "1.8" disappears from the field without reaching the database.
  TypeText(VehicleInfoFrame::kEngine, "1.8");
  TypeText(OwnerInfoFrame::kFax, "555");
  Click(*owner_, OwnerInfoFrame::kSaveButton);
  EXPECT_EQ(Text(VehicleInfoFrame::kEngine), "");
  EXPECT_EQ(StoredText(&TarnvikDatabase::GetEngine), "");
  EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
  EXPECT_EQ(Text(OwnerInfoFrame::kFax), "555");
}

TEST_F(InfoTabsTest, ADetectionOnConnectReloadsTheVehicleTabOnly) {
  // Both notifications are called through pointers to members of the shared base class, so each
  // tab runs its own override. The owner tab gets the same calls and must keep its edit.
  for (void (VexdralChildFrame::*notification)() :
       {&VexdralChildFrame::OnVehicleInfoDetected, &VexdralChildFrame::RefreshFromSelectedVehicle}) {
    TypeText(VehicleInfoFrame::kEngine, "1.8");
    TypeText(OwnerInfoFrame::kFax, "5");
    (vehicle_->*notification)();
    (owner_->*notification)();
    EXPECT_EQ(Text(VehicleInfoFrame::kEngine), "");
    EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
    EXPECT_EQ(ChangeStatus(owner_), "changed");
  }
  // One "5" after two rounds, since typing replaces the field's content instead of adding to it.
  EXPECT_EQ(Text(OwnerInfoFrame::kFax), "5");
}

// The Tab order: the panel's children that take the focus from the
// keyboard, in the order the container walks them (the buttons are disabled
// while nothing has changed).
TEST_F(InfoTabsTest, TheFieldsAreInTabOrder) {
  const auto tabOrder = [](wxWindow* tab, wxWindowID panel) {
    std::vector<wxWindowID> order;
    for (wxWindow* child : tab->FindWindow(panel)->GetChildren())
      if (child->CanAcceptFocusFromKeyboard()) order.push_back(child->GetId());
    return order;
  };
  // CanAcceptFocusFromKeyboard() is false for disabled controls. The update must run first so that
  // the buttons of an unchanged tab are disabled and drop out of the order.
  vehicle_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  owner_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  vehicle_->Activate();
  PumpGui();
  EXPECT_EQ(tabOrder(vehicle_, VehicleInfoFrame::kPanel),
            (std::vector<wxWindowID>{VehicleInfoFrame::kVin, VehicleInfoFrame::kYear, VehicleInfoFrame::kMake,
                                     VehicleInfoFrame::kModel, VehicleInfoFrame::kType, VehicleInfoFrame::kRegistration,
                                     VehicleInfoFrame::kEngine, VehicleInfoFrame::kTransmission,
                                     VehicleInfoFrame::kPounds, VehicleInfoFrame::kKilograms,
                                     VehicleInfoFrame::kNotes}));
  owner_->Activate();
  PumpGui();
  EXPECT_EQ(tabOrder(owner_, OwnerInfoFrame::kPanel), (std::vector<wxWindowID>{OwnerInfoFrame::kName, OwnerInfoFrame::kAddress,
                                                       OwnerInfoFrame::kPhone, OwnerInfoFrame::kFax,
                                                       OwnerInfoFrame::kEmail, OwnerInfoFrame::kNotes}));
}

TEST_F(InfoTabsTest, TabAndEnterTypedIntoNotesAndAddressStayThere) {
  for (const wxWindowID id : {wxWindowID(VehicleInfoFrame::kNotes), wxWindowID(OwnerInfoFrame::kAddress),
                             wxWindowID(OwnerInfoFrame::kNotes)}) {
    // Emptied first so that the whole text can be compared, whatever the row held.
    dynamic_cast<wxTextCtrl*>(Control(id))->Clear();
    // In a panel, Tab would normally move the focus on and Enter could press a default button.
    // Both must end up in the text as characters, with the focus still in the same field.
    Type(id, {'a', WXK_TAB, 'b', WXK_RETURN, 'c'});
    EXPECT_EQ(Text(id), "a\tb\nc") << id;
    EXPECT_EQ(FocusedId(), id);
  }
}

TEST_F(InfoTabsTest, ASaveThatCannotBeDoneSaysSoAndKeepsTheEdits) {
  // breakIt runs after the typing and before the saves, so the edits are made while everything
  // still works.
  struct Case {
    const char* name;
    std::function<void()> breakIt;
  };
  // The first case fails one column of each tab, as a single column would leave the other tab's
  // save working. The closed database is not opened again, so that case has to stay last.
  const Case cases[] = {
      {"a setter fails", [this] { seam_.failing = {VehicleColumn::Model, VehicleColumn::OwnerFax}; }},
      {"no vehicle selected", [this] { selectedKey_ = -1; }},
      {"no vehicle database", [this] { hasStore_ = false; }},
      {"database closed", [this] { database_.Close(); }},
  };
  for (const Case& c : cases) {
    TypeText(VehicleInfoFrame::kTransmission, "A");
    TypeText(OwnerInfoFrame::kPhone, "5");
    c.breakIt();
    // Must exist before the clicks: the error boxes are modal, and without an answer ready the
    // test would hang in the first one.
    ModalDialogAnswers answers({{"could not be saved", wxID_OK}});
    Click(*vehicle_, VehicleInfoFrame::kSaveButton);
    Click(*owner_, OwnerInfoFrame::kSaveButton);
    // Exactly one box for each tab, in the order of the clicks.
    EXPECT_EQ(answers.Seen(), (std::vector<std::string>{"Error\nThe vehicle information could not be saved.",
                                                        "Error\nThe owner information could not be saved."}))
        << c.name;
    EXPECT_EQ(Text(VehicleInfoFrame::kTransmission), "A") << c.name;
    EXPECT_EQ(Text(OwnerInfoFrame::kPhone), "5") << c.name;
    EXPECT_EQ(ChangeStatus(vehicle_), "changed") << c.name;
    EXPECT_EQ(ChangeStatus(owner_), "changed") << c.name;
    // A notification would reload both tabs and throw the edits away, so a failed save must not
    // send one.
    EXPECT_EQ(notifications_, 0) << c.name;
    // Undoes each switch a case may have set, then drops the edits so that the next case starts
    // from unchanged tabs.
    seam_.failing.clear();
    selectedKey_ = 0;
    hasStore_ = true;
    Click(*vehicle_, VehicleInfoFrame::kClearButton);
    Click(*owner_, OwnerInfoFrame::kClearButton);
  }
}

TEST_F(InfoTabsTest, TheReportsPrintTheStoredValuesNotTheEdits) {
  TypeText(VehicleInfoFrame::kMake, "x");
  TypeText(OwnerInfoFrame::kName, "x");
  // The edits typed above are not saved, so the report body has to come from the stored row and
  // not from the fields.
  const std::string vehicle = S(vehicle_->BuildReportBody());
  const std::string owner = S(owner_->BuildReportBody());
  EXPECT_NE(vehicle.find("&nbsp;Honda    </td>"), std::string::npos);
  EXPECT_NE(vehicle.find("&nbsp;Pounds: 3000 Kilograms: 1361    </td>"), std::string::npos);
  // The body is HTML: the apostrophe is escaped, and line breaks in the address become <br> with
  // an indent.
  EXPECT_NE(owner.find("&nbsp;O&#39;Brien    </td>"), std::string::npos);
  EXPECT_NE(owner.find("1 Quay Street<br>&nbsp;Port Vexdral<br>&nbsp;VX1 2AB"), std::string::npos);
  for (VexdralChildFrame* tab : {static_cast<VexdralChildFrame*>(vehicle_), static_cast<VexdralChildFrame*>(owner_)}) {
    // CreatePrintout() hands over a new object that the caller must delete.
    std::unique_ptr<wxPrintout> printout(tab->CreatePrintout());
    ASSERT_NE(printout, nullptr);
  }
}

TEST_F(InfoTabsTest, WithoutAVehicleTheFieldsAndTheStatusFieldAreEmpty) {
  // The ports now report the key -1. The row itself stays in the database, so empty fields show
  // that the tabs go by the selection.
  selectedKey_ = -1;
  vehicle_->OnVehicleChanged();
  owner_->OnVehicleChanged();
  EXPECT_EQ(Text(VehicleInfoFrame::kMake), "");
  EXPECT_EQ(Number(VehicleInfoFrame::kPounds), 0);
  EXPECT_EQ(Text(OwnerInfoFrame::kName), "");
  EXPECT_EQ(StatusField(), "");
  EXPECT_EQ(ChangeStatus(vehicle_), "unchanged");
}

}  // namespace
