#include "foundation/YImageHeader.h"

#include <cstring>

#include "foundation/YFileStream.h"

namespace {

// The file's bytes; every read is checked against the end, so a header cut
// short is a failure, never an over-read.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Size() const { return size_; }
  bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
  bool Matches(size_t at, const void* tag, size_t count) const {
    return Has(at, count) && std::memcmp(data_ + at, tag, count) == 0;
  }
  uint8_t At(size_t at) const { return data_[at]; }
  // Multi-byte numbers; the caller checked Has first.
  uint32_t Big16(size_t at) const { return uint32_t(data_[at]) << 8 | data_[at + 1]; }
  uint32_t Big32(size_t at) const { return Big16(at) << 16 | Big16(at + 2); }
  uint32_t Little16(size_t at) const { return uint32_t(data_[at + 1]) << 8 | data_[at]; }
  uint32_t Little32(size_t at) const { return Little16(at + 2) << 16 | Little16(at); }

 private:
  const uint8_t* data_;
  size_t size_;
};

bool Set(uint64_t width, uint64_t height, YImageSize& out) {
  if (width == 0 || height == 0 || width > UINT32_MAX || height > UINT32_MAX) return false;
  out.width = uint32_t(width);
  out.height = uint32_t(height);
  return true;
}

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The signature, then the first chunk, which must be IHDR: its length, its
// type, then width and height.
bool ReadPng(const Bytes& bytes, size_t at, YImageSize& out) {
  if (!bytes.Matches(at, kPngSignature, sizeof kPngSignature) || !bytes.Matches(at + 12, "IHDR", 4) ||
      !bytes.Has(at + 16, 8))
    return false;
  return Set(bytes.Big32(at + 16), bytes.Big32(at + 20), out);
}

// Markers up to the first frame header (SOF0 to SOF15, not DHT, JPG or
// DAC), which holds height and width; the scan or the end before it fails.
bool ReadJpeg(const Bytes& bytes, YImageSize& out) {
  if (!bytes.Has(0, 2) || bytes.At(0) != 0xff || bytes.At(1) != 0xd8) return false;
  size_t at = 2;
  for (;;) {
    if (!bytes.Has(at, 1) || bytes.At(at) != 0xff) return false;
    while (bytes.Has(at, 1) && bytes.At(at) == 0xff) ++at;  // fill bytes
    if (!bytes.Has(at, 1)) return false;
    const uint8_t marker = bytes.At(at++);
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // markers without a segment
    if (marker == 0xd9 || marker == 0xda || !bytes.Has(at, 2)) return false;
    const uint32_t length = bytes.Big16(at);
    if (length < 2) return false;
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Length, precision, then height and width; a height of 0 (given
      // later by a DNL marker) is not read by the decoder either.
      if (length < 7 || !bytes.Has(at, 7)) return false;
      return Set(bytes.Big16(at + 5), bytes.Big16(at + 3), out);
    }
    at += length;
  }
}

// A device-independent bitmap header: the OS/2 core header (12 bytes,
// 16-bit sides) or a Windows one (40 bytes or more, signed 32-bit sides; a
// negative height is a picture stored top down). `halfHeight`: an icon's
// header counts its mask's rows too.
bool ReadDib(const Bytes& bytes, size_t at, bool halfHeight, YImageSize& out) {
  if (!bytes.Has(at, 4)) return false;
  const uint32_t headerSize = bytes.Little32(at);
  uint64_t width = 0, height = 0;
  if (headerSize == 12) {
    if (!bytes.Has(at, 12)) return false;
    width = bytes.Little16(at + 4);
    height = bytes.Little16(at + 6);
  } else if (headerSize >= 16) {
    if (!bytes.Has(at, 12)) return false;
    const int64_t signedWidth = int32_t(bytes.Little32(at + 4));
    const int64_t signedHeight = int32_t(bytes.Little32(at + 8));
    if (signedWidth <= 0) return false;
    width = uint64_t(signedWidth);
    height = uint64_t(signedHeight < 0 ? -signedHeight : signedHeight);
  } else {
    return false;
  }
  if (halfHeight) height = (height + 1) / 2;
  return Set(width, height, out);
}

