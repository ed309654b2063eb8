#pragma once
// The graph's arithmetic without a device: which frames of the log a graph
// shows around the current frame, where a point, tick, tick label, grid
// line or marker goes, and how a vertical axis widens its range to take in
// a value.
#include <cstdint>
#include <vector>

#include "dashboard-model/GraphInfo.h"
#include "dashboard-model/TextAreaLayout.h"

// Tick and grid-line counts in use: a stored count is kept within 0 and
// kMaxGraphCount, so that a damaged file cannot keep the window drawing.
constexpr int32_t kMaxGraphCount = 1000;
int32_t UsableCount(int32_t count);

// The zoom factor in use: a stored one that is not finite or not above 0
// counts as the smallest zoom-in step.
double UsableZoomFactor(double zoomFactor);
constexpr double kSmallestZoomFactor = 0.05;
// The number of frames the horizontal axis covers.
double GraphVisibleSpan(double zoomFactor);

// The points a line plots: trunc(span) + 1, at most the frame count.
uint32_t GraphPointCount(double span, uint32_t frameCount);
// The first frame of a window of n points around the current frame: the
// current frame sits at index n / 2 unless the window would start before
// the first frame or end after the last.
uint32_t FirstVisibleFrame(uint32_t n, uint32_t currentFrame, uint32_t frameCount);
// The index of the current frame in that window; -1 when it lies outside.
int32_t CurrentPointIndex(uint32_t n, uint32_t currentFrame, uint32_t frameCount);
// Point i's horizontal place in percent of the graph rectangle's width.
double PointPercent(uint32_t i, double span);
// The frame number the horizontal axis shows t percent along it.
double FrameAxisValueAt(double t, double span, uint32_t currentFrame, uint32_t frameCount);

// Takes the configured range afresh when the current one is not valid or
// lies inside it; true when it did (the labels must be drawn again).
bool EnsureCurrentRange(AxisInfo& axis);
// The value a vertical axis shows t percent along it, its range made valid
// first; sets changed when that took the range afresh.
double VerticalAxisValueAt(double t, AxisInfo& axis, bool& changed);
// Widens the current range, when the axis auto-adjusts, outward by whole
// increments in one step until it takes v in (exactly to v when the
// increment's whole part is 0); true when a bound moved.
bool AutoAdjustRange(AxisInfo& axis, double v);
// The pixel offset of v from the range's lower end across extent pixels;
// false when the range's ends are equal or the place is not drawable.
bool ValueOffset(double v, double minimum, double maximum, int extent, int& offset);

// An axis laid out on its band: where the base line lies and where its
// ticks start and end.
struct AxisLayout {
  DashboardRect band;   // pixels
  int start = 0;    // along the axis
  int end = 0;
  int length = 0;
  int thickness = 0;  // across it
  int base = 0;       // the base line's place across
  int tickEnd = 0;    // where ticks end across
};
AxisLayout LayOutAxis(const AxisInfo& axis, const DashboardRect& area, const DashboardRect& graphAreaPercent);
// Tick i's place along the axis in percent: 0 for fewer than two ticks.
double TickPercent(int i, int count);
// Tick i's place along the axis in pixels.
int TickPosition(const AxisLayout& layout, double t);

// Where tick label i goes, in percent of the band, and the justification
// across the axis's length that places it there (horizontal for a
// horizontal axis, vertical for a vertical one); width and height are the
// label text area's, in percent of the band.
struct TickLabelPlace {
  double x = 0;
  double y = 0;
  int32_t justification = kJustifyCentre;
};
TickLabelPlace PlaceTickLabel(const AxisInfo& axis, int i, double width, double height);

// The places of a grid's lines across the graph rectangle, in pixels: x of
// vertical lines, y of horizontal ones.
std::vector<int> GridLinePlaces(const GridLineInfo& grid, const DashboardRect& graph);

// A filled marker's outline of the type and size centred at (x, y): a
// polygon's corners, or the two ends of a dash; none for another type. The
// square and circle give their bounding box's corners.
std::vector<PixelPoint> MarkerPoints(int32_t type, int size, int x, int y);
