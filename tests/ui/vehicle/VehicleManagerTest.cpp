/*
 * Checks the vehicle manager behind the dialog: selecting, describing, writing, deleting and
 * choosing vehicles, and what the rest of the application hears of it. The fixture's shell records
 * each notification in shell_.calls, so tests clear that list, act once and compare the calls and
 * their order. Results are also read back from the database, the remembered last key and the
 * captured log lines. Failures are provoked with triggers set over a second raw connection or by
 * closing the database, and the messages that follow are answered by handlers set up beforehand.
 */
#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/listbox.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "tests/app/config/WhenModal.h"
#include "tests/support/TimeZone.h"
#include "foundation/YTime.h"
#include "tests/ui/vehicle/VehicleManagerTestSupport.h"
#include "ui/vehicle/VehicleManagerDialog.h"

namespace {

// Matches part of a line, so "LoadParameterSet" finds the recorded call whatever arguments follow
// it.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::string Text(const YString& text) { return text.c_str(); }

// Sets TZ for one scope and restores it.
// Selecting a key that has no row: key -1, -1 remembered, the default
// options and the placeholder vehicle, both documents emptied, and still
// every tool window told.
TEST_F(VehicleManagerTest, SelectingAKeyWithoutARowSelectsNoVehicle) {
  const int32_t honda = Add("2007", "Honda", "Civic", "Sedan");
  // One key that stands for no vehicle and one that looks real but has no row. Both must end the
  // same way.
  for (int32_t key : {-1, honda + 5}) {
    SCOPED_TRACE(key);
    // Each round starts from a real vehicle. Otherwise the second round would go from none to
    // none, and the tool windows would not be told to drop their readings.
    manager_->SelectVehicle(honda);
    // Both documents get recognisable content first, so that the searches at the end can tell an
    // emptied document from one left alone.
    shell_.moduleInfo.LoadFromString("<vehicle_module_info_v1><ecu_list/></vehicle_module_info_v1>");
    shell_.pidInfo.LoadFromString("<pid_info_v1><x/></pid_info_v1>");
    shell_.calls.clear();
    manager_->SelectVehicle(key);
    EXPECT_EQ(manager_->GetCurrentVehicleKey(), -1);
    EXPECT_EQ(StoredLastKey(), "-1");
    std::vector<std::string> expected = NoVehicleCalls();
    // NoVehicleCalls describes a selection that was already empty. Here a vehicle is lost, so one
    // more call is expected just before the final notification.
    expected.insert(expected.end() - 1, "NotifyOtherVehicleSelected");
    EXPECT_EQ(shell_.calls, expected);
    EXPECT_EQ(Text(shell_.moduleInfo.SaveToString()).find("ecu_list"), std::string::npos);
    EXPECT_EQ(Text(shell_.pidInfo.SaveToString()).find("<x"), std::string::npos);
  }
}

// Each stored setting differs from its neighbours, so a value handed to the wrong setter would
// show in the recorded calls.
TEST_F(VehicleManagerTest, SelectingAVehicleHandsItsSettingsToTheWorker) {
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan", "Ann", "1hgcm");
  const uint32_t row = uint32_t(key);
  ASSERT_EQ(manager_->SetObdiiKey(row, "HONDA_CIVIC"), TARNVIK_SUCCESS);
  ASSERT_EQ(manager_->SetIsoKwpKeepaliveInterval(row, 2500), TARNVIK_SUCCESS);
  ASSERT_EQ(manager_->SetObdiiResponseTimeout(row, 150), TARNVIK_SUCCESS);
  // The shell records the address in decimal: 0x7E8 is 2024.
  ASSERT_EQ(manager_->SetPrimaryEcuAddress(row, 0x7E8), TARNVIK_SUCCESS);
  ASSERT_EQ(manager_->SetDisableMode09Support(row, true), TARNVIK_SUCCESS);
  ASSERT_EQ(manager_->SetModuleInfo(row, "<vehicle_module_info_v1><ecu_list/></vehicle_module_info_v1>"),
            TARNVIK_SUCCESS);
  ASSERT_EQ(manager_->SetPidInfo(row, "<pid_info_v1/>"), TARNVIK_SUCCESS);

  // Confirming the vehicle that is already current repeats everything but
  // the tool windows' loss of their readings.
  std::vector<std::string> expected = {"KeepAliveInterval 2500",
                                       "ResponseTimeout 150",
                                       "PrimaryEcuAddress 2024",
                                       "DisableMode09Support true",
                                       "LoadParameterSet 2007|Honda|Civic|Sedan|HONDA_CIVIC|1",
                                       "DumpPidInfo '<pid_info_v1/>' 10",
                                       "RefreshPidList",
                                       "NotifyOtherVehicleSelected",
                                       "NotifyVehicleChanged"};
  // Round 0 goes from no vehicle to this one, and round 1 selects the same vehicle again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    shell_.calls.clear();
    // A wrong key is planted before each selection, so finding the right one afterwards proves
    // that even a repeated selection stores it.
    shell_.appSettings.SetLastSelectedVehicleKey(77);
    manager_->SelectVehicle(key);
    EXPECT_EQ(manager_->GetCurrentVehicleKey(), key);
    EXPECT_EQ(StoredLastKey(), std::to_string(key));
    EXPECT_EQ(shell_.calls, expected);
    // Takes out NotifyOtherVehicleSelected, the last entry but one. The other eight calls must
    // come again in the same order.
    if (round == 0) expected.erase(expected.end() - 2);
    EXPECT_NE(Text(shell_.moduleInfo.SaveToString()).find("ecu_list"), std::string::npos);
    EXPECT_NE(Text(shell_.pidInfo.SaveToString()).find("pid_info_v1"), std::string::npos);
  }
  // ApplyVehicleOptions alone gives only the four options.
  shell_.calls.clear();
  manager_->ApplyVehicleOptions();
  // The four options head the list, so the entry removed above does not shift them.
  EXPECT_EQ(shell_.calls, std::vector<std::string>(expected.begin(), expected.begin() + 4));
}

