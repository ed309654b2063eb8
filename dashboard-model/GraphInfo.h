#pragma once
// The settings record of a graph: up to eight parameters, each plotted as
// a line with its own vertical axis under a common axis of frame numbers.
// What the graph renderer reads, the settings dialog edits on a copy, and
// the node "graph_info" stores in layouts and templates.
#include <array>
#include <cstdint>

#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"

constexpr int kGraphLineCount = 8;

// The text areas of a graph, in stored order: the x axis's tick-label
// style, then per line its y axis's tick-label style, title, units and
// value.
enum GraphTextIndex : int {
  kGraphTextXAxisTickLabels = 0,
  kGraphTextYAxisTickLabels = 1,
  kGraphTextTitle = kGraphTextYAxisTickLabels + kGraphLineCount,
  kGraphTextUnits = kGraphTextTitle + kGraphLineCount,
  kGraphTextValue = kGraphTextUnits + kGraphLineCount,
  kGraphTextAreaCount = kGraphTextValue + kGraphLineCount,
};

// Wx pen styles as stored.
enum : int32_t {
  kGraphPenSolid = 100,
  kGraphPenDot = 101,
  kGraphPenLongDash = 102,
  kGraphPenShortDash = 103,
  kGraphPenDotDash = 104,
  kGraphPenTransparent = 106,
};

struct AxisInfo {
  bool active = false;
  double rangeMinimum = 0.0;
  double rangeMaximum = 0.0;
  bool autoAdjustRange = false;
  double autoAdjustIncrement = 10.0;  // 0 widens exactly to the value
  // The range in use, never stored: taken afresh from the configured one
  // while not valid, then only ever widened.
  double currentMinimum = 0.0;
  double currentMaximum = 0.0;
  bool currentRangeValid = false;
  int32_t orientation = 0;  // 0 horizontal, else vertical
  int32_t direction = 0;    // 0 values grow rightward or downward
  int32_t order = 0;        // 0 base line on the left or top edge of the band
  int32_t textAreaIndex = 0;
  int32_t position = 0;  // band start across the axis, percent of the area
  int32_t size = 0;      // band thickness, percent of the area
  int32_t largeTickCount = 0;
  int32_t largeTickLength = 0;  // percent of the band thickness
  int32_t largeTickWidth = 0;   // pixels, also the base line's
  DashboardColour largeTickColour;
  int32_t tickLabelDistance = 0;  // percent of the band thickness
  bool keepLabelsInside = false;
  bool drawBaseLine = false;

  bool IsVertical() const { return orientation != 0; }
};

struct GridLineInfo {
  int32_t orientation = 0;  // 0 horizontal lines, else vertical
  int32_t count = 0;
  DashboardColour colour;
  int32_t width = 0;
  int32_t style = kGraphPenSolid;
};

// Marker types; any other value draws none.
enum : int32_t {
  kMarkerSquare = 0,
  kMarkerDiamond = 1,
  kMarkerTriangle = 2,
  kMarkerCircle = 3,
  kMarkerHorizontalDash = 4,
  kMarkerVerticalDash = 5,
};

// One plotted line.
struct GraphParameterInfo {
  bool active = false;
  int32_t parameterIndex = 0;  // which of the eight parameters; outside 0-7 none
  AxisInfo yAxis;
  bool drawLinesBetweenPoints = true;
  DashboardColour lineColour;
  int32_t lineWidth = 1;
  int32_t lineStyle = kGraphPenSolid;
  bool showMarker = false;
  int32_t markerType = kMarkerSquare;
  DashboardColour markerColour;
  int32_t markerSize = 8;
};

enum : uint32_t { kGraphTypeLine = 0 };

struct GraphInfo {
  GraphInfo() { SetDefaults(); }
  // Every field back to a new graph's value; current ranges not valid.
  void SetDefaults();

  std::array<DashboardParameter, kGraphLineCount> parameters;
  uint32_t graphType;  // 0 line graph; any other value draws nothing
  DashboardRect area;  // kept equal to the item's area
  DashboardColour backgroundColour;
  DashboardRect graphAreaPercent;  // whole percent of the area
  DashboardColour graphAreaColour;
  DashboardColour graphAreaOutlineColour;
  uint32_t graphAreaOutlineWidth;  // 0 no outline
  std::array<DashboardTextArea, kGraphTextAreaCount> textAreas;
  bool highlightTextAreas;  // never stored
  double zoomFactor;        // the horizontal span is zoom factor × 100 frames
  bool showHighlighter;
  uint32_t highlightWidth;
  AxisInfo xAxis;
  GridLineInfo horizontalGridLines;
  GridLineInfo verticalGridLines;
  std::array<GraphParameterInfo, kGraphLineCount> lines;

  // The parameter a line plots; null for an index outside 0 to 7.
  const DashboardParameter* LineParameter(int line) const;
};

// Reads "graph_info" under parent; nothing changes when it is missing. An
// axis, grid-line, line, text-area or parameter node that is missing keeps
// its record; inside a present node a missing leaf reads as 0, 0.0 or false
// and a missing colour as black, except an increment of 0, which reads as
// 10.0. Clears the highlight flag; leaves the current ranges alone.
void ReadGraphInfo(YXmlNode parent, GraphInfo& info);
// Replaces "graph_info" under parent.
void WriteGraphInfo(YXmlNode parent, const GraphInfo& info);
