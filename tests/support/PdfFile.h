#pragma once
// A PDF file as its readers see it, through poppler-utils (pdfinfo,
// pdftotext, pdftoppm): the number of pages, a page's text, and a page
// rendered to pixels. Each answers empty when the tool fails.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace pdf_file {

// A path quoted for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The standard output of the command; empty when it fails.
inline std::string Run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::string();
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0 ? output : std::string();
}

}  // namespace pdf_file

// 0 when the file is no PDF.
inline int PdfPageCount(const std::string& path) {
  const std::string info = pdf_file::Run("pdfinfo " + pdf_file::Quoted(path) + " 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The text of one page (from 1), in reading order.
inline std::string PdfPageText(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  return pdf_file::Run("pdftotext -q -f " + number + " -l " + number + " " + pdf_file::Quoted(path) + " -");
}

// One page rendered as RGB rows at the resolution.
struct PdfPagePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  bool Empty() const { return width <= 0 || height <= 0; }
  // The colour at (x, y) as 0xRRGGBB.
  uint32_t At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

// The share of the page's pixels that are dark (each of red, green and blue
// below 64): near 1 for a page printed black.
inline double PdfDarkShare(const PdfPagePixels& pixels) {
  if (pixels.Empty()) return 0;
  size_t dark = 0;
  for (size_t i = 0; i + 2 < pixels.rgb.size(); i += 3)
    if (pixels.rgb[i] < 64 && pixels.rgb[i + 1] < 64 && pixels.rgb[i + 2] < 64) ++dark;
  return double(dark) / (double(pixels.width) * pixels.height);
}

// The share of the pixels two pages (of about one size) differ in, over
// the area both cover: a colour further than a quarter of its range apart.
inline double PdfDifferingShare(const PdfPagePixels& a, const PdfPagePixels& b) {
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  if (width <= 0 || height <= 0) return 1;
  size_t differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = a.At(x, y), q = b.At(x, y);
      for (int shift : {16, 8, 0})
        if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > 64) {
          ++differing;
          break;
        }
    }
  return double(differing) / (double(width) * height);
}

inline PdfPagePixels PdfPageImage(const std::string& path, int page, int dpi) {
  const std::string number = std::to_string(page);
  const std::string ppm = pdf_file::Run("pdftoppm -q -f " + number + " -l " + number + " -r " +
                                        std::to_string(dpi) + " " + pdf_file::Quoted(path));
  PdfPagePixels pixels;
  // "P6 <width> <height> 255" and one white-space byte, then the samples.
  int width = 0, height = 0, maximum = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &consumed) != 3 || maximum != 255)
    return pixels;
  const size_t start = size_t(consumed) + 1;
  if (width <= 0 || height <= 0 || ppm.size() < start + size_t(width) * size_t(height) * 3) return pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgb.assign(ppm.begin() + long(start), ppm.begin() + long(start + size_t(width) * size_t(height) * 3));
  return pixels;
}

// One picture of the file as pdfimages lists it: its page (from 1), its
// pixels and its resolution where it is drawn (dots per inch).
struct PdfPicture {
  int page = 0;
  int width = 0;
  int height = 0;
  int xPpi = 0;
  int yPpi = 0;
};

inline std::vector<PdfPicture> PdfPictures(const std::string& path) {
  std::vector<PdfPicture> pictures;
  const std::string list = pdf_file::Run("pdfimages -list " + pdf_file::Quoted(path) + " 2>/dev/null");
  // "page num type width height color comp bpc enc interp object ID x-ppi
  // y-ppi size ratio", a rule of dashes, then a line per picture.
  const size_t rule = list.find("\n-");
  if (rule == std::string::npos) return pictures;
  size_t at = list.find('\n', rule + 1);
  while (at != std::string::npos && at + 1 < list.size()) {
    const size_t end = list.find('\n', at + 1);
    const std::string line = list.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    PdfPicture picture;
    char type[32] = {}, colour[32] = {}, encoding[32] = {}, interpolated[8] = {};
    int number = 0, components = 0, bits = 0, object = 0, generation = 0;
    if (std::sscanf(line.c_str(), "%d %d %31s %d %d %31s %d %d %31s %7s %d %d %d %d", &picture.page, &number, type,
                    &picture.width, &picture.height, colour, &components, &bits, encoding, interpolated, &object,
                    &generation, &picture.xPpi, &picture.yPpi) == 14 &&
        std::string(type) == "image")
      pictures.push_back(picture);
    at = end;
  }
  return pictures;
}
