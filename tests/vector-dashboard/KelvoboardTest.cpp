// The dashboard root: its two layers, the copy rule, the aspect and zoom
// transforms, the view-to-dashboard conversion and its file keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KelvoTestSupport.h"
#include "foundation/YPasswordHash.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// The matrix the transform appends to an identity context.
cairo_matrix_t Appended(const std::function<void(cairo_t*)>& apply) {
  // A new context starts with the identity matrix, so whatever matrix is read back is the
  // callback's own transform and nothing else.
  View view(1, 1);
  apply(view.cr());
  cairo_matrix_t matrix;
  cairo_get_matrix(view.cr(), &matrix);
  // Without this check a broken context could pass unnoticed: cairo reports the identity matrix
  // for a context in an error state, which is just what the cases without a transform expect.
  EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
  return matrix;
}

// The two zero checks rule out rotation and shear, so the six values together fix the whole
// matrix.
void ExpectScaleAndTranslation(const cairo_matrix_t& m, double sx, double sy, double tx, double ty) {
  EXPECT_DOUBLE_EQ(sx, m.xx);
  EXPECT_DOUBLE_EQ(sy, m.yy);
  EXPECT_DOUBLE_EQ(0.0, m.xy);
  EXPECT_DOUBLE_EQ(0.0, m.yx);
  EXPECT_DOUBLE_EQ(tx, m.x0);
  EXPECT_DOUBLE_EQ(ty, m.y0);
}

// Gives null when the child is not a layer. Only the first test checks for that; the others rely
// on the layers a new root is built with.
KelvoLayer* LayerAt(Kelvoboard& root, uint32_t index) { return dynamic_cast<KelvoLayer*>(root.GetChildAt(index)); }

// A rectangle of the centre and size in the foreground layer.
KelvoRectangle* AddRectangle(Kelvoboard& root, YGPoint centre, YGSize size) {
  // The root itself refuses rectangles, so this one goes into the layer at index 1, the
  // foreground. The test never deletes it; the returned pointer is only for further use while the
  // root exists.
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(centre);
  rectangle->SetSize(size);
  root.GetChildAt(1)->AddChild(rectangle);
  return rectangle;
}

TEST(KelvoboardTest, ANewRootHasABackgroundThenAForegroundLayer) {
  Kelvoboard root;
  ASSERT_EQ(2u, root.GetChildCount());
  const char* expected[] = {"Background", "Foreground"};
  for (uint32_t i = 0; i < 2; ++i) {
    KelvoLayer* layer = LayerAt(root, i);
    // This has to stop the test rather than just record a failure, because the next lines
    // dereference the layer.
    ASSERT_NE(nullptr, layer) << i;
    EXPECT_STREQ(expected[i], layer->GetDescription().c_str());
    EXPECT_EQ(0u, layer->GetChildCount());
  }
  EXPECT_EQ(YGColor(128, 128, 128, 255), root.GetBackgroundColor());
  EXPECT_TRUE(root.CanAcceptChild(LayerAt(root, 0)));
  KelvoRectangle rectangle;
  EXPECT_FALSE(root.CanAcceptChild(&rectangle));
}

// A copy holds clones of the source's children and nothing else, by the
// copy constructor and by assignment alike; its render state starts afresh.
TEST(KelvoboardTest, ACopyHoldsTheSourcesChildrenOnly) {
  // The third layer makes the source differ from a new root. The assigned board already has its
  // own two layers, so a count of 3 shows that assignment replaces the children; appending them
  // would give 5.
  Kelvoboard source;
  source.AddChild(new KelvoLayer);
  source.GetChildAt(2)->SetDescription("Needles");
  source.SetOpenPassword("open");
  source.SetBackgroundColor(YGColor(1, 2, 3, 4));
  source.SetZoomFactor(2.0);
  View view(20, 20);
  // Rendering before the copies are taken gives the source render state of its own, so the checks
  // for a zero render time and a missing cache surface test that this state is not carried over.
  source.Render(view.cr(), 20, 20);

  std::unique_ptr<KelvoObject> clone(source.Clone());
  Kelvoboard assigned;
  assigned = source;
  // The cast gives both entries one pointer type, which the braced list needs for its element type
  // to be deduced.
  for (KelvoObject* copy : {clone.get(), static_cast<KelvoObject*>(&assigned)}) {
    auto* root = dynamic_cast<Kelvoboard*>(copy);
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(3u, root->GetChildCount());
    EXPECT_STREQ("Background", root->GetChildAt(0)->GetDescription().c_str());
    EXPECT_STREQ("Needles", root->GetChildAt(2)->GetDescription().c_str());
    // Compared with the source's getter, not with "open", since the stored form is a salted hash.
    // The copy must carry the same text.
    EXPECT_STREQ(source.GetOpenPassword().c_str(), root->GetOpenPassword().c_str());
    EXPECT_EQ(YGColor(1, 2, 3, 4), root->GetBackgroundColor());
    EXPECT_DOUBLE_EQ(2.0, root->GetZoomScaleX());
    EXPECT_EQ(0u, root->GetRenderTime());
    EXPECT_FALSE(LayerAt(*root, 0)->GetCache().HasSurface()) << "a copied layer starts without a cache";
  }
}

