// The designer's object tree window under the display: a right click opens
// the menu for the clicked item, the menu commands run through their ids,
// and after each the tree mirrors the dashboard's objects with their labels
// and colours. Delete asks first; Cut and Delete hand the selection to the
// parent before the object goes, while the canvas keeps repainting; the
// clipboard outlives New and Open.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/WindowShot.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/designer/DesignerSteps.h"
#include "tests/ui/designer/SmallDashboard.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/KelvoboardView.h"
#include "ui/designer/ObjectTreeRules.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// Drives a real designer frame and checks it from two sides, the dashboard's objects and the items
// in the tree control. The fixture opens the designer and loads a small dashboard; tests pick an
// object by its tree item, send a command id to the tree window, and compare objects, selection
// and labels. A test that changes objects directly must call RebuildTree when it added some, and
// RefreshLabels when labels or colours changed, before it looks at the tree. Commands that ask a
// question run while a ModalDialogAnswers is in scope, since the call does not return until the
// dialog is answered.
std::string S(const wxString& text) { return text.utf8_string(); }

// What a shown menu held: each entry's label and whether it was enabled,
// sub-menus as "Add Object/..." entries.
struct ShownEntry {
  // The path through the menus, without mnemonics or accelerator keys, so tests compare plain
  // text.
  std::string label;
  bool enabled;
  bool operator==(const ShownEntry& other) const { return label == other.label && enabled == other.enabled; }
};
// Flattens the menu depth first: a sub-menu's own entry comes before its contents, and the prefix
// grows with each level. "Add Object" holding "Layer" gives "Add Object" and then "Add
// Object/Layer". Separators are left out, so they do not count in the size of the result.
std::vector<ShownEntry> EntriesOf(const wxMenu& menu, const std::string& prefix = "") {
  std::vector<ShownEntry> entries;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    entries.push_back({prefix + S(item->GetItemLabelText()), item->IsEnabled()});
    if (item->GetSubMenu()) {
      for (const ShownEntry& sub : EntriesOf(*item->GetSubMenu(), prefix + S(item->GetItemLabelText()) + "/"))
        entries.push_back(sub);
    }
  }
  return entries;
}
// A missing label records a failure as well as returning false; otherwise an EXPECT_FALSE on a
// misspelt or vanished entry would pass unnoticed.
bool EnabledIn(const std::vector<ShownEntry>& entries, const std::string& label) {
  for (const ShownEntry& entry : entries)
    if (entry.label == label) return entry.enabled;
  ADD_FAILURE() << "no entry " << label;
  return false;
}

