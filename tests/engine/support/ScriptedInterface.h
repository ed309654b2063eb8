#pragma once
// A vehicle interface that answers from a script: each request whose data
// bytes equal a scripted request gets the scripted answers. For links and
// frame kinds the simulated vehicle does not have (J1850 PWM, raw CAN
// frames). Every wait runs on the monotonic clock, so a virtual clock makes
// time-outs instant.
#include <cstdint>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterface.h"
#include "foundation/YTime.h"

class ScriptedInterface : public ObdiiInterface {
 public:
  struct Reply {
    std::vector<uint8_t> request;
    std::vector<ObdiiMessage> answers;
  };

  ScriptedInterface(ObdiiProtocol protocol, ObdiiContext* context);

  // An answer from `ecu` with the header of the interface's protocol.
  ObdiiMessage Answer(uint32_t ecu, const std::vector<uint8_t>& data, bool mixedMode = false) const;
  void Script(const std::vector<uint8_t>& request, const std::vector<ObdiiMessage>& answers) {
    replies_.push_back({request, answers});
  }

  ObdiiStatus OpenConnection(ObdiiProtocol) override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus CloseConnection() override { return OBDII_STATUS_SUCCESS; }
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus ReEstablishVehicleCommunications() override { return OBDII_STATUS_SUCCESS; }
  // Raw-frame filters are accepted, as by an adapter that passes raw frames.
  ObdiiStatus SetPassFilterMixedMode(uint32_t, uint32_t) override { return OBDII_STATUS_SUCCESS; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  void DiscardPendingInput() override { queue_.clear(); }

  // Every message sent, with the expected response count it went out with.
  const std::vector<ObdiiMessage>& Sent() const { return sent_; }
  const std::vector<int32_t>& SentExpectedCounts() const { return sentExpectedCounts_; }

 private:
  ObdiiProtocol protocol_;
  std::vector<Reply> replies_;
  std::vector<ObdiiMessage> queue_;
  std::vector<ObdiiMessage> sent_;
  std::vector<int32_t> sentExpectedCounts_;
};

// An engine context whose open link is a scripted interface, on a virtual clock.
struct ScriptedBench {
  explicit ScriptedBench(ObdiiProtocol protocol = OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500)
      : clock(1000), link(protocol, &context) {
    context.SetObdiiLink(&link);
  }
  ~ScriptedBench() { context.SetObdiiLink(nullptr); }

  YVirtualClock clock;
  ObdiiContext context;
  ScriptedInterface link;
};
