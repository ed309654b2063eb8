// The render pass through the layer caches, read through each cache's count
// of rebuilds: what is drawn again after which change, the size the caches
// follow, the dirty marks that run up the layers, the opaque background and
// a cache that cairo cannot make.
#include <gtest/gtest.h>

#include <vector>

#include "KelvoTestObjects.h"
#include "KelvoTestSupport.h"
#include "foundation/YTime.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::CleanAll;
using kelvotest::View;

// Takes the given time to draw, on the virtual clock of the test.
class SlowObject : public KelvoObject {
 public:
  explicit SlowObject(uint32_t ms) : ms_(ms) {}
  KelvoObject* Clone() const override { return new SlowObject(*this); }
  void Draw(const KelvoRenderContext&) override {
    YSleep(ms_);
    SetDirty(false);
  }

 private:
  uint32_t ms_;
};

KelvoLayer* LayerAt(const Kelvoboard& root, uint32_t index) {
  return dynamic_cast<KelvoLayer*>(root.GetChildAt(index));
}

// The rebuild count of every layer, bottom first.
std::vector<uint64_t> Rebuilds(const Kelvoboard& root) {
  std::vector<uint64_t> counts;
  for (uint32_t i = 0; i < root.GetChildCount(); ++i) counts.push_back(LayerAt(root, i)->GetCache().GetRebuildCount());
  return counts;
}

using Counts = std::vector<uint64_t>;

// A root whose two layers each hold a rectangle, rendered once at 300 x 200.
class TwoLayers : public ::testing::Test {
 protected:
  TwoLayers() {
    lower_ = new KelvoRectangle;
    LayerAt(root_, 0)->AddChild(lower_);
    upper_ = new KelvoRectangle;
    upper_->SetCenterPoint(YGPoint(60, 60));
    LayerAt(root_, 1)->AddChild(upper_);
    root_.Render(view_.cr(), 300, 200);
  }

  Kelvoboard root_;
  KelvoRectangle* lower_;
  KelvoRectangle* upper_;
  View view_{301, 200};
};

TEST_F(TwoLayers, ASecondRenderAtOneSizeRebuildsNothingAndKeepsTheRenderTime) {
  YVirtualClock clock;
  LayerAt(root_, 1)->AddChild(new SlowObject(7));
  root_.Render(view_.cr(), 300, 200);
  EXPECT_EQ(Counts({1, 2}), Rebuilds(root_));
  EXPECT_EQ(7u, root_.GetRenderTime());
  root_.Render(view_.cr(), 300, 200);
  EXPECT_EQ(Counts({1, 2}), Rebuilds(root_));
  EXPECT_EQ(7u, root_.GetRenderTime());
}

TEST_F(TwoLayers, ANewSizeRebuildsEveryLayerOnANewSurface) {
  ASSERT_EQ(Counts({1, 1}), Rebuilds(root_));
  EXPECT_FALSE(LayerAt(root_, 0)->GetCache().IsStale(KelvoRenderContext{view_.cr(), 300, 200}, *LayerAt(root_, 0)));
  EXPECT_TRUE(LayerAt(root_, 0)->GetCache().IsStale(KelvoRenderContext{view_.cr(), 301, 200}, *LayerAt(root_, 0)));
  root_.Render(view_.cr(), 301, 200);
  EXPECT_EQ(Counts({2, 2}), Rebuilds(root_));
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(301, LayerAt(root_, i)->GetCache().GetWidth());
    EXPECT_EQ(200, LayerAt(root_, i)->GetCache().GetHeight());
  }
}

TEST_F(TwoLayers, AChangeRebuildsItsLayerAndTheLayersAbove) {
  lower_->SetSize(YGSize(10, 10));
  root_.Render(view_.cr(), 300, 200);
  EXPECT_EQ(Counts({2, 2}), Rebuilds(root_)) << "a change in the lower layer";
  upper_->SetSize(YGSize(10, 10));
  root_.Render(view_.cr(), 300, 200);
  EXPECT_EQ(Counts({2, 3}), Rebuilds(root_)) << "a change in the upper layer";
  root_.SetBackgroundColor(YGColor(0, 0, 0, 255));
  root_.Render(view_.cr(), 300, 200);
  EXPECT_EQ(Counts({3, 4}), Rebuilds(root_)) << "a change of the root";
}

