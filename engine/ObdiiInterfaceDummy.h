#pragma once
// The simulated interface "DUMMY": a connection without interface hardware.
// It has no protocol, so every message is refused before it could go out,
// and it never receives anything; the vehicle ping treats it as reachable.
#include "engine/ObdiiInterface.h"

class ObdiiInterfaceDummy : public ObdiiInterface {
 public:
  ObdiiInterfaceDummy() = default;

  ObdiiStatus OpenConnection(ObdiiProtocol) override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus CloseConnection() override { return OBDII_STATUS_SUCCESS; }
  ObdiiProtocol GetProtocol() override { return OBDII_PROTOCOL_NONE; }
  ObdiiStatus PingInterface() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus ReEstablishVehicleCommunications() override { return OBDII_STATUS_SUCCESS; }
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_DUMMY; }
  bool RealSendObdiiMessage(const ObdiiMessage&) override { return false; }
  bool RealReceivePendingObdiiMessages(uint32_t) override { return false; }
  void DiscardPendingInput() override {}
};
