/*
 * Stores a short run of response bytes and turns it into numbers. Set clamps and copies the bytes,
 * and the getters combine them on demand in the stored byte order.
 */
#include "engine/ObdiiRawValue.h"

#include <algorithm>
#include <cstring>

ObdiiRawValue::ObdiiRawValue() : count_(0), bytes_{}, bitLength_(0), timeStamp_(0), byteOrder_(0) {}

ObdiiRawValue::ObdiiRawValue(uint8_t count, const uint8_t* bytes, int32_t bitLength,
                             int32_t byteOrder)
    : ObdiiRawValue() {
  Set(count, bytes, bitLength, byteOrder);
}

void ObdiiRawValue::Set(uint8_t count, const uint8_t* bytes, int32_t bitLength, int32_t byteOrder) {
  count_ = std::min(count, kMaxBytes);
  // Clears what a longer earlier value left behind.
  std::memset(bytes_, 0, sizeof(bytes_));
  // With a count of 0 the pointer is not read, so it may be null.
  if (count_ > 0) {
    std::memcpy(bytes_, bytes, count_);
  }
  bitLength_ = bitLength;
  byteOrder_ = byteOrder;
}

namespace {

// Bytes [0, n) as one unsigned number in the given order.
uint64_t Combine(const uint8_t* bytes, uint32_t n, int32_t byteOrder) {
  uint64_t value = 0;
  for (uint32_t i = 0; i < n; ++i) {
    // Bytes 12 34 (hex) give 0x1234 with the most significant first, otherwise 0x3412.
    uint32_t index = byteOrder == OBDII_BYTE_ORDER_MSB_FIRST ? i : n - 1 - i;
    value = (value << 8) | bytes[index];
  }
  return value;
}

}  // namespace

uint32_t ObdiiRawValue::GetBytesAsUint32() const {
  return static_cast<uint32_t>(Combine(bytes_, std::min<uint32_t>(count_, 4), byteOrder_));
}

double ObdiiRawValue::GetBytesAsFloat64() const {
  return static_cast<double>(Combine(bytes_, count_, byteOrder_));
}

double ObdiiRawValue::GetBytesAsFloat64Signed() const {
  uint32_t value = GetBytesAsUint32();
  uint32_t signBit = (bitLength_ >= 1 && bitLength_ <= 32) ? bitLength_ - 1 : 31;
  // Needs 64 bits: for sign bit 31 the width is 2^32.
  uint64_t width = uint64_t{1} << (signBit + 1);
  uint64_t field = value & (width - 1);
  if (field & (uint64_t{1} << signBit)) {
    // With 8 bits, 0xFF gives 255 - 256 = -1, while 0x7F stays 127.
    return static_cast<double>(static_cast<int64_t>(field) - static_cast<int64_t>(width));
  }
  return static_cast<double>(field);
}
