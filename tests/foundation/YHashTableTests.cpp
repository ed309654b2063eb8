/*
 * Checks the hash function, the choice of bucket counts and the table built on them. The table
 * stores pointers under string keys, and the tests compare addresses, so the pointed-to integers
 * serve only as identities. Since the bucket count is not read directly, the tests work out the
 * iteration order that a given count would produce and compare it with the order the table gives.
 * This makes the order of entries part of what is checked, through growth, removal and explicit
 * rehashing.
 */
#include "foundation/YHashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(OneAtATimeHash, KnownValues) {
  struct Case {
    std::string bytes;
    uint32_t hash;
  };
  const Case cases[] = {
      {"", 0u},
      {"a", 0xca2e9442u},
      {"The quick brown fox jumps over the lazy dog", 0x519e91f5u},
      {"\xff\x80", 0x234e280au},  // bytes above 0x7F count as unsigned
  };
  for (const Case& c : cases)
    EXPECT_EQ(YOneAtATimeHash(c.bytes.data(), c.bytes.size()), c.hash) << c.bytes;
}

// The result is strictly above the argument, so 7 gives 13. 4294967291 is the largest prime that
// fits in 32 bits; from there on 0 says that there is no next one.
TEST(HashTableNextPrime, FirstTablePrimeAbove) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 7},          {6, 7},          {7, 13},         {12, 13},
      {13, 29},        {53, 97},        {3221225472u, 3221225473u},
      {3221225473u, 4294967291u},       {4294967290u, 4294967291u},
      {4294967291u, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) EXPECT_EQ(YHashTable::NextPrime(c.first), c.second) << c.first;
}

std::string Key(int i) { return "key" + std::to_string(i); }

uint32_t BucketOf(const std::string& key, uint32_t buckets) {
  return YOneAtATimeHash(key.data(), key.size()) % buckets;
}

// Iteration gives buckets in order and, within one, the order the entries
// arrived in it: a rehash moves them in the old iteration order.
std::vector<std::string> SpreadOver(std::vector<std::string> keys, uint32_t buckets) {
  // The sort must be stable, because keys of the same bucket have to keep the order in which they
  // arrived.
  std::stable_sort(keys.begin(), keys.end(), [buckets](const std::string& a, const std::string& b) {
    return BucketOf(a, buckets) < BucketOf(b, buckets);
  });
  return keys;
}

// GetFirst places the cursor made of bucket and slot, and GetNext moves it on from there. The null
// says that the values are not wanted.
std::vector<std::string> IteratedKeys(const YHashTable& table) {
  std::vector<std::string> keys;
  uint32_t bucket = 0, slot = 0;
  YString key;
  for (bool more = table.GetFirst(bucket, slot, nullptr, &key); more;
       more = table.GetNext(bucket, slot, nullptr, &key))
    keys.emplace_back(key.c_str());
  return keys;
}

// The order after every insert shows the bucket count and the moment of each
// rehash: a rehash one insert early or late gives a different order for these
// keys.
TEST(HashTableGrowth, RehashesAtTheSeventhThirteenthAndTwentySixthInsert) {
  struct Point {
    int insert;
    uint32_t buckets;
  };
  // Growth happens before the new entry goes in: the seventh insert first moves six entries into
  // 13 buckets and then adds its own.
  const Point points[] = {{7, 13}, {13, 29}, {26, 53}};
  YHashTable table;
  std::vector<int> values(40);
  std::vector<std::string> arrived;  // in the order the current buckets got them
  uint32_t buckets = 7;
  for (int i = 0; i < 40; ++i) {
    for (const Point& p : points) {
      if (p.insert == i + 1) {
        // The inner call gives the iteration order under the old bucket count, which is the order
        // in which the rehash moves the entries; the outer call spreads that sequence over the new
        // buckets.
        arrived = SpreadOver(SpreadOver(arrived, buckets), p.buckets);
        buckets = p.buckets;
      }
    }
    arrived.push_back(Key(i));
    ASSERT_EQ(table.Insert(Key(i).c_str(), &values[i]), i + 1);
    const std::vector<std::string> expected = SpreadOver(arrived, buckets);
    ASSERT_EQ(IteratedKeys(table), expected) << "after insert " << i + 1;
    // GetAt counts in iteration order, not in order of insertion. Cutting "key" off the expected
    // key gives the index of its value: "key12" leads to &values[12].
    for (int n = 0; n <= i; ++n)
      EXPECT_EQ(table.GetAt(n), &values[std::stoi(expected[n].substr(3))]) << n;
  }
}

