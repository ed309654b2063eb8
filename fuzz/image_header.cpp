// The image header reader on any bytes: it reads nothing past them (it gets
// a copy of exactly the input), a size it reads is never empty, and bytes
// after a header it read change nothing, since every format's size lies at
// the front or where the front points.
#include "FuzzCommon.h"
#include "foundation/YImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  YImageSize read;
  if (!YReadImageSize(copy.get(), size, read)) return 0;
  FUZZ_CHECK(read.width > 0 && read.height > 0);
  std::vector<uint8_t> longer(data, data + size);
  longer.push_back(0);
  YImageSize again;
  FUZZ_CHECK(YReadImageSize(longer.data(), longer.size(), again));
  FUZZ_CHECK(again.width == read.width && again.height == read.height);
  return 0;
}
