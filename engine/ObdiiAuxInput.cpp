/*
 * Gives auxiliary-input readers their shared behaviour: flushing the port at each change of
 * logging state, refusing imports, timing frames against the scan and collecting bursts of bytes.
 * A derived reader calls ReadBurst, decodes the bytes and marks the frame with SetFrameTimeToNow,
 * which GetFrameTimeOffset then relates to the scan's start.
 */
#include "engine/ObdiiAuxInput.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiScanMode.h"
#include "foundation/YTime.h"

ObdiiAuxInput::ObdiiAuxInput(ObdiiContext* context, ObdiiDataPort* port) : context_(context), port_(port) {}

ObdiiAuxInput::~ObdiiAuxInput() { delete port_; }

ObdiiStatus ObdiiAuxInput::OnLoggingStarted() {
  port_->Flush();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInput::OnLoggingPaused() {
  port_->Flush();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInput::OnLoggingResumed() {
  port_->Flush();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInput::OnLoggingStopped() {
  port_->Flush();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInput::ImportStart(void*) { return OBDII_STATUS_NOT_IMPLEMENTED; }
ObdiiStatus ObdiiAuxInput::ImportWorker(void*) { return OBDII_STATUS_NOT_IMPLEMENTED; }
bool ObdiiAuxInput::ImportIsDone() { return true; }
ObdiiStatus ObdiiAuxInput::ImportStop() { return OBDII_STATUS_NOT_IMPLEMENTED; }

uint32_t ObdiiAuxInput::GetFrameTimeOffset() const {
  const ObdiiScanMode* scanMode = context_ ? context_->GetScanMode() : nullptr;
  if (!scanMode) return 0;
  const int64_t start = scanMode->GetStartTime();
  if (start == 0 || frameTime_ <= start) return 0;
  // The difference is positive here and fits 32 bits for about 49 days.
  return static_cast<uint32_t>(frameTime_ - start);
}

void ObdiiAuxInput::SetFrameTimeToNow() { frameTime_ = YTimeGetLocalMs(); }

uint32_t ObdiiAuxInput::ReadBlock(uint32_t blockSize, std::vector<uint8_t>& bytes) {
  const size_t old = bytes.size();
  bytes.resize(old + blockSize);
  uint32_t count = 0;
  // The buffer was enlarged to give the port room; a failed read or an impossible count is taken
  // as no bytes, and the resize below cuts the unused room off again.
  if (!port_->TracedReadBuffer(bytes.data() + old, blockSize, count) || count > blockSize) count = 0;
  bytes.resize(old + count);
  return count;
}

std::vector<uint8_t> ObdiiAuxInput::ReadBurst(uint32_t blockSize) {
  std::vector<uint8_t> bytes;
  if (ReadBlock(blockSize, bytes) == 0) return bytes;
  YStopwatch burst;
  burst.Start();
  YStopwatch quiet;
  quiet.Start();
  // The limits are tested before each block, so the result can exceed kMaxBurstBytes by up to
  // blockSize - 1 bytes.
  while (bytes.size() < kMaxBurstBytes && burst.Update() < kMaxBurstMs) {
    if (ReadBlock(blockSize, bytes) > 0) {
      quiet.Start();
    } else if (quiet.Update() >= kQuietWindowMs) {
      break;
    } else {
      YSleep(1);
    }
  }
  return bytes;
}
