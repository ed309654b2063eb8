// The person's choices reach the settings file while the program runs, not
// only at its exit: a program killed afterwards starts with them.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"

namespace {

class SettingsOnDiskWalkTest : public ProgramWalkTest {};

TEST_F(SettingsOnDiskWalkTest, TheVehicleChosenAtTheFirstStartIsOnDiskBeforeAnyExit) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  std::vector<PersonStep> steps = NewVehicleSteps();
  steps.push_back({"Vehicle Connection", wxID_CANCEL});
  PersonAtScreen person(std::move(steps));
  ASSERT_TRUE(StartProgram());
  const auto chosenOnDisk = [] {
    AppSettings onDisk;
    return onDisk.Load(GetSettingsRootName()) && onDisk.GetLastSelectedVehicleKey() >= 0;
  };
  EXPECT_TRUE(RunProgramUntil(chosenOnDisk, std::chrono::seconds(10)));
  ExitProgram();
}

}  // namespace