// The tool windows drop what they read only when the selection goes to
// another vehicle (or to none); an edit of the vehicle or the same vehicle
// confirmed again keeps it.
TEST_F(VehicleManagerTest, OnlyAnotherVehicleMakesTheToolWindowsDropTheirReadings) {
  const int32_t honda = Add("2007", "Honda", "Civic", "Sedan");
  const int32_t ford = Add("1999", "Ford", "F150", "Truck");
  // The cases build on each other and must keep their order: each starts from the selection the
  // one before it left behind.
  const struct {
    const char* what;
    std::function<void()> act;
    bool dropped;
  } cases[] = {
      {"the first vehicle", [&] { manager_->SelectVehicle(honda); }, true},
      {"the same again", [&] { manager_->SelectVehicle(honda); }, false},
      {"an edit of it", [&] { manager_->NotifyVehicleChanged(); }, false},
      {"another vehicle", [&] { manager_->SelectVehicle(ford); }, true},
      {"a key without a row", [&] { manager_->SelectVehicle(ford + 5); }, true},
      {"no vehicle again", [&] { manager_->SelectVehicle(-1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shell_.calls.clear();
    c.act();
    // A key without a row ends as -1. Going there from the Ford counts as a change, while
    // selecting -1 right afterwards does not.
    EXPECT_EQ(Contains(shell_.calls, "NotifyOtherVehicleSelected"), c.dropped);
    // Stops the test here when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(shell_.calls.empty());
    EXPECT_EQ(shell_.calls.back(), "NotifyVehicleChanged") << "the windows reload after they dropped their readings";
  }
}

TEST_F(VehicleManagerTest, LogsTheSelectedVehicleWithOwnerAndVinWhenPresent) {
  // Cases whose line ends in a newline require the text to stop there. This is how a missing owner
  // or VIN is told from an empty "()" or "[]".
  const struct {
    const char* owner;
    const char* vin;
    const char* line;
  } cases[] = {
      {"Ann", "1hgcm", "Selected vehicle: 2007 Honda Civic Sedan (Ann) [1HGCM]"},
      {"", "", "Selected vehicle: 2007 Honda Civic Sedan\n"},
      {"", "1hgcm", "Selected vehicle: 2007 Honda Civic Sedan [1HGCM]"},
      {"O'Brien", "", "Selected vehicle: 2007 Honda Civic Sedan (O'Brien)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const int32_t key = Add("2007", "Honda", "Civic", "Sedan", c.owner, c.vin);
    // Cleared after Add, so that the two lines counted below come from the selection alone.
    LogLines().clear();
    manager_->SelectVehicle(key);
    ASSERT_EQ(LogLines().size(), 2u);
    // The newline is added to the captured line for the comparison, giving the cases that end in
    // one something to match.
    EXPECT_NE((LogLines()[0] + "\n").find(c.line), std::string::npos) << LogLines()[0];
    EXPECT_NE(LogLines()[1].find("DEBUG: Selected vehicle key is " + std::to_string(key) + "."), std::string::npos)
        << LogLines()[1];
  }
  LogLines().clear();
  manager_->SelectVehicle(-1);
  // Selecting no vehicle is silent: neither the description nor the debug line is written.
  EXPECT_TRUE(LogLines().empty());
}

// A file of revision 2 has no mode $09 column; opened, it upgrades and the
// worker is told false whatever else the row holds.
TEST_F(VehicleManagerTest, ARevisionTwoDatabaseLeavesModeNineSupportOn) {
  // The fixture's own database is closed first, because the same manager opens the older file
  // below.
  manager_->CloseDatabase();
  const std::string path = Path("rev2.vdb");
  CreateAtRevision(path, 2);
  {
    // The values are written while the file is still at revision 2, so they also show that the
    // upgrade keeps what a row held. The raw connection is gone before the manager opens the file.
    SqlDatabase raw;
    OpenRaw(raw, path);
    raw.ExecuteUpdate("UPDATE VEHICLE_LIST SET ISO_KWP_KEEPALIVE_INTERVAL = 4000, OBDII_RESPONSE_TIMEOUT = 300, "
                      "PRIMARY_ECU_ADDRESS = 16 WHERE VEHICLE_KEY = 0;");
  }
  // The upgrade flag lets the manager bring the older file up to date while opening it.
  ASSERT_EQ(manager_->Open(path.c_str(), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE), TARNVIK_SUCCESS);
  manager_->SelectVehicle(0);
  EXPECT_EQ(manager_->GetCurrentVehicleKey(), 0);
  EXPECT_EQ(std::vector<std::string>(shell_.calls.begin(), shell_.calls.begin() + 4),
            (std::vector<std::string>{"KeepAliveInterval 4000", "ResponseTimeout 300", "PrimaryEcuAddress 16",
                                      "DisableMode09Support false"}));
}

// With the database closed nothing can be chosen: the selection ends with no
// vehicle but keeps the user's last choice for the next run.
TEST_F(VehicleManagerTest, WithTheDatabaseClosedNothingIsSelectedAndTheLastChoiceStays) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan", "Ann");
  manager_->CloseDatabase();
  // Planted by hand and expected to survive. With an open database a key without a row would store
  // -1; a closed one cannot tell whether the vehicle exists, so the remembered choice stays.
  shell_.appSettings.SetLastSelectedVehicleKey(key);
  manager_->SelectVehicle(key);
  EXPECT_EQ(manager_->GetCurrentVehicleKey(), -1);
  EXPECT_EQ(StoredLastKey(), std::to_string(key));
  // No vehicle was selected before, so the tool windows have no readings to drop and the plain
  // list applies.
  EXPECT_EQ(shell_.calls, NoVehicleCalls());

  EXPECT_EQ(manager_->GetVehicleDescription(key), "Invalid Vehicle");
  EXPECT_EQ(manager_->GetLastDiagnosticTimeText(key), "Never");
  // Called before any answers are set up, so it has to return -1 without putting a question to the
  // user.
  EXPECT_EQ(manager_->ChooseVehicle("Pick one"), -1);
  // Deleting reports 107 while the database is closed. The deletion test below gets 105 for the
  // key -1 with the database open.
  ModalDialogAnswers answers({{"The vehicle manager database has not been opened!", wxID_OK},
                              {"Failed to delete vehicle! Error: 107", wxID_OK}});
  manager_->ShowVehicleManagerDialog(true);
  EXPECT_FALSE(manager_->DeleteVehicle(nullptr, key, false));
  EXPECT_EQ(answers.Seen().size(), 2u);
}

TEST_F(VehicleManagerTest, LastDiagnosticTimeIsNeverOrTheLocalTimeOnATwelveHourClock) {
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
  const uint64_t afternoon = 1609593840000;  // 2021-01-02 13:24 UTC
  const uint64_t morning = 1609578000000;    // 2021-01-02 09:00 UTC
  // key is the vehicle asked about, while the time is always stored for the real one. A key
  // without a row must therefore give "Never" even though another vehicle has a time, and a stored
  // 0 also counts as never.
  const struct {
    const char* zone;
    int32_t key;
    uint64_t stored;
    const char* text;
  } cases[] = {
      {"UTC", key, 0, "Never"},
      {"UTC", key + 9, afternoon, "Never"},
      {"UTC", -1, afternoon, "Never"},
      {"UTC", key, afternoon, "Jan 02 2021 01:24 PM"},
      {"UTC", key, morning, "Jan 02 2021 09:00 AM"},
      {"Asia/Tokyo", key, afternoon, "Jan 02 2021 10:24 PM"},
      {"America/New_York", key, morning, "Jan 02 2021 04:00 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    // The zone must be in force before the text is made. Tokyo is nine hours ahead, so 13:24 UTC
    // reads 10:24 PM; New York is five behind in January, so 09:00 UTC reads 04:00 AM.
    TimeZone zone(c.zone);
    ASSERT_EQ(manager_->TarnvikDatabase::SetLastDiagnosticTime(uint32_t(key), c.stored), TARNVIK_SUCCESS);
    EXPECT_EQ(manager_->GetLastDiagnosticTimeText(c.key), c.text);
  }

  // The exact time stamped cannot be known, so it is held between one clock reading taken before
  // the call and one after it.
  const int64_t before = YTimeGetUtcMs();
  EXPECT_EQ(manager_->SetLastDiagnosticTime(key), TARNVIK_SUCCESS);
  uint64_t stored = 0;
  ASSERT_EQ(manager_->GetLastDiagnosticTime(uint32_t(key), stored), TARNVIK_SUCCESS);
  EXPECT_GE(int64_t(stored), before);
  EXPECT_LE(int64_t(stored), YTimeGetUtcMs());
}

TEST_F(VehicleManagerTest, DescribesAVehicleOrCallsItInvalid) {
  const int32_t ann = Add("2007", "Honda", "Civic", "Sedan", "Ann");
  const int32_t nobody = Add("1999", "Ford", "", "Truck");
  EXPECT_EQ(manager_->GetVehicleDescription(ann), "2007 Honda Civic Sedan (Ann)");
  // An empty model leaves two spaces and an empty owner leaves "()". The log line of a selected
  // vehicle differs, as it drops the brackets when there is no owner.
  EXPECT_EQ(manager_->GetVehicleDescription(nobody), "1999 Ford  Truck ()");
  EXPECT_EQ(manager_->GetVehicleDescription(nobody + 1), "Invalid Vehicle");
  EXPECT_EQ(manager_->GetVehicleDescription(-1), "Invalid Vehicle");
}

TEST_F(VehicleManagerTest, WritesTheSettingsOfANewOrAStoredVehicle) {
  SKIP_WITHOUT_DISPLAY();
  VehicleSettingsFields fields;
  fields.obdiiKey = "K1";
  fields.diagnosticType = 1;
  fields.year = "2007";
  fields.make = "Honda";
  fields.model = "Civic";
  fields.type = "Sedan";
  // The quote and the semicolons would break a statement put together from text. The owner has to
  // come back exactly as typed.
  fields.ownerName = "O'Brien; DROP TABLE VEHICLE_LIST; --";
  fields.vin = "1hgcm";
  // Goes in as -1 and comes back as the key of the new row, because WriteVehicleSettings takes it
  // by reference.
  int32_t key = -1;
  ASSERT_TRUE(manager_->WriteVehicleSettings(nullptr, key, true, fields));
  ASSERT_GE(key, 0);
  const uint32_t row = uint32_t(key);
  YString text;
  manager_->GetDefaultDiagnosticSystem(row, text);
  // Not one of the fields: a new vehicle with diagnosticType 1 is given this system.
  EXPECT_EQ(Text(text), "OBDII_GENERIC");
  manager_->GetOwnerName(row, text);
  EXPECT_EQ(Text(text), "O'Brien; DROP TABLE VEHICLE_LIST; --");
  manager_->GetVin(row, text);
  EXPECT_EQ(Text(text), "1HGCM");
  uint32_t number = 0;
  manager_->GetIsoKwpKeepaliveInterval(row, number);
  // Nothing in fields sets the interval, so 3000 is what a new row starts with.
  EXPECT_EQ(number, 3000u);

  // An update writes every field but never the default diagnostic system.
  ASSERT_EQ(manager_->SetDefaultDiagnosticSystem(row, "OTHER"), TARNVIK_SUCCESS);
  // The values follow the order of the struct's members: OBD-II key, diagnostic type, year, make,
  // model, type, owner and VIN. Reordering those members would silently change what this writes.
  fields = {"K2", 1, "2008", "Acura", "TSX", "Wagon", "Bo", ""};
  ASSERT_TRUE(manager_->WriteVehicleSettings(nullptr, key, false, fields));
  EXPECT_EQ(manager_->GetVehicleDescription(key), "2008 Acura TSX Wagon (Bo)");
  manager_->GetObdiiKey(row, text);
  EXPECT_EQ(Text(text), "K2");
  manager_->GetVin(row, text);
  // An empty field is written like any other and clears the stored VIN. It does not mean "leave
  // alone".
  EXPECT_EQ(Text(text), "");
  manager_->GetDefaultDiagnosticSystem(row, text);
  EXPECT_EQ(Text(text), "OTHER");

  // A vehicle that is not OBD-II compliant gets no default system.
  fields.diagnosticType = 0;
  int32_t other = -1;
  ASSERT_TRUE(manager_->WriteVehicleSettings(nullptr, other, true, fields));
  manager_->GetDefaultDiagnosticSystem(uint32_t(other), text);
  EXPECT_EQ(Text(text), "");
  EXPECT_EQ(manager_->GetLastWriteStatus(), TARNVIK_SUCCESS);
}

// The first refused write stops the sequence and is shown; what was written
// before it stays.
TEST_F(VehicleManagerTest, AFailedWriteStopsAndKeepsWhatWasWritten) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t stored = Add("2007", "Honda", "Civic", "Sedan", "Ann");
  {
    // One trigger refuses updates of the owner and the other updates of the make. Adding a vehicle
    // gets past the second, because its make arrives with the inserted row and not through an
    // update.
    SqlDatabase raw;
    OpenRaw(raw, Path());
    raw.ExecuteUpdate("CREATE TRIGGER no_owner BEFORE UPDATE OF OWNER_NAME ON VEHICLE_LIST "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                      "CREATE TRIGGER no_make BEFORE UPDATE OF MAKE ON VEHICLE_LIST "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }
  VehicleSettingsFields fields{"", 1, "2010", "Mazda", "3", "Hatch", "Cy", ""};
  // An entry can answer more than one message. The refused add and the refused update both show
  // 106, and the calls without a vehicle add a single 105, which makes the three counted at the
  // end.
  ModalDialogAnswers answers({{"Failed to add or update vehicle! Error: 106", wxID_OK},
                              {"Failed to add or update vehicle! Error: 105", wxID_OK}});

  int32_t key = -1;
  EXPECT_FALSE(manager_->WriteVehicleSettings(nullptr, key, true, fields));
  EXPECT_EQ(manager_->GetLastWriteStatus(), uint32_t(TARNVIK_WRITE_FAILED));
  // The key is set although the call failed, because the row had been inserted before the owner
  // was refused.
  ASSERT_GE(key, 0);
  EXPECT_EQ(manager_->GetVehicleDescription(key), "2010 Mazda 3 Hatch ()");
  YString system;
  manager_->GetDefaultDiagnosticSystem(uint32_t(key), system);
  // The default system is present, so it was written before the owner was tried.
  EXPECT_EQ(Text(system), "OBDII_GENERIC");

  // A copy, since the key is passed by reference and may be changed, while stored is needed for
  // the checks below.
  int32_t update = stored;
  EXPECT_FALSE(manager_->WriteVehicleSettings(nullptr, update, false, fields));
  // Only the year changed: it is written ahead of the make, whose refusal ended the sequence
  // before model, type and owner.
  EXPECT_EQ(manager_->GetVehicleDescription(stored), "2010 Honda Civic Sedan (Ann)");

  // An update without a vehicle writes nothing at all.
  int32_t none = -1;
  // Members not listed get their defaults. The year 1980 is there to be noticed if it reached the
  // stored vehicle.
  EXPECT_FALSE(manager_->WriteVehicleSettings(nullptr, none, false, VehicleSettingsFields{"", 1, "1980"}));
  EXPECT_FALSE(manager_->AddOrUpdateVehicle(nullptr, none, false));
  EXPECT_EQ(manager_->GetVehicleDescription(stored), "2010 Honda Civic Sedan (Ann)");
  EXPECT_EQ(answers.Seen().size(), 3u);
}

TEST_F(VehicleManagerTest, DeletesAVehicleOrShowsWhyNot) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
  ModalDialogAnswers answers({{"Failed to delete vehicle! Error: 105", wxID_OK}});
  EXPECT_TRUE(manager_->DeleteVehicle(nullptr, key, true));
  EXPECT_FALSE(manager_->IsValidVehicleKey(key));
  EXPECT_FALSE(manager_->DeleteVehicle(nullptr, -1, true));
  // The single message belongs to the key -1, so the successful deletion showed none.
  EXPECT_EQ(answers.Seen().size(), 1u);
}

TEST_F(VehicleManagerTest, ChooseVehicleOffersTheDescriptionsInListOrder) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t honda = Add("2007", "Honda", "Civic", "Sedan", "Ann");
  // Added second but offered first, because the list goes by year. Picking index 1 must then give
  // the Honda's key, which tests the way from list position back to vehicle.
  Add("1999", "Ford", "F150", "Truck", "Bo");
  wxArrayString offered;
  WhenModal<wxSingleChoiceDialog> pickSecond([&](wxSingleChoiceDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Select a Vehicle");
    // The dialog offers no access to its choices, so the list box is looked up among its child
    // windows. The strings are copied because the dialog is gone by the time they are checked.
    for (wxWindow* child : dialog.GetChildren())
      if (auto* list = dynamic_cast<wxListBox*>(child)) offered = list->GetStrings();
    dialog.SetSelection(1);
    PressButton(&dialog, wxID_OK);
  });
  EXPECT_EQ(manager_->ChooseVehicle("Do you want to associate this log file with a vehicle?"), honda);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], "1999 Ford F150 Truck (Bo)");
  EXPECT_EQ(offered[1], "2007 Honda Civic Sedan (Ann)");
  WhenModal<wxSingleChoiceDialog> cancel([](wxSingleChoiceDialog& dialog) { PressButton(&dialog, wxID_CANCEL); });
  EXPECT_EQ(manager_->ChooseVehicle("Again?"), -1);
}

