#pragma once
// The bytes of one response value as cut out of a message: up to 8 bytes,
// the value's width in bits, its time and the order of its bytes.
#include <cstdint>

// Byte orders.
enum : int32_t {
  OBDII_BYTE_ORDER_LSB_FIRST = 1,
  OBDII_BYTE_ORDER_MSB_FIRST = 2,  // any other value reads as least significant first
};

class ObdiiRawValue {
 public:
  static constexpr uint8_t kMaxBytes = 8;

  ObdiiRawValue();
  // At most 8 bytes are kept; the time stamp starts at 0.
  ObdiiRawValue(uint8_t count, const uint8_t* bytes, int32_t bitLength, int32_t byteOrder);

  // As the constructor, but the time stamp is kept.
  void Set(uint8_t count, const uint8_t* bytes, int32_t bitLength, int32_t byteOrder);

  uint8_t GetByteCount() const { return count_; }
  int32_t GetBitLength() const { return bitLength_; }
  uint32_t GetTimeStamp() const { return timeStamp_; }
  void SetTimeStamp(uint32_t timeStamp) { timeStamp_ = timeStamp; }
  int32_t GetByteOrder() const { return byteOrder_; }
  // 0 when i is not below the byte count.
  uint8_t GetByte(uint32_t i) const { return i < count_ && i < kMaxBytes ? bytes_[i] : 0; }

  // The first min(count, 4) bytes in the byte order.
  uint32_t GetBytesAsUint32() const;
  // The first min(count, 8) bytes in the byte order, unsigned.
  double GetBytesAsFloat64() const;
  // GetBytesAsUint32 sign-extended from bit (bit length - 1); bit 31 when
  // the bit length is not 1 to 32.
  double GetBytesAsFloat64Signed() const;

 private:
  uint8_t count_;
  uint8_t bytes_[kMaxBytes];
  int32_t bitLength_;
  uint32_t timeStamp_;
  int32_t byteOrder_;
};
