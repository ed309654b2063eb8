#pragma once
// KelvoLayerCache: the off-screen picture of one layer drawn over every
// visible layer below it and the dashboard's background, so that painting
// the top visible layer's cache gives the whole dashboard and a layer that
// did not change, with nothing changed below it, is never drawn again.
//
// The surface is made similar to the render target, colour without alpha,
// and only when the view size changes. When cairo cannot make it (a view
// too large, no memory), the layer is drawn straight onto the target
// instead, over the same base, and the next render tries again.
#include <cstdint>

#include <cairo.h>

#include "vector-dashboard/KelvoRenderContext.h"

class KelvoLayer;

class KelvoLayerCache {
 public:
  KelvoLayerCache() = default;
  ~KelvoLayerCache();
  KelvoLayerCache(const KelvoLayerCache&) = delete;
  KelvoLayerCache& operator=(const KelvoLayerCache&) = delete;

  // Whether the layer must be drawn again: it is dirty, or the cache has no
  // surface or one of another size than the context's.
  bool IsStale(const KelvoRenderContext& context, const KelvoLayer& layer) const;
  // Draws the layer over the cache of the visible layer below it (over the
  // background, opaque, for the bottom one) into the cache, through the
  // view scale and the root's aspect and zoom transforms.
  void RenderLayer(const KelvoRenderContext& context, KelvoLayer& layer);
  // Paints the cached picture over the whole target; nothing without one.
  void Blit(const KelvoRenderContext& context) const;
  // Destroys the surface; the next render makes a new one.
  void Release();

  bool HasSurface() const { return surface_ != nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // How many times the layer was drawn, into the cache or straight onto the
  // target.
  uint64_t GetRebuildCount() const { return rebuildCount_; }

 private:
  // Keeps a surface of the context's size or makes one; false, without a
  // surface, when cairo could not make it.
  bool EnsureSurface(const KelvoRenderContext& context);

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  uint64_t rebuildCount_ = 0;
};
