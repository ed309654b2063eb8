#pragma once
// KelvoLayer: a container directly under the dashboard root that is drawn
// through its own cache (KelvoLayerCache). Since each cache holds the
// picture of every visible layer below its own, marking a layer dirty marks
// every layer above it as well. The layer also remembers whether it was
// marked for a change of its own (its transform, visibility or children
// list) rather than only for a changed child, which is all a redraw of the
// changed children's places can mend.
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoLayerCache.h"

class KelvoLayer : public KelvoContainer {
 public:
  KelvoLayer();
  // A copy starts with an empty cache.
  KelvoLayer(const KelvoLayer& other);
  KelvoLayer& operator=(const KelvoLayer& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeLayer; }
  KelvoObject* Clone() const override { return new KelvoLayer(*this); }
  // True marks the following siblings too, then this layer as the base
  // does.
  void SetDirty(bool dirty) override;
  // Whether the layer was marked for a change of its own since the cache
  // last drew it whole.
  bool ChangedItself() const { return changedItself_; }
  void ForgetOwnChange() { changedItself_ = false; }

  KelvoLayerCache& GetCache() { return cache_; }
  const KelvoLayerCache& GetCache() const { return cache_; }

 protected:
  // Marks the layer and the layers above it, not as a change of its own.
  void OnChildDirty() override;

 private:
  void MarkDirty(bool dirty);

  KelvoLayerCache cache_;
  bool changedItself_ = true;
};
