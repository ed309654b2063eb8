/*
 * Checks that the list keeps its order, count and links consistent through appends and removals.
 * The fixture appends four ints by address and keeps the returned nodes, so a test can remove a
 * particular node directly and then read the remaining values back by position. The list holds
 * only pointers to the caller's data, so the ints must stay in place as long as nodes refer to
 * them.
 */
#include "foundation/YList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Walks the list by position, which also checks the count against the links.
std::vector<int> Values(const YList& list) {
  std::vector<int> out;
  for (uint32_t i = 0; i < list.GetCount(); ++i) out.push_back(*static_cast<int*>(list.GetAt(i)->GetData()));
  return out;
}

class ListFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // nodes[i] stays the node of data[i] whatever is removed later, because positions in the list
    // shift but node pointers do not.
    for (int& d : data) nodes.push_back(list.Append(&d));
  }
  int data[4] = {10, 20, 30, 40};
  YList list;
  std::vector<YListNode*> nodes;
};

TEST(List, EmptyListHasNoNodes) {
  YList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetAt(0), nullptr);
}

TEST_F(ListFixture, AppendKeepsOrderAndGetAtStopsAtTheCount) {
  EXPECT_EQ(Values(list), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(list.GetAt(3), nodes[3]);
  EXPECT_EQ(list.GetAt(4), nullptr);
  // The largest uint32_t must be refused by comparing it with the count, not followed as a
  // position.
  EXPECT_EQ(list.GetAt(0xFFFFFFFF), nullptr);
}

struct RemoveCase {
  const char* name;
  // Positions refer to the list as first built, not as it shrinks: {0, 1} removes 10 and then 20,
  // leaving {30, 40}.
  std::vector<int> order;  // node positions to remove, in turn
  std::vector<int> left;
};

class ListRemove : public ListFixture, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(ListRemove, RelinksTheNeighbours) {
  for (int i : GetParam().order) list.Remove(nodes[i]);
  EXPECT_EQ(Values(list), GetParam().left);
  // Appending afterwards must link from the right tail.
  int extra = 50;
  // In the Tail case 40 is gone, so 50 must follow 30; a tail still pointing at the removed node
  // would lose it.
  list.Append(&extra);
  std::vector<int> expected = GetParam().left;
  expected.push_back(50);
  EXPECT_EQ(Values(list), expected);
  EXPECT_EQ(data[0] + data[1] + data[2] + data[3], 100);  // data untouched
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListRemove,
    ::testing::Values(RemoveCase{"Head", {0}, {20, 30, 40}},
                      RemoveCase{"Middle", {2}, {10, 20, 40}},
                      RemoveCase{"Tail", {3}, {10, 20, 30}},
                      RemoveCase{"HeadThenNewHead", {0, 1}, {30, 40}},
                      RemoveCase{"TailThenNewTail", {3, 2}, {10, 20}},
                      RemoveCase{"All", {1, 3, 0, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(List, RemovingTheOnlyNodeEmptiesHeadAndTail) {
  int value = 1;
  YList list;
  // This node is head and tail at once, so removing it has to clear both ends.
  list.Remove(list.Append(&value));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetAt(0), nullptr);
  YListNode* again = list.Append(&value);
  EXPECT_EQ(list.GetAt(0), again);
  EXPECT_EQ(list.GetCount(), 1u);
  // Removing null is a no-op, and the count stays at 1.
  list.Remove(nullptr);
  EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(ListFixture, RemoveAllEmptiesAndTheListStaysUsable) {
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetAt(0), nullptr);
  list.Append(&data[2]);
  EXPECT_EQ(Values(list), (std::vector<int>{30}));
}

}  // namespace
