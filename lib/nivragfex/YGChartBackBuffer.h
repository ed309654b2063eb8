#pragma once
// YGChartBackBuffer: the off-screen surface a chart is drawn on before one
// final copy to the target; kept while the target size stays the same.
#include <cairo.h>

class YGChartBackBuffer {
 public:
  YGChartBackBuffer() = default;
  ~YGChartBackBuffer() { Release(); }
  YGChartBackBuffer(const YGChartBackBuffer&) = delete;
  YGChartBackBuffer& operator=(const YGChartBackBuffer&) = delete;

  cairo_surface_t* GetSurface() const { return surface_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Keeps a surface of this size, else makes a new one similar to the
  // target's, without alpha.
  void Ensure(cairo_t* target, int width, int height);
  // A new context on the surface in percent space (0..100 across each
  // side); the caller destroys it.
  cairo_t* Begin(cairo_t* target, int width, int height);
  // Paints the surface onto the target at its device origin.
  void End(cairo_t* target);
  void Release();

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