// The pointers belong to the designer and are good until TearDown closes it. The ASSERT macros in
// the helpers leave just the helper, not the test that called it.
class DashObjectViewTest : public testing::Test {
 protected:
  // The skip stands first so that no window is opened without a display. When a step here skips or
  // fails fatally, the test body does not run but TearDown still does, so closing has to cope with
  // a designer that never opened.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    frame_ = designertest::OpenDesigner();
    ASSERT_NE(nullptr, frame_);
    view_ = frame_->GetObjectView();
    tree_ = view_->GetTreeCtrl();
    // Load copies the dashboard, so the temporary may go at the end of this statement.
    Load(*designertest::SmallDashboard(3));
  }
  void TearDown() override {
    designertest::CloseDesigner();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Puts the dashboard into the designer as Open does.
  void Load(const Kelvoboard& board) {
    *frame_->GetDashboard() = board;
    // The assignment changed the objects under the same root, so the items have to be made anew
    // before their labels and colours are refreshed.
    view_->RebuildTree();
    view_->RefreshLabels();
    // Starts each test unmodified, so that a later IsModified() tells of the command under test
    // and not of the loading.
    frame_->SetModified(false);
  }
  // The root's second layer, looked up at each call, so it is right again after New or Open has
  // replaced the layers. A pointer kept from an earlier call is not. The root must have at least
  // one child.
  KelvoObject* Foreground() const { return frame_->GetDashboard()->GetFirstChild()->GetNextSibling(); }
  // Goes through the tree control, as a click would, and then checks that the window's idea of the
  // selection followed. The object needs an item already: after a direct AddChild, call
  // RebuildTree first.
  void Select(const KelvoObject* object) {
    const wxTreeItemId item = view_->FindItem(object);
    ASSERT_TRUE(item.IsOk());
    tree_->SelectItem(item);
    ASSERT_EQ(object, view_->GetSelectedObject());
  }
  // Sends the id straight to the tree window without a menu, so a test can also run commands that
  // the menu would show disabled. The event is handled before this returns; results can be checked
  // on the next line.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(view_);
    view_->ProcessWindowEvent(event);
  }
  // Right-clicks the object's item as the tree reports it, and answers
  // what the menu that opened held. The menu is closed with Esc once it is
  // open; should its open event not come, Esc is pressed every second, so
  // the test fails instead of waiting for a person.
  std::vector<ShownEntry> RightClick(const KelvoObject* object) {
    std::vector<ShownEntry> shown;
    int opened = 0;
    const auto onOpen = [&](wxMenuEvent& event) {
      // A sub-menu has an open event of its own; only the menu itself counts.
      if (!event.GetMenu() || event.GetMenu()->GetParent()) return;
      ++opened;
      shown = EntriesOf(*event.GetMenu());
      // Posted rather than pressed here, because this handler runs while the menu is still
      // opening; the key is sent once events are processed again.
      view_->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    };
    wxTimer fallback;
    fallback.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    // Repeats until stopped, since one Esc may come before there is a menu to close.
    fallback.Start(1000);
    view_->Bind(wxEVT_MENU_OPEN, onOpen);
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree_, view_->FindItem(object));
    // Opens the menu from within this call, which comes back after the menu has closed; by then
    // the handler has filled in the entries.
    tree_->GetEventHandler()->ProcessEvent(click);
    // Needs the same functor object that was bound, hence the named lambda. It must go before the
    // return, as it holds references to this function's locals.
    view_->Unbind(wxEVT_MENU_OPEN, onOpen);
    fallback.Stop();
    // Zero means that no menu came up, two that the click opened it twice.
    EXPECT_EQ(1, opened);
    return shown;
  }
  // The tree holds an item for every object, in the objects' order, each
  // labelled by the label rule.
  void ExpectTreeMirrorsObjects() {
    const KelvoObject* root = frame_->GetDashboard();
    ExpectItemMirrors(tree_->GetRootItem(), root);
  }
  // Walks objects and items side by side. Comparing the item at this position with the one
  // FindItem gives for the object catches a wrong order even where labels are equal, as with
  // several plain rectangles.
  void ExpectItemMirrors(const wxTreeItemId& item, const KelvoObject* object) {
    ASSERT_EQ(item, view_->FindItem(object)) << ObjectTreeLabel(*object);
    EXPECT_EQ(ObjectTreeLabel(*object), S(tree_->GetItemText(item)));
    // Counts direct children only (false: not recursive). Equal counts rule out leftover items and
    // make sure the loop below has an item for each object.
    ASSERT_EQ(object->GetChildCount(), tree_->GetChildrenCount(item, false)) << ObjectTreeLabel(*object);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree_->GetFirstChild(item, cookie);
    for (const KelvoObject* o = object->GetFirstChild(); o; o = o->GetNextSibling()) {
      ExpectItemMirrors(child, o);
      child = tree_->GetNextChild(item, cookie);
    }
  }
  // Reads the control's own selection, where GetSelectedObject answers with the window's object.
  std::string SelectedLabel() const { return S(tree_->GetItemText(tree_->GetSelection())); }
  std::vector<std::string> ChildLabels(const KelvoObject* object) const {
    std::vector<std::string> labels;
    const wxTreeItemId item = view_->FindItem(object);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(item, cookie); child.IsOk();
         child = tree_->GetNextChild(item, cookie))
      labels.push_back(S(tree_->GetItemText(child)));
    return labels;
  }
  // Made at the first call, so tests that write no file create no folder. mkdtemp replaces the X's
  // in the pattern in place, which is why it is a writable array.
  std::string Folder() {
    if (folder_.empty()) {
      char pattern[] = "/tmp/object-tree-XXXXXX";
      if (mkdtemp(pattern)) folder_ = pattern;
    }
    return folder_;
  }

  DashEditFrame* frame_ = nullptr;
  DashObjectView* view_ = nullptr;
  wxTreeCtrl* tree_ = nullptr;
  // Empty until Folder() has made one; TearDown removes the folder with all it holds.
  std::string folder_;
};

