/*
 * Plays back canned vehicle answers. A send looks the message's data bytes up among the scripted
 * replies and queues the answers of the match; each receive then hands one queued message to the
 * base class, oldest first.
 */
#include "support/ScriptedInterface.h"

#include "foundation/YTime.h"

ScriptedInterface::ScriptedInterface(ObdiiProtocol protocol, ObdiiContext* context)
    : ObdiiInterface("Scripted"), protocol_(protocol) {
  SetContext(context);
}

ObdiiMessage ScriptedInterface::Answer(uint32_t ecu, const std::vector<uint8_t>& data, bool mixedMode) const {
  ObdiiMessage message;
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  if (physical == OBDII_PHYSICAL_ISO15765_11BIT) {
    // The identifier goes into the last two bytes, high byte first: 0x7E8 gives 00 00 07 E8.
    const uint8_t header[4] = {0, 0, uint8_t(ecu >> 8), uint8_t(ecu)};
    message.SetHeaderBytes(4, header);
  } else {
    const uint8_t header[3] = {0x41, 0xF1, uint8_t(ecu)};
    message.SetHeaderBytes(3, header);
  }
  message.SetDataBytes(uint32_t(data.size()), data.data());
  message.SetProtocol(protocol_);
  message.SetMixedMode(mixedMode);
  return message;
}

bool ScriptedInterface::RealSendObdiiMessage(const ObdiiMessage& message) {
  sent_.push_back(message);
  sentExpectedCounts_.push_back(GetExpectedResponseCount());
  const std::vector<uint8_t> data(message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
  // The first match wins, so a later reply scripted for the same request has no effect. An
  // unmatched request still counts as sent and queues nothing.
  for (const Reply& reply : replies_) {
    if (reply.request == data) {
      queue_.insert(queue_.end(), reply.answers.begin(), reply.answers.end());
      break;
    }
  }
  return true;
}

bool ScriptedInterface::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  if (queue_.empty()) {
    YSleep(timeoutMs);
    return false;
  }
  OnMessageReceived(queue_.front());
  queue_.erase(queue_.begin());
  return true;
}
