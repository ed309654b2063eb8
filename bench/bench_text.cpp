// Cost of chart labels: 200 eight-character labels per frame at a steady
// size, each measured, outlined and filled, beside cairo_text_path on one
// cached scaled font with the same glyphs. items_per_second counts labels.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>

#include "nivragfex/YGFont.h"

namespace {

const int kLabels = 200;
const int kSide = 800;

struct Frame {
  Frame()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide)),
        cr(cairo_create(surface)) {
    for (int i = 0; i < kLabels; ++i) std::snprintf(labels[i], sizeof labels[i], "%08.2f", i * 13.37);
  }
  ~Frame() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Labels spread over the target, so that translation changes each time.
  void MoveTo(int i) {
    cairo_identity_matrix(cr);
    cairo_translate(cr, (i % 10) * 75.0 + 5.0, (i / 10) * 38.0 + 5.0);
  }

  cairo_surface_t* surface;
  cairo_t* cr;
  char labels[kLabels][16];
};

void BM_FontLabels(benchmark::State& state) {
  Frame frame;
  YGFont font;
  font.SetFaceName("Default Internal");
  font.SetSize(14, 0);
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i) {
      frame.MoveTo(i);
      cairo_matrix_t matrix;
      cairo_get_matrix(frame.cr, &matrix);
      benchmark::DoNotOptimize(font.MeasureText(frame.cr, kSide, kSide, matrix, frame.labels[i]));
      font.TextPath(frame.cr, kSide, kSide, matrix, frame.labels[i], 2, 4);
      cairo_fill(frame.cr);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLabels);
}
BENCHMARK(BM_FontLabels);

// The floor: cairo's own text path and fill with one scaled font kept set.
void BM_CairoTextPathLabels(benchmark::State& state) {
  Frame frame;
  // The same face as "Default Internal", found through fontconfig.
  cairo_select_font_face(frame.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(frame.cr, 14);
  cairo_scaled_font_t* font = cairo_scaled_font_reference(cairo_get_scaled_font(frame.cr));
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i) {
      frame.MoveTo(i);
      cairo_set_scaled_font(frame.cr, font);
      cairo_move_to(frame.cr, 0, 0);
      cairo_text_path(frame.cr, frame.labels[i]);
      cairo_fill(frame.cr);
    }
  }
  cairo_scaled_font_destroy(font);
  state.SetItemsProcessed(int64_t(state.iterations()) * kLabels);
}
BENCHMARK(BM_CairoTextPathLabels);

}  // namespace
