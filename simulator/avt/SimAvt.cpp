/*
 * Collects the tester's bytes into packets, answers the adapter commands itself and turns type 0
 * packets into bus frames for the vehicle. In the other direction, Poll wraps the vehicle's frames
 * as packets stamped with their bus time. The operating mode is shared between commands, so an
 * answer depends on the switches before it.
 */
#include "simulator/avt/SimAvt.h"

#include "simulator/SimLineFraming.h"

SimAvt::SimAvt(SimVehicle& vehicle, const SimAvtConfig& config)
    : vehicle_(vehicle), config_(config), mode_(config.operatingMode) {}

void SimAvt::Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) {
  if (lineRate != config_.baudRate) return;
  for (size_t i = 0; i < count; ++i) {
    pending_.push_back(bytes[i]);
    size_t header = 1;
    size_t payload = pending_[0] & 0x0F;
    // Two header values announce a longer count instead of holding it: 0x11 has one count byte,
    // 0x12 two, high byte first. 0x12 0x01 0x02 thus means 258 more bytes.
    if (pending_[0] == 0x11 || pending_[0] == 0x12) {
      header = pending_[0] == 0x11 ? 2 : 3;
      if (pending_.size() < header) continue;
      payload = header == 2 ? pending_[1] : pending_[1] * 256u + pending_[2];
    }
    if (pending_.size() < header + payload) continue;
    const std::vector<uint8_t> packet = pending_;
    pending_.clear();
    // Recorded before it is executed, so packets that get no answer are listed too.
    packets_.push_back(packet);
    Execute(packet, nowMs);
  }
}

void SimAvt::Execute(const std::vector<uint8_t>& packet, int64_t nowMs) {
  const uint8_t type = packet[0] >> 4;
  if (packet == std::vector<uint8_t>{0xF1, 0xA5}) {
    if (config_.model != 841) return;
    // A restart undoes an earlier mode switch, so 0xD0 reports the configured mode again.
    mode_ = config_.operatingMode;
    Send({0x91, 0x12}, nowMs);
    Send({0x92, 0x04, 0x01}, nowMs);
  } else if (packet == std::vector<uint8_t>{0xD0}) {
    Send({0x91, mode_}, nowMs);
  } else if (packet.size() == 2 && packet[0] == 0xE1) {
    if (config_.model != 841 || packet[1] != 0x33) return;
    mode_ = 0x07;
    Send({0x91, mode_}, nowMs);
  } else if (packet.size() == 3 && packet[0] == 0x52 && packet[1] == 0x40) {
    acknowledgements_ = packet[2] != 0;
    Send({0x62, 0x40, packet[2]}, nowMs);
  } else if (type == 0 && packet.size() >= 4 && vehicle_.Bus() == SimBus::J1850Vpw) {
    // Three bus header bytes follow the packet header and the rest is data, which may be empty.
    const uint8_t header[3] = {packet[1], packet[2], packet[3]};
    SimFrame frame;
    frame.timeMs = nowMs;
    frame.bytes = SimLineFrame(vehicle_.Bus(), header, std::vector<uint8_t>(packet.begin() + 4, packet.end()));
    vehicle_.Transmit(frame, nowMs);
  }
}

// A bus message without its check byte, after the status byte.
void SimAvt::Poll(int64_t nowMs) {
  SimFrame frame;
  while (vehicle_.Receive(nowMs, frame)) {
    // The status byte takes the place of the check byte in the count, so a 7-byte frame gives
    // header 0x07. Above 15 the count would spill into the type nibble.
    if (frame.bytes.size() < 2 || frame.bytes.size() > 15) continue;
    std::vector<uint8_t> packet = {uint8_t(frame.bytes.size()), 0x00};
    packet.insert(packet.end(), frame.bytes.begin(), frame.bytes.end() - 1);
    Send(packet, frame.timeMs);
  }
}
