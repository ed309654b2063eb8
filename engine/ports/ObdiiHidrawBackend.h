#pragma once
// HID devices through Linux hidraw: the devices are listed from
// /sys/class/hidraw/*/device/uevent (the HID_ID line), opened as
// /dev/hidrawN, and their report lengths read from the report descriptor.
#include "engine/ports/ObdiiHidBackend.h"

class ObdiiHidrawBackend : public ObdiiHidBackend {
 public:
  explicit ObdiiHidrawBackend(const char* classFolder = "/sys/class/hidraw", const char* deviceFolder = "/dev");
  ~ObdiiHidrawBackend() override;

  std::vector<ObdiiHidDevice> ListDevices() override;
  bool Open(const YString& name, uint16_t& vendorId, uint16_t& productId, ObdiiHidReportLengths& lengths) override;
  void Close() override;
  int32_t ReadReport(uint8_t* buffer, uint32_t size) override;
  int32_t WriteReport(const uint8_t* report, uint32_t size, uint32_t timeoutMs) override;

 private:
  YString classFolder_;
  YString deviceFolder_;
  int fd_;
};

// The vendor and product id of a uevent text's "HID_ID=bus:vendor:product"
// line; false when it has none or it does not read.
bool ObdiiParseHidUevent(const char* text, uint16_t& vendorId, uint16_t& productId);

// Input and output report lengths (largest report, plus the report-id
// byte) from a HID report descriptor; false when it holds no input or no
// output report or does not read.
bool ObdiiHidReportLengthsFromDescriptor(const uint8_t* descriptor, uint32_t size, ObdiiHidReportLengths& out);
