#pragma once
// Helpers for the chart tests: a data source over a fixed table of points
// and the colour of a pixel of a test canvas.
#include <cstdint>
#include <utility>
#include <vector>

#include "CairoTestSupport.h"
#include "nivragfex/YGChartData.h"

namespace charttest {

// A point whose y is absent (gap) when `present` is false.
struct Sample {
  double x;
  double y;
  bool present = true;
};

class TableCursor : public YGChartDataCursor {
 public:
  TableCursor(const std::vector<Sample>& samples, double from, double to)
      : YGChartDataCursor(from, to, 0), samples_(samples) {}
  bool First(double& x) override {
    index_ = 0;
    return Deliver(x);
  }
  bool Next(double& x) override {
    ++index_;
    return Deliver(x);
  }
  bool GetValue(double& y, double, YGChartSeriesStyle*, int) override {
    y = samples_[index_].y;
    return samples_[index_].present;
  }

 private:
  bool Deliver(double& x) {
    if (index_ >= samples_.size()) return false;
    x = samples_[index_].x;
    return true;
  }
  const std::vector<Sample>& samples_;
  size_t index_ = 0;
};

class TableSource : public YGChartDataSource {
 public:
  explicit TableSource(std::vector<Sample> samples) : samples_(std::move(samples)) {}
  YGChartDataCursor* CreateCursor(double from, double to, int) override {
    ++cursorsCreated;
    return new TableCursor(samples_, from, to);
  }
  int cursorsCreated = 0;

 private:
  std::vector<Sample> samples_;
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

// The colour of an opaque pixel.
inline Rgb ColorAt(const gfxtest::Canvas& canvas, int x, int y) {
  const uint32_t p = canvas.Pixel(x, y);
  return Rgb{int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

}  // namespace charttest
