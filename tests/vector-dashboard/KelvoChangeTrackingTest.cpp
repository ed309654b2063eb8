// Change tracking: the region a change is said to touch, and a render that
// draws only inside it. After each change the picture drawn only inside the
// changed region must equal the whole picture drawn afresh, and every pixel
// the change altered must lie inside the region.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// Pixels() reads exactly this many rows and columns, so a surface handed to it must be at least
// this large.
const int kWidth = 320;
const int kHeight = 200;
// Antialiased edges composited through a clip of several rectangles may
// round a level or two apart from the same edges drawn unclipped.
const int kRounding = 2;

// The pixels of an RGB24 surface, row by row.
std::vector<uint32_t> Pixels(cairo_surface_t* surface) {
  // Cairo may still hold drawing back, so it has to be flushed before the bytes are read directly.
  cairo_surface_flush(surface);
  // The stride is counted in bytes and may exceed four times the width, so rows are found through
  // it and not by pixel count.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    // The top byte of an RGB24 pixel is unused and its content undefined. Masking it off keeps it
    // from making two equal pixels compare as different.
    for (int x = 0; x < kWidth; ++x) pixels.push_back(row[x] & 0xffffffu);
  }
  return pixels;
}

// The largest difference of one channel between two pixels.
int ChannelDifference(uint32_t a, uint32_t b) {
  // The channels are widened to int before subtracting, as an unsigned difference would wrap. For
  // 0x102030 and 0x10222F the differences are 1, 2 and 0, so the result is 2.
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8)
    largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return largest;
}

// A background layer with a wide rectangle, a foreground layer with three
// rectangles, one overlapping the next, and a text showing a test value
// over the wide rectangle.
class TrackedDashboard {
 public:
  // The objects are built first, then tracking is turned on, then one render is made. That render
  // is the state later changes are measured from; with tracking turned on after it,
  // GetChangedArea() would still answer with the whole view.
  TrackedDashboard() {
    KelvoObject* background = root_.GetFirstChild();
    KelvoObject* foreground = background->GetNextSibling();
    wide_ = AddRectangle(background, YGPoint(50, 70), YGSize(90, 20), YGColor(200, 200, 40, 255));
    for (int i = 0; i < 3; ++i) {
      // The centres lie 8 apart and the rectangles are 10 wide, so neighbours overlap by 2. The
      // red parts 60, 120 and 180 make a wrong stacking order visible in the pixels.
      rectangles_.push_back(AddRectangle(foreground, YGPoint(15.0 + i * 8.0, 25), YGSize(10, 20),
                                         YGColor(uint8_t(60 + i * 60), 30, 90, 255)));
    }
    text_ = new KelvoText;
    text_->SetUseObdiiValue(true);
    text_->SetFormatString("%.1f");
    text_->SetPosition(YGPoint(60, 70));
    text_->SetTestValue(12.5);
    foreground->AddChild(text_);
    root_.SetTrackChanges(true);
    shown_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    shownCr_ = cairo_create(shown_);
    root_.Render(shownCr_, kWidth, kHeight);
  }
  ~TrackedDashboard() {
    cairo_destroy(shownCr_);
    cairo_surface_destroy(shown_);
  }

  // Static and taking any layer, so that a change case can add a rectangle to a dashboard that has
  // already been rendered.
  static KelvoRectangle* AddRectangle(KelvoObject* layer, const YGPoint& centre, const YGSize& size,
                                      const YGColor& colour) {
    auto* rectangle = new KelvoRectangle;
    rectangle->SetCenterPoint(centre);
    rectangle->SetSize(size);
    rectangle->GetBrush().SetColor(colour);
    layer->AddChild(rectangle);
    return rectangle;
  }

