#include "vector-dashboard/KelvoLayerCache.h"

#include <algorithm>
#include <cmath>

#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// The nearest visible layer before this one among its siblings.
const KelvoLayer* VisibleLayerBelow(const KelvoLayer& layer) {
  for (const KelvoObject* sibling = layer.GetPrevSibling(); sibling; sibling = sibling->GetPrevSibling()) {
    const KelvoLayer* below = dynamic_cast<const KelvoLayer*>(sibling);
    if (below && below->IsVisible(false)) return below;
  }
  return nullptr;
}

// Pixels a place grows by on each side: antialiased edges and the
// rounding of the measured extents.
const int kPlaceMargin = 2;

// The view scale and the root's aspect and zoom transforms, after which the
// layer draws its children.
void ApplyViewTransform(cairo_t* cr, const KelvoRenderContext& target, const KelvoLayer& layer) {
  const Kelvoboard* root = dynamic_cast<const Kelvoboard*>(layer.GetParent());
  cairo_scale(cr, target.width * 0.01, target.height * 0.01);
  if (root) {
    root->ApplyAspectRatio(cr, target.width, target.height);
    root->ApplyZoomTransform(cr);
  }
}

// The layer's base onto the context: the cache of the layer below, or the
// dashboard's background for the bottom layer.
void DrawBase(const KelvoRenderContext& target, const KelvoLayer* below, const KelvoLayer& layer) {
  cairo_t* cr = target.cr;
  if (below) {
    below->GetCache().Blit(target);
    return;
  }
  const Kelvoboard* root = dynamic_cast<const Kelvoboard*>(layer.GetParent());
  YGColor background = root ? root->GetBackgroundColor() : Kelvoboard::DefaultBackgroundColor();
  background.SetAlpha(255);
  background.SetSource(cr);
  cairo_rectangle(cr, 0, 0, target.width, target.height);
  cairo_fill(cr);
}

// The base of the layer, then the layer through the view scale and the
// root's aspect and zoom transforms, onto the context.
void DrawOverBase(const KelvoRenderContext& target, const KelvoLayer* below, KelvoLayer& layer) {
  cairo_save(target.cr);
  DrawBase(target, below, layer);
  ApplyViewTransform(target.cr, target, layer);
  layer.Draw(target);
  cairo_restore(target.cr);
}

// Clips the context to the region's rectangles.
void ClipToRegion(cairo_t* cr, const cairo_region_t* region) {
  cairo_new_path(cr);
  const int count = cairo_region_num_rectangles(region);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t rectangle;
    cairo_region_get_rectangle(region, i, &rectangle);
    cairo_rectangle(cr, rectangle.x, rectangle.y, rectangle.width, rectangle.height);
  }
  cairo_clip(cr);
}

// The pixels of the view that the child covers when the layer draws it,
// grown by the margin; empty when it draws nothing there. The child's
// drawing is recorded, not rasterised.
cairo_rectangle_int_t MeasurePlace(const KelvoRenderContext& context, const KelvoLayer& layer, KelvoObject& child) {
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(recording);
  ApplyViewTransform(cr, context, layer);
  if (layer.ApplyContainerTransform(cr)) child.Draw(KelvoRenderContext{cr, context.width, context.height});
  cairo_destroy(cr);
  double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
  cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
  cairo_surface_destroy(recording);
  cairo_rectangle_int_t place{0, 0, 0, 0};
  if (!(w > 0.0 && h > 0.0)) return place;
  // Clamped to the view before the conversion: a drawing may reach far
  // beyond it, or have no bounds at all.
  const double left = std::max(std::floor(x) - kPlaceMargin, 0.0);
  const double top = std::max(std::floor(y) - kPlaceMargin, 0.0);
  const double right = std::min(std::ceil(x + w) + kPlaceMargin, double(context.width));
  const double bottom = std::min(std::ceil(y + h) + kPlaceMargin, double(context.height));
  if (!(right > left && bottom > top)) return place;
  place = {int(left), int(top), int(right - left), int(bottom - top)};
  return place;
}

bool Meets(const cairo_region_t* area, const cairo_rectangle_int_t& place) {
  return cairo_region_contains_rectangle(area, &place) != CAIRO_REGION_OVERLAP_OUT;
}

}  // namespace

KelvoLayerCache::~KelvoLayerCache() { Release(); }

