/*
 * Checks how growable arrays of seven element types store, copy, compare and search their values.
 * The tests fill an array through AddValues or Fill, change it, then read the elements through
 * GetAt and the storage fields through Probe. One rule runs through the capacity checks: a full
 * array grows to count + 1 + growBy, and a removal that leaves at least twice growBy slots empty
 * shrinks the block to count + growBy. Since growBy starts at 4, the expected capacities follow
 * from that number unless a test sets another step.
 */
#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Reads the storage fields that no public operation reports.
template <typename Array>
struct Probe : Array {
  // The base class depends on the template parameter, so its fields are found only through this->;
  // a bare m_capacity would not compile.
  uint32_t Capacity() const { return this->m_capacity; }
  uint32_t GrowBy() const { return this->m_growBy; }
  const void* Block() const { return this->m_data; }
  // Writes the field directly, so the typed tests can set the step on each array type they cover.
  // The existing block is not resized; the new step counts from the next growth or removal.
  void SetGrowByForTest(uint32_t n) { this->m_growBy = n; }
};

template <typename T>
T MakeValue(uint32_t i) {
  // For uint8_t the cast keeps the low eight bits: index 99 gives 298, stored as 42. Expected
  // values come from the same function, so both sides wrap alike.
  return static_cast<T>(i * 3 + 1);
}
template <>
bool MakeValue<bool>(uint32_t i) {
  return i % 3 == 0;
}
template <>
void* MakeValue<void*>(uint32_t i) {
  // Adding 1 before scaling keeps index 0 from giving null: it yields address 16, and index 4
  // yields 80. These addresses are made up, to be compared and not dereferenced.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1) * 16);
}

// GetAt returns a pointer to the element, so T is that type with one pointer level removed. For
// YArrayPointer this leaves void*, which selects the matching MakeValue specialization.
template <typename Array>
void AddValues(Array& a, uint32_t n) {
  using T = std::remove_pointer_t<decltype(a.GetAt(0))>;
  for (uint32_t i = 0; i < n; ++i) a.Add(MakeValue<T>(i));
}

// The cast to uint32_t loses nothing for the YArrayUint32 arrays passed here; 64-bit or fractional
// elements would be cut down and could compare equal by mistake.
template <typename Array>
std::vector<uint32_t> Contents(const Array& a) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < a.GetCount(); ++i) out.push_back(static_cast<uint32_t>(*a.GetAt(i)));
  return out;
}

template <typename Array>
void Fill(Array& a, const std::vector<uint32_t>& values) {
  for (uint32_t v : values) a.Add(v);
}

// The growth and shrink rule is shared, but each element size takes its own
// path through the storage: every array must follow the same capacities and
// keep its values through each growth.
template <typename Array>
class EveryArray : public ::testing::Test {};
using AllArrays = ::testing::Types<YArrayPointer, YArrayBool, YArrayUint8, YArrayUint16,
                                   YArrayUint32, YArrayInt64, YArrayFloat64>;
TYPED_TEST_SUITE(EveryArray, AllArrays);

TYPED_TEST(EveryArray, GrowsByCountPlusOnePlusGrowByAndKeepsValues) {
  using T = std::remove_pointer_t<decltype(TypeParam().GetAt(0))>;
  Probe<TypeParam> a;
  EXPECT_EQ(a.GetCount(), 0u);
  EXPECT_EQ(a.Capacity(), 0u);
  EXPECT_EQ(a.Block(), nullptr);
  // Entry i is the capacity after add i + 1. Adds 1, 6 and 11 find no free slot and compute 0 + 1
  // + 4 = 5, 5 + 1 + 4 = 10 and 10 + 1 + 4 = 15; the others use spare room.
  const uint32_t expected[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15, 15};
  for (uint32_t i = 0; i < 12; ++i) {
    a.Add(MakeValue<T>(i));
    EXPECT_EQ(a.GetCount(), i + 1);
    EXPECT_EQ(a.Capacity(), expected[i]) << "after add " << i + 1;
  }
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(*a.GetAt(i), MakeValue<T>(i)) << i;
  a.Insert(MakeValue<T>(99), 1000);
  EXPECT_EQ(a.GetCount(), 13u);
  EXPECT_EQ(*a.GetAt(12), MakeValue<T>(99));
}

