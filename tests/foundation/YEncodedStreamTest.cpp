/*
 * Checks the block-encoded stream from both ends: what the writer lays down byte by byte, and how
 * the reader takes good and damaged images. An image is a 64-byte header, blocks of at most 32 KiB
 * decoded data with a 64-byte header each, and a 64-byte trailer with the total size and block
 * count. Many tests build such an image by hand, change one field and watch which status the
 * reader gives and how much it delivers first. The writing tests put an inner stream of limited
 * room underneath to place a failure at a chosen step. Encoding runs in batches of 32 blocks, so a
 * failure may surface well after the write that supplied the data.
 */
#include "foundation/YEncodedStream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "EncodedImage.h"
#include "StreamTestSupport.h"
#include "foundation/YString.h"
#include "foundation/internal/YBlockEncoder.h"

namespace {

using encodedtest::Block;
using encodedtest::GetNumber;
using encodedtest::Image;
using encodedtest::Reader;
using encodedtest::WriteImage;

// Log-like text: repeated records with slowly changing numbers.
std::string Sample(size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i)
    text += "t=" + std::to_string(1000 + i * 50) + " rpm=" + std::to_string(800 + i % 97) + "\n";
  text.resize(size);
  return text;
}

// The fields of one block header: the codec at byte 5, then 32-bit numbers at 8 (decoded size), 12
// (encoded size) and 16 (index).
struct BlockInfo {
  uint8_t codec;
  uint32_t decoded, encoded, index;
};

// Walks a version-2 image: blocks follow the header with no gap, and the
// trailer follows the last block.
std::vector<BlockInfo> Blocks(const std::string& image) {
  std::vector<BlockInfo> blocks;
  size_t at = 64;
  // The walk ends at the trailer because its tag is in its last four bytes, so it does not begin
  // with "QMKC".
  while (at + 64 <= image.size() && image.compare(at, 4, "QMKC") == 0) {
    const BlockInfo info{uint8_t(image[at + 5]), uint32_t(GetNumber(image, at + 8, 4)),
                         uint32_t(GetNumber(image, at + 12, 4)), uint32_t(GetNumber(image, at + 16, 4))};
    blocks.push_back(info);
    at += 64 + info.encoded;
  }
  // For an empty stream the walk stops at once at 64, and 64 + 64 = 128 is the whole image.
  EXPECT_EQ(image.size(), at + 64) << "trailer right after the last block";
  return blocks;
}

TEST(YEncodedStream, EmptyStreamIsHeaderAndTrailer) {
  const std::string image = WriteImage("", YCODEC_DEFAULT);
  ASSERT_EQ(128u, image.size());
  EXPECT_EQ(0, image.compare(0, 5, std::string("QMKF\2", 5)));
  EXPECT_EQ(0, image.compare(124, 4, "QMKZ"));
  // The trailer starts at 64 here; it holds the total number of decoded bytes at its offset 48 and
  // the number of blocks at 56.
  EXPECT_EQ(0u, GetNumber(image, 64 + 48, 8));
  EXPECT_EQ(0u, GetNumber(image, 64 + 56, 4));

  Reader reader(image);
  ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
  EXPECT_TRUE(reader.Stream().IsEof());
  int64_t size = -1;
  EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().GetSize(size));
  EXPECT_EQ(0, size);
  char byte;
  int64_t count = -1;
  // The end is reported as a status of its own and not as a success with zero bytes, so read loops
  // can stop on the status.
  EXPECT_EQ(YSTATUS_END_OF_DATA, reader.Stream().Read(&byte, 1, count));
  EXPECT_EQ(0, count);
}

