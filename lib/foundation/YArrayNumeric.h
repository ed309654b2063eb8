#pragma once
// The arrays of flags and numbers. All of them count, read, insert, append,
// copy by assignment and empty with Clear; the rest is listed per class.
#include "foundation/YArrayBase.h"

// One-byte flags; copyable.
class YArrayBool : public YArrayOf<bool> {
public:
  using YArrayOf::Clear;
};

// Bytes: removal and equality, no copy construction.
class YArrayUint8 : public YArrayOf<uint8_t> {
public:
  YArrayUint8() = default;
  YArrayUint8(const YArrayUint8&) = delete;
  YArrayUint8& operator=(const YArrayUint8&) = default;
  using YArrayOf::Clear;
  using YArrayOf::RemoveAt;
  using YArrayOf::operator==;
};

class YArrayUint16 : public YArrayOf<uint16_t> {
public:
  YArrayUint16() = default;
  YArrayUint16(const YArrayUint16&) = delete;
  YArrayUint16& operator=(const YArrayUint16&) = default;
  using YArrayOf::Clear;
};

// Copyable, with removal, equality, search and duplicate removal.
class YArrayUint32 : public YArrayOf<uint32_t> {
public:
  using YArrayOf::Clear;
  using YArrayOf::RemoveAt;
  using YArrayOf::operator==;

  // True when value is present; index receives its first position.
  bool Find(uint32_t value, uint32_t* index = nullptr) const { return FindValue(value, index); }
  // Keeps the first occurrence of every value, in order.
  void RemoveDuplicates() {
    RemoveDuplicatesBy([](uint32_t a, uint32_t b) { return a == b; }, [](uint32_t) {});
  }
};

// Removal, no copy construction.
class YArrayInt64 : public YArrayOf<int64_t> {
public:
  YArrayInt64() = default;
  YArrayInt64(const YArrayInt64&) = delete;
  YArrayInt64& operator=(const YArrayInt64&) = default;
  using YArrayOf::Clear;
  using YArrayOf::RemoveAt;
};

// Copyable, with removal and equality (element by element, so an array
// holding NaN is not equal to itself).
class YArrayFloat64 : public YArrayOf<double> {
public:
  using YArrayOf::Clear;
  using YArrayOf::IsEmpty;
  using YArrayOf::RemoveAt;
  using YArrayOf::operator==;
};
