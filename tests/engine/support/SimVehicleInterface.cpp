/*
 * Translates between engine messages and simulated bus frames. A send turns one request into one
 * frame, checked against the limits of the bus. A receive polls the vehicle and passes each frame
 * to Deliver, which feeds CAN frames to the joiner and turns a line frame directly into a message.
 * OpenConnection comes first, because line messages are stamped with the protocol it stores.
 */
#include "support/SimVehicleInterface.h"

#include <algorithm>

#include "foundation/YTime.h"
#include "simulator/SimIsoTp.h"
#include "simulator/SimLineFraming.h"

namespace {

const uint32_t kCanIdentifierBytes = 2;
const uint32_t kLineHeaderBytes = 3;

}  // namespace

SimVehicleInterface::SimVehicleInterface(SimVehicle& vehicle, ObdiiContext* context)
    : ObdiiInterface("Simulated Vehicle"), vehicle_(vehicle), protocol_(OBDII_PROTOCOL_NONE) {
  SetContext(context);
}

ObdiiProtocol SimVehicleInterface::ProtocolOf(SimBus bus) {
  switch (bus) {
    case SimBus::Can11Bit500: return OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500;
    case SimBus::J1850Vpw: return OBDII_PROTOCOL_OBDII_J1850VPW;
    case SimBus::Iso9141: return OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT;
  }
  return OBDII_PROTOCOL_NONE;
}

ObdiiStatus SimVehicleInterface::OpenConnection(ObdiiProtocol hint) {
  const ObdiiProtocol protocol = ProtocolOf(vehicle_.Bus());
  // A refused hint returns before protocol_ is touched, so an earlier connection's protocol stays
  // in place.
  if (hint != OBDII_PROTOCOL_ALL_OBDII && !ObdiiIsSameProtocolType(hint, protocol)) {
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  protocol_ = protocol;
  return ReEstablishVehicleCommunications();
}

ObdiiStatus SimVehicleInterface::CloseConnection() {
  protocol_ = OBDII_PROTOCOL_NONE;
  joiner_.Clear();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus SimVehicleInterface::ReEstablishVehicleCommunications() {
  if (vehicle_.Bus() == SimBus::Iso9141) vehicle_.InitializeKLine(YTimeGetMonotonicMs());
  return OBDII_STATUS_SUCCESS;
}

bool SimVehicleInterface::RealSendObdiiMessage(const ObdiiMessage& message) {
  const int64_t now = YTimeGetMonotonicMs();
  std::vector<uint8_t> data(message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
  SimFrame frame;
  if (SimIsCan(vehicle_.Bus())) {
    // Requests travel in one single frame.
    if (message.GetHeaderByteCount() != 4 || data.empty() || data.size() > 7) return false;
    // Header bytes 2 and 3 hold the identifier: 00 00 07 E0 gives 0x7E0. The limit of 7 data bytes
    // leaves room for the length byte in an 8-byte CAN frame.
    frame = SimIsoTpSingleFrame(uint32_t(message.GetHeaderByte(2)) << 8 | message.GetHeaderByte(3), data, now);
  } else {
    if (message.GetHeaderByteCount() != kLineHeaderBytes) return false;
    frame.bytes = SimLineFrame(vehicle_.Bus(), message.GetHeaderBytes(), data);
    frame.timeMs = now;
  }
  vehicle_.Transmit(frame, now);
  // Recorded only after the checks, so a rejected message does not show up in Sent().
  sent_.push_back(message);
  return true;
}

uint32_t SimVehicleInterface::Deliver(const SimFrame& frame) {
  if (SimIsCan(vehicle_.Bus())) {
    // The decoder expects the identifier in front of the data, high byte first: 0x7E8 becomes 07
    // E8.
    std::vector<uint8_t> bytes = {uint8_t(frame.id >> 8), uint8_t(frame.id)};
    bytes.insert(bytes.end(), frame.bytes.begin(), frame.bytes.end());
    OBDII_CAN_FRAME decoded;
    if (!ObdiiCanFrameHelper::DecodeCanFrame(bytes.data(), uint32_t(bytes.size()), kCanIdentifierBytes, decoded)) {
      return 0;
    }
    AnswerFirstFrame(frame);
    return joiner_.ProcessCanFrame(decoded, *this);
  }
  const std::vector<uint8_t>& b = frame.bytes;
  // The shortest frame accepted is 5 bytes: three header bytes, one data byte and the check byte.
  // The size test comes first because the check reads the last byte and covers everything before
  // it.
  if (b.size() < kLineHeaderBytes + 2 || SimLineCheck(vehicle_.Bus(), b.data(), b.size() - 1) != b.back()) return 0;
  ObdiiMessage message;
  message.SetHeaderBytes(kLineHeaderBytes, b.data());
  message.SetDataBytes(uint32_t(b.size() - kLineHeaderBytes - 1), b.data() + kLineHeaderBytes);
  message.SetProtocol(protocol_);
  message.SetTimeStamp(YTimeGetLocalMs());
  OnMessageReceived(message);
  return 1;
}

void SimVehicleInterface::AnswerFirstFrame(const SimFrame& frame) {
  // The high half of the first byte is the frame type. The low half is masked off because in a
  // first frame it carries the top bits of the message length.
  if (!SimIsCan(vehicle_.Bus()) || frame.bytes.empty() || (frame.bytes[0] & 0xF0) != OBDII_CAN_PCI_FIRST_FRAME) {
    return;
  }
  // The ECU's request identifier is 8 below its response identifier.
  vehicle_.Transmit(SimIsoTpFlowControl(frame.id - 8, SIM_FC_CONTINUE, 0, 0, frame.timeMs), frame.timeMs);
}

void SimVehicleInterface::DiscardPendingInput() {
  SimFrame frame;
  while (vehicle_.Receive(YTimeGetMonotonicMs(), frame)) AnswerFirstFrame(frame);
  joiner_.Clear();
}

bool SimVehicleInterface::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  const int64_t deadline = YTimeGetMonotonicMs() + timeoutMs;
  for (;;) {
    const int64_t now = YTimeGetMonotonicMs();
    uint32_t count = 0;
    SimFrame frame;
    while (vehicle_.Receive(now, frame)) count += Deliver(frame);
    // Frames that complete no message, such as part of a long answer or one with a wrong check
    // byte, leave the count at 0 and the wait goes on.
    if (count > 0) return true;
    const int64_t next = vehicle_.NextFrameMs();
    // A negative time is taken as no frame to wait for. The rest of the time-out is still slept:
    // at 1000 with a time-out of 50, a frame due at 1060 is past the deadline of 1050, so 50 ms
    // pass before false is returned.
    if (next < 0 || next > deadline) {
      if (deadline > now) YSleep(uint32_t(deadline - now));
      return false;
    }
    // At least 1 ms, so that the clock moves on even when the next frame's time is not later than
    // now; otherwise the loop could spin forever on a virtual clock.
    YSleep(uint32_t(std::max<int64_t>(next - now, 1)));
  }
}
