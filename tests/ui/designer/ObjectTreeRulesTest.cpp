// The object tree's decisions without a window: the "Add Object" kinds per
// type, which entries are enabled with and without a clipboard, the objects
// the add commands make, where a pasted copy lands, moves at the ends, and
// the item labels and colours.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/designer/ObjectTreeRules.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// The menu is compared with this list as a whole vector, so the order and the positions of both
// separators count. A kind inserted or moved in the menu has to be inserted or moved here too.
const std::vector<int> kDrawableKinds = {
    kTreeAddContainer,       kTreeSeparator, kTreeAddTickMarks, kTreeAddNeedle,  kTreeAddCondition, kTreeAddStateTracker,
    kTreeSeparator,          kTreeAddLine,   kTreeAddEllipse,   kTreeAddRectangle, kTreeAddRoundedRectangle,
    kTreeAddArc,             kTreeAddPolygon, kTreeAddCurve,    kTreeAddWedge,   kTreeAddPath,      kTreeAddPicture,
    kTreeAddText};

const std::vector<int> kPasteIds = {kTreePasteBefore, kTreePasteAfter, kTreePasteAsChild};

// The type codes of the object's children, in order.
std::vector<uint32_t> ChildCodes(const KelvoObject& object) {
  // Only direct children are listed, not grandchildren, which keeps the expected lists in the
  // tests one level deep.
  std::vector<uint32_t> codes;
  for (const KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling())
    codes.push_back(child->GetTypeCode());
  return codes;
}

// A foreground layer holding rectangles with the object ids "a", "b", ...
struct Board {
  // The layer is the second child of a freshly made Kelvoboard, so this relies on a new board
  // already holding at least two children. The ids count up from 'a', so Board(3) gives "a", "b",
  // "c" and a count above 26 would run past the letters.
  explicit Board(int count) {
    layer = board.GetFirstChild()->GetNextSibling();
    for (int i = 0; i < count; ++i) {
      auto* rectangle = new KelvoRectangle;
      rectangle->SetObjectId(std::string(1, char('a' + i)).c_str());
      layer->AddChild(rectangle);
    }
  }
  // Joins the ids in child order into one string, so a whole arrangement can be checked in one
  // comparison. A child without an id shows as "*": a copy of an id-less rectangle pasted after
  // "a" in "abc" reads "a*bc".
  std::string Ids() const {
    std::string ids;
    for (const KelvoObject* child = layer->GetFirstChild(); child; child = child->GetNextSibling())
      ids += child->GetObjectId().IsEmpty() ? "*" : child->GetObjectId().c_str();
    return ids;
  }
  Kelvoboard board;
  // Points into the board member above and is usable only as long as that board lives.
  KelvoObject* layer;
};

TEST(ObjectTreeRulesTest, TheAddMenuOffersFixedKindsPerType) {
  uint32_t count = 0;
  // The call fills in count. Walking the whole table means a type added there is tested at once,
  // and it is expected to offer just kTreeAddNone until one of the conditions below names it.
  const KelvoTypeInfo* types = KelvoTypeTable(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t code = types[i].code;
    SCOPED_TRACE(types[i].name);
    // The default for types that take no added children; the conditions below replace it. They
    // test different codes, so at most one of them applies.
    std::vector<int> expected = {kTreeAddNone};
    if (code == kKelvoTypeDashboard) expected = {kTreeAddLayer};
    if (code == kKelvoTypeLayer || code == kKelvoTypeContainer || code == kKelvoTypeNeedle ||
        code == kKelvoTypeStateItem)
      expected = kDrawableKinds;
    if (code == kKelvoTypeStateTracker) expected = {kTreeAddStateItem};
    EXPECT_EQ(expected, AddObjectEntries(code));

    // Every offered kind is enabled and makes its object; "(none)" is not.
    std::unique_ptr<KelvoObject> selected(types[i].create());
    for (int id : AddObjectEntries(code)) {
      if (id == kTreeSeparator) continue;
      // The comparison with kTreeAddNone serves as the expected value, so one line covers both
      // outcomes. The selected object has no parent and the clipboard is null, so adding must
      // depend on neither.
      EXPECT_EQ(id != kTreeAddNone, IsObjectTreeCommandEnabled(id, *selected, nullptr)) << id;
      EXPECT_EQ(id != kTreeAddNone, CreateAddedObject(id) != nullptr) << id;
    }
    // A kind that is not offered for the type does not run through its id.
    if (code != kKelvoTypeDashboard) {
      // The dashboard is left out because it is the one type whose expected list holds
      // kTreeAddLayer.
      EXPECT_FALSE(IsObjectTreeCommandEnabled(kTreeAddLayer, *selected, nullptr));
    }
  }
}