// The insertion position on both paths: into spare room and through growth.
struct InsertCase {
  const char* name;
  std::vector<uint32_t> initial;
  uint32_t index;
  std::vector<uint32_t> expected;
};

class ArrayInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(ArrayInsert, PlacesTheValue) {
  const InsertCase& c = GetParam();
  YArrayUint32 a;
  Fill(a, c.initial);
  a.Insert(77, c.index);
  EXPECT_EQ(Contents(a), c.expected);
}

// Three elements leave two of the five slots free, so those inserts shift values within the block;
// five elements fill it, so the insert has to grow and still open the gap at the right place.
// Index 0xFFFFFFFF would wrap to 0 if 1 were added before comparing it with the count.
INSTANTIATE_TEST_SUITE_P(
    Positions, ArrayInsert,
    ::testing::Values(
        InsertCase{"IntoEmpty", {}, 0, {77}},
        InsertCase{"IntoEmptyBeyondCount", {}, 9, {77}},
        InsertCase{"FrontWithRoom", {1, 2, 3}, 0, {77, 1, 2, 3}},
        InsertCase{"MiddleWithRoom", {1, 2, 3}, 1, {1, 77, 2, 3}},
        InsertCase{"AtCountWithRoom", {1, 2, 3}, 3, {1, 2, 3, 77}},
        InsertCase{"BeyondCountAppends", {1, 2, 3}, 50, {1, 2, 3, 77}},
        InsertCase{"FrontWhileGrowing", {1, 2, 3, 4, 5}, 0, {77, 1, 2, 3, 4, 5}},
        InsertCase{"MiddleWhileGrowing", {1, 2, 3, 4, 5}, 3, {1, 2, 3, 77, 4, 5}},
        InsertCase{"BeyondCountWhileGrowing", {1, 2, 3, 4, 5}, 0xFFFFFFFF, {1, 2, 3, 4, 5, 77}}),
    [](const auto& info) { return std::string(info.param.name); });

// One removal at a time from ten elements (capacity 10, growBy 4): the
// storage stays until 8 slots would stand empty, then shrinks to count + 4.
struct RemoveStep {
  uint32_t index;
  std::vector<uint32_t> contents;
  uint32_t capacity;
};

TEST(ArrayRemoveAt, KeepsStorageUntilTwiceGrowByStandsEmpty) {
  Probe<YArrayUint32> a;
  Fill(a, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_EQ(a.Capacity(), 10u);
  // The steps share one array, so each row starts from the state the row above left behind. Adding
  // or moving a row changes what the rows below must expect.
  const RemoveStep steps[] = {
      {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 10},
      {0, {1, 2, 3, 4, 5, 6, 7, 8}, 10},
      {3, {1, 2, 3, 5, 6, 7, 8}, 10},
      {42, {1, 2, 3, 5, 6, 7, 8}, 10},  // beyond the count: nothing
      {6, {1, 2, 3, 5, 6, 7}, 10},
      {0, {2, 3, 5, 6, 7}, 10},
      {2, {2, 3, 6, 7}, 10},
      {1, {2, 6, 7}, 10},  // 7 empty: still kept
      {1, {2, 7}, 6},      // 8 empty: shrinks to 2 + 4
      {0, {7}, 6},
      {0, {}, 6},
      {0, {}, 6},
  };
  for (const RemoveStep& s : steps) {
    a.RemoveAt(s.index);
    EXPECT_EQ(Contents(a), s.contents) << "removing " << s.index;
    EXPECT_EQ(a.Capacity(), s.capacity) << "removing " << s.index;
  }
}

TEST(ArrayRemoveAt, ShrinkKeepsTheOtherElementsInOrder) {
  Probe<YArrayUint32> a;
  Fill(a, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  // Removes indexes 14 down to 4. At 7 remaining, 15 - 7 = 8 slots stand empty and the block
  // shrinks to 7 + 4 = 11; going on down to 4 elements leaves at most 7 empty, so it stays.
  for (int i = 0; i < 11; ++i) a.RemoveAt(14 - i);
  ASSERT_EQ(a.Capacity(), 11u);  // shrank once, at 7 remaining
  a.RemoveAt(1);                  // 3 remaining in 11: shrinks again
  EXPECT_EQ(a.Capacity(), 7u);
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{0, 2, 3}));
}