TEST_F(DashObjectViewTest, TheTreeShowsTheDashboardWithTheRootSelected) {
  EXPECT_EQ(DashObjectView::kTreeId, tree_->GetId());
  EXPECT_EQ("treeCtrl", S(tree_->GetName()));
  // No test step has selected anything yet: the selection comes from building the tree.
  EXPECT_EQ(frame_->GetDashboard(), view_->GetSelectedObject());
  ExpectTreeMirrorsObjects();
  EXPECT_TRUE(tree_->IsExpanded(tree_->GetRootItem()));
  // Close() answers false when the close was vetoed, so the window is still there to be shown
  // again.
  EXPECT_FALSE(view_->Close()) << "its close box hides it";
  EXPECT_FALSE(view_->IsShown());
  view_->Show();
}

TEST_F(DashObjectViewTest, ARightClickSelectsTheItemAndOffersWhatFitsIt) {
  KelvoObject* rectangle = Foreground()->GetFirstChild();
  std::vector<ShownEntry> shown = RightClick(rectangle);
  EXPECT_EQ(rectangle, view_->GetSelectedObject()) << "the clicked item is selected";
  // The clipboard is still empty, so all three paste entries are disabled. Move Object Up is
  // offered even though this is the first child; the command then does nothing.
  const std::vector<ShownEntry> expected = {
      {"Add Object", true},           {"Add Object/(none)", false},
      {"Normalize Children", false},  {"Move Object Up", true},
      {"Move Object Down", true},     {"Copy Object", true},
      {"Cut Object", true},           {"Paste Before Object", false},
      {"Paste After Object", false},  {"Paste as Child of Object", false},
      {"Delete Object", true}};
  // The size check catches extra entries, which the lookup by label below would miss. The order of
  // the entries is not compared.
  EXPECT_EQ(expected.size(), shown.size());
  for (const ShownEntry& entry : expected)
    EXPECT_EQ(entry.enabled, EnabledIn(shown, entry.label)) << entry.label;

  shown = RightClick(frame_->GetDashboard());
  EXPECT_TRUE(EnabledIn(shown, "Add Object/Layer"));
  for (const char* label : {"Normalize Children", "Move Object Up", "Copy Object", "Cut Object", "Delete Object"})
    EXPECT_FALSE(EnabledIn(shown, label)) << label;

  // A copied layer: only the root takes it as a child, and layers beside it.
  Select(Foreground());
  Command(kTreeCopy);
  // A layer fits neither beside a rectangle, whose parent is a layer, nor inside one.
  shown = RightClick(rectangle);
  for (const char* label : {"Paste Before Object", "Paste After Object", "Paste as Child of Object"})
    EXPECT_FALSE(EnabledIn(shown, label)) << label;
  // Beside another layer it fits, as the root is the parent there; inside a layer it does not.
  shown = RightClick(Foreground());
  EXPECT_TRUE(EnabledIn(shown, "Paste Before Object"));
  EXPECT_TRUE(EnabledIn(shown, "Paste After Object"));
  EXPECT_FALSE(EnabledIn(shown, "Paste as Child of Object"));
  EXPECT_TRUE(EnabledIn(shown, "Add Object/Tick Marks"));
  EXPECT_TRUE(EnabledIn(shown, "Add Object/Bezier Curve"));
  EXPECT_TRUE(EnabledIn(shown, "Normalize Children"));
  // The menu's help strings come from the table.
  std::unique_ptr<wxMenu> menu = view_->BuildContextMenu();
  // Looks at a menu built without showing it, so no Esc is needed here.
  EXPECT_EQ("Pastes copied object as a child of the selected dashboard object",
            S(menu->FindItem(kTreePasteAsChild)->GetHelp()));
  KeepScreenshot(GrabWindow(view_), "object-tree-after-right-click");
}