  // Renders into the shown picture inside the region only, as a window
  // repaints its update region.
  void RenderInside(const cairo_region_t* region) {
    // The save and restore pair confines the clip to this one render. Cairo clips only ever
    // shrink, so a clip left behind would cut down later drawing on the same context.
    cairo_save(shownCr_);
    // A path left over from earlier drawing would otherwise become part of the clip.
    cairo_new_path(shownCr_);
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
      cairo_rectangle_int_t place;
      cairo_region_get_rectangle(region, i, &place);
      cairo_rectangle(shownCr_, place.x, place.y, place.width, place.height);
    }
    // An empty region leaves an empty path, and clipping to that shuts out all drawing. In the
    // case "nothing" the shown picture therefore stays as it was.
    cairo_clip(shownCr_);
    // The full size is passed although only part is painted, so that the layout matches that of
    // the whole picture.
    root_.Render(shownCr_, kWidth, kHeight);
    cairo_restore(shownCr_);
  }

  // The whole picture drawn afresh, every layer again.
  std::vector<uint32_t> WholePicture() {
    // Marking the root dirty makes the layers draw again. This render also changes the state of
    // the board, so the changed region has to be fetched, and RenderInside() called, before it.
    root_.SetDirty(true);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    root_.Render(cr, kWidth, kHeight);
    cairo_destroy(cr);
    std::vector<uint32_t> pixels = Pixels(surface);
    cairo_surface_destroy(surface);
    return pixels;
  }

  Kelvoboard root_;
  // These pointers only refer to objects in the tree; the destructor deletes none of them. Once a
  // case has deleted a rectangle, its entry in the vector must not be used again.
  KelvoRectangle* wide_ = nullptr;
  std::vector<KelvoRectangle*> rectangles_;
  KelvoText* text_ = nullptr;
  // Kept from one render to the next, as a window keeps its content: pixels outside the clip still
  // show the earlier state, which is how a region that is too small is found out.
  cairo_surface_t* shown_ = nullptr;
  cairo_t* shownCr_ = nullptr;
};

// How far the region is expected to stretch: empty, a bounding box under a quarter of the view, or
// one rectangle of the full size.
enum class Reach { kNothing, kPlaces, kWholeView };

struct ChangeCase {
  const char* name;
  Reach reach;
  std::function<void(TrackedDashboard&)> change;
};

TEST(KelvoChangeTrackingTest, APictureDrawnInsideTheChangedRegionEqualsTheWholePicture) {
  const ChangeCase cases[] = {
      {"nothing", Reach::kNothing, [](TrackedDashboard&) {}},
      {"a colour", Reach::kPlaces,
       [](TrackedDashboard& d) {
         // The colour is set on the brush, so the case marks the rectangle dirty itself. The cases
         // that call setters of the object have no such step and still expect a region.
         d.rectangles_[1]->GetBrush().SetColor(YGColor(10, 220, 10, 255));
         d.rectangles_[1]->SetDirty(true);
       }},
      {"a wider text", Reach::kPlaces, [](TrackedDashboard& d) { d.text_->SetTestValue(98765.4); }},
      {"a narrower text", Reach::kPlaces, [](TrackedDashboard& d) { d.text_->SetTestValue(3.0); }},
      {"a move under a neighbour", Reach::kPlaces,
       [](TrackedDashboard& d) { d.rectangles_[0]->SetCenterPoint(YGPoint(70, 30)); }},
      {"a hidden rectangle", Reach::kPlaces, [](TrackedDashboard& d) { d.rectangles_[2]->SetVisible(false); }},
      {"a lower layer under a text", Reach::kPlaces,
       [](TrackedDashboard& d) {
         // The wide rectangle lies beneath the text on the layer above, so the text has to be
         // drawn again over the new colour.
         d.wide_->GetBrush().SetColor(YGColor(0, 120, 200, 255));
         d.wide_->SetDirty(true);
       }},
      {"a new rectangle", Reach::kPlaces,
       [](TrackedDashboard& d) {
         TrackedDashboard::AddRectangle(d.root_.GetFirstChild()->GetNextSibling(), YGPoint(80, 20), YGSize(8, 8),
                                        YGColor(250, 250, 250, 255));
       }},
      {"a removed rectangle", Reach::kWholeView, [](TrackedDashboard& d) { delete d.rectangles_[2]; }},
      {"a layer moved", Reach::kWholeView,
       [](TrackedDashboard& d) {
         static_cast<KelvoLayer*>(d.root_.GetFirstChild()->GetNextSibling())->SetOffset(3, 0);
       }},
      {"a hidden layer", Reach::kWholeView, [](TrackedDashboard& d) { d.root_.GetFirstChild()->SetVisible(false); }},
      {"the background", Reach::kWholeView,
       [](TrackedDashboard& d) { d.root_.SetBackgroundColor(YGColor(0, 0, 0, 255)); }},
      {"the zoom", Reach::kWholeView, [](TrackedDashboard& d) { d.root_.SetZoomFactor(1.5); }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A dashboard of its own for each case keeps one change from adding to the region of the next.
    auto fresh = std::make_unique<TrackedDashboard>();
    // Taken before the change, as this is what the altered pixels are later told apart from.
    const std::vector<uint32_t> before = Pixels(fresh->shown_);
    c.change(*fresh);
    // The caller owns the returned region and destroys it at the end of the loop body.
    cairo_region_t* changed = fresh->root_.GetChangedArea(kWidth, kHeight);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(changed, &extents);
    switch (c.reach) {
      case Reach::kNothing:
        EXPECT_TRUE(cairo_region_is_empty(changed));
        break;
      case Reach::kPlaces:
        EXPECT_FALSE(cairo_region_is_empty(changed));
        // The limit is 320 * 200 / 4 = 16000 pixels. It applies to the bounding box, so the gap
        // between the old and the new place of a moved object counts too.
        EXPECT_LT(extents.width * extents.height, kWidth * kHeight / 4) << "only the places of the change";
        break;
      case Reach::kWholeView:
        EXPECT_EQ(1, cairo_region_num_rectangles(changed));
        EXPECT_EQ(kWidth, extents.width);
        EXPECT_EQ(kHeight, extents.height);
        break;
    }
    fresh->RenderInside(changed);
    const std::vector<uint32_t> shown = Pixels(fresh->shown_);
    const std::vector<uint32_t> whole = fresh->WholePicture();
    int wrong = 0, outside = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      // Index 645, for example, is column 5 of row 2.
      const int x = int(i % kWidth), y = int(i / kWidth);
      if (ChannelDifference(shown[i], whole[i]) > kRounding) ++wrong;
      // No rounding is allowed for here, because both pictures were drawn without a clip and
      // should agree exactly wherever nothing changed.
      if (whole[i] != before[i] && !cairo_region_contains_point(changed, x, y)) ++outside;
    }
    EXPECT_EQ(0, wrong) << "pixels that differ from the whole picture";
    EXPECT_EQ(0, outside) << "changed pixels outside the region";
    cairo_region_destroy(changed);
  }
}

