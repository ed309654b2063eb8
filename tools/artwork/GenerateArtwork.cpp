// Draws every image the program carries and writes, into the folder named on
// the command line: the image archive "images.zip", the designer's archive
// "designer.zip" and one XPM source per banner.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/artwork/ArtworkEntries.h"
#include "tools/artwork/Pictograms.h"
#include "tools/artwork/XpmWriter.h"
#include "tools/artwork/ZipWriter.h"

namespace {

// Write callback for cairo. The closure is the target string; cairo may call this many times for
// one image, and appending keeps the pieces in order.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Returns the encoded file, or an empty string as the sign of failure.
std::string DrawPng(const ArtworkEntry& entry) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
  cairo_t* cr = cairo_create(surface);
  DrawPicture(cr, entry);
  std::string png;
  // A cairo context keeps its first error, so one check after drawing also covers a surface that
  // could not be created.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    // A failed write may already have delivered some bytes; without this the caller would take
    // them for a whole image.
    png.clear();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return png;
}

// The output file is opened only after all entries are drawn, so a failed drawing leaves an
// existing archive untouched.
template <size_t N>
bool WriteArchive(const ArtworkEntry (&entries)[N], const std::string& path) {
  ZipWriter zip;
  for (const ArtworkEntry& entry : entries) {
    const std::string png = DrawPng(entry);
    if (png.empty()) {
      std::fprintf(stderr, "cannot draw %s\n", entry.name);
      return false;
    }
    zip.Add(entry.name, png);
  }
  std::ofstream out(path, std::ios::binary);
  out << zip.Finish();
  // Flushing first brings out errors that buffered writing would still hide.
  return bool(out.flush());
}

bool WriteBanner(const BannerEntry& banner, const std::string& folder) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, banner.width, banner.height);
  cairo_t* cr = cairo_create(surface);
  DrawBanner(cr, banner.width, banner.height, banner.caption);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  // The pixels are read here, so this has to come before the surface is destroyed.
  const std::string xpm = drawn ? ToXpm(surface, std::string(banner.name) + "_xpm") : std::string();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!drawn) return false;
  std::ofstream out(folder + "/" + banner.name + ".xpm", std::ios::binary);
  out << xpm;
  return bool(out.flush());
}

}  // namespace

// Exit codes: 0 for success, 1 for a failed image or file, 2 for wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = WriteArchive(kImageArchiveEntries, folder + "/images.zip") &&
            WriteArchive(kDesignerArchiveEntries, folder + "/designer.zip");
  // After a failure the loop runs on, but the short circuit skips further banners; files already
  // written stay.
  for (const BannerEntry& banner : kBanners) ok = ok && WriteBanner(banner, folder);
  if (!ok) std::fprintf(stderr, "artwork generation failed\n");
  return ok ? 0 : 1;
}