// The top cache holds the whole picture: what a layer shows comes through
// even when only the layer above it was drawn again.
TEST_F(TwoLayers, TheTopCacheHoldsTheLayersBelow) {
  upper_->SetCenterPoint(YGPoint(80, 80));
  View view(300, 200);
  root_.Render(view.cr(), 300, 200);
  EXPECT_EQ(Counts({1, 2}), Rebuilds(root_));
  EXPECT_EQ(0xFFFFFFFFu, view.Pixel(75, 30)) << "the lower rectangle";
  EXPECT_EQ(0xFFFFFFFFu, view.Pixel(240, 160)) << "the upper rectangle";
  EXPECT_EQ(0xFF808080u, view.Pixel(290, 10)) << "the background";
}

TEST(KelvoLayerTest, MarkingALayerDirtyMarksTheLayersAbove) {
  Kelvoboard root;
  root.AddChild(new KelvoLayer);
  const struct {
    uint32_t marked;
    std::vector<bool> dirty;
  } cases[] = {{0, {true, true, true}}, {1, {false, true, true}}, {2, {false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    CleanAll(root);
    root.GetChildAt(c.marked)->SetDirty(true);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(c.dirty[i], root.GetChildAt(i)->IsDirty()) << i;
    EXPECT_FALSE(root.IsDirty());
  }
}

// The background is painted opaque whatever alpha it stores, under the
// layers and alone; the stored colour is left as it is.
TEST(KelvoLayerCacheTest, TheBackgroundIsOpaqueWhateverItsAlpha) {
  for (bool layersHidden : {false, true}) {
    SCOPED_TRACE(layersHidden ? "all layers hidden" : "layers shown");
    Kelvoboard root;
    root.SetBackgroundColor(YGColor(10, 20, 30, 0));
    auto* rectangle = new KelvoRectangle;
    rectangle->SetCenterPoint(YGPoint(50, 50));
    root.GetChildAt(1)->AddChild(rectangle);
    for (KelvoObject* layer = root.GetFirstChild(); layer; layer = layer->GetNextSibling()) {
      layer->SetVisible(!layersHidden);
    }
    View view(100, 100);
    root.Render(view.cr(), 100, 100);
    EXPECT_EQ(0xFF0A141Eu, view.Pixel(2, 2));
    EXPECT_EQ(layersHidden ? 0xFF0A141Eu : 0xFFFFFFFFu, view.Pixel(50, 50));
    EXPECT_EQ(Counts({layersHidden ? 0u : 1u, layersHidden ? 0u : 1u}), Rebuilds(root));
    EXPECT_EQ(0, root.GetBackgroundColor().GetAlpha());
  }
}

// A hidden layer in the middle is skipped: the layer above draws over the
// one below it.
TEST(KelvoLayerCacheTest, AHiddenLayerIsLeftOutOfTheCachesAbove) {
  Kelvoboard root;
  root.AddChild(new KelvoLayer);
  root.GetChildAt(1)->SetVisible(false);
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(YGPoint(50, 50));
  root.GetChildAt(1)->AddChild(rectangle);
  View view(100, 100);
  root.Render(view.cr(), 100, 100);
  EXPECT_EQ(Counts({1, 0, 1}), Rebuilds(root));
  EXPECT_EQ(0xFF808080u, view.Pixel(50, 50));
  EXPECT_FALSE(root.GetChildAt(1)->IsDirty());
}

// A view wider than cairo's largest image gets no cache: the layers are
// drawn straight onto the target, which stays usable, and the next render
// draws them again.
TEST(KelvoLayerCacheTest, ACacheThatCannotBeMadeDrawsStraightOntoTheTarget) {
  Kelvoboard root;
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(YGPoint(0, 50));
  rectangle->SetSize(YGSize(0.02, 20));
  rectangle->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  root.GetChildAt(1)->AddChild(rectangle);
  const int wide = 1 << 20;
  View view(100, 100);
  root.Render(view.cr(), wide, 100);
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
  EXPECT_FALSE(LayerAt(root, 0)->GetCache().HasSurface());
  EXPECT_EQ(0xFF808080u, view.Pixel(90, 10)) << "the background";
  EXPECT_EQ(0xFFFFFFFFu, view.Pixel(50, 50)) << "the rectangle";
  root.Render(view.cr(), wide, 100);
  EXPECT_EQ(Counts({2, 2}), Rebuilds(root));
  root.Render(view.cr(), 100, 100);
  EXPECT_TRUE(LayerAt(root, 1)->GetCache().HasSurface()) << "a size cairo can make gets its cache back";
}

}  // namespace
