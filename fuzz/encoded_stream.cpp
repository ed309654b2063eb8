// Encoded stream reading: the input is a whole file, read through the same
// wrapper that the program's loaders use. What it delivers is bounded by the
// blocks the file can hold and by the total it declares, and written again
// as an encoded stream it reads back unchanged, whatever the codec.
#include "FuzzCommon.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YMemoryStream.h"

namespace {

const YCodecId kCodecs[] = {
    YCODEC_COPY,         YCODEC_SCRAMBLE_B,           YCODEC_BZIP2,
    YCODEC_IDEA,         YCODEC_ZLIB,                 YCODEC_SCRAMBLE_A,
    YCODEC_HEX,          YCODEC_BASE32,               YCODEC_BASE64,
    YCODEC_ZLIB_BASE64,  YCODEC_BZIP2_SCRAMBLE_B_IDEA, YCODEC_ZLIB_SCRAMBLE_B_IDEA,
    YCODEC_BZIP2_SCRAMBLE_A_IDEA, YCODEC_ZLIB_SCRAMBLE_A_IDEA,
};

// Reads until the stream reports anything but success, in pieces of
// changing size so that reads start and end anywhere in a block.
std::vector<uint8_t> ReadAll(YStream& stream) {
  static const int64_t kPieces[] = {1, 7, 4096, 65536, 13};
  std::vector<uint8_t> bytes;
  for (size_t i = 0;; ++i) {
    const int64_t piece = kPieces[i % 5];
    const size_t at = bytes.size();
    bytes.resize(at + size_t(piece));
    int64_t count = 0;
    const YStatus status = stream.Read(bytes.data() + at, piece, count);
    FUZZ_CHECK(count >= 0 && count <= piece);
    bytes.resize(at + size_t(count));
    if (status != YSTATUS_SUCCESS) break;
    FUZZ_CHECK(count > 0);
  }
  return bytes;
}

void CheckRoundTrip(const std::vector<uint8_t>& bytes, YCodecId codec) {
  YMemoryStream file;
  FUZZ_CHECK(file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  YEncodedStream writer;
  FUZZ_CHECK(writer.Attach(&file, false, false, codec) == YSTATUS_SUCCESS);
  size_t at = 0;
  for (size_t piece = 1; at < bytes.size(); piece = piece * 3 + 1) {
    const size_t take = std::min(piece, bytes.size() - at);
    int64_t count = 0;
    FUZZ_CHECK(writer.Write(bytes.data() + at, int64_t(take), count) == YSTATUS_SUCCESS);
    FUZZ_CHECK(count == int64_t(take));
    at += take;
  }
  FUZZ_CHECK(writer.Close() == YSTATUS_SUCCESS);
  FUZZ_CHECK(file.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);

  YEncodedStream reader;
  FUZZ_CHECK(reader.Attach(&file, false, true, YCODEC_DEFAULT) == YSTATUS_SUCCESS);
  int64_t total = -1;
  FUZZ_CHECK(reader.GetSize(total) == YSTATUS_SUCCESS && total == int64_t(bytes.size()));
  FUZZ_CHECK(ReadAll(reader) == bytes);
  FUZZ_CHECK(reader.IsEof());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream file;
  // An empty view is refused: there is no file to read.
  if (file.OpenBuffer(data, int64_t(size)) != YSTATUS_SUCCESS) return 0;
  YStatus status = YSTATUS_SUCCESS;
  YStream* stream = YWrapDecodedStream(&file, false, &status);
  if (!stream) return 0;
  int64_t stated = 0;
  const bool declared = stream->GetSize(stated) == YSTATUS_SUCCESS;
  stream->IsEof();
  const std::vector<uint8_t> bytes = ReadAll(*stream);
  if (stream != &file) {
    // A block header of 64 bytes for every full block at most, and never
    // more than the file declares, whatever its blocks hold.
    FUZZ_CHECK(bytes.size() <= (size / YENCODED_HEADER_SIZE + 1) * YENCODED_BLOCK_SIZE);
    if (declared) FUZZ_CHECK(bytes.size() <= uint64_t(stated));
    delete stream;
  }
  const YCodecId codec = kCodecs[size % (sizeof kCodecs / sizeof kCodecs[0])];
  CheckRoundTrip(bytes.empty() ? std::vector<uint8_t>(data, data + size) : bytes, codec);
  return 0;
}