// After OK the read-VIN command follows only with the flag and a connection.
TEST_F(VehicleManagerTest, TheVehicleListReadsTheVinAgainOnlyWhenAskedAndConnected) {
  SKIP_WITHOUT_DISPLAY();
  const int32_t key = Add("2007", "Honda", "Civic", "Sedan");
  manager_->SelectVehicle(key);
  // flag is what the caller passes to ShowVehicleManagerDialog, and connected is what the shell
  // reports. Each is turned off once while OK is pressed, so neither alone is enough to read the
  // VIN.
  const struct {
    bool flag;
    bool connected;
    int button;
    bool readVin;
  } cases[] = {
      {false, true, wxID_OK, false}, {true, false, wxID_OK, false},     {true, true, wxID_OK, true},
      {true, true, wxID_CANCEL, false}, {false, false, wxID_CANCEL, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << c.connected << c.button);
    shell_.connected = c.connected;
    shell_.calls.clear();
    WhenModal<VehicleManagerDialog> press([&](VehicleManagerDialog& dialog) {
      // The dialog opens with the current vehicle highlighted, so OK has a row to act on without a
      // selection made here.
      EXPECT_EQ(dialog.GetSelectedVehicleKey(), key);
      PressButton(&dialog, c.button);
    });
    manager_->ShowVehicleManagerDialog(c.flag);
    EXPECT_EQ(Contains(shell_.calls, "ReadVin"), c.readVin);
    // Loading the parameter set is the sign that the vehicle was selected. OK does so even for the
    // vehicle that is already current, and Cancel does not.
    EXPECT_EQ(Contains(shell_.calls, "LoadParameterSet"), c.button == wxID_OK);
    if (c.readVin) {
      // The VIN is read only after the selection has made all its own calls, so the command goes
      // out with the chosen vehicle's settings already handed over.
      EXPECT_EQ(shell_.calls.back(), "ReadVin");
    }
  }
}

}  // namespace
