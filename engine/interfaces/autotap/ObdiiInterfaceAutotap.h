#pragma once
// The driver of the Autotap (VIA LDV) adapter on a serial port. It speaks LDV
// frames: start byte $01, command length and bytes, data length and bytes,
// and a checksum (the sum of every byte before it). The adapter finds the
// vehicle's protocol itself after a reboot; the driver waits for that, then
// raises the link to 115200 baud and sends requests as functionally or
// physically addressed messages. CAN answers arrive as single frames with
// their PCI byte and are joined here.
#include <cstdint>

#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiInterface.h"
#include "foundation/YArrayString.h"

class ObdiiDataPortRs232Posix;

class ObdiiInterfaceAutotap : public ObdiiInterface {
 public:
  explicit ObdiiInterfaceAutotap(const char* interfaceName, ObdiiDataPort* port = nullptr);
  ~ObdiiInterfaceAutotap() override;

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override { return AutotapOpenConnection(protocol); }
  ObdiiStatus CloseConnection() override { return AutotapCloseConnection(); }
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override;
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_AUTOTAP; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override { return AutotapSendMessage(message); }
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override { return AutotapReceiveMessage(timeoutMs); }
  void DiscardPendingInput() override;

  ObdiiStatus AutotapOpenConnection(ObdiiProtocol protocol);
  ObdiiStatus AutotapCloseConnection();
  bool AutotapSendMessage(const ObdiiMessage& message);
  bool AutotapReceiveMessage(uint32_t timeoutMs) { return ReceiveAllObdiiMessages(timeoutMs); }
  bool ReceiveAllObdiiMessages(uint32_t timeoutMs);

  // Frames. A part holds at most 255 bytes: the length is one byte.
  static constexpr uint32_t kMaxPartBytes = 255;
  bool AutotapSendLDVMessage(uint32_t commandLength, const uint8_t* command, uint32_t dataLength, const uint8_t* data);
  // The buffers hold kMaxPartBytes bytes each.
  bool AutotapReceiveLDVMessage(uint32_t& commandLength, uint8_t* command, uint32_t& dataLength, uint8_t* data,
                                uint32_t timeoutMs);
  bool ReceiveLDVMessageResponse(uint8_t code, uint32_t& commandLength, uint8_t* command, uint32_t& dataLength,
                                 uint8_t* data, uint32_t timeoutMs);
  static uint8_t AutotapComputeChecksum(const uint8_t* frame, uint32_t count);
  static bool AutotapIsValidChecksum(const uint8_t* frame, uint32_t count);

  // Commands.
  bool RequestFirmwareVersion(uint8_t* major, uint16_t* minor);
  bool RequestFirmwareDate(uint8_t date[3]);
  bool RequestLDVModelNumber();
  bool RequestCurrentProtocol();
  bool RequestVIASerialNumber();
  bool ReadBaudRateDivisor(uint16_t divisor);
  bool GetInterfaceSupportedByVehicle();
  bool RebootLDV();
  bool RebootLDVExtended(uint8_t mode);
  bool SetCanPciByteRemoval(bool remove);
  bool IsInterfaceConnected() { return RequestFirmwareVersion(nullptr, nullptr); }

  // Connection.
  bool DetectBaudRate();
  ObdiiProtocol AutotapInitializeInterface();
  ObdiiStatus EstablishConnection(ObdiiProtocol protocol);
  ObdiiStatus SearchSerialPorts();
  uint32_t ProcessReceivedDataBytesIso15765(const uint8_t* bytes, uint32_t count);

  // What the adapter told about itself.
  uint8_t GetFirmwareMajor() const { return firmwareMajor_; }
  const char* GetModelNumber() const { return modelNumber_; }
  const char* GetSerialNumber() const { return serialNumber_; }

  // The adapter's protocol code as a protocol: 0 for the codes of no
  // protocol, `current` for codes beyond the table.
  static ObdiiProtocol ProtocolOfCode(uint8_t code, ObdiiProtocol current);

 protected:
  // The serial devices the port search tries, and how one is opened.
  virtual YArrayString ListSerialPorts();
  virtual ObdiiDataPort* OpenSerialPort(const char* name);

 private:
  void Reset();
  ObdiiDataPortRs232Posix* SerialPort() const;
  bool SetRate(uint32_t rate);
  void ReportInterface(bool found);
  void DumpLDVMessage(const char* direction, const uint8_t* frame, uint32_t count) const;
  // Sends a command with an empty data part and waits for its response.
  bool Exchange(const uint8_t* command, uint32_t commandLength, uint32_t timeoutMs, uint32_t& responseLength,
                uint8_t* response);
  bool ReadByteBefore(uint8_t& byte, YStopwatch& watch, uint32_t limitMs);

  ObdiiProtocol protocol_;
  uint8_t firmwareMajor_;
  uint16_t firmwareMinor_;
  uint8_t firmwareDate_[3];
  char modelNumber_[256];
  char serialNumber_[256];
  uint8_t interfaceSupported_;
  ObdiiProtocol currentProtocol_;
  ObdiiCanFrameHelper joiner_;
};

// Registers the driver for the interface type "Autotap".
void ObdiiInstallAutotapDriver();
