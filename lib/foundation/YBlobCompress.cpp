// The compression stages of the blob codecs: zlib (RFC 1950 streams at the
// default level) and bzip2 (100 000-byte blocks, work factor 30).
#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "foundation/YBlobCodec.h"

namespace {

enum Outcome { DONE, OUTPUT_FULL, BROKEN };

void Fail(uint8_t** result, size_t* resultSize) {
  *result = nullptr;
  *resultSize = 0;
}

// Runs one whole-buffer call into a fresh block of `capacity` bytes.
template <typename Call>
bool RunOnce(size_t capacity, uint8_t** result, size_t* resultSize, Call call) {
  *result = YAllocBlob(capacity);
  if (*result && call(*result, capacity, resultSize) == DONE) return true;
  YFreeBlob(*result);
  Fail(result, resultSize);
  return false;
}

// Decompression starts at 6 times the input and grows while the output is
// full: by at least 256 KiB up to the most the library can take (`ceiling`),
// or, with a limit, by doubling up to the limit, and output that does not fit
// the limit is a failure. So memory follows the bytes the input really holds,
// never a stored size alone. Corrupt input fails at once, so the loop only
// runs while the library keeps asking for room.
template <typename Call>
void Expand(size_t size, size_t limit, size_t ceiling, uint8_t** result, size_t* resultSize, Call call) {
  const bool bounded = limit != YBLOB_NO_LIMIT;
  const size_t most = std::min(limit, ceiling);
  size_t capacity = std::min(size > ceiling / 6 ? ceiling : size * 6, most);
  for (;;) {
    *result = YAllocBlob(capacity);
    if (!*result) return Fail(result, resultSize);
    const Outcome outcome = call(*result, capacity, resultSize);
    if (outcome == DONE && *resultSize <= limit) return;
    YFreeBlob(*result);
    Fail(result, resultSize);
    if (outcome != OUTPUT_FULL || capacity == most) return;
    const size_t step = bounded ? std::max<size_t>(capacity, 262144) : std::max<size_t>(size, 262144);
    capacity = most - capacity > step ? capacity + step : most;
  }
}

}  // namespace

size_t YZlibCompressedBound(size_t size) { return compressBound(uLong(size)); }

size_t YBzip2CompressedBound(size_t size) { return size + size / 100 + 600; }

namespace {

// One deflate state per thread, reset for each blob. A fresh state for every
// call (zlib's one-shot compress) allocates and clears some 270 KiB and frees
// it again, and the encoded stream pays that for every block it writes.
class Deflater {
 public:
  Deflater() { ready_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK; }
  ~Deflater() {
    if (ready_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The whole source into out as one RFC 1950 stream, as compress() writes it.
  Outcome Compress(const uint8_t* source, size_t size, uint8_t* out, size_t capacity, size_t* written) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return BROKEN;
    // zlib counts in uInt: larger buffers go in as a series of pieces.
    const size_t most = UINT_MAX;
    stream_.next_in = const_cast<Bytef*>(source);
    stream_.avail_in = 0;
    stream_.next_out = out;
    stream_.avail_out = 0;
    size_t inLeft = size;
    size_t outLeft = capacity;
    int rc = Z_OK;
    do {
      if (stream_.avail_out == 0) {
        stream_.avail_out = uInt(std::min(outLeft, most));
        outLeft -= stream_.avail_out;
      }
      if (stream_.avail_in == 0) {
        stream_.avail_in = uInt(std::min(inLeft, most));
        inLeft -= stream_.avail_in;
      }
      rc = deflate(&stream_, inLeft ? Z_NO_FLUSH : Z_FINISH);
    } while (rc == Z_OK);
    *written = size_t(stream_.total_out);
    return rc == Z_STREAM_END ? DONE : BROKEN;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

void YZlibCompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  thread_local Deflater deflater;
  RunOnce(YZlibCompressedBound(size), result, resultSize, [&](uint8_t* out, size_t capacity, size_t* written) {
    return deflater.Compress(source, size, out, capacity, written);
  });
}

void YZlibUncompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize,
                         size_t maxDecodedSize) {
  Expand(size, maxDecodedSize, ULONG_MAX, result, resultSize, [&](uint8_t* out, size_t capacity, size_t* written) {
    // A zero-byte output buffer is given as one byte, so that a stream of
    // nothing still decodes; the length check afterwards holds the limit.
    uLongf length = std::max<size_t>(capacity, 1);
    const int rc = uncompress(out, &length, source, uLong(size));
    *written = length;
    return rc == Z_OK ? DONE : rc == Z_BUF_ERROR ? OUTPUT_FULL : BROKEN;
  });
}

void YBzip2CompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  const size_t capacity = YBzip2CompressedBound(size);
  if (capacity > UINT_MAX) return Fail(result, resultSize);
  RunOnce(capacity, result, resultSize, [&](uint8_t* out, size_t room, size_t* written) {
    // The library refuses a null source even when it is empty.
    static char nothing;
    char* input = size ? const_cast<char*>(reinterpret_cast<const char*>(source)) : &nothing;
    unsigned int length = unsigned(room);
    const int rc = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out), &length, input, unsigned(size), 1, 0, 30);
    *written = length;
    return rc == BZ_OK ? DONE : BROKEN;
  });
}

void YBzip2DecompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize,
                          size_t maxDecodedSize) {
  if (size > UINT_MAX) return Fail(result, resultSize);
  Expand(size, maxDecodedSize, UINT_MAX, result, resultSize,
         [&](uint8_t* out, size_t capacity, size_t* written) {
           unsigned int length = unsigned(std::max<size_t>(capacity, 1));
           const int rc = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out), &length,
                                                     const_cast<char*>(reinterpret_cast<const char*>(source)),
                                                     unsigned(size), 1, 0);
           *written = length;
           return rc == BZ_OK ? DONE : rc == BZ_OUTBUFF_FULL ? OUTPUT_FULL : BROKEN;
         });
}
