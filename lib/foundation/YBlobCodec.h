#pragma once
// Blob codecs: whole blocks of bytes encoded and decoded in one call by a
// codec named with a small number. Results are blocks of the C allocator,
// released with YFreeBlob; no codec adds a length or header of its own.
#include <cstddef>
#include <cstdint>

#include "foundation/YStatus.h"

typedef uint8_t YCodecId;

enum : YCodecId {
  YCODEC_COPY = 0,
  YCODEC_COPY_1 = 1,
  YCODEC_SCRAMBLE_B = 2,
  YCODEC_BZIP2 = 3,
  YCODEC_IDEA = 5,
  YCODEC_ZLIB = 6,
  YCODEC_SCRAMBLE_A = 7,
  YCODEC_HEX = 8,
  YCODEC_BASE32 = 9,
  YCODEC_BASE64 = 10,
  YCODEC_BZIP2_SCRAMBLE_B_IDEA = 100,
  YCODEC_ZLIB_SCRAMBLE_B_IDEA = 101,
  YCODEC_BZIP2_SCRAMBLE_A_IDEA = 102,
  YCODEC_ZLIB_SCRAMBLE_A_IDEA = 103,
  YCODEC_ZLIB_BASE64 = 104,
  YCODEC_DEFAULT = YCODEC_ZLIB_SCRAMBLE_A_IDEA,
};

enum : YStatus {
  YSTATUS_CODEC_FAILED = 1,    // a stage produced no output
  YSTATUS_CODEC_UNKNOWN = 13,  // the id names no codec
};

// No bound on the decoded size.
constexpr size_t YBLOB_NO_LIMIT = SIZE_MAX;

// On success the result is a new block (never null, also for 0 bytes); on
// failure it is null and its size 0. The source is never changed.
YStatus YEncodeBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, YCodecId codec);
// maxDecodedSize bounds both the allocation and the output: a blob that
// would decode to more fails. Callers that know the decoded size (block
// headers, stored blob sizes) pass it so that corrupt input cannot make
// decompression allocate without bound.
YStatus YDecodeBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, YCodecId codec,
                    size_t maxDecodedSize = YBLOB_NO_LIMIT);
void YFreeBlob(void* block);

bool YIsCodec(YCodecId codec);
// The most bytes that encoding `size` bytes with this codec can give; 0 for
// an id that names no codec.
size_t YCodecEncodedBound(YCodecId codec, size_t size);

// Single stages. Each sets a null result and size 0 on failure.
void YZlibCompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YZlibUncompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize,
                         size_t maxDecodedSize = YBLOB_NO_LIMIT);
// The most bytes that compressing `size` bytes can give.
size_t YZlibCompressedBound(size_t size);
size_t YBzip2CompressedBound(size_t size);
void YBzip2CompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YBzip2DecompressBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize,
                          size_t maxDecodedSize = YBLOB_NO_LIMIT);
// Scrambler A chains standard SHA-1 digests, scrambler B the variant digest.
void YScrambleA(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YUnscrambleA(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YScrambleB(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YUnscrambleB(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YIdeaEncryptBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);
void YIdeaDecryptBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize);

// A block of the C allocator with room for `size` bytes (at least one, so
// that an empty result is still a block); null when memory runs out.
uint8_t* YAllocBlob(size_t size);
