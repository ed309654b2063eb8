/*
 * Checks YArrayString's searching, duplicate removal, sorting, copying and growth. The
 * table-driven suites run one test body over a list of named cases, while the plain tests walk
 * through ownership and index rules step by step. Fill and Texts convert from and to standard
 * vectors, so that a whole array, order included, is compared in one expectation. Each test builds
 * its own arrays and depends on no other.
 */
#include "foundation/YArrayString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the growth fields to the tests. Copying a Probe runs the copy constructor of YArrayString,
// so the capacity seen afterwards is the one the class itself produced.
struct Probe : YArrayString {
  using YArrayString::YArrayString;
  uint32_t Capacity() const { return m_capacity; }
  uint32_t GrowBy() const { return m_growBy; }
};

void Fill(YArrayString& a, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) a.Add(t.c_str());
}

std::vector<std::string> Texts(const YArrayString& a) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < a.GetCount(); ++i) out.emplace_back(a.GetAt(i).c_str());
  return out;
}

// Both directions ignore case whatever flag the caller passes.
struct FindCase {
  const char* name;
  std::vector<std::string> contents;
  const char* text;
  bool found;
  // The indexes expected from Find and ReverseFind; not looked at when found is false.
  uint32_t first, last;
};

class ArrayStringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(ArrayStringFind, MatchesIgnoringCaseWithEitherFlag) {
  const FindCase& c = GetParam();
  YArrayString a;
  Fill(a, c.contents);
  for (bool flag : {true, false}) {
    // 777 lies outside every array used here, so finding it unchanged shows that a failed search
    // does not write the index.
    uint32_t index = 777;
    EXPECT_EQ(a.Find(c.text, &index, flag), c.found) << "flag " << flag;
    EXPECT_EQ(index, c.found ? c.first : 777u) << "flag " << flag;
    index = 777;
    EXPECT_EQ(a.ReverseFind(c.text, &index, flag), c.found) << "flag " << flag;
    EXPECT_EQ(index, c.found ? c.last : 777u) << "flag " << flag;
  }
  // The index and the flag may both be left out when only the presence of a text matters.
  EXPECT_EQ(a.Find(c.text), c.found);
}

