// The designer canvas's geometry without a window: drag steps of every kind
// of box (the minimum size, the aspect lock, moving, a container's own
// rotation, Shift's 15-degree steps), which boxes are shown, where the move
// handle stays, and what a selection highlights.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/designer/CanvasGeometry.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// A 400 × 400 view: one dashboard unit is 4 pixels, a box 1.75 units, the
// minimum size 2.5 units. Paths pass cairo's fixed point (1/256 pixel).
constexpr int kView = 400;
constexpr double kUnit = 4.0;
// In dashboard units. Cairo's 1/256 pixel is about 0.001 units at 4 pixels per unit, so this
// leaves room for rounding at several points of a path.
constexpr double kPathTolerance = 0.01;

// The start box mapped as the preview maps it.
CanvasBox Mapped(const CanvasDragStep& step, const CanvasBox& box) {
  double x = box.x, y = box.y, w = box.w, h = box.h;
  cairo_matrix_transform_point(&step.transform, &x, &y);
  // A distance ignores the matrix's translation, so the size is only scaled while the corner above
  // is also moved.
  cairo_matrix_transform_distance(&step.transform, &w, &h);
  return {x, y, w, h};
}

// The default anchor is the centre of the 400-pixel view. Rotation stays unset, so a test that
// needs it fills those fields in afterwards.
CanvasDragStart StartAt(int box, const CanvasBox& start, int anchorX = 200, int anchorY = 200) {
  CanvasDragStart drag;
  drag.activeBox = box;
  drag.anchorX = anchorX;
  drag.anchorY = anchorY;
  drag.box = start;
  return drag;
}

Kelvoboard& Board() {
  // One board shared by the tests that only need a geometry. A test that adds objects makes its
  // own board, or its objects would show up in the others.
  static Kelvoboard board;
  return board;
}

// The foreground layer is the board's second child, so this relies on a new board already having
// both layers.
KelvoObject* Foreground(Kelvoboard& board) { return board.GetFirstChild()->GetNextSibling(); }

KelvoRectangle* AddRectangle(KelvoObject* parent, const YGPoint& centre, const YGSize& size) {
  auto* rectangle = new KelvoRectangle;
  rectangle->SetCenterPoint(centre);
  rectangle->SetSize(size);
  // The tree holds the object from here on; the pointer returned is only for use while that tree
  // lives.
  parent->AddChild(rectangle);
  return rectangle;
}

void ExpectBox(const CanvasBox& expected, const CanvasBox& actual, double tolerance, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
  EXPECT_NEAR(expected.w, actual.w, tolerance) << what;
  EXPECT_NEAR(expected.h, actual.h, tolerance) << what;
}

// Mixes two scales: the mouse offset is in pixels and the expected box in dashboard units, so dx =
// 8 means 2 units.
struct DragCase {
  const char* what;
  int box;
  bool lock;
  int dx;  // pixels from the anchor
  int dy;
  CanvasBox expected;
};

