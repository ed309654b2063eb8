/*
 * Encodes and decodes byte sequences through the codecs in kAllCodecs and compares the results
 * with the plaintext, known text vectors, fixed bytes and zlib's own output. Most tests go through
 * RunCodec, which calls YEncodeBlob or YDecodeBlob, copies the output into a Blob and frees the
 * original. Two outcomes are kept apart: success gives a non-null block even for zero bytes, while
 * failure gives null, size 0 and a status that tells an unknown codec from bad data. A decoded
 * result larger than the caller's limit counts as a failure too.
 */
#include "foundation/YBlobCodec.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "foundation/YSha1.h"
#include "tests/support/ByteText.h"

namespace {

// The round-trip test covers just the ids listed here, so a new codec has to be added to this
// list.
const YCodecId kAllCodecs[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 100, 101, 102, 103, 104};

// Runs of repeated text with a counter mixed in: compressible enough that
// decompression outgrows its first guess of 6 times the input.
Bytes Sample(size_t size) {
  Bytes bytes(size);
  // The fixed start value makes the data repeatable, and a shorter sample is the beginning of a
  // longer one.
  uint32_t noise = 12345;
  for (size_t i = 0; i < size; ++i) {
    noise = noise * 1103515245 + 12345;
    // Three runs of 64 bytes repeat the 16-character text and the fourth is noise. The noise comes
    // from bits 16 to 23, because the low bits of such a generator repeat in short cycles.
    bytes[i] = (i / 64) % 4 == 3 ? uint8_t(noise >> 16) : uint8_t("engine rpm=2400;"[i % 16]);
  }
  return bytes;
}

// The null flag is stored apart from the bytes because an empty vector alone could mean either a
// failure or a successful result of zero bytes.
struct Blob {
  YStatus status;
  Bytes bytes;
  bool null;
};

Blob RunCodec(bool encode, const Bytes& in, YCodecId codec, size_t limit = YBLOB_NO_LIMIT) {
  uint8_t* out = reinterpret_cast<uint8_t*>(&out);  // must be overwritten
  // Like the pointer, the size starts with a wrong value, so a codec that returned null without
  // setting the size to 0 is caught below.
  size_t outSize = 12345;
  const YStatus status = encode ? YEncodeBlob(in.data(), in.size(), &out, &outSize, codec)
                                : YDecodeBlob(in.data(), in.size(), &out, &outSize, codec, limit);
  Blob blob{status, out ? Bytes(out, out + outSize) : Bytes(), out == nullptr};
  if (!out) {
    EXPECT_EQ(0u, outSize);
  }
  // The block may be freed only now that its bytes are copied. After a failure this call receives
  // null.
  YFreeBlob(out);
  return blob;
}

Blob Encode(const Bytes& in, YCodecId codec) { return RunCodec(true, in, codec); }
Blob Decode(const Bytes& in, YCodecId codec, size_t limit = YBLOB_NO_LIMIT) { return RunCodec(false, in, codec, limit); }

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(YBlobCodec, EveryCodecRoundTripsEverySize) {
  // Sizes 19, 20 and 21 lie around the 20-byte block of the scramblers: a partial block, a full
  // one, and the first byte that depends on a digest of the data.
  for (size_t size : {size_t(0), size_t(1), size_t(19), size_t(20), size_t(21), size_t(32768), size_t(32769),
                      size_t(1000000)}) {
    const Bytes plain = Sample(size);
    for (YCodecId codec : kAllCodecs) {
      SCOPED_TRACE(testing::Message() << "codec " << int(codec) << " size " << size);
      const Bytes before = plain;
      const Blob encoded = Encode(plain, codec);
      ASSERT_EQ(YSTATUS_SUCCESS, encoded.status);
      ASSERT_FALSE(encoded.null);
      EXPECT_EQ(before, plain);  // the source is never changed
      EXPECT_LE(encoded.bytes.size(), YCodecEncodedBound(codec, size));

      const Blob decoded = Decode(encoded.bytes, codec);
      ASSERT_EQ(YSTATUS_SUCCESS, decoded.status);
      EXPECT_FALSE(decoded.null);
      EXPECT_TRUE(decoded.bytes == plain);

      const Blob exact = Decode(encoded.bytes, codec, size);
      ASSERT_EQ(YSTATUS_SUCCESS, exact.status);
      EXPECT_TRUE(exact.bytes == plain);
      // For an empty plaintext there is no smaller limit to refuse, and size - 1 would wrap to
      // SIZE_MAX.
      if (size) {
        const Blob tooSmall = Decode(encoded.bytes, codec, size - 1);
        EXPECT_EQ(YSTATUS_CODEC_FAILED, tooSmall.status);
        EXPECT_TRUE(tooSmall.null);
      }
    }
  }
}

TEST(YBlobCodec, UnknownIds) {
  // These ids sit in the gaps and at the edges of kAllCodecs: 4 lies between 3 and 5, 11 follows
  // 10, 99 precedes 100 and 105 follows 104.
  for (int codec : {4, 11, 99, 105, 255}) {
    SCOPED_TRACE(codec);
    EXPECT_FALSE(YIsCodec(YCodecId(codec)));
    EXPECT_EQ(0u, YCodecEncodedBound(YCodecId(codec), 10));
    for (bool encode : {true, false}) {
      const Blob blob = RunCodec(encode, Text("data"), YCodecId(codec));
      EXPECT_EQ(YSTATUS_CODEC_UNKNOWN, blob.status);
      EXPECT_TRUE(blob.null);
    }
  }
  for (YCodecId codec : kAllCodecs) EXPECT_TRUE(YIsCodec(codec)) << int(codec);
}

struct TextVector {
  const char* plain;
  const char* hex;
  const char* base32;
  const char* base64;
};

// RFC 4648, section 10.
const TextVector kRfc4648[] = {
    {"", "", "", ""},
    {"f", "66", "MY======", "Zg=="},
    {"fo", "666F", "MZXQ====", "Zm8="},
    {"foo", "666F6F", "MZXW6===", "Zm9v"},
    {"foob", "666F6F62", "MZXW6YQ=", "Zm9vYg=="},
    {"fooba", "666F6F6261", "MZXW6YTB", "Zm9vYmE="},
    {"foobar", "666F6F626172", "MZXW6YTBOI======", "Zm9vYmFy"},
};

TEST(YBlobCodec, TextEncodingsMatchRfc4648) {
  for (const TextVector& v : kRfc4648) {
    SCOPED_TRACE(v.plain);
    const struct {
      YCodecId codec;
      const char* text;
    } cases[] = {{YCODEC_HEX, v.hex}, {YCODEC_BASE32, v.base32}, {YCODEC_BASE64, v.base64}};
    for (const auto& c : cases) {
      const Blob encoded = Encode(Text(v.plain), c.codec);
      ASSERT_EQ(YSTATUS_SUCCESS, encoded.status);
      EXPECT_EQ(Text(c.text), encoded.bytes);
      const Blob decoded = Decode(Text(c.text), c.codec);
      ASSERT_EQ(YSTATUS_SUCCESS, decoded.status);
      EXPECT_EQ(Text(v.plain), decoded.bytes);
    }
  }
}

// Base64 is left out because letter case carries data there: Z and z stand for different six-bit
// values.
TEST(YBlobCodec, TextDecodersAcceptLowerCase) {
  EXPECT_EQ(Text("foobar"), Decode(Text("666f6F626172"), YCODEC_HEX).bytes);
  EXPECT_EQ(Text("foobar"), Decode(Text("mzxw6ytboi======"), YCODEC_BASE32).bytes);
}

// Malformed text is an error, never bytes made up from it.
TEST(YBlobCodec, MalformedTextFails) {
  // The cases cover wrong lengths, foreign characters, data after padding and impossible padding.
  // In MZXW6Y== six characters remain, yet three bytes need five characters and four bytes need
  // seven, so no input encodes to six. A trailing line break is refused as well.
  const struct {
    YCodecId codec;
    const char* text;
  } cases[] = {
      {YCODEC_HEX, "ABC"},           {YCODEC_HEX, "0G"},          {YCODEC_HEX, "1 "},
      {YCODEC_BASE32, "MZXW6YT"},    {YCODEC_BASE32, "MZXW6YT1"}, {YCODEC_BASE32, "MY==MY=="},
      {YCODEC_BASE32, "MZXW6Y=="},   {YCODEC_BASE32, "MZX====="}, {YCODEC_BASE32, "M======="},
      {YCODEC_BASE32, "========"},   {YCODEC_BASE64, "Zm9"},      {YCODEC_BASE64, "Z=9v"},
      {YCODEC_BASE64, "Zg==Zm9v"},   {YCODEC_BASE64, "Z==="},     {YCODEC_BASE64, "===="},
      {YCODEC_BASE64, "Zm*v"},       {YCODEC_BASE64, "Zm9v\n"},   {YCODEC_ZLIB_BASE64, "Zm9v!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Blob blob = Decode(Text(c.text), c.codec);
    EXPECT_EQ(YSTATUS_CODEC_FAILED, blob.status);
    EXPECT_TRUE(blob.null);
  }
}

TEST(YBlobCodec, TextShapes) {
  const Blob base32 = Encode(Text("123456"), YCODEC_BASE32);
  // The first five bytes fill eight characters; the sixth takes two characters and six padding
  // signs, which makes 16.
  ASSERT_EQ(16u, base32.bytes.size());
  EXPECT_EQ("======", std::string(base32.bytes.end() - 6, base32.bytes.end()));

  const Blob base64 = Encode(Text("123"), YCODEC_BASE64);
  EXPECT_EQ(Text("MTIz"), base64.bytes);

  // Base64 results carry a terminator behind the counted text.
  uint8_t* out;
  size_t outSize;
  // Calls the encoder directly because a Blob copies only the counted bytes and would lose the
  // terminator that EXPECT_STREQ needs.
  ASSERT_EQ(YSTATUS_SUCCESS, YEncodeBlob(reinterpret_cast<const uint8_t*>("12"), 2, &out, &outSize, YCODEC_BASE64));
  EXPECT_STREQ("MTI=", reinterpret_cast<char*>(out));
  YFreeBlob(out);

  const Bytes plain = Sample(5000);
  const Blob text = Encode(plain, YCODEC_ZLIB_BASE64);
  // The set contains neither a line break nor a null byte, so the loop also shows that long output
  // is not wrapped and that the terminator is not counted.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  for (uint8_t c : text.bytes) ASSERT_NE(std::string::npos, alphabet.find(char(c)));
  EXPECT_EQ(plain, Decode(text.bytes, YCODEC_ZLIB_BASE64).bytes);
}

// Block n+1 of the scrambled data is the plaintext XORed with the digest of
// plaintext block n; one damaged byte garbles everything after its block.
TEST(YBlobCodec, Scramblers) {
  const struct {
    YCodecId codec;
    void (*digest)(const void*, size_t, uint8_t*);
  } kinds[] = {{YCODEC_SCRAMBLE_A, YSha1Digest}, {YCODEC_SCRAMBLE_B, YSha1VariantDigest}};
  // The 45 bytes make two full blocks of 20 and a tail of 5, so the chain is checked across a
  // block boundary and into a partial block.
  const Bytes plain = Text("Forty-five bytes of plaintext, for scramblers");
  ASSERT_EQ(45u, plain.size());
  for (const auto& kind : kinds) {
    SCOPED_TRACE(int(kind.codec));
    const Bytes scrambled = Encode(plain, kind.codec).bytes;
    ASSERT_EQ(45u, scrambled.size());
    uint8_t digest[YSHA1_DIGEST_SIZE];
    kind.digest(plain.data(), 20, digest);
    for (size_t i = 20; i < 40; ++i) EXPECT_EQ(plain[i] ^ digest[i - 20], scrambled[i]) << i;
    kind.digest(plain.data() + 20, 20, digest);
    for (size_t i = 40; i < 45; ++i) EXPECT_EQ(plain[i] ^ digest[i - 40], scrambled[i]) << i;

    Bytes damaged = scrambled;
    // Flipping one bit in block 0 flips the same bit of its plaintext and no other. The digest of
    // that wrong block then garbles block 1, and the garbled block 1 does the same to block 2.
    damaged[7] ^= 0x10;
    const Bytes garbled = Decode(damaged, kind.codec).bytes;
    ASSERT_EQ(45u, garbled.size());
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(i == 7 ? plain[i] ^ 0x10 : plain[i], garbled[i]) << i;
    EXPECT_NE(Bytes(plain.begin() + 20, plain.begin() + 40), Bytes(garbled.begin() + 20, garbled.begin() + 40));
    EXPECT_NE(Bytes(plain.begin() + 40, plain.end()), Bytes(garbled.begin() + 40, garbled.end()));
  }
  // Both scramblers give the same first 20 bytes and differ only from byte 20 on, so this check
  // needs a plaintext longer than one block.
  EXPECT_NE(Encode(plain, YCODEC_SCRAMBLE_A).bytes, Encode(plain, YCODEC_SCRAMBLE_B).bytes);
}

// Every blob starts from the zero feedback register, so a blob's prefix
// enciphers as the prefix of the longer blob.
TEST(YBlobCodec, IdeaStartsEveryBlobAfresh) {
  const Bytes plain = Sample(100);
  const Bytes whole = Encode(plain, YCODEC_IDEA).bytes;
  // IDEA works on 8-byte blocks, so 13 bytes end inside the second one. The partial block must
  // come out without padding and equal to the same bytes of the longer blob.
  const Bytes prefix = Encode(Bytes(plain.begin(), plain.begin() + 13), YCODEC_IDEA).bytes;
  EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 13), prefix);
  EXPECT_NE(Bytes(plain.begin(), plain.begin() + 13), prefix);
}

