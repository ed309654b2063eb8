// Tick marks: where the ticks and labels of a scale go (circular and
// straight, skips, the count's bound), which children draw them, the region,
// the transform, the file keys and the drawn picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KelvoDrawingSupport.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoTickMarks.h"

namespace {

using kelvotest::DashboardView;
using kelvotest::ExpectProbes;
using kelvotest::kBlack;
using kelvotest::kBlue;
using kelvotest::kClear;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::View;
using kelvotest::WrittenDocument;

// The factor is rounded, and the expected points match only a layout that rounds it alike: at 405
// degrees the full value differs by about 8e-9 radian, or 1.6e-7 units at radius 20, well over the
// 1e-9 tolerance of ExpectPoint.
const double kRadiansPerDegree = 0.0174532925;

// Stands in for a Line (type 100) or a Text (type 302): records what the
// tick marks ask of it, draws a blue unit square at each label point and
// gives a small square as each region.
class ScaleChild : public KelvoObject {
 public:
  struct Label {
    YGPoint at;
    double value;
    double rotation;
  };

  // The type code alone decides the child's role, so one class can play a line, a text or a child
  // the tick marks do not use.
  explicit ScaleChild(uint32_t typeCode) : typeCode_(typeCode) {}
  uint32_t GetTypeCode() const override { return typeCode_; }
  // The copy constructor also copies what has been recorded so far, so a clone does not start with
  // empty lists.
  KelvoObject* Clone() const override { return new ScaleChild(*this); }
  void Draw(const KelvoRenderContext& context) override {
    // Counts plain draws separately from the two calls below, so a test can tell that the tick
    // marks never drew the child as an object of its own.
    ++ownDraws;
    KelvoObject::Draw(context);
  }
  // Only records and leaves no pixels, so tests that probe tick colours need a real KelvoLine.
  void DrawAlongSegment(const KelvoRenderContext&, const YGPoint& start, const YGPoint& end) override {
    segments.push_back({start, end});
  }
  void DrawAtWithNumber(const KelvoRenderContext& context, const YGPoint& at, double value,
                        double rotation) override {
    labels.push_back({at, value, rotation});
    // The square is centred on the label point and measured in the context's units. At 8 × 6
    // pixels a unit, a label at (50, 33) covers pixels 396 to 404 across and 195 to 201 down.
    cairo_rectangle(context.cr, at.x - 0.5, at.y - 0.5, 1, 1);
    cairo_set_source_rgb(context.cr, 0, 0, 1);
    cairo_fill(context.cr);
  }
  // Returns one closed square at the tick's start and ignores its end, so the squares in a
  // combined region can be counted, one per tick.
  cairo_path_t* GetRegionAlongSegment(const KelvoRenderContext& context, const YGPoint& start,
                                      const YGPoint&) const override {
    return Square(context.cr, start);
  }
  cairo_path_t* GetRegionAtWithNumber(const KelvoRenderContext& context, const YGPoint& at, double,
                                      double) const override {
    return Square(context.cr, at);
  }

  std::vector<std::pair<YGPoint, YGPoint>> segments;
  std::vector<Label> labels;
  int ownDraws = 0;

 private:
  // The old path is cleared first, or the copy would also hold whatever the context had gathered.
  // The caller owns the copy and frees it with cairo_path_destroy. cairo_rectangle closes its
  // figure, so each square adds exactly one close-path element.
  static cairo_path_t* Square(cairo_t* cr, const YGPoint& at) {
    cairo_new_path(cr);
    cairo_rectangle(cr, at.x - 0.1, at.y - 0.1, 0.2, 0.2);
    return cairo_copy_path(cr);
  }