TEST_F(DashObjectViewTest, TickMarksAndConditionAreAddedAsGroupsWithTheirHeadSelected) {
  Select(Foreground());
  Command(kTreeAddTickMarks);
  KelvoObject* ticks = view_->GetSelectedObject();
  ASSERT_NE(nullptr, ticks);
  EXPECT_EQ(kKelvoTypeTickMarks, ticks->GetTypeCode());
  EXPECT_EQ(Foreground()->GetLastChild(), ticks);
  EXPECT_EQ((std::vector<std::string>{"Line", "Text"}), ChildLabels(ticks));
  // The cast relies on the last child being the text, as the labels just compared say.
  EXPECT_STREQ("%.0f", static_cast<KelvoText*>(ticks->GetLastChild())->GetFormatString().c_str());
  EXPECT_TRUE(frame_->IsModified());
  EXPECT_NE(std::string::npos, S(frame_->GetTitle()).find(" *]"));

  // Adding moved the selection to the new tick marks, so the layer has to be selected again.
  Select(Foreground());
  Command(kTreeAddCondition);
  KelvoObject* condition = view_->GetSelectedObject();
  ASSERT_NE(nullptr, condition);
  EXPECT_EQ("Condition", SelectedLabel());
  EXPECT_EQ((std::vector<std::string>{"Container (True)", "Container (False)"}), ChildLabels(condition));

  // A kind the selection does not offer runs to nothing: a rectangle takes
  // no children, and the root only layers.
  Select(Foreground()->GetFirstChild());
  Command(kTreeAddLine);
  EXPECT_EQ(0u, Foreground()->GetFirstChild()->GetChildCount());
  Select(frame_->GetDashboard());
  Command(kTreeAddNone);
  Command(kTreeAddRectangle);
  EXPECT_EQ(2u, frame_->GetDashboard()->GetChildCount());
  Command(kTreeAddLayer);
  EXPECT_EQ(3u, frame_->GetDashboard()->GetChildCount());
  EXPECT_EQ(frame_->GetDashboard()->GetLastChild(), view_->GetSelectedObject());
  ExpectTreeMirrorsObjects();
  // Opens the groups so that the screenshot shows the items below them.
  tree_->ExpandAll();
  PumpGui();
  KeepScreenshot(GrabWindow(view_), "object-tree-groups");
}

TEST_F(DashObjectViewTest, LabelsAndColoursFollowTheObjects) {
  KelvoObject* hidden = Foreground()->GetFirstChild();
  // Set on the object behind the tree's back, as are the additions below; the rebuild and refresh
  // further down bring the tree up to date.
  hidden->SetVisible(false);
  auto* clipping = new KelvoContainer;
  clipping->SetEnableClipping(true);
  clipping->AddChild(new KelvoRectangle);
  clipping->AddChild(new KelvoRectangle);
  Foreground()->AddChild(clipping);
  auto* tracker = new KelvoStateTracker;
  auto* state = new KelvoStateItem;
  state->SetStateId("3");
  state->SetObjectId("gear");
  tracker->AddChild(state);
  Foreground()->AddChild(tracker);
  view_->RebuildTree();
  view_->RefreshLabels();
  tree_->ExpandAll();

  // Taken from the root's item, since the default text colour depends on the desktop theme.
  const wxColour plain = tree_->GetItemTextColour(tree_->GetRootItem());
  const struct {
    const KelvoObject* object;
    wxColour colour;
  } kColours[] = {{hidden, wxColour(255, 0, 0)},
                  {clipping, wxColour(0, 0, 255)},
                  {clipping->GetFirstChild(), wxColour(0, 128, 0)},
                  {clipping->GetLastChild(), plain},
                  {Foreground()->GetChildAt(1), plain}};
  // Hidden objects are red, a clipping container is blue and its first child green; the
  // container's second child keeps the default colour, so the green is not for the children in
  // general.
  for (const auto& c : kColours)
    EXPECT_EQ(c.colour, tree_->GetItemTextColour(view_->FindItem(c.object))) << ObjectTreeLabel(*c.object);
  // The label joins the state id "3" and the object id "gear" set above.
  EXPECT_EQ("State Item <3> [gear]", S(tree_->GetItemText(view_->FindItem(state))));
  PumpGui();
  KeepScreenshot(GrabWindow(view_), "object-tree-colours");

  // A change made elsewhere (the property frame) shows after a refresh.
  clipping->SetVisible(false);
  clipping->SetDescription("dial mask");
  // No rebuild is needed, as the objects and their order stayed the same.
  view_->RefreshLabels();
  // The container still clips, so this also fixes the precedence: hidden red wins over clipping
  // blue.
  EXPECT_EQ(wxColour(255, 0, 0), tree_->GetItemTextColour(view_->FindItem(clipping)));
  EXPECT_EQ("Container (dial mask)", S(tree_->GetItemText(view_->FindItem(clipping))));
  PumpGui();
  KeepScreenshot(GrabWindow(view_), "object-tree-hidden-container");
}