// The scrambler start value and the cipher key are part of the file format:
// files written earlier must stay readable.
TEST(YBlobCodec, FixedConstantsAreStable) {
  const Bytes plain = Text("Forty-five bytes of plaintext, for scramblers");
  // A round trip cannot notice a changed constant, since encoder and decoder would change
  // together. Only literal bytes like these show it.
  const struct {
    YCodecId codec;
    const char* hex;
  } cases[] = {
      {YCODEC_SCRAMBLE_A,
       "CADFF88CF428703FEF8DC8F38BBD0488203711A3C099E671E6656C3D22BF35C35618C135BBBA7D69B257DED538"},
      {YCODEC_SCRAMBLE_B,
       "CADFF88CF428703FEF8DC8F38BBD0488203711A3FB44FFFF35C035176A364C1F50E1FD35A8EC4BBE7D699510F9"},
      {YCODEC_IDEA,
       "B3793CE42136903FE2A6A9507136F71C97422878F9EA5564EBDAE7B6642D248E33040A3226AE43BB15CBD03299"},
  };
  for (const auto& c : cases) {
    const Bytes encoded = Encode(plain, c.codec).bytes;
    EXPECT_EQ(c.hex, BytesToHex(encoded.data(), encoded.size())) << int(c.codec);
  }
}

