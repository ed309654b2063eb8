/*
 * Works out box geometry purely from the arguments; nothing is remembered between calls but the
 * constant grid table. The steps of a pointer gesture fit together: EdgesAt names the grabbed
 * edges, DraggedBoxRect applies the movement and may give negative sizes, and PlaceBoxRect turns
 * that into a rectangle a box can have. LayoutBoxFrame fixes the areas of a frame, and HitTest
 * answers from those same rectangles.
 */
#include "ui/dashboards/BoxRules.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// The negative sides matter: wxRect::Contains finds no point in such a rectangle, so a hidden
// button can't be hit.
const wxRect kNoRect(-1, -1, -1, -1);

// Rounds down only for values of 0 or more, since % keeps the sign: -5 with step 8 would give 0,
// not -8.
int SnapDown(int value, int step) { return value - value % step; }

// Percent to pixels of one axis, truncated toward zero. A layout keeps its
// percents to 6 decimals, so a side of whole pixels reads back a hair short
// of them (158.99999 for 159): within a ten-thousandth of a pixel the whole
// pixel counts, or every load of a saved layout would shrink its boxes.
int PercentOf(double percent, int side) {
  const double pixels = percent * 0.01 * side;
  const double whole = std::round(pixels);
  return static_cast<int>(std::abs(pixels - whole) < 1e-4 ? whole : pixels);
}

double ShareOf(int value, int side) { return side == 0 ? 0.0 : double(value) / double(side) * 100.0; }

}  // namespace

wxRect PlaceBoxRect(const wxRect& requested, const BoxResizeEdges& edges, bool resizing, int gridStep) {
  int x = requested.x, y = requested.y, w = requested.width, h = requested.height;
  const int g = std::max(1, gridStep);
  // A left edge dragged 14 pixels right on a box at x 40, width 10 arrives as x 54, width -4. It
  // becomes x 49, width 1.
  if (w < 1) {
    // Dragging the left edge past the right one keeps the old rightmost column.
    if (edges.left) x += w - 1;
    w = 1;
  }
  if (h < 1) {
    if (edges.top) y += h - 1;
    h = 1;
  }
  // Has to come before the snapping, which needs positions of 0 or more. Resizing to x -6, width
  // 50 gives x 0, width 44, so the right edge stays at 44; a move keeps the 50.
  if (x < 0) {
    if (resizing) w += x;
    x = 0;
  }
  if (y < 0) {
    if (resizing) h += y;
    y = 0;
  }
  // Position and size are snapped separately, so the far edge can move too: x 13, width 30 on a
  // grid of 8 becomes x 8, width 24.
  x = SnapDown(x, g);
  y = SnapDown(y, g);
  w = std::max(g, SnapDown(w, g));
  h = std::max(g, SnapDown(h, g));
  return wxRect(x, y, w, h);
}

BoxPercentRect RectToPercent(const wxRect& rect, const wxSize& client, const wxSize& virtualSize) {
  // Both sides switch to the virtual size even when only one is 0, so the two axes are measured
  // against the same area.
  const wxSize whole = client.x == 0 || client.y == 0 ? virtualSize : client;
  return {ShareOf(rect.x, whole.x), ShareOf(rect.y, whole.y), ShareOf(rect.width, whole.x),
          ShareOf(rect.height, whole.y)};
}

wxRect PercentToRect(const BoxPercentRect& percent, const wxSize& client) {
  // Checked first, so the conversion to int never meets a NaN, and no result exceeds ten times the
  // side.
  const BoxPercentRect p = UsablePercentRect(percent);
  return wxRect(PercentOf(p.x, client.x), PercentOf(p.y, client.y), PercentOf(p.width, client.x),
                PercentOf(p.height, client.y));
}

BoxPercentRect UsablePercentRect(const BoxPercentRect& percent) {
  const double values[] = {percent.x, percent.y, percent.width, percent.height};
  for (double value : values)
    if (!std::isfinite(value) || value < -1000.0 || value > 1000.0) return {0, 0, 25, 25};
  if (percent.width < 0 || percent.height < 0) return {0, 0, 25, 25};
  return percent;
}

