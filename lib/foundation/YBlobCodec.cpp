/*
 * Encodes and decodes blobs by running them through a chain of one to three stages picked by codec
 * id. Adapters give the copying, text and size-preserving functions the same signatures as the
 * compressors, so one table of stages serves all the codecs. RunChain looks up the chain, walks it
 * forwards to encode or backwards to decode, and hands each stage's output block to the next. The
 * caller owns the final block and releases it with YFreeBlob; on failure it gets null and size 0.
 */
#include "foundation/YBlobCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/YTextCodec.h"

namespace {

typedef void (*EncodeFn)(const uint8_t*, size_t, uint8_t**, size_t*);
typedef void (*DecodeFn)(const uint8_t*, size_t, uint8_t**, size_t*, size_t limit);
typedef size_t (*BoundFn)(size_t);

// A null result is how a stage reports failure. RunChain tests the pointer and not the size,
// because an empty output is valid.
void Fail(uint8_t** result, size_t* resultSize) {
  *result = nullptr;
  *resultSize = 0;
}

void Copy(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  *result = YAllocBlob(size);
  *resultSize = *result ? size : 0;
  if (*result && size) std::memcpy(*result, source, size);
}

// A stage whose output is as long as its input: refused before it allocates
// when that is more than the caller allows.
template <EncodeFn Stage>
void SizeKept(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, size_t limit) {
  if (size > limit)
    Fail(result, resultSize);
  else
    Stage(source, size, result, resultSize);
}

template <size_t (*Size)(size_t), size_t (*Encode)(const uint8_t*, size_t, char*), size_t Extra>
void TextEncode(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize) {
  // The block is Extra bytes longer than Size asks for, and the reported size is what Encode
  // returns, not the block length.
  const size_t length = Size(size);
  *result = YAllocBlob(length + Extra);
  if (!*result) return Fail(result, resultSize);
  std::memset(*result, 0, length + Extra);
  *resultSize = Encode(source, size, reinterpret_cast<char*>(*result));
}

template <size_t (*Size)(size_t), bool (*Decode)(const char*, size_t, uint8_t*, size_t, size_t*)>
void TextDecode(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, size_t limit) {
  // The block is never larger than the caller's limit, even when the text is long enough to decode
  // to more, and Decode is told this capacity.
  const size_t capacity = std::min(Size(size), limit);
  *result = YAllocBlob(capacity);
  if (*result && Decode(reinterpret_cast<const char*>(source), size, *result, capacity, resultSize)) return;
  YFreeBlob(*result);
  Fail(result, resultSize);
}

size_t SameSize(size_t size) { return size; }

struct Stage {
  EncodeFn encode;
  DecodeFn decode;
  BoundFn bound;
};

const Stage kCopy = {Copy, SizeKept<Copy>, SameSize};
const Stage kZlib = {YZlibCompressBlob, YZlibUncompressBlob, YZlibCompressedBound};
const Stage kBzip2 = {YBzip2CompressBlob, YBzip2DecompressBlob, YBzip2CompressedBound};
const Stage kScrambleA = {YScrambleA, SizeKept<YUnscrambleA>, SameSize};
const Stage kScrambleB = {YScrambleB, SizeKept<YUnscrambleB>, SameSize};
const Stage kIdea = {YIdeaEncryptBlob, SizeKept<YIdeaDecryptBlob>, SameSize};
// Base64 text keeps a terminator after it so that it can be used as a C string.
const Stage kHex = {TextEncode<YHexEncodedSize, YHexEncode, 0>, TextDecode<YHexDecodedSize, YHexDecode>,
                    YHexEncodedSize};
const Stage kBase32 = {TextEncode<YBase32EncodedSize, YBase32Encode, 0>,
                       TextDecode<YBase32DecodedSize, YBase32Decode>, YBase32EncodedSize};
const Stage kBase64 = {TextEncode<YBase64EncodedSize, YBase64Encode, 1>,
                       TextDecode<YBase64DecodedSize, YBase64Decode>, YBase64EncodedSize};

struct Chain {
  YCodecId id;
  const Stage* stages[3];  // in encoding order; unused slots are null
};

const Chain kChains[] = {
    {YCODEC_COPY, {&kCopy}},
    {YCODEC_COPY_1, {&kCopy}},
    {YCODEC_SCRAMBLE_B, {&kScrambleB}},
    {YCODEC_BZIP2, {&kBzip2}},
    {YCODEC_IDEA, {&kIdea}},
    {YCODEC_ZLIB, {&kZlib}},
    {YCODEC_SCRAMBLE_A, {&kScrambleA}},
    {YCODEC_HEX, {&kHex}},
    {YCODEC_BASE32, {&kBase32}},
    {YCODEC_BASE64, {&kBase64}},
    {YCODEC_BZIP2_SCRAMBLE_B_IDEA, {&kBzip2, &kScrambleB, &kIdea}},
    {YCODEC_ZLIB_SCRAMBLE_B_IDEA, {&kZlib, &kScrambleB, &kIdea}},
    {YCODEC_BZIP2_SCRAMBLE_A_IDEA, {&kBzip2, &kScrambleA, &kIdea}},
    {YCODEC_ZLIB_SCRAMBLE_A_IDEA, {&kZlib, &kScrambleA, &kIdea}},
    {YCODEC_ZLIB_BASE64, {&kZlib, &kBase64}},
};

const Chain* FindChain(YCodecId codec) {
  for (const Chain& chain : kChains)
    if (chain.id == codec) return &chain;
  return nullptr;
}

int StageCount(const Chain& chain) {
  // A chain that fills all three slots has no null after it, so the count must be tested before
  // the slot is read.
  int count = 0;
  while (count < 3 && chain.stages[count]) ++count;
  return count;
}

// Runs the stages in encoding order, or backwards when decoding. Each
// intermediate block is freed once the next stage has consumed it; only the
// last decoding stage (which yields the caller's bytes) is held to the limit.
YStatus RunChain(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, YCodecId codec,
                 bool encode, size_t limit) {
  // Clearing the results first means that both early returns below leave null and 0.
  Fail(result, resultSize);
  const Chain* chain = FindChain(codec);
  if (!chain) return YSTATUS_CODEC_UNKNOWN;
  const int count = StageCount(*chain);
  const uint8_t* input = source;
  size_t inputSize = size;
  uint8_t* owned = nullptr;
  for (int step = 0; step < count; ++step) {
    // For YCODEC_ZLIB_SCRAMBLE_B_IDEA, encoding runs slots 0, 1, 2. Decoding takes slot 3 - 1 -
    // step, so kIdea is undone first and kZlib last, at step 2, where the limit applies.
    const Stage& stage = *chain->stages[encode ? step : count - 1 - step];
    uint8_t* output;
    size_t outputSize;
    if (encode)
      stage.encode(input, inputSize, &output, &outputSize);
    else
      stage.decode(input, inputSize, &output, &outputSize, step == count - 1 ? limit : YBLOB_NO_LIMIT);
    // owned is null on the first step, so the caller's source is not freed. Freeing before the
    // output test also releases the intermediate block when this stage fails.
    YFreeBlob(owned);
    if (!output) return YSTATUS_CODEC_FAILED;
    input = owned = output;
    inputSize = outputSize;
  }
  *result = owned;
  *resultSize = inputSize;
  return YSTATUS_SUCCESS;
}

}  // namespace