// With growBy 0 the shrink threshold is 0 as well, so each removal cuts the block to the count. At
// count 0 the block is released, and the next Add starts again with 0 + 1 + 0 = 1 slot.
TEST(ArrayGrowBy, ZeroGrowsByOneAndFreesWhenEmptied) {
  Probe<YArrayPointer> a;
  a.SetGrowBy(0);
  AddValues(a, 3);
  EXPECT_EQ(a.Capacity(), 3u);
  a.RemoveAt(0);
  EXPECT_EQ(a.Capacity(), 2u);
  a.RemoveAt(0);
  a.RemoveAt(0);
  EXPECT_EQ(a.Capacity(), 0u);
  EXPECT_EQ(a.Block(), nullptr);
  a.Add(nullptr);
  EXPECT_EQ(a.Capacity(), 1u);
}

TEST(ArrayGrowBy, HugeGrowByNeitherWrapsTheShrinkTestNorTheGrowth) {
  Probe<YArrayPointer> a;
  AddValues(a, 5);
  // With a threshold wrapped to 0, the single empty slot would be enough to trigger a shrink, and
  // the "smaller" block would have 4 + 0x80000000 slots.
  a.SetGrowBy(0x80000000u);  // twice this wraps to 0 in 32 bits
  a.RemoveAt(0);
  EXPECT_EQ(a.Capacity(), 5u);
  EXPECT_EQ(a.GetCount(), 4u);

  Probe<YArrayPointer> full;
  AddValues(full, 5);
  // In 32 bits the sum would wrap to 5, a block without room for the sixth element. Add has to
  // throw before it touches the count, the capacity or the stored values.
  full.SetGrowBy(0xFFFFFFFFu);  // 5 + 1 + growBy does not fit 32 bits
  EXPECT_THROW(full.Add(nullptr), std::bad_alloc);
  EXPECT_EQ(full.GetCount(), 5u);
  EXPECT_EQ(full.Capacity(), 5u);
  EXPECT_EQ(*full.GetAt(4), MakeValue<void*>(4));
}

// Copies hold exactly the source's elements, so the next Add grows at once.
template <typename Array>
class CopyableArray : public ::testing::Test {};
using CopyableArrays = ::testing::Types<YArrayBool, YArrayUint32, YArrayFloat64>;
TYPED_TEST_SUITE(CopyableArray, CopyableArrays);

TYPED_TEST(CopyableArray, CopyHasExactCapacityThenGrowsOnAdd) {
  using T = std::remove_pointer_t<decltype(TypeParam().GetAt(0))>;
  Probe<TypeParam> source;
  // With step 9 the source holds 7 elements in 10 slots. Neither 9 nor 10 can then pass for the
  // copy's expected step of 4 and capacity of 7.
  source.SetGrowByForTest(9);
  AddValues(source, 7);
  Probe<TypeParam> copy;
  static_cast<TypeParam&>(copy) = source;  // storage reused below
  const TypeParam constructed(source);
  const Probe<TypeParam>& built = static_cast<const Probe<TypeParam>&>(constructed);
  EXPECT_EQ(built.GetCount(), 7u);
  EXPECT_EQ(built.Capacity(), 7u);
  EXPECT_EQ(built.GrowBy(), 4u);
  EXPECT_NE(built.Block(), source.Block());
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(*built.GetAt(i), MakeValue<T>(i));

  TypeParam grown(source);
  Probe<TypeParam>& g = static_cast<Probe<TypeParam>&>(grown);
  g.Add(MakeValue<T>(7));
  EXPECT_EQ(g.Capacity(), 12u);
  EXPECT_EQ(source.GetCount(), 7u);
}

template <typename Array>
class AssignableArray : public ::testing::Test {};
using AssignableArrays = ::testing::Types<YArrayBool, YArrayUint8, YArrayUint16, YArrayUint32,
                                          YArrayInt64, YArrayFloat64>;
TYPED_TEST_SUITE(AssignableArray, AssignableArrays);

