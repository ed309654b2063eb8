// A person's first start of the program: no vehicle yet, so the select
// prompt, a new vehicle made in the vehicle manager (the model typed in
// through "Other..."), selected, connected to the simulated vehicle; the
// next start selects it without asking. And a new vehicle's settings typed
// field after field with the Tab key.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <filesystem>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/AppSettings.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/MainWindowPieces.h"
#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr char kVin[] = "1VXDR3SMN0R000042";
constexpr int kLastDiagnosticTimeColumn = 6;

wxComboBox* Box(wxDialog& dialog, int id) { return dynamic_cast<wxComboBox*>(dialog.FindWindow(id)); }

// Picks an entry of the list when there is one, as a person would, else
// types the text.
void Choose(wxComboBox* box, const wxString& text) {
  const int entry = box->FindString(text);
  if (entry != wxNOT_FOUND) {
    box->SetSelection(entry);
    wxCommandEvent picked(wxEVT_COMBOBOX, box->GetId());
    picked.SetEventObject(box);
    picked.SetString(text);
    box->GetEventHandler()->ProcessEvent(picked);
  }
  box->SetValue(text);
}

// The new vehicle: 2007 Honda, the model typed in through "Other...",
// Sedan, owner O'Brien; then OK.
void FillNewVehicle(wxDialog& dialog) {
  wxComboBox* year = Box(dialog, VehicleSettingsDialog::ID_YEAR);
  // The lists come from the worker's OBD-II databases.
  EXPECT_TRUE(RunProgramUntil([&] { return year->GetCount() > 1; }, std::chrono::seconds(10)));
  Choose(year, "2007");
  Choose(Box(dialog, VehicleSettingsDialog::ID_MAKE), "Honda");
  Choose(Box(dialog, VehicleSettingsDialog::ID_MODEL), "Other...");
  Choose(Box(dialog, VehicleSettingsDialog::ID_TYPE), "Sedan");
  dynamic_cast<wxTextCtrl*>(dialog.FindWindow(VehicleSettingsDialog::ID_OWNER_NAME))->SetValue("O'Brien");
  RunProgramFor(std::chrono::milliseconds(200));
  KeepScreenshot(GrabWindow(&dialog), "walk_vehicle_settings");
  PressButton(&dialog, wxID_OK);
}

std::vector<std::string> RowTexts(wxListCtrl* list, long row) {
  std::vector<std::string> texts;
  for (int column = 0; column < list->GetColumnCount(); ++column)
    texts.push_back(list->GetItemText(row, column).utf8_string());
  return texts;
}

class VehicleWalkTest : public ProgramWalkTest {};

TEST_F(VehicleWalkTest, ANewVehicleIsSelectedConnectedAndChosenAgainAtTheNextStart) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  std::vector<std::string> newRow;
  PersonAtScreen person({
      {"Select Vehicle", wxID_OK},
      {"Vehicle Manager", wxID_NONE,
       [&](wxDialog& dialog) {
         auto& manager = dynamic_cast<VehicleManagerDialog&>(dialog);
         EXPECT_EQ(manager.GetList()->GetItemCount(), 0);
         PressButton(&manager, VehicleManagerDialog::kNewVehicleId);
         ASSERT_EQ(manager.GetList()->GetItemCount(), 1);
         newRow = RowTexts(manager.GetList(), 0);
         manager.GetList()->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
         manager.UpdateWindowUI(wxUPDATE_UI_RECURSE);
         KeepScreenshot(GrabWindow(&manager), "walk_vehicle_manager_new");
         PressButton(&manager, wxID_OK);
       }},
      {"Vehicle Settings", wxID_NONE, FillNewVehicle},
      {"Input Model", wxID_OK, [](wxDialog& dialog) { dynamic_cast<wxTextEntryDialog&>(dialog).SetValue("Civic"); }},
      {"Vehicle Connection", wxID_OK},
      {"Connect...", wxID_NONE, [](wxDialog& dialog) { PressButton(&dialog, wxID_OK); }},
      {"Connected", wxID_OK},
  });
  ASSERT_TRUE(StartProgram());
  // The start-up made the vehicle database in the user's data folder.
  const std::string databasePath = GetAppSettings()->GetVehicleDatabasePath().utf8_string();
  EXPECT_EQ(databasePath.rfind(Home() + "/.local/share/", 0), 0u) << databasePath;
  EXPECT_TRUE(std::filesystem::is_regular_file(databasePath));
  EXPECT_EQ(newRow, (std::vector<std::string>{"2007", "Honda", "Civic", "Sedan", "", "O'Brien", "Never"}));

  VehicleManagerInterface* manager = GetVehicleManager();
  ASSERT_NE(manager, nullptr);
  const int32_t key = manager->GetCurrentVehicleKey();
  ASSERT_GE(key, 0);
  EXPECT_EQ(manager->GetVehicleDescription(key), "2007 Honda Civic Sedan (O'Brien)");
  EXPECT_EQ(GetAppSettings()->GetLastSelectedVehicleKey(), key);
  // Printed reports name the owner and the selected vehicle.
  const wxString header = Frame()->GetReportHtmlHeader();
  EXPECT_NE(header.Find("<b>Name:</b>     </td>     <td width=\"85%\" valign=middle align=left>O&#39;Brien"),
            wxNOT_FOUND)
      << header;
  EXPECT_NE(header.Find("<b>Vehicle:</b>     </td>     <td width=\"85%\" valign=middle align=left>2007 Honda "
                        "Civic Sedan     </td>"),
            wxNOT_FOUND)
      << header;

  TarnvikDatabase& database = manager->GetDatabase();
  YString vin;
  ASSERT_TRUE(RunProgramUntil([&] {
    return database.GetVin(uint32_t(key), vin) == 0 && vin == YString(kVin) &&
           MainStatusBar(Frame())->IsVehicleConnected();
  })) << vin.c_str();
  EXPECT_EQ(CountContaining(person.Seen(), "Connected"), 1u);

  // The vehicle manager, opened again from the menu, lists the connection.
  std::vector<std::string> listed;
  {
    PersonAtScreen again({{"Vehicle Manager", wxID_NONE, [&](wxDialog& dialog) {
                             auto& list = dynamic_cast<VehicleManagerDialog&>(dialog);
                             listed = RowTexts(list.GetList(), 0);
                             KeepScreenshot(GrabWindow(&list), "walk_vehicle_manager_connected");
                             PressButton(&list, wxID_CANCEL);
                           }}});
    Frame()->ProcessCommand(ID_VEHICLE_MANAGER);
  }
  ASSERT_EQ(listed.size(), 7u);
  EXPECT_EQ(listed[4], kVin);
  EXPECT_NE(listed[kLastDiagnosticTimeColumn], "Never");
  EXPECT_NE(listed[kLastDiagnosticTimeColumn], "");

  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
  EXPECT_EQ(RunAgain("VehicleWalkTest.DISABLED_SecondStart"), 0);
}