TEST(ObjectTreeRulesTest, EveryMenuEntryHasItsTextAndTheAddCommandsMakeTheirType) {
  for (const ObjectTreeMenuEntry& entry : ObjectTreeContextMenu()) {
    if (entry.id != kTreeSeparator) {
      // Compares addresses, not contents: the lookup must return the very entry in the menu's own
      // storage. Two entries sharing an id would fail here, since one lookup cannot return both.
      EXPECT_EQ(&entry, FindObjectTreeMenuEntry(entry.id));
    }
  }
  EXPECT_STREQ("Paste as Child of Object", FindObjectTreeMenuEntry(kTreePasteAsChild)->label);
  const struct {
    int id;
    uint32_t code;
    const char* label;
  } kKinds[] = {{kTreeAddLayer, kKelvoTypeLayer, "Layer"},
                {kTreeAddCurve, kKelvoTypeCurve, "Bezier Curve"},
                {kTreeAddWedge, kKelvoTypeWedge, "Pie Wedge"},
                {kTreeAddStateItem, kKelvoTypeStateItem, "State Item"},
                {kTreeAddPicture, kKelvoTypePicture, "Picture"}};
  for (const auto& kind : kKinds) {
    EXPECT_STREQ(kind.label, FindObjectTreeMenuEntry(kind.id)->label);
    EXPECT_EQ(kind.code, CreateAddedObject(kind.id)->GetTypeCode());
  }
  // EXPECT_STREQ tells an empty string from a null pointer, so the entry must carry a real, empty
  // help text.
  EXPECT_STREQ("", FindObjectTreeMenuEntry(kTreeAddNone)->help);
  // A valid command that is not an add command yields null instead of some default object.
  EXPECT_EQ(nullptr, CreateAddedObject(kTreeCopy));
  // The separator id occurs more than once in the menu, so it identifies no single entry and the
  // lookup answers null.
  EXPECT_EQ(nullptr, FindObjectTreeMenuEntry(kTreeSeparator));
}

TEST(ObjectTreeRulesTest, TickMarksAndConditionComeAsWholeGroups) {
  std::unique_ptr<KelvoObject> ticks = CreateAddedObject(kTreeAddTickMarks);
  ASSERT_EQ(kKelvoTypeTickMarks, ticks->GetTypeCode());
  // The extra parentheses keep the comma between the braces from splitting the macro's arguments.
  // The Text must come last, because the next check casts the last child to KelvoText.
  EXPECT_EQ((std::vector<uint32_t>{kKelvoTypeLine, kKelvoTypeText}), ChildCodes(*ticks));
  EXPECT_STREQ("%.0f", static_cast<const KelvoText*>(ticks->GetLastChild())->GetFormatString().c_str());

  std::unique_ptr<KelvoObject> condition = CreateAddedObject(kTreeAddCondition);
  ASSERT_EQ(kKelvoTypeCondition, condition->GetTypeCode());
  EXPECT_EQ((std::vector<uint32_t>{kKelvoTypeContainer, kKelvoTypeContainer}), ChildCodes(*condition));
  // Both children are plain containers, so their descriptions and their order are what tells the
  // two branches apart.
  EXPECT_STREQ("True", condition->GetFirstChild()->GetDescription().c_str());
  EXPECT_STREQ("False", condition->GetLastChild()->GetDescription().c_str());
  EXPECT_EQ("Container (True)", ObjectTreeLabel(*condition->GetFirstChild()));
}

