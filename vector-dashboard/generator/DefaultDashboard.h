#pragma once
// The default vector dashboard the program ships as "vortyx/default.vgz":
// our own design, built in code. A rev counter (0-8,000 rpm, a red zone from
// 6,500) and a speedometer (0-240 km/h) on a dark panel twice as wide as it
// is high, with the coolant temperature as a bar and a lamp, manifold
// pressure and intake air as texts with their units between them. Static
// artwork lies in the background layer; needles, value texts, the bar and
// the lamp in the foreground, each with an object id.
//
// Every object lies in a panel container that halves x, so that the panel's
// own units (0-200 across, 0-100 down) are square on screen under the
// dashboard's 2:1 aspect and the gauges stay round. The panel fills the
// dashboard's whole square, so zooming to fit shows it as zoom 1 does.
#include "nivragfex/YGGeometry.h"

class Kelvoboard;

// A new dashboard owned by the caller (free it with Kelvo_DeleteObject).
Kelvoboard* BuildDefaultDashboard();

// One dial of the dashboard, in panel units: where its needle turns and how
// far, so that a check can put the needle tip where the value says.
struct DefaultDashboardGauge {
  const char* pid;
  const char* needleId;
  const char* textId;
  YGPoint centre;
  double rangeStart;
  double rangeEnd;
  // Degrees clockwise on screen from +x: the needle at the range start, and
  // the turn to the range end.
  double restAngle;
  double sweep;
  // From the centre to the needle's tip.
  double needleLength;
};

extern const DefaultDashboardGauge kDefaultRpmGauge;
extern const DefaultDashboardGauge kDefaultSpeedGauge;

// The coolant bar, a linear needle that shows its bar from the bottom up to
// the value's height, and the lamp lit above kDefaultLampCelsius.
struct DefaultDashboardBar {
  const char* pid;
  const char* needleId;
  YGPoint bottom;  // the range start
  YGPoint top;     // the range end
  double rangeStart;
  double rangeEnd;
  double width;
};

extern const DefaultDashboardBar kDefaultCoolantBar;
extern const char* const kDefaultLampId;
extern const YGPoint kDefaultLampCentre;
extern const double kDefaultLampRadius;
extern const double kDefaultLampCelsius;

// Panel units across and down.
const double kDefaultPanelWidth = 200.0;
const double kDefaultPanelHeight = 100.0;

// The needle's angle in degrees for a value: the rest angle plus the value's
// share of the range (held to it) times the sweep.
double DefaultNeedleAngle(const DefaultDashboardGauge& gauge, double value);

// Where a panel point lands in a view of the size in pixels at zoom 1 (or
// fitted, which is the same for this dashboard): the dashboard's square
// scaled to the view, then its 2:1 aspect centred between bands.
YGPoint DefaultDashboardViewPoint(const YGPoint& panelPoint, int width, int height);
// Pixels per panel unit in such a view, the same across and down.
double DefaultDashboardViewScale(int width, int height);