// Run by the walk above in a process of its own, on the first run's home.
TEST_F(VehicleWalkTest, DISABLED_SecondStart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the walk's second start";
  PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(person.Seen(), std::vector<std::string>{"Vehicle Connection"});
  VehicleManagerInterface* manager = GetVehicleManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetVehicleDescription(manager->GetCurrentVehicleKey()), "2007 Honda Civic Sedan (O'Brien)");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The keys a person presses for the fields: each text, then Tab.
std::vector<int> FieldKeys(std::initializer_list<const char*> fields) {
  std::vector<int> keys;
  for (const char* field : fields) {
    for (const char* key = field; *key; ++key) keys.push_back(*key);
    keys.push_back(WXK_TAB);
  }
  return keys;
}

using VehicleTypingWalkTest = DesktopWalkTest;

// The year, make, model and type typed into the lists that the worker fills
// and fills again after every key, each followed by Tab, then Tab past the
// "Can't find your vehicle?" link, the owner and the VIN: every text lands
// in its own field, and the vehicle is made with them.
TEST_F(VehicleTypingWalkTest, TabGoesFromFieldToFieldInANewVehiclesSettingsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  std::vector<std::string> typed;
  const auto typeFields = [&typed](wxDialog& dialog) {
    wxComboBox* year = Box(dialog, VehicleSettingsDialog::ID_YEAR);
    EXPECT_TRUE(RunProgramUntil([&] { return year->GetCount() > 1; }, std::chrono::seconds(10)));
    TypeKeys(year, FieldKeys({"2020", "Vexdral", "Simulated Vehicle", "Demo"}));
    EXPECT_TRUE(HasFocusIn(dialog.FindWindow(VehicleSettingsDialog::ID_CANT_FIND_VEHICLE)));
    TypeKeys(wxWindow::FindFocus(), FieldKeys({"", "Ada", kVin}));
    for (const int id : {VehicleSettingsDialog::ID_YEAR, VehicleSettingsDialog::ID_MAKE, VehicleSettingsDialog::ID_MODEL,
                         VehicleSettingsDialog::ID_TYPE, VehicleSettingsDialog::ID_OWNER_NAME,
                         VehicleSettingsDialog::ID_VIN})
      typed.push_back(dynamic_cast<wxTextEntry*>(dialog.FindWindow(id))->GetValue().utf8_string());
    RunProgramFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "walk_vehicle_settings_typed"));
    PressButton(&dialog, wxID_OK);
  };
  {
    PersonAtScreen person({{"Vehicle Manager", wxID_NONE, CreateAndChoose("Simulated Vehicle", [] {})},
                           {"Vehicle Settings", wxID_NONE, typeFields}});
    Command(ID_VEHICLE_MANAGER);
  }
  EXPECT_EQ(typed, (std::vector<std::string>{"2020", "Vexdral", "Simulated Vehicle", "Demo", "Ada", kVin}));
  VehicleManagerInterface* manager = GetVehicleManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetVehicleDescription(manager->GetCurrentVehicleKey()),
            "2020 Vexdral Simulated Vehicle Demo (Ada)");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
