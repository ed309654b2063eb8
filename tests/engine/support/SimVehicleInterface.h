#pragma once
// A vehicle interface wired straight to the simulated vehicle, with no
// adapter in between: requests become bus frames, the vehicle's frames
// become messages (CAN frames joined by the engine's frame joiner, with the
// flow control a long answer needs). Time is the monotonic clock, so tests
// that install a virtual clock run every wait in virtual time.
#include <cstdint>
#include <vector>

#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiInterface.h"
#include "simulator/SimVehicle.h"

class SimVehicleInterface : public ObdiiInterface {
 public:
  SimVehicleInterface(SimVehicle& vehicle, ObdiiContext* context);

  // The OBD-II protocol of a simulated bus.
  static ObdiiProtocol ProtocolOf(SimBus bus);

  // Connects with the vehicle's protocol when the hint allows it (110 when
  // not); on K-line this is the bus initialisation.
  ObdiiStatus OpenConnection(ObdiiProtocol hint) override;
  ObdiiStatus CloseConnection() override;
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus ReEstablishVehicleCommunications() override;
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  // Drops the frames on the bus by now and the partial messages; first
  // frames still get their flow control, as an adapter sends it on arrival.
  void DiscardPendingInput() override;

  // Every message that reached the bus, with its header, in order.
  const std::vector<ObdiiMessage>& Sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }

 private:
  uint32_t Deliver(const SimFrame& frame);
  void AnswerFirstFrame(const SimFrame& frame);

  SimVehicle& vehicle_;
  ObdiiProtocol protocol_;
  ObdiiCanFrameHelper joiner_;
  std::vector<ObdiiMessage> sent_;
};
