// HID report descriptors and sysfs uevent texts: the report lengths read
// from a descriptor are those of whole reports (at least the id byte and
// one payload byte), and the ids read from a uevent are 16-bit.
#include <string>

#include "FuzzCommon.h"
#include "engine/ports/ObdiiHidrawBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ObdiiHidReportLengths lengths;
  if (ObdiiHidReportLengthsFromDescriptor(data, uint32_t(size), lengths)) {
    FUZZ_CHECK(lengths.input >= 2 && lengths.output >= 2);
    FUZZ_CHECK(lengths.input <= 4097 && lengths.output <= 4097);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  uint16_t vendor = 0, product = 0;
  ObdiiParseHidUevent(text.c_str(), vendor, product);
  return 0;
}
