#pragma once
// KelvoLayer: a container directly under the dashboard root that is drawn
// through its own cache (KelvoLayerCache). Since each cache holds the
// picture of every visible layer below its own, marking a layer dirty marks
// every layer above it as well.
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

  KelvoLayerCache& GetCache() { return cache_; }
  const KelvoLayerCache& GetCache() const { return cache_; }

 private:
  KelvoLayerCache cache_;
};