TEST_F(DashObjectViewTest, MovesReorderTheItemsWithTheirObjects) {
  KelvoObject* first = Foreground()->GetFirstChild();
  first->AddChild(new KelvoRectangle);  // an item below, which moves along
  view_->RebuildTree();
  Select(first);
  Command(kTreeMoveUp);
  EXPECT_EQ(first, Foreground()->GetFirstChild()) << "at the top nothing moves";
  // A move that changes nothing must not mark the dashboard as changed either.
  EXPECT_FALSE(frame_->IsModified());
  Command(kTreeMoveDown);
  EXPECT_EQ(first, Foreground()->GetChildAt(1));
  EXPECT_EQ(first, view_->GetSelectedObject());
  EXPECT_TRUE(frame_->IsModified());
  ExpectTreeMirrorsObjects();
  // From index 1 the first move reaches the end at 2 and the second has nowhere to go. The single
  // move up afterwards lands on 1, which shows that the extra move neither wrapped round nor was
  // remembered.
  Command(kTreeMoveDown);
  Command(kTreeMoveDown);
  EXPECT_EQ(first, Foreground()->GetLastChild());
  Command(kTreeMoveUp);
  EXPECT_EQ(first, Foreground()->GetChildAt(1));
  ExpectTreeMirrorsObjects();
}

TEST_F(DashObjectViewTest, DeleteAsksAndNoKeepsTheObject) {
  KelvoObject* second = Foreground()->GetChildAt(1);
  Select(second);
  {
    // Scoped, so these answers are gone before the next set takes over.
    ModalDialogAnswers person({{"Confirm", wxID_NO}});
    Command(kTreeDelete);
    ASSERT_EQ(1u, person.Seen().size());
    EXPECT_NE(std::string::npos,
              person.Seen()[0].find("You are about to delete the selected dashboard object, and all of it's "
                                    "children.\n\nDo you want to continue?"));
  }
  EXPECT_EQ(3u, Foreground()->GetChildCount());
  EXPECT_EQ(second, view_->GetSelectedObject());
  EXPECT_FALSE(frame_->IsModified());
  {
    ModalDialogAnswers person({{"Confirm", wxID_YES}});
    Command(kTreeDelete);
  }
  // The layer had three children; one is gone.
  EXPECT_EQ(2u, Foreground()->GetChildCount());
  EXPECT_EQ(Foreground(), view_->GetSelectedObject()) << "the parent takes the selection";
  EXPECT_TRUE(frame_->IsModified());
  ExpectTreeMirrorsObjects();
  // The root cannot go, through the menu or its id.
  Select(frame_->GetDashboard());
  // No answers are given because neither command may get as far as asking about the root.
  ModalDialogAnswers nobody({});
  Command(kTreeDelete);
  Command(kTreeCut);
  EXPECT_EQ(2u, frame_->GetDashboard()->GetChildCount());
}

