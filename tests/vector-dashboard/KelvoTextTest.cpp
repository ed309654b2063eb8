// The text object: what it chooses to draw, how formats from files are
// applied, its layout against the anchor, turning, and its file properties.
// Pictures are drawn in "Default Internal", the face every machine has, into
// a square 400 × 400 view (4 pixels per dashboard unit) and kept as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KelvoDrawingSupport.h"
#include "KelvoStubHost.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoText.h"

namespace {

using kelvotest::DashboardView;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pixels with any ink: the smallest box holding them.
struct Box {
  // The box starts inside out, so the first inked pixel replaces all four values. Pixel columns
  // start at 0, so a maxX of -1 means that none was found.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool Empty() const { return maxX < 0; }
};

Box InkBox(const DashboardView& view) {
  Box box;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      // Faint edge pixels are left out. Both ends of the box are inclusive: a single inked pixel
      // at (7, 9) gives 7 to 7 and 9 to 9.
      if (view.Alpha(x, y) < 0.5) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

// A text in the pinned face, 10 units high, anchored at the centre.
std::unique_ptr<KelvoText> NewText(const char* format) {
  auto text = std::make_unique<KelvoText>();
  text->GetFont().SetFaceName("Default Internal");
  // In a 400 × 400 view the glyph size comes to 40 pixels and the anchor to pixel (200, 200). The
  // justification stays at its default, centred both ways.
  text->GetFont().SetSize(10, 10);
  text->SetPosition(YGPoint(50, 50));
  text->SetFormatString(format);
  return text;
}

// The text's picture, kept as "<name>.png".
std::vector<uint32_t> Picture(KelvoText& text, const std::string& name) {
  DashboardView view(400, 400);
  view.Draw(text, name.c_str());
  // Pixels are collected row by row, so two pictures of this size are equal only if they agree at
  // each pixel.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) pixels.push_back(view.Pixel(x, y));
  return pixels;
}

// What a text draws with the live value on, against the literal drawn with
// it off.
TEST(KelvoTextTest, FormatsFromFilesShowTheValueOrFallBack) {
  // A number kind accepts a format with at most one conversion, and that one must suit a
  // floating-point number: "%+.1f rpm" gives "+2456.7 rpm". For the others listed the bare value
  // is drawn. Handing them to printf would be undefined: "%.0f %.0f" reads a second argument that
  // was not given, and "%n" writes through one. The name kind works alike with "%s".
  const struct {
    const char* format;
    int32_t valueType;
    const char* expected;
  } cases[] = {
      {"%.0f", kKelvoValueCurrent, "2457"},
      {"%+.1f rpm", kKelvoValueAverage, "+2456.7 rpm"},
      {"%%", kKelvoValueCurrent, "%"},
      {"RPM", kKelvoValueCurrent, "RPM"},
      {"%s", kKelvoValueCurrent, "2456.7"},
      {"%d", kKelvoValueCurrent, "2456.7"},
      {"%n", kKelvoValueCurrent, "2456.7"},
      {"%*d", kKelvoValueCurrent, "2456.7"},
      {"%1$f", kKelvoValueCurrent, "2456.7"},
      {"%.999f", kKelvoValueCurrent, "2456.7"},
      {"%.0f %.0f", kKelvoValueCurrent, "2456.7"},
      {"[%s]", kKelvoValueName, "[Engine RPM]"},
      {"%.0f", kKelvoValueName, "Engine RPM"},
      {"%s %s", kKelvoValueName, "Engine RPM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    std::unique_ptr<KelvoText> live = NewText(c.format);
    // The live value must be on before the number is set, because a text with it off ignores
    // SetNumericValue.
    live->SetUseObdiiValue(true);
    live->GetObdiiValue().SetValueType(c.valueType);
    // Number and text are both set in each case, so a value type that picked the wrong one would
    // show in the picture.
    live->SetNumericValue(2456.7);
    live->SetTextValue("Engine RPM");
    // The expected string goes in as a format with the live value off, so it is drawn character by
    // character and even "%" needs no escape.
    std::unique_ptr<KelvoText> literal = NewText(c.expected);
    EXPECT_TRUE(Picture(*live, "text-format") == Picture(*literal, "text-format-expected"));
  }
}

// With the live value off the format is the text: "%.0f" shows its four
// characters, as a text value shows them.
TEST(KelvoTextTest, WithoutTheLiveValueTheFormatIsDrawnAsItIs) {
  std::unique_ptr<KelvoText> off = NewText("%.0f");
  off->SetNumericValue(2456.7);
  // Here the four characters arrive as the value for "%s". They are put in as they are and not
  // read as a format a second time.
  std::unique_ptr<KelvoText> shown = NewText("%s");
  shown->SetUseObdiiValue(true);
  shown->GetObdiiValue().SetValueType(kKelvoValueText);
  shown->SetTextValue("%.0f");
  std::unique_ptr<KelvoText> formatted = NewText("2457");
  const std::vector<uint32_t> picture = Picture(*off, "text-use-obdii-off");
  EXPECT_TRUE(picture == Picture(*shown, "text-four-characters"));
  // The number set above would round to 2457. A different picture shows that it was not used, and
  // that the match before is not just two blank views.
  EXPECT_FALSE(picture == Picture(*formatted, "text-2457"));
}

TEST(KelvoTextTest, ATestValueIsDrawnInsteadOfTheLiveNumber) {
  std::unique_ptr<KelvoText> text = NewText("%.0f");
  text->SetUseObdiiValue(true);
  text->SetNumericValue(2456.7);
  // Setting up the text leaves it dirty, so the flag is cleared to tie the next check to the test
  // value alone.
  kelvotest::CleanAll(*text);
  text->SetTestValue(50);
  EXPECT_TRUE(text->IsDirty());
  EXPECT_EQ(50.0, text->GetTestValue());
  std::unique_ptr<KelvoText> fifty = NewText("50");
  EXPECT_TRUE(Picture(*text, "text-test-value-50") == Picture(*fifty, "text-50"));

  // The clone takes over the format, the live switch and the live number, but not the test value,
  // which is back at -1.
  std::unique_ptr<KelvoText> clone(static_cast<KelvoText*>(text->Clone()));
  EXPECT_EQ(-1.0, clone->GetTestValue());
  EXPECT_STREQ("%.0f", clone->GetFormatString().c_str());
  // The test value of 50 only covers the live number in the drawing. The 2456.7 is still stored
  // below it.
  EXPECT_EQ(2456.7, clone->GetObdiiValue().GetNumber());
  EXPECT_TRUE(clone->GetUseObdiiValue());

  // -1 means that no test value is set, so the stored live number is drawn again.
  text->SetTestValue(-1);
  std::unique_ptr<KelvoText> live = NewText("2457");
  EXPECT_TRUE(Picture(*text, "text-live-again") == Picture(*live, "text-2457"));

  // A text kind, or the live value off, takes no test value.
  text->GetObdiiValue().SetValueType(kKelvoValueUnits);
  text->SetTestValue(30);
  EXPECT_EQ(-1.0, text->GetTestValue());
  // Back to a number kind, so that the switched-off live value is the only reason left for
  // refusing the 30.
  text->GetObdiiValue().SetValueType(kKelvoValueCurrent);
  text->SetUseObdiiValue(false);
  text->SetTestValue(30);
  EXPECT_EQ(-1.0, text->GetTestValue());
}

// Each justification code against the anchor at pixel (200, 200); codes the
// text does not know lay out as left and top.
TEST(KelvoTextTest, JustificationPlacesTheTextAgainstTheAnchor) {
  // Where the ink lies along one axis: ending at the anchor, spread about it, or starting from it.
  enum Place { kBefore, kAround, kAfter };
  const struct {
    // Each code is tried in both directions. Code 2 puts the text left of the anchor but means
    // nothing vertically, so there it acts as top. Code 4 puts it above the anchor and means
    // nothing horizontally. Code 5 centres either way.
    int32_t code;
    Place horizontal;
    Place vertical;
  } cases[] = {{0, kAfter, kAfter},  {1, kAfter, kAfter},   {2, kBefore, kAfter},
               {3, kAfter, kAfter},  {4, kAfter, kBefore},  {5, kAround, kAround}};
  // Works on one axis: low and high are the first and last inked pixel, columns in the first call
  // and rows in the second.
  const auto check = [](Place place, int low, int high) {
    switch (place) {
      case kBefore:
        // Within a descent of the anchor.
        EXPECT_LE(high, 201);
        EXPECT_GT(high, 180);
        break;
      case kAround:
        EXPECT_LT(low, 195);
        EXPECT_GT(high, 205);
        // The ink need not lie evenly within the laid-out text, so its middle may be off by 6
        // pixels, which is 1.5 units.
        EXPECT_NEAR(200, (low + high) / 2.0, 6);
        break;
      case kAfter:
        EXPECT_GE(low, 199);
        // The upper limit leaves room for the blank part of the line above the letters, but
        // catches a text pushed well away from the anchor.
        EXPECT_LT(low, 215);
        break;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::unique_ptr<KelvoText> horizontal = NewText("HH");
    // The other direction stays centred, so only the code under test moves the text along the
    // measured axis.
    horizontal->SetJustification(c.code, KelvoText::kCenter);
    DashboardView across(400, 400);
    across.Draw(*horizontal, ("text-horizontal-" + std::to_string(c.code)).c_str());
    const Box a = InkBox(across);
    // An empty box still holds its starting values, which are not positions and must not reach the
    // check.
    ASSERT_FALSE(a.Empty());
    check(c.horizontal, a.minX, a.maxX);

    std::unique_ptr<KelvoText> vertical = NewText("HH");
    vertical->SetJustification(KelvoText::kCenter, c.code);
    DashboardView down(400, 400);
    down.Draw(*vertical, ("text-vertical-" + std::to_string(c.code)).c_str());
    const Box d = InkBox(down);
    ASSERT_FALSE(d.Empty());
    check(c.vertical, d.minY, d.maxY);
  }
}

// A quarter turn clockwise about the anchor: what ran right from it runs
// down, what stood above it stands to its right. The region turns with it.
TEST(KelvoTextTest, RotationTurnsTheTextAndItsRegionAboutTheAnchor) {
  std::unique_ptr<KelvoText> text = NewText("HHHH");
  // Left and bottom put the text on one side of the anchor in each direction, so a turn the wrong
  // way or about another point would move the box visibly.
  text->SetJustification(KelvoText::kLeft, KelvoText::kBottom);
  DashboardView plain(400, 400);
  plain.Draw(*text, "text-rotation-0");
  const Box before = InkBox(plain);

  text->SetRotationAngle(90);
  DashboardView turned(400, 400);
  turned.Draw(*text, "text-rotation-90");
  const Box after = InkBox(turned);
  ASSERT_FALSE(before.Empty());
  ASSERT_FALSE(after.Empty());
  // With y running down, a clockwise quarter turn takes the offset (dx, dy) to (-dy, dx). A point
  // 30 pixels above the anchor, (0, -30), lands 30 pixels to its right, (30, 0). So the old bottom
  // edge gives the new left edge and the old top edge the new right one.
  EXPECT_NEAR(200 - (before.maxY - 200), after.minX, 2);
  EXPECT_NEAR(200 + (200 - before.minY), after.maxX, 2);
  EXPECT_NEAR(200 + (before.minX - 200), after.minY, 2);
  EXPECT_NEAR(200 + (before.maxX - 200), after.maxY, 2);

  cairo_path_t* region = text->GetRegion(turned.context());
  ASSERT_NE(nullptr, region);
  double x1, y1, x2, y2;
  // The extents are those of the context's current path, which GetRegion leaves in place, and not
  // of the returned copy. They must be read before anything else changes that path.
  cairo_path_extents(turned.cr(), &x1, &y1, &x2, &y2);
  cairo_path_destroy(region);
  // The extents are in dashboard units, and 4 pixels make one unit.
  EXPECT_NEAR(after.minX, x1 * 4, 2);
  EXPECT_NEAR(after.maxX, x2 * 4, 2);
  EXPECT_NEAR(after.minY, y1 * 4, 2);
  EXPECT_NEAR(after.maxY, y2 * 4, 2);
}

// "a\nb" stacks two lines: two bands of ink one above the other, each as
// wide as a letter.
TEST(KelvoTextTest, ALineBreakDrawsTwoLines) {
  std::unique_ptr<KelvoText> text = NewText("a\nb");
  text->SetJustification(KelvoText::kLeft, KelvoText::kTop);
  DashboardView view(400, 400);
  view.Draw(*text, "text-two-lines");
  int bands = 0;
  bool inBand = false;
  // A band starts at an inked row that follows an empty one: empty, ink, ink, empty, ink counts as
  // two. The letters must each be one connected piece from top to bottom, since the dot of an "i"
  // would add a band.
  for (int y = 0; y < view.height(); ++y) {
    const bool ink = view.RowCoverage(y) > 0.5;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  EXPECT_EQ(2, bands);
  const Box box = InkBox(view);
  // The limits are 10 units across, the glyph size, and 15 units down, more than one line of that
  // size.
  EXPECT_LT(box.maxX - box.minX, 40);
  EXPECT_GT(box.maxY - box.minY, 60);
}

// A position or angle that is not a number draws nothing of the text and
// leaves the context usable (the view checks its status).
TEST(KelvoTextTest, APositionOrAngleThatIsNotFiniteDrawsNothing) {
  const struct {
    const char* name;
    YGPoint position;
    double angle;
  } cases[] = {{"position", YGPoint(kNaN, 50), 0},
               {"angle", YGPoint(50, 50), std::numeric_limits<double>::infinity()},
               {"both", YGPoint(50, kNaN), kNaN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KelvoText> text = NewText("HH");
    text->SetPosition(c.position);
    text->SetRotationAngle(c.angle);
    DashboardView view(400, 400);
    view.Draw(*text, "text-not-finite");
    EXPECT_TRUE(InkBox(view).Empty());
    // The text counts as drawn even though it left no ink, so its dirty flag is cleared.
    EXPECT_FALSE(text->IsDirty());
    EXPECT_EQ(nullptr, text->GetRegion(view.context()));
  }
}

TEST(KelvoTextTest, ANewTextIsSolidBlackGlyphsWithoutOutline) {
  KelvoText text;
  EXPECT_EQ(kKelvoTypeText, text.GetTypeCode());
  EXPECT_STREQ("Text String", text.GetFormatString().c_str());
  EXPECT_EQ(30.0, text.GetPosition().x);
  EXPECT_EQ(30.0, text.GetPosition().y);
  EXPECT_EQ(KelvoText::kCenter, text.GetHorizontalJustification());
  EXPECT_EQ(KelvoText::kCenter, text.GetVerticalJustification());
  EXPECT_FALSE(text.GetUseObdiiValue());
  EXPECT_EQ(-1.0, text.GetTestValue());
  EXPECT_EQ(KelvoPen::kStyleTransparent, text.GetPen().GetStyle());
  EXPECT_EQ(0.1, text.GetPen().GetWidth());
  EXPECT_EQ(YGColor(0, 0, 0, 255), text.GetBrush().GetColor());
  EXPECT_STREQ("Arial", text.GetFont().GetFaceName().c_str());
  EXPECT_EQ(2.0, text.GetFont().GetHeight());
  EXPECT_EQ(2.0, text.GetFont().GetWidth());
  EXPECT_TRUE(text.GetPidNames().IsEmpty());
  // A text takes no children, whatever it is offered; the text itself serves as the argument here.
  EXPECT_FALSE(text.CanAcceptChild(&text));

  // This view is not square: 8 pixels per unit across and 6 down, which is why equal coordinates
  // give different pixel numbers below.
  DashboardView view(800, 600);
  view.Draw(text, "text-new");
  const Box box = InkBox(view);
  ASSERT_FALSE(box.Empty());
  // Centred on (30, 30): pixel (240, 180).
  EXPECT_NEAR(240, (box.minX + box.maxX) / 2.0, 6);
  EXPECT_NEAR(180, (box.minY + box.maxY) / 2.0, 6);
}

TEST(KelvoTextTest, TheValueIsFetchedOnlyWhileItIsShown) {
  // The stub fills the host slots for the whole process until it is destroyed, and must exist
  // before the first UpdateValue.
  kelvotest::StubHost host;
  host.numbers["SAE.RPM"] = 3000.0;
  KelvoText text;
  kelvotest::CleanAll(text);
  text.UpdateValue();
  // With the live value off, neither call has an effect: the host is not asked and the stored
  // number stays 0.
  text.SetNumericValue(12);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(text.IsDirty());
  EXPECT_EQ(0.0, text.GetObdiiValue().GetNumber());

  text.SetUseObdiiValue(true);
  // Switching the live value on may itself mark the text, so the flag is cleared to show that the
  // change from 0 to 3000 marks it.
  kelvotest::CleanAll(text);
  text.UpdateValue();
  EXPECT_EQ(1u, host.calls.size());
  EXPECT_TRUE(text.IsDirty());
  EXPECT_EQ(3000.0, text.GetObdiiValue().GetNumber());
  kelvotest::CleanAll(text);
  // The host gives 3000 again. An unchanged number does not mark the text, so it need not be
  // redrawn.
  text.UpdateValue();
  EXPECT_FALSE(text.IsDirty());
  // The PID was not set by the test, so this is the name a new text starts with. The count is
  // asserted first because GetAt(0) needs an entry.
  ASSERT_EQ(1u, text.GetPidNames().GetCount());
  EXPECT_STREQ("SAE.RPM", text.GetPidNames().GetAt(0).c_str());

  text.SetSmoothing(true, false, 300);
  EXPECT_TRUE(text.GetObdiiValue().GetSmoothing());
  EXPECT_EQ(300u, text.GetObdiiValue().GetInterpolator().GetMaximumInterval());
}

TEST(KelvoTextTest, AChangedFormatOnlyMarksTheTextDirty) {
  KelvoText text;
  kelvotest::CleanAll(text);
  // This is the format a new text already has, so setting it is no change.
  text.SetFormatString("Text String");
  EXPECT_FALSE(text.IsDirty());
  text.SetFormatString("%.0f");
  EXPECT_TRUE(text.IsDirty());
}

TEST(KelvoTextTest, ApplyTransformMovesTheAnchorAndScalesTheGlyphs) {
  KelvoText text;
  cairo_matrix_t matrix;
  // The matrix doubles x and adds 5, and leaves y alone: 2 * 30 + 5 = 65 and 30.
  cairo_matrix_init(&matrix, 2, 0, 0, 1, 5, 0);
  // The glyphs follow the two factors passed beside the matrix: width 2 * 2 = 4, height 2 * 1 = 2.
  text.ApplyTransform(matrix, 2, 1);
  EXPECT_EQ(65.0, text.GetPosition().x);
  EXPECT_EQ(30.0, text.GetPosition().y);
  EXPECT_EQ(4.0, text.GetFont().GetWidth());
  EXPECT_EQ(2.0, text.GetFont().GetHeight());
  EXPECT_TRUE(text.IsDirty());
}

TEST(KelvoTextTest, ThePropertiesReadBackAndAnAbsentFontReadsAsNothing) {
  KelvoText text;
  text.SetPosition(YGPoint(12.5, 80));
  text.SetJustification(KelvoText::kRight, KelvoText::kBottom);
  // The tab and the line break have to come back unchanged from both readers, not be folded into
  // spaces.
  text.SetFormatString("%.1f\tkPa\nboost");
  text.SetRotationAngle(-45);
  text.SetUseObdiiValue(true);
  text.GetObdiiValue().SetPidName("SAE.MAP");
  text.GetFont().SetFaceName("Default Internal");
  text.GetFont().SetBold(true);
  // The height comes first and the width second. Different numbers reveal a swap.
  text.GetFont().SetSize(3.5, 1.5);
  text.GetFont().SetSizeMode(YGFont::kSizeModeFitBox);
  text.GetBrush().SetColor(YGColor(10, 20, 30, 200));
  kelvotest::WrittenDocument written;
  text.WriteXml(written.root());
  for (kelvotest::Reader reader : {kelvotest::Reader::ReadOnly, kelvotest::Reader::ReadWrite}) {
    SCOPED_TRACE(kelvotest::ReaderName(reader));
    std::unique_ptr<YXmlDocument> document = kelvotest::Load(reader, written.Text());
    KelvoText read;
    EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
    EXPECT_EQ(12.5, read.GetPosition().x);
    EXPECT_EQ(80.0, read.GetPosition().y);
    EXPECT_EQ(KelvoText::kRight, read.GetHorizontalJustification());
    EXPECT_EQ(KelvoText::kBottom, read.GetVerticalJustification());
    EXPECT_STREQ("%.1f\tkPa\nboost", read.GetFormatString().c_str());
    EXPECT_EQ(-45.0, read.GetRotationAngle());
    EXPECT_TRUE(read.GetUseObdiiValue());
    EXPECT_STREQ("SAE.MAP", read.GetObdiiValue().GetPidName().c_str());
    EXPECT_STREQ("Default Internal", read.GetFont().GetFaceName().c_str());
    EXPECT_TRUE(read.GetFont().GetBold());
    EXPECT_FALSE(read.GetFont().GetItalic());
    EXPECT_EQ(3.5, read.GetFont().GetHeight());
    EXPECT_EQ(1.5, read.GetFont().GetWidth());
    EXPECT_EQ(YGFont::kSizeModeFitBox, read.GetFont().GetSizeMode());
    EXPECT_EQ(YGColor(10, 20, 30, 200), read.GetBrush().GetColor());
    EXPECT_EQ(KelvoPen::kStyleTransparent, read.GetPen().GetStyle());

    // Missing keys do not keep the defaults of a new text: "Arial", size 2, centred and "Text
    // String" are replaced by empty or zero values.
    std::unique_ptr<YXmlDocument> empty = kelvotest::Load(reader, "<properties/>");
    KelvoText bare;
    bare.ReadXml(*empty, empty->GetRoot());
    EXPECT_STREQ("", bare.GetFont().GetFaceName().c_str());
    EXPECT_EQ(0.0, bare.GetFont().GetHeight());
    EXPECT_EQ(0.0, bare.GetFont().GetWidth());
    // 0 is not one of the known justification codes, so such a text is laid out from the left.
    EXPECT_EQ(0, bare.GetHorizontalJustification());
    EXPECT_STREQ("", bare.GetFormatString().c_str());
    EXPECT_EQ(0, bare.GetObdiiValue().GetValueType());
  }
}

}  // namespace
