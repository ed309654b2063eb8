// A configuration file as the program stores it, its classic and vector
// dashboard tabs told apart by their numbers ("tab_type" 1 and 2): opened,
// the tabs are the classic dashboard tab and the Vortyx tab; saved again,
// the file numbers them as it did.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/AppIdentity.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/ConfigurationHost.h"
#include "app/shell/DashboardTabs.h"
#include "app/shell/VexdralFrame.h"
#include "foundation/YFileBounds.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/designer/VortyxFrame.h"

namespace {

using namespace std::chrono_literals;

// Writes a configuration file by hand, has the running program open it and save it under another
// name, and compares the two files through one reader. StoredConfiguration supplies the text, and
// StoredTabs reduces a file to the title and number of each tab, so other differences between the
// files do not count. Between opening and saving, the tabs are checked twice: by the kind the host
// reports and by the class of the frame that was made.
class StoredTabsWalkTest : public ProgramWalkTest {};

std::string StoredConfiguration() {
  const std::string root = GetConfigurationFileType().utf8_string();
  // The numbers are written out instead of taken from DashboardTabKind, so a change to the stored
  // numbering cannot slip through on both sides at once.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<" + root +
         " password=\"\"><vexdral_configuration_data><version major=\"2\" minor=\"0\" /><dynamic_tab_list>"
         "<dynamic_tab_item><tab_title>Gauges</tab_title><tab_type>1</tab_type>"
         "<dynamic_tab_item_data><virtual_dashboard_layout /></dynamic_tab_item_data></dynamic_tab_item>"
         "<dynamic_tab_item><tab_title>Vortyx</tab_title><tab_type>2</tab_type>"
         "<dynamic_tab_item_data /></dynamic_tab_item>"
         "</dynamic_tab_list></vexdral_configuration_data></" +
         root + ">";
}

// Each tab item of the file's list as "title type".
std::vector<std::string> StoredTabs(const std::string& path) {
  std::vector<std::string> tabs;
  YTinyXmlDocument* document = YXmlLoadFile(path.c_str(), YFileDecodedBound(YFileKind::Configuration));
  YXmlNode data = YXmlFindChild(YXmlGetRootElement(document), "vexdral_configuration_data");
  YXmlNode list = YXmlFindChild(data, "dynamic_tab_list");
  // A file without the list gives an empty result, not a failure here.
  for (int32_t i = 0; list && i < YXmlGetChildCount(list); ++i) {
    YXmlNode item = YXmlGetChildAt(list, i);
    const std::string title = YXmlGetChildText(item, "tab_title");
    tabs.push_back(title + " " + std::to_string(YXmlGetChildUint32(item, "tab_type")));
  }
  YXmlFreeDocument(document);
  return tabs;
}

TEST_F(StoredTabsWalkTest, AStoredFilesTabsOpenAsTheirKindsAndSaveWithTheirNumbers) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(300ms);
  }
  const std::string stored = Home() + "/stored.cfg";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Open reads it.
  std::ofstream(stored) << StoredConfiguration();
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Open(wxString::FromUTF8(stored)));
  RunProgramFor(300ms);

  ConfigurationHost& host = Frame()->GetConfigurationHost();
  // Fatal on a mismatch, because indexes 0 and 1 are used below.
  ASSERT_EQ(host.GetDashboardTabCount(), 2u);
  EXPECT_EQ(host.GetDashboardTabKind(0), DashboardTabKind::Classic);
  EXPECT_EQ(host.GetDashboardTabKind(1), DashboardTabKind::Vector);
  YArrayPointer tabs;
  Frame()->GetDashboardFrames(tabs);
  EXPECT_NE(dynamic_cast<DashboardFrame*>(static_cast<VexdralChildFrame*>(*tabs.GetAt(0))), nullptr);
  EXPECT_NE(dynamic_cast<VortyxFrame*>(static_cast<VexdralChildFrame*>(*tabs.GetAt(1))), nullptr);

  const std::string saved = Home() + "/saved.cfg";
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Save(wxString::FromUTF8(saved)));
  EXPECT_EQ(StoredTabs(saved), StoredTabs(stored));
  // Equality alone would also hold for two empty lists, so the expected entries are spelled out as
  // well.
  EXPECT_EQ(StoredTabs(saved), (std::vector<std::string>{"Gauges 1", "Vortyx 2"}));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
