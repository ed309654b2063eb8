// A person's first session with a vehicle already in the list: start-up,
// connect through the connect prompt, record, save the log, exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramWalk.h"
#include "app/Obd2Thread.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tests/support/GuiTest.h"

namespace {

class MonitorWalkTest : public ProgramWalkTest {};

TEST_F(MonitorWalkTest, StartUpCreatesTheDatabaseAndANewConfiguration) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ModalDialogAnswers answers({{"Vehicle Connection", wxID_CANCEL}, {"Select Vehicle", wxID_OK}, {"Vehicle Manager", wxID_CANCEL}});
  ASSERT_TRUE(StartProgram());
  const std::string database = GetAppSettings()->GetVehicleDatabasePath().utf8_string();
  EXPECT_EQ(database.rfind(Home() + "/.local/share/", 0), 0u) << database;
  EXPECT_TRUE(std::filesystem::exists(database));
  ASSERT_NE(GetPidSelection(), nullptr);
  EXPECT_EQ(GetPidSelection()->GetSelectedPidList().GetCount(), 5u);
}

}  // namespace