TYPED_TEST(AssignableArray, AssignmentCopiesExactlyAndKeepsGrowBy) {
  using T = std::remove_pointer_t<decltype(TypeParam().GetAt(0))>;
  Probe<TypeParam> source;
  AddValues(source, 6);
  Probe<TypeParam> target;
  target.SetGrowByForTest(2);
  // With step 2 the target grows through 3, 6 and 9 to 12 slots, so assigning six elements has to
  // replace a larger block with one of exactly 6.
  AddValues(target, 11);
  static_cast<TypeParam&>(target) = source;
  EXPECT_EQ(target.GetCount(), 6u);
  EXPECT_EQ(target.Capacity(), 6u);
  EXPECT_EQ(target.GrowBy(), 2u);
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(*target.GetAt(i), MakeValue<T>(i));
  target.Add(MakeValue<T>(6));
  EXPECT_EQ(target.Capacity(), 9u);  // 6 + 1 + its own growBy

  const void* before = target.Block();
  // Assigning an array to itself must leave its block in place; freeing it before the copy would
  // destroy the very elements to be copied.
  static_cast<TypeParam&>(target) = static_cast<TypeParam&>(target);
  EXPECT_EQ(target.Block(), before);
  EXPECT_EQ(target.GetCount(), 7u);

  Probe<TypeParam> empty;
  static_cast<TypeParam&>(target) = empty;
  EXPECT_EQ(target.GetCount(), 0u);
  EXPECT_EQ(target.Capacity(), 0u);
  EXPECT_EQ(target.Block(), nullptr);
}

TYPED_TEST(AssignableArray, ClearFreesTheStorageAndKeepsGrowBy) {
  Probe<TypeParam> a;
  a.SetGrowByForTest(1);
  AddValues(a, 3);
  a.Clear();
  EXPECT_EQ(a.GetCount(), 0u);
  EXPECT_EQ(a.Capacity(), 0u);
  EXPECT_EQ(a.Block(), nullptr);
  // The single add gives 0 + 1 + 1 = 2 slots, so the step of 1 outlived Clear; the default step
  // would give 5.
  AddValues(a, 1);
  EXPECT_EQ(a.Capacity(), 2u);
}

struct EqualityCase {
  const char* name;
  std::vector<uint32_t> left, right;
  bool equal;
};

class ArrayEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(ArrayEquality, ComparesCountsAndEveryElement) {
  const EqualityCase& c = GetParam();
  YArrayUint8 l8, r8;
  YArrayUint32 l32, r32;
  YArrayFloat64 l64, r64;
  // The case values stay below 256, so the cast to uint8_t keeps them apart. A pair such as 1 and
  // 257 would be equal in the byte arrays only.
  for (uint32_t v : c.left) { l8.Add(static_cast<uint8_t>(v)); l32.Add(v); l64.Add(v); }
  for (uint32_t v : c.right) { r8.Add(static_cast<uint8_t>(v)); r32.Add(v); r64.Add(v); }
  EXPECT_EQ(l8 == r8, c.equal);
  EXPECT_EQ(l32 == r32, c.equal);
  EXPECT_EQ(l64 == r64, c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayEquality,
    ::testing::Values(EqualityCase{"BothEmpty", {}, {}, true},
                      EqualityCase{"Same", {1, 2, 3}, {1, 2, 3}, true},
                      EqualityCase{"ShorterPrefix", {1, 2}, {1, 2, 3}, false},
                      EqualityCase{"EmptyAgainstOne", {}, {0}, false},
                      EqualityCase{"LastDiffers", {1, 2, 3}, {1, 2, 4}, false},
                      EqualityCase{"SameValuesOtherOrder", {1, 2}, {2, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayEquality, EqualityIgnoresCapacity) {
  YArrayUint32 grown, copied;
  Fill(grown, {4, 5, 6});
  copied = grown;  // capacity 3 against 5
  EXPECT_TRUE(grown == copied);
}

// A byte comparison could get both answers wrong: 0.0 and -0.0 differ in the sign bit yet are
// equal, while a NaN is unequal even to a NaN with the same bits.
TEST(ArrayEquality, FloatsCompareAsNumbers) {
  YArrayFloat64 a, b;
  a.Add(0.0);
  b.Add(-0.0);
  EXPECT_TRUE(a == b);
  a.Add(std::nan(""));
  b.Add(std::nan(""));
  EXPECT_FALSE(a == b);
}

struct FindCase {
  const char* name;
  std::vector<uint32_t> contents;
  uint32_t value;
  bool found;
  uint32_t index;
};

class Uint32Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Uint32Find, ReportsTheFirstPosition) {
  const FindCase& c = GetParam();
  YArrayUint32 a;
  Fill(a, c.contents);
  // A marker that no case expects as a position. Find writes the index only on success, so the
  // marker must survive a failed search.
  uint32_t index = 12345;
  EXPECT_EQ(a.Find(c.value, &index), c.found);
  EXPECT_EQ(index, c.found ? c.index : 12345u);
  EXPECT_EQ(a.Find(c.value), c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, Uint32Find,
                         ::testing::Values(FindCase{"Empty", {}, 0, false, 0},
                                           FindCase{"First", {7, 8, 7}, 7, true, 0},
                                           FindCase{"Later", {1, 8, 8}, 8, true, 1},
                                           FindCase{"Absent", {1, 2, 3}, 4, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DuplicatesCase {
  const char* name;
  std::vector<uint32_t> contents, expected;
};

class Uint32RemoveDuplicates : public ::testing::TestWithParam<DuplicatesCase> {};

TEST_P(Uint32RemoveDuplicates, KeepsFirstOccurrencesInOrder) {
  YArrayUint32 a;
  Fill(a, GetParam().contents);
  a.RemoveDuplicates();
  EXPECT_EQ(Contents(a), GetParam().expected);
}

// In AdjacentRuns, dropping only neighbouring repeats would leave 9, 8, 9, 8, so a value has to be
// checked against all those already kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Uint32RemoveDuplicates,
    ::testing::Values(DuplicatesCase{"Empty", {}, {}},
                      DuplicatesCase{"NoneRepeated", {3, 1, 2}, {3, 1, 2}},
                      DuplicatesCase{"AllSame", {5, 5, 5, 5}, {5}},
                      DuplicatesCase{"Mixed", {1, 2, 1, 3, 2, 1, 4}, {1, 2, 3, 4}},
                      DuplicatesCase{"AdjacentRuns", {9, 9, 8, 8, 9, 8}, {9, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayPointer, FindComparesPointerValues) {
  int x = 0, y = 0, z = 0;
  YArrayPointer a;
  uint32_t index = 99;
  EXPECT_FALSE(a.Find(&x, &index));
  a.Add(&x);
  a.Add(&y);
  a.Add(&y);
  a.Add(nullptr);
  EXPECT_TRUE(a.Find(&y, &index));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(a.Find(nullptr, &index));
  EXPECT_EQ(index, 3u);
  EXPECT_FALSE(a.Find(&z));
}

// Sort passes the addresses of the array's slots, and the slots hold pointers, so reaching an int
// takes two dereferences. The result is 1, 0 or -1 without a subtraction that might overflow: 5
// against -2 gives 1 - 0 = 1.
int CompareIntPointees(const void* a, const void* b) {
  const int l = **static_cast<int* const*>(a);
  const int r = **static_cast<int* const*>(b);
  return (l > r) - (l < r);
}

TEST(ArrayPointer, SortHandsElementAddressesToTheComparison) {
  int values[] = {5, -2, 9, 0, 3};
  YArrayPointer a;
  a.Sort(CompareIntPointees);  // empty: nothing to sort
  // The loop variable must be a reference, so that &v is an address inside values and not that of
  // a loop copy that is gone before the sort.
  for (int& v : values) a.Add(&v);
  a.Sort(CompareIntPointees);
  std::vector<int> sorted;
  for (uint32_t i = 0; i < a.GetCount(); ++i) sorted.push_back(*static_cast<int*>(*a.GetAt(i)));
  EXPECT_EQ(sorted, (std::vector<int>{-2, 0, 3, 5, 9}));
}

TEST(ArrayPointer, RemoveAllEmptiesWithoutTouchingPointeesAndKeepsGrowBy) {
  Probe<YArrayPointer> a;
  a.SetGrowBy(2);
  std::vector<int> pointees(8, 7);
  for (int& p : pointees) a.Add(&p);
  EXPECT_FALSE(a.IsEmpty());
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Capacity(), 0u);
  EXPECT_EQ(a.Block(), nullptr);
  EXPECT_EQ(pointees[3], 7);
  a.Add(nullptr);
  EXPECT_EQ(a.Capacity(), 3u);
}

}  // namespace
