#pragma once
// Drawing helpers of the vector dashboard tests: an 800 × 600 style view of
// the dashboard's 0..100 square that keeps each picture as a PNG in the
// build tree, and pixel probes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "KelvoTestSupport.h"
#include "vector-dashboard/KelvoObject.h"

namespace kelvotest {

const uint32_t kWhite = 0xFFFFFFFF;
const uint32_t kBlack = 0xFF000000;
const uint32_t kRed = 0xFFFF0000;
const uint32_t kBlue = 0xFF0000FF;
const uint32_t kClear = 0x00000000;

// A view of the size showing the dashboard's 0..100 square.
class DashboardView : public View {
 public:
  DashboardView(int width, int height) : View(width, height) {
    cairo_scale(cr(), width / 100.0, height / 100.0);
  }

  // Draws the object and keeps the picture as "<picture>.png".
  void Draw(KelvoObject& object, const char* picture) {
    cairo_save(cr());
    object.Draw(context());
    cairo_restore(cr());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(cr()));
    Keep(picture);
  }

  void Keep(const char* picture) const {
    const std::string path = std::string(VECTOR_DASHBOARD_ARTEFACT_DIR) + "/" + picture + ".png";
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(surface(), path.c_str())) << path;
  }

  // How much black lies on the pixel: 1 for black over anything or alone, 0
  // for white or nothing, the coverage for an edge.
  double Ink(int x, int y) const {
    const uint32_t pixel = Pixel(x, y);
    return ((pixel >> 24) - ((pixel >> 16) & 0xFF)) / 255.0;
  }
};

// The bounding box of an object's region in the view's user space;
// `found` is false when the object has no region.
struct RegionBox {
  bool found = false;
  double left = 0, top = 0, right = 0, bottom = 0;
};

inline RegionBox RegionExtents(const KelvoObject& object, const View& view) {
  RegionBox box;
  cairo_path_t* region = object.GetRegion(view.context());
  if (!region) return box;
  cairo_new_path(view.cr());
  cairo_append_path(view.cr(), region);
  cairo_path_destroy(region);
  cairo_path_extents(view.cr(), &box.left, &box.top, &box.right, &box.bottom);
  box.found = true;
  return box;
}

struct Probe {
  int x;
  int y;
  uint32_t pixel;
};

inline void ExpectProbes(const View& view, std::initializer_list<Probe> probes) {
  for (const Probe& probe : probes) {
    EXPECT_EQ(probe.pixel, view.Pixel(probe.x, probe.y)) << "at " << probe.x << ", " << probe.y;
  }
}

}  // namespace kelvotest