TEST(CanvasGeometryTest, DragStepsResizeAndMoveTheBox) {
  const CanvasGeometry geometry(Board(), kView, kView);
  const CanvasBox start{20.0, 30.0, 40.0, 20.0};
  // Boxes count row by row: 0 to 2 along the top, 3 and 4 at the sides, 5 to 7 along the bottom, 8
  // moves and 9 rotates. In the first case the right edge stays at 20 + 40 = 60, so the smallest
  // width of 2.5 puts the left edge at 57.5. With the lock, bottom-right offsets of 2 and 5 units
  // both become 5, while top-left offsets of -1 and -3 both become -1, the larger signed number,
  // so that box grows by 1.
  const DragCase cases[] = {
      // Past the opposite edge: 10 pixels wide, the other edge where it was.
      {"left edge past the right", 3, false, 200, 0, {57.5, 30.0, 2.5, 20.0}},
      {"right edge past the left", 4, false, -200, 0, {20.0, 30.0, 2.5, 20.0}},
      {"top edge past the bottom", 1, false, 0, 200, {20.0, 47.5, 40.0, 2.5}},
      {"bottom edge past the top", 6, false, 0, -200, {20.0, 30.0, 40.0, 2.5}},
      {"bottom-right free", 7, false, 8, 20, {20.0, 30.0, 42.0, 25.0}},
      // The lock: both sides by the same dashboard distance.
      {"bottom-right locked takes the larger delta", 7, true, 8, 20, {20.0, 30.0, 45.0, 25.0}},
      {"bottom-right locked, x larger", 7, true, 20, -4, {20.0, 30.0, 45.0, 25.0}},
      {"top-left locked", 0, true, -4, -12, {19.0, 29.0, 41.0, 21.0}},
      {"top-right locked", 2, true, 4, -12, {20.0, 27.0, 43.0, 23.0}},
      {"bottom-left locked", 5, true, -12, 4, {17.0, 30.0, 43.0, 23.0}},
      {"left edge locked takes the top along", 3, true, -8, 0, {18.0, 28.0, 42.0, 22.0}},
      {"bottom edge locked takes the right along", 6, true, 0, 8, {20.0, 30.0, 42.0, 22.0}},
      {"move", 8, true, 10, -6, {22.5, 28.5, 40.0, 20.0}},
      {"rotation arm moves nothing", 9, true, 40, 40, start},
  };
  for (const DragCase& c : cases) {
    // The first flag is off, which asks for the preview step; only a commit passes the object's
    // own matrix as the last argument.
    const CanvasDragStep step = CanvasComputeDragStep(geometry, StartAt(c.box, start), 200 + c.dx, 200 + c.dy,
                                                      false, c.lock, false, nullptr);
    ExpectBox(c.expected, Mapped(step, start), 1e-9, c.what);
  }
}

TEST(CanvasGeometryTest, ShiftRotatesInStepsOf15Degrees) {
  const CanvasGeometry geometry(Board(), kView, kView);
  CanvasDragStart drag = StartAt(kCanvasRotateBox, {40.0, 40.0, 20.0, 20.0});
  // The angle is measured around the rotation point, not from the anchor, so both fields have to
  // be set for the arm to turn anything.
  drag.hasRotation = true;
  drag.rotationPoint = YGPoint(50.0, 50.0);  // view pixel (200, 200)
  const struct {
    // Points on the axes and in different quadrants. The last lies just above the zero direction,
    // so its angle is close to 360 rather than slightly negative.
    int x, y;
  } mice[] = {{300, 200}, {300, 250}, {273, 300}, {200, 300}, {100, 210}, {150, 120}, {299, 199}};
  for (const auto& mouse : mice) {
    const double free = CanvasComputeDragStep(geometry, drag, mouse.x, mouse.y, false, true, false, nullptr).angle;
    double expected = std::atan2(mouse.y - 200.0, mouse.x - 200.0) * 180.0 / M_PI;
    // atan2 answers from -180 to 180 degrees, while the step's angle runs from 0 up to 360. Mouse
    // (299, 199) gives about -0.58, which becomes 359.42.
    if (expected < 0) expected += 360.0;
    EXPECT_NEAR(expected, free, 1e-3) << mouse.x << "," << mouse.y;
    const double stepped = CanvasComputeDragStep(geometry, drag, mouse.x, mouse.y, false, true, true, nullptr).angle;
    // Steps round down, not to the nearest: mouse (300, 250) is at 26.57 degrees and gives 15,
    // although 30 is closer. At 359.42 the result is 345.
    EXPECT_NEAR(std::floor(free / 15.0) * 15.0, stepped, 1e-9) << mouse.x << "," << mouse.y;
  }
}

