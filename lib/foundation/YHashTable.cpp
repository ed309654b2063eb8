/*
 * Implements a hash table whose buckets are arrays of pointers to heap entries. Each entry keeps
 * its full 32-bit hash, so growing moves pointers without hashing a key again. Keyed lookups and
 * removals share FindEntry, and the cursor functions share Seek. An insert may rehash, after which
 * a cursor taken earlier no longer marks the same place.
 */
#include "foundation/YHashTable.h"

#include <cstring>
#include <memory>

namespace {

// Must stay in ascending order, as NextPrime takes the first match. Up to the last step each count
// is about twice the one before, so rehashing grows rarer as the table fills.
const uint32_t kPrimes[] = {
    7,         13,        29,        53,        97,         193,        389,       769,
    1543,      3079,      6151,      12289,     24593,      49157,      98317,     196613,
    393241,    786433,    1572869,   3145739,   6291469,    12582917,   25165843,  50331653,
    100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291};

// With 7 buckets, five entries load 0.71 and six load 0.857, so the seventh insert is the first to
// grow the table, to 13 buckets.
const double kGrowLoad = 0.85;

}  // namespace

uint32_t YOneAtATimeHash(const void* bytes, size_t length) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  uint32_t h = 0;
  for (size_t i = 0; i < length; ++i) {
    h += p[i];
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

// The result is strictly above n, so passing the current count gives the next size: 0 gives 7, and
// 7 gives 13.
uint32_t YHashTable::NextPrime(uint32_t n) {
  for (uint32_t prime : kPrimes)
    if (prime > n) return prime;
  return 0;
}

YHashTable::YHashTable()
    : m_buckets(new YArrayPointer[NextPrime(0)]), m_bucketCount(NextPrime(0)) {}

YHashTable::~YHashTable() {
  DeleteEntries();
  delete[] m_buckets;
}

int32_t YHashTable::Insert(const YString& key, void* value) {
  if (static_cast<double>(m_count) / m_bucketCount >= kGrowLoad) {
    // Past the last prime the table stays as it is and only fills up.
    if (const uint32_t next = NextPrime(m_bucketCount)) Rehash(next);
  }
  const uint32_t hash = YOneAtATimeHash(key.c_str(), key.Length());
  // The unique_ptr owns the entry until Add has returned, so an Add that throws leaks nothing and
  // leaves the count unchanged.
  std::unique_ptr<Entry> entry(new Entry{hash, key, value});
  BucketOf(hash).Add(entry.get());
  entry.release();
  return ++m_count;
}

void YHashTable::Remove(const YString& key) {
  uint32_t slot;
  if (Entry* entry = FindEntry(key, &slot)) {
    // The bucket is found through entry->hash, so this must come before the delete.
    BucketOf(entry->hash).RemoveAt(slot);
    delete entry;
    --m_count;
  }
}

bool YHashTable::Remove(const YString& key, const void* value) {
  uint32_t slot;
  if (Entry* entry = FindEntry(key, &slot, value, true)) {
    BucketOf(entry->hash).RemoveAt(slot);
    delete entry;
    --m_count;
    return true;
  }
  return false;
}

void YHashTable::RemoveAll() {
  // The bucket array keeps its size, so a table that is filled again does not have to grow from
  // the start.
  DeleteEntries();
  m_count = 0;
}

void* YHashTable::Lookup(const YString& key) const {
  const Entry* entry = FindEntry(key, nullptr);
  return entry ? entry->value : nullptr;
}

bool YHashTable::Lookup(const YString& key, void** value) const {
  const Entry* entry = FindEntry(key, nullptr);
  // A null value pointer asks only whether the key is present; for an absent key the caller's
  // variable stays untouched.
  if (entry && value) *value = entry->value;
  return entry != nullptr;
}

bool YHashTable::GetFirst(uint32_t& bucket, uint32_t& slot, void** value, YString* key) const {
  if (key) key->Clear();
  bucket = 0;
  slot = 0;
  return Seek(bucket, slot, value, key);
}

bool YHashTable::GetNext(uint32_t& bucket, uint32_t& slot, void** value, YString* key) const {
  if (key) key->Clear();
  ++slot;
  return Seek(bucket, slot, value, key);
}

void* YHashTable::GetFirstValue(uint32_t& bucket, uint32_t& slot) const {
  void* value = nullptr;
  GetFirst(bucket, slot, &value);
  return value;
}

void* YHashTable::GetAt(int32_t n) const {
  if (n < 0 || n >= m_count) return nullptr;
  // Whole buckets are subtracted until n falls inside one. With buckets of 2, 0 and 3 entries, n =
  // 3 leaves 1 at the third bucket and takes its slot 1. Each call walks from the first bucket, so
  // a cursor is cheaper for visiting the whole table.
  uint32_t left = static_cast<uint32_t>(n);
  for (uint32_t b = 0; b < m_bucketCount; ++b) {
    const uint32_t inBucket = m_buckets[b].GetCount();
    if (left < inBucket) return EntryAt(m_buckets[b], left)->value;
    left -= inBucket;
  }
  return nullptr;
}

void YHashTable::Rehash(uint32_t n) {
  if (n == 0) return;
  // The old buckets keep every entry until the new ones hold them all, so a
  // failed allocation on the way loses nothing.
  std::unique_ptr<YArrayPointer[]> fresh(new YArrayPointer[n]);
  for (uint32_t b = 0; b < m_bucketCount; ++b) {
    for (uint32_t s = 0; s < m_buckets[b].GetCount(); ++s) {
      Entry* entry = EntryAt(m_buckets[b], s);
      // Entries of one key share a hash and so a bucket, and they are added in their old order,
      // which keeps the earliest one first.
      fresh[entry->hash % n].Add(entry);
    }
  }
  delete[] m_buckets;
  m_buckets = fresh.release();
  m_bucketCount = n;
}

YHashTable::Entry* YHashTable::FindEntry(const YString& key, uint32_t* slot, const void* value,
                                         bool matchValue) const {
  const uint32_t hash = YOneAtATimeHash(key.c_str(), key.Length());
  const YArrayPointer& bucket = BucketOf(hash);
  const size_t length = static_cast<size_t>(key.Length());
  for (uint32_t s = 0; s < bucket.GetCount(); ++s) {
    Entry* entry = EntryAt(bucket, s);
    // The hash and length tests are cheap and come first; equal lengths also keep memcmp within
    // both keys.
    if (entry->hash == hash && static_cast<size_t>(entry->key.Length()) == length &&
        std::memcmp(entry->key.c_str(), key.c_str(), length) == 0 && (!matchValue || entry->value == value)) {
      if (slot) *slot = s;
      return entry;
    }
  }
  return nullptr;
}

bool YHashTable::Seek(uint32_t& bucket, uint32_t& slot, void** value, YString* key) const {
  // The slot returns to 0 only on moving to another bucket, so GetNext may step past a bucket's
  // end and still land on the next entry. At the end bucket equals m_bucketCount, and a further
  // GetNext returns false again.
  for (; bucket < m_bucketCount; ++bucket, slot = 0) {
    if (slot < m_buckets[bucket].GetCount()) {
      const Entry* entry = EntryAt(m_buckets[bucket], slot);
      if (value) *value = entry->value;
      if (key) *key = entry->key;
      return true;
    }
  }
  return false;
}

// Leaves m_count alone; a caller that goes on using the table must zero it, as RemoveAll does.
void YHashTable::DeleteEntries() {
  for (uint32_t b = 0; b < m_bucketCount; ++b) {
    for (uint32_t s = 0; s < m_buckets[b].GetCount(); ++s) delete EntryAt(m_buckets[b], s);
    m_buckets[b].RemoveAll();
  }
}
