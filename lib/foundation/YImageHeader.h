#pragma once
// The size of a picture read from its file's header, before anything is
// decoded, for the image files a user hands the program: PNG, JPEG, BMP,
// ICO and XPM (the formats the program's image handlers read). A picture
// past YIMAGE_MAX_PIXELS is refused before a decoder allocates for it.
#include <cstddef>
#include <cstdint>
#include <string>

// The most pixels of one picture: 4096 x 4096.
constexpr uint32_t YIMAGE_MAX_SIDE = 4096;
constexpr uint64_t YIMAGE_MAX_PIXELS = uint64_t(YIMAGE_MAX_SIDE) * YIMAGE_MAX_SIDE;
// The most bytes of an image file read to decode it: the largest picture's
// pixels at four bytes each, and room for its headers, palette and metadata.
constexpr uint64_t YIMAGE_MAX_FILE_BYTES = YIMAGE_MAX_PIXELS * 4 + (uint64_t(1) << 20);

struct YImageSize {
  uint32_t width = 0;
  uint32_t height = 0;
  uint64_t Pixels() const { return uint64_t(width) * height; }
};

// The picture's size from the file's bytes (its beginning is enough for
// every format but ICO, whose pictures may lie anywhere in the file: give
// it the whole file). For an icon, the largest of its pictures. False when
// the bytes are none of the formats, or their header is cut short, damaged
// or names an empty picture.
bool YReadImageSize(const uint8_t* bytes, size_t size, YImageSize& out);

enum class YImageFileCheck {
  Ok,
  Unreadable,     // no file, a short read, or no picture the header reader knows
  FileTooLarge,   // more than YIMAGE_MAX_FILE_BYTES ("file too large")
  TooManyPixels,  // a picture past YIMAGE_MAX_PIXELS
};

// Reads a user's image file whole, within YIMAGE_MAX_FILE_BYTES, and its
// picture's size from the header. Ok leaves the file's bytes in `bytes`, for
// the decoder to read from memory; any other result leaves `bytes` empty.
// `size` holds the picture's size whenever the header could be read.
YImageFileCheck YReadImageFile(const char* path, std::string& bytes, YImageSize& size);
