// The settings file is written soon after a setting changed, without an exit:
// a program killed afterwards starts with the person's choices.
#include "app/config/SettingsAutoSave.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/base/AppIdentity.h"
#include "app/config/AppSettings.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"

namespace {

using streamtest::ScopedEnv;
using streamtest::ScratchDir;

class SettingsAutoSaveTest : public testing::Test {
 protected:
  SettingsAutoSaveTest()
      : home_("HOME", dir_.Path()),
        data_("XDG_DATA_HOME", dir_.Path("data")),
        config_("XDG_CONFIG_HOME", dir_.Path("config")) {
    std::filesystem::create_directories(dir_.Path("config/vexdral"));
  }

  // What a start reads from the file as it is now, in a settings object of
  // its own.
  bool OnDisk(const std::function<bool(AppSettings&)>& holds) {
    AppSettings fresh;
    return fresh.Load(GetSettingsRootName()) && holds(fresh);
  }

  // The file's identity: every save writes a new file and renames it over.
  ino_t FileInode() const {
    struct stat st {};
    return ::stat(dir_.Path("config/vexdral/vexdral.cfg").c_str(), &st) == 0 ? st.st_ino : 0;
  }

  ScratchDir dir_;
  ScopedEnv home_;
  ScopedEnv data_;
  ScopedEnv config_;
};

TEST_F(SettingsAutoSaveTest, AChangedSettingIsOnDiskSoonWithoutAnExit) {
  SKIP_WITHOUT_DISPLAY();
  AppSettings settings;
  ASSERT_TRUE(settings.Load(GetSettingsRootName()));
  SettingsAutoSave autoSave(settings, 20);
  struct Case {
    const char* name;
    std::function<void(AppSettings&)> change;
    std::function<bool(AppSettings&)> holds;
  };
  const Case cases[] = {
      {"the selected vehicle", [](AppSettings& s) { s.SetLastSelectedVehicleKey(7); },
       [](AppSettings& s) { return s.GetLastSelectedVehicleKey() == 7; }},
      {"don't show the connect prompt again", [](AppSettings& s) { s.SetShowConnectPromptDialog(false); },
       [](AppSettings& s) { return !s.GetShowConnectPromptDialog(); }},
      {"don't show the data view prompt again", [](AppSettings& s) { s.SetShowDataViewPromptDialog(false); },
       [](AppSettings& s) { return !s.GetShowDataViewPromptDialog(); }},
      {"don't show the connection message again", [](AppSettings& s) { s.SetShowConnectionMessageDialog(false); },
       [](AppSettings& s) { return !s.GetShowConnectionMessageDialog(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(OnDisk(c.holds));
    c.change(settings);
    EXPECT_TRUE(PumpUntil([&] { return OnDisk(c.holds); }, std::chrono::seconds(10)));
  }

  // Nothing changed, nothing written: the same file stays.
  const ino_t written = FileInode();
  ASSERT_NE(written, 0u);
  EXPECT_FALSE(autoSave.SaveIfChanged());
  settings.SetLastSelectedVehicleKey(7);
  EXPECT_FALSE(autoSave.SaveIfChanged());
  EXPECT_EQ(FileInode(), written);
  // A burst of changes is one write.
  settings.SetLastSelectedVehicleKey(8);
  settings.SetLastSelectedVehicleKey(9);
  EXPECT_TRUE(autoSave.SaveIfChanged());
  EXPECT_FALSE(autoSave.SaveIfChanged());
  EXPECT_TRUE(OnDisk([](AppSettings& s) { return s.GetLastSelectedVehicleKey() == 9; }));
}

}  // namespace
