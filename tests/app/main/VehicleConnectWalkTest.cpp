// A person's first connections, from an empty home folder: the vehicle
// created at start-up through the vehicle dialogs, the connect prompt and the
// connect dialog, the connected message switched off, then the VIN checks of
// a second vehicle and of a vehicle reporting an odd VIN.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <map>
#include <string>
#include <vector>

#include "PersonAtTheScreen.h"
#include "ProgramWalk.h"
#include "app/Obd2Thread.h"
#include "app/VexdralEvents.h"
#include "app/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/StatusBarLamps.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "ui/vehicle/ConnectDialog.h"
#include "ui/vehicle/ConnectionPrompts.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"
#include "ui/vehicle/WrongVinDialog.h"

namespace {

// Follows one person through five connections and checks what the program asks and which VIN it
// stores. Scripted steps work the dialogs while an event filter counts the worker's notifications,
// and the test waits on both, because a dialog being finished does not mean the connection is. The
// stages build on each other: the first connection gives the Civic its VIN, the second vehicle
// then conflicts with it, and the odd VIN finally replaces it. The stages therefore cannot be
// reordered, and the list of dialog titles at the end covers the whole walk.
constexpr int kConnectCommand = 10022;
constexpr int kDisconnectCommand = 10023;
constexpr int kVehicleManagerCommand = 10371;
constexpr int kModelColumn = 2;  // of the vehicle list
constexpr char kCivicVin[] = "1VXDR3SMN0R000042";
constexpr char kFitVin[] = "1VXDR3SMN0R000099";
// Seventeen characters like the others; it differs from kCivicVin in its lower case and in the
// quote standing for a zero as the twelfth character.
constexpr char kOddVin[] = "1vxdr3smn0r'00042";

// Counts the worker's notifications of a kind as the program handles them.
class WorkerNotifications : public wxEventFilter {
 public:
  WorkerNotifications() { wxEvtHandler::AddFilter(this); }
  ~WorkerNotifications() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // Filters run before the event's handlers, so a count can rise before the program has acted on
    // the notification.
    ++m_counts[event.GetEventType()];
    // Event_Skip lets the event go on to its normal handlers; another result would keep it from
    // the program.
    return Event_Skip;
  }
  int Count(wxEventType type) const {
    const auto found = m_counts.find(type);
    // A type not seen yet counts as 0.
    return found == m_counts.end() ? 0 : found->second;
  }

 private:
  std::map<wxEventType, int> m_counts;
};

struct NewVehicle {
  wxString year, make, model, type, owner, vin;
};

wxComboBox* DetailBox(wxDialog& dialog, int id) { return dynamic_cast<wxComboBox*>(dialog.FindWindow(id)); }

// A missing box counts as not listed, so a step waiting on it keeps waiting until the person's
// limit.
bool Lists(wxComboBox* box, const wxString& entry) { return box && box->FindString(entry) != wxNOT_FOUND; }

void TypeInto(wxDialog& dialog, int id, const wxString& text) {
  // The id has to name a wxTextCtrl; the combo boxes go through DetailBox instead.
  dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->SetValue(text);
}