// In FirstAndLast the text matches at 0, 2 and 3, so the two directions must give 0 and 3.
// PrefixIsNotEqual holds one longer and one shorter string, so a comparison limited to either
// length would wrongly match.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayStringFind,
    ::testing::Values(FindCase{"Empty", {}, "abc", false, 0, 0},
                      FindCase{"OtherCase", {"x", "ABC"}, "abc", true, 1, 1},
                      FindCase{"FirstAndLast", {"abc", "q", "Abc", "aBc", "z"}, "ABC", true, 0, 3},
                      FindCase{"PrefixIsNotEqual", {"abcd", "ab"}, "abc", false, 0, 0},
                      FindCase{"EmptyText", {"a", "", "b", ""}, "", true, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct DuplicatesCase {
  const char* name;
  std::vector<std::string> contents;
  bool caseSensitive;
  std::vector<std::string> expected;
};

class ArrayStringRemoveDuplicates : public ::testing::TestWithParam<DuplicatesCase> {};

TEST_P(ArrayStringRemoveDuplicates, KeepsFirstOccurrencesInOrder) {
  const DuplicatesCase& c = GetParam();
  YArrayString a;
  Fill(a, c.contents);
  a.RemoveDuplicates(c.caseSensitive);
  EXPECT_EQ(Texts(a), c.expected);
}

// The first two cases share one input: ignoring case, "A" and the last "a" both repeat the first
// string, while byte-wise only the last "a" does. ManyRepeats shows that the spelling met first is
// the one kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayStringRemoveDuplicates,
    ::testing::Values(
        DuplicatesCase{"IgnoringCase", {"a", "A", "b", "a"}, false, {"a", "b"}},
        DuplicatesCase{"ByteWise", {"a", "A", "b", "a"}, true, {"a", "A", "b"}},
        DuplicatesCase{"Empty", {}, true, {}},
        DuplicatesCase{"ManyRepeats", {"x", "y", "X", "x", "Y", "z", "y"}, false, {"x", "y", "z"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case sorts the same four strings, so only the two flags and the resulting order differ.
struct SortCase {
  const char* name;
  bool ascending, caseSensitive;
  std::vector<std::string> expected;
};

class ArrayStringSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ArrayStringSort, OrdersByTheChosenComparison) {
  const SortCase& c = GetParam();
  YArrayString a;
  // "\xC3\xA9" (e acute) sorts after every ASCII byte when bytes are unsigned.
  Fill(a, {"b", "\xC3\xA9", "a", "C"});
  a.Sort(c.ascending, c.caseSensitive);
  EXPECT_EQ(Texts(a), c.expected);
}

// By bytes, "C" (0x43) comes before "a" (0x61); ignoring case it moves behind "b". No two of the
// strings compare equal, so each order is the only correct one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayStringSort,
    ::testing::Values(SortCase{"AscendingBytes", true, true, {"C", "a", "b", "\xC3\xA9"}},
                      SortCase{"DescendingBytes", false, true, {"\xC3\xA9", "b", "a", "C"}},
                      SortCase{"AscendingNoCase", true, false, {"a", "b", "C", "\xC3\xA9"}},
                      SortCase{"DescendingNoCase", false, false, {"\xC3\xA9", "C", "b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are addresses of array slots, and each slot holds a pointer to a string, hence the
// double indirection. The difference of the lengths gives the sign a sort needs.
int ByLength(const void* a, const void* b) {
  const YString* l = *static_cast<YString* const*>(a);
  const YString* r = *static_cast<YString* const*>(b);
  return l->Length() - r->Length();
}

TEST(ArrayString, SortByPassesElementAddresses) {
  YArrayString a;
  // Sorting before anything is added checks that an empty array is accepted.
  a.SortBy(ByLength);
  Fill(a, {"ccc", "a", "dddd", "bb"});
  a.SortBy(ByLength);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "bb", "ccc", "dddd"}));
}

TEST(ArrayString, ElementsAreOwnCopies) {
  YString original("first");
  YArrayString a;
  a.Add(original);
  original = "changed";
  EXPECT_STREQ(a.GetAt(0).c_str(), "first");
  a.GetAt(0) = "edited";  // GetAt gives the stored string itself
  EXPECT_STREQ(a.GetAt(0).c_str(), "edited");
}

TEST(ArrayString, AddingOneOfItsOwnStringsWhileGrowing) {
  YArrayString a;
  Fill(a, {"zero", "one", "two", "three", "four"});  // full: the next Add grows
  // The argument refers to a string inside the array that is growing, so its text must survive the
  // move to larger storage.
  a.Add(a.GetAt(2));
  // Here the argument's own slot shifts to make room at the front, and "zero" must still be what
  // is inserted.
  a.Insert(a.GetAt(0), 0);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"zero", "zero", "one", "two", "three", "four", "two"}));
}

TEST(ArrayString, InsertClampsAndRemoveAtDeletes) {
  YArrayString a;
  Fill(a, {"a", "b"});
  // With two strings stored, 40 is past the end, so the text is appended.
  a.Insert("end", 40);
  a.Insert("mid", 1);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "mid", "b", "end"}));
  a.RemoveAt(4);  // beyond the count: nothing
  a.RemoveAt(0);
  // Indexes have moved down after the first removal: 1 now means "b", which leaves "mid" and
  // "end".
  a.RemoveAt(1);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"mid", "end"}));
  EXPECT_FALSE(a.IsEmpty());
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetCount(), 0u);
}

TEST(ArrayString, CopyAddsEveryStringByTheGrowthRule) {
  Probe source;
  Fill(source, {"a", "b", "c", "d", "e", "f", "g"});
  const Probe copy(source);
  EXPECT_EQ(Texts(copy), Texts(source));
  // Seven strings in a capacity of 10 show that the copy grew step by step instead of being sized
  // to fit.
  EXPECT_EQ(copy.Capacity(), 10u);  // 5, then 10 at the sixth
  EXPECT_EQ(copy.GrowBy(), 4u);
  EXPECT_NE(&copy.GetAt(0), &source.GetAt(0));
  source.GetAt(0) = "changed";
  EXPECT_STREQ(copy.GetAt(0).c_str(), "a");
}

TEST(ArrayString, AssignmentReplacesWithCopies) {
  YArrayString source, target;
  Fill(source, {"x", "y"});
  // The target starts longer than the source, so any leftover string would show.
  Fill(target, {"1", "2", "3", "4", "5", "6"});
  target = source;
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"x", "y"}));
  // Self-assignment must not clear the strings before they are copied.
  target = target;
  EXPECT_EQ(Texts(target), (std::vector<std::string>{"x", "y"}));
  source.GetAt(1) = "changed";
  EXPECT_STREQ(target.GetAt(1).c_str(), "y");
  target = YArrayString();
  EXPECT_TRUE(target.IsEmpty());
}

TEST(ArrayString, AppendCopiesAnotherArrayButNotItself) {
  YArrayString a, b;
  Fill(a, {"a"});
  Fill(b, {"b", "c"});
  a.Append(b);
  // Appending an array to itself changes nothing; otherwise "a", "b", "c" would appear twice.
  a.Append(a);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Texts(b), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
