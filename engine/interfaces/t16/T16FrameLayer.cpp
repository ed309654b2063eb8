// The frame layer of the T16 driver: one request out, one response in.
#include <cstring>

#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"
#include "engine/interfaces/t16/internal/T16Text.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kDump = OBDII_DEBUG_SEND_CONFIRM;

bool DumpsWanted() { return ObdiiGetDebugLevel() >= OBDII_DEBUG_INTERNALS; }

}  // namespace

// Keeps the request for a resend, empties the line and writes one frame, 15 bytes on serial or 16
// on USB. Returns 0 when no port is set, the request does not fit or the write fails.
int ObdiiInterfaceT16::T16SendRequestMessage(uint8_t command, uint8_t byteCount, const uint8_t* data,
                                             bool withCount) {
  uint8_t frame[T16_USB_REQUEST_FRAME_SIZE];
  // A request longer than a frame holds is refused: cut short, it would
  // reach the vehicle as a different request.
  if (!GetDataPort() || !T16BuildRequestFrame(DestinationAddress(), command, byteCount, data, withCount, frame)) {
    return 0;
  }
  // The zero-padded copy clears leftovers of a longer earlier request from lastData_.
  uint8_t copy[T16_MAX_REQUEST_DATA] = {};
  if (byteCount > 0) memcpy(copy, data, byteCount);
  lastCommand_ = command;
  lastByteCount_ = byteCount;
  memcpy(lastData_, copy, sizeof lastData_);
  lastWithCount_ = withCount;
  const uint32_t size = IsUsb() ? T16_USB_REQUEST_FRAME_SIZE : T16_REQUEST_FRAME_SIZE;
  // Must come before the write: afterwards it could discard the answer to this very request.
  DropStaleFrames();
  if (!GetDataPort()->TracedWriteBuffer(frame, size)) return 0;
  if (DumpsWanted()) DumpRequestMessage(frame, withCount);
  return 1;
}

// Polls until size bytes are in. Both limits count from the start of the call and are checked only
// after an empty read: with timeoutMs 100, silence fails at 100 ms and an incomplete frame at 2100
// ms. With timeoutMs 0 the first empty read fails, which lets T16ReceiveMessage take only what is
// already arriving.
bool ObdiiInterfaceT16::ReadFrame(uint8_t* frame, uint32_t size, uint32_t timeoutMs) {
  YStopwatch watch;
  watch.Start();
  uint32_t received = 0;
  while (received < size) {
    uint32_t count = 0;
    GetDataPort()->TracedReadBuffer(frame + received, size - received, count);
    if (count > 0) {
      received += count < size - received ? count : size - received;
      continue;
    }
    const uint32_t elapsed = watch.Update();
    if (received == 0 && elapsed >= timeoutMs) {
      ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "T16ReceiveResponseMessage(): timeout (no data)\n");
      return false;
    }
    if (received > 0 && elapsed >= timeoutMs + kPartialResponseExtraMs) {
      ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "T16ReceiveResponseMessage(): timeout (partial response)\n");
      return false;
    }
    YSleep(1);
  }
  return true;
}

