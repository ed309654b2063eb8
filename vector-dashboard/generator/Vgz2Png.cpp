// vgz2png: renders a vector dashboard file into a PNG picture of a given
// size, with fixed values for the PIDs it shows (DashboardStubValues), which
// PID=number arguments change:
//   vgz2png INPUT.vgz OUTPUT.png WIDTH HEIGHT [PID=NUMBER ...]
// A file that does not load exits with the reader's result code (1-8); a
// bad argument exits with 64, a picture that cannot be written with 73.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"
#include "vector-dashboard/generator/DashboardStubValues.h"

namespace {

const int kUsage = 64;
const int kCannotWrite = 73;
// cairo's own limit of an image side.
const long kMaxSide = 32767;

bool ParseSide(const char* text, int& side) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > kMaxSide) return false;
  side = int(value);
  return true;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s INPUT.vgz OUTPUT.png WIDTH HEIGHT [PID=NUMBER ...]\n", program);
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage(argv[0]);
  int width = 0, height = 0;
  if (!ParseSide(argv[3], width) || !ParseSide(argv[4], height)) return Usage(argv[0]);
  DashboardStubValues values;
  for (int i = 5; i < argc; ++i) {
    if (!values.SetFromText(argv[i])) return Usage(argv[0]);
  }

  // No prompt is installed: a file with an open password counts as a
  // cancelled entry and does not load.
  Kelvoboard* board = new Kelvoboard();
  const int result = KelvoboardFile().Load(argv[1], board, true, false);
  if (result != kKelvoFileOk) {
    Kelvo_DeleteObject(board);
    std::fprintf(stderr, "%s: cannot load %s (result %d)\n", argv[0], argv[1], result);
    return result;
  }
  Kelvo_UpdateValues(board);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  board->Render(cr, width, height);
  cairo_destroy(cr);
  Kelvo_DeleteObject(board);
  const cairo_status_t written = cairo_surface_write_to_png(surface, argv[2]);
  cairo_surface_destroy(surface);
  if (written != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[2], cairo_status_to_string(written));
    return kCannotWrite;
  }
  return 0;
}
