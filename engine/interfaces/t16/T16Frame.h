#pragma once
// The T16's binary frames. A request is the destination address, a command,
// an optional byte count, the data padded to 11 bytes (12 without a count)
// and a sum check over everything but the destination; on USB one 0 byte
// follows. A response is the destination, a command, 11 data bytes and the
// sum check of command and data.
#include <cstddef>
#include <cstdint>

enum : uint32_t {
  T16_REQUEST_FRAME_SIZE = 15,
  T16_USB_REQUEST_FRAME_SIZE = 16,
  T16_RESPONSE_FRAME_SIZE = 14,
  T16_USB_RESPONSE_FRAME_SIZE = 16,
  T16_MAX_REQUEST_DATA = 11,
  T16_RESPONSE_DATA = 11,
};

enum : uint8_t {
  T16_RESPONSE_ERROR = 0x80,
  T16_RESPONSE_ISO = 0x81,
  T16_RESPONSE_J1850_VPW = 0x82,
  T16_RESPONSE_BATTERY = 0x83,
  T16_RESPONSE_J1850_PWM = 0x84,
  T16_RESPONSE_CAN = 0x88,
  T16_ERROR_SUM_CHECK = 2,
};

// The sum of bytes first..last (inclusive) modulo 256.
uint8_t T16ComputeSumCheck(const uint8_t* frame, size_t first, size_t last);

// Fills the 16 bytes of a request frame; false (nothing written) for more
// than 11 data bytes, or for data beyond the count.
bool T16BuildRequestFrame(uint8_t destination, uint8_t command, uint8_t byteCount, const uint8_t* data,
                          bool withCount, uint8_t frame[T16_USB_REQUEST_FRAME_SIZE]);

struct T16Response {
  uint8_t destination = 0;
  uint8_t command = 0;
  uint8_t data[T16_RESPONSE_DATA] = {};
  bool IsError() const { return command == T16_RESPONSE_ERROR; }
  // The fields of an error response.
  uint8_t Version() const { return data[0]; }
  uint8_t ErrorCode() const { return data[1]; }
  uint8_t Capabilities() const { return data[2]; }
};

// True when byte 13 is the sum check of bytes 1 to 12.
bool T16IsValidSumCheck(const uint8_t frame[T16_RESPONSE_FRAME_SIZE]);

// Reads a response frame of at least 14 bytes (bytes beyond 14 are ignored);
// false for a shorter frame or a bad sum check.
bool T16ParseResponseFrame(const uint8_t* frame, size_t size, T16Response& out);