TEST_F(DashObjectViewTest, CutAndPasteBringTheObjectBackWhereverItIsPasted) {
  ModalDialogAnswers nobody({});  // Cut and Paste ask nothing
  Foreground()->GetChildAt(0)->SetObjectId("a");
  Foreground()->GetChildAt(1)->SetObjectId("b");
  Foreground()->GetChildAt(2)->SetObjectId("c");
  view_->RefreshLabels();
  // Reads the order from the objects, not from the tree; ExpectTreeMirrorsObjects covers the tree.
  // One letter per object makes the order a short string.
  const auto ids = [this] {
    std::string text;
    for (const KelvoObject* o = Foreground()->GetFirstChild(); o; o = o->GetNextSibling())
      text += o->GetObjectId().c_str();
    return text;
  };
  Select(Foreground()->GetChildAt(1));
  Command(kTreeCut);
  EXPECT_EQ("ac", ids());
  EXPECT_EQ(Foreground(), view_->GetSelectedObject());
  ASSERT_NE(nullptr, view_->GetClipboard());
  Select(Foreground()->GetFirstChild());
  // "b" goes in after the selected "a", which turns "ac" back into "abc".
  Command(kTreePasteAfter);
  EXPECT_EQ("abc", ids());
  EXPECT_EQ("Rectangle [b]", SelectedLabel());
  ExpectTreeMirrorsObjects();

  // Before the first and after the last; the same copy twice is two objects.
  Select(Foreground()->GetFirstChild());
  Command(kTreePasteBefore);
  Select(Foreground()->GetLastChild());
  Command(kTreePasteAfter);
  // Pasting before "a" gives "babc", then after the final "c" gives "babcb".
  EXPECT_EQ("babcb", ids());
  ExpectTreeMirrorsObjects();
  KelvoObject* pasted = view_->GetSelectedObject();
  EXPECT_EQ(Foreground()->GetLastChild(), pasted);
  // Renaming the pasted object changes neither the earlier copies nor the clipboard, so each paste
  // is an object of its own.
  pasted->SetObjectId("e");
  EXPECT_EQ("babce", ids());
  EXPECT_STREQ("b", view_->GetClipboard()->GetObjectId().c_str());

  // As a child: a layer takes the rectangle as its last child.
  Select(frame_->GetDashboard()->GetFirstChild());
  Command(kTreePasteAsChild);
  EXPECT_EQ(frame_->GetDashboard()->GetFirstChild()->GetLastChild(), view_->GetSelectedObject());
  ExpectTreeMirrorsObjects();
}

TEST_F(DashObjectViewTest, TheClipboardSurvivesNewAndOpen) {
  const std::string path = Folder() + "/other.vgz";
  // Five objects instead of the fixture's three, so the count tells later that the file was really
  // opened.
  ASSERT_TRUE(Kelvo_SaveDashboardFile(designertest::SmallDashboard(5).get(), path.c_str()));
  Select(Foreground());
  // A mark by which the pasted layer is recognised in the other dashboards.
  Foreground()->SetDescription("copied");
  Command(kTreeCopy);
  // With nothing marked as changed, New has no reason to ask about saving.
  frame_->SetModified(false);
  ASSERT_TRUE(frame_->NewDashboard());
  EXPECT_EQ(frame_->GetDashboard(), view_->GetSelectedObject());
  ExpectTreeMirrorsObjects();
  Command(kTreePasteAsChild);
  // The new dashboard's two layers and the pasted one, which brought its three children along.
  ASSERT_EQ(3u, frame_->GetDashboard()->GetChildCount());
  EXPECT_STREQ("copied", frame_->GetDashboard()->GetLastChild()->GetDescription().c_str());
  EXPECT_EQ(3u, frame_->GetDashboard()->GetLastChild()->GetChildCount());

  // The paste marked the new dashboard as changed, so the flag is cleared again before Open.
  frame_->SetModified(false);
  {
    ModalDialogAnswers person({{"Load Dashboard Layout", wxID_OK, [path](wxDialog& dialog) {
                                  auto& files = dynamic_cast<wxFileDialog&>(dialog);
                                  files.SetPath(wxString::FromUTF8(path));
                                  // The file dialog may take over the path with a delay; OK must
                                  // not be answered before it reports the path back.
                                  PumpUntil([&] { return files.GetPath() == wxString::FromUTF8(path); });
                                }}});
    ASSERT_TRUE(frame_->OpenDashboard());
  }
  EXPECT_EQ(5u, Foreground()->GetChildCount());
  Select(frame_->GetDashboard());
  Command(kTreePasteAsChild);
  // The opened dashboard's two layers and the pasted one.
  EXPECT_EQ(3u, frame_->GetDashboard()->GetChildCount());
  EXPECT_EQ("Layer (copied)", SelectedLabel());
  ExpectTreeMirrorsObjects();
}

