#pragma once
// The system side of a USB HID device as the T21 port needs it: listing the
// HID devices with their vendor and product ids, opening one, and moving
// whole reports. The Linux form reads hidraw; tests put a fake behind it.
#include <cstdint>
#include <vector>

#include "foundation/YString.h"

struct ObdiiHidDevice {
  YString name;  // what Open takes ("hidraw0")
  uint16_t vendorId = 0;
  uint16_t productId = 0;
};

// Report lengths counted as the port's report layout counts them: with the
// report-id byte in front.
struct ObdiiHidReportLengths {
  uint32_t input = 0;
  uint32_t output = 0;
  // True when the device numbers its reports, so that the system's reads
  // already carry the report id.
  bool numbered = false;
};

class ObdiiHidBackend {
 public:
  virtual ~ObdiiHidBackend() = default;

  virtual std::vector<ObdiiHidDevice> ListDevices() = 0;
  // Opens the device and reads its ids and report lengths; false when it
  // cannot be opened or its ids cannot be read.
  virtual bool Open(const YString& name, uint16_t& vendorId, uint16_t& productId,
                    ObdiiHidReportLengths& lengths) = 0;
  virtual void Close() = 0;
  // One input report as the system hands it over, without waiting: its
  // length, 0 when none is pending, -1 on an error. At most `size` bytes
  // are stored.
  virtual int32_t ReadReport(uint8_t* buffer, uint32_t size) = 0;
  // One output report (report id first); the bytes written, -1 on an
  // error or when the device is not ready within timeoutMs.
  virtual int32_t WriteReport(const uint8_t* report, uint32_t size, uint32_t timeoutMs) = 0;
};
