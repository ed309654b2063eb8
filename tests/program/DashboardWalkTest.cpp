// A person makes a classic dashboard from an empty home folder: the
// Dashboards page's "Classic Dashboard" row, the tab named "Mine", two
// gauges added, the layout saved, every item removed, and the layout loaded
// back; then the tab's data as a configuration keeps it reopens the same.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include <string>
#include <vector>

#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationHost.h"
#include "foundation/YFolders.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/Mouse.h"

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
  frame->GetConfigurationHost().SaveDashboardTabData(index, element);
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
  const size_t index = Frame()->GetConfigurationHost().GetDashboardTabCount() - 1;
  EXPECT_EQ(Frame()->GetConfigurationHost().GetDashboardTabKind(index), DashboardTabKind::Classic);
  const std::string saved = TabDataText(Frame(), index);
  YTinyXmlDocument* document = YXmlLoadString(saved.c_str());
  Frame()->GetConfigurationHost().AddDashboardTab(DashboardTabKind::Classic, "Mine again",
                                                  YXmlGetRootElement(document));
  YXmlFreeDocument(document);
  EXPECT_EQ(TabDataText(Frame(), index + 1), saved);
  EXPECT_EQ(PlacesOf(LastDashboardTab(Frame())->GetDashboard()).size(), 2u);
  {
    PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
    ExitProgram();
  }
}

// A person right-clicks an empty dashboard on the desktop and picks Layout
// -> Load Layout with the keyboard; the dialog opens among the layouts the
// program ships, and the one chosen there fills the dashboard.
TEST_F(DashboardWalkTest, TheLayoutMenuLoadsAShippedLayoutFromTheKeyboardOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  {
    PersonAtScreen person(NoVehicleSteps());
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(200));
  }
  // Counts the paints from before the tab shows.
  Mouse mouse;
  DashboardFrame* tab = NewClassicDashboard(Frame(), "Keys");
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();
  RunProgramFor(std::chrono::milliseconds(300));
  const wxString shipped = wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "vdash";
  const wxString layout = shipped + "/dashboard_c.vdl";
  ASSERT_TRUE(wxFileExists(layout)) << layout;
  wxString startedIn;
  PersonAtScreen person({{"", wxID_OK, [&](wxDialog& dialog) {
                            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
                            ASSERT_NE(files, nullptr) << dialog.GetTitle();
                            EXPECT_EQ(files->GetMessage(), "Load Virtual Dashboard Layout");
                            startedIn = files->GetDirectory();
                            EXPECT_TRUE(ChooseInFileDialog(*files, layout));
                          }}});
  mouse.MoveTo(dashboard, wxPoint(dashboard->GetClientSize().x / 2, dashboard->GetClientSize().y / 2));
  wxUIActionSimulator hands;
  // The menu opens on the press and takes no notice of a release that soon;
  // its letters: La&yout, then &Load Layout.
  StepsInTheLoop keys({[&] { hands.Char('y'); },
                       [&] {
                         EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dashboard_walk_layout_menu"));
                         hands.Char('l');
                       }});
  hands.MouseDown(wxMOUSE_BTN_RIGHT);
  hands.MouseUp(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(RunProgramUntil([&] { return dashboard->GetBoxCount() > 0; }, std::chrono::seconds(10)))
      << "no layout loaded";
  EXPECT_EQ(person.Seen().size(), 1u);
  EXPECT_EQ(startedIn, shipped);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_layout_menu_keys"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
