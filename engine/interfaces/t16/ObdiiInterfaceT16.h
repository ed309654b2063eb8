#pragma once
// The driver of the T16 vehicle interface on a serial port and of its USB
// variant, the T21, on the T21 USB HID port. The interface takes fixed-size
// binary frames (T16Frame.h): the driver initialises the vehicle protocol by
// sending a first request through it, sends OBD-II requests and turns its
// response frames into messages.
#include <cstdint>

#include "engine/ObdiiInterface.h"
#include "engine/interfaces/t16/T16Frame.h"
#include "foundation/YArrayString.h"

class ObdiiInterfaceT16 : public ObdiiInterface {
 public:
  explicit ObdiiInterfaceT16(const char* interfaceName, ObdiiDataPort* port = nullptr);
  ~ObdiiInterfaceT16() override;

  ObdiiStatus OpenConnection(ObdiiProtocol protocol) override { return T16OpenConnection(protocol); }
  ObdiiStatus CloseConnection() override { return T16CloseConnection(); }
  ObdiiProtocol GetProtocol() override { return protocol_; }
  ObdiiStatus PingInterface() override;
  ObdiiStatus ReEstablishVehicleCommunications() override { return EstablishConnection(GetProtocol()); }
  ObdiiInterfaceType GetInterfaceType() override { return OBDII_INTERFACE_T16; }
  bool RealSendObdiiMessage(const ObdiiMessage& message) override { return T16SendMessage(message); }
  bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) override { return T16ReceiveMessage(timeoutMs); }
  void DiscardPendingInput() override;

  // Frame layer: 1 done, 0 failed.
  int T16SendRequestMessage(uint8_t command, uint8_t byteCount, const uint8_t* data, bool withCount);
  // On success `command` is the response command and `data` its 11 data
  // bytes; for an error response data[0] is the error code. A sum-check
  // error report resends the last request, at most kMaxSumCheckResends
  // times in a row.
  int T16ReceiveResponseMessage(uint8_t& command, uint8_t data[14], uint32_t timeoutMs);

  // Interface and protocol.
  int T16GetBatteryVoltage(double* volts);
  int T16IsInterfaceConnected() { return T16GetBatteryVoltage(nullptr); }
  int T16InitializeInterfaceJ1850_VPW();
  int T16InitializeInterfaceJ1850_PWM();
  int T16InitializeInterfaceISO_9141_2();
  int T16InitializeInterfaceKWPSlow();
  int T16InitializeInterfaceKWPFast();
  int T16InitializeInterfaceFromHint(ObdiiProtocol protocol);
  ObdiiProtocol T16InitializeInterface(ObdiiProtocol hint);
  int T16DetectBaudRate();
  ObdiiStatus EstablishConnection(ObdiiProtocol hint);
  // Tests one destination address; option 0 is left as it was.
  ObdiiStatus DetectT16(uint32_t destinationAddress);
  ObdiiStatus T16SearchInterface();
  ObdiiStatus T16OpenConnection(ObdiiProtocol hint);
  ObdiiStatus T16CloseConnection();
  int T16SendMessage(const ObdiiMessage& message);
  int T16ReceiveMessage(uint32_t timeoutMs);

  uint8_t GetLastErrorVersion() const { return lastErrorVersion_; }
  uint8_t GetLastErrorCode() const { return lastErrorCode_; }
  uint8_t GetLastInterfaceCapabilities() const { return lastCapabilities_; }

  // Resends after the interface reported a bad sum check in a request; one
  // more such report fails the receive.
  static constexpr uint32_t kMaxSumCheckResends = 3;
  // After the first byte of a response, the rest may take this much longer.
  static constexpr uint32_t kPartialResponseExtraMs = 2000;
  static constexpr uint8_t kDefaultDestination = 34;

 protected:
  // What the search tries, and how it opens a port. Tests put simulated
  // interfaces behind these.
  virtual ObdiiDataPort* OpenUsbPort();
  virtual YArrayString ListSerialPorts();
  virtual ObdiiDataPort* OpenSerialPort(const char* name);

 private:
  uint8_t DestinationAddress() const;
  double ReadDestinationOption() const;
  void WriteDestinationOption(double value);
  bool IsUsb() const;
  bool SetSerialRate(uint32_t rate);
  void DropStaleFrames();
  bool ReadFrame(uint8_t* frame, uint32_t size, uint32_t timeoutMs);
  int Initialize(const char* name, uint8_t command, const uint8_t* data, uint8_t count, uint32_t waitMs,
                 uint8_t success, uint8_t alternative);
  bool TrySerialPort(const YString& name);
  void ReportInterface(bool found);
  void DumpRequestMessage(const uint8_t* frame, bool withCount) const;
  void DumpResponseMessage(const uint8_t* frame) const;
  void DumpErrorResponseMessage(const uint8_t* frame) const;

  ObdiiProtocol protocol_;
  uint8_t lastErrorVersion_;
  uint8_t lastCapabilities_;
  uint8_t lastErrorCode_;
  uint8_t lastCommand_;
  uint8_t lastByteCount_;
  uint8_t lastData_[T16_MAX_REQUEST_DATA];
  bool lastWithCount_;
};

// Registers the driver for the interface type "T16".
void ObdiiInstallT16Driver();
