#pragma once
// The geometry of the box layout, apart from the windows: where a box may be
// placed, the percent rectangles that keep a layout independent of the
// view's size, the areas of a box's frame and what a pointer over them does,
// the scroll extent of the view, tiling, and which grid entry the layout
// menu marks. All coordinates are pixels.
#include <functional>
#include <vector>

#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "dashboard-model/DashboardRecords.h"

// The edges that follow the pointer while a box is resized.
struct BoxResizeEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  bool Any() const { return left || top || right || bottom; }
};

// Clamps a requested rectangle to the view's origin and snaps it to the
// grid (rounding down). A size below 1 shrinks towards the far edge when
// the near edge is the one being dragged; left or top of the origin, a
// resize keeps the far edge and a move keeps the size. A box is never
// smaller than one grid step, so it can still be grabbed and saved.
wxRect PlaceBoxRect(const wxRect& requested, const BoxResizeEdges& edges, bool resizing, int gridStep);

// Pixels to percent of the client size; when either side of the client is
// 0 the virtual size stands in for it. A side that is 0 there too gives 0.
BoxPercentRect RectToPercent(const wxRect& rect, const wxSize& client, const wxSize& virtualSize);
// Percent to pixels, each truncated toward zero.
wxRect PercentToRect(const BoxPercentRect& percent, const wxSize& client);
// The rectangle a new box is placed from: (0, 0, 25, 25) instead of one with
// a negative size, a value that is not finite, or one outside −1000..1000 %.
BoxPercentRect UsablePercentRect(const BoxPercentRect& percent);

// The areas of a box's frame.
enum class BoxArea {
  None,
  CloseButton,
  SettingsButton,
  ZoomInButton,
  ZoomOutButton,
  Caption,
  TopLeftCorner,
  TopRightCorner,
  BottomLeftCorner,
  BottomRightCorner,
  LeftEdge,
  TopEdge,
  RightEdge,
  BottomEdge,
  Border,  // the strip between caption and content: no edge
  Content,
};

// What of the frame the box shows, from its view and its kind.
struct BoxFrameOptions {
  bool showClose = true;
  bool showSettings = true;
  bool canZoom = false;
};

// The rectangles of a box of client size (W, H); every one is
// (−1, −1, −1, −1) when the client has no area, and so is a button that is
// hidden (hiding close buttons hides the buttons placed from it too).
struct BoxFrameLayout {
  wxRect caption;
  wxRect content;
  wxRect close;
  wxRect settings;
  wxRect zoomIn;
  wxRect zoomOut;
  wxRect title;
  wxSize client;

  // Buttons first, then the caption, corners, edges, the content.
  BoxArea HitTest(const wxPoint& point) const;
  // The edges a press at the point grabs.
  BoxResizeEdges EdgesAt(const wxPoint& point) const;
};
BoxFrameLayout LayoutBoxFrame(const wxSize& client, const BoxFrameOptions& options);

// The title as it fits the width by the measure: the text itself, or its
// longest prefix followed by "...", at least one character of it.
wxString FitBoxTitle(const wxString& title, int width, const std::function<int(const wxString&)>& measure);

// The rectangle a drag or resize asks for with the pointer moved by `moved`
// since the press.
wxRect DraggedBoxRect(const wxRect& pressed, const wxPoint& moved, bool dragging, const BoxResizeEdges& edges);

// The pointer over a box: its cursor and tooltip (translated).
struct BoxPointerLook {
  wxStockCursor cursor = wxCURSOR_ARROW;
  wxString tooltip;
};
BoxPointerLook LookForPointer(bool dragging, bool resizing, const BoxResizeEdges& edges, bool locked, BoxArea area);

// The scroll extent of a view of the client size holding boxes at the
// rectangles: an axis with a box past the client scrolls, 20 pixels a unit,
// with 20 pixels to spare; otherwise its rate is 0.
struct BoxViewExtent {
  wxSize virtualSize;
  int rateX = 0;
  int rateY = 0;
};
BoxViewExtent ComputeViewExtent(const wxSize& client, const std::vector<wxRect>& boxes);

// The rectangles of n boxes tiled over the client, in child order:
// horizontally fills columns left to right, vertically rows top to bottom.
std::vector<wxRect> TileBoxRects(int count, const wxSize& client, bool horizontally);

// The grid steps the layout menu offers, with their entries' ids; the entry
// the menu marks for a step ("Grid &Off" for a step it does not offer).
struct GridMenuEntry {
  int id;
  int step;
};
const std::vector<GridMenuEntry>& GridMenuEntries();
int CheckedGridMenuId(int gridStep);
