/*
 * Keeps the elements of an array in one C heap block and moves them as raw bytes. The block
 * pointer, capacity and count are shared by all the functions here, and the element size comes in
 * from the typed wrapper on each call. Opening a slot may grow the block and closing one may
 * shrink it, so an element address obtained earlier can become stale.
 */
#include "foundation/YArrayBase.h"

#include <cstdlib>
#include <cstring>
#include <new>

YArrayBase::~YArrayBase() { std::free(m_data); }

void* YArrayBase::OpenSlot(uint32_t index, size_t elementSize) {
  if (index > m_count) index = m_count;
  if (m_capacity < static_cast<uint64_t>(m_count) + 1) {
    // 64-bit sum: a large growBy must not wrap the capacity round to a
    // smaller block than the elements need.
    const uint64_t capacity = static_cast<uint64_t>(m_count) + 1 + m_growBy;
    // Both throws come before any member changes, and a failed realloc leaves the old block valid,
    // so the array stays as it was.
    if (capacity > UINT32_MAX) throw std::bad_alloc();
    void* grown = std::realloc(m_data, capacity * elementSize);
    if (!grown) throw std::bad_alloc();
    m_data = grown;
    m_capacity = static_cast<uint32_t>(capacity);
  }
  char* slot = static_cast<char*>(m_data) + index * elementSize;
  if (index < m_count)
    std::memmove(slot + elementSize, slot, (m_count - index) * elementSize);
  ++m_count;
  return slot;
}

void YArrayBase::CloseSlot(uint32_t i, size_t elementSize) {
  const uint32_t remaining = m_count - 1;
  char* slot = static_cast<char*>(m_data) + i * elementSize;
  std::memmove(slot, slot + elementSize, (remaining - i) * elementSize);
  m_count = remaining;
  // With growBy 4, capacity 10 and 2 elements left, 8 slots are unused and the capacity drops to
  // 6; with 3 left it stays at 10.
  if (m_capacity - remaining < 2 * static_cast<uint64_t>(m_growBy)) return;
  const uint64_t capacity = static_cast<uint64_t>(remaining) + m_growBy;
  if (capacity == 0) {
    std::free(m_data);
    m_data = nullptr;
  } else if (void* shrunk = std::realloc(m_data, capacity * elementSize)) {
    m_data = shrunk;
  }  // A refused shrink keeps the larger block, which still holds everything.
  m_capacity = static_cast<uint32_t>(capacity);
}

void YArrayBase::CopyExact(const YArrayBase& source, size_t elementSize) {
  void* copy = nullptr;
  if (source.m_count > 0) {
    copy = std::malloc(source.m_count * elementSize);
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, source.m_data, source.m_count * elementSize);
  }
  // The old block goes only once the copy exists, so a failed allocation leaves the array
  // unchanged.
  std::free(m_data);
  m_data = copy;
  m_capacity = m_count = source.m_count;
}

void YArrayBase::FreeStorage() {
  std::free(m_data);
  m_data = nullptr;
  m_capacity = 0;
  m_count = 0;
}

void YArrayBase::SortSlots(int (*compare)(const void*, const void*), size_t elementSize) {
  // qsort wants a valid pointer even for no elements.
  if (m_count > 1) std::qsort(m_data, m_count, elementSize, compare);
}
