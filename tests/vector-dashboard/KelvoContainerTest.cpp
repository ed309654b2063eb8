// Containers: where their transform puts a child's point, clipping to the
// first child, the outline through the transform, transforms that cairo
// cannot use, baking the transform into the children and the file keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "KelvoDrawingSupport.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"

namespace {

using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// Records where its point lands on the device when drawn.
class PointProbe : public KelvoObject {
 public:
  // The point is in the coordinates of the probe's parent. It stays fixed, so each draw starts
  // again from it and not from the last landing place.
  explicit PointProbe(YGPoint point) : point_(point) {}
  KelvoObject* Clone() const override { return new PointProbe(*this); }
  void Draw(const KelvoRenderContext& context) override {
    // cairo_user_to_device rewrites its arguments in place, so the copy is turned into device
    // coordinates and point_ keeps its value. The result holds whatever matrix the container has
    // set on the context by the time it draws this child.
    landed_ = point_;
    cairo_user_to_device(context.cr, &landed_.x, &landed_.y);
    ++draws_;
    // This override stands in for the usual drawing, so it has to clear the dirty flag itself. The
    // transform test expects the container to be clean after a draw.
    SetDirty(false);
  }

  YGPoint landed_;
  int draws_ = 0;

 private:
  YGPoint point_;
};

// The callers pass the new rectangle to AddChild and never delete it. No brush colour is set here,
// and the tests rely on the inside then being opaque white.
KelvoRectangle* NewRectangle(YGPoint centre, YGSize size) {
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(centre);
  rectangle->SetSize(size);
  return rectangle;
}

// Both radii must be set to the same value. The normalizing test needs a shape that looks the same
// after a turn.
KelvoEllipse* NewCircle(YGPoint centre, double radius) {
  auto* circle = new KelvoEllipse;
  circle->SetCenterPoint(centre);
  circle->SetHorizontalRadius(radius);
  circle->SetVerticalRadius(radius);
  return circle;
}

// Draws the object into a 200 x 200 view of the dashboard.
std::unique_ptr<View> Picture(KelvoObject& object) {
  auto view = std::make_unique<View>(200, 200);
  // The dashboard's 0..100 square fills the 200 pixels, so a pixel is twice the dashboard
  // coordinate: (50, 50) is read at pixel (100, 100).
  cairo_scale(view->cr(), 2, 2);
  object.Draw(view->context());
  // A cairo context keeps its first error and ignores later drawing, so one check after the draw
  // covers every call made during it.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view->cr()));
  return view;
}

// The mean difference per channel, 0..255.
double MeanDifference(const View& a, const View& b) {
  // Both views must have the same size, because b is read at the coordinates of a. For 200 x 200
  // pixels the sum runs over 160000 channel values, so a mean of 2.0 stands for a sum of 320000.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.Pixel(x, y);
      const uint32_t q = b.Pixel(x, y);
      // Shifts of 0, 8, 16 and 24 reach all four bytes, alpha included. The casts to int come
      // before the subtraction, since an unsigned difference below zero would wrap to a huge
      // number.
      for (int shift = 0; shift < 32; shift += 8) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
    }
  }
  return sum / (a.width() * a.height() * 4.0);
}

