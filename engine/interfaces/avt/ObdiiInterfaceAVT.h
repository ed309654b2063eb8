#pragma once
// The driver of the AVT838 and AVT841 serial adapters, on SAE J1850 VPW. The
// adapter speaks packets: a header byte whose high nibble is the packet type
// and whose low nibble counts the bytes that follow ($11 and $12 announce a
// count in one or two more bytes). A vehicle message travels as packet type
// 0 and carries at most 15 bytes, header and data together.
#include <cstdint>

#include "engine/ObdiiInterface.h"
#include "foundation/YArrayString.h"

class ObdiiInterfaceAVT : public ObdiiInterface {
 public:
  ObdiiInterfaceAVT(int32_t model, const char* interfaceName, ObdiiDataPort* port = nullptr);
  ~ObdiiInterfaceAVT() override;

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override;
  ObdiiStatus CloseConnection() override;
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override { return EstablishConnection(GetProtocol()); }
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_AVT; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  void DiscardPendingInput() override;

  static constexpr uint32_t kMaxVehicleMessageBytes = 15;
  // A received packet, header included, is kept in this many bytes.
  static constexpr uint32_t kPacketBufferBytes = 256;

  int32_t GetModel() const { return model_; }

  bool SendAVTPacket(uint32_t length, const uint8_t* bytes);
  // The whole packet, header included, into `buffer` of kPacketBufferBytes.
  bool ReceiveAVTPacket(uint32_t& count, uint8_t* buffer, uint32_t timeoutMs);
  bool RestartInterface();
  bool RequestOperatingMode(uint8_t& mode);
  bool SwitchOperatingMode(uint8_t mode);
  bool EnableTransmitAcknowledgements(bool enable);
  bool SendVehicleMessage(uint32_t length, const uint8_t* bytes);
  // The message bytes (after header and status); 0 on failure.
  uint32_t ReceiveVehicleMessage(uint32_t size, uint8_t* buffer, uint32_t timeoutMs);
  bool IsInterfaceConnected();
  bool DetectBaudRate();
  ObdiiProtocol InitializeInterface();
  bool TryToConnectOnProtocol(ObdiiProtocol protocol);
  bool TryMode01Pid00(ObdiiProtocol protocol);
  bool IsValidMode01Pid00MsgReply(ObdiiProtocol protocol, uint32_t length, const uint8_t* bytes) const;
  ObdiiStatus EstablishConnection(ObdiiProtocol protocol);
  ObdiiStatus SearchSerialPorts();

 protected:
  virtual YArrayString ListSerialPorts();
  virtual ObdiiDataPort* OpenSerialPort(const char* name);

 private:
  // Sends a command packet and takes one reply that must match `expected`
  // in length and in every byte but those marked `any`.
  bool Exchange(const uint8_t* packet, uint32_t length, const uint8_t* expected, uint32_t expectedLength,
                uint32_t anyMask, uint8_t* reply = nullptr);
  void ReportInterface(bool found);

  ObdiiProtocol protocol_;
  int32_t model_;
};

// Registers the driver for the interface types "AVT838" and "AVT841".
void ObdiiInstallAVTDriver();
