// The text-area layout over a measurer whose text is as wide as its size
// times its characters and as high as its size: the auto-size search, the
// fixed sizes, the frame and text origin, turning, and when the last
// drawing may be restored.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "dashboard-model/TextAreaLayout.h"
#include "dashboard-model/TextAreaMeasures.h"

namespace {

class CountingFonts : public TextAreaFonts {
 public:
  void BuildFont(int32_t size) override {
    m_size = size;
    builds.push_back(size);
  }
  TextExtent Measure(const std::string& text) override {
    measured.push_back(text);
    return {m_size * int(text.size()), m_size};
  }
  std::vector<int32_t> builds;
  std::vector<std::string> measured;

 private:
  int32_t m_size = 0;
};

// A text area of the whole item rectangle.
DashboardTextArea WholeArea(int32_t fontSize, bool autoSize) {
  DashboardTextArea area;
  area.active = true;
  area.area = {0, 0, 100, 100};
  area.autoSizeFont = autoSize;
  area.font.size = fontSize;
  return area;
}

// An item rectangle whose area holds a text of `width` × 1000 pixels.
DashboardRect Room(int width) { return {0, 0, width, 1000}; }

TEST(TextAreaLayoutTest, AutoSizeGrowsToTheLargestSizeThatFits) {
  CountingFonts fonts;
  // "ab" is 50 wide at 25 points and 52 at 26.
  const TextAreaPlacement place = LayOutTextArea(WholeArea(24, true), "ab", Room(51), true, fonts);
  EXPECT_EQ(place.fontSize, 25);
  EXPECT_EQ(fonts.builds, (std::vector<int32_t>{25, 26, 25}));
}

// A text exactly as wide as its frame does not fit, growing or shrinking, so
// the size chosen first is the size of every later drawing.
TEST(TextAreaLayoutTest, ATextAsWideAsItsFrameDoesNotFit) {
  CountingFonts first;
  EXPECT_EQ(LayOutTextArea(WholeArea(24, true), "ab", Room(52), true, first).fontSize, 25);
  CountingFonts again;
  EXPECT_EQ(LayOutTextArea(WholeArea(25, true), "ab", Room(52), true, again).fontSize, 25);
  EXPECT_EQ(again.builds, (std::vector<int32_t>{26, 25}));
}

TEST(TextAreaLayoutTest, ASteadyTextCostsAtMostTwoFontBuilds) {
  CountingFonts fonts;
  const TextAreaPlacement place = LayOutTextArea(WholeArea(25, true), "ab", Room(51), true, fonts);
  EXPECT_EQ(place.fontSize, 25);
  EXPECT_EQ(fonts.builds, (std::vector<int32_t>{26, 25}));
}

TEST(TextAreaLayoutTest, SeventyPointsAreDrawnAsSixtyEight) {
  CountingFonts fonts;
  // 140 wide at 70 points fits 141; 142 at 71 does not.
  EXPECT_EQ(LayOutTextArea(WholeArea(24, true), "ab", Room(141), true, fonts).fontSize, 68);
  EXPECT_EQ(fonts.builds.back(), 68);
  EXPECT_EQ(LayOutTextArea(WholeArea(70, false), "ab", Room(141), false, fonts).fontSize, 68);
  // Shrinking passes from 71 straight to 68.
  fonts.builds.clear();
  EXPECT_EQ(LayOutTextArea(WholeArea(70, true), "ab", Room(137), true, fonts).fontSize, 68);
  EXPECT_EQ(fonts.builds, (std::vector<int32_t>{71, 68}));
}

TEST(TextAreaLayoutTest, MinimumDigitsSizeTheFontForTheLongerText) {
  DashboardTextArea area = WholeArea(24, true);
  area.minimumDigits = 4;
  CountingFonts fonts;
  // "5000" is 100 wide at 25 points: the font stays as four digits would need.
  const TextAreaPlacement place = LayOutTextArea(area, "5", Room(101), true, fonts);
  EXPECT_EQ(place.fontSize, 25);
  EXPECT_EQ(fonts.measured.front(), "5000");
  EXPECT_EQ(fonts.measured.back(), "5");
  EXPECT_EQ(MeasuringText("12345", 4), "12345");
  EXPECT_EQ(MeasuringText("\xC2\xB0", 2), "\xC2\xB0" "0") << "characters are counted, not bytes";
  EXPECT_EQ(MeasuringText("", 1000000000).size(), 100u) << "a damaged count pads no further";
}

TEST(TextAreaLayoutTest, AnAreaWithoutRoomDrawsItsFrameWithoutText) {
  for (const DashboardRect r : {DashboardRect{5, 5, 0, 100}, DashboardRect{5, 5, 100, 0}}) {
    CountingFonts fonts;
    const TextAreaPlacement place = LayOutTextArea(WholeArea(24, true), "ab", r, true, fonts);
    EXPECT_TRUE(place.drawable);
    EXPECT_EQ(place.fontSize, 0);
    EXPECT_TRUE(fonts.builds.empty());
  }
  // Shrinking down to nothing ends at 0 too.
  CountingFonts fonts;
  EXPECT_EQ(LayOutTextArea(WholeArea(3, true), "ab", Room(1), true, fonts).fontSize, 0);
}

// Stored sizes from a damaged file: the search starts at 101 at most, a
// fixed size draws within 1-1000.
TEST(TextAreaLayoutTest, StoredSizesOutsideTheRangeAreBounded) {
  struct Case {
    int32_t stored;
    bool autoSize;
    int32_t firstBuild;
  };
  const Case cases[] = {{-1, true, 101}, {5000, true, 101}, {0, true, 101}, {100, true, 101},
                        {5000, false, 1000}, {0, false, 1}, {-7, false, 1}};
  for (const Case& c : cases) {
    CountingFonts fonts;
    LayOutTextArea(WholeArea(c.stored, c.autoSize), "ab", Room(100000), c.autoSize, fonts);
    ASSERT_FALSE(fonts.builds.empty());
    EXPECT_EQ(fonts.builds.front(), c.firstBuild) << c.stored;
    EXPECT_LE(fonts.builds.size(), 3u) << c.stored;
  }
}

TEST(TextAreaLayoutTest, JustificationPlacesTheTextOrigin) {
  struct Case {
    int32_t horizontal, vertical;
    PixelPoint origin;
  };
  // Frame (10, 20) to (110, 70); "ab" at 10 points is 20 × 10.
  const Case cases[] = {{kJustifyLeft, kJustifyTop, {10, 20}},   {kJustifyRight, kJustifyBottom, {90, 60}},
                        {kJustifyCentre, kJustifyCentre, {50, 40}}, {7, 0, {50, 40}},
                        {kJustifyLeft, 1, {10, 40}}};
  for (const Case& c : cases) {
    DashboardTextArea area = WholeArea(10, false);
    area.area = {10, 20, 100, 50};
    area.horizontalJustification = c.horizontal;
    area.verticalJustification = c.vertical;
    CountingFonts fonts;
    const TextAreaPlacement place = LayOutTextArea(area, "ab", {0, 0, 100, 100}, false, fonts);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(place.right, 110);
    EXPECT_EQ(place.bottom, 70);
    EXPECT_TRUE(place.textOrigin == c.origin) << c.horizontal << "," << c.vertical << ": " << place.textOrigin.x
                                              << "," << place.textOrigin.y;
  }
}

TEST(TextAreaLayoutTest, AQuarterTurnTurnsTheFrameClockwise) {
  DashboardTextArea area = WholeArea(10, false);
  area.area = {0, 0, 100, 50};
  area.rotationAngle = 90;
  CountingFonts fonts;
  const TextAreaPlacement place = LayOutTextArea(area, "ab", {0, 0, 100, 100}, false, fonts);
  ASSERT_TRUE(place.rotated);
  // About the centre (50, 25) the top-left corner goes to the top right.
  const PixelPoint expected[] = {{75, -25}, {75, 75}, {25, 75}, {25, -25}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(std::abs(place.corners[i].x - expected[i].x), 1) << i;
    EXPECT_LE(std::abs(place.corners[i].y - expected[i].y), 1) << i;
  }
}

TEST(TextAreaLayoutTest, NumbersThatPlaceNothingDrawNothing) {
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 1e300};
  for (const double value : bad) {
    DashboardTextArea turned = WholeArea(10, true);
    turned.rotationAngle = std::isfinite(value) ? std::nan("") : value;
    DashboardTextArea wide = WholeArea(10, true);
    wide.area.width = value;
    DashboardTextArea placed = WholeArea(10, true);
    placed.area.x = value;
    for (const DashboardTextArea& area : {turned, wide, placed}) {
      CountingFonts fonts;
      EXPECT_FALSE(LayOutTextArea(area, "ab", Room(100), true, fonts).drawable) << value;
      EXPECT_TRUE(fonts.builds.empty());
    }
  }
  int pixel = 7;
  EXPECT_FALSE(ToPixel(std::nan(""), pixel));
  EXPECT_TRUE(ToPixel(-12.75, pixel));
  EXPECT_EQ(pixel, -12);
}