// A commit expresses the step in the object's own space: inside a rotated
// container, and on a container rotated by 30 degrees, every point lands
// where the preview showed it.
TEST(CanvasGeometryTest, CommitsInsideAndOnARotatedContainerMatchThePreview) {
  Kelvoboard board;
  auto* container = new KelvoContainer;
  container->SetRotationAngle(30.0);
  Foreground(board)->AddChild(container);
  KelvoRectangle* rectangle = AddRectangle(container, YGPoint(40.0, 45.0), YGSize(20.0, 10.0));
  const CanvasGeometry geometry(board, kView, kView);
  // Reads the rectangle's centre through its full transform on every call, so the same lambda
  // gives the place on the dashboard before a commit and after it.
  const auto shown = [&] {
    cairo_matrix_t matrix;
    rectangle->GetTransform(matrix, true);
    YGPoint centre = rectangle->GetCenterPoint();
    cairo_matrix_transform_point(&matrix, &centre.x, &centre.y);
    return centre;
  };

  for (KelvoObject* object : {static_cast<KelvoObject*>(rectangle), static_cast<KelvoObject*>(container)}) {
    const bool isContainer = object == container;
    // A child of a rotated container is only moved: it is resized along its
    // own axes.
    for (int box : isContainer ? std::vector<int>{kCanvasMoveBox, 7, 0, 4} : std::vector<int>{kCanvasMoveBox}) {
      for (bool lock : {true, false}) {
        // Computed afresh in each round, because every commit really changes the object and the
        // next drag starts from where the last one left it.
        const CanvasSelection before = CanvasComputeSelection(geometry, object, CanvasOptions());
        ASSERT_GT(before.box.w, 0.0);
        // Only the container offers a rotation; the rectangle inside it does not, although it is
        // drawn turned.
        EXPECT_EQ(isContainer, before.hasRotation);
        CanvasDragStart drag = StartAt(box, before.box);
        drag.hasRotation = before.hasRotation;
        drag.rotationAngle = before.rotationAngle;
        drag.rotationPoint = before.rotationPoint;
        // The mouse travels 24 and 8 pixels, which is 6 and 2 dashboard units.
        const int x = 200 + 24, y = 200 + 8;
        const CanvasDragStep preview = CanvasComputeDragStep(geometry, drag, x, y, false, lock, false, nullptr);
        // Must be taken before ApplyTransform below, which changes what shown() returns.
        YGPoint expected = shown();
        cairo_matrix_transform_point(&preview.transform, &expected.x, &expected.y);
        cairo_matrix_t own;
        object->GetTransform(own, true);
        // The same drag again, now as a commit: given the object's own matrix, the step comes back
        // in that object's space and can be applied to it directly.
        const CanvasDragStep step = CanvasComputeDragStep(geometry, drag, x, y, true, lock, false, &own);
        double sx = 1.0, sy = 1.0;
        // ApplyTransform wants the scale beside the matrix, so the factors are drawn from the
        // committed step and not from the preview.
        CanvasScaleFactors(step.transform, sx, sy);
        object->ApplyTransform(step.transform, sx, sy);
        EXPECT_NEAR(expected.x, shown().x, 1e-9) << "box " << box << " lock " << lock;
        EXPECT_NEAR(expected.y, shown().y, 1e-9) << "box " << box << " lock " << lock;
        // A move carries the bounding box along unchanged, so the previewed box can be compared
        // with the new one. That box is measured from a path, hence the wider tolerance.
        if (box == kCanvasMoveBox)
          ExpectBox(Mapped(preview, before.box), CanvasComputeSelection(geometry, object, CanvasOptions()).box,
                    kPathTolerance, "moved");
        // Neither resizing nor moving may leak into the container's angle.
        EXPECT_DOUBLE_EQ(30.0, container->GetRotationAngle());
      }
    }
  }
}

