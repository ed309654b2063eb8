// The layout view's own work: placing boxes from percent rectangles,
// re-placing them when it is resized, its layout menu (entries, order,
// enabled and marked states, and what they do) and the grid.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/ui/dashboards/BoxTestObjects.h"

namespace {

// Drives a real layout view with a client area of 400 by 300 pixels and reads back window
// rectangles, menu entries and call counters. SetUp gives each test a fresh frame, and the boxes
// added to it report into the fixture's counters. The menu tests either build a menu and flatten
// it into a list, or set the id to choose and then show the menu, so the command takes effect on
// the view or its target. The id has to be set before the menu is shown, and the event loop pumped
// after a resize before positions are read.
wxRect RectOf(wxWindow* window) { return wxRect(window->GetPosition(), window->GetSize()); }

// Holds copies of an entry's label and states, so a list stays usable after its menu is gone.
struct Entry {
  std::string label;
  bool enabled;
  bool checked;
};

// The entries of a menu in order, a submenu's after its own entry, with
// separators as "-".
std::vector<Entry> EntriesOf(const wxMenu& menu) {
  std::vector<Entry> entries;
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      // A separator counts as enabled, so a check that the whole menu is enabled can run over the
      // list without skipping it.
      entries.push_back({"-", true, false});
      continue;
    }
    // wxWidgets allows IsChecked only on a checkable item, so IsCheckable has to be asked first.
    entries.push_back({item->GetItemLabel().utf8_string(), item->IsEnabled(), item->IsCheckable() && item->IsChecked()});
    // The recursion puts two more spaces before a label for each level down, so a submenu's "&8
    // Pixels" is looked up as "  &8 Pixels".
    if (item->GetSubMenu())
      for (const Entry& sub : EntriesOf(*item->GetSubMenu())) entries.push_back({"  " + sub.label, sub.enabled, sub.checked});
  }
  return entries;
}

std::vector<std::string> LabelsOf(const std::vector<Entry>& entries) {
  std::vector<std::string> labels;
  for (const Entry& entry : entries) labels.push_back(entry.label);
  return labels;
}

// The result points into the caller's vector and is valid only as long as that lives. A missing
// label gives null, and a repeated one, such as a separator, gives its first entry.
const Entry* Find(const std::vector<Entry>& entries, const std::string& label) {
  for (const Entry& entry : entries)
    if (entry.label == label) return &entry;
  return nullptr;
}

class BoxLayoutViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Built here and not as a plain member, so that the display check runs before any window is
    // created.
    m_frame = std::make_unique<ViewFrame>();
  }
  std::unique_ptr<ViewFrame> m_frame;
  BoxCalls m_calls[10];
};

TEST_F(BoxLayoutViewTest, BoxesArePlacedFromPercentAndAnUnusableRectangleTakesTheDefault) {
  ColourBox* placed = m_frame->Add(*wxRED, "a", &m_calls[0], 10, 20, 50, 30);
  // Against the 400 by 300 client: 10% and 20% give the place (40, 60), 50% and 30% the size 200
  // by 90.
  EXPECT_EQ(RectOf(placed), wxRect(40, 60, 200, 90));
  EXPECT_DOUBLE_EQ(placed->GetPercentRect().width, 50);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A negative width, a place that is not a number and a width far out of range are refused whole:
  // the valid height of 10 is not kept either, and the box gets 25% by 25%, which is 100 by 75
  // pixels.
  const double unusable[][4] = {{0, 0, -5, 10}, {nan, 0, 10, 10}, {0, 0, 1e9, 10}};
  for (const auto& p : unusable) {
    ColourBox* box = m_frame->Add(*wxRED, "b", &m_calls[1], p[0], p[1], p[2], p[3]);
    EXPECT_EQ(RectOf(box), wxRect(0, 0, 100, 75));
    EXPECT_DOUBLE_EQ(box->GetPercentRect().width, 25);
  }
  // The newest box is on top, and the view still fits them all.
  EXPECT_EQ(m_frame->view->GetBoxCount(), 4);
  EXPECT_EQ(m_frame->view->GetVirtualSize(), m_frame->view->GetClientSize());
}

TEST_F(BoxLayoutViewTest, ABoxPastTheClientMakesTheViewScroll) {
  ColourBox* box = m_frame->Add(*wxRED, "a", &m_calls[0], 10, 10, 25, 25);
  // Placed in pixels, because the far edge has to land exactly: 330 + 72 − 1 = 401. The virtual
  // width is that edge plus 20, hence 421.
  box->SetRect(330, 10, 72, 50, true, true);
  // Its far edge (x + width − 1) at 401: one pixel beyond the client width.
  EXPECT_EQ(m_frame->view->GetVirtualSize().x, 421);
  int rateX = 0, rateY = 0;
  m_frame->view->GetScrollPixelsPerUnit(&rateX, &rateY);
  EXPECT_EQ(rateX, 20);
  EXPECT_EQ(rateY, 0);
  // Removing the boxes also has to take the scroll extent back to the client size, or the view
  // would scroll over nothing.
  m_frame->view->RemoveAllBoxes();
  EXPECT_EQ(m_frame->view->GetBoxCount(), 0);
  EXPECT_EQ(m_frame->view->GetVirtualSize(), m_frame->view->GetClientSize());
}