class HashTableFixture : public ::testing::Test {
protected:
  int a = 1, b = 2, c = 3;
  YHashTable table;
};

// An insert under an existing key adds an entry and replaces nothing. Lookup and Remove both take
// the oldest entry, so after one removal the second value appears. Removing an absent key changes
// nothing.
TEST_F(HashTableFixture, DuplicateKeysKeepEveryEntry) {
  EXPECT_EQ(table.Insert("dup", &a), 1);
  EXPECT_EQ(table.Insert("other", &c), 2);
  EXPECT_EQ(table.Insert("dup", &b), 3);
  EXPECT_EQ(table.Lookup("dup"), &a);
  table.Remove("dup");
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.Lookup("dup"), &b);
  table.Remove("dup");
  EXPECT_EQ(table.Lookup("dup"), nullptr);
  table.Remove("dup");
  table.Remove("never");
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.Lookup("other"), &c);
}

// The entry removed first is the middle one of three, so matching by key alone would take the
// wrong one. The remaining two keep their order: a is found first, then c.
TEST_F(HashTableFixture, RemovingByKeyAndValueTakesExactlyThatEntry) {
  table.Insert("dup", &a);
  table.Insert("dup", &b);
  table.Insert("dup", &c);
  EXPECT_TRUE(table.Remove("dup", &b));
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.Lookup("dup"), &a);
  EXPECT_FALSE(table.Remove("dup", &b));
  EXPECT_FALSE(table.Remove("Dup", &a));
  EXPECT_TRUE(table.Remove("dup", &a));
  EXPECT_EQ(table.Lookup("dup"), &c);
  EXPECT_EQ(table.GetCount(), 1);
}

TEST_F(HashTableFixture, KeysCompareByteForByte) {
  table.Insert("Key", &a);
  table.Insert("key", &b);
  YString withNul;
  // The length is given because a C string would end at the NUL and store only "x".
  withNul.Append("x\0y", 3);
  table.Insert(withNul, &c);
  EXPECT_EQ(table.Lookup("Key"), &a);
  EXPECT_EQ(table.Lookup("key"), &b);
  EXPECT_EQ(table.Lookup("KEY"), nullptr);
  EXPECT_EQ(table.Lookup("x"), nullptr);  // a prefix up to the NUL is not the key
  EXPECT_EQ(table.Lookup(withNul), &c);
  table.Remove("KEY");
  EXPECT_EQ(table.GetCount(), 3);
}

// The returned bool tells whether the key exists, so a stored null is not taken for a missing key.
// On a miss the output keeps its old value, and a caller may pass null for it.
TEST_F(HashTableFixture, LookupTellsANullValueFromAbsence) {
  table.Insert("null", nullptr);
  void* value = &a;
  EXPECT_TRUE(table.Lookup("null", &value));
  EXPECT_EQ(value, nullptr);
  value = &a;
  EXPECT_FALSE(table.Lookup("missing", &value));
  EXPECT_EQ(value, &a);
  EXPECT_TRUE(table.Lookup("null", nullptr));
  EXPECT_EQ(table.Lookup("null"), nullptr);
}