// Damaged compressed data fails at once with the stage status; it never loops
// asking for more room, nor decodes to more than the caller allows.
TEST(YBlobCodec, DamagedCompressedDataFails) {
  const Bytes plain = Sample(50000);
  for (YCodecId codec : {YCODEC_ZLIB, YCODEC_BZIP2, YCODEC_ZLIB_SCRAMBLE_A_IDEA, YCODEC_BZIP2_SCRAMBLE_B_IDEA,
                         YCODEC_ZLIB_BASE64}) {
    SCOPED_TRACE(int(codec));
    const Bytes good = Encode(plain, codec).bytes;
    // Cutting four bytes off a zlib stream removes just its checksum, so decoding has to fail even
    // with all the compressed data present. Empty input fails too, because even an empty plaintext
    // compresses to some bytes.
    const struct {
      const char* name;
      Bytes bytes;
    } cases[] = {
        {"empty", Bytes()},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"last bytes cut", Bytes(good.begin(), good.end() - 4)},
        {"flipped", [&] {
           Bytes b = good;
           b[b.size() / 3] ^= 0x41;
           return b;
         }()},
        {"garbage", Sample(997)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const Blob blob = Decode(c.bytes, codec);
      EXPECT_EQ(YSTATUS_CODEC_FAILED, blob.status);
      EXPECT_TRUE(blob.null);
    }
  }
}

