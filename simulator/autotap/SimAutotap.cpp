#include "simulator/autotap/SimAutotap.h"

#include <algorithm>

namespace {

uint8_t Sum(const std::vector<uint8_t>& bytes) {
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum = uint8_t(sum + byte);
  return sum;
}

// The rate each divisor selects.
uint32_t RateOfDivisor(uint32_t divisor) {
  switch (divisor) {
    case 12: return 19200;
    case 2: return 115200;
    default: return 0;
  }
}

}  // namespace

SimAutotap::SimAutotap(SimVehicle& vehicle, const SimAutotapConfig& config)
    : vehicle_(vehicle), config_(config), rate_(config.baudRate) {}

std::vector<uint8_t> SimAutotap::Frame(const std::vector<uint8_t>& command, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> frame = {0x01, uint8_t(command.size())};
  frame.insert(frame.end(), command.begin(), command.end());
  frame.push_back(uint8_t(data.size()));
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(Sum(frame));
  return frame;
}

// Bytes at a wrong rate arrive as noise and are lost; a frame is taken once
// its checksum byte is in, and a bad checksum drops it.
void SimAutotap::Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) {
  if (lineRate != rate_ || config_.keepsSilent) return;
  for (size_t i = 0; i < count; ++i) {
    if (pending_.empty() && bytes[i] != 0x01) continue;
    pending_.push_back(bytes[i]);
    if (pending_.size() < 3) continue;
    const size_t c = pending_[1];
    if (pending_.size() < 3 + c) continue;
    const size_t d = pending_[2 + c];
    if (pending_.size() < 4 + c + d) continue;
    const std::vector<uint8_t> body(pending_.begin(), pending_.end() - 1);
    const bool valid = Sum(body) == pending_.back() && c > 0;
    const std::vector<uint8_t> command(pending_.begin() + 2, pending_.begin() + 2 + long(c));
    const std::vector<uint8_t> data(pending_.begin() + 3 + long(c), pending_.end() - 1);
    pending_.clear();
    if (valid) Execute(command, data, nowMs);
  }
}

void SimAutotap::Answer(const std::vector<uint8_t>& command, int64_t nowMs) { Send(Frame(command, {}), nowMs); }

uint8_t SimAutotap::ProtocolCode() const {
  switch (vehicle_.Bus()) {
    case SimBus::J1850Vpw: return 1;
    case SimBus::Iso9141: return 3;
    case SimBus::Can11Bit500: return 6;
  }
  return 0;
}

void SimAutotap::Execute(const std::vector<uint8_t>& command, const std::vector<uint8_t>& data, int64_t nowMs) {
  commands_.push_back(command);
  const uint8_t code = command[0];
  const uint8_t reply = uint8_t(code + 0x80);
  // While it detects the protocol the adapter answers nothing.
  if (nowMs < detectedAtMs_) return;
  switch (code) {
    case 0x00:
      Answer({reply, config_.firmwareMajor, uint8_t(config_.firmwareMinor >> 8), uint8_t(config_.firmwareMinor)},
             nowMs);
      break;
    case 0x01: Answer({reply, 20, 3, 14}, nowMs); break;
    case 0x02: {
      const std::string model = "LDV-SIM";
      std::vector<uint8_t> part = {reply};
      part.insert(part.end(), model.begin(), model.end());
      Answer(part, nowMs);
      break;
    }
    case 0x03: Answer({reply, ProtocolCode()}, nowMs); break;
    case 0x04: {
      const std::string serial = "SIM0000042";
      std::vector<uint8_t> part = {reply};
      part.insert(part.end(), serial.begin(), serial.end());
      Answer(part, nowMs);
      break;
    }
    case 0x07: {
      if (command.size() < 3) break;
      const uint32_t rate = RateOfDivisor(command[1] * 256u + command[2]);
      if (rate == 0) break;
      Answer({reply, command[1], command[2]}, nowMs);
      rate_ = rate;
      break;
    }
    case 0x13: Answer({reply, uint8_t(ProtocolCode() != 0)}, nowMs); break;
    case 0x22:
      rebootMode_ = command.size() > 1 ? command[1] : 0;
      Answer({reply}, nowMs);
      detectedAtMs_ = nowMs + config_.autodetectMs;
      break;
    case 0x35:
      if (command.size() < 2) break;
      pciRemoval_ = command[1] == 0;
      Answer({reply}, nowMs);
      break;
    case 0x40:
    case 0x41:
      requests_.push_back(data);
      ToVehicle(data, nowMs);
      break;
    default: break;
  }
}

// A functional CAN request is the identifier's two bytes, the data count and
// the data; on the other buses the header bytes and the data.
void SimAutotap::ToVehicle(const std::vector<uint8_t>& data, int64_t nowMs) {
  SimFrame frame;
  frame.timeMs = nowMs;
  if (SimIsCan(vehicle_.Bus())) {
    if (data.size() < 3 || data[2] > 7 || data.size() < 3u + data[2]) return;
    frame.id = data[0] * 256u + data[1];
    frame.bytes.assign(data.begin() + 2, data.end());
    frame.bytes.resize(8, 0x00);
  } else {
    return;
  }
  vehicle_.Transmit(frame, nowMs);
}

// Every CAN frame of the vehicle becomes one frame: the identifier's two
// bytes, then the frame's bytes (with the PCI byte unless the adapter was
// told to remove it).
void SimAutotap::Poll(int64_t nowMs) {
  SimFrame frame;
  while (vehicle_.Receive(nowMs, frame)) {
    if (!SimIsCan(vehicle_.Bus())) continue;
    std::vector<uint8_t> data = {uint8_t(frame.id >> 8), uint8_t(frame.id)};
    data.insert(data.end(), frame.bytes.begin() + (pciRemoval_ ? 1 : 0), frame.bytes.end());
    Send(Frame({0xC0}, data), frame.timeMs);
  }
}
