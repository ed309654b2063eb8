#pragma once
// Helpers for the graphics tests: a context on an image surface, its pixels,
// and the current path as a list of elements to compare with a table.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace gfxtest {

// A context on a transparent ARGB32 image surface.
class Canvas {
 public:
  Canvas(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cr_(cairo_create(surface_)) {}
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

  // The pixel as cairo stores it: premultiplied 0xAARRGGBB.
  uint32_t Pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const uint8_t* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
  double Alpha(int x, int y) const { return (Pixel(x, y) >> 24) / 255.0; }
  // The coverage summed down a column or along a row: the thickness in
  // pixels of the lines that cross it.
  double ColumnCoverage(int x) const {
    double sum = 0.0;
    for (int y = 0; y < height(); ++y) sum += Alpha(x, y);
    return sum;
  }
  double RowCoverage(int y) const {
    double sum = 0.0;
    for (int x = 0; x < width(); ++x) sum += Alpha(x, y);
    return sum;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// One element of a path: its type and up to three points.
struct PathElement {
  cairo_path_data_type_t type;
  std::vector<double> xy;
};

inline std::ostream& operator<<(std::ostream& out, const PathElement& e) {
  static const char* const kNames[] = {"move", "line", "curve", "close"};
  out << kNames[e.type];
  for (double v : e.xy) out << ' ' << v;
  return out;
}

inline std::vector<PathElement> CurrentPath(cairo_t* cr) {
  std::vector<PathElement> elements;
  cairo_path_t* path = cairo_copy_path(cr);
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    PathElement element{path->data[i].header.type, {}};
    for (int p = 1; p < path->data[i].header.length; ++p) {
      element.xy.push_back(path->data[i + p].point.x);
      element.xy.push_back(path->data[i + p].point.y);
    }
    elements.push_back(element);
  }
  cairo_path_destroy(path);
  return elements;
}

// cairo keeps path points in 24.8 fixed point.
constexpr double kPathTolerance = 1.0 / 256.0;

inline void ExpectPath(const std::vector<PathElement>& expected, cairo_t* cr) {
  const std::vector<PathElement> actual = CurrentPath(cr);
  ASSERT_EQ(expected.size(), actual.size()) << "first element: " << (actual.empty() ? PathElement{} : actual[0]);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].type, actual[i].type) << "element " << i << ": " << actual[i];
    ASSERT_EQ(expected[i].xy.size(), actual[i].xy.size()) << "element " << i << ": " << actual[i];
    for (size_t k = 0; k < expected[i].xy.size(); ++k) {
      EXPECT_NEAR(expected[i].xy[k], actual[i].xy[k], kPathTolerance)
          << "element " << i << ": " << actual[i] << ", expected " << expected[i];
    }
  }
}

inline PathElement Move(double x, double y) { return {CAIRO_PATH_MOVE_TO, {x, y}}; }
inline PathElement LineTo(double x, double y) { return {CAIRO_PATH_LINE_TO, {x, y}}; }
inline PathElement Curve(double x1, double y1, double x2, double y2, double x3, double y3) {
  return {CAIRO_PATH_CURVE_TO, {x1, y1, x2, y2, x3, y3}};
}
inline PathElement Close() { return {CAIRO_PATH_CLOSE_PATH, {}}; }

}  // namespace gfxtest
