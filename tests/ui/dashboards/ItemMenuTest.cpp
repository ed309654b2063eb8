// The item menu of a classic dashboard's box, opened by a right click as a
// person clicks through the X server: anywhere on a gauge, a graph, a table
// or a map, the windows that show a table or a map included (the grid's
// cells, its labels, its corner).
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dashboard-model/DashboardLayoutFile.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/Mouse.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardGridWindow.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// A dashboard that notes the box of every layout menu it opens instead of
// showing the menu.
class MenuNotingDashboard : public DashBoard {
 public:
  using DashBoard::DashBoard;
  std::vector<Box*> opened;

 protected:
  void PopupLayoutMenu(wxMenu&, const wxPoint&) override { opened.push_back(GetMenuTarget()); }
};

// The window and every window inside it.
void CollectWindows(wxWindow* window, std::vector<wxWindow*>& windows) {
  windows.push_back(window);
  for (wxWindow* child : window->GetChildren()) CollectWindows(child, windows);
}

class ItemMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Item menus", wxDefaultPosition, wxDefaultSize);
    m_frame->SetClientSize(wxSize(800, 600));
    m_frame->Move(OutOfTheWay(m_frame->GetSize()));
    m_dashboard = new MenuNotingDashboard(m_shell, m_frame, wxID_ANY, wxDefaultPosition, wxSize(800, 600));
    // One box of each kind, each in a quarter of the view.
    for (int32_t kind : {kDashboardGauge, kDashboardGraph, kDashboardTable, kDashboardMap}) m_dashboard->AddItem(kind);
    m_dashboard->TileBoxes(true);
    m_frame->Show();
    PumpGui();
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    PumpGui();
  }

  // A right click at a window's pixel; answers the boxes the menus opened
  // for meanwhile.
  std::vector<Box*> RightClick(wxWindow* window, const wxPoint& pixel) {
    m_dashboard->opened.clear();
    m_mouse.MoveTo(window, pixel);
    m_mouse.Down(wxMOUSE_BTN_RIGHT);
    m_mouse.Up(wxMOUSE_BTN_RIGHT);
    return m_dashboard->opened;
  }

  FakeShellContext m_shell;
  wxFrame* m_frame = nullptr;
  MenuNotingDashboard* m_dashboard = nullptr;
  // Made after the windows: it counts their paints from its start.
  Mouse m_mouse;
};

TEST_F(ItemMenuTest, ARightClickAnywhereInAnItemOpensThatItemsMenu) {
  // Painted again while the mouse counts the paints.
  m_frame->Refresh();
  m_frame->Update();
  PumpGui();
  const std::string kinds[] = {"gauge", "graph", "table", "map"};
  std::set<wxWindow*> clicked;
  for (int i = 0; i < m_dashboard->GetBoxCount(); ++i) {
    DashboardBox* box = m_dashboard->GetDashboardBox(i);
    SCOPED_TRACE(kinds[i]);
    std::vector<wxWindow*> windows;
    CollectWindows(box, windows);
    for (wxWindow* window : windows) {
      // The window's middle, or for the box the caption's, where the person
      // sees that window; one the others cover entirely is never clicked.
      const wxPoint pixel = window == box ? wxPoint(box->GetClientSize().x / 2, 10) : ClientMiddle(window);
      if (!window->IsShownOnScreen() || wxFindWindowAtPoint(window->ClientToScreen(pixel)) != window) continue;
      clicked.insert(window);
      EXPECT_EQ(RightClick(window, pixel), std::vector<Box*>{box}) << S(window->GetName());
    }
  }
  // Every window a person can reach was clicked: the boxes, and the cells,
  // column labels, row labels and corner of the grids (the table has no row
  // labels).
  std::set<wxWindow*> reachable;
  for (int i = 0; i < m_dashboard->GetBoxCount(); ++i) reachable.insert(m_dashboard->GetBox(i));
  const wxGrid* map = static_cast<DashboardMap&>(m_dashboard->GetDashboardBox(3)->GetItem()).GetWindow()->GetGrid();
  const wxGrid* table = static_cast<DashboardTable&>(m_dashboard->GetDashboardBox(2)->GetItem()).GetWindow()->GetGrid();
  for (const wxGrid* grid : {map, table}) {
    reachable.insert(grid->GetGridWindow());
    reachable.insert(grid->GetGridColLabelWindow());
  }
  reachable.insert(map->GetGridRowLabelWindow());
  reachable.insert(map->GetGridCornerLabelWindow());
  for (wxWindow* window : reachable)
    EXPECT_EQ(clicked.count(window), 1u) << S(window->GetName()) << " was not clicked";
}

TEST_F(ItemMenuTest, ANewItemInTheBoxTakesItsRightClicksToo) {
  // The map's box is read anew from a layout entry: the new item brings
  // windows of its own.
  DashboardBox* box = m_dashboard->GetDashboardBox(3);
  YTinyXmlDocument* document = NewLayoutFileDocument();
  box->WriteXml(YXmlGetRootElement(document));
  ASSERT_TRUE(box->ReadXml(YXmlGetFirstChild(YXmlGetRootElement(document))));
  YXmlFreeDocument(document);
  PumpGui();
  box->Refresh();
  wxGrid* grid = static_cast<DashboardMap&>(box->GetItem()).GetWindow()->GetGrid();
  grid->Refresh();
  PumpGui();
  EXPECT_EQ(RightClick(grid->GetGridWindow(), ClientMiddle(grid->GetGridWindow())), std::vector<Box*>{box});
}

}  // namespace
