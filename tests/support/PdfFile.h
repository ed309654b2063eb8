#pragma once
// A PDF file as its readers see it, through poppler-utils (pdfinfo,
// pdftotext, pdftoppm): the number of pages, a page's text, and a page
// rendered to pixels. Each answers empty when the tool fails.
#include <cstdint>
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