// The red pixels of the board rendered at 200 x 200, counted above and
// below a line a little over the middle (the pointer's base is around it).
std::pair<int, int> RedPixelsAboveAndBelow(Kelvoboard& board) {
  // In CAIRO_FORMAT_RGB24 a pixel takes 32 bits, with red in bits 16 to 23, green in 8 to 15, blue
  // in 0 to 7 and the top byte unused.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
  cairo_t* cr = cairo_create(surface);
  Kelvo_RenderToDC(&board, cr, 200, 200);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, as pending drawing may not have
  // reached the memory yet.
  cairo_surface_flush(surface);
  std::pair<int, int> reds{0, 0};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows are stepped by the stride in bytes, which cairo may make larger than width times four.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      // The limits admit strong red only: a half-covered edge pixel on white, about (255, 128,
      // 128), is not counted. Rows 0 to 89 go to the first number and rows 90 to 199 to the
      // second.
      if (((pixel >> 16) & 0xff) > 200 && ((pixel >> 8) & 0xff) < 60 && (pixel & 0xff) < 60)
        ++(y < 90 ? reds.first : reds.second);
    }
  cairo_surface_destroy(surface);
  return reds;
}

TEST(ObjectTreeRulesTest, ANewNeedleShowsAPointerThatTurns) {
  std::unique_ptr<KelvoObject> needle = CreateAddedObject(kTreeAddNeedle);
  ASSERT_EQ(kKelvoTypeNeedle, needle->GetTypeCode());
  ASSERT_EQ(std::vector<uint32_t>{kKelvoTypePolygon}, ChildCodes(*needle));
  Board b(0);
  // The unique_ptr gives the needle up before it goes into the layer, so that it is not deleted
  // twice; the raw pointer stays usable for setting the test value.
  KelvoObject* added = needle.release();
  ASSERT_TRUE(b.layer->AddChild(added));
  const std::pair<int, int> atStart = RedPixelsAboveAndBelow(b.board);
  EXPECT_EQ(0, atStart.first);
  EXPECT_GT(atStart.second, 100) << "the pointer shows at the start of its travel";
  // The same needle is drawn again with just its test value changed, so red appearing in the upper
  // part comes from the turn.
  added->SetTestValue(60);
  const std::pair<int, int> turned = RedPixelsAboveAndBelow(b.board);
  EXPECT_GT(turned.first, 100) << "the pointer turned up";
}

TEST(ObjectTreeRulesTest, EnablingFollowsTheSelectionAndTheClipboard) {
  Board b(2);
  KelvoObject* rectangle = b.layer->GetFirstChild();
  KelvoLayer copiedLayer;
  KelvoRectangle copiedRectangle;
  KelvoStateItem stateItem;
  KelvoStateTracker tracker;
  // The item needs a real tracker as its parent, because pasting before or after it depends on
  // what that parent can hold. The separate stateItem has no parent and stands in as the
  // clipboard.
  tracker.AddChild(new KelvoStateItem);
  KelvoObject* trackedItem = tracker.GetFirstChild();

  // The root: only adding, and pasting a layer as its child.
  for (int id : {kTreeNormalizeChildren, kTreeMoveUp, kTreeMoveDown, kTreeCopy, kTreeCut, kTreeDelete,
                 kTreePasteBefore, kTreePasteAfter})
    EXPECT_FALSE(IsObjectTreeCommandEnabled(id, b.board, &copiedLayer)) << id;
  EXPECT_TRUE(IsObjectTreeCommandEnabled(kTreeAddObject, b.board, nullptr));
  EXPECT_TRUE(IsObjectTreeCommandEnabled(kTreePasteAsChild, b.board, &copiedLayer));
  EXPECT_FALSE(IsObjectTreeCommandEnabled(kTreePasteAsChild, b.board, &copiedRectangle));

  // Normalize only for what has a transform of its own to bake in.
  EXPECT_TRUE(IsObjectTreeCommandEnabled(kTreeNormalizeChildren, *b.layer, nullptr));
  EXPECT_TRUE(IsObjectTreeCommandEnabled(kTreeNormalizeChildren, *trackedItem, nullptr));
  EXPECT_FALSE(IsObjectTreeCommandEnabled(kTreeNormalizeChildren, *rectangle, nullptr));
  EXPECT_FALSE(IsObjectTreeCommandEnabled(kTreeNormalizeChildren, tracker, nullptr));
  for (int id : {kTreeMoveUp, kTreeMoveDown, kTreeCopy, kTreeCut, kTreeDelete})
    EXPECT_TRUE(IsObjectTreeCommandEnabled(id, *rectangle, nullptr)) << id;

  const struct {
    const char* name;
    const KelvoObject* selected;
    const KelvoObject* clipboard;
    // Before and after follow what the selection's parent can hold, child what the selection
    // itself can hold. A rectangle on a layer is thus false, false, true: the dashboard takes no
    // rectangle beside the layer, but the layer takes one inside.
    bool before, after, child;
  } kCases[] = {
      {"empty clipboard", rectangle, nullptr, false, false, false},
      {"empty clipboard on a layer", b.layer, nullptr, false, false, false},
      {"a layer on a rectangle", rectangle, &copiedLayer, false, false, false},
      {"a rectangle on a rectangle", rectangle, &copiedRectangle, true, true, false},
      {"a layer on a layer", b.layer, &copiedLayer, true, true, false},
      {"a rectangle on a layer", b.layer, &copiedRectangle, false, false, true},
      {"a state item on a tracked state item", trackedItem, &stateItem, true, true, true},
      {"a rectangle on a tracked state item", trackedItem, &copiedRectangle, false, false, true},
      {"a state item on a tracker", &tracker, &stateItem, false, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.before, IsObjectTreeCommandEnabled(kTreePasteBefore, *c.selected, c.clipboard));
    EXPECT_EQ(c.after, IsObjectTreeCommandEnabled(kTreePasteAfter, *c.selected, c.clipboard));
    EXPECT_EQ(c.child, IsObjectTreeCommandEnabled(kTreePasteAsChild, *c.selected, c.clipboard));
  }
}