// A return of 1 does not mean that the vehicle answered: error responses other than a sum-check
// report also return 1, with command 0x80, so callers must compare the command. A response whose
// own sum check is wrong fails at once, without a resend.
int ObdiiInterfaceT16::T16ReceiveResponseMessage(uint8_t& command, uint8_t data[14], uint32_t timeoutMs) {
  if (!GetDataPort()) return 0;
  const uint32_t size = IsUsb() ? T16_USB_RESPONSE_FRAME_SIZE : T16_RESPONSE_FRAME_SIZE;
  for (uint32_t resends = 0;; ++resends) {
    uint8_t frame[T16_USB_RESPONSE_FRAME_SIZE] = {};
    if (!ReadFrame(frame, size, timeoutMs)) return 0;
    T16Response response;
    if (!T16ParseResponseFrame(frame, size, response)) {
      if (DumpsWanted()) DumpResponseMessage(frame);
      ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "T16IsValidSumCheckResponse(): invalid sum check\n");
      return 0;
    }
    // All 14 bytes are cleared although at most 11 are filled, so the caller's buffer must hold
    // 14.
    memset(data, 0, 14);
    command = response.command;
    if (!response.IsError()) {
      if (DumpsWanted()) DumpResponseMessage(frame);
      memcpy(data, response.data, T16_RESPONSE_DATA);
      return 1;
    }
    DumpErrorResponseMessage(frame);
    // In the frame the error code is the second data byte; callers find it in data[0], where
    // T16ReceiveMessage compares it with noResponse.
    data[0] = response.ErrorCode();
    lastErrorVersion_ = response.Version();
    lastErrorCode_ = response.ErrorCode();
    lastCapabilities_ = response.Capabilities();
    if (response.ErrorCode() != T16_ERROR_SUM_CHECK) return 1;
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Sum check error!\n");
    // resends is 0 on the first pass, so the request goes out again after reports one to three and
    // the fourth returns 0. Each pass gets the full timeoutMs again.
    if (resends == kMaxSumCheckResends) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "T16ReceiveResponseMessage(): giving up after %u resends\n", resends);
      return 0;
    }
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Retrying...\n");
    // T16SendRequestMessage overwrites lastData_, so it is handed a separate copy.
    uint8_t again[T16_MAX_REQUEST_DATA];
    memcpy(again, lastData_, sizeof again);
    if (!T16SendRequestMessage(lastCommand_, lastByteCount_, again, lastWithCount_)) return 0;
  }
}

// Without a count byte the data starts at byte 2, and byte 13, which is then 0, is not printed.
void ObdiiInterfaceT16::DumpRequestMessage(const uint8_t* frame, bool withCount) const {
  ObdiiDebugPrint(kDump, "T16DumpRequestMessage():\n");
  ObdiiDebugPrint(kDump, "Destination: 0x%02X\n", frame[0]);
  ObdiiDebugPrint(kDump, "Command: 0x%02X (%s)\n", frame[1], T16RequestCommandText(frame[1]));
  const uint8_t* data = frame + 2;
  if (withCount) ObdiiDebugPrint(kDump, "ByteCount: 0x%02X\n", *data++);
  for (int i = 0; i < 11; ++i) ObdiiDebugPrint(kDump, "Data[%d]: 0x%02X\n", i, data[i]);
  ObdiiDebugPrint(kDump, "SumCheck: 0x%02X\n", frame[14]);
}

// Also prints frames that failed the sum check, so the values shown may be damaged.
void ObdiiInterfaceT16::DumpResponseMessage(const uint8_t* frame) const {
  ObdiiDebugPrint(kDump, "T16DumpResponseMessage():\n");
  ObdiiDebugPrint(kDump, "Destination: 0x%02X\n", frame[0]);
  ObdiiDebugPrint(kDump, "Command: 0x%02X (%s)\n", frame[1], T16ResponseCommandText(frame[1]));
  for (int i = 0; i < 11; ++i) ObdiiDebugPrint(kDump, "Data[%d]: 0x%02X\n", i, frame[2 + i]);
  ObdiiDebugPrint(kDump, "SumCheck: 0x%02X\n", frame[13]);
}

void ObdiiInterfaceT16::DumpErrorResponseMessage(const uint8_t* frame) const {
  ObdiiDebugPrint(kDump, "T16DumpErrorResponseMessage():\n");
  ObdiiDebugPrint(kDump, "Destination: 0x%02X\n", frame[0]);
  ObdiiDebugPrint(kDump, "Command: 0x%02X (%s)\n", frame[1], T16ResponseCommandText(frame[1]));
  ObdiiDebugPrint(kDump, "Version: 0x%02X\n", frame[2]);
  ObdiiDebugPrint(kDump, "ErrorCode: 0x%02X (%s)\n", frame[3], T16ErrorCodeText(frame[3]));
  ObdiiDebugPrint(kDump, "InterfaceCapabilities: 0x%02X\n", frame[4]);
  for (int i = 0; i < 8; ++i) ObdiiDebugPrint(kDump, "Zero[%d]: 0x%02X\n", i, frame[5 + i]);
  ObdiiDebugPrint(kDump, "SumCheck: 0x%02X\n", frame[13]);
}
