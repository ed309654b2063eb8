#pragma once
// XML files of an exact decoded size for the tests of the readers' bounds:
// "<root>", white space, "</root>", written in pieces (plain, or as an
// encoded stream with zlib, where a large text makes a small file).
#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/YEncodedStream.h"
#include "foundation/YFileStream.h"

namespace sizedtest {

// False when the file could not be written whole.
inline bool WriteSizedDocument(const std::string& path, uint64_t size, bool encoded, const std::string& root = "r") {
  const std::string head = "<" + root + ">", tail = "</" + root + ">";
  if (size < head.size() + tail.size()) return false;
  const std::string piece(1 << 20, ' ');
  YFileStream plain;
  YEncodedStream compressed;
  YStream* out = &plain;
  const YStatus opened =
      encoded ? compressed.Open(path.c_str(), YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS, YCODEC_ZLIB)
              : plain.Open(path.c_str(), YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  if (opened != YSTATUS_SUCCESS) return false;
  if (encoded) out = &compressed;
  const auto write = [out](const char* bytes, uint64_t count) {
    int64_t written = 0;
    return out->Write(bytes, int64_t(count), written) == YSTATUS_SUCCESS && written == int64_t(count);
  };
  bool whole = write(head.data(), head.size());
  for (uint64_t left = size - head.size() - tail.size(); whole && left > 0;) {
    const uint64_t take = std::min<uint64_t>(left, piece.size());
    whole = write(piece.data(), take);
    left -= take;
  }
  whole = whole && write(tail.data(), tail.size());
  return out->Close() == YSTATUS_SUCCESS && whole;
}

}  // namespace sizedtest