TEST(YBlobCodec, LimitStopsDecompressionBombs) {
  // The plaintext is 20 MiB of zeros. Deflate shrinks such data about 1000 to 1, to some 20 KB, so
  // the input itself stays below the 32768 limit and only the growing output can trigger the
  // refusal.
  const Bytes zeros(20 << 20, 0);
  for (YCodecId codec : {YCODEC_ZLIB, YCODEC_BZIP2}) {
    SCOPED_TRACE(int(codec));
    const Bytes bomb = Encode(zeros, codec).bytes;
    ASSERT_LT(bomb.size(), 32768u);
    EXPECT_EQ(YSTATUS_CODEC_FAILED, Decode(bomb, codec, 32768).status);
    EXPECT_EQ(zeros.size(), Decode(bomb, codec).bytes.size());
  }
}

// A limit bounds the output, never asks for memory itself: a stored size far
// beyond what the data hold (and beyond what could be allocated) still
// decodes data that fit it, and refuses data that do not.
TEST(YBlobCodec, LimitFarAboveTheOutputTakesOnlyWhatTheDataHold) {
  const Bytes plain = Sample(100000);
  for (YCodecId codec : {YCODEC_ZLIB, YCODEC_BZIP2, YCODEC_ZLIB_BASE64, YCODEC_ZLIB_SCRAMBLE_A_IDEA}) {
    SCOPED_TRACE(int(codec));
    const Bytes encoded = Encode(plain, codec).bytes;
    // The limits run from an exact fit to SIZE_MAX / 2. A decoder that allocated the limit up
    // front would fail on the largest ones.
    for (size_t limit : {plain.size(), plain.size() + 1, size_t(1) << 40, SIZE_MAX / 2}) {
      const Blob decoded = Decode(encoded, codec, limit);
      EXPECT_EQ(YSTATUS_SUCCESS, decoded.status) << limit;
      EXPECT_EQ(plain, decoded.bytes) << limit;
    }
    EXPECT_EQ(YSTATUS_CODEC_FAILED, Decode(encoded, codec, plain.size() - 1).status);
  }
}

}  // namespace

