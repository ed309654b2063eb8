#pragma once
// How composite objects draw and outline the children they show: one chosen
// child at a time (conditions, state trackers), or the outlines of many
// children joined into one region (containers, tick marks).
#include <vector>

#include <cairo.h>

#include "vector-dashboard/KelvoObject.h"

// Draws the child between a save and a restore of the drawing state when it
// exists and reports itself visible; whether it was drawn.
bool KelvoDrawShownChild(const KelvoRenderContext& context, KelvoObject* child);
// The child's region when it exists and is visible; null otherwise.
cairo_path_t* KelvoShownChildRegion(const KelvoRenderContext& context, const KelvoObject* child);

// Appends the regions in order to a new path on the context, destroying
// each, and returns a copy of the whole, also left as the current path. Null
// when there were none or cairo could not copy the path.
cairo_path_t* KelvoJoinRegions(cairo_t* cr, const std::vector<cairo_path_t*>& regions);
