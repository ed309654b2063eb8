// KSN stream decoding: the input is one selector byte (bit 0: a fast
// download is running; bits 1-7: the size of the pieces the rest arrives
// in) and then the bytes the modules send.
#include "FuzzCommon.h"
#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiKsnStream.h"

namespace {

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_INTERNALS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t selector = input.Byte();
  const size_t piece = (selector >> 1) + 1;
  ObdiiKsnStream stream;
  size_t frames = 0;
  stream.SetFrameHandler([&] {
    ++frames;
    FUZZ_CHECK(!stream.GetRecords().empty());
    for (const ObdiiKsnSensorRecord& record : stream.GetRecords()) {
      FUZZ_CHECK(record.address <= 0xFFF && record.instance <= 0x3F && record.data <= 0xFFF);
      FUZZ_CHECK(stream.FindRecord(record.address, record.instance) != nullptr);
    }
  });
  if (selector & 1) stream.StartImport();
  size_t fed = 0;
  while (input.Remaining() > 0) {
    const std::vector<uint8_t> bytes = input.Bytes(piece);
    stream.Feed(bytes.data(), static_cast<uint32_t>(bytes.size()));
    fed += bytes.size();
  }
  // A frame takes at least 7 bytes.
  FUZZ_CHECK(frames <= fed / 7);
  FUZZ_CHECK((selector & 1) || stream.IsImportDone());
  return 0;
}
