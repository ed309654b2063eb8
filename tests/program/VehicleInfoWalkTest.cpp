// A person fills in the vehicle and owner information, from an empty home
// folder: O'Brien's 2007 Honda Civic Sedan made at start-up and connected
// to the simulated vehicle (its VIN stored by the VIN check), the "Vehicle
// Info" and "Owner Info" rows of the Settings page, keys typed into the
// fields, Save in each tab, the owner's printed report; the next start
// shows both tabs as saved.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/shell/StartPageFrame.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/worker/Obd2Thread.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/vehicle/OwnerInfoFrame.h"
#include "ui/vehicle/VehicleInfoFrame.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Drives the running program through its dialogs and two tool window tabs, then checks each result
// twice: in the controls and in the vehicle database. Everything rests on one current vehicle,
// created during start-up; the fixture's Stored reads that vehicle's fields, so a value found
// there has really been saved. The order matters: connect and let the status window close, edit
// and save the vehicle tab, then the owner tab, exit, and start a second process on the same home
// folder. That second test depends on what the first one saved.
constexpr char kVin[] = "1VXDR3SMN0R000001";
constexpr int kVehicleInfoRow = 21504;
constexpr int kOwnerInfoRow = 21505;

std::string S(const wxString& text) { return text.utf8_string(); }

// Each character of the text as a key; "\n" is Enter.
std::vector<int> Keys(const std::string& text) {
  // Works byte by byte, so one character gives one key only for ASCII text. A multi-line field
  // gets its line breaks from Enter, as with "New tyres\nRoof rack".
  std::vector<int> keys;
  for (char c : text) keys.push_back(c == '\n' ? WXK_RETURN : c);
  return keys;
}

// Goes through wxWidgets' global list of top-level windows and needs an exact label match. A
// window that still exists but is hidden does not count.
bool StatusWindowShown() {
  for (wxWindow* window : wxTopLevelWindows)
    if (window->IsShown() && window->GetLabel() == "Status") return true;
  return false;
}

class VehicleInfoWalkTest : public ProgramWalkTest {
 protected:
  TarnvikDatabase& Vehicles() { return GetVehicleManager()->GetDatabase(); }
  // Asked afresh on each call, so Stored follows whichever vehicle is selected at that moment.
  uint32_t Current() { return uint32_t(GetVehicleManager()->GetCurrentVehicleKey()); }
  // Takes the database getter as a member pointer, so one helper serves every text field. The
  // getter's status is dropped; callers see a failed read only through the text they compare.
  std::string Stored(uint32_t (TarnvikDatabase::*get)(uint32_t, YString&)) {
    YString value;
    (Vehicles().*get)(Current(), value);
    return value.c_str();
  }

  // The Settings page, then its row; the tab it shows.
  template <class Tab>
  Tab* OpenFromSettings(int row, ToolWindowKind kind) {
    // The page has to be shown before its row is pressed. The row number is the button's id within
    // the page's panel, and the tab is fetched only after the event loop has had time to handle
    // the press. A missing page or a tab of another type comes back as null, which is why callers
    // assert on the result.
    Frame()->ShowChildFrame(Frame()->GetToolWindow(ToolWindowKind::SettingsStart));
    auto* page = dynamic_cast<StartPageFrame*>(Frame()->GetToolWindow(ToolWindowKind::SettingsStart));
    EXPECT_NE(page, nullptr);
    if (!page || !page->GetPanel()) return nullptr;
    PressButton(page->GetPanel(), row);
    RunProgramFor(std::chrono::milliseconds(200));
    auto* tab = dynamic_cast<Tab*>(Frame()->GetToolWindow(kind));
    EXPECT_EQ(Frame()->GetActiveChild(), tab);
    return tab;
  }

  // Both buttons enabled and the message shown, as the tab's idle time
  // leaves them.
  static bool ShowsChanges(wxWindow* tab, int save, int clear, int message) {
    // The event loop must run first, since the three states change in idle time. The result is the
    // Save button's state alone, but the expectation ties the others to it: Save enabled with
    // Clear disabled fails here, whatever the caller expected.
    RunProgramFor(std::chrono::milliseconds(100));
    const bool s = tab->FindWindow(save)->IsEnabled();
    const bool c = tab->FindWindow(clear)->IsEnabled();
    const bool m = tab->FindWindow(message)->IsShown();
    EXPECT_TRUE(s == c && c == m);
    return s;
  }
};

