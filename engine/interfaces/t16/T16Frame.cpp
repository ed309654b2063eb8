/*
 * Packs a command and its data into the fixed request frame and unpacks a received frame into a
 * T16Response, refusing input that does not fit or whose sum check is wrong.
 */
#include "engine/interfaces/t16/T16Frame.h"

#include <cstring>

uint8_t T16ComputeSumCheck(const uint8_t* frame, size_t first, size_t last) {
  uint32_t sum = 0;
  for (size_t i = first; i <= last; ++i) sum += frame[i];
  return uint8_t(sum);
}

bool T16BuildRequestFrame(uint8_t destination, uint8_t command, uint8_t byteCount, const uint8_t* data,
                          bool withCount, uint8_t frame[T16_USB_REQUEST_FRAME_SIZE]) {
  if (byteCount > T16_MAX_REQUEST_DATA || (byteCount > 0 && !data)) return false;
  memset(frame, 0, T16_USB_REQUEST_FRAME_SIZE);
  frame[0] = destination;
  frame[1] = command;
  uint8_t* payload = frame + 2;
  // With a count, 11 data bytes fill bytes 3 to 13; without one they end at byte 12 and byte 13
  // stays 0.
  if (withCount) *payload++ = byteCount;
  if (byteCount > 0) memcpy(payload, data, byteCount);
  // The battery request, command 0x83 without data, gets the sum 0x83.
  frame[14] = T16ComputeSumCheck(frame, 1, 13);
  return true;
}

bool T16IsValidSumCheck(const uint8_t frame[T16_RESPONSE_FRAME_SIZE]) {
  return frame[13] == T16ComputeSumCheck(frame, 1, 12);
}

bool T16ParseResponseFrame(const uint8_t* frame, size_t size, T16Response& out) {
  if (!frame || size < T16_RESPONSE_FRAME_SIZE || !T16IsValidSumCheck(frame)) return false;
  out.destination = frame[0];
  out.command = frame[1];
  memcpy(out.data, frame + 2, T16_RESPONSE_DATA);
  return true;
}