// A failed GetFirst clears the key but leaves the value alone, so a caller must test the result
// before using the value.
TEST_F(HashTableFixture, EmptyTableIteration) {
  uint32_t bucket = 5, slot = 5;
  void* value = &a;
  YString key("stale");
  EXPECT_FALSE(table.GetFirst(bucket, slot, &value, &key));
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_EQ(value, &a);
  EXPECT_EQ(table.GetFirstValue(bucket, slot), nullptr);
  EXPECT_EQ(table.GetAt(0), nullptr);
  EXPECT_EQ(table.GetAt(-1), nullptr);
}

TEST_F(HashTableFixture, IterationEndsCleanly) {
  table.Insert("one", &a);
  table.Insert("two", &b);
  uint32_t bucket = 0, slot = 0;
  void* value = nullptr;
  YString key;
  ASSERT_TRUE(table.GetFirst(bucket, slot, &value, &key));
  EXPECT_EQ(table.GetFirstValue(bucket, slot), value);
  ASSERT_TRUE(table.GetNext(bucket, slot, &value, &key));
  EXPECT_FALSE(table.GetNext(bucket, slot, &value, &key));
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_FALSE(table.GetNext(bucket, slot));  // stays at the end
  // The two entries leave the table at its first 7 buckets, so 1000 lies far outside and must end
  // the iteration rather than be used as an index.
  bucket = 1000;                              // a cursor from elsewhere
  EXPECT_FALSE(table.GetNext(bucket, slot));
  EXPECT_EQ(table.GetAt(table.GetCount()), nullptr);
}

// Thirteen inserts bring the table to 29 buckets. Only six follow the clearing, too few to cause
// growth from 7, so an order that fits 29 shows that the count was kept.
TEST_F(HashTableFixture, RemoveAllKeepsTheBucketCount) {
  std::vector<int> values(13);
  for (int i = 0; i < 13; ++i) table.Insert(Key(i).c_str(), &values[i]);
  table.RemoveAll();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.Lookup(Key(0).c_str()), nullptr);
  std::vector<std::string> inserted;
  for (int i = 0; i < 6; ++i) {
    table.Insert(Key(i).c_str(), &values[i]);
    inserted.push_back(Key(i));
  }
  EXPECT_EQ(IteratedKeys(table), SpreadOver(inserted, 29));
}

TEST_F(HashTableFixture, ExplicitRehash) {
  std::vector<int> values(9);
  for (int i = 0; i < 9; ++i) table.Insert(Key(i).c_str(), &values[i]);
  // The expected order is taken before the call, since Rehash moves the entries in the iteration
  // order of that moment.
  const std::vector<std::string> overThree = SpreadOver(IteratedKeys(table), 3);
  table.Rehash(3);
  EXPECT_EQ(IteratedKeys(table), overThree);
  table.Rehash(0);  // refused
  EXPECT_EQ(IteratedKeys(table), overThree);
  table.Rehash(1);
  EXPECT_EQ(IteratedKeys(table), overThree);  // one bucket: the old order
  for (int i = 0; i < 9; ++i) EXPECT_EQ(table.Lookup(Key(i).c_str()), &values[i]);
  EXPECT_EQ(table.GetCount(), 9);
}

// Removing the even keys leaves 1000 of 2000 entries. Looking up each key afterwards shows that
// removals did not hide neighbours in the same bucket.
TEST_F(HashTableFixture, ManyEntriesThroughSeveralGrowths) {
  const int n = 2000;
  std::vector<int> values(n);
  for (int i = 0; i < n; ++i) table.Insert(Key(i).c_str(), &values[i]);
  for (int i = 0; i < n; i += 2) table.Remove(Key(i).c_str());
  EXPECT_EQ(table.GetCount(), n / 2);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(table.Lookup(Key(i).c_str()), i % 2 ? &values[i] : nullptr) << i;
  EXPECT_EQ(IteratedKeys(table).size(), static_cast<size_t>(n / 2));
}

}  // namespace