bool KelvoLayerCache::IsStale(const KelvoRenderContext& context, const KelvoLayer& layer) const {
  return layer.IsDirty() || !surface_ || width_ != context.width || height_ != context.height;
}

void KelvoLayerCache::RenderLayer(const KelvoRenderContext& context, KelvoLayer& layer, const cairo_region_t* area,
                                  bool track) {
  ++rebuildCount_;
  const KelvoLayer* below = VisibleLayerBelow(layer);
  // Over a layer below that has no cache the base is on the target only, so
  // this layer goes there too.
  const bool belowCached = !below || below->GetCache().HasSurface();
  if (belowCached && area && keepsPlaces_ && surface_ && width_ == context.width && height_ == context.height) {
    // The area holds every changed place: inside it the base and the
    // children that meet it are drawn again, in their order.
    cairo_t* cr = cairo_create(surface_);
    const KelvoRenderContext target{cr, width_, height_};
    ClipToRegion(cr, area);
    DrawBase(target, below, layer);
    ApplyViewTransform(cr, target, layer);
    if (layer.ApplyContainerTransform(cr)) {
      for (KelvoObject* child = layer.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!child->IsVisible(false)) continue;
        const auto place = places_.find(child);
        if (place != places_.end() && !Meets(area, place->second)) continue;
        cairo_save(cr);
        child->Draw(target);
        cairo_restore(cr);
      }
    }
    cairo_destroy(cr);
    layer.SetDirty(false);
    return;
  }
  places_.clear();
  keepsPlaces_ = false;
  if (belowCached && EnsureSurface(context)) {
    cairo_t* cr = cairo_create(surface_);
    const KelvoRenderContext target{cr, width_, height_};
    DrawOverBase(target, below, layer);
    cairo_destroy(cr);
    // A layer that clips its children to its first child draws no child
    // on its own: its places tell nothing.
    if (track && !layer.GetEnableClipping()) MeasurePlaces(KelvoRenderContext{nullptr, width_, height_}, layer);
    return;
  }
  // An error surface set as a source would put the target's context into
  // its error state: without a surface the layer is drawn straight onto the
  // target, and stays stale so that the next render tries again.
  Release();
  if (context.cr) DrawOverBase(context, below, layer);
}

bool KelvoLayerCache::AddChangedArea(const KelvoRenderContext& context, KelvoLayer& layer, cairo_region_t* area) {
  if (!keepsPlaces_ || !surface_ || width_ != context.width || height_ != context.height || layer.ChangedItself())
    return false;
  for (KelvoObject* child = layer.GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->IsDirty()) continue;
    const auto kept = places_.find(child);
    if (kept != places_.end()) {
      cairo_region_union_rectangle(area, &kept->second);
      places_.erase(kept);
    }
    if (!child->IsVisible(false)) continue;
    const cairo_rectangle_int_t place = MeasurePlace(context, layer, *child);
    if (place.width <= 0) continue;
    cairo_region_union_rectangle(area, &place);
    places_[child] = place;
  }
  return true;
}

void KelvoLayerCache::MeasurePlaces(const KelvoRenderContext& context, KelvoLayer& layer) {
  for (KelvoObject* child = layer.GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->IsVisible(false)) continue;
    const cairo_rectangle_int_t place = MeasurePlace(context, layer, *child);
    if (place.width > 0) places_[child] = place;
  }
  keepsPlaces_ = true;
}

void KelvoLayerCache::Blit(const KelvoRenderContext& context) const {
  if (!surface_ || !context.cr) return;
  cairo_save(context.cr);
  cairo_set_source_surface(context.cr, surface_, 0, 0);
  cairo_paint(context.cr);
  cairo_restore(context.cr);
}

void KelvoLayerCache::Release() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  places_.clear();
  keepsPlaces_ = false;
  width_ = 0;
  height_ = 0;
}

bool KelvoLayerCache::EnsureSurface(const KelvoRenderContext& context) {
  if (surface_ && width_ == context.width && height_ == context.height) return true;
  Release();
  if (!context.cr || context.width <= 0 || context.height <= 0) return false;
  cairo_surface_t* surface =
      cairo_surface_create_similar(cairo_get_target(context.cr), CAIRO_CONTENT_COLOR, context.width, context.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  surface_ = surface;
  width_ = context.width;
  height_ = context.height;
  return true;
}