// Dashboard units run from 0 to 100 on both axes, so the fixed point is 50 and the translation is
// 50 * (1 - zoom): zoom 2 gives -50, zoom 0.5 gives 25.
TEST(KelvoboardTest, TheZoomFactorGivesAScaleAboutTheCentre) {
  const struct {
    double zoom;
    double scale;
    double translation;
  } cases[] = {{1.0, 1.0, 0.0}, {2.0, 2.0, -50.0}, {0.5, 0.5, 25.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    Kelvoboard root;
    root.SetZoomFactor(c.zoom);
    ExpectScaleAndTranslation(Appended([&](cairo_t* cr) { root.ApplyZoomTransform(cr); }), c.scale, c.scale,
                              c.translation, c.translation);
  }
}

// The content keeps its ratio along one axis and is scaled and centred along the other, in units
// of 0 to 100. For 1:1 in 200 x 100 the content is 100 pixels wide, so sx = 100 / 200 = 0.5 and tx
// = (100 - 50) / 2 = 25. A ratio or view size that cannot be used leaves the matrix at identity.
TEST(KelvoboardTest, TheAspectTransformFitsTheContentIntoTheView) {
  const struct {
    const char* name;
    bool maintain;
    double x, y;
    double viewWidth, viewHeight;
    double sx, sy, tx, ty;
  } cases[] = {
      {"2:1 in 100 x 100", true, 2, 1, 100, 100, 1, 0.5, 0, 25},
      {"1:1 in 200 x 100", true, 1, 1, 200, 100, 0.5, 1, 25, 0},
      {"X of 0", true, 0, 1, 200, 100, 1, 1, 0, 0},
      {"Y of 0", true, 1, 0, 200, 100, 1, 1, 0, 0},
      {"not kept", false, 2, 1, 100, 100, 1, 1, 0, 0},
      {"view of no height", true, 1, 1, 100, 0, 1, 1, 0, 0},
      {"negative ratio", true, -1, 1, 100, 100, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvoboard root;
    root.SetMaintainAspectRatio(c.maintain);
    root.SetAspectRatio(c.x, c.y);
    ExpectScaleAndTranslation(
        Appended([&](cairo_t* cr) { root.ApplyAspectRatio(cr, c.viewWidth, c.viewHeight); }), c.sx, c.sy, c.tx,
        c.ty);
  }
}

// The pixel is taken relative to the content's rectangle and scaled to 0 to 100. With the
// rectangle moved to (10, 10) the 1:1 square begins at x = 10 + 50 = 60, so pixel (60, 10) is the
// origin. A rectangle without width or height gives (0, 0) for both coordinates, even where one of
// them could still be converted.
TEST(KelvoboardTest, AViewPixelMapsToDashboardUnits) {
  const struct {
    const char* name;
    bool maintain;
    double aspectX;
    int x, y;
    int left, top, width, height;
    double expectedX, expectedY;
  } cases[] = {
      {"aspect off", false, 1, 100, 50, 0, 0, 200, 100, 50, 50},
      {"aspect off, left edge", false, 1, 50, 0, 0, 0, 200, 100, 25, 0},
      // 1:1 in 200 x 100 shows the content in the square from x = 50 to 150.
      {"aspect on, centre", true, 1, 100, 50, 0, 0, 200, 100, 50, 50},
      {"aspect on, content's left edge", true, 1, 50, 0, 0, 0, 200, 100, 0, 0},
      {"aspect on, rectangle moved", true, 1, 60, 10, 10, 10, 200, 100, 0, 0},
      {"aspect X of 0 uses the whole rectangle", true, 0, 50, 0, 0, 0, 200, 100, 25, 0},
      {"rectangle of no width", false, 1, 100, 50, 0, 0, 0, 100, 0, 0},
      {"rectangle of no height, aspect on", true, 1, 100, 50, 0, 0, 200, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvoboard root;
    root.SetMaintainAspectRatio(c.maintain);
    root.SetAspectRatio(c.aspectX, 1.0);
    const YGPoint p = root.ViewToDashboard(c.x, c.y, c.left, c.top, c.width, c.height);
    EXPECT_DOUBLE_EQ(c.expectedX, p.x);
    EXPECT_DOUBLE_EQ(c.expectedY, p.y);
  }
}

TEST(KelvoboardTest, SettingTheSameZoomTwiceMarksTheRootDirtyOnce) {
  Kelvoboard root;
  View view(10, 10);
  // A render clears the dirty flag, which gives each of the following steps a known starting
  // point.
  root.Render(view.cr(), 10, 10);
  ASSERT_FALSE(root.IsDirty());
  root.SetZoomFactor(2.0);
  EXPECT_TRUE(root.IsDirty());
  root.Render(view.cr(), 10, 10);
  ASSERT_FALSE(root.IsDirty());
  root.SetZoomFactor(2.0);
  // The next double above 2.0 is one unit in the last place away, so the setter must compare with
  // a tolerance and not with plain equality.
  root.SetZoomFactor(std::nextafter(2.0, 3.0));
  EXPECT_FALSE(root.IsDirty()) << "within two units in the last place is the same factor";
}

// Zoom 0 fits the visible content's bounding box into the square along its
// longer side and centres it along the other.
TEST(KelvoboardTest, ZoomZeroFitsOneRectangle) {
  // With f = 5 the x translation is -20 * 5 = -100. The box is 10 * 5 = 50 high, which leaves 25
  // above it, so the y translation is 25 - 35 * 5 = -150.
  Kelvoboard root;
  AddRectangle(root, YGPoint(30, 40), YGSize(20, 10));
  root.SetZoomFactor(0.0);
  // The box runs from (20, 35) to (40, 45): f = 100 / 20.
  ExpectScaleAndTranslation(Appended([&](cairo_t* cr) { root.ApplyZoomTransform(cr); }), 5, 5, -100, -150);
  // The transform was first taken before any render. A square view has no aspect correction to
  // add, so rendering must leave the fit unchanged.
  View view(100, 100);
  root.Render(view.cr(), 100, 100);
  ExpectScaleAndTranslation(Appended([&](cairo_t* cr) { root.ApplyZoomTransform(cr); }), 5, 5, -100, -150);
  // The rectangle's white fills the view but for its outline.
  EXPECT_EQ(0xFFFFFFFFu, view.Pixel(50, 50));
  // Pixel x = 5 maps back to (5 + 100) / 5 = 21, one unit inside the rectangle's left edge at 20,
  // which keeps clear of the outline.
  EXPECT_EQ(0xFFFFFFFFu, view.Pixel(5, 50));
}

// Content without an extent keeps zoom 1 instead of dividing by zero.
TEST(KelvoboardTest, ZoomZeroWithoutAnExtentKeepsZoomOne) {
  const struct {
    const char* name;
    bool rectangle;
    YGSize size;
    bool hidden;
  } cases[] = {
      {"no content", false, {}, false},
      {"a rectangle of no size", true, {0, 0}, false},
      {"a hidden layer", true, {20, 10}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvoboard root;
    if (c.rectangle) AddRectangle(root, YGPoint(30, 40), c.size);
    // The hidden case uses a rectangle that would give a zoom of 5 if it were visible, so a result
    // of 1 shows that hidden layers do not count towards the box.
    root.GetChildAt(1)->SetVisible(!c.hidden);
    root.SetZoomFactor(0.0);
    View view(50, 50);
    root.Render(view.cr(), 50, 50);
    // A scale that is zero or not finite would put the context into an error state, so this
    // catches a bad fit that reached cairo.
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_status(view.cr()));
    ExpectScaleAndTranslation(Appended([&](cairo_t* cr) { root.ApplyZoomTransform(cr); }), 1, 1, 0, 0);
  }
}

// A fit follows the aspect transform of the view it is derived for.
TEST(KelvoboardTest, TheFitIsDerivedAgainForANewViewSize) {
  Kelvoboard root;
  root.SetMaintainAspectRatio(true);
  AddRectangle(root, YGPoint(50, 50), YGSize(20, 10));
  root.SetZoomFactor(0.0);
  View square(100, 100);
  root.Render(square.cr(), 100, 100);
  EXPECT_DOUBLE_EQ(5.0, root.GetZoomScaleX());
  // 1:1 in 200 x 100 halves the widths: the box is 10 x 10 units.
  View wide(200, 100);
  // The zoom factor is not set again in between, so the view's new size alone must cause the fit
  // to be worked out anew.
  root.Render(wide.cr(), 200, 100);
  EXPECT_DOUBLE_EQ(10.0, root.GetZoomScaleX());
}

// Each test of this suite runs once with the read-only reader and once with the read-write one,
// and both must give the same settings.
class KelvoboardXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoboardXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

// One zero is enough to reset both parts of the ratio: 0:3 reads as 1:1, not as 1:3.
TEST_P(KelvoboardXmlTest, TheSettingsReadBackAndAnAspectOfZeroReadsAsOneToOne) {
  const struct {
    double x, y;
    double readX, readY;
  } cases[] = {{2, 1, 2, 1}, {0, 3, 1, 1}, {3, 0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    Kelvoboard source;
    source.SetOpenPassword("o");
    source.SetEditPassword("e");
    source.SetBackgroundColor(YGColor(10, 20, 30, 40));
    source.SetMaintainAspectRatio(true);
    source.SetAspectRatio(c.x, c.y);
    WrittenDocument written;
    source.WriteXml(written.root());
    std::unique_ptr<YXmlDocument> document = Load(GetParam(), written.Text());
    Kelvoboard read;
    EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
    // A hash in the file must be taken as it stands. Hashing it a second time would give a
    // different text that no longer matches the password.
    EXPECT_STREQ(source.GetOpenPassword().c_str(), read.GetOpenPassword().c_str());
    EXPECT_STREQ(source.GetEditPassword().c_str(), read.GetEditPassword().c_str());
    EXPECT_EQ(YGColor(10, 20, 30, 40), read.GetBackgroundColor());
    EXPECT_TRUE(read.GetMaintainAspectRatio());
    EXPECT_DOUBLE_EQ(c.readX, read.GetAspectRatioX());
    EXPECT_DOUBLE_EQ(c.readY, read.GetAspectRatioY());
  }
}

// Passwords never reach the keys in clear text: a password set is written as
// its salted hash, and one that an older file holds in clear reads as a hash
// that still matches it.
TEST_P(KelvoboardXmlTest, PasswordsAreWrittenAsHashesAndClearOnesReadAsHashes) {
  Kelvoboard source;
  ASSERT_TRUE(source.SetOpenPassword("Opensesame"));
  ASSERT_TRUE(source.SetEditPassword("Editsesame"));
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  // Both passwords end in "sesame", so a single search finds either of them in clear text.
  EXPECT_EQ(std::string::npos, text.find("sesame")) << text;
  EXPECT_NE(std::string::npos, text.find("<open_password>$pbkdf2-sha256$")) << text;

  const std::string older = "<properties><open_password>Opensesame</open_password>"
                            "<edit_password>Editsesame</edit_password></properties>";
  // The first text already holds hashes and the second holds clear passwords; after reading, the
  // same checks must hold for both.
  for (const std::string& file : {text, older}) {
    std::unique_ptr<YXmlDocument> document = Load(GetParam(), file);
    Kelvoboard read;
    read.ReadXml(*document, document->GetRoot());
    EXPECT_TRUE(YPasswordIsStored(read.GetOpenPassword())) << read.GetOpenPassword().c_str();
    EXPECT_TRUE(YPasswordIsStored(read.GetEditPassword())) << read.GetEditPassword().c_str();
    EXPECT_TRUE(YPasswordMatches(read.GetOpenPassword(), "Opensesame"));
    // The two passwords differ, so this fails if the reader mixes up the keys or if matching
    // accepts just anything.
    EXPECT_FALSE(YPasswordMatches(read.GetOpenPassword(), "Editsesame"));
    EXPECT_TRUE(YPasswordMatches(read.GetEditPassword(), "Editsesame"));
  }
  Kelvoboard cleared;
  ASSERT_TRUE(cleared.SetOpenPassword(""));
  EXPECT_TRUE(cleared.GetOpenPassword().IsEmpty());
}

TEST(KelvoboardTest, ARenderOfNoSizeOrOnABrokenContextDrawsNothing) {
  Kelvoboard root;
  View view(4, 4);
  for (const auto& size : {std::pair<int, int>{0, 4}, {4, 0}, {-1, 4}}) {
    root.Render(view.cr(), size.first, size.second);
    // Pixel value 0 is fully transparent, the state of a surface that nothing has painted on.
    EXPECT_EQ(0u, view.Pixel(1, 1));
    // The rebuild count shows that the render returned before it reached the layers, which the
    // pixel alone would not tell.
    EXPECT_EQ(0u, LayerAt(root, 0)->GetCache().GetRebuildCount());
  }
  root.Render(nullptr, 4, 4);
  // Cairo answers a negative size with a surface in an error state, not with null, and a context
  // created on it carries the error too. Both can still be passed to their destroy functions.
  cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
  cairo_t* cr = cairo_create(broken);
  root.Render(cr, 4, 4);
  EXPECT_EQ(0u, LayerAt(root, 0)->GetCache().GetRebuildCount());
  cairo_destroy(cr);
  cairo_surface_destroy(broken);
}

}  // namespace
