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
//
// When the dashboard tracks changes, the cache also keeps the place of each
// visible child of the layer: the device pixels its drawing covers, as a
// recording of that drawing measures them. A change of some children then
// redraws the cache only over their old and new places, and of the other
// children only those that meet them.
#include <cstdint>
#include <unordered_map>

#include <cairo.h>

#include "vector-dashboard/KelvoRenderContext.h"

class KelvoLayer;
class KelvoObject;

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
  // view scale and the root's aspect and zoom transforms. With an area and
  // the places known, only the pixels inside the area are drawn again;
  // otherwise the whole cache, and with `track` every child's place is
  // measured.
  void RenderLayer(const KelvoRenderContext& context, KelvoLayer& layer, const cairo_region_t* area = nullptr,
                   bool track = false);
  // Adds to the area the pixels that drawing the layer again changes: the
  // kept and the new places of its dirty children, measured now. False when
  // only a whole redraw can tell: no places kept, a cache of another size
  // than the context's, or a change of the layer itself.
  bool AddChangedArea(const KelvoRenderContext& context, KelvoLayer& layer, cairo_region_t* area);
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
  // Measures the place of every visible child.
  void MeasurePlaces(const KelvoRenderContext& context, KelvoLayer& layer);

  cairo_surface_t* surface_ = nullptr;
  std::unordered_map<const KelvoObject*, cairo_rectangle_int_t> places_;
  bool keepsPlaces_ = false;
  int width_ = 0;
  int height_ = 0;
  uint64_t rebuildCount_ = 0;
};