TEST(CanvasGeometryTest, TheLockShowsOnlyCornersMoveHandleAndArm) {
  const CanvasGeometry geometry(Board(), kView, kView);
  const CanvasBox box{30.0, 30.0, 40.0, 40.0};
  const struct {
    bool lock;
    bool rotation;
    // The position in the string is the box number: "1010010110" shows corners 0, 2, 5 and 7 and
    // the move handle 8, while the last place is the rotation arm.
    const char* shown;  // one character per box, '1' shown
  } cases[] = {
      {true, false, "1010010110"},
      {false, false, "1111111110"},
      {true, true, "1010010111"},
      {false, true, "1111111111"},
  };
  for (const auto& c : cases) {
    CanvasOptions options;
    options.lockAspect = c.lock;
    const CanvasControlBoxes boxes = CanvasBuildControlBoxes(geometry, box, options, c.rotation, {50.0, 50.0}, 0.0);
    std::string shown;
    // A box that is not shown is a null path, so the array keeps its length and its numbering.
    for (const CanvasPath& path : boxes) shown += path ? '1' : '0';
    EXPECT_EQ(c.shown, shown) << "lock " << c.lock << " rotation " << c.rotation;
  }
  CanvasOptions hidden;
  // Turning the boxes off also hides the arm, even though the call says there is a rotation.
  hidden.showBoxes = false;
  for (const CanvasPath& path : CanvasBuildControlBoxes(geometry, box, hidden, true, {50.0, 50.0}, 0.0))
    EXPECT_EQ(nullptr, path);
}

TEST(CanvasGeometryTest, BoxesAreSevenPixelsAndHitInIndexOrder) {
  const CanvasGeometry geometry(Board(), kView, kView);
  CanvasOptions options;
  options.lockAspect = false;
  // The rotation point at view pixel (100, 200), its arm 200 pixels long.
  const CanvasControlBoxes boxes = CanvasBuildControlBoxes(geometry, {30.0, 30.0, 40.0, 40.0}, options, true,
                                                           {25.0, 50.0}, 0.0);
  for (int i = 0; i < kCanvasMoveBox; ++i) {
    int x = 0, y = 0;
    CanvasBoxCentre(geometry, boxes[i].get(), x, y);
    EXPECT_EQ(i, CanvasHitTest(geometry, boxes, x, y)) << i;
    // A box reaches 3.5 pixels from its centre, so 5 pixels away on both axes is outside it, and
    // the selection is large enough that no neighbour lies there.
    EXPECT_EQ(-1, CanvasHitTest(geometry, boxes, x + 5, y + 5)) << "7 pixels wide: " << i;
  }
  // Box 7's corner sits one box beyond the selection's bottom-right corner.
  cairo_t* cr = geometry.Context();
  // Appending adds to the context's current path, so without a clean start the extents would
  // include whatever was drawn there before.
  cairo_new_path(cr);
  cairo_append_path(cr, boxes[7].get());
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  // The left side of box 7 is at 70 + 7 / 4 = 71.75 units, which leaves a gap of one box width
  // after the selection's edge at 70.
  EXPECT_NEAR(70.0 + 7.0 / kUnit, x1, kPathTolerance);
  EXPECT_NEAR(7.0, (x2 - x1) * kUnit, kPathTolerance * kUnit);
  // The arm: both its ends take the mouse, the line between them does not.
  EXPECT_EQ(kCanvasRotateBox, CanvasHitTest(geometry, boxes, 100, 200));
  EXPECT_EQ(kCanvasRotateBox, CanvasHitTest(geometry, boxes, 300, 200));
  EXPECT_EQ(-1, CanvasHitTest(geometry, boxes, 200, 204));
}

// The crawl repaints only the pixels of the outline and the boxes.
TEST(CanvasGeometryTest, TheOverlayAreaHoldsTheBoxesWithinTheView) {
  Kelvoboard board;
  KelvoRectangle* rectangle = AddRectangle(Foreground(board), YGPoint(50.0, 50.0), YGSize(20.0, 10.0));
  const CanvasGeometry geometry(board, kView, kView);
  const CanvasSelection selection = CanvasComputeSelection(geometry, rectangle, CanvasOptions());
  const CanvasControlBoxes boxes = CanvasBuildControlBoxes(geometry, selection.box, CanvasOptions(), false, {}, 0.0);
  const CanvasPixelArea area = CanvasOverlayPixels(geometry, selection, boxes);
  // The outline spans 160..240 × 180..220; boxes reach 7 + 7 pixels beyond.
  EXPECT_LE(area.x, 160 - 14);
  EXPECT_LE(area.y, 180 - 14);
  EXPECT_GE(area.x + area.width, 240 + 14);
  EXPECT_GE(area.y + area.height, 220 + 14);
  // The upper limits keep the repaint small: the outline is 80 by 40 pixels, and 14 more on each
  // side make 108 by 68.
  EXPECT_LT(area.width, 120);
  EXPECT_LT(area.height, 80);
  // The root cannot be selected, so there is no outline and no box, and the area is empty.
  const CanvasSelection none = CanvasComputeSelection(geometry, &board, CanvasOptions());
  EXPECT_EQ(0, CanvasOverlayPixels(geometry, none, CanvasControlBoxes()).width);
  // Near the edge the area stays inside the view.
  const CanvasBox edge{-10.0, 90.0, 30.0, 30.0};
  CanvasSelection outside;
  outside.box = edge;
  const CanvasPixelArea clipped =
      CanvasOverlayPixels(geometry, outside, CanvasBuildControlBoxes(geometry, edge, CanvasOptions(), false, {}, 0.0));
  EXPECT_GE(clipped.x, 0);
  EXPECT_LE(clipped.y + clipped.height, kView);
}

