/*
 * Runs the simulated bus in the caller's time: requests enter through Transmit, frames leave
 * through Receive, and NextFrameMs tells when to look again. Transmit picks the ECUs by identifier
 * or header, Deliver gets their answers and applies a planned fault, and Emit frames them. Line
 * answers go straight to Output, while CAN answers wait in the ECU's sender until Advance or a
 * flow control releases their frames. Output puts both on bus_, sorted by time. On ISO 9141,
 * InitializeKLine must come first, or requests are dropped.
 */
#include "simulator/SimVehicle.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "simulator/SimLineFraming.h"

SimVehicle::SimVehicle(const SimVehicleConfig& config)
    : config_(config), cycle_(config.seed, config.ambientC, config.drive) {
  // ecus_ and senders_ grow in step: index i means the same ECU in both, which TransmitCan and
  // Emit rely on.
  for (const SimEcuProfile& profile : config_.ecus) {
    ecus_.push_back(std::make_unique<SimEcu>(profile, config_.bus, cycle_));
    senders_.emplace_back(profile.canResponseId);
  }
}

bool SimVehicle::InitializeKLine(int64_t nowMs) {
  if (config_.bus != SimBus::Iso9141) return false;
  kLineInitialized_ = true;
  kLineLastTrafficMs_ = nowMs;
  kLineFreeMs_ = nowMs;
  return true;
}

int64_t SimVehicle::KLineFrameEndMs(int64_t startMs, size_t bytes, int gapMs) {
  if (bytes == 0) return startMs;
  // There is one gap fewer than there are bytes: five bytes take five byte times and four gaps.
  // Rounding up below keeps a frame from being heard before its last byte is in.
  const double spanMs = static_cast<double>(bytes) * kKLineByteMs + static_cast<double>(bytes - 1) * gapMs;
  return startMs + static_cast<int64_t>(std::ceil(spanMs));
}

bool SimVehicle::IsKLineAwake(int64_t nowMs) const {
  return kLineInitialized_ && nowMs - kLineLastTrafficMs_ <= kKLineIdleMs;
}

void SimVehicle::Output(SimFrame frame) {
  if (config_.bus == SimBus::Iso9141) {
    // An answer is heard when its last byte is in, after what is on the line.
    frame.timeMs = KLineFrameEndMs(std::max(frame.timeMs, kLineFreeMs_), frame.bytes.size(), 0);
    kLineFreeMs_ = frame.timeMs;
    kLineLastTrafficMs_ = std::max(kLineLastTrafficMs_, frame.timeMs);
  }
  // Inserting after frames of equal time keeps them in the order they were output. Receive and
  // NextFrameMs look only at the front, so bus_ has to stay sorted.
  auto at = std::upper_bound(bus_.begin(), bus_.end(), frame.timeMs,
                             [](int64_t t, const SimFrame& f) { return t < f.timeMs; });
  bus_.insert(at, std::move(frame));
}

void SimVehicle::Advance(int64_t nowMs) {
  std::vector<SimFrame> frames;
  for (SimIsoTpSender& sender : senders_) sender.Advance(nowMs, frames);
  for (SimFrame& f : frames) Output(std::move(f));
}

void SimVehicle::Transmit(const SimFrame& frame, int64_t nowMs) {
  // Senders are brought up to date first, so one whose wait for flow control has run out gives up
  // before a late one is delivered.
  Advance(nowMs);
  if (SimIsCan(config_.bus)) {
    TransmitCan(frame, nowMs);
  } else {
    TransmitLine(frame, nowMs);
  }
}

void SimVehicle::TransmitCan(const SimFrame& frame, int64_t nowMs) {
  if (frame.bytes.empty()) return;
  const uint8_t pci = frame.bytes[0];
  for (size_t i = 0; i < ecus_.size(); ++i) {
    const bool physical = frame.id == ecus_[i]->Profile().canRequestId;
    if (!physical && frame.id != SIM_CAN_FUNCTIONAL_ID) continue;
    // Flow control counts only on an ECU's own request identifier. On the functional one it falls
    // through to the single-frame test below and is dropped.
    if ((pci >> 4) == 3 && physical) {
      std::vector<SimFrame> frames;
      senders_[i].OnFlowControl(frame.bytes, nowMs, frames);
      for (SimFrame& f : frames) Output(std::move(f));
      continue;
    }
    // Requests fit a single frame; anything else is not for the ECUs.
    const size_t length = pci & 0x0F;
    if ((pci >> 4) != 0 || length == 0 || length + 1 > frame.bytes.size()) return;
    std::vector<uint8_t> request(frame.bytes.begin() + 1, frame.bytes.begin() + 1 + length);
    Deliver(i, request, !physical, false, nowMs);
  }
}

