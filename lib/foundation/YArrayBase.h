#pragma once
// The storage and the one growth and shrink rule shared by every array of the
// foundation library. Elements are trivially copyable (numbers, flags and
// pointers), so the storage is a single C heap block that is moved with
// memmove and resized with realloc: growing extends the block in place where
// the allocator can, instead of copying the whole array at every growth.
//
// Growth: when an element no longer fits, capacity becomes count + 1 + growBy.
// Shrink: when a removal would leave 2 x growBy or more slots unused, capacity
// becomes count + growBy.
#include <cstddef>
#include <cstdint>
#include <type_traits>

class YArrayBase {
public:
  uint32_t GetCount() const { return m_count; }

protected:
  YArrayBase() = default;
  ~YArrayBase();
  YArrayBase(const YArrayBase&) = delete;
  YArrayBase& operator=(const YArrayBase&) = delete;

  // Makes room for one element at min(index, count), growing by the rule,
  // counts it and returns the address of the (unset) slot.
  void* OpenSlot(uint32_t index, size_t elementSize);
  // Removes element i (i < count), shrinking by the rule.
  void CloseSlot(uint32_t i, size_t elementSize);
  // Replaces the storage by exactly source's count elements copied from it;
  // growBy is kept.
  void CopyExact(const YArrayBase& source, size_t elementSize);
  // Frees the storage: data null, capacity and count 0, growBy kept.
  void FreeStorage();
  // qsort over the elements; compare receives the addresses of two elements.
  void SortSlots(int (*compare)(const void*, const void*), size_t elementSize);

  void* m_data = nullptr;
  uint32_t m_capacity = 0;
  uint32_t m_count = 0;
  uint32_t m_growBy = 4;
};

// Typed access over the shared storage. Every array offers what is public
// here; each named array makes public the protected operations it offers.
template <typename T>
class YArrayOf : public YArrayBase {
  static_assert(std::is_trivially_copyable<T>::value,
                "array elements are moved as raw bytes");

public:
  // No bounds check: the caller keeps i < count.
  T* GetAt(uint32_t i) { return Data() + i; }
  const T* GetAt(uint32_t i) const { return Data() + i; }

  void Insert(T value, uint32_t index) {
    // Appending into spare capacity is the common case and stays inline.
    T* slot = (index >= m_count && m_count < m_capacity)
                  ? Data() + m_count++
                  : static_cast<T*>(OpenSlot(index, sizeof(T)));
    *slot = value;
  }
  void Add(T value) { Insert(value, m_count); }

protected:
  // Copies hold exactly the source's elements; assignment keeps growBy. Each
  // array that is copyable or assignable gets these as its own.
  YArrayOf() = default;
  YArrayOf(const YArrayOf& source) : YArrayBase() { CopyExact(source, sizeof(T)); }
  YArrayOf& operator=(const YArrayOf& source) {
    if (this != &source) CopyExact(source, sizeof(T));
    return *this;
  }
  // Equal counts and every element equal.
  bool operator==(const YArrayOf& other) const {
    if (m_count != other.m_count) return false;
    for (uint32_t i = 0; i < m_count; ++i)
      if (!(Data()[i] == other.Data()[i])) return false;
    return true;
  }

  bool IsEmpty() const { return m_count == 0; }
  void RemoveAt(uint32_t i) {
    if (i < m_count) CloseSlot(i, sizeof(T));
  }
  void Clear() { FreeStorage(); }
  // True when an element equals value; index receives the first position.
  template <typename V>
  bool FindValue(V value, uint32_t* index) const {
    for (uint32_t i = 0; i < m_count; ++i) {
      if (Data()[i] == value) {
        if (index) *index = i;
        return true;
      }
    }
    return false;
  }
  // From the front, removes every later element that same() matches with an
  // earlier kept one, handing it to drop() first; first occurrences stay in
  // order.
  template <typename Same, typename Drop>
  void RemoveDuplicatesBy(Same same, Drop drop) {
    for (uint32_t i = 0; i < m_count; ++i) {
      for (uint32_t j = i + 1; j < m_count;) {
        if (same(Data()[i], Data()[j])) {
          drop(Data()[j]);
          CloseSlot(j, sizeof(T));
        } else {
          ++j;
        }
      }
    }
  }
  void Sort(int (*compare)(const void*, const void*)) { SortSlots(compare, sizeof(T)); }

  T* Data() { return static_cast<T*>(m_data); }
  const T* Data() const { return static_cast<const T*>(m_data); }
};
