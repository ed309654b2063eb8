// Pass-thru device files: the input is the file's text. A file that is
// accepted names a device, its vendor and its library within the limits, and
// an API generation the driver serves.
#include "FuzzCommon.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ObdiiJ2534Device device;
  YString error;
  const bool accepted = ObdiiParseJ2534DeviceFile(reinterpret_cast<const char*>(data), size, device, error);
  if (!accepted) {
    FUZZ_CHECK(!error.IsEmpty());
    return 0;
  }
  FUZZ_CHECK(!device.name.IsEmpty() && device.name.Length() <= 256);
  FUZZ_CHECK(!device.vendor.IsEmpty() && device.vendor.Length() <= 256);
  FUZZ_CHECK(!device.library.IsEmpty());
  FUZZ_CHECK(device.apiVersion == OBDII_J2534_API_0202 || device.apiVersion == OBDII_J2534_API_0404);
  FUZZ_CHECK(device.protocols.GetCount() <= 20);
  return 0;
}
