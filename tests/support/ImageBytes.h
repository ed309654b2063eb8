#pragma once
// Image files for tests, or their headers: a whole PNG of any size (a 1-bit
// grey picture whose rows are all zero, compressed with zlib row by row, so
// that one of 16000 x 16000 pixels is a file of some 30 KB built without its
// pixels in memory), and the headers of BMP, JPEG, ICO and XPM files. The
// target links ZLIB::ZLIB.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace imagetest {

inline void Put32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(value >> shift));
}

inline void PutChunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, uint32_t(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

inline std::string ZeroPng(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, filter 0, no interlace
  PutChunk(png, "IHDR", header);

  z_stream zip{};
  deflateInit(&zip, Z_BEST_COMPRESSION);
  std::vector<uint8_t> row(1 + (size_t(width) + 7) / 8, 0);  // filter byte, then the pixels
  std::string compressed;
  uint8_t out[65536];
  for (uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    zip.next_in = row.data();
    zip.avail_in = last ? 0 : uInt(row.size());
    do {
      zip.next_out = out;
      zip.avail_out = sizeof out;
      deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(reinterpret_cast<char*>(out), sizeof out - zip.avail_out);
    } while (zip.avail_out == 0);
  }
  deflateEnd(&zip);
  PutChunk(png, "IDAT", compressed);
  PutChunk(png, "IEND", std::string());
  return png;
}

inline std::string Le16(uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(v) + Le16(v >> 16); }
inline std::string Be16(uint32_t v) { return {char(v >> 8), char(v)}; }

// A Windows bitmap header (40 bytes) of the sides.
inline std::string DibHeader(int32_t width, int32_t height) {
  return Le32(40) + Le32(uint32_t(width)) + Le32(uint32_t(height)) + Le16(1) + Le16(32) + std::string(24, '\0');
}

// A BMP file's headers, without pixels.
inline std::string Bmp(int32_t width, int32_t height) { return "BM" + std::string(12, '\0') + DibHeader(width, height); }

// A JPEG start: SOI, an APP0 segment, a DHT segment, fill bytes, then the
// frame header of the sides (baseline, or another frame marker).
inline std::string Jpeg(uint32_t width, uint32_t height, uint8_t frame = 0xc0) {
  std::string bytes = "\xff\xd8";
  bytes += "\xff\xe0" + Be16(16) + std::string("JFIF\0", 5) + std::string(9, '\1');
  bytes += "\xff\xc4" + Be16(5) + std::string(3, '\0');
  bytes += "\xff\xff";
  bytes += std::string("\xff") + char(frame) + Be16(17) + "\x08" + Be16(height) + Be16(width) + "\x03" +
           std::string(9, '\1');
  return bytes;
}

// An icon file: the directory, then each picture (a PNG, or a bitmap header
// counting its mask's rows too) right after it.
inline std::string Ico(const std::vector<std::string>& pictures) {
  std::string directory = Le16(0) + Le16(1) + Le16(uint16_t(pictures.size()));
  std::string data;
  size_t at = 6 + 16 * pictures.size();
  for (const std::string& picture : pictures) {
    directory += std::string(8, '\0') + Le32(uint32_t(picture.size())) + Le32(uint32_t(at));
    at += picture.size();
    data += picture;
  }
  return directory + data;
}

// An XPM file whose values string ("width height colours characters") is
// the given one, after a comment holding a string of its own.
inline std::string Xpm(const std::string& values) {
  return "/* XPM */\nstatic char * picture[] = {\n/* \"not\" the values */\n\"" + values +
         "\",\n\"a c #000000\",\n};\n";
}

}  // namespace imagetest