TEST(KelvoContainerTest, TheTransformMovesAChildsPoint) {
  // The last row fixes the order of the steps: scale, then offset, then rotation. (20, 25) scaled
  // by 2 is (40, 50), the offset of 10 makes it (50, 50), and that is the rotation point, so the
  // turn leaves it there. Offsetting before scaling would give (60, 50) and then (50, 60). No case
  // sets a rotation point, so the turn is about the default (50, 50).
  const struct {
    const char* name;
    double offsetX, offsetY, angle, scale;
    YGPoint point;
    YGPoint expected;
  } cases[] = {
      {"offset (10, 0)", 10, 0, 0, 1, {20, 30}, {30, 30}},
      {"90 degrees about (50, 50)", 0, 0, 90, 1, {60, 50}, {50, 60}},
      {"scale 2 about the origin", 0, 0, 0, 2, {10, 10}, {20, 20}},
      {"all at once", 10, 0, 90, 2, {20, 25}, {50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoContainer container;
    container.SetOffset(c.offsetX, c.offsetY);
    container.SetRotationAngle(c.angle);
    container.SetScale(c.scale, c.scale);
    auto* probe = new PointProbe(c.point);
    container.AddChild(probe);
    // One pixel is enough, as only the matrix of the context matters. The view is not scaled, so
    // device coordinates equal the coordinates outside the container.
    View view(1, 1);
    container.Draw(view.context());
    EXPECT_NEAR(c.expected.x, probe->landed_.x, 1e-9);
    EXPECT_NEAR(c.expected.y, probe->landed_.y, 1e-9);
    cairo_matrix_t matrix;
    // Drawing and GetTransform must agree, so the same point is sent through the returned matrix
    // and compared with the same expected value. The true argument asks for the ancestors'
    // transforms too, here just the container's.
    probe->GetTransform(matrix, true);
    YGPoint p = c.point;
    cairo_matrix_transform_point(&matrix, &p.x, &p.y);
    EXPECT_NEAR(c.expected.x, p.x, 1e-9) << "GetTransform with the ancestors";
    EXPECT_NEAR(c.expected.y, p.y, 1e-9);
    EXPECT_FALSE(container.IsDirty());
  }
}

// Clipping cuts the other children to the first child's outline, which is
// never drawn itself; a hidden first child clips nothing.
TEST(KelvoContainerTest, ClippingUsesTheFirstChildAndNeverDrawsIt) {
  for (bool firstHidden : {false, true}) {
    SCOPED_TRACE(firstHidden ? "first hidden" : "first visible");
    KelvoContainer container;
    container.SetEnableClipping(true);
    // The clip covers 40..60 on both axes and the second rectangle 10..90. Pixel (40, 100) is the
    // dashboard point (20, 50), inside the second rectangle but outside the clip.
    KelvoRectangle* clip = NewRectangle(YGPoint(50, 50), YGSize(20, 20));
    clip->GetBrush().SetColor(YGColor(255, 0, 0, 255));
    container.AddChild(clip);
    clip->SetVisible(!firstHidden);
    container.AddChild(NewRectangle(YGPoint(50, 50), YGSize(80, 80)));
    std::unique_ptr<View> view = Picture(container);
    EXPECT_EQ(0xFFFFFFFFu, view->Pixel(100, 100)) << "inside both";
    // 0 is a pixel nothing was drawn on. With the first child hidden there is no clip, so the
    // large rectangle reaches this pixel and makes it white.
    EXPECT_EQ(firstHidden ? 0xFFFFFFFFu : 0u, view->Pixel(40, 100)) << "outside the first";
  }
}

TEST(KelvoContainerTest, TheRegionFollowsTheTransform) {
  KelvoContainer container;
  container.SetOffset(10, 0);
  container.SetRotationAngle(90);
  container.AddChild(NewRectangle(YGPoint(60, 50), YGSize(20, 10)));
  // If the hidden child counted, its centre (0, 0) would go to (10, 0) and then turn to (100, 10),
  // which would stretch the box to 101 on the right and up to 9 at the top.
  KelvoRectangle* hidden = NewRectangle(YGPoint(0, 0), YGSize(2, 2));
  container.AddChild(hidden);
  hidden->SetVisible(false);
  View view(1, 1);
  const kelvotest::RegionBox box = kelvotest::RegionExtents(container, view);
  // Without a region the box stays all zeros and the comparisons below would mean nothing, so the
  // test stops here.
  ASSERT_TRUE(box.found);
  // Centre (70, 50) turned about (50, 50) is (50, 70); 20 x 10 turns to 10 x 20.
  EXPECT_NEAR(45, box.left, 1e-9);
  EXPECT_NEAR(60, box.top, 1e-9);
  EXPECT_NEAR(55, box.right, 1e-9);
  EXPECT_NEAR(80, box.bottom, 1e-9);
  container.SetVisible(false);
  EXPECT_EQ(nullptr, container.GetRegion(view.context()));
}

// A scale of 0 (what a file without "scale_x" reads) or a transform that
// is not finite draws nothing, has no outline and cannot be baked into the
// children; the context stays usable for what follows.
TEST(KelvoContainerTest, ATransformCairoCannotUseDrawsNothing) {
  const struct {
    const char* name;
    double scale;
    double angle;
  } cases[] = {{"scale 0", 0, 0}, {"infinite scale", INFINITY, 0}, {"angle not a number", 1, NAN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoContainer container;
    // Only the x scale takes the bad value. One unusable axis is enough to make the whole matrix
    // unusable.
    container.SetScale(c.scale, 1);
    container.SetRotationAngle(c.angle);
    KelvoRectangle* inside = NewRectangle(YGPoint(50, 50), YGSize(40, 40));
    container.AddChild(inside);
    std::unique_ptr<View> view = Picture(container);
    EXPECT_EQ(0u, view->Pixel(100, 100));
    EXPECT_EQ(nullptr, container.GetRegion(view->context()));
    // There is no usable transform to move into the child, so its centre and size must come
    // through unchanged.
    container.NormalizeChildren();
    EXPECT_EQ(YGPoint(50, 50), inside->GetCenterPoint());
    EXPECT_EQ(YGSize(40, 40), inside->GetSize());
    KelvoRectangle after;
    after.SetCenterPoint(YGPoint(50, 50));
    // Cairo puts a context into a lasting error state when it is given a matrix it cannot invert.
    // This second shape, drawn on the same context, shows that the container kept such a matrix
    // away from it.
    after.Draw(view->context());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view->cr()));
    EXPECT_EQ(0xFFFFFFFFu, view->Pixel(100, 100)) << "a good shape after it is drawn";
  }
}

// Baking the transform into plain shapes keeps the picture: an offset moves
// them, a turn moves the centres of shapes that look the same turned.
TEST(KelvoContainerTest, NormalizingChildrenKeepsThePicture) {
  // In the rotated case the square's centre (30, 40) is offset to (34, 43) and turned about (40,
  // 60) to (57, 54). The circle's centre (60, 50) goes to (64, 53) and then (47, 84). A square and
  // a circle look the same after a quarter turn, so moving the centres is enough.
  const struct {
    const char* name;
    double offsetX, offsetY, angle;
    YGPoint rotationPoint;
  } cases[] = {
      {"offset", 10, -5, 0, {50, 50}},
      {"rotated", 4, 3, 90, {40, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoContainer container;
    container.AddChild(NewRectangle(YGPoint(30, 40), YGSize(20, 20)));
    container.AddChild(NewCircle(YGPoint(60, 50), 15));
    container.SetOffset(c.offsetX, c.offsetY);
    container.SetRotationAngle(c.angle);
    container.SetRotationPoint(c.rotationPoint);
    std::unique_ptr<View> before = Picture(container);
    container.NormalizeChildren();
    // A draw clears the flag, so after the first picture it is the normalizing that sets it again.
    EXPECT_TRUE(container.IsDirty());
    // The container's own transform must go back to its defaults. Otherwise the next draw would
    // apply it a second time to children that already contain it.
    EXPECT_EQ(0.0, container.GetOffsetX());
    EXPECT_EQ(0.0, container.GetRotationAngle());
    EXPECT_EQ(YGPoint(50, 50), container.GetRotationPoint());
    std::unique_ptr<View> after = Picture(container);
    EXPECT_LT(MeanDifference(*before, *after), 2.0);
  }
  // The mean difference tolerates small drift, so a plain offset is also checked exactly: (30, 40)
  // moved by 10 is (40, 40).
  KelvoContainer offset;
  KelvoRectangle* rectangle = NewRectangle(YGPoint(30, 40), YGSize(20, 20));
  offset.AddChild(rectangle);
  offset.SetOffset(10, 0);
  offset.NormalizeChildren();
  EXPECT_EQ(YGPoint(40, 40), rectangle->GetCenterPoint());
}

// Each test runs once for each reader, so both must understand the same written text.
class KelvoContainerXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoContainerXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoContainerXmlTest, TheTransformReadsBackInKeyOrder) {
  KelvoContainer source;
  // The numbers have exact binary forms and short decimal ones, so they can be compared with
  // EXPECT_EQ after the trip through text.
  source.SetOffset(1.5, -2);
  source.SetRotationAngle(30);
  source.SetRotationPoint(YGPoint(10, 20));
  source.SetScale(2, 0.5);
  source.SetEnableClipping(true);
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  size_t at = 0;
  for (const char* key : {"visible", "offset_x", "offset_y", "rotation_angle", "rotation_point", "scale_x",
                          "scale_y", "enable_clipping"}) {
    // Each search starts where the previous key was found, so a key written too early is missed
    // and reported. The angle brackets keep a key from matching a closing tag or part of a longer
    // name.
    const size_t found = text.find(std::string("<") + key + ">", at);
    ASSERT_NE(std::string::npos, found) << key << " in order in " << text;
    at = found;
  }
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoContainer read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(1.5, read.GetOffsetX());
  EXPECT_EQ(-2.0, read.GetOffsetY());
  EXPECT_EQ(30.0, read.GetRotationAngle());
  EXPECT_EQ(YGPoint(10, 20), read.GetRotationPoint());
  EXPECT_EQ(2.0, read.GetScaleX());
  EXPECT_EQ(0.5, read.GetScaleY());
  EXPECT_TRUE(read.GetEnableClipping());
}

}  // namespace
