#pragma once
// KelvoRenderContext: what one render pass draws on. It lives for that pass
// only and owns nothing.
#include <cairo.h>

struct KelvoRenderContext {
  cairo_t* cr = nullptr;  // not owned
  int width = 0;          // of the target, in pixels
  int height = 0;
};
