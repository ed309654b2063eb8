#pragma once
// YGOwnedList: the chart containers' list of heap objects handed over by
// their creators; removing an object deletes it.
#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/YString.h"

template <typename T>
class YGOwnedList {
 public:
  void Add(T* object) {
    if (object) items_.emplace_back(object);
  }
  int GetCount() const { return int(items_.size()); }
  // Null for an index outside the list.
  T* Get(int i) const { return i >= 0 && i < GetCount() ? items_[size_t(i)].get() : nullptr; }
  void Remove(int i) {
    if (i >= 0 && i < GetCount()) items_.erase(items_.begin() + i);
  }
  void RemoveAll() { items_.clear(); }
  // The first object whose GetName equals the name ignoring case, or null.
  T* FindByName(const YString& name) const {
    for (const std::unique_ptr<T>& item : items_) {
      if (item->GetName().CompareNoCase(name) == 0) return item.get();
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};
