/*
 * Answers command bytes with a three-byte reply and carries one generic request at a time to the
 * vehicle. Write handles the host's bytes: command $02 sets requestNext_, and the next write is
 * then taken whole as the request. That starts the answer window, and Poll sends the collected
 * frames when it ends.
 */
#include "simulator/ozen/SimOzen.h"

SimOzen::SimOzen(SimVehicle& vehicle, const SimOzenConfig& config)
    : vehicle_(vehicle), config_(config), protocolCode_(config.foundProtocolCode) {}

uint16_t SimOzen::BusCode() const {
  switch (vehicle_.Bus()) {
    case SimBus::Can11Bit500: return 0x0080;
    case SimBus::J1850Vpw: return 0x0020;
    case SimBus::Iso9141: return 0x0001;
  }
  return 0;
}

void SimOzen::Reply(uint8_t command, uint16_t value, int64_t atMs) {
  Send({command, uint8_t(value >> 8), uint8_t(value)}, atMs);
}

void SimOzen::Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) {
  if (lineRate != 9600 || count == 0) return;
  if (requestNext_) {
    requestNext_ = false;
    const std::vector<uint8_t> request(bytes, bytes + count);
    requests_.push_back(request);
    // Only CAN is carried: a single frame to the functional identifier.
    if (SimIsCan(vehicle_.Bus()) && protocolCode_ != 0 && count <= 7) {
      SimFrame frame;
      frame.id = 0x7DF;
      frame.timeMs = nowMs;
      frame.bytes.push_back(uint8_t(count));
      frame.bytes.insert(frame.bytes.end(), request.begin(), request.end());
      // CAN frames go out at full length, with zeros after the data.
      frame.bytes.resize(8, 0x00);
      vehicle_.Transmit(frame, nowMs);
    }
    // Set even when nothing went to the vehicle; Poll then answers with a count of 0.
    answerDueMs_ = nowMs + config_.answerWindowMs;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t command = bytes[i];
    commands_.push_back(command);
    switch (command) {
      case 0x02:
        if (config_.acknowledges) Send({0x06}, nowMs);
        requestNext_ = true;
        break;
      case 0x03: Reply(command, kSerialNumber, nowMs); break;
      case 0x04: Reply(command, kVersionNumber, nowMs); break;
      case 0x05: Reply(command, protocolCode_, nowMs); break;
      case 0x06: Reply(command, kChipIdent, nowMs); break;
      case 0x07:
        // The code changes at once, though its reply is due connectMs later.
        protocolCode_ = BusCode();
        Reply(command, protocolCode_, nowMs + config_.connectMs);
        break;
      case 0x08:
        // Replies with the code being given up, before it is cleared.
        Reply(command, protocolCode_, nowMs);
        protocolCode_ = 0;
        break;
      default: break;
    }
  }
}

void SimOzen::Poll(int64_t nowMs) {
  if (answerDueMs_ < 0 || nowMs < answerDueMs_) return;
  std::vector<uint8_t> records;
  SimFrame frame;
  // Asks with the window's end and not with nowMs, so a late Poll collects no more than a punctual
  // one.
  while (vehicle_.Receive(answerDueMs_, frame)) {
    // A record takes 10 bytes, so 25 fit in the 250. Frames beyond that are still taken from the
    // bus, but left out.
    if (!SimIsCan(vehicle_.Bus()) || records.size() + 10 > 250) continue;
    records.push_back(uint8_t(frame.id >> 8));
    records.push_back(uint8_t(frame.id));
    frame.bytes.resize(8, 0x00);
    records.insert(records.end(), frame.bytes.begin(), frame.bytes.end());
  }
  std::vector<uint8_t> reply = {0x02, uint8_t(records.size())};
  reply.insert(reply.end(), records.begin(), records.end());
  Send(reply, answerDueMs_);
  answerDueMs_ = -1;
}
