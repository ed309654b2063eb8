// Costs of the graphics library's per-drawing work: a hatched fill makes a
// new tile and pattern every time, and pictures are converted in place
// before cairo paints them.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include "nivragfex/YGBrush.h"
#include "nivragfex/YGPixelFormat.h"

namespace {

// A 200 × 200 hatched fill on an image surface, per style.
void BM_HatchFill(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
  cairo_t* cr = cairo_create(surface);
  YGBrush brush;
  brush.SetStyle(YGBrush::kStyleHatch);
  brush.SetHatchStyle(int(state.range(0)));
  brush.SetHatchScale(5.0);
  for (auto _ : state) {
    cairo_rectangle(cr, 0, 0, 200, 200);
    brush.Fill(cr, false);
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
// Plain lines, the antialiased cross, and the painters with an inner pattern
// or arcs.
BENCHMARK(BM_HatchFill)->Arg(0)->Arg(5)->Arg(11)->Arg(47);

// Straight RGBA to cairo's premultiplied order and back, 512 × 512 pixels.
void BM_PixelConversion(benchmark::State& state) {
  const int side = 512;
  std::vector<uint8_t> pixels(size_t(side) * side * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 31);
  for (auto _ : state) {
    YGConvertPixelFormat(pixels.data(), side, side, YG_PIXEL_FORMAT_ARGB,
                         YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED);
    YGConvertPixelFormat(pixels.data(), side, side, YG_PIXEL_FORMAT_BGRA_PREMULTIPLIED,
                         YG_PIXEL_FORMAT_ARGB);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()) * 2);
}
BENCHMARK(BM_PixelConversion);

}  // namespace
