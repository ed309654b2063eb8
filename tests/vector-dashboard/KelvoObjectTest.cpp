// The object tree: new objects, visibility through the ancestors, dirty
// marking, the child list's edits, copies, and the type table with its
// translation hook.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoTypes.h"

namespace {

using kelvotest::CleanAll;
using kelvotest::TestContainer;

// Takes ownership of the object as a child of the parent.
template <typename T>
T* Add(KelvoObject& parent, T* child) {
  // The check is an EXPECT because ASSERT needs a function returning void. After a refusal the
  // test has failed but the pointer still comes back, so a chained call such as SetDescription
  // goes on working on the object.
  EXPECT_TRUE(parent.AddChild(child));
  return child;
}

// A container holding an ellipse, a rectangle and a rounded rectangle, each
// described by its position.
std::unique_ptr<TestContainer> ThreeShapes() {
  auto container = std::make_unique<TestContainer>();
  Add(*container, new KelvoEllipse)->SetDescription("first");
  Add(*container, new KelvoRectangle)->SetDescription("second");
  Add(*container, new KelvoRoundedRectangle)->SetDescription("third");
  return container;
}

// The descriptions of the children in list order, walked forward, checked
// against the backward walk and the parent links.
std::vector<std::string> Order(const KelvoObject& parent) {
  std::vector<std::string> forward;
  // Starting from null makes the first child prove that nothing stands before it. After the loop
  // the same variable holds the last child visited, so an empty parent must report a null last
  // child and a count of 0.
  const KelvoObject* previous = nullptr;
  for (const KelvoObject* child = parent.GetFirstChild(); child; child = child->GetNextSibling()) {
    EXPECT_EQ(&parent, child->GetParent());
    EXPECT_EQ(previous, child->GetPrevSibling());
    forward.push_back(child->GetDescription().c_str());
    previous = child;
  }
  EXPECT_EQ(previous, parent.GetLastChild());
  EXPECT_EQ(forward.size(), parent.GetChildCount());
  return forward;
}

using Names = std::vector<std::string>;

TEST(KelvoObjectTest, EveryTypeStartsVisibleAndDirtyWithItsName) {
  // A new root comes with its two layers; only the grouping types hold one of
  // their own kind.
  const struct {
    uint32_t code;
    const char* name;
    uint32_t children;
    bool takesItsOwnType;
  } expected[] = {{1, "Dashboard", 2, false},  {2, "Layer", 0, false},       {3, "Container", 0, true},
                  {100, "Line", 0, false},     {101, "Ellipse", 0, false},   {102, "Rectangle", 0, false},
                  {103, "Rounded Rectangle", 0, false}, {104, "Arc", 0, false}, {105, "Polygon", 0, false},
                  {106, "Curve", 0, false},    {107, "Wedge", 0, false},     {108, "Path", 0, false},
                  {302, "Text", 0, false},     {303, "Needle", 0, true},
                  {300, "Picture", 0, false},  {301, "Tick Marks", 0, false}, {304, "Condition", 0, true},
                  {305, "State Tracker", 0, false}, {306, "State Item", 0, true}};
  uint32_t count = 0;
  const KelvoTypeInfo* table = KelvoTypeTable(count);
  // This must stop the test on a mismatch, since the loop reads both tables with one index. The
  // expected rows therefore also fix the order of the type table, and a new type needs a row at
  // its own place.
  ASSERT_EQ(std::size(expected), count);
  for (uint32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(expected[i].name);
    std::unique_ptr<KelvoObject> object(KelvoCreateObject(expected[i].code));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(expected[i].code, table[i].code);
    EXPECT_EQ(expected[i].code, object->GetTypeCode());
    EXPECT_STREQ(expected[i].name, object->GetTypeName().c_str());
    EXPECT_TRUE(object->IsVisible(true));
    EXPECT_TRUE(object->IsVisible(false));
    EXPECT_TRUE(object->IsDirty());
    EXPECT_EQ(nullptr, object->GetParent());
    EXPECT_EQ(expected[i].children, object->GetChildCount());
    // The object is offered to itself merely as a sample of its own type. The answer concerns
    // types alone: a container says yes here, although AddChild refuses to put an object into
    // itself.
    EXPECT_EQ(expected[i].takesItsOwnType, object->CanAcceptChild(object.get()));
  }
  // Codes 0 and 200 stand in no row of the table. Creating from such a code gives null instead of
  // a fallback object, while asking for the name still gives a usable text.
  EXPECT_EQ(nullptr, KelvoCreateObject(0));
  EXPECT_EQ(nullptr, KelvoCreateObject(200));
  EXPECT_STREQ("Unknown", KelvoTypeName(200).c_str());
}

YString PrefixT(const char* text) { return YString("T:") + text; }

TEST(KelvoObjectTest, TypeNamesPassThroughTheTranslationHook) {
  Kelvo_SetTranslateFunction(PrefixT);
  KelvoRoundedRectangle shape;
  // The hook is global, so both texts are copied while it is set and it is cleared before the
  // checks. The last check asks the same object again and gets the plain name: the translation
  // happens at the call and is not kept in the object.
  const std::string translated = shape.GetTypeName().c_str();
  const std::string unknown = KelvoTypeName(0).c_str();
  Kelvo_SetTranslateFunction(nullptr);
  EXPECT_EQ("T:Rounded Rectangle", translated);
  EXPECT_EQ("T:Unknown", unknown);
  EXPECT_STREQ("Rounded Rectangle", shape.GetTypeName().c_str());
}

// A tree under a stand-in root: root → layer → container → shape, with the
// object asked about and what it answers with its own flag only and with
// its ancestors.
struct VisibilityCase {
  const char* name;
  std::function<void(TestContainer& root, TestContainer& layer, TestContainer& container, KelvoObject& shape)> change;
  // Expected from IsVisible(true), which looks at the object's own flag; the next field is
  // expected from IsVisible(false). They differ when an ancestor is off: an invisible container
  // gives true here and false there.
  bool own;
  bool drawn;
};

TEST(KelvoObjectTest, VisibilityFollowsEveryAncestorBelowTheRoot) {
  const VisibilityCase cases[] = {
      {"all visible", [](TestContainer&, TestContainer&, TestContainer&, KelvoObject&) {}, true, true},
      {"own flag off", [](TestContainer&, TestContainer&, TestContainer&, KelvoObject& s) { s.SetVisible(false); },
       false, false},
      {"inside an invisible container",
       [](TestContainer&, TestContainer&, TestContainer& c, KelvoObject&) { c.SetVisible(false); }, true, false},
      {"inside an invisible layer",
       [](TestContainer&, TestContainer& l, TestContainer&, KelvoObject&) { l.SetVisible(false); }, true, false},
      {"under a hidden root", [](TestContainer& r, TestContainer&, TestContainer&, KelvoObject&) { r.SetVisible(false); },
       true, true},
      {"the container does not show it",
       [](TestContainer&, TestContainer&, TestContainer& c, KelvoObject& s) { c.HideChild(&s); }, true, false},
      {"the layer does not show its container",
       [](TestContainer&, TestContainer& l, TestContainer& c, KelvoObject&) { l.HideChild(&c); }, true, false},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The tree is built anew for each case, because a flag switched off or a child hidden by one
    // case would otherwise carry over into the next.
    TestContainer root(kKelvoTypeDashboard);
    auto* layer = Add(root, new TestContainer(kKelvoTypeLayer));
    auto* container = Add(*layer, new TestContainer);
    auto* shape = Add(*container, new KelvoEllipse);
    c.change(root, *layer, *container, *shape);
    EXPECT_EQ(c.own, shape->IsVisible(true));
    EXPECT_EQ(c.drawn, shape->IsVisible(false));
  }
}

// Here the hidden root is the direct parent, with no level between. Its flag still does not count,
// whereas the layer's own flag counts even when the ancestors are asked about.
TEST(KelvoObjectTest, AVisibleLayerUnderAHiddenRootIsVisible) {
  TestContainer root(kKelvoTypeDashboard);
  auto* layer = Add(root, new TestContainer(kKelvoTypeLayer));
  root.SetVisible(false);
  EXPECT_TRUE(layer->IsVisible(false));
  layer->SetVisible(false);
  EXPECT_FALSE(layer->IsVisible(false));
}

TEST(KelvoObjectTest, DirtyMarksTheAncestorsUpToTheLayerOnly) {
  TestContainer root(kKelvoTypeDashboard);
  auto* layer = Add(root, new TestContainer(kKelvoTypeLayer));
  auto* grandparent = Add(*layer, new TestContainer);
  auto* parent = Add(*grandparent, new TestContainer);
  auto* shape = Add(*parent, new KelvoRectangle);
  auto* sibling = Add(*parent, new KelvoEllipse);
  // New objects start dirty, so without this step the checks below would pass whatever SetDirty
  // did. Cleaning from the root also resets the sibling, which must stay clean when the rectangle
  // beside it is marked.
  CleanAll(root);

  shape->SetDirty(true);
  EXPECT_TRUE(shape->IsDirty());
  EXPECT_TRUE(parent->IsDirty());
  EXPECT_TRUE(grandparent->IsDirty());
  EXPECT_TRUE(layer->IsDirty());
  EXPECT_FALSE(root.IsDirty());
  EXPECT_FALSE(sibling->IsDirty());

  shape->SetDirty(false);
  EXPECT_FALSE(shape->IsDirty());
  EXPECT_TRUE(parent->IsDirty()) << "clearing never propagates";

  // The ancestors are still dirty from the first half, since clearing the shape left them alone.
  // They are cleaned again so that the layer's flag can come from nothing but the new centre
  // point.
  CleanAll(root);
  shape->SetCenterPoint(YGPoint(1, 2));
  EXPECT_TRUE(layer->IsDirty()) << "a property change marks the chain";
}

// Moves on a list of three; the result is the order afterwards, and nothing
// is marked dirty.
struct MoveCase {
  const char* name;
  bool up;
  int which;  // index of the child moved; -1 for an object of another parent
  Names order;
};

TEST(KelvoObjectTest, MovesSwapNeighboursAndLeaveEndsAndStrangersAlone) {
  const MoveCase cases[] = {
      {"up the first", true, 0, {"first", "second", "third"}},
      {"down the last", false, 2, {"first", "second", "third"}},
      {"up a stranger", true, -1, {"first", "second", "third"}},
      {"down a stranger", false, -1, {"first", "second", "third"}},
      {"up the second", true, 1, {"second", "first", "third"}},
      {"up the last", true, 2, {"first", "third", "second"}},
      {"down the first", false, 0, {"second", "first", "third"}},
      {"down the second", false, 1, {"first", "third", "second"}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TestContainer> container = ThreeShapes();
    std::unique_ptr<TestContainer> other = ThreeShapes();
    // The stranger is the middle child of the other container, so it has a neighbour on both
    // sides. A move that failed to check the parent would swap it there, which the order check on
    // the other container would catch.
    KelvoObject* moved = c.which < 0 ? other->GetChildAt(1) : container->GetChildAt(uint32_t(c.which));
    CleanAll(*container);
    if (c.up) {
      container->MoveChildUp(moved);
    } else {
      container->MoveChildDown(moved);
    }
    // Order also checks the backward links, so a swap that mended the forward links alone fails
    // here. Moving up index 2 swaps "third" with "second" and gives first, third, second.
    EXPECT_EQ(c.order, Order(*container));
    EXPECT_EQ((Names{"first", "second", "third"}), Order(*other));
    EXPECT_FALSE(container->IsDirty());
    for (KelvoObject* child = container->GetFirstChild(); child; child = child->GetNextSibling()) {
      EXPECT_FALSE(child->IsDirty());
    }
  }
}

TEST(KelvoObjectTest, RemovingAChildUnlinksItWithItsSubtreeAndAStrangerChangesNothing) {
  std::unique_ptr<TestContainer> container = ThreeShapes();
  std::unique_ptr<TestContainer> other = ThreeShapes();
  CleanAll(*container);
  // Neither call may touch a list: the first object belongs to the other container and the second
  // is null. The clean flag afterwards shows that a refused removal does not count as a change.
  container->RemoveChild(other->GetChildAt(0));
  container->RemoveChild(nullptr);
  EXPECT_FALSE(container->IsDirty());
  EXPECT_EQ((Names{"first", "second", "third"}), Order(*container));
  EXPECT_EQ((Names{"first", "second", "third"}), Order(*other));

  KelvoObject* second = container->GetChildAt(1);
  // The middle child gets a child of its own, so that the later count of 1 can show that the
  // subtree stays attached to the removed object.
  Add(*second, new KelvoEllipse);
  CleanAll(*container);
  container->RemoveChild(second);
  // RemoveChild unlinks without destroying, so the caller owns the object from here on. The smart
  // pointer frees it together with the ellipse below it.
  std::unique_ptr<KelvoObject> removed(second);
  EXPECT_EQ((Names{"first", "third"}), Order(*container));
  EXPECT_TRUE(container->IsDirty());
  EXPECT_TRUE(removed->IsDirty());
  EXPECT_EQ(nullptr, removed->GetParent());
  EXPECT_EQ(1u, removed->GetChildCount());
  EXPECT_EQ(nullptr, removed->GetNextSibling());
  EXPECT_EQ(nullptr, removed->GetPrevSibling());
}

TEST(KelvoObjectTest, ChildrenAreCountedFromZeroAndNothingLiesPastTheEnd) {
  std::unique_ptr<TestContainer> container = ThreeShapes();
  EXPECT_EQ(3u, container->GetChildCount());
  EXPECT_EQ(container->GetFirstChild(), container->GetChildAt(0));
  EXPECT_EQ(container->GetLastChild(), container->GetChildAt(2));
  EXPECT_EQ(nullptr, container->GetChildAt(3));
  EXPECT_EQ(nullptr, TestContainer().GetChildAt(0));
  EXPECT_TRUE(container->IsChild(container->GetChildAt(1)));
  EXPECT_FALSE(container->IsChild(container.get()));
  EXPECT_FALSE(container->IsChild(nullptr));
}

TEST(KelvoObjectTest, ACloneHoldsDistinctCopiesOfTheChildrenInOrder) {
  std::unique_ptr<TestContainer> container = ThreeShapes();
  container->SetObjectId("gauge");
  // The source is cleaned first so that the dirty flags found on the copy and its children come
  // from cloning. A clone that copied the flags as they stand would come out clean and fail.
  CleanAll(*container);
  std::unique_ptr<KelvoObject> copy(container->Clone());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(kKelvoTypeContainer, copy->GetTypeCode());
  EXPECT_STREQ("gauge", copy->GetObjectId().c_str());
  EXPECT_TRUE(copy->IsDirty());
  EXPECT_EQ(nullptr, copy->GetParent());
  EXPECT_EQ((Names{"first", "second", "third"}), Order(*copy));
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_NE(container->GetChildAt(i), copy->GetChildAt(i));
    EXPECT_EQ(container->GetChildAt(i)->GetTypeCode(), copy->GetChildAt(i)->GetTypeCode());
    EXPECT_TRUE(copy->GetChildAt(i)->IsDirty());
  }
  EXPECT_EQ(3u, container->GetChildCount());
}

TEST(KelvoObjectTest, AssignmentReplacesTheChildrenAndSelfAssignmentKeepsThem) {
  std::unique_ptr<TestContainer> container = ThreeShapes();
  // The pointer is kept to compare identity, not just content. Self-assignment must leave this
  // very object in the list; a version that cloned the children and dropped the old ones would
  // show the same descriptions but another address.
  KelvoObject* first = container->GetFirstChild();
  TestContainer& self = *container;
  *container = self;
  EXPECT_EQ((Names{"first", "second", "third"}), Order(*container));
  EXPECT_EQ(first, container->GetFirstChild());

  TestContainer target;
  // This child must vanish: after the assignment the target holds three children, not four, and
  // they are copies at other addresses than the source's.
  Add(target, new KelvoEllipse)->SetDescription("old");
  target = *container;
  EXPECT_EQ((Names{"first", "second", "third"}), Order(target));
  EXPECT_NE(first, target.GetFirstChild());
  EXPECT_TRUE(target.IsDirty());
}

// The source of an assignment may lie in the target's own subtree, which the
// assignment replaces: its fields and children are copied before it goes.
TEST(KelvoObjectTest, AnObjectCanBeAssignedFromItsOwnDescendant) {
  KelvoEllipse outer;
  auto* inner = Add(outer, new KelvoEllipse);
  inner->SetHorizontalRadius(7);
  inner->SetDescription("inner");
  Add(*inner, new KelvoRectangle)->SetDescription("grandchild");
  // The inner ellipse belongs to the list being replaced, so its pointer must not be used after
  // this line; the checks go through the outer one. Radius 7, the text "inner" and a copy of the
  // grandchild move up one level.
  outer = *inner;
  EXPECT_EQ(7.0, outer.GetHorizontalRadius());
  EXPECT_STREQ("inner", outer.GetDescription().c_str());
  EXPECT_EQ((Names{"grandchild"}), Order(outer));

  KelvoRoundedRectangle top;
  auto* below = Add(top, new KelvoRoundedRectangle);
  below->SetRadius(2);
  below->SetSize(YGSize(3, 4));
  // The same case with fields set through two different setters and a source without children. The
  // count of 0 shows that the source does not end up as a child of the object it was copied into.
  top = *below;
  EXPECT_EQ(2.0, top.GetRadius());
  EXPECT_EQ(YGSize(3, 4), top.GetSize());
  EXPECT_EQ(0u, top.GetChildCount());
}

// Destroying an object that is still linked takes it out of its parent's
// list first, so the parent's walk never reaches freed memory.
TEST(KelvoObjectTest, DestroyingALinkedChildTakesItOutOfItsParent) {
  // Indexes 0, 1 and 2 cover the head, the middle and the tail of the list, where different links
  // have to be mended.
  for (uint32_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    std::unique_ptr<TestContainer> container = ThreeShapes();
    Names expected = {"first", "second", "third"};
    expected.erase(expected.begin() + index);
    CleanAll(*container);
    // The child is deleted directly, without RemoveChild, while the container still owns it. If it
    // stayed linked, the walk below and the container's own destruction would reach it a second
    // time.
    delete container->GetChildAt(index);
    EXPECT_EQ(expected, Order(*container));
    EXPECT_TRUE(container->IsDirty());
  }
}

TEST(KelvoObjectTest, AddingMovesALinkedObjectAndRefusesLoops) {
  std::unique_ptr<TestContainer> from = ThreeShapes();
  TestContainer to;
  KelvoObject* second = from->GetChildAt(1);
  // No RemoveChild is needed first. Adding takes the object out of its old parent's list, so it
  // never has two owners.
  EXPECT_TRUE(to.AddChild(second));
  EXPECT_EQ((Names{"first", "third"}), Order(*from));
  EXPECT_EQ((Names{"second"}), Order(to));

  auto* inner = Add(to, new TestContainer);
  inner->SetDescription("inner");
  // Cleaning comes before the four refused calls, so that the last check can show they leave the
  // target unmarked. The second call is the real loop: it would put the container below its own
  // child.
  CleanAll(to);
  EXPECT_FALSE(to.AddChild(&to));
  EXPECT_FALSE(inner->AddChild(&to));
  EXPECT_FALSE(inner->AddChild(inner));
  EXPECT_FALSE(to.AddChild(nullptr));
  EXPECT_EQ((Names{"second", "inner"}), Order(to));
  EXPECT_EQ(0u, inner->GetChildCount());
  EXPECT_FALSE(to.IsDirty());
}

TEST(KelvoObjectTest, DeleteChildrenEmptiesTheList) {
  std::unique_ptr<TestContainer> container = ThreeShapes();
  container->DeleteChildren();
  EXPECT_EQ(0u, container->GetChildCount());
  EXPECT_EQ(nullptr, container->GetFirstChild());
  EXPECT_EQ(nullptr, container->GetLastChild());
  // An emptied container must still be usable: a leftover first or last pointer would show up in
  // the walk after this addition.
  Add(*container, new KelvoEllipse)->SetDescription("again");
  EXPECT_EQ((Names{"again"}), Order(*container));
}

// A transform made permanent reaches every object below, and each ends
// dirty.
TEST(KelvoObjectTest, ApplyingATransformReachesEveryChild) {
  TestContainer container;
  auto* ellipse = Add(container, new KelvoEllipse);
  auto* rectangle = Add(*ellipse, new KelvoRectangle);
  CleanAll(container);
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, 10, 0);
  // The matrix moves points and the two factors scale lengths. The ellipse's centre goes from (40,
  // 40) to (50, 40) and its radius from 20 to 40. The rectangle is a child of the ellipse, so its
  // change from 30 × 20 to 60 × 40 shows that the call descends more than one level.
  container.ApplyTransform(matrix, 2, 2);
  EXPECT_EQ(YGPoint(50, 40), ellipse->GetCenterPoint());
  EXPECT_EQ(40.0, ellipse->GetHorizontalRadius());
  EXPECT_EQ(YGPoint(35, 15), rectangle->GetCenterPoint());
  EXPECT_EQ(YGSize(60, 40), rectangle->GetSize());
  EXPECT_DOUBLE_EQ(1.0, container.GetPen().GetWidth());
  EXPECT_DOUBLE_EQ(1.0, rectangle->GetPen().GetWidth());
  EXPECT_TRUE(container.IsDirty());
  EXPECT_TRUE(rectangle->IsDirty());
}

}  // namespace