TEST_F(BoxLayoutViewTest, ResizingTheViewReplacesBoxesFromTheirPercentUnlessTurnedOff) {
  ColourBox* box = m_frame->Add(*wxRED, "a", &m_calls[0], 10, 10, 50, 50);
  m_frame->frame->SetClientSize(600, 400);
  // The boxes move in answer to size events, so these have to be handled before the rectangle is
  // read.
  PumpGui();
  EXPECT_EQ(RectOf(box), wxRect(60, 40, 300, 200));
  // Re-placing keeps the stored percent rectangle.
  EXPECT_DOUBLE_EQ(box->GetPercentRect().x, 10);
  // A view of 100 pixels or less re-places nothing.
  m_frame->frame->SetClientSize(100, 400);
  PumpGui();
  EXPECT_EQ(RectOf(box), wxRect(60, 40, 300, 200));
  // With scaling on, the next resize to 400 by 300 would bring the box to (40, 30, 200, 150);
  // turned off, the old pixels stay.
  m_frame->view->SetScaleWithView(false);
  m_frame->frame->SetClientSize(400, 300);
  PumpGui();
  EXPECT_EQ(RectOf(box), wxRect(60, 40, 300, 200));
}

TEST_F(BoxLayoutViewTest, TheMenuWithoutATargetOffersOnlyTheViewsEntries) {
  std::unique_ptr<wxMenu> empty(m_frame->view->BuildLayoutMenu(nullptr));
  const std::vector<Entry> entries = EntriesOf(*empty);
  const std::vector<std::string> expected = {
      "Box &Settings", "&Remove Box", "Resize To S&quare", "-", "La&yout", "  &Load Layout", "  &Save Layout", "-",
      "&Lock View", "Remove &All", "Tile &Horizontally", "Tile &Vertically", "Snap All &To Grid", "-",
      "Snap &Grid Settings", "  Grid &Off", "  -", "  &2 Pixels", "  &4 Pixels", "  &8 Pixels", "  &16 Pixels",
      "  &32 Pixels", "  &64 Pixels"};
  EXPECT_EQ(LabelsOf(entries), expected);
  // There is neither a target nor a box here, so the entries that need one are greyed but still
  // listed, which keeps the menu's order fixed.
  for (const char* disabled : {"Box &Settings", "&Remove Box", "Resize To S&quare", "Remove &All",
                               "Tile &Horizontally", "Tile &Vertically", "Snap All &To Grid"})
    EXPECT_FALSE(Find(entries, disabled)->enabled) << disabled;
  EXPECT_TRUE(Find(entries, "&Lock View")->enabled);
  EXPECT_FALSE(Find(entries, "&Lock View")->checked);
  EXPECT_TRUE(Find(entries, "  Grid &Off")->checked);
  EXPECT_FALSE(Find(entries, "  &8 Pixels")->checked);
}

TEST_F(BoxLayoutViewTest, TheMenuForABoxNamesItsTypeAndOffersZoomWhenItCan) {
  ColourBox* box = m_frame->Add(*wxRED, "a", &m_calls[0], 10, 10, 25, 25);
  box->zoom = true;
  // Picks the 8-pixel grid, and the next line locks the view; both marks are checked below.
  m_frame->Choose(30014);
  m_frame->Choose(ID_LAYOUT_LOCK);
  std::unique_ptr<wxMenu> menu(m_frame->view->BuildLayoutMenu(box));
  const std::vector<Entry> entries = EntriesOf(*menu);
  const std::vector<std::string> labels = LabelsOf(entries);
  ASSERT_GE(labels.size(), 6u);
  const std::vector<std::string> head(labels.begin(), labels.begin() + 6);
  const std::vector<std::string> expected = {"Gauge &Settings", "&Remove Gauge", "Zoom &In",
                                             "Zoom &Out",       "Resize To S&quare", "-"};
  EXPECT_EQ(head, expected);
  // Locking the view greys nothing, not even removing or resizing the box.
  for (const Entry& entry : entries) EXPECT_TRUE(entry.enabled) << entry.label;
  EXPECT_TRUE(Find(entries, "&Lock View")->checked);
  EXPECT_TRUE(Find(entries, "  &8 Pixels")->checked);
  EXPECT_FALSE(Find(entries, "  Grid &Off")->checked);
  // The tile and remove-all entries are never marked.
  EXPECT_FALSE(Find(entries, "Tile &Horizontally")->checked);
  box->zoom = false;
  std::unique_ptr<wxMenu> plain(m_frame->view->BuildLayoutMenu(box));
  EXPECT_EQ(Find(EntriesOf(*plain), "Zoom &In"), nullptr);
}