TEST(CanvasGeometryTest, TheMoveHandleStaysInsideTheDashboardSquare) {
  const CanvasGeometry geometry(Board(), kView, kView);
  // One box hangs over the top-left corner, one over the bottom-right, and the third lies wholly
  // left of the square and runs past its bottom.
  const CanvasBox corners[] = {{-5.0, -5.0, 10.0, 10.0}, {95.0, 95.0, 10.0, 10.0}, {-30.0, 98.0, 20.0, 20.0}};
  for (const CanvasBox& box : corners) {
    const CanvasControlBoxes boxes = CanvasBuildControlBoxes(geometry, box, CanvasOptions(), false, {}, 0.0);
    // Stops here if there is no handle, because the path is handed to cairo below.
    ASSERT_NE(nullptr, boxes[kCanvasMoveBox]);
    cairo_t* cr = geometry.Context();
    cairo_new_path(cr);
    cairo_append_path(cr, boxes[kCanvasMoveBox].get());
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // The context measures in dashboard units, so the limits are 0 and 100 rather than pixels.
    EXPECT_GE(x1, 0.0) << box.x;
    EXPECT_GE(y1, 0.0) << box.y;
    EXPECT_LE(x2, 100.0) << box.x;
    EXPECT_LE(y2, 100.0) << box.y;
  }
}

int CurveCount(const cairo_path_t* path) {
  int curves = 0;
  // An element is a header followed by its points, and its length counts both. Stepping by that
  // length lands on the next header; stepping by one would read coordinates as headers. An empty
  // path gives 0.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    curves += path->data[i].header.type == CAIRO_PATH_CURVE_TO;
  return curves;
}

