#pragma once
// The settings record of a gauge: what the four gauge renderers read, the
// settings dialog edits on a copy, and the node "gauge_info" stores in
// layouts, configuration tabs and gauge templates.
#include <array>
#include <cstdint>

#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"

enum : uint32_t { kGaugeDial = 0, kGaugeDigital = 1, kGaugeBar = 2, kGaugeAnalogMeter = 3 };

struct GaugeColorBand {
  bool active = false;
  double rangeMinimum = 0.0;
  double rangeMaximum = 0.0;
  DashboardColour colour;
  int32_t innerWidth = 0;  // percent, placing the band radially
  int32_t outerWidth = 0;
};

struct GaugeNeedle {
  bool active = false;
  double width = 0.0;   // percent
  double length = 0.0;  // percent of the radius
  DashboardColour colour;
  DashboardColour outlineColour;
  int32_t needleType = 0;  // 0 triangle, any other value a line
};

struct GaugeTicks {
  int32_t count = 0;
  int32_t length = 0;  // percent
  int32_t width = 0;   // pen pixels
  DashboardColour colour;
};

enum GaugeNeedleIndex { kNeedleCurrent, kNeedleMinimum, kNeedleMaximum, kNeedleAverage, kGaugeNeedleCount };
enum GaugeTicksIndex { kTicksLarge, kTicksMedium, kTicksSmall, kGaugeTicksCount };
enum GaugeTextIndex {
  kGaugeTextTickLabels,
  kGaugeTextTitle,
  kGaugeTextMultiplier,
  kGaugeTextUnits,
  kGaugeTextValue,
  kGaugeTextMaximum,
  kGaugeTextMinimum,
  kGaugeTextAverage,
  kGaugeTextAreaCount
};
constexpr int kGaugeColorBandCount = 5;

struct GaugeInfo {
  GaugeInfo() { SetDefaults(); }
  // Every field back to a new gauge's value.
  void SetDefaults();

  DashboardParameter parameter;
  uint32_t gaugeType;
  double rangeMinimum;
  double rangeMaximum;
  DashboardRect area;  // kept equal to the item's area
  std::array<GaugeColorBand, kGaugeColorBandCount> colourBands;
  std::array<GaugeNeedle, kGaugeNeedleCount> needles;
  std::array<GaugeTicks, kGaugeTicksCount> ticks;
  std::array<DashboardTextArea, kGaugeTextAreaCount> textAreas;
  uint32_t tickLabelOffset;
  DashboardColour backgroundColour;
  DashboardColour faceColour;
  DashboardColour outlineColour;
  uint32_t outlineWidth;
  uint32_t multiplier;
  uint32_t margin;
  bool highlightTextAreas;  // never stored
  double arcStart;
  double arcSweep;
  uint32_t borderOffset;
  bool showPivot;
  DashboardRectDouble barArea;
  uint32_t barOrientation;
  uint32_t direction;
  uint32_t barLabelPosition;
  double barStartPosition;
  double analogMeterRadius;
  double centrePointAngle;
  double analogMeterSweep;
  bool drawOuterBorder;
  int32_t analogMeterOffsetX;
  int32_t analogMeterOffsetY;
};

// Reads "gauge_info" under parent; nothing changes when it is missing. A
// missing leaf reads as 0, 0.0 or false, a missing colour as black; a band,
// needle, tick, text area, parameter or bar area whose node is missing keeps
// its value. Clears the highlight flag.
void ReadGaugeInfo(YXmlNode parent, GaugeInfo& info);
// Replaces "gauge_info" under parent.
void WriteGaugeInfo(YXmlNode parent, const GaugeInfo& info);