namespace {

// The deflate state kept per thread writes the bytes of zlib's own one-shot
// compress for every blob, whatever was compressed before it on the thread,
// and on several threads at once.
TEST(YBlobCodec, ZlibWritesTheBytesOfTheOneShotCompress) {
  // The order matters: 5 bytes come right after the largest blob, so state left over from a big
  // input would show in the small one.
  const size_t sizes[] = {0, 1, 100, 32768, 32768 * 3 + 17, 5};
  auto check = [&] {
    for (size_t size : sizes) {
      SCOPED_TRACE(size);
      const Bytes in = Sample(size);
      Bytes expected(compressBound(uLong(size)));
      // compress reads this as the room available and overwrites it with the length written, so it
      // must start at the full buffer size.
      uLongf length = expected.size();
      ASSERT_EQ(compress(expected.data(), &length, in.data(), uLong(size)), Z_OK);
      expected.resize(length);
      uint8_t* out = nullptr;
      size_t outSize = 0;
      YZlibCompressBlob(in.data(), in.size(), &out, &outSize);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(Bytes(out, out + outSize), expected);
      YFreeBlob(out);
    }
  };
  check();
  // The main thread has already compressed by now, while the two new threads begin without earlier
  // blobs. Both must be joined before the function ends, because check refers to its local sizes.
  std::thread first(check), second(check);
  first.join();
  second.join();
}

}  // namespace
