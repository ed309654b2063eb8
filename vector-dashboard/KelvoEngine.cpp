/*
 * Gives the host plain functions over dashboard objects. Loading fills a new board under a smart
 * pointer and releases it to the caller only on success, so a failed load frees it. Value updates
 * and smoothing walk an object tree with one shared visitor, while drawing, zoom and tracking
 * calls pass straight to the board and ignore null.
 */
#include "vector-dashboard/KelvoEngine.h"

#include <memory>

#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// Calls the visitor on the object and its descendants in pre-order: each
// object before its children, a child's whole subtree before its next
// sibling.
template <typename Visit>
void VisitPreOrder(KelvoObject* top, Visit visit) {
  // Walks by links instead of recursion, so depth costs no stack. The visitor must not delete or
  // detach the object it gets, as its links are read afterwards.
  KelvoObject* object = top;
  while (object) {
    visit(*object);
    if (object->GetFirstChild()) {
      object = object->GetFirstChild();
      continue;
    }
    while (object != top && !object->GetNextSibling()) object = object->GetParent();
    // After a leaf the climb stops at the nearest ancestor with a next sibling, or at the top,
    // whose own siblings are never visited. A null top ends at once.
    object = object == top ? nullptr : object->GetNextSibling();
  }
}

}  // namespace

Kelvoboard* Kelvo_LoadDashboardFile(const char* path, int* result) {
  auto board = std::make_unique<Kelvoboard>();
  const int loaded = KelvoboardFile().Load(path, board.get(), true, false);
  // Set on success as well as on failure.
  if (result) *result = loaded;
  return loaded == kKelvoFileOk ? board.release() : nullptr;
}

bool Kelvo_SaveDashboardFile(const Kelvoboard* board, const char* path) {
  return KelvoboardFile().Save(path, board) == kKelvoFileOk;
}

Kelvoboard* Kelvo_LoadDashboardXml(YXmlDocument& document, YXmlNode element) {
  auto board = std::make_unique<Kelvoboard>();
  // The failure code is dropped, so a caller cannot tell the causes apart.
  if (KelvoboardFile().ReadBoard(document, element, board.get(), false, false) != kKelvoFileOk) return nullptr;
  return board.release();
}

bool Kelvo_SaveDashboardXml(const Kelvoboard* board, YXmlNode element) {
  return element && KelvoboardFile().WriteBoard(element, board) == kKelvoFileOk;
}

void Kelvo_RenderToDC(Kelvoboard* board, cairo_t* cr, int width, int height) {
  if (board) board->RenderToDC(cr, width, height);
}

void Kelvo_SetTrackChanges(Kelvoboard* board, bool track) {
  if (board) board->SetTrackChanges(track);
}

cairo_region_t* Kelvo_GetChangedRegion(Kelvoboard* board, int width, int height) {
  return board ? board->GetChangedArea(width, height) : nullptr;
}

void Kelvo_DeleteObject(KelvoObject* object) { delete object; }

bool Kelvo_UpdateValues(KelvoObject* object) {
  bool changed = false;
  // UpdateValue stands before the "or" so that it runs for each object; with the operands swapped,
  // the first change would stop all later fetches.
  VisitPreOrder(object, [&changed](KelvoObject& visited) { changed = visited.UpdateValue() || changed; });
  return changed;
}

void Kelvo_SetSmoothing(KelvoObject* object, bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  VisitPreOrder(object, [&](KelvoObject& visited) {
    visited.SetSmoothing(smoothing, adaptiveInterval, maximumIntervalMs);
  });
}

void Kelvo_SetZoomFactor(Kelvoboard* board, double zoom) {
  if (board) board->SetZoomFactor(zoom);
}

bool Kelvo_GetMaintainAspectRatio(const Kelvoboard* board) { return board && board->GetMaintainAspectRatio(); }
