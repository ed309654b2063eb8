#include "vector-dashboard/KelvoLayer.h"

KelvoLayer::KelvoLayer() = default;

KelvoLayer::KelvoLayer(const KelvoLayer& other) : KelvoContainer(other) {}

KelvoLayer& KelvoLayer::operator=(const KelvoLayer& other) {
  cache_.Release();
  changedItself_ = true;
  KelvoContainer::operator=(other);
  return *this;
}

void KelvoLayer::SetDirty(bool dirty) {
  if (dirty) changedItself_ = true;
  MarkDirty(dirty);
}

void KelvoLayer::OnChildDirty() { MarkDirty(true); }

void KelvoLayer::MarkDirty(bool dirty) {
  if (dirty) {
    // A loop rather than each sibling calling the next: a dashboard may hold
    // many layers.
    for (KelvoObject* above = GetNextSibling(); above; above = above->GetNextSibling()) {
      above->KelvoObject::SetDirty(true);
    }
  }
  KelvoContainer::SetDirty(dirty);
}
