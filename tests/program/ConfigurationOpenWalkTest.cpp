// A person with a configuration of six Vortyx tabs opens, by its keys
// (Ctrl+Alt+O), a configuration file the program refuses: the error is told,
// and the open configuration, its tabs, the title and the file the next
// start opens stay as they were.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <chrono>
#include <string>

#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFileBounds.h"
#include "foundation/YFolders.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "tests/support/SizedDocument.h"
#include "tests/support/ProgramObjects.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kTabCount = 6;
constexpr char kConfigurationName[] = "/six tabs.cfg";

class ConfigurationOpenWalkTest : public DesktopWalkTest {};

std::vector<std::string> TabTitles(VexdralFrame* frame) {
  ConfigurationHost& host = frame->GetConfigurationHost();
  std::vector<std::string> titles;
  for (size_t i = 0; i < host.GetDashboardTabCount(); ++i) titles.push_back(host.GetDashboardTabTitle(i).utf8_string());
  return titles;
}

std::vector<std::string> SixTitles() {
  std::vector<std::string> titles;
  for (size_t i = 1; i <= kTabCount; ++i) titles.push_back("Vortyx " + std::to_string(i));
  return titles;
}

TEST_F(ConfigurationOpenWalkTest, ARefusedConfigurationLeavesTheOpenOneAsItWasOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_TRUE(StartWithoutVehicle());
  const wxString dashboard = wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "vortyx/default.vgz";
  for (const std::string& title : SixTitles())
    Frame()->OpenDashboardTab(DashboardTabKind::Vector, wxString::FromUTF8(title), dashboard);
  RunProgramFor(500ms);
  const std::string mine = Home() + kConfigurationName;
  SaveConfigurationAs(mine);
  RunProgramFor(300ms);
  const wxString title = Frame()->GetTitle();
  ASSERT_EQ(GetAppSettings()->GetDefaultConfigFile().utf8_string(), mine);

  // Decoding it would pass the bound of a configuration: refused unread.
  const std::string refused = Home() + "/too large.cfg";
  ASSERT_TRUE(sizedtest::WriteSizedDocument(refused, YFileDecodedBound(YFileKind::Configuration) + 1, true,
                                            "pyroltj2534_configuration_file"));
  {
    PersonAtScreen person({{"Failed to open configuration file!", wxID_NONE,
                            [](wxDialog&) {
                              EXPECT_TRUE(KeepScreenshot(GrabScreen(), "configuration_open_refused_desktop"));
                              // OK, the message box's default, by its key.
                              wxUIActionSimulator().Char(WXK_RETURN);
                            }},
                           FileDialogStep("Open Configuration", refused)});
    TypeKeys(Frame(), {});
    wxUIActionSimulator().Char('o', wxMOD_CONTROL | wxMOD_ALT);
    EXPECT_TRUE(RunProgramUntil([&] { return person.Seen().size() == 2; }, 20s));
    RunProgramFor(300ms);
    ASSERT_EQ(person.Seen().size(), 2u);
    EXPECT_NE(person.Seen()[1].find("Reason: file too large"), std::string::npos) << person.Seen()[1];
  }
  EXPECT_EQ(Frame()->GetTitle(), title);
  EXPECT_EQ(TabTitles(Frame()), SixTitles());
  EXPECT_EQ(Frame()->GetConfigurationDocument()->GetFileName().utf8_string(), mine);
  EXPECT_FALSE(Frame()->GetConfigurationDocument()->IsModified());
  EXPECT_EQ(GetAppSettings()->GetDefaultConfigFile().utf8_string(), mine);
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "configuration_open_refused_kept_desktop"));
  ExitAndCheckClean();
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("ConfigurationOpenWalkTest.DISABLED_NextStart"), 0);
}

// Run by the walk above in a process of its own, on its home: the program
// starts with the person's configuration and its six tabs.
TEST_F(ConfigurationOpenWalkTest, DISABLED_NextStart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the refused configuration walk's next start";
  ASSERT_TRUE(StartWithoutVehicle());
  RunProgramFor(300ms);
  EXPECT_EQ(Frame()->GetConfigurationDocument()->GetFileName().utf8_string(), Home() + kConfigurationName);
  EXPECT_EQ(TabTitles(Frame()), SixTitles());
  EXPECT_NE(Frame()->GetTitle().Find("six tabs"), wxNOT_FOUND) << Frame()->GetTitle();
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
