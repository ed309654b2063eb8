/*
 * Lets composite objects draw or outline a child only while it is visible, and merges several
 * outlines into one path on the cairo context.
 */
#include "vector-dashboard/KelvoChildDrawing.h"

bool KelvoDrawShownChild(const KelvoRenderContext& context, KelvoObject* child) {
  if (!child || !child->IsVisible(false)) return false;
  if (context.cr) cairo_save(context.cr);
  child->Draw(context);
  if (context.cr) cairo_restore(context.cr);
  return true;
}

cairo_path_t* KelvoShownChildRegion(const KelvoRenderContext& context, const KelvoObject* child) {
  if (!child || !child->IsVisible(false)) return nullptr;
  return child->GetRegion(context);
}

cairo_path_t* KelvoJoinRegions(cairo_t* cr, const std::vector<cairo_path_t*>& regions) {
  cairo_new_path(cr);
  for (cairo_path_t* region : regions) {
    cairo_append_path(cr, region);
    cairo_path_destroy(region);
  }
  // Tested only after the new path was begun, so an empty list still clears the context's current
  // path.
  if (regions.empty()) return nullptr;
  cairo_path_t* path = cairo_copy_path(cr);
  if (path->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(path);
    return nullptr;
  }
  return path;
}
