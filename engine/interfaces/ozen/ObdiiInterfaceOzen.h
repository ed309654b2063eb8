#pragma once
// The driver of adapters built on the Ozen OBD-II chip, at 9600 baud. The
// driver sends one command byte and the chip answers with the byte again and
// a 16-bit value. The chip finds the vehicle's protocol itself; requests
// carry only the request bytes (the chip adds the header), so only
// functional requests go out. Answers come in fixed-size records; CAN
// answers are raw frames, joined here.
#include <cstdint>

#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiInterface.h"
#include "foundation/YArrayString.h"

class ObdiiInterfaceOzen : public ObdiiInterface {
 public:
  explicit ObdiiInterfaceOzen(const char* interfaceName, ObdiiDataPort* port = nullptr);
  ~ObdiiInterfaceOzen() override;

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override;
  ObdiiStatus CloseConnection() override;
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override { return InitializeInterface(protocol_); }
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_OZEN; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override;
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override;
  void DiscardPendingInput() override;

  // The request bytes go out after the chip's acknowledgement, which counts
  // them in one byte: a longer request is refused.
  static constexpr uint32_t kMaxRequestBytes = 255;
  static constexpr uint8_t kAck = 0x06;

  bool OzenSendRequest(const uint8_t* bytes, uint32_t length, bool waitForAck, uint32_t ackTimeoutMs);
  // Reads until the buffer is full or the chip falls silent; returns the
  // number of bytes read.
  uint32_t OzenReceiveResponse(uint8_t* buffer, uint32_t size, uint32_t firstByteMs, uint32_t gapMs);
  bool OzenReadSerialNumber();
  bool OzenReadVersionNumber(uint16_t* version);
  bool OzenReadFoundProtocol();
  bool OzenReadChipIdent();
  bool OzenConnectToEcu();
  bool OzenDisconnect();
  bool OzenSendObdiiEobdGenericCommand(const uint8_t* bytes, uint32_t length);
  void OzenMapProtocolCode(uint16_t code);
  ObdiiStatus OzenDetectBaudRate();
  ObdiiStatus TryToConnect(ObdiiProtocol hint);
  ObdiiStatus InitializeInterface(ObdiiProtocol hint);
  ObdiiStatus TryMode01Pid00();
  ObdiiStatus ReceiveMode01Pid00Reply();
  bool IsValidMode01Pid00Reply(const uint8_t* bytes, uint32_t length) const;
  ObdiiStatus SearchSerialPorts();
  // The records of a CAN reply (command byte, count, records).
  uint32_t ProcessReceivedDataBytesIso15765(const uint8_t* reply, uint32_t size);

  uint16_t GetSerialNumber() const { return serialNumber_; }
  uint16_t GetVersionNumber() const { return versionNumber_; }
  uint16_t GetChipIdent() const { return chipIdent_; }

 protected:
  virtual YArrayString ListSerialPorts();
  virtual ObdiiDataPort* OpenSerialPort(const char* name);

 private:
  void Reset();
  // One chip command 03-08: the command byte, then exactly three bytes that
  // repeat it.
  bool ChipCommand(uint8_t command, uint32_t firstByteMs, uint16_t& value);
  bool IsObdiiProtocol() const;
  void ReportInterface(bool found);

  ObdiiProtocol protocol_;
  uint16_t serialNumber_;
  uint16_t versionNumber_;
  uint16_t protocolCode_;
  uint16_t chipIdent_;
  ObdiiCanFrameHelper joiner_;
};

// Registers the driver for the interface type "Ozen".
void ObdiiInstallOzenDriver();
