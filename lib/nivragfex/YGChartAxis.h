#pragma once
// YGChartAxis: maps a value range onto a stretch of the chart's percent space
// and holds how ticks, grid lines, labels and the title look;
// YGChartLinearAxis draws them. YGChartTickSettings spaces one kind of mark.
#include <vector>

#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGChartObject.h"
#include "nivragfex/YGChartText.h"
#include "nivragfex/YGPen.h"

class YGChartPlot;

class YGChartTickSettings {
 public:
  YGChartTickSettings(double interval, double origin) : interval_(interval), origin_(origin) {}
  virtual ~YGChartTickSettings() = default;
  // The distance between two marks in axis values.
  double GetInterval() const { return interval_; }
  void SetInterval(double interval) { interval_ = interval; }
  // Marks lie on origin + k × interval.
  double GetOrigin() const { return origin_; }
  void SetOrigin(double origin) { origin_ = origin; }

 private:
  double interval_;
  double origin_;
};

class YGChartAxis : public YGChartObject {
 public:
  explicit YGChartAxis(YGChartPlot* plot);

  YGChartPlot* GetPlot() const { return plot_; }
  // 1 horizontal, other values vertical.
  void SetOrientation(int orientation) { orientation_ = orientation; }
  bool IsHorizontal() const { return orientation_ == 1; }
  // 1: marks, labels and title above a horizontal or left of a vertical
  // axis; other values below or right.
  int GetLabelSide() const { return labelSide_; }
  void SetLabelSide(int side) { labelSide_ = side; }
  double GetCrossPosition() const { return cross_; }
  void SetCrossPosition(double position) { cross_ = position; }
  double GetStartPosition() const { return start_; }
  void SetStartPosition(double position) { start_ = position; }
  double GetEndPosition() const { return end_; }
  void SetEndPosition(double position) { end_ = position; }
  double GetRangeMinimum() const { return minimum_; }
  void SetRangeMinimum(double value) { minimum_ = value; }
  double GetRangeMaximum() const { return maximum_; }
  void SetRangeMaximum(double value) { maximum_ = value; }
  // Labels show value / divisor.
  void SetLabelDivisor(double divisor) { divisor_ = divisor; }
  double GetTitleDistance() const { return titleDistance_; }
  double GetTickLabelDistance() const { return tickLabelDistance_; }
  // Sets the distance of the title from the axis line; the tick labels keep
  // theirs. Charts that place the title further out rely on this.
  void SetTickLabelDistance(double distance) { titleDistance_ = distance; }
  double GetMajorTickLength() const { return majorTickLength_; }
  double GetMinorTickLength() const { return minorTickLength_; }

  const YGPen& GetAxisLinePen() const { return axisLinePen_; }
  YGChartText& GetTitle() { return title_; }
  YGChartTickSettings& GetMajorTicks() { return majorTicks_; }
  const YGPen& GetMajorTickPen() const { return majorTickPen_; }
  YGChartTickSettings& GetMinorTicks() { return minorTicks_; }
  YGPen& GetMinorTickPen() { return minorTickPen_; }
  void SetMinorTickPen(const YGPen& pen) { minorTickPen_ = pen; }
  YGChartTickSettings& GetMajorGridLines() { return majorGrid_; }
  const YGPen& GetMajorGridPen() const { return majorGridPen_; }
  YGChartTickSettings& GetMinorGridLines() { return minorGrid_; }
  const YGPen& GetMinorGridPen() const { return minorGridPen_; }
  YGChartTickSettings& GetTickLabels() { return tickLabels_; }
  YGChartText& GetTickLabelText() { return tickLabelText_; }

  // start + (value − minimum) / (maximum − minimum) × (end − start); the
  // start position when minimum equals maximum.
  double ValueToPosition(double value) const;
  // The values of origin + k × interval inside the range, from its minimum
  // toward its maximum. None when the interval is 0 or less, when the range
  // or interval is not finite, when a step no longer changes the value, or
  // when there would be more than kMaxMarks.
  std::vector<double> MarkValues(const YGChartTickSettings& settings) const;
  // True when the value lies exactly on a major grid line.
  bool IsOnMajorGrid(double value) const;
  // The text of a tick label for the value.
  YString FormatTickLabel(double value) const;

  virtual void Draw(cairo_t* cr, unsigned width, unsigned height) = 0;
  virtual void DrawOverlay(cairo_t* cr, unsigned width, unsigned height) = 0;

  static const int kMaxMarks = 10000;

 private:
  YGChartPlot* plot_;
  int orientation_ = 1;
  int labelSide_ = 2;
  double cross_ = 90.0;
  double start_ = 10.0;
  double end_ = 90.0;
  YGPen axisLinePen_;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  double titleDistance_ = 7.0;
  YGChartText title_;
  YGChartTickSettings majorTicks_{10.0, 0.0};
  double majorTickLength_ = 2.5;
  YGPen majorTickPen_;
  YGChartTickSettings minorTicks_{2.0, 0.0};
  double minorTickLength_ = 1.0;
  YGPen minorTickPen_;
  YGChartTickSettings majorGrid_{10.0, 0.0};
  YGPen majorGridPen_;
  YGChartTickSettings minorGrid_{2.0, 0.0};
  YGPen minorGridPen_;
  YGChartTickSettings tickLabels_{10.0, 0.0};
  double tickLabelDistance_ = 4.5;
  YGChartText tickLabelText_;
  double divisor_ = 1.0;
};

// The count of decimal digits a value needs, at most 3.
int YGCountDecimals(double value);

class YGChartLinearAxis : public YGChartAxis {
 public:
  explicit YGChartLinearAxis(YGChartPlot* plot) : YGChartAxis(plot) {}
  void Draw(cairo_t* cr, unsigned width, unsigned height) override;
  void DrawOverlay(cairo_t*, unsigned, unsigned) override {}

 private:
  // A mark of the given length at the along-position, on the label side.
  void DrawTick(cairo_t* cr, double position, double length, const YGPen& pen) const;
  // Grid lines across the plot at the values' positions; only a rectangular
  // plot has them. `skipPlotEdges` leaves out lines on the plot's edges.
  void DrawGridLines(cairo_t* cr, const std::vector<double>& values, const YGPen& pen,
                     bool skipPlotEdges) const;
  void DrawTickLabels(cairo_t* cr, unsigned width, unsigned height);
  void DrawTitle(cairo_t* cr, unsigned width, unsigned height);
  // The point `distance` from the axis line on the label side.
  YGPoint Beside(double position, double distance) const;
};
