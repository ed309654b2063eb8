// The box layout's geometry without windows: placement, percent rectangles,
// the frame's areas and the pointer over them, the scroll extent, tiling and
// the grid entry the layout menu marks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ui/dashboards/BoxRules.h"

namespace {

// Checks the layout arithmetic as plain functions, with rectangles, sizes and options in and
// values out, so no window or display is needed. Percent rectangles become pixels and back, a
// requested rectangle is clamped and snapped, and a frame layout answers which area a point hits,
// which in turn decides cursor and tooltip. Scroll extent, tiling and the marked grid entry are
// computed from sizes and counts alone. The tests share no state, so their order does not matter;
// most walk a table of cases and name the failing one.
TEST(BoxPlacement, ClampsToTheOriginSnapsDownAndKeepsOneGridStep) {
  // The edges are listed as left, top, right, bottom.
  const BoxResizeEdges none, left{true, false, false, false}, top{false, true, false, false};
  const struct {
    const char* what;
    // May have a negative size: an edge dragged past the opposite one gives a width or height
    // below zero, as in x 100 and width −30, whose right edge is still 70.
    wxRect requested;
    BoxResizeEdges edges;
    // Tells a resize from a move, which differ at the origin. A move from x −15 keeps the width of
    // 40, while a left edge dragged to −15 with width 55 is cut to width 40, so that the right
    // edge stays at 40.
    bool resizing;
    // Place and size are rounded down separately, so the far edge can move: (13, 61) at grid 8
    // becomes (8, 56). A size below one step grows to it. In the crossed case x 69 and width 1
    // become 64 and 8, which puts the right edge at 72 instead of 70.
    int grid;
    wxRect placed;
  } cases[] = {
      {"snapped down to the grid", {13, 20, 100, 61}, none, false, 8, {8, 16, 96, 56}},
      {"no grid", {13, 20, 100, 61}, none, false, 1, {13, 20, 100, 61}},
      // The left edge dragged 30 px past the right one of (50, 10, 20, 40).
      {"left edge past the right keeps the rightmost column", {100, 10, -30, 40}, left, true, 1, {69, 10, 1, 40}},
      {"the same at grid 8 keeps one grid step", {100, 10, -30, 40}, left, true, 8, {64, 8, 8, 40}},
      {"top edge past the bottom", {10, 90, 40, -20}, top, true, 1, {10, 69, 40, 1}},
      {"moved above and left of the origin keeps its size", {-15, -7, 40, 30}, none, false, 1, {0, 0, 40, 30}},
      {"left edge past the origin keeps the right edge", {-15, 10, 55, 30}, left, true, 1, {0, 10, 40, 30}},
      {"top edge past the origin keeps the bottom edge", {10, -5, 30, 45}, top, true, 1, {10, 0, 30, 40}},
      {"smaller than a grid step grows to one", {16, 16, 5, 3}, none, false, 8, {16, 16, 8, 8}},
      {"a grid step below 1 counts as 1", {3, 4, 5, 6}, none, false, 0, {3, 4, 5, 6}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceBoxRect(c.requested, c.edges, c.resizing, c.grid), c.placed) << c.what;
}

TEST(BoxPercent, ConvertsBothWaysAgainstTheClientWithTheVirtualSizeAsFallback) {
  const BoxPercentRect p = RectToPercent({100, 50, 200, 150}, {400, 300}, {1000, 1000});
  EXPECT_DOUBLE_EQ(p.x, 25);
  // 50 of 300 has no finite decimal form, so this one is compared with a tolerance.
  EXPECT_NEAR(p.y, 16.6667, 1e-4);
  EXPECT_DOUBLE_EQ(p.width, 50);
  EXPECT_DOUBLE_EQ(p.height, 50);
  // One missing client side switches both axes to the virtual size: the height is 150 of 600, or
  // 25%, although the client's own height of 300 would have given 50%.
  const BoxPercentRect fallback = RectToPercent({100, 50, 200, 150}, {0, 300}, {800, 600});
  EXPECT_DOUBLE_EQ(fallback.x, 12.5);
  EXPECT_DOUBLE_EQ(fallback.height, 25);
  // No side at all gives 0, not a division by zero.
  const BoxPercentRect nothing = RectToPercent({100, 50, 200, 150}, {0, 0}, {0, 0});
  EXPECT_EQ(nothing.x, 0);
  EXPECT_EQ(nothing.height, 0);
  // Truncated toward zero.
  EXPECT_EQ(PercentToRect({33.3, 66.7, 10.01, 99.99}, {301, 301}), wxRect(100, 200, 30, 300));
  // Rounding down would give −11 here; dropping the fraction of −10.5 gives −10.
  EXPECT_EQ(PercentToRect({-10.5, 0, 10, 10}, {100, 100}), wxRect(-10, 0, 10, 10));
}

// A layout file keeps percents to 6 decimals: every whole-pixel side and
// place of a view comes back to the same pixels, not one short.
TEST(BoxPercent, WholePixelsSurviveTheLayoutFilesSixDecimals) {
  // Writes and reads back the text form, so the loop sees the same loss of digits as a saved file.
  const auto asWritten = [](double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", percent);
    return std::strtod(text, nullptr);
  };
  for (int side : {301, 479, 768, 1080, 2160}) {
    int shrunk = 0;
    // Both ends count: 0 must stay empty and the full side must not lose its last pixel. At side
    // 301, 100 pixels are written as 33.222591%, which is 99.999999 pixels when read back, so
    // merely dropping the fraction would give 99.
    for (int pixels = 0; pixels <= side; ++pixels) {
      const BoxPercentRect p = RectToPercent({pixels, pixels, pixels, pixels}, {side, side}, {side, side});
      const wxRect back =
          PercentToRect({asWritten(p.x), asWritten(p.y), asWritten(p.width), asWritten(p.height)}, {side, side});
      // Adds 1 for a mismatch, so a broken conversion gives one failure with a count per side and
      // not thousands of lines.
      shrunk += back != wxRect(pixels, pixels, pixels, pixels);
    }
    EXPECT_EQ(shrunk, 0) << side;
  }
}

TEST(BoxPercent, AnUnusableRectanglePlacesTheBoxAtTheDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // One bad member is enough to refuse the rectangle: not a number, infinite, beyond 1000 either
  // way, or a negative width or height, however small.
  const BoxPercentRect unusable[] = {
      {nan, 0, 10, 10}, {0, inf, 10, 10}, {0, 0, -inf, 10}, {0, 0, 10, 1000.5}, {-1001, 0, 10, 10},
      {0, 0, -1, 10},   {0, 0, 10, -0.5},
  };
  for (const BoxPercentRect& p : unusable) {
    const BoxPercentRect used = UsablePercentRect(p);
    EXPECT_EQ(used.x, 0);
    EXPECT_EQ(used.y, 0);
    EXPECT_EQ(used.width, 25);
    EXPECT_EQ(used.height, 25);
    // The conversion applies the default itself, so a caller need not check first: 25% of 400 by
    // 200 is 100 by 50.
    EXPECT_EQ(PercentToRect(p, {400, 200}), wxRect(0, 0, 100, 50));
  }
  // The limits themselves are accepted, and so is a width of 0; only values past them are refused.
  const BoxPercentRect edge{-1000, 1000, 0, 1000};
  EXPECT_EQ(UsablePercentRect(edge).x, -1000);
}

TEST(BoxFrame, ButtonsSitFromTheRightAndHideWithTheOneTheyArePlacedFrom) {
  const wxSize client(200, 100);
  const BoxFrameLayout all = LayoutBoxFrame(client, {true, true, true});
  EXPECT_EQ(all.caption, wxRect(4, 4, 192, 15));
  // The content starts below the caption and a 4-pixel gap, 4 + 15 + 4 = 23, and ends 4 pixels
  // above the bottom, which leaves 100 − 23 − 4 = 73.
  EXPECT_EQ(all.content, wxRect(4, 23, 192, 73));
  // Four pixels in from the caption's right end: 196 − 4 − 8 = 184. Settings and zoom in follow at
  // steps of 12 to the left, zoom out at 13.
  EXPECT_EQ(all.close, wxRect(184, 8, 8, 8));
  EXPECT_EQ(all.settings.x, 172);
  EXPECT_EQ(all.zoomIn.x, 160);
  EXPECT_EQ(all.zoomOut.x, 147);
  // 192 − (8 + 8 + 8) − (8 + 8 + 9) − 4
  EXPECT_EQ(all.title, wxRect(6, 4, 139, 15));

  const struct {
    const char* what;
    // The switches are close, settings and zoom, in that order.
    BoxFrameOptions options;
    BoxArea atClose, atSettings, atZoomIn, atZoomOut;
  } cases[] = {
      {"all", {true, true, true}, BoxArea::CloseButton, BoxArea::SettingsButton, BoxArea::ZoomInButton,
       BoxArea::ZoomOutButton},
      {"no zoom", {true, true, false}, BoxArea::CloseButton, BoxArea::SettingsButton, BoxArea::Caption,
       BoxArea::Caption},
      {"close hidden", {false, true, true}, BoxArea::Caption, BoxArea::Caption, BoxArea::Caption, BoxArea::Caption},
      {"settings hidden", {true, false, true}, BoxArea::CloseButton, BoxArea::Caption, BoxArea::Caption,
       BoxArea::Caption},
  };
  for (const auto& c : cases) {
    const BoxFrameLayout layout = LayoutBoxFrame(client, c.options);
    // The four points lie two pixels inside the places the buttons have when all are shown. A
    // hidden button must leave plain caption there, and so must the ones to its left, even when
    // their own switches are on.
    EXPECT_EQ(layout.HitTest({186, 10}), c.atClose) << c.what;
    EXPECT_EQ(layout.HitTest({174, 10}), c.atSettings) << c.what;
    EXPECT_EQ(layout.HitTest({162, 10}), c.atZoomIn) << c.what;
    EXPECT_EQ(layout.HitTest({149, 10}), c.atZoomOut) << c.what;
  }
}

TEST(BoxFrame, CornersComeBeforeEdgesAndABoxWithoutAreaIsNeverHit) {
  const BoxFrameLayout layout = LayoutBoxFrame({200, 100}, {});
  const struct {
    // The outer 4 pixels are edges and corners. The point (100, 20) falls in the gap between the
    // caption, which ends at 18, and the content, which starts at 23. With width 200 the last
    // column is 199, so x 200 is outside.
    wxPoint point;
    BoxArea area;
  } cases[] = {
      {{1, 1}, BoxArea::TopLeftCorner},     {{198, 2}, BoxArea::TopRightCorner},
      {{0, 99}, BoxArea::BottomLeftCorner}, {{199, 96}, BoxArea::BottomRightCorner},
      {{2, 50}, BoxArea::LeftEdge},         {{100, 3}, BoxArea::TopEdge},
      {{197, 50}, BoxArea::RightEdge},      {{100, 97}, BoxArea::BottomEdge},
      {{100, 20}, BoxArea::Border},         {{50, 10}, BoxArea::Caption},
      {{100, 60}, BoxArea::Content},        {{200, 50}, BoxArea::None},
  };
  for (const auto& c : cases) EXPECT_EQ(layout.HitTest(c.point), c.area) << c.point.x << "," << c.point.y;
  // A corner grabs two edges at once, which is what lets a drag there change width and height
  // together.
  const BoxResizeEdges corner = layout.EdgesAt({198, 98});
  EXPECT_TRUE(corner.right && corner.bottom && !corner.left && !corner.top);

  for (const wxSize empty : {wxSize(0, 50), wxSize(50, 0), wxSize(-3, -3)}) {
    const BoxFrameLayout none = LayoutBoxFrame(empty, {true, true, true});
    // A frame without area is marked by −1 in all four values, which no point can fall into, so a
    // hit test needs no special case for it.
    EXPECT_EQ(none.caption, wxRect(-1, -1, -1, -1));
    EXPECT_EQ(none.content, wxRect(-1, -1, -1, -1));
    EXPECT_EQ(none.HitTest({0, 0}), BoxArea::None);
  }
}

TEST(BoxFrame, ATitleTooWideShowsItsLongestFittingPrefixWithAnEllipsis) {
  // Every character 5 pixels wide.
  const auto measure = [](const wxString& text) { return int(text.length()) * 5; };
  EXPECT_EQ(FitBoxTitle("Engine RPM", 50, measure), "Engine RPM");
  // "Engine ..." would take 10 × 5 = 50 pixels, one too many, so the space is dropped and 45 are
  // used.
  EXPECT_EQ(FitBoxTitle("Engine RPM", 49, measure), "Engine...");
  // Six characters take exactly 30 pixels: a text as wide as the room still fits.
  EXPECT_EQ(FitBoxTitle("Engine RPM", 30, measure), "Eng...");
  // Nothing fits: the one-character form.
  EXPECT_EQ(FitBoxTitle("Engine RPM", 3, measure), "E...");
  // An empty title fits even in no room and gets no ellipsis.
  EXPECT_EQ(FitBoxTitle("", 0, measure), "");
}

TEST(BoxPointer, DragsFollowThePointerAndResizesMoveOnlyTheGrabbedEdges) {
  const wxRect pressed(100, 50, 80, 60);
  // The offset is applied to the rectangle as it was when pressed, not to the last one drawn, so
  // small steps cannot add up to an error.
  const wxPoint moved(10, -5);
  EXPECT_EQ(DraggedBoxRect(pressed, moved, true, {}), wxRect(110, 45, 80, 60));
  EXPECT_EQ(DraggedBoxRect(pressed, moved, false, {false, false, true, false}), wxRect(100, 50, 90, 60));
  // Moving the left and top edges changes place and size in opposite directions, so the right edge
  // stays at 180 and the bottom at 110.
  EXPECT_EQ(DraggedBoxRect(pressed, moved, false, {true, true, false, false}), wxRect(110, 45, 70, 65));
  EXPECT_EQ(DraggedBoxRect(pressed, moved, false, {false, false, true, true}), wxRect(100, 50, 90, 55));
}

TEST(BoxPointer, CursorAndTooltipFollowTheTable) {
  const BoxResizeEdges none, leftTop{true, true, false, false}, rightTop{false, true, true, false},
      left{true, false, false, false}, bottom{false, false, false, true};
  const struct {
    const char* what;
    // These two come before the area: during a drag or resize the pointer may run over a button or
    // off the box, and the cursor must not change with it. A resize takes its cursor from the
    // grabbed edges.
    bool dragging, resizing;
    BoxResizeEdges edges;
    // A lock takes away the resize cursors over edges and corners, but a button keeps its tooltip.
    bool locked;
    BoxArea area;
    wxStockCursor cursor;
    const char* tooltip;
  } cases[] = {
      {"dragging", true, false, none, false, BoxArea::CloseButton, wxCURSOR_SIZING, ""},
      {"resizing a left-top corner", false, true, leftTop, false, BoxArea::Content, wxCURSOR_SIZENWSE, ""},
      {"resizing a right-top corner", false, true, rightTop, false, BoxArea::None, wxCURSOR_SIZENESW, ""},
      {"resizing the left edge", false, true, left, false, BoxArea::None, wxCURSOR_SIZEWE, ""},
      {"resizing the bottom edge", false, true, bottom, false, BoxArea::None, wxCURSOR_SIZENS, ""},
      {"resizing no edge", false, true, none, false, BoxArea::TopEdge, wxCURSOR_ARROW, ""},
      {"over the bottom-right corner", false, false, none, false, BoxArea::BottomRightCorner, wxCURSOR_SIZENWSE,
       ""},
      {"over the bottom-left corner", false, false, none, false, BoxArea::BottomLeftCorner, wxCURSOR_SIZENESW, ""},
      {"over the right edge", false, false, none, false, BoxArea::RightEdge, wxCURSOR_SIZEWE, ""},
      {"over the top edge", false, false, none, false, BoxArea::TopEdge, wxCURSOR_SIZENS, ""},
      {"over an edge, locked", false, false, none, true, BoxArea::TopEdge, wxCURSOR_ARROW, ""},
      {"over a corner, locked", false, false, none, true, BoxArea::TopLeftCorner, wxCURSOR_ARROW, ""},
      {"over close", false, false, none, true, BoxArea::CloseButton, wxCURSOR_ARROW, "Close"},
      {"over settings", false, false, none, false, BoxArea::SettingsButton, wxCURSOR_ARROW, "Settings"},
      {"over zoom in", false, false, none, false, BoxArea::ZoomInButton, wxCURSOR_ARROW, "Zoom In"},
      {"over zoom out", false, false, none, false, BoxArea::ZoomOutButton, wxCURSOR_ARROW, "Zoom Out"},
      {"over the caption", false, false, none, false, BoxArea::Caption, wxCURSOR_ARROW, ""},
  };
  for (const auto& c : cases) {
    const BoxPointerLook look = LookForPointer(c.dragging, c.resizing, c.edges, c.locked, c.area);
    EXPECT_EQ(look.cursor, c.cursor) << c.what;
    EXPECT_EQ(look.tooltip, c.tooltip) << c.what;
  }
}

TEST(BoxViewExtent, ScrollsOnlyAnAxisWithABoxPastTheClient) {
  const wxSize client(400, 300);
  const BoxViewExtent empty = ComputeViewExtent(client, {});
  EXPECT_EQ(empty.virtualSize, client);
  EXPECT_EQ(empty.rateX, 0);
  EXPECT_EQ(empty.rateY, 0);
  // The far edge on the client's edge scrolls nothing.
  const BoxViewExtent onEdge = ComputeViewExtent(client, {{300, 200, 100, 100}});
  EXPECT_EQ(onEdge.virtualSize, client);
  EXPECT_EQ(onEdge.rateX, 0);
  // The far edge (x + width − 1) one pixel beyond the client width: 21
  // more, 20 pixels a unit.
  const BoxViewExtent beyond = ComputeViewExtent(client, {{300, 0, 102, 50}, {0, 0, 10, 10}});
  EXPECT_EQ(beyond.virtualSize, wxSize(421, 300));
  EXPECT_EQ(beyond.rateX, 20);
  EXPECT_EQ(beyond.rateY, 0);
  const BoxViewExtent below = ComputeViewExtent(client, {{0, 290, 10, 50}});
  // The far edge is 290 + 50 − 1 = 339, and 20 more make 359. The width stays at the client's, as
  // the axes are worked out separately.
  EXPECT_EQ(below.virtualSize, wxSize(400, 359));
  EXPECT_EQ(below.rateY, 20);
}

TEST(BoxTiling, FillsColumnsOrRowsAsListed) {
  const wxSize client(800, 600);
  // No boxes give an empty list, not a division by the count.
  EXPECT_TRUE(TileBoxRects(0, client, true).empty());
  const std::vector<wxRect> bands = {{0, 0, 800, 200}, {0, 200, 800, 200}, {0, 400, 800, 200}};
  // With true, up to three boxes stack in a single column as full-width bands; with false, two
  // stand side by side.
  EXPECT_EQ(TileBoxRects(3, client, true), bands);
  EXPECT_EQ(TileBoxRects(1, client, true), std::vector<wxRect>{wxRect(0, 0, 800, 600)});
  EXPECT_EQ(TileBoxRects(2, client, false), (std::vector<wxRect>{{0, 0, 400, 600}, {400, 0, 400, 600}}));
  const std::vector<wxRect> grid = {{0, 0, 400, 300}, {0, 300, 400, 300}, {400, 0, 400, 300}, {400, 300, 400, 300}};
  // Filled column by column: the second box lies below the first, not beside it.
  EXPECT_EQ(TileBoxRects(4, client, true), grid);
  const std::vector<wxRect> five = {
      {0, 0, 400, 300}, {0, 300, 400, 300}, {400, 0, 400, 200}, {400, 200, 400, 200}, {400, 400, 400, 200}};
  // Two columns for five boxes: the first takes 5 / 2 = 2, and the last takes the remaining three
  // at 600 / 3 = 200 pixels high.
  EXPECT_EQ(TileBoxRects(5, client, true), five);
  const std::vector<wxRect> fiveRows = {
      {0, 0, 400, 300}, {400, 0, 400, 300}, {0, 300, 266, 300}, {266, 300, 266, 300}, {532, 300, 266, 300}};
  // The same split turned on its side. Three boxes in 800 pixels are 266 wide each, and the 2
  // pixels left over at the right stay empty.
  EXPECT_EQ(TileBoxRects(5, client, false), fiveRows);
  // Ten boxes: columns of 3, 3 and 4.
  const std::vector<wxRect> ten = TileBoxRects(10, client, true);
  ASSERT_EQ(ten.size(), 10u);
  int perColumn[3] = {};
  // Columns start at 0, 266 and 532, so the division gives the index 0, 1 or 2.
  for (const wxRect& r : ten) ++perColumn[r.x / 266];
  EXPECT_EQ(perColumn[0], 3);
  EXPECT_EQ(perColumn[1], 3);
  EXPECT_EQ(perColumn[2], 4);
  // The last column holds four boxes of 600 / 4 = 150 pixels, so the tenth starts at 450.
  EXPECT_EQ(ten[9], wxRect(532, 450, 266, 150));
}

TEST(BoxGridMenu, MarksTheEntryOfTheStepOrGridOff) {
  // A step of 1 means no grid. The steps 2 to 64 double from entry to entry, so their ids run from
  // 30012 to 30017.
  EXPECT_EQ(CheckedGridMenuId(1), 30011);
  EXPECT_EQ(CheckedGridMenuId(8), 30014);
  EXPECT_EQ(CheckedGridMenuId(64), 30017);
  // A step the menu does not offer marks "Grid Off" and not the nearest entry.
  EXPECT_EQ(CheckedGridMenuId(12), 30011);
}

}  // namespace
