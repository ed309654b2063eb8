#pragma once
// Dictionary from text keys to untyped pointer values. Keys are copied and
// compared byte for byte; values are never owned. One key may have several
// entries: lookups and removals take the earliest inserted one.
#include <cstddef>
#include <cstdint>

#include "foundation/YArrayPointer.h"
#include "foundation/YString.h"

// Bob Jenkins' one-at-a-time hash of length bytes.
uint32_t YOneAtATimeHash(const void* bytes, size_t length);

class YHashTable {
public:
  YHashTable();
  virtual ~YHashTable();
  YHashTable(const YHashTable&) = delete;
  YHashTable& operator=(const YHashTable&) = delete;

  // The first bucket count of the table's primes above n; 0 past the last.
  static uint32_t NextPrime(uint32_t n);

  int32_t GetCount() const { return m_count; }
  // Adds an entry (an existing one of the same key stays) and returns the new
  // count. Grows first once the entries reach 0.85 per bucket.
  int32_t Insert(const YString& key, void* value);
  // Removes the earliest entry of key; nothing when absent.
  void Remove(const YString& key);
  // Removes the earliest entry of key that holds exactly this value, so an
  // owner of several same-key entries drops its own; false when none does.
  bool Remove(const YString& key, const void* value);
  void RemoveAll();
  // The value of the earliest entry of key, or null.
  void* Lookup(const YString& key) const;
  // True when key is present (even with a null value); value receives it.
  bool Lookup(const YString& key, void** value) const;

  // Iteration by a cursor of (bucket, slot) that the caller keeps: buckets in
  // ascending order, each in insertion order. The out key is set empty first;
  // both outs are written only for an entry.
  bool GetFirst(uint32_t& bucket, uint32_t& slot, void** value = nullptr,
                YString* key = nullptr) const;
  bool GetNext(uint32_t& bucket, uint32_t& slot, void** value = nullptr,
               YString* key = nullptr) const;
  // GetFirst's value, or null for an empty table.
  void* GetFirstValue(uint32_t& bucket, uint32_t& slot) const;
  // The value of entry n in iteration order, or null when n is out of range.
  void* GetAt(int32_t n) const;

  // Redistributes every entry over n buckets (n = 0 is refused: nothing to
  // divide by).
  void Rehash(uint32_t n);

private:
  struct Entry {
    uint32_t hash;
    YString key;
    void* value;
  };

  static Entry* EntryAt(const YArrayPointer& bucket, uint32_t slot) {
    return static_cast<Entry*>(*bucket.GetAt(slot));
  }
  YArrayPointer& BucketOf(uint32_t hash) const { return m_buckets[hash % m_bucketCount]; }
  // The earliest entry of key in its bucket, with its slot; null when absent.
  // With matchValue, only an entry holding value counts.
  Entry* FindEntry(const YString& key, uint32_t* slot, const void* value = nullptr,
                   bool matchValue = false) const;
  // Moves the cursor forward to the first entry at or after it.
  bool Seek(uint32_t& bucket, uint32_t& slot, void** value, YString* key) const;
  void DeleteEntries();

  int32_t m_count = 0;
  YArrayPointer* m_buckets;  // m_bucketCount buckets of Entry*, owned
  uint32_t m_bucketCount;
};