TEST(ObjectTreeRulesTest, ACopyLandsBeforeAfterOrUnderTheSelection) {
  KelvoRectangle clip;
  const struct {
    int selected;  // index among a, b, c
    PastePlace place;
    const char* ids;
    // The copy's position after the insertion: pasting after "c", at index 2, gives "abc*" and
    // index 3.
    uint32_t index;
  } kCases[] = {
      {0, PastePlace::Before, "*abc", 0}, {1, PastePlace::Before, "a*bc", 1}, {2, PastePlace::Before, "ab*c", 2},
      {0, PastePlace::After, "a*bc", 1},  {2, PastePlace::After, "abc*", 3},
  };
  for (const auto& c : kCases) {
    // Each case gets a fresh board, so that earlier copies do not shift the positions.
    Board b(3);
    // No case expects 99, so the check also shows that PasteCopy wrote the index.
    uint32_t index = 99;
    KelvoObject* pasted = PasteCopy(clip, *b.layer->GetChildAt(c.selected), c.place, index);
    ASSERT_NE(nullptr, pasted);
    EXPECT_EQ(c.ids, b.Ids()) << c.selected;
    EXPECT_EQ(c.index, index) << c.ids;
    EXPECT_EQ(pasted, b.layer->GetChildAt(index));
  }

  // As a child: the last one.
  Board b(0);
  uint32_t index = 99;
  // With one child already there, the end is index 1, which tells appending from inserting at the
  // front.
  b.layer->AddChild(new KelvoContainer);
  KelvoObject* pasted = PasteCopy(clip, *b.layer, PastePlace::AsChild, index);
  EXPECT_EQ(1u, index);
  EXPECT_EQ(pasted, b.layer->GetLastChild());

  // Nothing beside the root, which has no parent.
  EXPECT_EQ(nullptr, PasteCopy(clip, b.board, PastePlace::Before, index));
}

TEST(ObjectTreeRulesTest, TheSameCopyPastedTwiceGivesTwoIndependentObjects) {
  Board b(1);
  KelvoRectangle clip;
  clip.SetDescription("original");
  uint32_t index = 0;
  KelvoObject* first = PasteCopy(clip, *b.layer->GetFirstChild(), PastePlace::After, index);
  // Both copies go directly after "a", so the second lands between "a" and the first; the
  // pointers, not the positions, identify them below.
  KelvoObject* second = PasteCopy(clip, *b.layer->GetFirstChild(), PastePlace::After, index);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(first, second);
  EXPECT_EQ(3u, b.layer->GetChildCount());
  first->SetDescription("edited");
  EXPECT_STREQ("original", second->GetDescription().c_str());
  EXPECT_STREQ("original", clip.GetDescription().c_str());
}