TEST_F(BoxLayoutViewTest, TheMenuEntriesActOnTheirTargetAndTheView) {
  RecordingView* view = m_frame->view;
  ColourBox* box = m_frame->Add(*wxRED, "a", &m_calls[0], 10, 10, 50, 25);
  box->zoom = true;
  const struct {
    int id;
    // A pointer to the member counter lets one loop check that each command reaches its own
    // counter on the target.
    int BoxCalls::*counter;
  } forwarded[] = {{ID_BOX_SETTINGS, &BoxCalls::settings},
                   {ID_BOX_ZOOM_IN, &BoxCalls::zoomIns},
                   {ID_BOX_ZOOM_OUT, &BoxCalls::zoomOuts}};
  for (const auto& f : forwarded) {
    view->choose = f.id;
    view->ShowLayoutMenu(box, 5, 5);
    EXPECT_EQ(m_calls[0].*f.counter, 1) << f.id;
  }
  // Without a target they do nothing.
  view->choose = ID_BOX_SETTINGS;
  view->ShowLayoutMenu(nullptr, 5, 5);
  EXPECT_EQ(m_calls[0].settings, 1);

  view->choose = ID_BOX_SQUARE;
  view->ShowLayoutMenu(box, 5, 5);
  // The box was 200 by 75, so the square takes the shorter side and keeps the top left corner.
  EXPECT_EQ(RectOf(box), wxRect(40, 30, 75, 75));

  // Grid 8, then snap all.
  box->SetRect(13, 21, 77, 75, true, false);
  view->choose = 30014;
  view->ShowLayoutMenu(nullptr, 5, 5);
  EXPECT_EQ(view->GetGridSize(), 8);
  // Choosing a grid only stores the step; boxes stay where they are until they are snapped.
  EXPECT_EQ(RectOf(box), wxRect(13, 21, 77, 75));
  view->choose = ID_LAYOUT_SNAP_ALL;
  view->ShowLayoutMenu(nullptr, 5, 5);
  // Place and size are rounded down separately to multiples of 8: 13 to 8, 21 to 16, 77 and 75 to
  // 72.
  EXPECT_EQ(RectOf(box), wxRect(8, 16, 72, 72));

  view->choose = ID_BOX_REMOVE;
  view->ShowLayoutMenu(box, 5, 5);
  EXPECT_EQ(m_calls[0].removes, 1);
  EXPECT_EQ(view->GetBoxCount(), 0);
  // The target must be cleared once the menu is done, since the box it pointed to has just been
  // removed.
  EXPECT_EQ(view->GetMenuTarget(), nullptr);
  EXPECT_EQ(view->shown.back().at, wxPoint(5, 5));
}

TEST_F(BoxLayoutViewTest, TilingAndRemoveAllComeFromTheMenu) {
  RecordingView* view = m_frame->view;
  for (int i = 0; i < 5; ++i) m_frame->Add(*wxRED, "a", &m_calls[i], 0, 0, 10, 10);
  view->choose = ID_LAYOUT_TILE_HORIZONTALLY;
  view->ShowLayoutMenu(nullptr, 1, 1);
  // The rectangles come from the same rule the view uses, so this checks that the view applies
  // them in box order; their numbers are checked in the rule's own test.
  const std::vector<wxRect> expected = TileBoxRects(5, view->GetClientSize(), true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RectOf(view->GetBox(i)), expected[i]) << i;
  // Tiling has to store new percents too, or the next resize would bring the old layout back. The
  // fifth tile starts at 200 of 300 pixels, about 66.7%.
  EXPECT_DOUBLE_EQ(view->GetBox(4)->GetPercentRect().y, double(expected[4].y) / 300 * 100);
  view->choose = ID_LAYOUT_TILE_VERTICALLY;
  view->ShowLayoutMenu(nullptr, 1, 1);
  EXPECT_EQ(RectOf(view->GetBox(4)), TileBoxRects(5, view->GetClientSize(), false)[4]);
  view->choose = ID_LAYOUT_REMOVE_ALL;
  // A target does not narrow the command to one box: the other four go as well.
  view->ShowLayoutMenu(view->GetBox(0), 1, 1);
  EXPECT_EQ(view->GetBoxCount(), 0);
}

// The "Layout" submenu's entries load and save the layout.
TEST_F(BoxLayoutViewTest, TheLayoutSubmenuLoadsAndSaves) {
  RecordingView* view = m_frame->view;
  view->choose = ID_LAYOUT_LOAD;
  view->ShowLayoutMenu(nullptr, 1, 1);
  EXPECT_EQ(view->loads, 1);
  view->choose = ID_LAYOUT_SAVE;
  view->ShowLayoutMenu(nullptr, 1, 1);
  EXPECT_EQ(view->saves, 1);
}

}  // namespace
