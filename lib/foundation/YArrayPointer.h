#pragma once
// Growable array of untyped pointers; the pointees are not owned.
#include "foundation/YArrayBase.h"

class YArrayPointer : public YArrayOf<void*> {
public:
  YArrayPointer() = default;
  YArrayPointer(const YArrayPointer&) = delete;
  YArrayPointer& operator=(const YArrayPointer&) = delete;

  using YArrayOf::IsEmpty;
  using YArrayOf::RemoveAt;
  // qsort with the caller's comparison of two element addresses; not stable.
  using YArrayOf::Sort;

  void SetGrowBy(uint32_t n) { m_growBy = n; }
  // True when an element equals pointer; index receives the first such one.
  bool Find(const void* pointer, uint32_t* index = nullptr) const {
    return FindValue(pointer, index);
  }
  void RemoveAll() { FreeStorage(); }
};
