#pragma once
// Test helpers: encoded-stream images built by hand, field by field, so that
// tests can make version-1 files and damaged ones, and encoded streams
// written to or read from memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/YBlobCodec.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YMemoryStream.h"

namespace encodedtest {

inline void PutNumber(std::string& image, size_t at, uint64_t value, int size, bool bigEndian) {
  for (int i = 0; i < size; ++i) image[at + (bigEndian ? size - 1 - i : i)] = char(value >> (8 * i));
}

inline uint64_t GetNumber(const std::string& image, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(image[at + i]);
  return value;
}

inline std::string Encoded(const std::string& data, YCodecId codec) {
  uint8_t* out = nullptr;
  size_t size = 0;
  EXPECT_EQ(YSTATUS_SUCCESS, YEncodeBlob(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &out, &size, codec));
  std::string bytes(reinterpret_cast<char*>(out), size);
  YFreeBlob(out);
  return bytes;
}

struct Block {
  std::string data;         // decoded bytes
  YCodecId codec;
  std::string tag = "QMKC";
  int codecByte = -1;        // -1: the codec
  int64_t decodedSize = -1;  // -1: the data's size
  int64_t encodedSize = -1;  // -1: the encoded bytes' size
};

// A whole image: header, blocks, trailer, with numbers in the version's byte
// order and the total where the version keeps it.
struct Image {
  int version = 2;
  int versionPad = 0;
  std::vector<Block> blocks;
  std::string trailerTag = "QMKZ";

  std::string Build() const {
    const bool big = version == 1;
    uint64_t total = 0;
    for (const Block& b : blocks) total += b.data.size();
    std::string image(64, '\0');
    image.replace(0, 4, "QMKF");
    image[4] = char(version);
    image[5] = char(versionPad);
    if (version == 1) PutNumber(image, 8, total, 8, true);
    for (size_t i = 0; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      const std::string encoded = Encoded(b.data, b.codec);
      std::string header(64, '\0');
      header.replace(0, 4, b.tag);
      header[5] = char(b.codecByte < 0 ? b.codec : b.codecByte);
      PutNumber(header, 8, b.decodedSize < 0 ? b.data.size() : uint64_t(b.decodedSize), 4, big);
      PutNumber(header, 12, b.encodedSize < 0 ? encoded.size() : uint64_t(b.encodedSize), 4, big);
      PutNumber(header, 16, i, 4, big);
      image += header + encoded;
    }
    std::string trailer(64, '\0');
    if (version != 1) PutNumber(trailer, 48, total, 8, false);
    PutNumber(trailer, 56, blocks.size(), 4, big);
    trailer.replace(60, 4, trailerTag);
    return image + trailer;
  }
};

// Writes `data` through an encoded stream into memory, in pieces of `piece`
// bytes, flushing after each write whose end is listed in `flushAt`.
inline std::string WriteImage(const std::string& data, YCodecId codec, size_t piece = 4096,
                              const std::vector<size_t>& flushAt = {}) {
  YMemoryStream memory;
  EXPECT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  YEncodedStream stream;
  EXPECT_EQ(YSTATUS_SUCCESS, stream.Attach(&memory, false, false, codec));
  for (size_t at = 0; at < data.size(); at += piece) {
    const size_t n = std::min(piece, data.size() - at);
    int64_t count = 0;
    EXPECT_EQ(YSTATUS_SUCCESS, stream.Write(data.data() + at, int64_t(n), count));
    EXPECT_EQ(int64_t(n), count);
    for (size_t end : flushAt) {
      if (end == at + n) {
        EXPECT_EQ(YSTATUS_SUCCESS, stream.Flush());
      }
    }
  }
  EXPECT_EQ(YSTATUS_SUCCESS, stream.Close());
  int64_t size = 0;
  memory.GetSize(size);
  return std::string(static_cast<const char*>(memory.GetBuffer()), size_t(size));
}

// An encoded stream reading an image held in memory.
class Reader {
 public:
  explicit Reader(const std::string& image) : image_(image) {
    EXPECT_EQ(YSTATUS_SUCCESS, memory_.OpenBuffer(image_.data(), int64_t(image_.size())));
    status_ = stream_.Attach(&memory_, false, true, YCODEC_DEFAULT);
  }
  YStatus AttachStatus() const { return status_; }
  YEncodedStream& Stream() { return stream_; }
  // How far into the image the reader has read.
  int64_t ReadUpTo() {
    int64_t at = -1;
    memory_.Tell(at);
    return at;
  }

  // Reads in pieces until a read fails; returns the bytes and that failure.
  std::string ReadAll(size_t piece, YStatus* last = nullptr) {
    std::string all;
    std::vector<char> buffer(piece);
    for (;;) {
      int64_t count = 0;
      const YStatus status = stream_.Read(buffer.data(), int64_t(piece), count);
      if (status != YSTATUS_SUCCESS) {
        EXPECT_EQ(0, count);
        if (last) *last = status;
        return all;
      }
      EXPECT_GT(count, 0);
      all.append(buffer.data(), size_t(count));
    }
  }

 private:
  std::string image_;
  YMemoryStream memory_;
  YEncodedStream stream_;
  YStatus status_;
};

}  // namespace encodedtest
