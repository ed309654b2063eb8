// State trackers and their items: which item is found and drawn for a
// current state, the test value that picks an item by position, the region,
// the file keys and an item outside a tracker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KelvoDrawingSupport.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoStateTracker.h"

namespace {

using kelvotest::CleanAll;
using kelvotest::DashboardView;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// A tracker holding one item per id, each with a rectangle child.
std::unique_ptr<KelvoStateTracker> TrackerWith(const std::vector<const char*>& ids) {
  auto tracker = std::make_unique<KelvoStateTracker>();
  for (const char* id : ids) {
    // The new item and its rectangle go in as bare pointers, and nothing in this file deletes them
    // after AddChild.
    auto* item = new KelvoStateItem();
    item->SetStateId(id);
    item->AddChild(new KelvoRectangle());
    tracker->AddChild(item);
  }
  return tracker;
}

// The index counts children of any kind. The cast gives null when the child at that place is not a
// state item.
KelvoStateItem* ItemAt(const KelvoStateTracker& tracker, uint32_t index) {
  return dynamic_cast<KelvoStateItem*>(tracker.GetChildAt(index));
}

// Which items a draw reached: drawing an item clears its dirty flag.
std::vector<bool> Drawn(const KelvoStateTracker& tracker) {
  // One entry per child in child order. The result means something only if the children were dirty
  // before the draw, because a child already cleaned would count as drawn too.
  std::vector<bool> drawn;
  for (const KelvoObject* child = tracker.GetFirstChild(); child; child = child->GetNextSibling()) {
    drawn.push_back(!child->IsDirty());
  }
  return drawn;
}

std::vector<bool> Visible(const KelvoStateTracker& tracker) {
  std::vector<bool> visible;
  for (const KelvoObject* child = tracker.GetFirstChild(); child; child = child->GetNextSibling()) {
    visible.push_back(child->IsVisible(false));
  }
  return visible;
}

// One tracker, the state it is set to and the outcome. trackerClean stands for two results: the
// tracker's dirty flag is cleared by the draw, and it has a region to give.
struct StateCase {
  const char* name;
  std::vector<const char*> ids;
  const char* current;
  int found;  // index of FindCurrentItem, -1 for none
  std::vector<bool> visible;
  bool trackerClean;
};

TEST(KelvoStateTrackerTest, TheItemFoundIgnoringCaseIsDrawnOnlyWhenItMatchesExactly) {
  // In the third case the ids are "On", "on" and the state is "on". The search ignores case and
  // stops at index 0, "On". That item differs in case, so it stays hidden, and the exact match at
  // index 1 is not shown either because it is not the item found.
  const StateCase cases[] = {
      {"second of Off, On", {"Off", "On"}, "On", 1, {false, true}, true},
      {"first of Off, On", {"Off", "On"}, "Off", 0, {true, false}, true},
      {"found without case, not exact", {"On", "on"}, "on", 0, {false, false}, false},
      {"no item matches", {"Off", "On"}, "Idle", -1, {false, false}, false},
      {"the first of two exact matches", {"On", "On"}, "On", 0, {true, false}, true},
      {"no items", {}, "On", -1, {}, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KelvoStateTracker> tracker = TrackerWith(c.ids);
    tracker->SetCurrentState(c.current);
    // The -1 has to be sorted out before the cast, which would turn it into the index 4294967295.
    EXPECT_EQ(c.found < 0 ? nullptr : ItemAt(*tracker, uint32_t(c.found)), tracker->FindCurrentItem());
    // Visibility is asked before the draw and compared with the same list as the draw below, so an
    // item reports itself visible exactly when it is drawn.
    EXPECT_EQ(c.visible, Visible(*tracker));
    View view(100, 100);
    tracker->Draw(view.context());
    EXPECT_EQ(c.visible, Drawn(*tracker));
    // A tracker that showed no item stays dirty after its draw.
    EXPECT_EQ(!c.trackerClean, tracker->IsDirty());
    cairo_path_t* region = tracker->GetRegion(view.context());
    EXPECT_EQ(c.trackerClean, region != nullptr);
    // The region is a cairo path that belongs to the caller. The cases without a shown item give
    // null, so there is nothing to free.
    if (region) cairo_path_destroy(region);
  }
}

TEST(KelvoStateTrackerTest, OnlyStateItemsAreLookedAtOrTaken) {
  KelvoStateTracker tracker;
  // The plain container comes first, so the search has to step over a child without a state id to
  // reach the item.
  auto* plain = new KelvoContainer();
  tracker.AddChild(plain);
  auto* item = new KelvoStateItem();
  item->SetStateId("MyState");
  tracker.AddChild(item);
  tracker.SetCurrentState("MyState");
  EXPECT_EQ(item, tracker.FindCurrentItem());
  EXPECT_FALSE(plain->IsVisible(false));
  EXPECT_TRUE(item->IsVisible(false));
  EXPECT_TRUE(tracker.CanAcceptChild(item));
  EXPECT_FALSE(tracker.CanAcceptChild(plain));
  // This rectangle lives on the stack: it is only offered to CanAcceptChild and must not be added
  // as a child.
  KelvoRectangle rectangle;
  EXPECT_FALSE(tracker.CanAcceptChild(&rectangle));
  EXPECT_TRUE(item->CanAcceptChild(&rectangle));
  EXPECT_TRUE(item->CanAcceptChild(plain));
  kelvotest::TestContainer layer(kKelvoTypeLayer);
  EXPECT_FALSE(item->CanAcceptChild(&layer));
}

TEST(KelvoStateTrackerTest, SettingTheSameStateMarksNothing) {
  std::unique_ptr<KelvoStateTracker> tracker = TrackerWith({"Off", "On"});
  EXPECT_TRUE(tracker->SetCurrentState("On"));
  // Building the tracker and setting its state leave dirty flags behind. They are cleared so that
  // the next check sees only the effect of the repeated call.
  CleanAll(*tracker);
  EXPECT_TRUE(tracker->SetCurrentState("On"));
  EXPECT_FALSE(tracker->IsDirty());
  // Two comparisons meet here: "on" is a different state from "On", so the tracker becomes dirty,
  // yet the result is true because an item is found when case is ignored.
  EXPECT_TRUE(tracker->SetCurrentState("on"));
  EXPECT_TRUE(tracker->IsDirty());
  EXPECT_FALSE(tracker->SetCurrentState("Idle"));
}

struct TestValueCase {
  uint32_t items;
  double value;
  const char* expected;  // the current state afterwards; "start" is unchanged
};

TEST(KelvoStateTrackerTest, TheTestValuePicksAnItemByPosition) {
  // With four items each covers a quarter of 0 to 100, and a value on a border belongs to the
  // lower item: 50 gives S1, while 24.9 gives S0 and 25.1 gives S1. Just past the end, 100.05
  // still gives S3 but 100.2 changes nothing. A value of -1 picks S0 of four items but none of
  // 200, where an item covers only 0.5.
  const TestValueCase cases[] = {
      {4, 0.0, "S0"},      {4, 50.0, "S1"},    {4, 100.0, "S3"},    {4, 100.05, "S3"},  
      {4, 100.2, "start"}, {4, 24.9, "S0"},    {4, 25.1, "S1"},     {200, -1.0, "start"},
      {4, -1.0, "S0"},     {4, NAN, "start"},  {4, INFINITY, "start"}, {4, -INFINITY, "start"},
      {1, 100.0, "S0"},    {4, 1e300, "start"},
  };
  for (const TestValueCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, test value " + std::to_string(c.value));
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < c.items; ++i) ids.push_back("S" + std::to_string(i));
    // The pointers refer into the strings of ids, so that list must be complete first: a later
    // push_back could move the strings and leave the pointers dangling.
    std::vector<const char*> names;
    for (const std::string& id : ids) names.push_back(id.c_str());
    std::unique_ptr<KelvoStateTracker> tracker = TrackerWith(names);
    // No item has the id "start", so finding it afterwards proves that the test value picked
    // nothing.
    tracker->SetCurrentState("start");
    tracker->SetTestValue(c.value);
    EXPECT_STREQ(c.expected, tracker->GetCurrentState().c_str());
  }
  KelvoStateTracker empty;
  empty.SetCurrentState("start");
  empty.SetTestValue(50);
  EXPECT_STREQ("start", empty.GetCurrentState().c_str());
}

TEST(KelvoStateTrackerTest, ATestValueOnAChildThatIsNoItemChangesNothing) {
  KelvoStateTracker tracker;
  // The value 0 points at position 0, which holds a child without a state id to take over.
  tracker.AddChild(new KelvoContainer());
  tracker.SetCurrentState("start");
  tracker.SetTestValue(0);
  EXPECT_STREQ("start", tracker.GetCurrentState().c_str());
}

// The items hold rectangles at different places: the tracker's region is
// the one the current item holds.
TEST(KelvoStateTrackerTest, TheRegionIsTheCurrentItemsRegion) {
  std::unique_ptr<KelvoStateTracker> tracker = TrackerWith({"Off", "On"});
  // Only the second rectangle is moved. The first keeps its default place, so a region taken from
  // the wrong item would have other extents.
  dynamic_cast<KelvoRectangle*>(ItemAt(*tracker, 1)->GetFirstChild())->SetCenterPoint(YGPoint(70, 70));
  tracker->SetCurrentState("On");
  View view(100, 100);
  const kelvotest::RegionBox box = kelvotest::RegionExtents(*tracker, view);
  ASSERT_TRUE(box.found);
  // The rectangle has its default size of 30 by 20 about (70, 70): 70 - 15 = 55 to 85 across and
  // 70 - 10 = 60 to 80 down.
  EXPECT_DOUBLE_EQ(55.0, box.left);
  EXPECT_DOUBLE_EQ(60.0, box.top);
  EXPECT_DOUBLE_EQ(85.0, box.right);
  EXPECT_DOUBLE_EQ(80.0, box.bottom);
}

// A state item outside a tracker has no state to compare with: nothing
// hides it, and it draws as a plain container.
TEST(KelvoStateTrackerTest, AnItemOutsideATrackerShowsAsAContainer) {
  kelvotest::TestContainer parent;
  auto* item = new KelvoStateItem();
  item->SetStateId("Nowhere");
  item->AddChild(new KelvoRectangle());
  parent.AddChild(item);
  EXPECT_TRUE(item->IsVisible(false));
  DashboardView view(800, 600);
  view.Draw(parent, "state-item-outside-a-tracker");
  // The view has 8 pixels per unit across and 6 down, so the probes lie at (25, 15) and (10, 15).
  // Their different colours rule out an evenly filled picture.
  kelvotest::ExpectProbes(view, {{200, 90, kelvotest::kWhite}, {80, 90, kelvotest::kBlack}});
}

TEST(KelvoStateTrackerTest, ACloneKeepsStatesAndItems) {
  std::unique_ptr<KelvoStateTracker> tracker = TrackerWith({"Off", "On"});
  tracker->SetDefaultState("Off");
  tracker->SetCurrentState("On");
  // The caller owns what Clone returns. The typed pointer below only looks into the object that
  // copy holds.
  std::unique_ptr<KelvoObject> copy(tracker->Clone());
  auto* clone = dynamic_cast<KelvoStateTracker*>(copy.get());
  ASSERT_NE(nullptr, clone);
  EXPECT_STREQ("Off", clone->GetDefaultState().c_str());
  EXPECT_STREQ("On", clone->GetCurrentState().c_str());
  ASSERT_EQ(2u, clone->GetChildCount());
  // The items are copied along with the tracker: the clone finds an item of its own, not the one
  // in the source.
  EXPECT_NE(ItemAt(*tracker, 1), clone->FindCurrentItem());
  EXPECT_STREQ("On", clone->FindCurrentItem()->GetStateId().c_str());
}

// The parameter is the document class that reads, so each test below runs once per reader.
class KelvoStateTrackerXmlTest : public ::testing::TestWithParam<Reader> {};

// The reader's name becomes the end of the test name. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoStateTrackerXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoStateTrackerXmlTest, ATrackerReadFromAFileTakesItsDefaultState) {
  KelvoStateTracker source;
  source.SetDefaultState("Idle");
  source.SetCurrentState("Running");
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  // The current state is not saved, only the default is.
  EXPECT_EQ(std::string::npos, text.find("Running")) << text;
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoStateTracker read;
  // A state set beforehand shows that reading replaces it with the default and does not merely
  // fill an empty one.
  read.SetCurrentState("Other");
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_STREQ("Idle", read.GetDefaultState().c_str());
  EXPECT_STREQ("Idle", read.GetCurrentState().c_str());

  // Without the key the default reads as empty, and the current state follows it, so the "Idle" of
  // the first read does not survive.
  std::unique_ptr<YXmlDocument> bare = Load(GetParam(), "<properties/>");
  EXPECT_TRUE(read.ReadXml(*bare, bare->GetRoot()));
  EXPECT_STREQ("", read.GetCurrentState().c_str());
}

TEST_P(KelvoStateTrackerXmlTest, AnItemWritesItsIdAfterTheContainerKeys) {
  KelvoStateItem source;
  source.SetStateId("Warm");
  source.SetOffset(3, 4);
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  EXPECT_LT(text.find("<enable_clipping>"), text.find("<state_id>")) << text;
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoStateItem read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  // A new item already has the id "MyState", so "Warm" can only have come from the file.
  EXPECT_STREQ("Warm", read.GetStateId().c_str());
  EXPECT_EQ(3.0, read.GetOffsetX());
  EXPECT_STREQ("MyState", KelvoStateItem().GetStateId().c_str());
}

}  // namespace