// Kept extents stand in for building and measuring: a steady text is laid
// out again at the same place without either, a new text measures only
// itself, and a new device or face measures everything again.
TEST(TextAreaLayoutTest, KeptExtentsLayOutASteadyTextWithoutMeasuring) {
  TextAreaMeasures measures;
  measures.UseContext("screen");
  CountingFonts first;
  KeptTextAreaFonts keptFirst(first, measures);
  const TextAreaPlacement drawn = LayOutTextArea(WholeArea(24, true), "ab", Room(51), true, keptFirst);
  EXPECT_EQ(first.builds, (std::vector<int32_t>{25, 26})) << "25 is measured already";

  CountingFonts again;
  KeptTextAreaFonts keptAgain(again, measures);
  const TextAreaPlacement redrawn = LayOutTextArea(WholeArea(25, true), "ab", Room(51), true, keptAgain);
  EXPECT_TRUE(again.builds.empty());
  EXPECT_TRUE(again.measured.empty());
  EXPECT_EQ(redrawn.fontSize, drawn.fontSize);
  EXPECT_TRUE(redrawn.textOrigin == drawn.textOrigin);
  keptAgain.MakeCurrent();
  keptAgain.MakeCurrent();
  EXPECT_EQ(again.builds, (std::vector<int32_t>{25})) << "the drawn size, built once";

  // Minimum digits 2 makes "a" measure as "a0": only the drawn text is new.
  DashboardTextArea padded = WholeArea(25, true);
  padded.minimumDigits = 2;
  CountingFonts changed;
  KeptTextAreaFonts keptChanged(changed, measures);
  EXPECT_EQ(LayOutTextArea(padded, "a", Room(51), true, keptChanged).fontSize, 25);
  EXPECT_EQ(changed.measured, (std::vector<std::string>{"a0", "a0", "a"}));

  measures.UseContext("printer");
  CountingFonts elsewhere;
  KeptTextAreaFonts keptElsewhere(elsewhere, measures);
  LayOutTextArea(WholeArea(25, true), "ab", Room(51), true, keptElsewhere);
  EXPECT_EQ(elsewhere.measured, first.measured);
}

