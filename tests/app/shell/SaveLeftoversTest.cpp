// At start the program clears the hidden files of killed saves out of the
// folders it saves to, and nowhere else.
#include "app/shell/SaveLeftovers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

using streamtest::ScopedEnv;
using streamtest::ScratchDir;
using streamtest::WriteFile;

TEST(SaveLeftoversTest, TheFoldersOfSettingsDataLogsConfigurationAndDatabaseAreCleared) {
  ScratchDir dir;
  // The environment is set before Load and FoldersSavedTo, because the expected folders derive
  // from it: XDG_CONFIG_HOME at config gives config/vexdral, and XDG_DATA_HOME at data gives
  // data/vexdral and its logs folder.
  ScopedEnv home("HOME", dir.Path("home"));
  ScopedEnv data("XDG_DATA_HOME", dir.Path("data"));
  ScopedEnv config("XDG_CONFIG_HOME", dir.Path("config"));
  for (const char* folder : {"home", "data/vexdral/logs", "configs", "vehicles", "elsewhere"})
    std::filesystem::create_directories(dir.Path(folder));
  AppSettings settings;
  ASSERT_TRUE(settings.Load(GetSettingsRootName()));
  // Neither named file is created here; the parent folder is what counts, so configs/garage.cfg
  // yields configs.
  settings.SetDefaultConfigFile(wxString::FromUTF8(dir.Path("configs/garage.cfg")));
  settings.SetVehicleDatabasePath(wxString::FromUTF8(dir.Path("vehicles/cars.vdb")));

  const std::vector<std::string> expected = {dir.Path("config/vexdral"), dir.Path("data/vexdral"),
                                             dir.Path("data/vexdral/logs"), dir.Path("configs"),
                                             dir.Path("vehicles")};
  // Comparing vectors fixes the order as well as the members, so a folder listed twice would fail
  // too.
  EXPECT_EQ(FoldersSavedTo(settings), expected);

  const std::string leftover = "/.save-0badcafe.tmp";
  for (const std::string& folder : expected) WriteFile(folder + leftover, "half a save");
  // Same file name as in the expected folders, so the folder alone decides whether the file goes.
  WriteFile(dir.Path("elsewhere") + leftover, "not a folder the program saves to");
  RemoveSaveLeftoversAtStart(settings);
  for (const std::string& folder : expected) EXPECT_FALSE(std::filesystem::exists(folder + leftover)) << folder;
  EXPECT_TRUE(std::filesystem::exists(dir.Path("elsewhere") + leftover));
}

}  // namespace
