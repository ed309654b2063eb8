// Hexadecimal, base32 and Base64 text: the first byte picks the codec, the
// rest is the text. A decoder writes no more than its capacity and refuses
// text whose bytes do not fit; what it decodes encodes and decodes to itself,
// and the rest as plain bytes survives an encode and decode too.
#include "FuzzCommon.h"
#include "foundation/YTextCodec.h"

namespace {

struct TextCodec {
  size_t (*encodedSize)(size_t);
  size_t (*decodedSize)(size_t);
  size_t (*encode)(const uint8_t*, size_t, char*);
  bool (*decode)(const char*, size_t, uint8_t*, size_t, size_t*);
};

const TextCodec kCodecs[] = {
    {YHexEncodedSize, YHexDecodedSize, YHexEncode, YHexDecode},
    {YBase32EncodedSize, YBase32DecodedSize, YBase32Encode, YBase32Decode},
    {YBase64EncodedSize, YBase64DecodedSize, YBase64Encode, YBase64Decode},
};

// Decodes into a block of exactly `capacity` bytes, so that a write past it
// is an overflow the sanitizer sees.
bool Decode(const TextCodec& codec, const std::string& text, size_t capacity, std::vector<uint8_t>& bytes) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[capacity ? capacity : 1]);
  size_t written = SIZE_MAX;
  const bool ok = codec.decode(text.data(), text.size(), block.get(), capacity, &written);
  if (!ok) {
    FUZZ_CHECK(written == 0);
    return false;
  }
  FUZZ_CHECK(written <= capacity);
  bytes.assign(block.get(), block.get() + written);
  return true;
}

std::string Encode(const TextCodec& codec, const std::vector<uint8_t>& bytes) {
  const size_t length = codec.encodedSize(bytes.size());
  std::unique_ptr<char[]> text(new char[length ? length : 1]);
  FUZZ_CHECK(codec.encode(bytes.data(), bytes.size(), text.get()) == length);
  return std::string(text.get(), length);
}

void CheckRoundTrip(const TextCodec& codec, const std::vector<uint8_t>& bytes) {
  const std::string text = Encode(codec, bytes);
  FUZZ_CHECK(codec.decodedSize(text.size()) >= bytes.size());
  std::vector<uint8_t> back;
  FUZZ_CHECK(Decode(codec, text, codec.decodedSize(text.size()), back));
  FUZZ_CHECK(back == bytes);
  if (!bytes.empty()) FUZZ_CHECK(!Decode(codec, text, bytes.size() - 1, back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const TextCodec& codec = kCodecs[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<uint8_t> bytes;
  if (Decode(codec, text, codec.decodedSize(text.size()), bytes)) {
    CheckRoundTrip(codec, bytes);
    if (!bytes.empty()) {
      std::vector<uint8_t> shorter;
      FUZZ_CHECK(!Decode(codec, text, bytes.size() - 1, shorter));
    }
  }
  CheckRoundTrip(codec, std::vector<uint8_t>(text.begin(), text.end()));
  return 0;
}