// malloc(0) may return null, which would look like a failure, so an empty blob still gets one
// byte.
uint8_t* YAllocBlob(size_t size) { return static_cast<uint8_t*>(std::malloc(size ? size : 1)); }

void YFreeBlob(void* block) { std::free(block); }

YStatus YEncodeBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, YCodecId codec) {
  return RunChain(source, size, result, resultSize, codec, true, YBLOB_NO_LIMIT);
}

YStatus YDecodeBlob(const uint8_t* source, size_t size, uint8_t** result, size_t* resultSize, YCodecId codec,
                    size_t maxDecodedSize) {
  return RunChain(source, size, result, resultSize, codec, false, maxDecodedSize);
}

bool YIsCodec(YCodecId codec) { return FindChain(codec) != nullptr; }

size_t YCodecEncodedBound(YCodecId codec, size_t size) {
  const Chain* chain = FindChain(codec);
  // A known codec can also give 0, as YCODEC_COPY does for size 0; YIsCodec tells the two cases
  // apart.
  if (!chain) return 0;
  // Each bound becomes the next stage's input size: YCODEC_ZLIB_BASE64 takes the zlib bound of
  // size, then the Base64 size of that.
  for (int step = 0; step < StageCount(*chain); ++step) size = chain->stages[step]->bound(size);
  return size;
}