TEST(CanvasGeometryTest, TheSelectionHighlightsWhatTheTreeSelects) {
  Kelvoboard board;
  auto* ticks = new KelvoTickMarks;
  // The line and the text are the templates from which the tick marks are drawn, not objects to be
  // selected by themselves.
  ticks->AddChild(new KelvoLine);
  ticks->AddChild(new KelvoText);
  Foreground(board)->AddChild(ticks);
  auto* container = new KelvoContainer;
  Foreground(board)->AddChild(container);
  auto* ellipse = new KelvoEllipse;
  // Radii of 10 and 5 around (50, 50) give the box at (40, 45), 20 wide and 10 high, which the
  // container is expected to show as its own.
  ellipse->SetCenterPoint(YGPoint(50.0, 50.0));
  ellipse->SetHorizontalRadius(10.0);
  ellipse->SetVerticalRadius(5.0);
  container->AddChild(ellipse);
  auto* flat = new KelvoPolygon;
  wxArrayYGPoint points;
  // The three points lie on one diagonal, so the polygon has corners but no area.
  for (double p : {10.0, 20.0, 30.0}) points.Add(YGPoint(p, p));
  flat->SetPoints(points);
  Foreground(board)->AddChild(flat);
  auto* bare = new KelvoLine;
  // An empty list of widths leaves the line without an outline to highlight.
  bare->SetWidths(YArrayFloat64());
  Foreground(board)->AddChild(bare);
  const CanvasGeometry geometry(board, kView, kView);
  CanvasOptions options;

  // A template of a tick-marks object selects the tick-marks object.
  for (KelvoObject* child = ticks->GetFirstChild(); child; child = child->GetNextSibling())
    EXPECT_EQ(ticks, CanvasComputeSelection(geometry, child, options).object);

  // A grouping object shows its box; with all children, their outline.
  const CanvasSelection group = CanvasComputeSelection(geometry, container, options);
  ASSERT_NE(nullptr, group.highlight);
  ExpectBox({40.0, 45.0, 20.0, 10.0}, group.box, kPathTolerance, "container");
  // No curves means that the highlight is the straight-sided box and not the ellipse inside it.
  EXPECT_EQ(0, CurveCount(group.highlight.get()));
  EXPECT_TRUE(group.hasRotation);
  options.allChildren = true;
  const CanvasSelection children = CanvasComputeSelection(geometry, container, options);
  ASSERT_NE(nullptr, children.highlight);
  EXPECT_GT(CurveCount(children.highlight.get()), 0);
  EXPECT_EQ(4, CurveCount(CanvasComputeSelection(geometry, ellipse, CanvasOptions()).highlight.get()))
      << "a shape always shows its own outline";

  // No area, no outline, nothing selected, the root: no box and no boxes.
  for (KelvoObject* object : {static_cast<KelvoObject*>(flat), static_cast<KelvoObject*>(bare),
                              static_cast<KelvoObject*>(&board), static_cast<KelvoObject*>(nullptr)}) {
    const CanvasSelection none = CanvasComputeSelection(geometry, object, CanvasOptions());
    // A box without size is how an empty selection looks, and passing it on to the control boxes
    // below must give none.
    EXPECT_EQ(0.0, none.box.w);
    EXPECT_EQ(0.0, none.box.h);
    EXPECT_FALSE(none.hasRotation);
    for (const CanvasPath& path : CanvasBuildControlBoxes(geometry, none.box, CanvasOptions(), none.hasRotation,
                                                          none.rotationPoint, none.rotationAngle))
      EXPECT_EQ(nullptr, path);
  }
  EXPECT_EQ(nullptr, CanvasComputeSelection(geometry, &board, CanvasOptions()).object);
  EXPECT_EQ(nullptr, CanvasComputeSelection(geometry, &board, CanvasOptions()).highlight);

  // The options: boxes off leaves the outline, highlight off the box.
  CanvasOptions noBoxes;
  noBoxes.showBoxes = false;
  const CanvasSelection outlineOnly = CanvasComputeSelection(geometry, ellipse, noBoxes);
  EXPECT_NE(nullptr, outlineOnly.highlight);
  // The selection leaves its box empty when the boxes are switched off, so a caller cannot read
  // the object's size from it in that mode.
  EXPECT_EQ(0.0, outlineOnly.box.w);
  CanvasOptions noHighlight;
  noHighlight.highlight = false;
  const CanvasSelection boxOnly = CanvasComputeSelection(geometry, ellipse, noHighlight);
  EXPECT_EQ(nullptr, boxOnly.highlight);
  EXPECT_GT(boxOnly.box.w, 0.0);
}

TEST(CanvasGeometryTest, AViewWithoutAreaShowsAndDragsNothing) {
  // One side of zero is enough to make the geometry unusable, even with a height of 300.
  const CanvasGeometry geometry(Board(), 0, 300);
  EXPECT_FALSE(geometry.Usable());
  for (const CanvasPath& path : CanvasBuildControlBoxes(geometry, {10, 10, 10, 10}, CanvasOptions(), true, {}, 0.0))
    EXPECT_EQ(nullptr, path);
  const CanvasDragStep step =
      CanvasComputeDragStep(geometry, StartAt(7, {10, 10, 10, 10}), 50, 50, false, true, false, nullptr);
  // A tolerance of 0 asks for the exact identity, although the mouse is 150 pixels from the anchor
  // on both axes.
  ExpectBox({10, 10, 10, 10}, Mapped(step, {10, 10, 10, 10}), 0.0, "identity");
}

}  // namespace