void SimVehicle::TransmitLine(const SimFrame& frame, int64_t nowMs) {
  SimLineRequest request;
  if (!SimParseLineRequest(config_.bus, frame.bytes, request)) return;
  if (config_.bus == SimBus::Iso9141) {
    if (!IsKLineAwake(nowMs)) return;
    // The ECUs hear the request once its last byte is in.
    nowMs = KLineFrameEndMs(std::max(nowMs, kLineFreeMs_ + kKLineP3MinMs), frame.bytes.size(), kKLineP4MinMs);
    // nowMs is now the end of the request, so the ECUs' response delays count from there and not
    // from when the tester began to send.
    kLineFreeMs_ = nowMs;
    kLineLastTrafficMs_ = nowMs;
  }
  // On the K-line the ECU that answers sooner takes the line first; the
  // others' answers wait for it.
  std::vector<size_t> order(ecus_.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Output hands out the line in call order through kLineFreeMs_, so the quickest ECU has to be
  // delivered first. The stable sort leaves ECUs with equal delays in profile order.
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return ecus_[a]->Profile().responseDelayMs < ecus_[b]->Profile().responseDelayMs;
  });
  for (size_t i : order) {
    if (!request.functional && request.target != ecus_[i]->Profile().address) continue;
    Deliver(i, request.data, request.functional, !request.functional, nowMs);
  }
}

void SimVehicle::Deliver(size_t ecu, const std::vector<uint8_t>& request, bool functional, bool physicalHeader,
                         int64_t nowMs) {
  const SimFault* fault = faults_.Take(int(ecu), request);
  SimEcu& e = *ecus_[ecu];
  int64_t at = nowMs + e.Profile().responseDelayMs;
  // A forced refusal returns before Handle, so the ECU does not see the request at all. With
  // NoAnswer it does handle the request, and just the answer is held back.
  if (fault && fault->kind == SimFaultKind::NegativeResponse) {
    Emit(ecu, {0x7F, request[0], fault->code}, at, fault, physicalHeader);
    return;
  }
  // The ECU is given the time since engine start, while `at` stays on the caller's clock.
  std::vector<std::vector<uint8_t>> answers = e.Handle(request, functional, nowMs - config_.engineStartMs);
  if (answers.empty() || (fault && fault->kind == SimFaultKind::NoAnswer)) return;
  if (fault && fault->kind == SimFaultKind::ResponsePending) {
    // Pushes the real answer back as well: with repeat 2, interval 100 and `at` at 50, the pending
    // responses go out at 50 and 150 and the answer at 250.
    for (int k = 0; k < fault->repeat; ++k, at += fault->intervalMs) {
      Emit(ecu, {0x7F, request[0], SIM_NRC_RESPONSE_PENDING}, at, nullptr, physicalHeader);
    }
  }
  for (std::vector<uint8_t>& answer : answers) {
    if (fault && fault->kind == SimFaultKind::Truncate && answer.size() > fault->length) answer.resize(fault->length);
    Emit(ecu, answer, at, fault, physicalHeader);
    at += kLineAnswerGapMs;
  }
}

void SimVehicle::Emit(size_t ecu, const std::vector<uint8_t>& payload, int64_t atMs, const SimFault* fault,
                      bool physicalHeader) {
  const SimFaultKind kind = fault ? fault->kind : SimFaultKind::NoAnswer;
  if (SimIsCan(config_.bus)) {
    // The sender does the framing and splitting on CAN. BadCheckByte has no effect here, as the
    // check byte is only added further down.
    senders_[ecu].Queue(payload, atMs, kind == SimFaultKind::LoseConsecutiveFrame ? fault->frame : 0);
    return;
  }
  const uint8_t address = ecus_[ecu]->Profile().address;
  // J1850 answers a physical request node to node; everything else is a
  // functional answer.
  const bool nodeToNode = physicalHeader && config_.bus == SimBus::J1850Vpw;
  const uint8_t header[3] = {nodeToNode ? uint8_t(SIM_HEADER_PHYSICAL_REQUEST) : uint8_t(SIM_HEADER_RESPONSE),
                             nodeToNode ? uint8_t(SIM_TESTER_ADDRESS) : uint8_t(SIM_HEADER_RESPONSE_TARGET),
                             address};
  SimFrame frame;
  frame.bytes = SimLineFrame(config_.bus, header, payload);
  // Flipping every bit guarantees a mismatch, whatever the correct value was.
  if (kind == SimFaultKind::BadCheckByte) frame.bytes.back() ^= 0xFF;
  frame.timeMs = atMs;
  Output(std::move(frame));
}

bool SimVehicle::Receive(int64_t nowMs, SimFrame& out) {
  Advance(nowMs);
  if (bus_.empty() || bus_.front().timeMs > nowMs) return false;
  out = std::move(bus_.front());
  bus_.erase(bus_.begin());
  return true;
}

// Looks at the senders too, because a queued CAN answer is not on bus_ until Advance starts it. -1
// means nothing will come without the tester's help.
int64_t SimVehicle::NextFrameMs() const {
  int64_t next = bus_.empty() ? -1 : bus_.front().timeMs;
  for (const SimIsoTpSender& sender : senders_) {
    int64_t t = sender.NextReadyMs();
    if (t >= 0 && (next < 0 || t < next)) next = t;
  }
  return next;
}
