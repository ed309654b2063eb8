/*
 * Plays the diagnostic tool on the simulated bus. Send wraps a request for the bus in use and
 * hands it to the vehicle; Poll takes frames back and returns one whole answer at a time. On CAN
 * the frames go through JoinCan, which keeps one unfinished answer per identifier, so long answers
 * from several ECUs may interleave. Exchange combines both and moves the caller's clock from frame
 * to frame.
 */
#include "simulator/SimTester.h"

#include <algorithm>

#include "simulator/SimLineFraming.h"

void SimTester::SetFlowControl(uint8_t status, uint8_t blockSize, uint8_t separationTime) {
  fcStatus_ = status;
  fcBlockSize_ = blockSize;
  fcSeparation_ = separationTime;
}

void SimTester::Send(const std::vector<uint8_t>& data, int64_t nowMs, int target) {
  SimFrame frame;
  if (SimIsCan(vehicle_.Bus())) {
    frame = SimIsoTpSingleFrame(target < 0 ? SIM_CAN_FUNCTIONAL_ID : uint32_t(target), data, nowMs);
  } else {
    const uint8_t header[3] = {
        target < 0 ? uint8_t(SIM_HEADER_FUNCTIONAL_REQUEST) : uint8_t(SIM_HEADER_PHYSICAL_REQUEST),
        target < 0 ? uint8_t(SIM_HEADER_FUNCTIONAL_TARGET) : uint8_t(target), SIM_TESTER_ADDRESS};
    frame.bytes = SimLineFrame(vehicle_.Bus(), header, data);
    frame.timeMs = nowMs;
  }
  vehicle_.Transmit(frame, nowMs);
}

void SimTester::SendFlowControl(uint32_t responseId, int64_t atMs) {
  // The ECU answers on its response identifier; its request identifier is 8 lower.
  vehicle_.Transmit(SimIsoTpFlowControl(responseId - 8, fcStatus_, fcBlockSize_, fcSeparation_, atMs), atMs);
}

bool SimTester::JoinCan(const SimFrame& frame, SimAnswer& out) {
  if (frame.bytes.empty()) return false;
  const uint8_t pci = frame.bytes[0];
  const uint8_t kind = pci >> 4;
  auto complete = [&](std::vector<uint8_t> data) {
    out.source = frame.id;
    out.header = {0, 0, uint8_t(frame.id >> 8), uint8_t(frame.id)};
    out.data = std::move(data);
    out.timeMs = frame.timeMs;
    out.checkOk = true;
    return true;
  };
  if (kind == 0) {
    size_t n = pci & 0x0F;
    // Rejects an empty single frame and one whose length runs past the bytes present. Copying just
    // n bytes below also drops the padding.
    if (n == 0 || n + 1 > frame.bytes.size()) return false;
    return complete(std::vector<uint8_t>(frame.bytes.begin() + 1, frame.bytes.begin() + 1 + n));
  }
  if (kind == 1 && frame.bytes.size() == 8) {
    // A new first frame from the same identifier reuses the entry and so discards an answer that
    // was still unfinished.
    Partial& p = partial_[frame.id];
    // The length has 12 bits: $10 $14 announces 20 bytes. Six of them come in this frame, and two
    // consecutive frames of seven bring the rest.
    p.expected = size_t(pci & 0x0F) << 8 | frame.bytes[1];
    p.data.assign(frame.bytes.begin() + 2, frame.bytes.end());
    p.sequence = 1;
    p.inBlock = 0;
    SendFlowControl(frame.id, frame.timeMs);
    return false;
  }
  auto it = partial_.find(frame.id);
  if (kind != 2 || it == partial_.end()) return false;
  Partial& p = it->second;
  if ((pci & 0x0F) != p.sequence) {
    partial_.erase(it);  // a frame went missing: the answer is lost
    return false;
  }
  // The number has four bits and wraps from 15 to 0; the first consecutive frame carries 1.
  p.sequence = uint8_t((p.sequence + 1) & 0x0F);
  p.data.insert(p.data.end(), frame.bytes.begin() + 1, frame.bytes.end());
  if (p.data.size() < p.expected) {
    // Flow control is due only while bytes are still missing, so a block that ends together with
    // the answer gets none. Block size 0 means the first one covers the whole answer.
    if (fcBlockSize_ != 0 && ++p.inBlock == fcBlockSize_) {
      p.inBlock = 0;
      SendFlowControl(frame.id, frame.timeMs);
    }
    return false;
  }
  // Cuts the padding of the last frame: an answer of 18 bytes has collected 6 + 7 + 7 = 20 by now.
  p.data.resize(p.expected);
  // The data must be moved out before the erase, since p refers into the map entry.
  std::vector<uint8_t> data = std::move(p.data);
  partial_.erase(it);
  return complete(std::move(data));
}

bool SimTester::Poll(int64_t nowMs, SimAnswer& out) {
  SimFrame frame;
  while (vehicle_.Receive(nowMs, frame)) {
    if (SimIsCan(vehicle_.Bus())) {
      if (JoinCan(frame, out)) return true;
      continue;
    }
    if (frame.bytes.size() < 4) continue;
    out.source = frame.bytes[2];
    out.header.assign(frame.bytes.begin(), frame.bytes.begin() + 3);
    out.data.assign(frame.bytes.begin() + 3, frame.bytes.end() - 1);
    out.timeMs = frame.timeMs;
    // A wrong check byte is reported in checkOk and the answer still delivered, so the caller
    // decides what to do with it.
    out.checkOk = SimLineCheck(vehicle_.Bus(), frame.bytes.data(), frame.bytes.size() - 1) == frame.bytes.back();
    return true;
  }
  return false;
}

std::vector<SimAnswer> SimTester::Exchange(const std::vector<uint8_t>& data, int64_t& nowMs, int target,
                                           int quietMs) {
  std::vector<SimAnswer> answers;
  Send(data, nowMs, target);
  int64_t quietUntil = nowMs + quietMs;
  for (;;) {
    SimAnswer answer;
    while (Poll(nowMs, answer)) {
      answers.push_back(answer);
      // Every complete answer restarts the quiet period.
      quietUntil = nowMs + quietMs;
    }
    int64_t next = vehicle_.NextFrameMs();
    if (next < 0 || next > quietUntil) break;
    // Jumps straight to the next event; Poll at that time may release a frame or let a sender go
    // on.
    if (next > nowMs) nowMs = next;
  }
  nowMs = std::max(nowMs, quietUntil);
  return answers;
}
