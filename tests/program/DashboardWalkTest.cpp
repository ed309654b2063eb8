// A person makes a classic dashboard from an empty home folder: the
// Dashboards page's "Classic Dashboard" row, the tab named "Mine", two
// gauges added, the layout saved, every item removed, and the layout loaded
// back; then the tab's data as a configuration keeps it reopens the same.
#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationHost.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"

namespace {

struct Placed {
  BoxPercentRect rect;
  int32_t kind;
};

std::vector<Placed> PlacesOf(DashBoard* dashboard) {
  std::vector<Placed> places;
  for (int i = 0; i < dashboard->GetBoxCount(); ++i)
    places.push_back({dashboard->GetBox(i)->GetPercentRect(), dashboard->GetDashboardBox(i)->GetItem().GetKind()});
  return places;
}

std::string TabDataText(VexdralFrame* frame, size_t index) {
  YTinyXmlDocument* document = YXmlNewDocument();
  const YXmlNode element = YXmlCreateRootElement(document, "dynamic_tab_item_data");
  frame->SaveDashboardTabData(index, element);
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

class DashboardWalkTest : public ProgramWalkTest {
 protected:
  // A file dialog answered with a path (GTK's chooser shows the hook no title).
  static PersonStep FileStep(const std::string& path, const char* message, long style) {
    return {"", wxID_OK, [path, message, style](wxDialog& dialog) {
              auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
              ASSERT_NE(chooser, nullptr) << dialog.GetTitle() << " " << dialog.GetClassInfo()->GetClassName();
              wxFileDialog& files = *chooser;
              EXPECT_EQ(files.GetMessage(), message);
              EXPECT_EQ(files.GetWildcard(), "Virtual Dashboard Layouts (*.vdl)|*.vdl|All Files (*.*)|*.*||");
              EXPECT_TRUE(files.HasFlag(style));
              EXPECT_TRUE(ChooseInFileDialog(files, wxString::FromUTF8(path)));
            }};
  }
};

TEST_F(DashboardWalkTest, TwoGaugesSavedRemovedAndLoadedBackWhereTheyWere) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
  }
  DashboardFrame* tab = NewClassicDashboard(Frame(), "Mine");
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), "Mine");
  EXPECT_EQ(Frame()->GetActiveChild(), tab);
  DashBoard* dashboard = tab->GetDashboard();
  EXPECT_EQ(dashboard->GetBoxCount(), 0);

  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ASSERT_EQ(dashboard->GetBoxCount(), 2);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_two_gauges"));
  const std::vector<Placed> before = PlacesOf(dashboard);

  const std::string path = Home() + "/mine.vdl";
  {
    PersonAtScreen person({FileStep(path, "Save Virtual Dashboard Layout", wxFD_OVERWRITE_PROMPT)});
    ClickTool(tab, ID_DASHBOARD_SAVE);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  {
    PersonAtScreen person({{"remove all the items from this dashboard", wxID_YES}});
    wxCommandEvent removeAll(wxEVT_MENU, ID_LAYOUT_REMOVE_ALL);
    dashboard->ProcessWindowEvent(removeAll);
    RunProgramFor(std::chrono::milliseconds(100));
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  EXPECT_EQ(dashboard->GetBoxCount(), 0);
  {
    PersonAtScreen person({FileStep(path, "Load Virtual Dashboard Layout", wxFD_OPEN)});
    ClickTool(tab, ID_DASHBOARD_LOAD);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  const std::vector<Placed> after = PlacesOf(dashboard);
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, kDashboardGauge);
    EXPECT_NEAR(after[i].rect.x, before[i].rect.x, 5e-7);
    EXPECT_NEAR(after[i].rect.y, before[i].rect.y, 5e-7);
    EXPECT_NEAR(after[i].rect.width, before[i].rect.width, 5e-7);
    EXPECT_NEAR(after[i].rect.height, before[i].rect.height, 5e-7);
  }
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_loaded"));

  // The configuration keeps the tab's data and reopens the tab from it.
  const size_t index = Frame()->GetDashboardTabCount() - 1;
  EXPECT_EQ(Frame()->GetDashboardTabType(index), DASHBOARD_TAB_CLASSIC);
  const std::string saved = TabDataText(Frame(), index);
  YTinyXmlDocument* document = YXmlLoadString(saved.c_str());
  Frame()->AddDashboardTab(DASHBOARD_TAB_CLASSIC, "Mine again", YXmlGetRootElement(document));
  YXmlFreeDocument(document);
  EXPECT_EQ(TabDataText(Frame(), index + 1), saved);
  EXPECT_EQ(PlacesOf(LastDashboardTab(Frame())->GetDashboard()).size(), 2u);
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

}  // namespace