TEST_F(DashObjectViewTest, NormalizeAsksAndBakesTheLayersTransform) {
  auto* container = new KelvoContainer;
  // The rectangle's centre is relative to the container: 20 inside an offset of 10 appears at x =
  // 30.
  container->SetOffset(10.0, 0.0);
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(YGPoint(20.0, 20.0));
  container->AddChild(rectangle);
  Foreground()->AddChild(container);
  view_->RebuildTree();
  Select(container);
  {
    ModalDialogAnswers person({{"Confirm", wxID_NO}});
    Command(kTreeNormalizeChildren);
    ASSERT_EQ(1u, person.Seen().size());
    EXPECT_NE(std::string::npos, person.Seen()[0].find("may be lost.\n\nAre you sure you want to continue?"));
  }
  // After No the offset is untouched and nothing counts as changed.
  EXPECT_DOUBLE_EQ(10.0, container->GetOffsetX());
  EXPECT_FALSE(frame_->IsModified());
  {
    ModalDialogAnswers person({{"Confirm", wxID_YES}});
    Command(kTreeNormalizeChildren);
  }
  EXPECT_DOUBLE_EQ(0.0, container->GetOffsetX());
  // The container's offset moved into the child, 20 + 10 = 30, and went to zero, so the rectangle
  // stays where it was seen.
  EXPECT_DOUBLE_EQ(30.0, rectangle->GetCenterPoint().x);
  EXPECT_EQ(container, view_->GetSelectedObject());
  EXPECT_TRUE(frame_->IsModified());
}

// The canvas repaints all the while; cutting or deleting the selected
// object must leave nothing that points at it (run under AddressSanitizer).
TEST_F(DashObjectViewTest, CutAndDeleteOfTheSelectionWhileTheCanvasRepaints) {
  KelvoboardView* canvas = frame_->GetCanvas();
  // Gives the object a child, so that a whole subtree goes when it is cut in the first round.
  Foreground()->GetFirstChild()->AddChild(new KelvoRectangle);
  view_->RebuildTree();
  for (int round = 0; round < 2; ++round) {
    Select(Foreground()->GetFirstChild());
    // Refresh marks the canvas and Update paints it at once, so it has been drawn with this object
    // selected before the object goes.
    canvas->Refresh();
    canvas->Update();
    PumpGui();
    if (round == 0) {
      Command(kTreeCut);
    } else {
      // Delete asks first and Cut does not, so just this round needs an answer.
      ModalDialogAnswers person({{"Confirm", wxID_YES}});
      Command(kTreeDelete);
    }
    EXPECT_EQ(Foreground(), view_->GetSelectedObject());
    // Paints again straight after the removal; a pointer to the removed object kept by the canvas
    // would be used here.
    canvas->Refresh();
    canvas->Update();
    PumpGui();
    ExpectTreeMirrorsObjects();
  }
  // Three objects less one cut and one deleted.
  EXPECT_EQ(1u, Foreground()->GetChildCount());
  // The second round's Delete left the clipboard alone: it still holds what the first round cut.
  EXPECT_EQ(1u, view_->GetClipboard()->GetChildCount()) << "the cut object went with its child";
}

}  // namespace