BoxArea BoxFrameLayout::HitTest(const wxPoint& point) const {
  if (client.x <= 0 || client.y <= 0) return BoxArea::None;
  // The first match wins, so the buttons must stand before the caption they lie in.
  const struct {
    const wxRect& rect;
    BoxArea area;
  } inside[] = {{close, BoxArea::CloseButton}, {settings, BoxArea::SettingsButton}, {zoomIn, BoxArea::ZoomInButton},
                {zoomOut, BoxArea::ZoomOutButton}, {caption, BoxArea::Caption}, {content, BoxArea::Content}};
  for (const auto& row : inside)
    if (row.rect.Contains(point)) return row.area;
  if (!wxRect(client).Contains(point)) return BoxArea::None;
  const BoxResizeEdges edges = EdgesAt(point);
  if (edges.top && edges.left) return BoxArea::TopLeftCorner;
  if (edges.top && edges.right) return BoxArea::TopRightCorner;
  if (edges.bottom && edges.left) return BoxArea::BottomLeftCorner;
  if (edges.bottom && edges.right) return BoxArea::BottomRightCorner;
  if (edges.left) return BoxArea::LeftEdge;
  if (edges.top) return BoxArea::TopEdge;
  if (edges.right) return BoxArea::RightEdge;
  if (edges.bottom) return BoxArea::BottomEdge;
  return BoxArea::Border;
}

BoxResizeEdges BoxFrameLayout::EdgesAt(const wxPoint& point) const {
  const int w = client.x, h = client.y;
  return {wxRect(0, 0, 4, h).Contains(point), wxRect(0, 0, w, 4).Contains(point),
          wxRect(w - 4, 0, 4, h).Contains(point), wxRect(0, h - 4, w, 4).Contains(point)};
}

BoxFrameLayout LayoutBoxFrame(const wxSize& client, const BoxFrameOptions& options) {
  BoxFrameLayout layout;
  layout.client = client;
  if (client.x <= 0 || client.y <= 0) {
    layout.caption = layout.content = layout.close = layout.settings = layout.zoomIn = layout.zoomOut =
        layout.title = kNoRect;
    return layout;
  }
  layout.caption = wxRect(4, 4, client.x - 8, 15);
  layout.content = wxRect(4, 23, client.x - 8, client.y - 27);
  // For a 200 by 200 client with every button shown, the buttons start at x 184, 172, 160 and 147.
  // A hidden button passes its width of -1 on to those placed from it.
  const wxRect& c = layout.caption;
  // Each button is placed from the one to its right.
  layout.close = options.showClose ? wxRect(c.x + c.width - 12, c.y + (15 - 7) / 2, 8, 8) : kNoRect;
  const wxRect& close = layout.close;
  layout.settings = options.showSettings ? wxRect(close.x - 12, close.y, close.width, close.height) : kNoRect;
  const wxRect& settings = layout.settings;
  layout.zoomIn = options.canZoom ? wxRect(settings.x - 12, settings.y, settings.width, settings.height) : kNoRect;
  const wxRect& zoomIn = layout.zoomIn;
  layout.zoomOut = options.canZoom ? wxRect(zoomIn.x - 13, zoomIn.y, zoomIn.width, zoomIn.height) : kNoRect;
  // In the 200 pixel example 192 - 24 - 25 gives 143, so the title starts at x 6, is 139 wide and
  // ends just before the zoom-out button. A hidden button counts as -1 wide, which leaves the
  // title more room.
  int titleWidth = c.width - (close.width + settings.width + 8);
  if (options.canZoom) titleWidth -= zoomIn.width + layout.zoomOut.width + 9;
  layout.title = wxRect(c.x + 2, c.y, titleWidth - 4, c.height);
  return layout;
}

wxString FitBoxTitle(const wxString& title, int width, const std::function<int(const wxString&)>& measure) {
  if (title.empty() || measure(title) <= width) return title;
  // Measures again for each character dropped, so a long title in a narrow box costs many calls of
  // measure.
  for (size_t n = title.length(); n >= 1; --n) {
    const wxString shortened = title.Left(n) + "...";
    if (measure(shortened) <= width) return shortened;
  }
  return title.Left(1) + "...";
}

wxRect DraggedBoxRect(const wxRect& pressed, const wxPoint& moved, bool dragging, const BoxResizeEdges& edges) {
  if (dragging) return wxRect(pressed.x + moved.x, pressed.y + moved.y, pressed.width, pressed.height);
  // A left or top edge moves the origin and takes the same amount off the size, so the opposite
  // edge stays put.
  return wxRect(pressed.x + (edges.left ? moved.x : 0), pressed.y + (edges.top ? moved.y : 0),
                pressed.width - (edges.left ? moved.x : 0) + (edges.right ? moved.x : 0),
                pressed.height - (edges.top ? moved.y : 0) + (edges.bottom ? moved.y : 0));
}