TEST_F(VehicleInfoWalkTest, VehicleAndOwnerInfoAreTypedSavedAndShownAgainOnTheNextStart) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  // Set before the program starts, because the connection is made during start-up.
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  {
    // Answers dialogs by title; entries with wxID_NONE leave the button press to their handler.
    // The VIN is not among the typed values, so finding it in the database later shows that it
    // came from the connection. The object has to outlive the waits below, during which connection
    // dialogs can still open.
    PersonAtScreen person({
        {"Select Vehicle", wxID_OK},
        {"Vehicle Manager", wxID_NONE, CreateAndChoose("Civic", [] {})},
        {"Vehicle Settings", wxID_NONE, FillIn({"2007", "Honda", "Civic", "Sedan", "O'Brien", ""})},
        {"Vehicle Connection", wxID_OK},
        {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
        {"Connected", wxID_OK},
    });
    ASSERT_TRUE(StartProgram());
    // Connected, and the VIN check has stored the vehicle's VIN.
    ASSERT_TRUE(RunProgramUntil([&] { return Obd2Thread::IsConnected() && Stored(&TarnvikDatabase::GetVin) == kVin; }))
        << Stored(&TarnvikDatabase::GetVin);
    // The person waits for the connection's work to end: its status window
    // keeps the keys from the main window while it shows.
    ASSERT_TRUE(RunProgramUntil([] { return !StatusWindowShown(); }));
    RunProgramFor(std::chrono::milliseconds(300));
  }

  // Settings, then "Vehicle Info".
  auto* vehicle = OpenFromSettings<VehicleInfoFrame>(kVehicleInfoRow, ToolWindowKind::VehicleInfo);
  ASSERT_NE(vehicle, nullptr);
  // Reads the control at the time of the call, so the same helper can check the tab again after
  // the owner's save.
  const auto text = [&](wxWindowID id) { return S(vehicle->GetText(id)->GetValue()); };
  // Two different constants share a name here: the first is the tab's control id, the second the
  // VIN text above.
  EXPECT_EQ(text(VehicleInfoFrame::kVin), kVin);
  EXPECT_EQ(text(VehicleInfoFrame::kYear), "2007");
  EXPECT_EQ(text(VehicleInfoFrame::kMake), "Honda");
  EXPECT_EQ(text(VehicleInfoFrame::kModel), "Civic");
  EXPECT_EQ(text(VehicleInfoFrame::kType), "Sedan");
  EXPECT_EQ(S(Frame()->GetStatusBar()->GetStatusText(VehicleInfoFrame::kStatusField)),
            "O'Brien - 2007 Honda Civic Sedan");
  // Filling the fields from the database must not count as an edit.
  EXPECT_FALSE(ShowsChanges(vehicle, VehicleInfoFrame::kSaveButton, VehicleInfoFrame::kClearButton,
                            VehicleInfoFrame::kChangeMessage));

  TypeKeys(vehicle->GetText(VehicleInfoFrame::kRegistration), Keys("VX-123"));
  TypeKeys(vehicle->GetPounds(), Keys("3000"));
  // Typing pounds updates kilograms: 3000 × 0.45359237 = 1360.78, rounded to 1361.
  EXPECT_EQ(vehicle->GetKilograms()->GetValue(), 1361);
  TypeKeys(vehicle->GetText(VehicleInfoFrame::kNotes), Keys("New tyres\nRoof rack"));
  EXPECT_TRUE(ShowsChanges(vehicle, VehicleInfoFrame::kSaveButton, VehicleInfoFrame::kClearButton,
                           VehicleInfoFrame::kChangeMessage));
  KeepScreenshot(GrabWindow(vehicle), "vehicle_info_walk_edited");
  PressButton(vehicle, VehicleInfoFrame::kSaveButton);
  EXPECT_EQ(Stored(&TarnvikDatabase::GetRegistration), "VX-123");
  // Starts at 0 so that a read which writes nothing fails the comparison with 3000.
  uint32_t pounds = 0;
  Vehicles().GetWeightPounds(Current(), pounds);
  EXPECT_EQ(pounds, 3000u);
  EXPECT_EQ(Stored(&TarnvikDatabase::GetVehicleNotes), "New tyres\nRoof rack");
  EXPECT_FALSE(ShowsChanges(vehicle, VehicleInfoFrame::kSaveButton, VehicleInfoFrame::kClearButton,
                            VehicleInfoFrame::kChangeMessage));

  // Settings, then "Owner Info".
  auto* owner = OpenFromSettings<OwnerInfoFrame>(kOwnerInfoRow, ToolWindowKind::OwnerInfo);
  ASSERT_NE(owner, nullptr);
  // The name was entered in the settings dialog at start-up, not in this tab.
  EXPECT_EQ(S(owner->GetText(OwnerInfoFrame::kName)->GetValue()), "O'Brien");
  TypeKeys(owner->GetText(OwnerInfoFrame::kAddress), Keys("1 Quay Street\nPort Vexdral\nVX1 2AB"));
  TypeKeys(owner->GetText(OwnerInfoFrame::kEmail), Keys("obrien@example.org"));
  EXPECT_TRUE(ShowsChanges(owner, OwnerInfoFrame::kSaveButton, OwnerInfoFrame::kClearButton,
                           OwnerInfoFrame::kChangeMessage));
  KeepScreenshot(GrabWindow(owner), "owner_info_walk_edited");
  PressButton(owner, OwnerInfoFrame::kSaveButton);
  EXPECT_EQ(Stored(&TarnvikDatabase::GetOwnerAddress), "1 Quay Street\nPort Vexdral\nVX1 2AB");
  EXPECT_EQ(Stored(&TarnvikDatabase::GetOwnerEmail), "obrien@example.org");
  EXPECT_FALSE(
      ShowsChanges(owner, OwnerInfoFrame::kSaveButton, OwnerInfoFrame::kClearButton, OwnerInfoFrame::kChangeMessage));

  // The save reloaded the vehicle tab from its saved row.
  EXPECT_EQ(text(VehicleInfoFrame::kRegistration), "VX-123");
  // Pounds and kilograms must still agree after the reload; 1361 kg is 3000.49 lb, which also
  // rounds to 3000.
  EXPECT_EQ(vehicle->GetPounds()->GetValue(), 3000);
  EXPECT_EQ(vehicle->GetKilograms()->GetValue(), 1361);
  EXPECT_EQ(text(VehicleInfoFrame::kNotes), "New tyres\nRoof rack");

  // The report is HTML: each address line starts with a non-breaking space and line breaks become
  // <br>. Including the closing cell tag in the search proves that nothing follows the postcode.
  const std::string report = S(owner->BuildReportBody());
  EXPECT_NE(report.find("&nbsp;1 Quay Street<br>&nbsp;Port Vexdral<br>&nbsp;VX1 2AB    </td>"), std::string::npos)
      << report;
  // The apostrophe must arrive escaped, as &#39;.
  EXPECT_NE(report.find("&nbsp;O&#39;Brien    </td>"), std::string::npos) << report;

  {
    // Declining this prompt must not lose the tabs' data, which their own Save buttons have
    // already stored.
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  // Started after the exit, so the second process reads what the first left behind. The name has
  // to match the test below.
  EXPECT_EQ(RunAgain("VehicleInfoWalkTest.DISABLED_SecondStart"), 0);
}

// Run by the walk above in a process of its own, on the first run's home.
TEST_F(VehicleInfoWalkTest, DISABLED_SecondStart) {
  // The DISABLED_ prefix keeps this out of ordinary runs; the guard covers a run that includes
  // disabled tests, where no saved home would exist.
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the walk's second start";
  {
    // Cancelling the connection means the values checked below come from storage, including the
    // VIN.
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  // Both tabs are fetched directly, without going through the Settings page, so they must already
  // be filled after start-up.
  auto* vehicle = dynamic_cast<VehicleInfoFrame*>(Frame()->GetToolWindow(ToolWindowKind::VehicleInfo));
  auto* owner = dynamic_cast<OwnerInfoFrame*>(Frame()->GetToolWindow(ToolWindowKind::OwnerInfo));
  ASSERT_NE(vehicle, nullptr);
  ASSERT_NE(owner, nullptr);
  const std::pair<wxWindowID, const char*> vehicleTexts[] = {
      {VehicleInfoFrame::kVin, kVin},           {VehicleInfoFrame::kYear, "2007"},
      {VehicleInfoFrame::kMake, "Honda"},       {VehicleInfoFrame::kModel, "Civic"},
      {VehicleInfoFrame::kType, "Sedan"},       {VehicleInfoFrame::kRegistration, "VX-123"},
      {VehicleInfoFrame::kNotes, "New tyres\nRoof rack"}};
  // The control id is printed on failure to tell which field differs.
  for (const auto& [id, value] : vehicleTexts) EXPECT_EQ(S(vehicle->GetText(id)->GetValue()), value) << id;
  EXPECT_EQ(vehicle->GetPounds()->GetValue(), 3000);
  EXPECT_EQ(vehicle->GetKilograms()->GetValue(), 1361);
  const std::pair<wxWindowID, const char*> ownerTexts[] = {
      {OwnerInfoFrame::kName, "O'Brien"},
      {OwnerInfoFrame::kAddress, "1 Quay Street\nPort Vexdral\nVX1 2AB"},
      {OwnerInfoFrame::kEmail, "obrien@example.org"}};
  for (const auto& [id, value] : ownerTexts) EXPECT_EQ(S(owner->GetText(id)->GetValue()), value) << id;
  // Asks the tabs themselves, so loading saved values must leave them unmodified even before
  // anyone opens them.
  EXPECT_FALSE(vehicle->IsChanged());
  EXPECT_FALSE(owner->IsChanged());
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
