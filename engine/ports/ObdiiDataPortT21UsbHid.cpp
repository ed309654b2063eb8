/*
 * Exchanges whole HID reports with a T21 through a backend that does the device access. Open goes
 * through the listed devices and keeps the first that opens with the right ids and usable report
 * lengths; the path and lengths it stores are what ReadReport and WriteReport work from. An empty
 * devicePath_ means closed, and both then fail without touching the backend. The report id byte is
 * added and removed here, so callers see only the payload.
 */
#include "engine/ports/ObdiiDataPortT21UsbHid.h"

#include <cstring>

#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiHidrawBackend.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_PORT_BYTES;

}  // namespace

// backend_ is filled in either case, so the other methods use it without a null check.
ObdiiDataPortT21UsbHid::ObdiiDataPortT21UsbHid(std::unique_ptr<ObdiiHidBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<ObdiiHidrawBackend>()) {}

ObdiiDataPortT21UsbHid::~ObdiiDataPortT21UsbHid() { Close(); }

bool ObdiiDataPortT21UsbHid::ReadByte(uint8_t&) {
  ObdiiDebugPrint(kDebug, "T21USBHID: ReadByte() does not work for T21 USB HID data ports.");
  return false;
}

bool ObdiiDataPortT21UsbHid::WriteByte(uint8_t) {
  ObdiiDebugPrint(kDebug, "T21USBHID: WriteByte() does not work for T21 USB HID data ports.");
  return false;
}

// hidraw writes go straight to the device: nothing is buffered to flush.
bool ObdiiDataPortT21UsbHid::Purge() { return !devicePath_.IsEmpty(); }

bool ObdiiDataPortT21UsbHid::Open() {
  // Opening again starts from the closed state, so a failed search leaves no path or lengths of an
  // earlier device behind.
  Close();
  for (const ObdiiHidDevice& device : backend_->ListDevices()) {
    if (device.vendorId != kVendorId || device.productId != kProductId) continue;
    uint16_t vendorId = 0, productId = 0;
    ObdiiHidReportLengths lengths;
    if (!backend_->Open(device.name, vendorId, productId, lengths)) {
      ObdiiDebugPrint(kDebug, "T21USBHID: Failed to open device: %s\n", device.name.c_str());
      continue;
    }
    ObdiiDebugPrint(kDebug, "T21USBHID: Successfully opened device: %s\n", device.name.c_str());
    ObdiiDebugPrint(kDebug, "T21USBHID: HID device Vendor ID: 0x%04X Product ID: 0x%04X\n", vendorId, productId);
    // The listing may be stale: the opened device must carry the ids too,
    // and its reports must fit the report buffer.
    if (vendorId != kVendorId || productId != kProductId || lengths.input < 2 || lengths.output < 2 ||
        lengths.input > kMaxReportLength || lengths.output > kMaxReportLength) {
      backend_->Close();
      continue;
    }
    ObdiiDebugPrint(kDebug, "T21USBHID: Found T21 USB HID device! Device path: %s\n", device.name.c_str());
    ObdiiDebugPrint(kDebug, "T21USBHID: %s%d\n", "Input Report Byte Length: ", int(lengths.input));
    ObdiiDebugPrint(kDebug, "T21USBHID: %s%d\n", "Output Report Byte Length: ", int(lengths.output));
    // The path is stored only after the checks, because a path that is not empty marks the port as
    // open.
    devicePath_ = device.name;
    lengths_ = lengths;
    return true;
  }
  return false;
}

bool ObdiiDataPortT21UsbHid::Close() {
  backend_->Close();
  devicePath_ = "";
  lengths_ = ObdiiHidReportLengths();
  return true;
}

bool ObdiiDataPortT21UsbHid::ReadReport(void* buffer, uint32_t size, uint32_t& count) {
  // Set first, so that each failure below reports no bytes.
  count = 0;
  if (devicePath_.IsEmpty()) return false;
  uint8_t report[kMaxReportLength] = {};
  // Unnumbered reports come from hidraw without their id byte: it goes in
  // front as 0, so that every report has the same layout.
  const uint32_t offset = lengths_.numbered ? 0 : 1;
  // With an input length of 65, an unnumbered report is read as up to 64 bytes from report[1] on,
  // and adding the offset makes the length 65 again. A numbered one is read as 65 bytes from
  // report[0], its own id included.
  const int32_t received = backend_->ReadReport(report + offset, lengths_.input - offset);
  if (received < 0) {
    ObdiiDebugPrint(kDebug, "T21USBHID: ReadFile() failed.\n");
    return false;
  }
  if (received == 0) {
    ObdiiDebugPrint(kDebug, "T21USBHID: ReadBufferWin32() timeout.\n");
    return false;
  }
  const uint32_t length = uint32_t(received) + offset;
  // A report of any other length is dropped whole rather than passed on in part.
  if (length != lengths_.input) {
    ObdiiDebugPrint(kDebug,
                    "T21USBHID: Error: *BytesRead != pCapabilities->InputReportByteLength. *BytesRead = %u "
                    "pCapabilities->InputReportByteLength = %u\n",
                    length, lengths_.input);
    return false;
  }
  ObdiiDebugPrint(kDebug, "T21USBHID: Received HID report. Report ID = %u.\n", report[0]);
  // The id byte is not payload: a report of 65 bytes gives at most 64. A caller with room for 8
  // gets the first 8, and the rest of that report is discarded.
  count = size < length - 1 ? size : length - 1;
  memcpy(buffer, report + 1, count);
  return true;
}

bool ObdiiDataPortT21UsbHid::WriteReport(const void* buffer, uint32_t size) {
  if (devicePath_.IsEmpty()) return false;
  // Open accepts only output lengths of 2 or more, so the subtraction cannot wrap; a length of 65
  // takes up to 64 bytes.
  if (size > lengths_.output - 1) {
    ObdiiDebugPrint(kDebug, "T21USBHID: WriteFile() failed. %u bytes do not fit a report of %u bytes.\n", size,
                    lengths_.output);
    return false;
  }
  // The zeros supply report id 0 and pad a short payload, since the full output length is sent
  // whatever the size.
  uint8_t report[kMaxReportLength] = {};
  memcpy(report + 1, buffer, size);
  const int32_t written = backend_->WriteReport(report, lengths_.output, kWriteWaitMs);
  // The comparison is signed so that a negative result counts as a failure, as a partial write
  // does.
  if (written != int32_t(lengths_.output)) {
    ObdiiDebugPrint(kDebug, "T21USBHID: WriteFile() failed. BytesWritten = %d OutputReportByteLength = %u\n",
                    written, lengths_.output);
    return false;
  }
  return true;
}

ObdiiDataPortT21UsbHid* ObdiiOpenT21UsbHidDataPort(std::unique_ptr<ObdiiHidBackend> backend) {
  auto* port = new ObdiiDataPortT21UsbHid(std::move(backend));
  if (port->Open()) return port;
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: No T21 USB HID device found!\n");
  delete port;
  return nullptr;
}