TEST(YEncodedStream, BlockLayout) {
  // A block ends when it holds 32768 bytes or at a flush, whatever the size of the writes: 100000
  // bytes give three full blocks and 100000 - 98304 = 1696. A flush with nothing buffered adds no
  // empty block, as the second flush of the last case shows.
  const struct {
    const char* name;
    size_t size, piece;
    std::vector<size_t> flushAt;
    std::vector<uint32_t> blockSizes;
  } cases[] = {
      {"one full block", 32768, 4096, {}, {32768}},
      {"one byte more", 32769, 4096, {}, {32768, 1}},
      {"one large write", 100000, 100000, {}, {32768, 32768, 32768, 1696}},
      {"flush in between", 20, 10, {10}, {10, 10}},
      {"flush on an empty buffer", 20, 10, {10, 20}, {10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = Sample(c.size);
    const std::string image = WriteImage(data, YCODEC_ZLIB, c.piece, c.flushAt);
    const std::vector<BlockInfo> blocks = Blocks(image);
    ASSERT_EQ(c.blockSizes.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(c.blockSizes[i], blocks[i].decoded);
      EXPECT_EQ(i, blocks[i].index);
      EXPECT_EQ(YCODEC_ZLIB, blocks[i].codec);
    }
    const size_t trailer = image.size() - 64;
    EXPECT_EQ(c.size, GetNumber(image, trailer + 48, 8));
    EXPECT_EQ(blocks.size(), GetNumber(image, trailer + 56, 4));

    Reader reader(image);
    YStatus last = YSTATUS_SUCCESS;
    // Pieces of 1000 bytes do not divide a block evenly, so some reads have to run on from one
    // block into the next.
    EXPECT_TRUE(data == reader.ReadAll(1000, &last));
    EXPECT_EQ(YSTATUS_END_OF_DATA, last);
    EXPECT_TRUE(reader.Stream().IsEof());
  }
}

// What the writer makes is exactly the hand-built image of the same blocks,
// one batch or several, encoded while the writes go on.
TEST(YEncodedStream, WriterMatchesHandBuiltImage) {
  // The writer encodes 32 blocks at a time, 32 * 32768 = 1048576 bytes, so the larger cases span
  // several batches.
  const size_t kBatch = 32 * YENCODED_BLOCK_SIZE;
  const struct {
    const char* name;
    size_t size, piece;
    std::vector<size_t> flushAt;
  } cases[] = {
      {"two blocks", 40000, 4096, {}},
      {"three batches in small writes", 2 * kBatch + 40000, 1000, {}},
      {"flushes inside the batches", 3 * kBatch + 500, 1000, {41000, 1060000, 2101000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = Sample(c.size);
    // A block ends when it is full and at every flush.
    Image image;
    size_t from = 0;
    for (size_t at = 1; at <= data.size(); ++at) {
      const bool flushed = std::find(c.flushAt.begin(), c.flushAt.end(), at) != c.flushAt.end();
      // One block is cut even when several conditions hold at the same offset. In the flush case
      // the first block ends at 32768 and the second at 41000 with 8232 bytes, and full blocks are
      // counted anew from there.
      if (at - from == YENCODED_BLOCK_SIZE || flushed || at == data.size()) {
        image.blocks.push_back({data.substr(from, at - from), YCODEC_DEFAULT});
        from = at;
      }
    }
    // Comparing every byte also shows that blocks encoded side by side are written in their own
    // order.
    EXPECT_TRUE(image.Build() == WriteImage(data, YCODEC_DEFAULT, c.piece, c.flushAt));
  }
}

TEST(YEncodedStream, RoundTripsWithEveryPieceSize) {
  // 70001 = 2 * 32768 + 4465, so the last block is a partial one.
  const std::string data = Sample(70001);
  for (YCodecId codec : {YCODEC_COPY, YCODEC_ZLIB, YCODEC_BZIP2, YCODEC_ZLIB_SCRAMBLE_A_IDEA, YCODEC_ZLIB_BASE64}) {
    for (size_t writePiece : {size_t(1000), size_t(32768), size_t(70001)}) {
      const std::string image = WriteImage(data, codec, writePiece);
      for (size_t readPiece : {size_t(1), size_t(777), size_t(32768), size_t(100000)}) {
        if (readPiece == 1 && codec != YCODEC_ZLIB) continue;  // one byte at a time once is enough
        SCOPED_TRACE(testing::Message() << "codec " << int(codec) << " write " << writePiece << " read " << readPiece);
        Reader reader(image);
        ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
        int64_t size = 0;
        EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().GetSize(size));
        EXPECT_EQ(int64_t(data.size()), size);
        EXPECT_TRUE(data == reader.ReadAll(readPiece));
      }
    }
  }
}

// A version-1 file (big-endian numbers, total in the header) reads back the
// same bytes as its version-2 equivalent.
TEST(YEncodedStream, ReadsVersionOne) {
  const std::string data = Sample(50000);
  for (YCodecId codec : {YCODEC_ZLIB, YCODEC_ZLIB_SCRAMBLE_A_IDEA}) {
    SCOPED_TRACE(int(codec));
    Image v1;
    v1.version = 1;
    // The blocks hold 32768, 10000 and 7232 bytes. The short one in the middle makes sure that the
    // reader goes by each header's size and does not expect full blocks before the last.
    v1.blocks = {{data.substr(0, 32768), codec}, {data.substr(32768, 10000), codec}, {data.substr(42768), codec}};
    Image v2 = v1;
    v2.version = 2;
    // The same blocks are built in both layouts, so a difference can only come from how the
    // numbers and the total are stored.
    for (const Image& image : {v1, v2}) {
      Reader reader(image.Build());
      ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
      int64_t size = 0;
      EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().GetSize(size));
      EXPECT_EQ(int64_t(data.size()), size);
      EXPECT_FALSE(reader.Stream().IsEof());
      EXPECT_TRUE(data == reader.ReadAll(5000));
      EXPECT_TRUE(reader.Stream().IsEof());
    }
  }
}

TEST(YEncodedStream, AttachRefusesWhatIsNoEncodedStream) {
  Image v3;
  v3.version = 3;
  Image v1Pad;
  v1Pad.version = 1;
  // Version 1 wants byte 5 of the header, right after the version, to be zero; any other value is
  // refused as an unsupported version.
  v1Pad.versionPad = 1;
  Image v1BadTrailer;
  v1BadTrailer.version = 1;
  // A damaged trailer stops Attach for version 1, while a version-2 file with the same damage
  // still attaches, as the DamagedTrailer test shows.
  v1BadTrailer.trailerTag = "QMKX";
  const struct {
    const char* name;
    std::string image;
    YStatus status;
  } cases[] = {
      {"plain text", std::string(200, 'x'), YSTATUS_BAD_HEADER_TAG},
      {"shorter than a header", "QMKF\2", YSTATUS_READ_FAILED},
      {"version 3", v3.Build(), YSTATUS_UNSUPPORTED_VERSION},
      {"version 1 with byte 5 set", v1Pad.Build(), YSTATUS_UNSUPPORTED_VERSION},
      {"version 1 with a damaged trailer", v1BadTrailer.Build(), YSTATUS_BAD_TRAILER_TAG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YMemoryStream memory;
    ASSERT_EQ(YSTATUS_SUCCESS, memory.OpenBuffer(c.image.data(), int64_t(c.image.size())));
    YEncodedStream stream;
    EXPECT_EQ(c.status, stream.Attach(&memory, false, true, YCODEC_DEFAULT));
    int64_t position = -1;
    EXPECT_EQ(YSTATUS_SUCCESS, memory.Tell(position));
    EXPECT_EQ(0, position) << "rewound for reading as plain data";
    int64_t count;
    char byte;
    // A refused Attach leaves the stream unattached, so reading gives YSTATUS_NOT_OPEN and not the
    // reason for the refusal.
    EXPECT_EQ(YSTATUS_NOT_OPEN, stream.Read(&byte, 1, count));
  }
}

// A version-2 file with a damaged trailer attaches and its data reads, but
// its size is unknown.
TEST(YEncodedStream, DamagedTrailer) {
  Image image;
  image.blocks = {{"some data", YCODEC_ZLIB}};
  image.trailerTag = "QMK?";
  Reader reader(image.Build());
  ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
  int64_t size = 0;
  EXPECT_EQ(YSTATUS_BAD_TRAILER_TAG, reader.Stream().GetSize(size));
  EXPECT_EQ(-1, size);
  // With the size unknown IsEof says true before a single byte was read, so a loop guarded by it
  // would miss the data. Reading until Read reports an error still gets everything.
  EXPECT_TRUE(reader.Stream().IsEof());
  YStatus last = YSTATUS_SUCCESS;
  EXPECT_EQ("some data", reader.ReadAll(100, &last));
  // After the last block the reader looks for another one, finds the trailer bytes instead and
  // reports them as a bad block tag.
  EXPECT_EQ(YSTATUS_BAD_BLOCK_TAG, last) << "without a size the end is not known";
}

// The stored total is checked against what the file can hold (each block
// decodes to at most 32 KiB and takes at least 65 bytes of the file): a total
// beyond that is damage, so that no reader sizes a buffer by it.
TEST(YEncodedStream, StoredTotalBeyondWhatTheFileHolds) {
  // The image has one small block, so the file can hold at most 32768 decoded bytes: that total
  // passes even though the block really holds 9, and 32769 does not. The check is an upper limit,
  // not a proof that the total is right.
  const struct {
    const char* name;
    int version;
    uint64_t total;
    bool holds;
  } cases[] = {
      {"as written", 2, 9, true},
      {"one full block", 2, 32768, true},
      {"past one block", 2, 32769, false},
      {"4 GiB", 2, 0xFFFFFF00u, false},
      {"negative as a signed size", 2, UINT64_MAX, false},
      {"version 1 as written", 1, 9, true},
      {"version 1, 2 GiB", 1, 0x80000000u, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    image.version = c.version;
    image.blocks = {{"some data", YCODEC_ZLIB}};
    std::string bytes = image.Build();
    // Version 1 keeps the total in the file header at offset 8, big-endian; version 2 keeps it in
    // the trailer, 16 bytes before the end of the file, little-endian.
    if (c.version == 1) {
      encodedtest::PutNumber(bytes, 8, c.total, 8, true);
    } else {
      encodedtest::PutNumber(bytes, bytes.size() - 16, c.total, 8, false);
    }
    Reader reader(bytes);
    ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
    int64_t size = 0;
    EXPECT_EQ(c.holds ? YSTATUS_SUCCESS : YSTATUS_BAD_TRAILER_TAG, reader.Stream().GetSize(size));
    EXPECT_EQ(c.holds ? int64_t(c.total) : -1, size);
    // Attach succeeds even for an impossible total; it shows up as an unknown size of -1, and
    // IsEof is then true from the start.
    EXPECT_EQ(!c.holds, reader.Stream().IsEof());
  }

  // A file of header and trailer only holds nothing.
  std::string empty = Image().Build();
  // With no bytes between header and trailer the largest total that can hold is 0, so any other is
  // refused.
  encodedtest::PutNumber(empty, 64 + 48, 0x7FFFFFFF, 8, false);
  Reader reader(empty);
  int64_t size = 0;
  EXPECT_EQ(YSTATUS_BAD_TRAILER_TAG, reader.Stream().GetSize(size));
}

// A file whose blocks hold more than its total declares delivers the total
// and stops there: the blocks past it are neither read nor decoded, so the
// file costs what an honest one declaring the same total does. A block that
// would pass the total is damage, found from its header before its bytes
// are read.
TEST(YEncodedStream, DecodingStopsAtTheDeclaredTotal) {
  const std::string block = Sample(YENCODED_BLOCK_SIZE);
  // What one block takes in the file: its header and its compressed bytes.
  const size_t stored = 64 + encodedtest::Encoded(block, YCODEC_ZLIB).size();
  const struct {
    const char* name;
    int version;
    int64_t declared;
    size_t delivered;
    YStatus end;
    // Counts the file header and the blocks delivered. For the total that ends inside the fourth
    // block 64 more are added, since that block's header is read and its 32768 bytes are found to
    // exceed the 100 still allowed.
    size_t readUpTo;  // of the image
  } cases[] = {
      {"honest", 2, 3 * YENCODED_BLOCK_SIZE, 3, YSTATUS_END_OF_DATA, 64 + 3 * stored},
      {"three of ten declared", 2, 3 * YENCODED_BLOCK_SIZE, 3, YSTATUS_END_OF_DATA, 64 + 3 * stored},
      {"version 1, three of ten declared", 1, 3 * YENCODED_BLOCK_SIZE, 3, YSTATUS_END_OF_DATA, 64 + 3 * stored},
      {"a total ending inside the fourth", 2, 3 * YENCODED_BLOCK_SIZE + 100, 3, YSTATUS_DECODE_FAILED,
       64 + 3 * stored + 64},
      {"nothing declared", 2, 0, 0, YSTATUS_END_OF_DATA, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    image.version = c.version;
    // Apart from the honest file, each holds ten blocks, so the surplus blocks are really there
    // and the reader has to stop of its own accord.
    image.blocks.assign(std::string(c.name) == "honest" ? 3 : 10, Block{block, YCODEC_ZLIB});
    std::string bytes = image.Build();
    if (c.version == 1) {
      encodedtest::PutNumber(bytes, 8, uint64_t(c.declared), 8, true);
    } else {
      encodedtest::PutNumber(bytes, bytes.size() - 16, uint64_t(c.declared), 8, false);
    }
    Reader reader(bytes);
    ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
    YStatus last = YSTATUS_SUCCESS;
    const std::string read = reader.ReadAll(65536, &last);
    // A total that ends inside a block does not yield its first 100 bytes: only the three whole
    // blocks before it are delivered.
    EXPECT_EQ(c.delivered * YENCODED_BLOCK_SIZE, read.size());
    EXPECT_TRUE(read == [&] {
      std::string blocks;
      for (size_t i = 0; i < c.delivered; ++i) blocks += block;
      return blocks;
    }());
    EXPECT_EQ(c.end, last);
    EXPECT_EQ(int64_t(c.readUpTo), reader.ReadUpTo());
  }
}

// A damaged block is an error, reported again by every later read: no block
// is skipped and nothing past the damage is delivered.
TEST(YEncodedStream, DamagedBlocks) {
  const std::string good = Sample(1000);
  const std::string zlibOfGood = encodedtest::Encoded(good, YCODEC_ZLIB);
  // Changes only the second of three equal blocks, so one good block always comes before the
  // damage and another after it. The parameter is a plain function pointer, so the lambdas passed
  // in cannot capture anything.
  const auto damaged = [&](void (*change)(Block&)) {
    Image image;
    image.blocks = {{good, YCODEC_ZLIB}, {good, YCODEC_ZLIB}, {good, YCODEC_ZLIB}};
    change(image.blocks[1]);
    return image.Build();
  };
  std::string corruptBytes = damaged([](Block&) {});
  // Steps over the file header, the first block and the second block's header, then 20 bytes into
  // its compressed data. The XOR flips bits there without changing any length, so only decoding
  // can notice it.
  corruptBytes[64 + 64 + zlibOfGood.size() + 64 + 20] ^= 0x55;
  const std::string truncated = damaged([](Block&) {}).substr(0, 64 + 64 + zlibOfGood.size() + 64 + 30);

  // Sizes of 999 and 1001 lie within the allowed range and are caught only because decoding yields
  // 1000 bytes. The huge encoded size must be refused by its value: trying to read that much would
  // give YSTATUS_READ_FAILED, as for the cut file.
  const struct {
    const char* name;
    std::string image;
    YStatus status;
  } cases[] = {
      {"block tag", damaged([](Block& b) { b.tag = "QMKX"; }), YSTATUS_BAD_BLOCK_TAG},
      {"unknown codec", damaged([](Block& b) { b.codecByte = 4; }), YSTATUS_DECODE_FAILED},
      {"decoded size beyond a block", damaged([](Block& b) { b.decodedSize = 32769; }), YSTATUS_DECODE_FAILED},
      {"decoded size too small", damaged([](Block& b) { b.decodedSize = 999; }), YSTATUS_DECODE_FAILED},
      {"decoded size too large", damaged([](Block& b) { b.decodedSize = 1001; }), YSTATUS_DECODE_FAILED},
      {"encoded size huge", damaged([](Block& b) { b.encodedSize = 0xFFFFFFFF; }), YSTATUS_DECODE_FAILED},
      {"encoded size short", damaged([](Block& b) { b.encodedSize = 10; }), YSTATUS_DECODE_FAILED},
      {"encoded bytes corrupt", corruptBytes, YSTATUS_DECODE_FAILED},
      {"file cut inside a block", truncated, YSTATUS_READ_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader(c.image);
    ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
    YStatus last = YSTATUS_SUCCESS;
    // The first 1000 bytes arrive as 300, 300, 300 and 100; the third block is intact but must not
    // appear.
    EXPECT_TRUE(good == reader.ReadAll(300, &last));
    EXPECT_EQ(c.status, last);
    char byte;
    int64_t count = -1;
    // The error stays: a later read must not step over the bad block and go on with the third.
    EXPECT_EQ(c.status, reader.Stream().Read(&byte, 1, count));
    EXPECT_EQ(0, count);
  }
}

// A read that delivers some bytes succeeds even when the next block fails.
TEST(YEncodedStream, PartialReadBeforeDamage) {
  Image image;
  image.blocks = {{"first", YCODEC_ZLIB}, {"second", YCODEC_ZLIB}};
  image.blocks[1].tag = "XXXX";
  Reader reader(image.Build());
  char buffer[100];
  int64_t count = 0;
  // 100 bytes are asked for and 5 arrive with success; the error of the second block is held back
  // for the next call, so a short count does not mean the end of the data.
  EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().Read(buffer, sizeof buffer, count));
  EXPECT_EQ("first", std::string(buffer, size_t(count)));
  EXPECT_EQ(YSTATUS_BAD_BLOCK_TAG, reader.Stream().Read(buffer, sizeof buffer, count));
  EXPECT_EQ(0, count);
}

TEST(YEncodedStream, DirectionAndState) {
  YEncodedStream detached;
  char byte = 0;
  int64_t count = 0, size = 0;
  EXPECT_EQ(YSTREAM_TYPE_ENCODED, detached.GetType());
  // Without an inner stream, reading, writing and even closing report YSTATUS_NOT_OPEN, while
  // IsEof says true.
  EXPECT_EQ(YSTATUS_NOT_OPEN, detached.Read(&byte, 1, count));
  EXPECT_EQ(YSTATUS_NOT_OPEN, detached.Write(&byte, 1, count));
  EXPECT_EQ(YSTATUS_NOT_OPEN, detached.Close());
  EXPECT_TRUE(detached.IsEof());

  Reader reader(WriteImage("abc", YCODEC_ZLIB));
  EXPECT_EQ(YSTATUS_ACCESS_NOT_ALLOWED, reader.Stream().Write(&byte, 1, count));

  YMemoryStream memory, other;  // outlive the writer, which closes onto them
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  YEncodedStream writer;
  // The third argument sets the direction: true to read, false to write. A stream works one way
  // only, and the other operation is refused.
  ASSERT_EQ(YSTATUS_SUCCESS, writer.Attach(&memory, false, false, YCODEC_ZLIB));
  EXPECT_EQ(YSTATUS_ACCESS_NOT_ALLOWED, writer.Read(&byte, 1, count));
  EXPECT_EQ(YSTATUS_SUCCESS, writer.Write("12345", 5, count));
  // While writing, the size is the number of bytes taken so far, including the five that are still
  // waiting for their block to end.
  EXPECT_EQ(YSTATUS_SUCCESS, writer.GetSize(size));
  EXPECT_EQ(5, size);
  EXPECT_TRUE(writer.IsEof());
  int64_t position;
  // The casts give both elements the same pointer type, which the braced list needs. Seek, Tell
  // and SetSize are refused in either direction.
  for (YStream* stream : {static_cast<YStream*>(&writer), static_cast<YStream*>(&reader.Stream())}) {
    EXPECT_EQ(YSTATUS_NOT_SUPPORTED, stream->Seek(0, YSTREAM_SEEK_START));
    EXPECT_EQ(YSTATUS_NOT_SUPPORTED, stream->Tell(position));
    EXPECT_EQ(YSTATUS_NOT_SUPPORTED, stream->SetSize(0));
  }

  // Attaching again closes the current attachment first, trailer included.
  ASSERT_EQ(YSTATUS_SUCCESS, other.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  ASSERT_EQ(YSTATUS_SUCCESS, writer.Attach(&other, false, false, YCODEC_ZLIB));
  // The first inner stream was left at its end by the writer and has to be rewound before it can
  // be read as a file of its own.
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Seek(0, YSTREAM_SEEK_START));
  YEncodedStream check;
  ASSERT_EQ(YSTATUS_SUCCESS, check.Attach(&memory, false, true, YCODEC_DEFAULT));
  EXPECT_EQ("12345", streamtest::ReadRest(check));
}

// Text operations of the base run through the encoded stream.
TEST(YEncodedStream, LinesThroughTheStream) {
  Reader reader(WriteImage(std::string("first line\nsecond"), YCODEC_DEFAULT));
  YString line;
  EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().ReadLine(line));
  EXPECT_STREQ("first line\n", line.c_str());
  // The last line has no line feed, yet it is returned with success; the first one keeps its line
  // feed.
  EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().ReadLine(line));
  EXPECT_STREQ("second", line.c_str());
}

TEST(YEncodedStream, OpenArguments) {
  streamtest::ScratchDir dir;
  const std::string existing = dir.Path("existing");
  streamtest::WriteFile(existing, "x");
  // Writing always makes a whole new file, so modes that would keep existing contents are refused.
  // Reading cannot create, and reading combined with writing, or appending, is not allowed. The
  // one-byte file fails with YSTATUS_READ_FAILED because it is shorter than a header.
  const struct {
    uint32_t access, creation;
    std::string name;
    YStatus status;
  } cases[] = {
      {YSTREAM_ACCESS_READ, YSTREAM_CREATE_ALWAYS, existing, YSTATUS_CREATION_NOT_ALLOWED},
      {YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING, dir.Path("missing"), YSTATUS_FILE_NOT_FOUND},
      {YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING, existing, YSTATUS_READ_FAILED},
      {YSTREAM_ACCESS_WRITE, YSTREAM_OPEN_EXISTING, existing, YSTATUS_CREATION_NOT_ALLOWED},
      {YSTREAM_ACCESS_WRITE, YSTREAM_OPEN_ALWAYS, existing, YSTATUS_CREATION_NOT_ALLOWED},
      {YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_NEW, existing, YSTATUS_FILE_EXISTS},
      {YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS, existing, YSTATUS_ACCESS_NOT_ALLOWED},
      {YSTREAM_ACCESS_APPEND, YSTREAM_CREATE_ALWAYS, existing, YSTATUS_ACCESS_NOT_ALLOWED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.access << "/" << c.creation << " " << c.name);
    YEncodedStream stream;
    EXPECT_EQ(c.status, stream.Open(c.name.c_str(), c.access, c.creation));
  }

  const std::string path = dir.Path("new");
  YEncodedStream writer;
  ASSERT_EQ(YSTATUS_SUCCESS, writer.Open(path.c_str(), YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_NEW, YCODEC_BZIP2));
  // Refused because the stream is already open, even with YSTREAM_CREATE_ALWAYS; the first opening
  // goes on working, as the write and close below show.
  EXPECT_EQ(YSTATUS_ALREADY_OPEN, writer.Open(path.c_str(), YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  int64_t count;
  EXPECT_EQ(YSTATUS_SUCCESS, writer.Write("bzip2 data", 10, count));
  EXPECT_EQ(YSTATUS_SUCCESS, writer.Close());
  // The codec given to Open is recorded in the block header, so the reader below needs no codec
  // argument to decode the data.
  EXPECT_EQ(YCODEC_BZIP2, Blocks(streamtest::ReadFile(path))[0].codec);

  YEncodedStream reader;
  ASSERT_EQ(YSTATUS_SUCCESS, reader.Open(path.c_str(), YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING));
  EXPECT_EQ("bzip2 data", streamtest::ReadRest(reader));
}

// An inner stream that takes only a given number of bytes, or cannot flush.
class LimitedStream : public YMemoryStream {
 public:
  // Opens itself, so that it can be handed to Attach at once.
  LimitedStream(int64_t room, bool flushFails) : room_(room), flushFails_(flushFails) {
    Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  }
  // Takes as much as still fits and then reports the failure with the partial count, the way a
  // full disk behaves; once the room is used up nothing more is taken. A failure of the base
  // stream is passed on first.
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override {
    const int64_t take = std::min(n, room_);
    room_ -= take;
    const YStatus status = YMemoryStream::Write(buffer, take, count);
    return status == YSTATUS_SUCCESS && take < n ? YSTATUS_WRITE_FAILED : status;
  }
  YStatus Flush() override { return flushFails_ ? YSTATUS_FLUSH_FAILED : YSTATUS_SUCCESS; }

 private:
  int64_t room_;
  bool flushFails_;
};

// A failed write is reported by the write that meets it and again by Close,
// which writes no trailer after it: a broken stream never closes as complete.
// Whole blocks are encoded in batches of 32, and a batch is written when the
// next one is handed over: a block of the first batch fails in the write
// that fills the second, one of the last full batch is met by Close.
TEST(YEncodedStream, FailedWritesAreReported) {
  // A copied block is as long in the file as its data, 64 + 32768 = 32832 bytes, so the room for
  // any number of blocks can be worked out exactly.
  const int64_t stored = YENCODED_HEADER_SIZE + YENCODED_BLOCK_SIZE;  // one copied block with its header
  // 72 blocks and 1000 bytes are two full batches of 32 and a third that never fills. The second
  // batch is therefore still unwritten when Write returns, and block 36, which belongs to it,
  // fails only in Close.
  const std::string data = Sample(72 * YENCODED_BLOCK_SIZE + 1000);
  const struct {
    const char* name;
    int64_t room;
    bool flushFails;
    YStatus writeStatus, closeStatus;
  } cases[] = {
      {"header", 10, false, YSTATUS_WRITE_FAILED, YSTATUS_WRITE_FAILED},
      {"first block", 100, false, YSTATUS_WRITE_FAILED, YSTATUS_WRITE_FAILED},
      {"third block", 64 + 2 * 64 + 2 * 8000, false, YSTATUS_WRITE_FAILED, YSTATUS_WRITE_FAILED},
      {"block 36", 64 + 35 * stored + 100, false, YSTATUS_SUCCESS, YSTATUS_WRITE_FAILED},
      {"trailer", -1, false, YSTATUS_SUCCESS, YSTATUS_WRITE_FAILED},
      {"flush", 1 << 30, true, YSTATUS_SUCCESS, YSTATUS_FLUSH_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "trailer": room for everything but the trailer, found from a good run.
    const int64_t room = c.room >= 0 ? c.room : int64_t(WriteImage(data, YCODEC_COPY).size()) - 1;
    LimitedStream inner(room, c.flushFails);
    YEncodedStream stream;
    const YStatus attach = stream.Attach(&inner, false, false, YCODEC_COPY);
    // Attach already writes the file header, so with room for 10 bytes it fails here and there is
    // no stream left to test.
    if (attach != YSTATUS_SUCCESS) {
      EXPECT_EQ(c.writeStatus, attach);
      continue;
    }
    int64_t count = 0;
    const YStatus write = stream.Write(data.data(), int64_t(data.size()), count);
    EXPECT_EQ(c.writeStatus, write);
    if (write != YSTATUS_SUCCESS) {
      // The count must not claim the whole buffer, or the caller would take the data as accepted.
      EXPECT_LT(count, int64_t(data.size()));
      // After a failure nothing more is taken: later writes and flushes repeat the first status,
      // so no block can follow a gap.
      EXPECT_EQ(write, stream.Write("more", 4, count));
      EXPECT_EQ(0, count);
      EXPECT_EQ(write, stream.Flush());
    }
    EXPECT_EQ(c.closeStatus, stream.Close());
  }
}

// The encoder's threads serve every batch of a write, and end when the
// stream closes, flushes, is destroyed, or meets a failed write.
TEST(YEncodedStream, CompressorThreadsLastTheWriteAndEndWithIt) {
  const size_t batch = 32 * YENCODED_BLOCK_SIZE;
  // 138 blocks: four full batches and ten blocks more, so threads started for the first batch have
  // later ones to serve.
  const std::string data = Sample(4 * batch + 10 * YENCODED_BLOCK_SIZE);
  // On a machine with one hardware thread the encoder may work without threads of its own, so
  // their presence is checked only when there are more.
  const bool threaded = std::thread::hardware_concurrency() > 1;
  enum End { CLOSE, FLUSH, DESTROY };
  const int64_t stored = YENCODED_HEADER_SIZE + YENCODED_BLOCK_SIZE;  // one copied block with its header
  const struct {
    const char* name;
    int64_t room;  // of the inner stream
    End end;
  } cases[] = {
      {"closed", 1 << 30, CLOSE},
      {"flushed", 1 << 30, FLUSH},
      {"destroyed unclosed", 1 << 30, DESTROY},
      {"write fails in the third batch", YENCODED_HEADER_SIZE + 64 * stored + 100, CLOSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters are static and cover every encoder in the process, so the tests compare with
    // the count before and not with zero.
    const size_t runningBefore = YBlockEncoder::GetRunningThreads();
    {
      // Declared before the encoded stream so that it is destroyed after it; the unclosed stream
      // still has its target while its destructor runs.
      LimitedStream inner(c.room, false);
      YEncodedStream stream;
      ASSERT_EQ(YSTATUS_SUCCESS, stream.Attach(&inner, false, false, YCODEC_COPY));
      size_t startedAfterFirstBatch = 0;
      YStatus failed = YSTATUS_SUCCESS;
      for (size_t at = 0; at < data.size() && failed == YSTATUS_SUCCESS; at += 4096) {
        int64_t count = 0;
        failed = stream.Write(data.data() + at, int64_t(std::min<size_t>(4096, data.size() - at)), count);
        // A batch is 256 pieces of 4096 bytes, so this is met exactly once, right after the piece
        // that fills the first batch.
        if (at + 4096 == batch) startedAfterFirstBatch = YBlockEncoder::GetStartedThreads();
      }
      // Only the failing case has less room than the data: 64 + 64 * 32832 + 100 = 2101412 bytes
      // against 138 * 32768 = 4521984. That holds the header, two batches and a bit of the third.
      if (c.room < int64_t(data.size())) {
        // The third batch is written when the fourth is handed over.
        EXPECT_EQ(YSTATUS_WRITE_FAILED, failed);
        EXPECT_EQ(runningBefore, YBlockEncoder::GetRunningThreads()) << "no thread waits after a failure";
        EXPECT_EQ(YSTATUS_WRITE_FAILED, stream.Close());
        continue;
      }
      ASSERT_EQ(YSTATUS_SUCCESS, failed);
      EXPECT_EQ(startedAfterFirstBatch, YBlockEncoder::GetStartedThreads()) << "no thread started after the first batch";
      if (threaded) EXPECT_LT(runningBefore, YBlockEncoder::GetRunningThreads());
      if (c.end == CLOSE) EXPECT_EQ(YSTATUS_SUCCESS, stream.Close());
      if (c.end == FLUSH) EXPECT_EQ(YSTATUS_SUCCESS, stream.Flush());
      // The destroyed case cannot be checked yet, as its stream still lives; the check after the
      // scope covers it.
      if (c.end != DESTROY) EXPECT_EQ(runningBefore, YBlockEncoder::GetRunningThreads());
    }
    EXPECT_EQ(runningBefore, YBlockEncoder::GetRunningThreads());
  }
}

// The stored form a crash handler writes: the pieces read back as one text,
// cut into full blocks whatever the pieces' bounds, every block stored as it
// is.
TEST(YWriteStoredEncoded, PiecesReadBackAsOneText) {
  const std::string big = Sample(70000);
  // In the last case the first block takes 30000 bytes from the first piece and 2768 from the
  // third, passing over the empty one. The three blocks come to 32768, 32768 and 4464 bytes.
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<uint32_t> blockSizes;
  } cases[] = {
      {"nothing", {}, {}},
      {"empty pieces only", {"", ""}, {}},
      {"one short piece", {"crash\n"}, {6}},
      {"a block across pieces, empty ones between",
       {big.substr(0, 30000), "", big.substr(30000, 5000), big.substr(35000)},
       {32768, 32768, 70000 - 65536}},
  };
  streamtest::ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<YBytesPiece> pieces;
    std::string whole;
    for (const std::string& piece : c.pieces) {
      // A piece is just a pointer and a length, so the strings it refers to must live until the
      // write is done; those of the case table do.
      pieces.push_back({piece.data(), piece.size()});
      whole += piece;
    }
    const std::string path = dir.Path("stored.tr");
    // The same path serves every case, so the file is cut to zero length first; leftovers of a
    // longer image would upset the trailer check in Blocks.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Works on a bare descriptor and leaves it open, so closing it is up to the caller.
    EXPECT_TRUE(YWriteStoredEncoded(fd, pieces.data(), pieces.size()));
    ::close(fd);
    const std::string image = streamtest::ReadFile(path);
    const std::vector<BlockInfo> blocks = Blocks(image);
    ASSERT_EQ(c.blockSizes.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(YCODEC_COPY, blocks[i].codec);
      EXPECT_EQ(c.blockSizes[i], blocks[i].decoded);
      EXPECT_EQ(i, blocks[i].index);
    }
    Reader reader(image);
    ASSERT_EQ(YSTATUS_SUCCESS, reader.AttachStatus());
    int64_t size = -1;
    // The size is known at once, so this form also ends in a valid trailer with the total, even
    // when there are no pieces at all.
    EXPECT_EQ(YSTATUS_SUCCESS, reader.Stream().GetSize(size));
    EXPECT_EQ(int64_t(whole.size()), size);
    EXPECT_EQ(whole, reader.ReadAll(4096));
  }
}

TEST(YWriteStoredEncoded, AFailedWriteIsReported) {
  const char text[] = "lost";
  const YBytesPiece piece{text, 4};
  // -1 is never a valid descriptor, so the very first write fails. The length 4 leaves out the
  // terminating zero of the text.
  EXPECT_FALSE(YWriteStoredEncoded(-1, &piece, 1));
}

}  // namespace
