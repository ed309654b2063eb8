// Blob decoding with every codec id: the first byte names the codec, the
// rest is the stored blob. A decoder stays within its limit, and whatever it
// gives back encodes and decodes to itself; the rest as plain bytes survives
// an encode and decode too.
#include "FuzzCommon.h"
#include "foundation/YBlobCodec.h"

namespace {

// What the callers that know no decoded size allow a blob.
const size_t kLimit = 1 << 20;

void CheckRoundTrip(const uint8_t* bytes, size_t size, YCodecId codec) {
  uint8_t* encoded = nullptr;
  size_t encodedSize = 0;
  FUZZ_CHECK(YEncodeBlob(bytes, size, &encoded, &encodedSize, codec) == YSTATUS_SUCCESS);
  FUZZ_CHECK(encoded && encodedSize <= YCodecEncodedBound(codec, size));
  uint8_t* decoded = nullptr;
  size_t decodedSize = 0;
  FUZZ_CHECK(YDecodeBlob(encoded, encodedSize, &decoded, &decodedSize, codec, size) == YSTATUS_SUCCESS);
  FUZZ_CHECK(decodedSize == size && (size == 0 || std::memcmp(decoded, bytes, size) == 0));
  YFreeBlob(decoded);
  if (size > 0) {
    // One byte less than the blob holds is refused.
    FUZZ_CHECK(YDecodeBlob(encoded, encodedSize, &decoded, &decodedSize, codec, size - 1) != YSTATUS_SUCCESS);
    FUZZ_CHECK(!decoded && decodedSize == 0);
  }
  YFreeBlob(encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const YCodecId codec = data[0];
  const uint8_t* blob = data + 1;
  const size_t blobSize = size - 1;

  uint8_t* decoded = nullptr;
  size_t decodedSize = 0;
  const YStatus status = YDecodeBlob(blob, blobSize, &decoded, &decodedSize, codec, kLimit);
  if (!YIsCodec(codec)) {
    FUZZ_CHECK(status == YSTATUS_CODEC_UNKNOWN && !decoded);
    return 0;
  }
  if (status != YSTATUS_SUCCESS) {
    FUZZ_CHECK(!decoded && decodedSize == 0);
  } else {
    FUZZ_CHECK(decoded && decodedSize <= kLimit);
    CheckRoundTrip(decoded, decodedSize, codec);
  }
  YFreeBlob(decoded);
  CheckRoundTrip(blob, blobSize, codec);
  return 0;
}
