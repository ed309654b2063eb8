/*
 * Splits answers into timed CAN frames, one transfer at a time. Advance starts queued payloads: a
 * short one goes out whole, a longer one sends its first frame and waits. OnFlowControl then
 * releases consecutive frames block by block until Finish frees the sender. Frames carry computed
 * times, which may lie after nowMs.
 */
#include "simulator/SimIsoTp.h"

#include <algorithm>

namespace {

const size_t kFrameBytes = 8;
const size_t kSingleFrameMax = 7;
const size_t kFirstFrameData = 6;
const size_t kConsecutiveData = 7;
// The ISO-TP length field of a first frame holds 12 bits.
const size_t kMaxPayload = 0xFFF;

SimFrame Frame(uint32_t id, std::vector<uint8_t> bytes, int64_t timeMs) {
  bytes.resize(kFrameBytes, SIM_ISOTP_PADDING);
  SimFrame f;
  f.id = id;
  f.bytes = std::move(bytes);
  f.timeMs = timeMs;
  return f;
}

}  // namespace

SimFrame SimIsoTpSingleFrame(uint32_t id, const std::vector<uint8_t>& payload, int64_t timeMs) {
  std::vector<uint8_t> bytes = {uint8_t(std::min(payload.size(), kSingleFrameMax))};
  // bytes[0] is the length after the cut to 7, so it also bounds the copy.
  bytes.insert(bytes.end(), payload.begin(), payload.begin() + bytes[0]);
  return Frame(id, bytes, timeMs);
}

SimFrame SimIsoTpFlowControl(uint32_t id, uint8_t status, uint8_t blockSize, uint8_t separationTime,
                             int64_t timeMs) {
  return Frame(id, {uint8_t(0x30 | (status & 0x0F)), blockSize, separationTime}, timeMs);
}

int SimIsoTpSeparationMs(uint8_t separationTime) {
  if (separationTime <= 0x7F) return separationTime;
  // These values stand for 100 to 900 microseconds, below the millisecond resolution used here.
  if (separationTime >= 0xF1 && separationTime <= 0xF9) return 0;
  return 0x7F;  // reserved values mean the longest time
}

void SimIsoTpSender::Queue(const std::vector<uint8_t>& payload, int64_t readyMs, int lostFrame) {
  Pending p{payload, readyMs, lostFrame};
  if (p.payload.size() > kMaxPayload) p.payload.resize(kMaxPayload);
  queue_.push_back(std::move(p));
}

void SimIsoTpSender::Finish(int64_t atMs) {
  waitingFc_ = false;
  idleFromMs_ = atMs;
  current_ = Pending();
}

void SimIsoTpSender::Advance(int64_t nowMs, std::vector<SimFrame>& out) {
  for (;;) {
    if (waitingFc_) {
      if (nowMs < fcDeadlineMs_) return;
      // Uses the deadline and not nowMs, so later frame times do not depend on how often Advance
      // is called.
      Finish(fcDeadlineMs_);  // the tester never asked for the rest: drop it
    }
    // Strictly first in, first out: a payload that is ready waits behind an earlier one that is
    // not.
    if (queue_.empty() || queue_.front().readyMs > nowMs) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    const int64_t start = std::max(current_.readyMs, idleFromMs_);
    const std::vector<uint8_t>& p = current_.payload;
    if (p.size() <= kSingleFrameMax) {
      out.push_back(SimIsoTpSingleFrame(responseId_, p, start));
      // Finish clears current_, which p refers to, so the frame has to be built before it.
      Finish(start);
      continue;
    }
    // The length is split over 4 and 8 bits: 20 bytes give 10 14, then 6 data bytes, leaving 14
    // for two consecutive frames.
    std::vector<uint8_t> first = {uint8_t(0x10 | (p.size() >> 8)), uint8_t(p.size())};
    first.insert(first.end(), p.begin(), p.begin() + kFirstFrameData);
    out.push_back(Frame(responseId_, first, start));
    offset_ = kFirstFrameData;
    sequence_ = 1;
    framesSent_ = 0;
    waitingFc_ = true;
    fcDeadlineMs_ = start + kFlowControlTimeoutMs;
  }
}

void SimIsoTpSender::OnFlowControl(const std::vector<uint8_t>& data, int64_t nowMs, std::vector<SimFrame>& out) {
  if (!waitingFc_ || data.size() < 3) return;
  const uint8_t status = data[0] & 0x0F;
  if (status == SIM_FC_WAIT) {
    fcDeadlineMs_ = nowMs + kFlowControlTimeoutMs;
    return;
  }
  if (status != SIM_FC_CONTINUE) {
    Finish(nowMs);  // overflow or an invalid status ends the transfer
    return;
  }
  const int blockSize = data[1];
  const int separation = SimIsoTpSeparationMs(data[2]);
  const std::vector<uint8_t>& p = current_.payload;
  int64_t t = nowMs;
  // A block size of 0 releases all the remaining frames at once.
  for (int inBlock = 0; offset_ < p.size() && (blockSize == 0 || inBlock < blockSize); ++inBlock) {
    t += separation;
    size_t n = std::min(kConsecutiveData, p.size() - offset_);
    std::vector<uint8_t> bytes = {uint8_t(0x20 | sequence_)};
    bytes.insert(bytes.end(), p.begin() + offset_, p.begin() + offset_ + n);
    ++framesSent_;
    // A lost frame still advances the time, offset and sequence number, so the receiver sees a gap
    // in the numbering.
    if (framesSent_ != current_.lostFrame) out.push_back(Frame(responseId_, bytes, t));
    offset_ += n;
    // The number has 4 bits and wraps from 15 to 0.
    sequence_ = uint8_t((sequence_ + 1) & 0x0F);
  }
  if (offset_ >= p.size()) {
    Finish(t);
  } else {
    // The block is used up but data remains, so waitingFc_ stays set for the next flow control.
    fcDeadlineMs_ = t + kFlowControlTimeoutMs;
  }
}

// Gives -1 when nothing is queued, even if a transfer is still waiting for flow control.
int64_t SimIsoTpSender::NextReadyMs() const {
  if (queue_.empty()) return -1;
  // A missing flow control is given up at its deadline; then the queue goes on.
  return std::max(queue_.front().readyMs, waitingFc_ ? fcDeadlineMs_ : idleFromMs_);
}
