// A person whose vehicle has its owner and weight in the vehicle database
// (as the vehicle's settings and its Owner Info tab keep them) records from
// the Simulated Vehicle with owner data saved into logs, and reads them back
// in Log File Properties.
#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>

#include <chrono>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/app/WindowShot.h"
#include "ui/logging/LogFilePropertiesDialog.h"

namespace {

using namespace std::chrono_literals;

class LogPropertiesWalkTest : public ProgramWalkTest {};

// The text a page of the properties dialog shows.
wxString PageText(wxDialog& dialog, int id) {
  auto* page = dynamic_cast<wxHtmlWindow*>(dialog.FindWindow(id));
  return page ? page->ToText() : wxString();
}

TEST_F(LogPropertiesWalkTest, ARecordingCarriesTheVehiclesOwnerAndWeight) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart([](AppSettings& settings) {
    TarnvikDatabase database;
    ASSERT_EQ(database.Open(YString(settings.GetVehicleDatabasePath().utf8_str().data()), 0,
                            settings.GetVehicleDatabasePassPhrase().utf8_str().data()),
              0u);
    const uint32_t key = uint32_t(settings.GetLastSelectedVehicleKey());
    ASSERT_EQ(database.SetOwnerName(key, "Ada Lovelace"), 0u);
    ASSERT_EQ(database.SetOwnerPhone(key, "555-0100"), 0u);
    ASSERT_EQ(database.SetWeightPounds(key, 3500), 0u);
    settings.SetSaveOwnerInfo(true);
  });
  SetSimulatedVehicle("bus=can11; delay=0");
  ASSERT_TRUE(StartConnected());
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(1s);
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  wxString vehicle, owner;
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [&](wxDialog& dialog) {
                              vehicle = PageText(dialog, LogFilePropertiesDialog::kVehicleHtmlId);
                              owner = PageText(dialog, LogFilePropertiesDialog::kOwnerHtmlId);
                              KeepScreenshot(GrabWindow(&dialog), "log_properties_walk_frames");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Log File Properties"});
  }
  EXPECT_NE(vehicle.Find("Pounds: 3500 Kilograms: 1587"), wxNOT_FOUND) << vehicle;
  EXPECT_NE(owner.Find("Ada Lovelace"), wxNOT_FOUND) << owner;
  EXPECT_NE(owner.Find("555-0100"), wxNOT_FOUND) << owner;
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