// Values that change on every frame cannot make the kept extents grow.
TEST(TextAreaLayoutTest, KeptExtentsStayBounded) {
  TextAreaMeasures measures;
  CountingFonts fonts;
  KeptTextAreaFonts kept(fonts, measures);
  kept.BuildFont(10);
  for (size_t i = 0; i < 3 * TextAreaMeasures::kMaxKept; ++i) {
    kept.Measure(std::to_string(i));
    EXPECT_LE(measures.Count(), TextAreaMeasures::kMaxKept);
  }
  TextExtent extent;
  EXPECT_TRUE(measures.Find(10, std::to_string(3 * TextAreaMeasures::kMaxKept - 1), extent));
  EXPECT_EQ(extent.width, 10 * 3);
}

TEST(TextAreaLayoutTest, PercentRectanglesTruncateTowardZero) {
  EXPECT_TRUE(GetPercentRect({10, 20, 199, 99}, {50, 50, 33, 150}) == (DashboardRect{109, 69, 65, 148}));
  EXPECT_TRUE(GetPercentRect({0, 0, -199, 99}, {50, 0, 0, 0}) == (DashboardRect{-99, 0, 0, 0}));
  DashboardRect out;
  ASSERT_TRUE(GetPercentRectDouble({10, 20, 200, 100}, {12.75, 0.5, 33.3, 99.9}, out));
  EXPECT_TRUE(out == (DashboardRect{35, 20, 66, 99}));
  EXPECT_FALSE(GetPercentRectDouble({0, 0, 200, 100}, {std::nan(""), 0, 1, 1}, out));
}

TEST(TextAreaLayoutTest, OnlyAnUnchangedOpaqueUnturnedAreaIsRestored) {
  DashboardTextArea area = WholeArea(10, true);
  area.cache.valid = true;
  area.cache.text = "42";
  EXPECT_TRUE(CanRestoreTextArea(area, "42", false, false));
  EXPECT_FALSE(CanRestoreTextArea(area, "43", false, false));
  EXPECT_FALSE(CanRestoreTextArea(area, "421", false, false));
  EXPECT_FALSE(CanRestoreTextArea(area, "42", true, false)) << "printing";
  EXPECT_FALSE(CanRestoreTextArea(area, "42", false, true)) << "static part dirty";
  DashboardTextArea changed = area;
  changed.transparentBackground = true;
  EXPECT_FALSE(CanRestoreTextArea(changed, "42", false, false));
  changed = area;
  changed.cache.valid = false;
  EXPECT_FALSE(CanRestoreTextArea(changed, "42", false, false));
  changed = area;
  changed.rotationAngle = 45;
  EXPECT_FALSE(CanRestoreTextArea(changed, "42", false, false));
}

}  // namespace