TEST(ObjectTreeRulesTest, MovesSwapWithASiblingAndStopAtTheEnds) {
  Board b(3);
  // True moves towards the front and false towards the end. The three refused moves, the last on
  // the root with no siblings, must leave the order as it was.
  EXPECT_FALSE(MoveObject(*b.layer->GetFirstChild(), true));
  EXPECT_FALSE(MoveObject(*b.layer->GetLastChild(), false));
  EXPECT_FALSE(MoveObject(b.board, true));
  EXPECT_EQ("abc", b.Ids());
  EXPECT_TRUE(MoveObject(*b.layer->GetChildAt(1), true));
  EXPECT_EQ("bac", b.Ids());
  // Index 1 now holds "a", not "b", because the move before swapped them; moving it down turns
  // "bac" into "bca".
  EXPECT_TRUE(MoveObject(*b.layer->GetChildAt(1), false));
  EXPECT_EQ("bca", b.Ids());
}

TEST(ObjectTreeRulesTest, LabelsAndColoursFollowTheObjects) {
  Board b(2);
  KelvoObject* rectangle = b.layer->GetFirstChild();
  rectangle->SetObjectId("");
  // Each part of the label appears only when set, in the order type, id, description. An empty id
  // leaves no empty brackets behind.
  EXPECT_EQ("Rectangle", ObjectTreeLabel(*rectangle));
  rectangle->SetObjectId("rpm");
  EXPECT_EQ("Rectangle [rpm]", ObjectTreeLabel(*rectangle));
  rectangle->SetDescription("needle shade");
  EXPECT_EQ("Rectangle [rpm] (needle shade)", ObjectTreeLabel(*rectangle));
  KelvoStateItem item;
  item.SetStateId("3");
  EXPECT_EQ("State Item <3>", ObjectTreeLabel(item));
  item.SetDescription("hot");
  EXPECT_EQ("State Item <3> (hot)", ObjectTreeLabel(item));

  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*b.layer));
  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*rectangle));
  auto* clipping = new KelvoContainer;
  clipping->SetEnableClipping(true);
  // Two equal rectangles are added because just the first child of a clipping container counts as
  // its clip shape; the second must stay Plain.
  clipping->AddChild(new KelvoRectangle);
  clipping->AddChild(new KelvoRectangle);
  b.layer->AddChild(clipping);
  EXPECT_EQ(ObjectTreeColour::Clipping, ObjectTreeColourOf(*clipping));
  EXPECT_EQ(ObjectTreeColour::ClipShape, ObjectTreeColourOf(*clipping->GetFirstChild()));
  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*clipping->GetLastChild()));
  // Hidden wins over both.
  clipping->GetFirstChild()->SetVisible(false);
  EXPECT_EQ(ObjectTreeColour::Hidden, ObjectTreeColourOf(*clipping->GetFirstChild()));
  clipping->SetVisible(false);
  EXPECT_EQ(ObjectTreeColour::Hidden, ObjectTreeColourOf(*clipping));
  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*clipping->GetLastChild()))
      << "only the own flag counts";
  // A clipping state item is no clipping Layer or Container.
  auto* state = new KelvoStateItem;
  state->SetEnableClipping(true);
  state->AddChild(new KelvoRectangle);
  b.layer->AddChild(state);
  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*state));
  EXPECT_EQ(ObjectTreeColour::Plain, ObjectTreeColourOf(*state->GetFirstChild()));

  // Plain is not in this table, so its RGB value is not checked here.
  const struct {
    ObjectTreeColour colour;
    int red, green, blue;
  } kRgb[] = {{ObjectTreeColour::Hidden, 255, 0, 0},
              {ObjectTreeColour::Clipping, 0, 0, 255},
              {ObjectTreeColour::ClipShape, 0, 128, 0}};
  for (const auto& c : kRgb) {
    const ObjectTreeRgb rgb = ObjectTreeColourRgb(c.colour);
    EXPECT_EQ(c.red, rgb.red);
    EXPECT_EQ(c.green, rgb.green);
    EXPECT_EQ(c.blue, rgb.blue);
  }
}

}  // namespace