// The vehicle list's New Vehicle, the settings filled in as a person does
// (year and make picked once listed, model and type typed), then the new
// row chosen with OK. chosen runs just before that OK.
std::vector<PersonStep> CreateAndChoose(const NewVehicle& vehicle, std::function<void()> chosen) {
  using Settings = VehicleSettingsDialog;
  // Makes the ready condition of a step. Year and make are separate steps so that each can wait
  // for its own list to hold the entry.
  auto listed = [](int id, const wxString& entry) {
    return [id, entry](wxDialog& dialog) { return Lists(DetailBox(dialog, id), entry); };
  };
  // The three settings steps work in one open dialog, and only the last one closes it. The manager
  // is then on top again, which lets its second step begin.
  return {
      In<VehicleManagerDialog>("Vehicle Manager",
                               [](VehicleManagerDialog& d) { PressButton(&d, VehicleManagerDialog::kNewVehicleId); }),
      In<Settings>(
          "Vehicle Settings", [vehicle](Settings& d) { DetailBox(d, Settings::ID_YEAR)->SetValue(vehicle.year); },
          listed(Settings::ID_YEAR, vehicle.year)),
      In<Settings>(
          "Vehicle Settings", [vehicle](Settings& d) { DetailBox(d, Settings::ID_MAKE)->SetValue(vehicle.make); },
          listed(Settings::ID_MAKE, vehicle.make)),
      In<Settings>("Vehicle Settings",
                   [vehicle](Settings& d) {
                     DetailBox(d, Settings::ID_MODEL)->SetValue(vehicle.model);
                     DetailBox(d, Settings::ID_TYPE)->SetValue(vehicle.type);
                     TypeInto(d, Settings::ID_OWNER_NAME, vehicle.owner);
                     TypeInto(d, Settings::ID_VIN, vehicle.vin);
                     PressButton(&d, wxID_OK);
                   }),
      In<VehicleManagerDialog>("Vehicle Manager",
                               [vehicle, chosen](VehicleManagerDialog& d) {
                                 wxListCtrl* list = d.GetList();
                                 // The row is found by model alone, so the models used in one walk
                                 // have to differ, as Civic and Fit do.
                                 for (long i = 0; i < list->GetItemCount(); ++i)
                                   if (list->GetItemText(i, kModelColumn) == vehicle.model)
                                     list->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                                 // Brings the buttons up to date with the selection before OK is
                                 // pressed.
                                 d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                                 chosen();
                                 PressButton(&d, wxID_OK);
                               }),
  };
}

PersonStep PressConnect() {
  return In<ConnectDialog>("Connect...", [](ConnectDialog& d) { PressButton(&d, wxID_OK); });
}

// The wrong-VIN dialog's radio buttons a person sees, and the one selected.
struct VinChoices {
  std::vector<int> shown;
  // Stays 0 when no visible button is selected.
  int selected = 0;
  bool noteShown = false;
};

VinChoices ChoicesIn(WrongVinDialog& dialog) {
  VinChoices choices;
  for (int id : {WrongVinDialog::kSelectDifferentVehicleId, WrongVinDialog::kSelectMatchingVehicleId,
                 WrongVinDialog::kUpdateVinId, WrongVinDialog::kIgnoreId}) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id));
    // Hidden buttons are left out, so the size of shown is the number of choices offered.
    if (!radio || !radio->IsShown()) continue;
    choices.shown.push_back(id);
    if (radio->GetValue()) choices.selected = id;
  }
  for (wxWindow* child : dialog.GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child))
      if (text->GetLabel().StartsWith("The VIN does match")) choices.noteShown = text->IsShown();
  return choices;
}

class VehicleConnectWalkTest : public ProgramWalkTest {
 protected:
  // These helpers ask the running program's own vehicle manager, so they show the state the
  // program itself works with.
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
    Frame()->ProcessCommand(kDisconnectCommand);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsConnected(); }));
    RunProgramFor(std::chrono::milliseconds(200));
  }
  // Runs a command (its dialogs go to the person) and waits for the worker's
  // next connected notification to be handled.
  void RunAndAwaitConnected(int command, PersonAtTheScreen& person) {
    // Counts are never reset, so the next connection is recognised by a rise: after one connection
    // before is 1, and the wait ends at 2.
    const int before = notifications.Count(EVT_OBD_CONNECTED);
    Frame()->ProcessCommand(command);
    ASSERT_TRUE(RunProgramUntil([&] { return person.Done() && notifications.Count(EVT_OBD_CONNECTED) > before; }));
    // Done() turns true when the last action is queued, and the count rises before the handlers
    // run, so both get time to finish here.
    RunProgramFor(std::chrono::milliseconds(300));
  }

  // Built with the fixture before SetUp and destroyed after TearDown, so it counts from start-up
  // to exit.
  WorkerNotifications notifications;
};

