// Random edits of object trees: adding, removing, moving, cloning,
// assigning and destroying linked objects, in any combination, keep every
// list consistent and own every object exactly once. Run under
// AddressSanitizer this finds any object used after it was freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "KelvoTestObjects.h"
#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"

namespace {

using kelvotest::TestContainer;

const int kSequences = 10000;
const int kEditsPerSequence = 24;
// Clones and additions stop at this many objects, so trees stay small.
const size_t kMostObjects = 80;

KelvoObject* NewObject(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return new KelvoEllipse;
    case 1:
      return new KelvoRectangle;
    case 2:
      return new KelvoRoundedRectangle;
    default:
      return new TestContainer;
  }
}

// Assigns through the class of both objects when they are of one class.
void AssignSameClass(KelvoObject& target, const KelvoObject& source) {
  if (target.GetTypeCode() != source.GetTypeCode()) return;
  switch (target.GetTypeCode()) {
    case kKelvoTypeEllipse:
      static_cast<KelvoEllipse&>(target) = static_cast<const KelvoEllipse&>(source);
      break;
    case kKelvoTypeRectangle:
      static_cast<KelvoRectangle&>(target) = static_cast<const KelvoRectangle&>(source);
      break;
    case kKelvoTypeRoundedRectangle:
      static_cast<KelvoRoundedRectangle&>(target) = static_cast<const KelvoRoundedRectangle&>(source);
      break;
    case kKelvoTypeContainer:
      static_cast<TestContainer&>(target) = static_cast<const TestContainer&>(source);
      break;
    default:
      break;
  }
}

// The objects that have no parent, each owning its subtree.
class Forest {
 public:
  // A tree three levels deep of about a dozen objects.
  explicit Forest(std::mt19937& random) {
    KelvoObject* root = new TestContainer;
    roots_.push_back(root);
    for (int i = 0; i < 3; ++i) {
      KelvoObject* group = new TestContainer;
      root->AddChild(group);
      group->AddChild(NewObject(random));
      KelvoObject* inner = new TestContainer;
      group->AddChild(inner);
      inner->AddChild(NewObject(random));
    }
  }
  ~Forest() {
    for (KelvoObject* root : roots_) delete root;
  }
  Forest(const Forest&) = delete;
  Forest& operator=(const Forest&) = delete;

  // Every object, roots first, each tree depth first.
  std::vector<KelvoObject*> Objects() const {
    std::vector<KelvoObject*> objects;
    for (KelvoObject* root : roots_) Collect(root, objects);
    return objects;
  }

  // Follows what an edit did to the links: objects that gained a parent are
  // owned by it now, the one that lost it (if any) is a root.
  void Settle(KelvoObject* detached) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](KelvoObject* o) { return o->GetParent(); }),
                 roots_.end());
    if (detached && !detached->GetParent() && std::find(roots_.begin(), roots_.end(), detached) == roots_.end()) {
      roots_.push_back(detached);
    }
  }

  void Destroy(KelvoObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    delete object;
  }

  // Every link agrees with its counterpart, the counts and indexes agree
  // with the lists, and no object is reached twice.
  void Check() const {
    std::set<const KelvoObject*> seen;
    for (const KelvoObject* root : roots_) {
      ASSERT_EQ(nullptr, root->GetParent());
      CheckBelow(root, seen);
    }
  }

 private:
  static void Collect(KelvoObject* object, std::vector<KelvoObject*>& objects) {
    objects.push_back(object);
    for (KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling()) {
      Collect(child, objects);
    }
  }

  static void CheckBelow(const KelvoObject* object, std::set<const KelvoObject*>& seen) {
    ASSERT_TRUE(seen.insert(object).second) << "an object is reached twice";
    const KelvoObject* previous = nullptr;
    uint32_t index = 0;
    for (const KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling(), ++index) {
      ASSERT_EQ(object, child->GetParent());
      ASSERT_EQ(previous, child->GetPrevSibling());
      ASSERT_EQ(child, object->GetChildAt(index));
      ASSERT_TRUE(object->IsChild(child));
      CheckBelow(child, seen);
      previous = child;
    }
    ASSERT_EQ(previous, object->GetLastChild());
    ASSERT_EQ(index, object->GetChildCount());
    ASSERT_EQ(nullptr, object->GetChildAt(index));
  }

  std::vector<KelvoObject*> roots_;
};

// One random edit of the forest.
void Edit(Forest& forest, std::mt19937& random) {
  const std::vector<KelvoObject*> objects = forest.Objects();
  auto pick = [&]() { return objects[random() % objects.size()]; };
  const bool roomLeft = objects.size() < kMostObjects;
  KelvoObject* object = pick();
  KelvoObject* other = pick();
  switch (random() % 11) {
    case 0:
    case 9:
      if (roomLeft) object->AddChild(NewObject(random));
      break;
    case 1:  // moves an object under another, or is refused for a loop
      other->AddChild(object);
      forest.Settle(nullptr);
      break;
    case 2:
      if (KelvoObject* parent = object->GetParent()) {
        parent->RemoveChild(object);
        forest.Settle(object);
      }
      break;
    case 3:
      other->RemoveChild(object);
      forest.Settle(object);
      break;
    case 4:
      if (random() % 2) {
        other->MoveChildUp(object);
      } else {
        other->MoveChildDown(object);
      }
      break;
    case 5:
    case 10:
      if (roomLeft) {
        KelvoObject* copy = object->Clone();
        if (!other->AddChild(copy)) delete copy;
      }
      break;
    case 6:
      if (roomLeft) AssignSameClass(*object, *other);
      break;
    case 7:  // destroys an object whether or not it is linked
      forest.Destroy(object);
      break;
    default:
      object->DeleteChildren();
      break;
  }
  if (forest.Objects().empty()) forest.Settle(new TestContainer);
}

TEST(KelvoTreeEditTest, RandomEditSequencesKeepEveryTreeWhole) {
  kelvotest::View view(20, 15);
  cairo_scale(view.cr(), 0.2, 0.15);
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    std::mt19937 random{uint32_t(sequence)};
    Forest forest(random);
    for (int edit = 0; edit < kEditsPerSequence; ++edit) {
      Edit(forest, random);
      forest.Check();
      if (::testing::Test::HasFatalFailure()) {
        FAIL() << "sequence " << sequence << ", edit " << edit;
      }
    }
    for (KelvoObject* object : forest.Objects()) {
      if (!object->GetParent()) object->Draw(view.context());
    }
  }
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
}

}  // namespace