  uint32_t typeCode_;
};

double Distance(const YGPoint& a, const YGPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void ExpectPoint(const YGPoint& expected, const YGPoint& actual, double tolerance = 1e-9) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
  EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
}

// 21 ticks leave 20 gaps: a sweep of 270 degrees gives 13.5 a tick, and labels from 0 to 100 give
// 5 a tick. Tick 10 is thus at 135 + 135 = 270 degrees, the point (40, 20), with the value 50.
TEST(KelvoTickLayoutTest, TheDefaultScaleHasATickEveryThirteenAndAHalfDegrees) {
  const KelvoTickScale scale;
  const std::vector<KelvoTick> ticks = KelvoLayOutTicks(scale);
  ASSERT_EQ(21u, ticks.size());
  for (uint32_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    const double a = (135.0 + 13.5 * i) * kRadiansPerDegree;
    EXPECT_EQ(i, ticks[i].index);
    ExpectPoint(YGPoint(40 + 20 * std::cos(a), 40 + 20 * std::sin(a)), ticks[i].from);
    EXPECT_DOUBLE_EQ(5.0 * i, ticks[i].value);
    EXPECT_EQ(0.0, ticks[i].rotation);
  }
  // The first at the lower left, the last at the lower right.
  ExpectPoint(YGPoint(25.857864, 54.142136), ticks.front().from, 1e-5);
  // 405 degrees is 45 after a full turn, and y grows downwards, hence the lower right: 40 + 20 ×
  // 0.7071068 = 54.142136. The looser tolerance allows for the six decimals written here.
  ExpectPoint(YGPoint(54.142136, 54.142136), ticks.back().from, 1e-5);
}

// Each case changes a fresh default scale. The change is a plain function pointer, so its lambda
// cannot capture anything.
struct LayoutCase {
  const char* name;
  void (*change)(KelvoTickScale&);
  std::vector<uint32_t> indexes;
};

TEST(KelvoTickLayoutTest, CountAndSkipListSayWhichPositionsAreLaidOut) {
  // Both ends are included: range(1, 19) gives 19 indexes.
  auto range = [](uint32_t from, uint32_t to) {
    std::vector<uint32_t> r;
    for (uint32_t i = from; i <= to; ++i) r.push_back(i);
    return r;
  };
  const LayoutCase cases[] = {
      {"skip the ends", [](KelvoTickScale& s) { s.skip.Add(0); s.skip.Add(20); }, range(1, 19)},
      {"skip twice and beyond the count", [](KelvoTickScale& s) { s.skip.Add(3); s.skip.Add(3); s.skip.Add(21);
                                                                   // The default positions are 0 to 20, so 21 is the
                                                                   // first one outside. 4000000000 does not fit a
                                                                   // signed 32-bit number and would turn negative if
                                                                   // compared as one. Neither may remove a tick, and
                                                                   // the doubled 3 removes just one.
                                                                   s.skip.Add(4000000000u); },
       [&] { auto r = range(0, 20); r.erase(r.begin() + 3); return r; }()},
      {"count 0", [](KelvoTickScale& s) { s.count = 0; }, {}},
      {"count below 0", [](KelvoTickScale& s) { s.count = -5; }, {}},
      {"count 3", [](KelvoTickScale& s) { s.count = 3; }, {0, 1, 2}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoTickScale scale;
    c.change(scale);
    std::vector<uint32_t> indexes;
    // The index is the position on the full scale, not the place in the returned list, so a
    // skipped position shows up as a gap in the numbers.
    for (const KelvoTick& tick : KelvoLayOutTicks(scale)) indexes.push_back(tick.index);
    EXPECT_EQ(c.indexes, indexes);
  }
  // Skipped positions keep the spacing of the others.
  KelvoTickScale skipping;
  // With both ends skipped, the first tick kept is position 1 with the value 5 and the last is
  // position 19 with 95. Had the 19 ticks been spread again over the scale, they would run from 0
  // to 100.
  skipping.skip.Add(0);
  skipping.skip.Add(20);
  const std::vector<KelvoTick> kept = KelvoLayOutTicks(skipping);
  const std::vector<KelvoTick> all = KelvoLayOutTicks(KelvoTickScale());
  ExpectPoint(all[1].from, kept.front().from);
  EXPECT_EQ(5.0, kept.front().value);
  EXPECT_EQ(95.0, kept.back().value);
}

// A damaged file's huge count lays out the bounded number of ticks at once,
// spread over the whole scale.
TEST(KelvoTickLayoutTest, AHugeCountIsBounded) {
  // Every seventh position is skipped, starting at 0. Below a bound n there are (n + 6) / 7 such
  // positions in whole-number division: for n = 1000 that is 143, leaving 857 ticks. The list
  // reaches 458,745, so the sum holds for bounds up to 458,752. The check of the last index also
  // needs n - 1 not to be a multiple of 7.
  KelvoTickScale scale;
  scale.count = 1000000000;
  for (uint32_t i = 0; i < 65536; ++i) scale.skip.Add(i * 7);
  const std::vector<KelvoTick> ticks = KelvoLayOutTicks(scale);
  EXPECT_EQ(uint32_t(kKelvoMaxTickCount - (kKelvoMaxTickCount + 6) / 7), ticks.size());
  EXPECT_EQ(uint32_t(kKelvoMaxTickCount - 1), ticks.back().index);
  // The last tick has the full end value, which shows that the spacing comes from the bounded
  // count. Steps taken from the billion would leave it close to 0.
  EXPECT_DOUBLE_EQ(100.0, ticks.back().value);
}

TEST(KelvoTickLayoutTest, OneTickSitsAtTheStartWithTheStartLabel) {
  KelvoTickScale scale;
  // One tick has no gap to divide the scale by, since count - 1 is 0. The start values 7 and 30
  // differ from the defaults of 0, so a result that ignores them is noticed.
  scale.count = 1;
  scale.labelStart = 7;
  scale.labelStartRotation = 30;
  std::vector<KelvoTick> ticks = KelvoLayOutTicks(scale);
  ASSERT_EQ(1u, ticks.size());
  const double a = 135.0 * kRadiansPerDegree;
  ExpectPoint(YGPoint(40 + 20 * std::cos(a), 40 + 20 * std::sin(a)), ticks[0].from);
  EXPECT_EQ(7.0, ticks[0].value);
  EXPECT_EQ(30.0, ticks[0].rotation);

  scale.type = kKelvoTicksStraight;
  ticks = KelvoLayOutTicks(scale);
  ASSERT_EQ(1u, ticks.size());
  // The first tick of a straight scale stands 0.06 in from its start, a thousandth of the 60-unit
  // line, even when it is the only tick.
  ExpectPoint(YGPoint(20.06, 40), ticks[0].from, 1e-12);
  EXPECT_EQ(7.0, ticks[0].value);
}

// The end of the tick and the label are given as distances from the centre, which suffices because
// the default scale is a circle.
struct CircularCase {
  const char* name;
  int32_t direction;
  double tickEnd;
  double label;
};

// Circular lengths are shares of the radius: with radius 20 a tick takes 0.2 of it, 4 units, and
// the label stands 0.3 of it, 6 units, from the curve. Inside gives 16 and 14, outside 24 and 26.
TEST(KelvoTickLayoutTest, CircularTicksRunInsideOrOutsideTheEllipse) {
  const CircularCase cases[] = {
      {"inside", kKelvoTicksInside, 16, 14},
      {"outside", kKelvoTicksOutside, 24, 26},
      {"unknown acts as inside", 9, 16, 14},
  };
  for (const CircularCase& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoTickScale scale;
    scale.circularDirection = c.direction;
    for (const KelvoTick& tick : KelvoLayOutTicks(scale)) {
      EXPECT_NEAR(20, Distance(scale.centre, tick.from), 1e-9);
      EXPECT_NEAR(c.tickEnd, Distance(scale.centre, tick.to), 1e-9);
      EXPECT_NEAR(c.label, Distance(scale.centre, tick.label), 1e-9);
    }
  }
  // An ellipse: each radius scales its own axis.
  KelvoTickScale ellipse;
  // At 0 degrees only the radius of 30 counts: the tick runs from 70 to 70 - 6 = 64. At 90 degrees
  // only the radius of 10 counts: the label is at 50 - 3 = 47. The rounded degree factor leaves
  // cos(90°) near 1.8e-9 instead of 0, hence the tolerance of 1e-6.
  ellipse.horizontalRadius = 30;
  ellipse.verticalRadius = 10;
  ellipse.angle = 0;
  ellipse.sweep = 90;
  ellipse.count = 2;
  const std::vector<KelvoTick> ticks = KelvoLayOutTicks(ellipse);
  ExpectPoint(YGPoint(70, 40), ticks[0].from, 1e-6);
  ExpectPoint(YGPoint(64, 40), ticks[0].to, 1e-6);
  ExpectPoint(YGPoint(40, 50), ticks[1].from, 1e-6);
  ExpectPoint(YGPoint(40, 47), ticks[1].label, 1e-6);
}

struct StraightCase {
  const char* name;
  int32_t direction;
  double tickEndY;
  double labelY;
};

// Straight lengths are plain units, not shares: 5 for the tick and 7 for the label, measured at
// right angles to the line. For a line running left to right, the first side is above it, where y
// is smaller.
TEST(KelvoTickLayoutTest, StraightTicksStandOnTheirSideOfTheLine) {
  const StraightCase cases[] = {
      {"first side", kKelvoTicksFirstSide, 35, 33},
      {"second side", kKelvoTicksSecondSide, 45, 47},
      {"unknown acts as second side", 0, 45, 47},
  };
  for (const StraightCase& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoTickScale scale;
    scale.type = kKelvoTicksStraight;
    scale.straightDirection = c.direction;
    const std::vector<KelvoTick> ticks = KelvoLayOutTicks(scale);
    ASSERT_EQ(21u, ticks.size());
    for (uint32_t i = 0; i < ticks.size(); ++i) {
      SCOPED_TRACE(i);
      // Ticks are 60 / 20 = 3 units apart. Tick 0 alone is moved in by 0.06, and tick 1 still
      // stands at 23, so the shift does not carry over to the rest.
      const double x = i == 0 ? 20.06 : 20 + 60 * (i / 20.0);
      ExpectPoint(YGPoint(x, 40), ticks[i].from, 1e-9);
      ExpectPoint(YGPoint(x, c.tickEndY), ticks[i].to, 1e-6);
      ExpectPoint(YGPoint(x, c.labelY), ticks[i].label, 1e-6);
    }
  }
  // Going up the screen, the first side is to the left.
  KelvoTickScale upward;
  // The sides turn with the line's direction, not with the screen. The end tick starts at (50, 20)
  // and its 5 units go left to x = 45. The direction is left at its default, the first side.
  upward.type = kKelvoTicksStraight;
  upward.start = YGPoint(50, 80);
  upward.end = YGPoint(50, 20);
  upward.count = 2;
  const std::vector<KelvoTick> ticks = KelvoLayOutTicks(upward);
  ExpectPoint(YGPoint(45, 20), ticks[1].to, 1e-6);
}

// Four gaps give steps of (0 - 8) / 4 = -2 for the value and 180 / 4 = 45 for the rotation. A
// falling range is as valid as a rising one, and these steps are exact in binary, so plain
// equality works.
TEST(KelvoTickLayoutTest, LabelValuesAndRotationsRunEvenly) {
  KelvoTickScale scale;
  scale.count = 5;
  scale.labelStart = 8;
  scale.labelEnd = 0;
  scale.labelStartRotation = -90;
  scale.labelEndRotation = 90;
  std::vector<double> values, rotations;
  for (const KelvoTick& tick : KelvoLayOutTicks(scale)) {
    values.push_back(tick.value);
    rotations.push_back(tick.rotation);
  }
  EXPECT_EQ((std::vector<double>{8, 6, 4, 2, 0}), values);
  EXPECT_EQ((std::vector<double>{-90, -45, 0, 45, 90}), rotations);
}

// Tick marks with the children given; the pointers stay owned by it.
struct Scale {
  KelvoTickMarks marks;
  // The returned pointer is only for looking at the child. The tick marks own it, so it must not
  // be deleted or used after the Scale is gone.
  ScaleChild* Add(uint32_t type) {
    auto* child = new ScaleChild(type);
    marks.AddChild(child);
    return child;
  }
};

// The order of adding matters: the first child of each type is chosen, and later ones of that type
// stay idle.
TEST(KelvoTickMarksTest, TheFirstLineDrawsTheTicksAndTheFirstTextTheLabels) {
  Scale scale;
  ScaleChild* line = scale.Add(kKelvoTypeLine);
  ScaleChild* label = scale.Add(kKelvoTypeText);
  ScaleChild* secondLine = scale.Add(kKelvoTypeLine);
  ScaleChild* secondLabel = scale.Add(kKelvoTypeText);
  ScaleChild* other = scale.Add(kKelvoTypeEllipse);
  View view(100, 100);
  scale.marks.Draw(view.context());
  EXPECT_FALSE(scale.marks.IsDirty());
  // Laying out the same settings again gives the expected points, so this test checks only that
  // they reach the right child in order. The positions themselves are checked in the layout tests.
  const std::vector<KelvoTick> ticks = KelvoLayOutTicks(scale.marks.GetScale());
  ASSERT_EQ(21u, line->segments.size());
  ASSERT_EQ(21u, label->labels.size());
  for (size_t i = 0; i < ticks.size(); ++i) {
    ExpectPoint(ticks[i].from, line->segments[i].first);
    ExpectPoint(ticks[i].to, line->segments[i].second);
    ExpectPoint(ticks[i].label, label->labels[i].at);
    EXPECT_EQ(ticks[i].value, label->labels[i].value);
  }
  for (ScaleChild* unused : {secondLine, secondLabel}) {
    EXPECT_TRUE(unused->segments.empty());
    EXPECT_TRUE(unused->labels.empty());
  }
  // No child is drawn as an object of its own, not even the ellipse, which has no part in a scale.
  for (ScaleChild* child : {line, label, secondLine, secondLabel, other}) EXPECT_EQ(0, child->ownDraws);
}

// The flags describe the children and settings; the last two numbers are the calls expected on the
// first line and the first text.
struct ChildrenCase {
  const char* name;
  bool line;
  bool label;
  bool hideLine;
  bool hideLabel;
  bool showLabels;
  size_t segments;
  size_t labels;
};

TEST(KelvoTickMarksTest, WhatIsDrawnFollowsTheVisibleChildrenAndTheLabelFlag) {
  const ChildrenCase cases[] = {
      {"both", true, true, false, false, true, 21, 21},
      {"labels off", true, true, false, false, false, 21, 0},
      {"no line", false, true, false, false, true, 0, 21},
      {"no text", true, false, false, false, true, 21, 0},
      {"neither", false, false, false, false, true, 0, 0},
      {"hidden first line", true, true, true, false, true, 0, 21},
      {"hidden first text", true, true, false, true, true, 21, 0},
  };
  for (const ChildrenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scale scale;
    ScaleChild* line = c.line ? scale.Add(kKelvoTypeLine) : nullptr;
    ScaleChild* label = c.label ? scale.Add(kKelvoTypeText) : nullptr;
    // A visible second line and text are never used in place of hidden first ones.
    ScaleChild* spareLine = scale.Add(kKelvoTypeLine);
    ScaleChild* spareLabel = scale.Add(kKelvoTypeText);
    // Without a first line the spare would be the first of its type and be used, so it is taken
    // out again. Removing a child hands it back to the test, which deletes it at the end of the
    // case.
    if (!c.line) scale.marks.RemoveChild(spareLine);
    if (!c.label) scale.marks.RemoveChild(spareLabel);
    if (c.hideLine) line->SetVisible(false);
    if (c.hideLabel) label->SetVisible(false);
    // SetScale replaces all settings at once; the others keep their defaults here, so 21 ticks are
    // expected.
    KelvoTickScale settings;
    settings.showLabels = c.showLabels;
    scale.marks.SetScale(settings);
    View view(100, 100);
    scale.marks.Draw(view.context());
    EXPECT_EQ(c.segments, line ? line->segments.size() : 0);
    EXPECT_EQ(c.labels, label ? label->labels.size() : 0);
    if (c.line) EXPECT_TRUE(spareLine->segments.empty());
    if (c.label) EXPECT_TRUE(spareLabel->labels.empty());

    // The region holds one square per tick and per label drawn.
    cairo_path_t* region = scale.marks.GetRegion(view.context());
    // With both children shown that makes 21 + 21 = 42 squares. When nothing is drawn the region
    // is a null pointer, not an empty path, so callers must check before reading or freeing it.
    const size_t squares = c.segments + c.labels;
    if (squares == 0) {
      EXPECT_EQ(nullptr, region);
    } else {
      ASSERT_NE(nullptr, region);
      int closed = 0;
      // A cairo path is a flat array in which a header is followed by its points. Stepping by the
      // header's length goes from one element to the next; stepping by 1 would read points as
      // headers.
      for (int i = 0; i < region->num_data; i += region->data[i].header.length) {
        if (region->data[i].header.type == CAIRO_PATH_CLOSE_PATH) ++closed;
      }
      EXPECT_EQ(int(squares), closed);
      cairo_path_destroy(region);
    }
    // Only a spare that was removed is deleted here. One still in the tree belongs to the tick
    // marks and would be freed twice.
    if (!c.line) delete spareLine;
    if (!c.label) delete spareLabel;
  }
}

TEST(KelvoTickMarksTest, ApplyingATransformMovesPointsAndScalesLengths) {
  KelvoTickMarks marks;
  auto* line = new KelvoLine();
  marks.AddChild(line);
  cairo_matrix_t matrix;
  // Unequal factors tell the rules apart: a point or radius follows its own axis, while a length
  // without an axis takes the mean, (2 + 1) / 2 = 1.5. The straight lengths 5 and 7 become 7.5 and
  // 10.5.
  cairo_matrix_init_scale(&matrix, 2, 1);
  marks.ApplyTransform(matrix, 2, 1);
  const KelvoTickScale& s = marks.GetScale();
  EXPECT_EQ(YGPoint(80, 40), s.centre);
  EXPECT_EQ(40.0, s.horizontalRadius);
  EXPECT_EQ(20.0, s.verticalRadius);
  EXPECT_EQ(30.0, s.circularLength);
  EXPECT_EQ(45.0, s.circularLabelPosition);
  EXPECT_EQ(7.5, s.straightLength);
  EXPECT_EQ(10.5, s.straightLabelPosition);
  EXPECT_EQ(YGPoint(40, 40), s.start);
  EXPECT_EQ(YGPoint(160, 40), s.end);
  // The angles stay as they were, since stretching the two radii already reshapes the ellipse.
  EXPECT_EQ(135.0, s.angle);
  EXPECT_EQ(270.0, s.sweep);
  // The children follow as well: the line's points move.
  EXPECT_EQ(YGPoint(20, 10), line->GetStartPoint());
}

TEST(KelvoTickMarksTest, ACopyKeepsTheSkipListByValue) {
  KelvoTickMarks marks;
  KelvoTickScale scale;
  scale.skip.Add(4);
  marks.SetScale(scale);
  marks.AddChild(new KelvoLine());
  std::unique_ptr<KelvoObject> copy(marks.Clone());
  auto* clone = dynamic_cast<KelvoTickMarks*>(copy.get());
  ASSERT_NE(nullptr, clone);
  // Changing the source after the clone was made shows whether the two share a list: a shared one
  // would now hold two entries in the clone.
  scale.skip.Add(5);
  marks.SetScale(scale);
  ASSERT_EQ(1u, clone->GetScale().skip.GetCount());
  EXPECT_EQ(4u, *clone->GetScale().skip.GetAt(0));
  EXPECT_EQ(1u, clone->GetChildCount());
  EXPECT_FALSE(marks.CanAcceptChild(clone->GetFirstChild()));
}

// A real line draws the ticks of a straight scale from (20, 40) to (80, 40),
// 5 up; one dashboard unit is 8 × 6 pixels. Tick 10 stands at x = 50 (pixel
// 400), its band 0.5 wide (4 pixels); tick 11 at x = 53 (pixel 424); labels
// 7 up at y = 33 (pixel 198).
TEST(KelvoTickMarksTest, AStraightScaleDrawsItsTicksAndLabels) {
  KelvoTickMarks marks;
  marks.AddChild(new KelvoLine());
  marks.AddChild(new ScaleChild(kKelvoTypeText));
  KelvoTickScale scale;
  scale.type = kKelvoTicksStraight;
  marks.SetScale(scale);
  DashboardView view(800, 600);
  view.Draw(marks, "tick-marks-straight");
  // In y, 225 is 37.5 on the tick and 212 is 35.3, just short of its end at 35. 205 is 34.2, in
  // the gap between that end and the label square's edge at 33.5, and 245 is 40.8, on the line's
  // other side. In x, 412 is 51.5, halfway between the bands of ticks 10 and 11.
  ExpectProbes(view, {{400, 225, kBlack},
                      {400, 212, kBlack},
                      {424, 225, kBlack},
                      {412, 225, kClear},
                      {400, 205, kClear},
                      {400, 245, kClear},
                      {400, 198, kBlue},
                      {424, 198, kBlue},
                      {412, 198, kClear}});
}

// The default circular scale with a real line: the first tick at 135°
// (lower left), the last at 45° (lower right), nothing at the bottom.
TEST(KelvoTickMarksTest, ACircularScaleDrawsAroundItsCentre) {
  KelvoTickMarks marks;
  marks.AddChild(new KelvoLine());
  marks.AddChild(new ScaleChild(kKelvoTypeText));
  DashboardView view(800, 600);
  view.Draw(marks, "tick-marks-circular");
  // Turns dashboard units into whole pixels at 8 × 6 a unit, cutting off the fraction. The colour
  // of the probe is a filler, as only x and y are read.
  auto pixel = [](double x, double y) { return kelvotest::Probe{int(x * 8), int(y * 6), 0}; };
  // These are ticks 0, 10 and 20. Each tick runs from radius 20 in to 16, so 18 is its middle, and
  // its label is centred at 14.
  for (const double degrees : {135.0, 270.0, 405.0}) {
    SCOPED_TRACE(degrees);
    const double a = degrees * kRadiansPerDegree;
    const kelvotest::Probe tick = pixel(40 + 18 * std::cos(a), 40 + 18 * std::sin(a));
    EXPECT_EQ(kBlack, view.Pixel(tick.x, tick.y));
    const kelvotest::Probe label = pixel(40 + 14 * std::cos(a), 40 + 14 * std::sin(a));
    EXPECT_EQ(kBlue, view.Pixel(label.x, label.y));
  }
  // Straight down is 90 degrees, in the quarter that the sweep from 135 to 405 leaves open. The
  // point is 18 from the centre, where a tick would be if there were one.
  const kelvotest::Probe bottom = pixel(40, 58);
  EXPECT_EQ(kClear, view.Pixel(bottom.x, bottom.y));
}

// Each test runs once per reader, so both must give the same results for the same text.
class KelvoTickMarksXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoTickMarksXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

// The settings differ from the defaults, and the numbers differ from each other, so a key that is
// lost or read into the wrong field shows up.
TEST_P(KelvoTickMarksXmlTest, EverySettingReadsBackInKeyOrder) {
  KelvoTickMarks source;
  KelvoTickScale scale;
  scale.type = kKelvoTicksStraight;
  scale.count = 11;
  scale.skip.Add(2);
  scale.skip.Add(9);
  scale.showLabels = false;
  scale.labelStart = 1;
  scale.labelEnd = 2;
  scale.labelStartRotation = 3;
  scale.labelEndRotation = 4;
  scale.circularDirection = kKelvoTicksOutside;
  scale.centre = YGPoint(5, 6);
  scale.horizontalRadius = 7;
  scale.verticalRadius = 8;
  scale.angle = 9;
  scale.sweep = 10;
  scale.circularLength = 11;
  scale.circularLabelPosition = 12;
  scale.straightDirection = kKelvoTicksSecondSide;
  scale.start = YGPoint(13, 14);
  scale.end = YGPoint(15, 16);
  scale.straightLength = 17;
  scale.straightLabelPosition = 18;
  source.SetScale(scale);
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  size_t at = 0;
  for (const char* key :
       {"visible", "tick_marks_type", "tick_count", "skip_tick_list", "show_tick_labels", "label_start_range",
        "label_end_range", "label_start_rotation", "label_end_rotation", "circular_direction",
        "circular_center_point", "circular_horz_radius", "circular_vert_radius", "circular_angle",
        "circular_sweep", "circular_length", "circular_label_position", "straight_direction",
        "straight_start_point", "straight_end_point", "straight_length", "straight_label_position"}) {
    // The search starts where the previous key was found, so a key written too early is missed and
    // the test fails. The angle brackets keep a key from matching inside a longer one.
    const size_t found = text.find(std::string("<") + key + ">", at);
    ASSERT_NE(std::string::npos, found) << key << " in order in " << text;
    at = found;
  }
  // Tick marks write no pen keys of their own; the line child is what gives ticks their look.
  EXPECT_EQ(std::string::npos, text.find("_pen")) << text;
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoTickMarks read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  const KelvoTickScale& r = read.GetScale();
  EXPECT_EQ(kKelvoTicksStraight, r.type);
  EXPECT_EQ(11, r.count);
  // The count is asserted first because the next line dereferences the entry at index 1.
  ASSERT_EQ(2u, r.skip.GetCount());
  EXPECT_EQ(9u, *r.skip.GetAt(1));
  EXPECT_FALSE(r.showLabels);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 17, 18}),
            (std::vector<double>{r.labelStart, r.labelEnd, r.labelStartRotation, r.labelEndRotation,
                                 r.horizontalRadius, r.verticalRadius, r.angle, r.sweep, r.circularLength,
                                 r.circularLabelPosition, r.straightLength, r.straightLabelPosition}));
  EXPECT_EQ(kKelvoTicksOutside, r.circularDirection);
  EXPECT_EQ(YGPoint(5, 6), r.centre);
  EXPECT_EQ(kKelvoTicksSecondSide, r.straightDirection);
  EXPECT_EQ(YGPoint(13, 14), r.start);
  EXPECT_EQ(YGPoint(15, 16), r.end);
}

// A missing key gives zero or false, not the default of a new object, which has 21 ticks, labels
// shown and its centre at (40, 40). Reading still succeeds, and with a count of 0 the result has
// no ticks.
TEST_P(KelvoTickMarksXmlTest, AbsentKeysReadAsZero) {
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), "<properties/>");
  KelvoTickMarks read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(0, read.GetScale().count);
  EXPECT_FALSE(read.GetScale().showLabels);
  EXPECT_EQ(YGPoint(0, 0), read.GetScale().centre);
  EXPECT_TRUE(KelvoLayOutTicks(read.GetScale()).empty());
}

}  // namespace