TEST_F(VehicleConnectWalkTest, ANewVehicleConnectsAndItsVinIsCheckedOnEveryConnection) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kCivicVin);
  // The table holds the only message box expected; another one fails the test and is answered with
  // Cancel.
  PersonAtTheScreen person({{"Select Vehicle", wxID_OK}});

  // Start-up: no vehicle yet, so the vehicle list opens; the connect prompt
  // is answered once the new vehicle's parameter set has loaded.
  int loadsBeforeChoice = 0;
  std::string vehicleLine, systemShown;
  // The count is taken just before the OK that chooses the vehicle, so a parameter set loaded
  // earlier does not satisfy the prompt's wait. With 1 load counted by then, the prompt is
  // answered once the count is 2.
  person.Then(CreateAndChoose({"2007", "Honda", "Civic", "Sedan", "O'Brien", ""},
                              [&] { loadsBeforeChoice = notifications.Count(EVT_OBD_PARAMETER_SET_LOADED); }));
  person.Then({
      In<ConnectPromptDialog>(
          "Vehicle Connection", [](ConnectPromptDialog& d) { PressButton(&d, wxID_OK); },
          [&](wxDialog&) { return notifications.Count(EVT_OBD_PARAMETER_SET_LOADED) > loadsBeforeChoice; }),
      In<ConnectDialog>("Connect...",
                        [&](ConnectDialog& d) {
                          // The label and the selected system are copied now, as the dialog is
                          // gone when they are checked. With no selection systemShown stays empty
                          // and the check fails.
                          vehicleLine = d.GetVehicleLine()->GetLabel().utf8_string();
                          wxChoice* systems = d.GetDiagnosticSystemChoice();
                          if (systems->GetSelection() != wxNOT_FOUND)
                            systemShown = dynamic_cast<wxStringClientData*>(
                                              systems->GetClientObject(unsigned(systems->GetSelection())))
                                              ->GetData()
                                              .utf8_string();
                          KeepScreenshot(GrabWindow(&d), "vehicle_connect_walk_connect_dialog");
                          PressButton(&d, wxID_OK);
                        }),
      In<ConnectionMessageDialog>("Connected",
                                  [](ConnectionMessageDialog& d) {
                                    // The tick is what turns the setting off, checked below and
                                    // again by the next connection.
                                    dynamic_cast<wxCheckBox*>(d.FindWindow(ConnectionMessageDialog::kDontShowId))
                                        ->SetValue(true);
                                    PressButton(&d, wxID_OK);
                                  }),
  });
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(RunProgramUntil([&] { return person.Done(); }));
  RunProgramFor(std::chrono::milliseconds(300));

  const int32_t civic = CurrentVehicle();
  ASSERT_GE(civic, 0);
  EXPECT_EQ(vehicleLine, "2007 Honda Civic Sedan");
  EXPECT_EQ(systemShown, "OBDII_GENERIC");
  EXPECT_EQ(ShownLamps(Frame()->GetVexdralStatusBar()), (std::vector<Lamp>{Lamp::Green, Lamp::Green}));
  // The Civic was created with an empty VIN, so the connection filled in the reported one, without
  // a question about a wrong VIN.
  EXPECT_EQ(StoredVin(civic), kCivicVin);
  EXPECT_EQ(person.CountSeen("Wrong VIN"), 0u);
  // The titles "Connect..." and "Vehicle Connection" do not contain "Connected", so they do not
  // add to this count.
  EXPECT_EQ(person.CountSeen("Connected"), 1u);
  EXPECT_FALSE(GetAppSettings()->GetShowConnectionMessageDialog());

  // The next connection goes without the connected message.
  Disconnect();
  // No step is queued for a connected message; if one opened, it would be left waiting and fail
  // the walk.
  person.Then({PressConnect()});
  RunAndAwaitConnected(kConnectCommand, person);
  EXPECT_EQ(person.CountSeen("Connected"), 1u);
  EXPECT_TRUE(Frame()->GetVexdralStatusBar()->IsVehicleConnected());

  // A second vehicle with its own VIN, chosen while connected: the VIN read
  // again belongs to the Civic.
  VinChoices matching;
  // The simulated vehicle still reports kCivicVin while the Fit is stored with kFitVin, so this
  // connection finds a mismatch that another stored vehicle explains.
  person.Then(CreateAndChoose({"2009", "Honda", "Fit", "Hatch", "O'Brien", kFitVin}, [] {}));
  person.Then({In<WrongVinDialog>("Wrong VIN", [&](WrongVinDialog& d) {
    matching = ChoicesIn(d);
    KeepScreenshot(GrabWindow(&d), "vehicle_connect_walk_wrong_vin_four");
    // OK is pressed without touching the radio buttons, so the preselected choice takes effect:
    // back to the Civic.
    PressButton(&d, wxID_OK);
  })});
  RunAndAwaitConnected(kVehicleManagerCommand, person);
  EXPECT_EQ(matching.shown.size(), 4u);
  EXPECT_TRUE(matching.noteShown);
  EXPECT_EQ(matching.selected, WrongVinDialog::kSelectMatchingVehicleId);
  EXPECT_EQ(CurrentVehicle(), civic);
  EXPECT_EQ(StoredVin(civic), kCivicVin);
  uint32_t fit = 0;
  // The Fit must still be stored under its own VIN, as a vehicle separate from the Civic.
  EXPECT_EQ(Vehicles().FindVehicleByVin(YString(kFitVin), fit), TARNVIK_SUCCESS);
  EXPECT_NE(int32_t(fit), civic);

  // The vehicle now reports a VIN in lower case with a quote: the person
  // updates the stored one.
  Disconnect();
  // Set while disconnected, because it applies from the next connection on.
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kOddVin);
  VinChoices differing;
  // No stored vehicle has this VIN, so the matching-vehicle choice and its note are absent and
  // three buttons remain.
  person.Then({PressConnect(), In<WrongVinDialog>("Wrong VIN", [&](WrongVinDialog& d) {
                 differing = ChoicesIn(d);
                 KeepScreenshot(GrabWindow(&d), "vehicle_connect_walk_wrong_vin_three");
                 dynamic_cast<wxRadioButton*>(d.FindWindow(WrongVinDialog::kUpdateVinId))->SetValue(true);
                 PressButton(&d, wxID_OK);
               })});
  RunAndAwaitConnected(kConnectCommand, person);
  EXPECT_EQ(differing.shown.size(), 3u);
  EXPECT_FALSE(differing.noteShown);
  EXPECT_EQ(differing.selected, WrongVinDialog::kSelectDifferentVehicleId);
  EXPECT_EQ(CurrentVehicle(), civic);
  // Stored in upper case with the quote kept: 1vxdr3smn0r'00042 becomes 1VXDR3SMN0R'00042.
  EXPECT_EQ(StoredVin(civic), "1VXDR3SMN0R'00042");

  // The next connection asks nothing.
  Disconnect();
  // Marks where the earlier dialogs end, so that only those of the last connection are compared.
  const size_t seenBefore = person.Seen().size();
  person.Then({PressConnect()});
  RunAndAwaitConnected(kConnectCommand, person);
  // The vehicle still reports lower case while the stored VIN is upper case, and that difference
  // alone must not bring up the wrong-VIN dialog.
  EXPECT_EQ(std::vector<std::string>(person.Seen().begin() + long(seenBefore), person.Seen().end()),
            std::vector<std::string>{"Connect..."});
  EXPECT_EQ(StoredVin(civic), "1VXDR3SMN0R'00042");

  std::vector<std::string> titles;
  // A message box is recorded as title, line break and text, so it is cut at the break. Other
  // entries have no break; find then gives npos and substr keeps the whole title.
  for (const std::string& seen : person.Seen()) titles.push_back(seen.substr(0, seen.find('\n')));
  // A dialog is recorded once when it opens, however many steps work in it, so the manager and the
  // settings appear once per created vehicle.
  const std::vector<std::string> walked = {
      "Select Vehicle", "Vehicle Manager", "Vehicle Settings", "Vehicle Connection", "Connect...", "Connected",
      "Connect...",     "Vehicle Manager", "Vehicle Settings", "Wrong VIN",          "Connect...", "Wrong VIN",
      "Connect..."};
  EXPECT_EQ(titles, walked);
}

}  // namespace