bool ReadBmp(const Bytes& bytes, YImageSize& out) { return bytes.Matches(0, "BM", 2) && ReadDib(bytes, 14, false, out); }

// The directory (icons, or cursors), then each entry's picture where the
// entry says it lies: a PNG or a bitmap header. The largest one counts,
// since the decoder may pick any of them.
bool ReadIco(const Bytes& bytes, YImageSize& out) {
  if (!bytes.Has(0, 6) || bytes.Little16(0) != 0) return false;
  const uint32_t type = bytes.Little16(2);
  const uint32_t count = bytes.Little16(4);
  if ((type != 1 && type != 2) || count == 0 || !bytes.Has(6, size_t(count) * 16)) return false;
  YImageSize largest;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = bytes.Little32(6 + size_t(i) * 16 + 12);
    YImageSize picture;
    const bool read = bytes.Matches(at, kPngSignature, sizeof kPngSignature) ? ReadPng(bytes, at, picture)
                                                                             : ReadDib(bytes, at, true, picture);
    if (!read) return false;
    if (picture.Pixels() > largest.Pixels()) largest = picture;
  }
  out = largest;
  return true;
}

// "/* XPM */", then the first string of the array: width, height, colour
// count and characters per pixel, in decimal. Comments are skipped on the
// way to it, as the decoder strips them.
bool ReadXpm(const Bytes& bytes, const uint8_t* data, YImageSize& out) {
  static const char kTag[] = "/* XPM */";
  if (!bytes.Matches(0, kTag, sizeof kTag - 1)) return false;
  size_t at = sizeof kTag - 1;
  while (bytes.Has(at, 1) && data[at] != '"') {
    if (bytes.Matches(at, "/*", 2)) {
      at += 2;
      while (bytes.Has(at, 1) && !bytes.Matches(at, "*/", 2)) ++at;
      if (!bytes.Has(at, 2)) return false;
      at += 2;
    } else {
      ++at;
    }
  }
  if (!bytes.Has(at, 1)) return false;
  ++at;
  uint64_t sides[2] = {0, 0};
  for (uint64_t& side : sides) {
    while (bytes.Has(at, 1) && (data[at] == ' ' || data[at] == '\t')) ++at;
    size_t digits = 0;
    while (bytes.Has(at, 1) && data[at] >= '0' && data[at] <= '9') {
      // Past ten digits the side is past any bound: it stops growing there
      // and counts as the largest side.
      if (++digits <= 10) side = side * 10 + uint64_t(data[at] - '0');
      ++at;
    }
    if (digits == 0) return false;
    if (digits > 10 || side > UINT32_MAX) side = UINT32_MAX;
  }
  return Set(sides[0], sides[1], out);
}

}  // namespace

bool YReadImageSize(const uint8_t* data, size_t size, YImageSize& out) {
  if (!data) return false;
  const Bytes bytes(data, size);
  YImageSize read;
  const bool found = ReadPng(bytes, 0, read) || ReadJpeg(bytes, read) || ReadBmp(bytes, read) ||
                     ReadXpm(bytes, data, read) || ReadIco(bytes, read);
  if (found) out = read;
  return found;
}

YImageFileCheck YReadImageFile(const char* path, std::string& bytes, YImageSize& size) {
  bytes.clear();
  YFileStream file;
  int64_t length = 0;
  if (!path || file.Open(path, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING) != YSTATUS_SUCCESS ||
      file.GetSize(length) != YSTATUS_SUCCESS || length <= 0)
    return YImageFileCheck::Unreadable;
  if (uint64_t(length) > YIMAGE_MAX_FILE_BYTES) return YImageFileCheck::FileTooLarge;
  bytes.resize(size_t(length));
  int64_t count = 0;
  if (file.Read(&bytes[0], length, count) != YSTATUS_SUCCESS || count != length) {
    bytes.clear();
    return YImageFileCheck::Unreadable;
  }
  if (!YReadImageSize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), size)) {
    bytes.clear();
    return YImageFileCheck::Unreadable;
  }
  if (size.Pixels() > YIMAGE_MAX_PIXELS) {
    bytes.clear();
    return YImageFileCheck::TooManyPixels;
  }
  return YImageFileCheck::Ok;
}
