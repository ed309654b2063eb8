#pragma once
// The T21 interface, a USB HID device (vendor 0x1808, product 0x5555): the
// port exchanges whole reports with it. Byte 0 of every report is the
// report id (0 when writing); the driver's bytes are the rest. A read never
// waits: it takes a report only when the device has already sent one. A
// write waits at most 50 ms.
#include <cstdint>
#include <memory>

#include "engine/ObdiiDataPort.h"
#include "engine/ports/ObdiiHidBackend.h"

class ObdiiDataPortT21UsbHid : public ObdiiDataPort {
 public:
  static constexpr uint16_t kVendorId = 0x1808;
  static constexpr uint16_t kProductId = 0x5555;
  static constexpr uint32_t kMaxReportLength = 256;
  static constexpr uint32_t kWriteWaitMs = 50;

  // Without a backend the port reaches the device through hidraw.
  explicit ObdiiDataPortT21UsbHid(std::unique_ptr<ObdiiHidBackend> backend = nullptr);
  ~ObdiiDataPortT21UsbHid() override;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_T21_USB_HID; }
  YString GetPortName() const override { return "USB"; }
  YString GetPortIdentifier() const override { return "T21-USB-HID"; }

  bool ReadByte(uint8_t& byte) override;
  bool WriteByte(uint8_t byte) override;
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override { return ReadReport(buffer, size, count); }
  bool WriteBuffer(const void* buffer, uint32_t size) override { return WriteReport(buffer, size); }
  bool Purge() override;

  // Opens the first T21 among the HID devices; false when none is present.
  bool Open();
  bool Close();
  // The payload of one input report: at most size bytes, and never more
  // than the report holds.
  bool ReadReport(void* buffer, uint32_t size, uint32_t& count);
  // One output report carrying the bytes; false when they do not fit.
  bool WriteReport(const void* buffer, uint32_t size);

  const YString& GetDevicePath() const { return devicePath_; }
  const ObdiiHidReportLengths& GetReportLengths() const { return lengths_; }

 private:
  std::unique_ptr<ObdiiHidBackend> backend_;
  YString devicePath_;  // empty while closed
  ObdiiHidReportLengths lengths_;
};

// A new opened T21 port, or null when no T21 is present.
ObdiiDataPortT21UsbHid* ObdiiOpenT21UsbHidDataPort(std::unique_ptr<ObdiiHidBackend> backend = nullptr);
