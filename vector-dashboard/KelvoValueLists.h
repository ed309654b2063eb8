#pragma once
// The value lists that objects, property rows and editor dialogs share:
// points, path items and gradient colour stops. Each list owns its elements
// on the heap, so an element stays where it is while the list grows; copying
// a list copies every element deeply.
#include <cstdint>
#include <memory>
#include <vector>

#include "nivragfex/YGColor.h"
#include "nivragfex/YGGeometry.h"

template <typename T>
class KelvoOwnedArray {
 public:
  KelvoOwnedArray() = default;
  KelvoOwnedArray(const KelvoOwnedArray& other) { *this = other; }
  KelvoOwnedArray(KelvoOwnedArray&&) noexcept = default;
  KelvoOwnedArray& operator=(KelvoOwnedArray&&) noexcept = default;
  KelvoOwnedArray& operator=(const KelvoOwnedArray& other) {
    if (this == &other) return *this;
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(other.items_.size());
    for (const std::unique_ptr<T>& item : other.items_) copies.push_back(std::make_unique<T>(*item));
    items_.swap(copies);
    return *this;
  }

  // Appends a copy.
  void Add(const T& value) { items_.push_back(std::make_unique<T>(value)); }
  // Deletes the element and closes the gap; nothing for an index outside.
  void RemoveAt(uint32_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + index);
  }
  void RemoveAll() { items_.clear(); }
  uint32_t GetCount() const { return uint32_t(items_.size()); }
  // Null for an index outside the list.
  T* GetAt(uint32_t index) { return index < items_.size() ? items_[index].get() : nullptr; }
  const T* GetAt(uint32_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }

  // Equal counts and equal elements in order.
  bool operator==(const KelvoOwnedArray& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!(*items_[i] == *other.items_[i])) return false;
    }
    return true;
  }
  bool operator!=(const KelvoOwnedArray& other) const { return !(*this == other); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// A list of points; the name is the one the designer's rows and dialogs use.
typedef KelvoOwnedArray<YGPoint> wxArrayYGPoint;

// The kinds of path item, and the points each uses.
enum : int32_t {
  kKelvoPathMoveTo = 1,   // 1: the new current point
  kKelvoPathLineTo = 2,   // 1: the end of the segment
  kKelvoPathCurveTo = 3,  // 3: two control points, then the end point
  kKelvoPathClose = 4,    // none
};

// One item of a path shape.
struct KelvoPathStruct {
  int32_t type = 0;
  wxArrayYGPoint points;

  bool operator==(const KelvoPathStruct& other) const { return type == other.type && points == other.points; }
};
typedef KelvoOwnedArray<KelvoPathStruct> KelvoPathStructArray;

// One gradient stop: where (percent of the gradient, 0 at its start) and the
// colour there, whose alpha is the stop's opacity. A list of stops keeps the
// order the user entered.
struct KelvoColorStop {
  double offset = 0.0;
  YGColor color;

  KelvoColorStop() = default;
  KelvoColorStop(double at, const YGColor& c) : offset(at), color(c) {}
  // Offsets within 2 units in the last place count as equal.
  bool operator==(const KelvoColorStop& other) const;
};
typedef KelvoOwnedArray<KelvoColorStop> KelvoColorStopArray;
