#pragma once
// The plain functions through which the host uses the vector dashboard
// engine: load, save, update, zoom, draw and delete dashboards. Dashboards
// handed out here belong to the caller, who frees them with
// Kelvo_DeleteObject. The engine reaches back into the host through the
// value callbacks (KelvoHostCallbacks.h), the file prompt (KelvoFilePrompt.h)
// and the translation hook (KelvoTranslateText.h). GUI thread only.
#include <cstdint>

#include <cairo.h>

#include "foundation/YXmlDocument.h"

class KelvoObject;
class Kelvoboard;

// A new dashboard read from the file, asking for the open password only;
// null on any failure, whose KelvoFileResult goes to `result` (may be null).
Kelvoboard* Kelvo_LoadDashboardFile(const char* path, int* result = nullptr);
// Writes the dashboard to the file; true when it was saved.
bool Kelvo_SaveDashboardFile(const Kelvoboard* board, const char* path);
// A new dashboard read from the "qmk_kelvoboard" child of the element,
// without any prompt; null on any failure.
Kelvoboard* Kelvo_LoadDashboardXml(YXmlDocument& document, YXmlNode element);
// Appends the dashboard's "qmk_kelvoboard" element under an element of the
// flat XML functions; true on success.
bool Kelvo_SaveDashboardXml(const Kelvoboard* board, YXmlNode element);
// Draws the dashboard on the cairo context the host made on its window or
// bitmap, over a view of the size in pixels.
void Kelvo_RenderToDC(Kelvoboard* board, cairo_t* cr, int width, int height);
// Change tracking, for a host that repaints only what changed: off for a
// new dashboard. With it on, a render after a change of some objects
// redraws only their old and new places.
void Kelvo_SetTrackChanges(Kelvoboard* board, bool track);
// The pixels of a view of the size that the next render changes, as a new
// region the caller destroys with cairo_region_destroy: empty when nothing
// changed; with tracking the changed objects' old and new places; the whole
// view when the engine cannot tell (no tracking, another view size, a
// change of the dashboard or a layer itself). Null for a null board.
cairo_region_t* Kelvo_GetChangedRegion(Kelvoboard* board, int width, int height);
// Destroys the object with its subtree; null does nothing.
void Kelvo_DeleteObject(KelvoObject* object);
// Lets the object and every descendant, parents before children, fetch
// their live values (invisible ones too); true when any shown value
// changed, so that a host driving smoothed values calls it again until it
// gives false.
bool Kelvo_UpdateValues(KelvoObject* object);
// Sets the smoothing of every value-driven object of the tree.
void Kelvo_SetSmoothing(KelvoObject* object, bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs);
// 1.0 is 100 %, 0 fits the content.
void Kelvo_SetZoomFactor(Kelvoboard* board, double zoom);
bool Kelvo_GetMaintainAspectRatio(const Kelvoboard* board);