// Changes between two renders add up: the first place of a text that moved
// twice is in the region too.
TEST(KelvoChangeTrackingTest, ChangesAskedForBetweenTwoRendersAddUp) {
  TrackedDashboard dashboard;
  dashboard.text_->SetTestValue(11111.1);
  // The region is asked for and thrown away without a render. Asking must not forget the changes
  // so far, since the shown picture still holds the text 12.5 at its first place.
  cairo_region_destroy(dashboard.root_.GetChangedArea(kWidth, kHeight));
  dashboard.text_->SetTestValue(2.0);
  dashboard.text_->SetPosition(YGPoint(20, 80));
  cairo_region_t* changed = dashboard.root_.GetChangedArea(kWidth, kHeight);
  dashboard.RenderInside(changed);
  const std::vector<uint32_t> shown = Pixels(dashboard.shown_);
  const std::vector<uint32_t> whole = dashboard.WholePicture();
  int wrong = 0;
  // Each comparison adds 1 when the pixel is off by more than the rounding and 0 otherwise.
  for (size_t i = 0; i < whole.size(); ++i) wrong += ChannelDifference(shown[i], whole[i]) > kRounding;
  EXPECT_EQ(0, wrong) << "pixels that differ from the whole picture";
  cairo_region_destroy(changed);
}

// Without tracking, at a new size or before the first render, the engine
// cannot tell: the whole view.
TEST(KelvoChangeTrackingTest, TheWholeViewWhenTheEngineCannotTell) {
  Kelvoboard root;
  auto* rectangle = new KelvoRectangle;
  root.GetFirstChild()->AddChild(rectangle);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  // Compares only the bounding box with the asked size, and releases the region before answering.
  const auto wholeView = [&root](int width, int height) {
    cairo_region_t* changed = root.GetChangedArea(width, height);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(changed, &extents);
    cairo_region_destroy(changed);
    return extents.x == 0 && extents.y == 0 && extents.width == width && extents.height == height;
  };
  EXPECT_TRUE(wholeView(kWidth, kHeight)) << "not rendered yet";
  root.Render(cr, kWidth, kHeight);
  rectangle->SetDirty(true);
  EXPECT_TRUE(wholeView(kWidth, kHeight)) << "not tracking";
  root.SetTrackChanges(true);
  // Turning tracking on is followed by a new render, which gives the engine a tracked state to
  // compare with.
  root.Render(cr, kWidth, kHeight);
  rectangle->SetDirty(true);
  EXPECT_FALSE(wholeView(kWidth, kHeight)) << "tracking";
  // The last render was 320 wide and this asks for 310, so the places it recorded do not fit. The
  // check before it has already asked once, without a render in between.
  EXPECT_TRUE(wholeView(kWidth - 10, kHeight)) << "another size";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Without a board the C function gives a null pointer, not an empty region.
  EXPECT_EQ(nullptr, Kelvo_GetChangedRegion(nullptr, kWidth, kHeight));
}

}  // namespace