// A gesture under way decides before the area does, since the pointer may have left the edge it
// grabbed. The lock changes only the edge and corner cursors; the buttons keep their tooltips.
BoxPointerLook LookForPointer(bool dragging, bool resizing, const BoxResizeEdges& edges, bool locked, BoxArea area) {
  if (dragging) return {wxCURSOR_SIZING, wxString()};
  if (resizing) {
    if ((edges.left && edges.top) || (edges.right && edges.bottom)) return {wxCURSOR_SIZENWSE, wxString()};
    if ((edges.right && edges.top) || (edges.left && edges.bottom)) return {wxCURSOR_SIZENESW, wxString()};
    if (edges.left || edges.right) return {wxCURSOR_SIZEWE, wxString()};
    if (edges.top || edges.bottom) return {wxCURSOR_SIZENS, wxString()};
    return {wxCURSOR_ARROW, wxString()};
  }
  switch (area) {
    case BoxArea::TopLeftCorner:
    case BoxArea::BottomRightCorner:
      return {locked ? wxCURSOR_ARROW : wxCURSOR_SIZENWSE, wxString()};
    case BoxArea::TopRightCorner:
    case BoxArea::BottomLeftCorner:
      return {locked ? wxCURSOR_ARROW : wxCURSOR_SIZENESW, wxString()};
    case BoxArea::LeftEdge:
    case BoxArea::RightEdge:
      return {locked ? wxCURSOR_ARROW : wxCURSOR_SIZEWE, wxString()};
    case BoxArea::TopEdge:
    case BoxArea::BottomEdge:
      return {locked ? wxCURSOR_ARROW : wxCURSOR_SIZENS, wxString()};
    case BoxArea::CloseButton:
      return {wxCURSOR_ARROW, _("Close")};
    case BoxArea::SettingsButton:
      return {wxCURSOR_ARROW, _("Settings")};
    case BoxArea::ZoomInButton:
      return {wxCURSOR_ARROW, _("Zoom In")};
    case BoxArea::ZoomOutButton:
      return {wxCURSOR_ARROW, _("Zoom Out")};
    default:
      return {wxCURSOR_ARROW, wxString()};
  }
}

BoxViewExtent ComputeViewExtent(const wxSize& client, const std::vector<wxRect>& boxes) {
  int right = 0, bottom = 0;
  for (const wxRect& box : boxes) {
    // This is the last column covered, not the one after it: x 200, width 100 gives 299 and
    // doesn't scroll a 300 pixel client. Width 150 gives 349, so the virtual width becomes 369.
    right = std::max(right, box.x + box.width - 1);
    bottom = std::max(bottom, box.y + box.height - 1);
  }
  BoxViewExtent extent;
  extent.virtualSize = wxSize(std::max(client.x, right), std::max(client.y, bottom));
  if (extent.virtualSize.x > client.x) {
    extent.virtualSize.x += 20;
    extent.rateX = 20;
  }
  if (extent.virtualSize.y > client.y) {
    extent.virtualSize.y += 20;
    extent.rateY = 20;
  }
  return extent;
}

std::vector<wxRect> TileBoxRects(int count, const wxSize& client, bool horizontally) {
  std::vector<wxRect> rects;
  if (count <= 0) return rects;
  // With 7 boxes there are 2 bands of 3, and the last also takes the remainder: 3 + 7 % 6 = 4. On
  // a 600 by 400 client tiled horizontally, that is three boxes of 300 by 133, then four of 300 by
  // 100. Pixels lost to integer division stay free at the right and bottom.
  const int bands = count < 4 ? 1 : static_cast<int>(std::floor(std::sqrt(double(count))));
  const int perBand = count / bands;
  const int inLast = perBand + count % (bands * perBand);
  for (int band = 0; band < bands; ++band) {
    const int m = band == bands - 1 ? inLast : perBand;
    for (int i = 0; i < m; ++i) {
      if (horizontally)
        rects.emplace_back(client.x / bands * band, client.y / m * i, client.x / bands, client.y / m);
      else
        rects.emplace_back(client.x / m * i, client.y / bands * band, client.x / m, client.y / bands);
    }
  }
  return rects;
}

const std::vector<GridMenuEntry>& GridMenuEntries() {
  // Step 1 must stay first, because CheckedGridMenuId falls back to the first entry.
  static const std::vector<GridMenuEntry> entries = {{30011, 1},  {30012, 2},  {30013, 4}, {30014, 8},
                                                     {30015, 16}, {30016, 32}, {30017, 64}};
  return entries;
}

int CheckedGridMenuId(int gridStep) {
  for (const GridMenuEntry& entry : GridMenuEntries())
    if (entry.step == gridStep) return entry.id;
  return GridMenuEntries().front().id;
}
