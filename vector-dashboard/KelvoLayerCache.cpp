#include "vector-dashboard/KelvoLayerCache.h"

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

// The base of the layer, then the layer through the view scale and the
// root's aspect and zoom transforms, onto the context.
void DrawOverBase(const KelvoRenderContext& target, const KelvoLayer* below, KelvoLayer& layer) {
  cairo_t* cr = target.cr;
  const Kelvoboard* root = dynamic_cast<const Kelvoboard*>(layer.GetParent());
  cairo_save(cr);
  if (below) {
    below->GetCache().Blit(target);
  } else {
    YGColor background = root ? root->GetBackgroundColor() : Kelvoboard::DefaultBackgroundColor();
    background.SetAlpha(255);
    background.SetSource(cr);
    cairo_rectangle(cr, 0, 0, target.width, target.height);
    cairo_fill(cr);
  }
  cairo_scale(cr, target.width * 0.01, target.height * 0.01);
  if (root) {
    root->ApplyAspectRatio(cr, target.width, target.height);
    root->ApplyZoomTransform(cr);
  }
  layer.Draw(target);
  cairo_restore(cr);
}

}  // namespace

KelvoLayerCache::~KelvoLayerCache() { Release(); }

bool KelvoLayerCache::IsStale(const KelvoRenderContext& context, const KelvoLayer& layer) const {
  return layer.IsDirty() || !surface_ || width_ != context.width || height_ != context.height;
}

void KelvoLayerCache::RenderLayer(const KelvoRenderContext& context, KelvoLayer& layer) {
  ++rebuildCount_;
  const KelvoLayer* below = VisibleLayerBelow(layer);
  // Over a layer below that has no cache the base is on the target only, so
  // this layer goes there too.
  const bool belowCached = !below || below->GetCache().HasSurface();
  if (belowCached && EnsureSurface(context)) {
    cairo_t* cr = cairo_create(surface_);
    DrawOverBase(KelvoRenderContext{cr, width_, height_}, below, layer);
    cairo_destroy(cr);
    return;
  }
  // An error surface set as a source would put the target's context into
  // its error state: without a surface the layer is drawn straight onto the
  // target, and stays stale so that the next render tries again.
  Release();
  if (context.cr) DrawOverBase(context, below, layer);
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
