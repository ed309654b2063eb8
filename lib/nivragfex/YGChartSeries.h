#pragma once
// YGChartSeries: draws the values of a data source inside a plot against an
// x and a y axis found by name, one style per quantity;
// YGChartLineSeries: straight, stepped or smooth lines with gaps.
#include <vector>

#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGChartData.h"
#include "nivragfex/YGChartSeriesStyle.h"
#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGOwnedList.h"

class YGChartAxis;
class YGChartPlot;

class YGChartSeries {
 public:
  // The data source is not owned and must outlive the series.
  YGChartSeries(YGChartPlot* plot, YGChartDataSource* source) : plot_(plot), source_(source) {}
  virtual ~YGChartSeries() = default;
  YGChartSeries(const YGChartSeries&) = delete;
  YGChartSeries& operator=(const YGChartSeries&) = delete;

  YGChartPlot* GetPlot() const { return plot_; }
  YGChartDataSource* GetDataSource() const { return source_; }
  void AddStyle(YGChartSeriesStyle* style) { styles_.Add(style); }
  int GetStyleCount() const { return styles_.GetCount(); }
  YGChartSeriesStyle* GetStyle(int i) const { return styles_.Get(i); }
  void RemoveStyle(int i) { styles_.Remove(i); }
  void RemoveAllStyles() { styles_.RemoveAll(); }
  const YString& GetXAxisName() const { return xAxisName_; }
  const YString& GetYAxisName() const { return yAxisName_; }
  void SetYAxisName(const YString& name) { yAxisName_ = name; }

  // Adds one entry per style to the legend each style names.
  virtual void UpdateLegend() = 0;
  virtual void Draw(cairo_t* cr, unsigned width, unsigned height) = 0;

 private:
  YGChartPlot* plot_;
  YGChartDataSource* source_;
  YGOwnedList<YGChartSeriesStyle> styles_;
  YString xAxisName_{"X0"};
  YString yAxisName_{"Y0"};
};

class YGChartLineSeries : public YGChartSeries {
 public:
  enum LineMode { kLineModeStraight = 0, kLineModeSteps = 1, kLineModeSmooth = 2 };
  YGChartLineSeries(YGChartPlot* plot, YGChartDataSource* source) : YGChartSeries(plot, source) {}

  // 1 steps, 2 smooth curve, other values straight segments.
  int GetLineMode() const { return lineMode_; }
  void SetLineMode(int mode) { lineMode_ = mode; }
  bool GetFill() const { return fill_; }
  double GetSmoothness() const { return smoothness_; }

  void UpdateLegend() override;
  void Draw(cairo_t* cr, unsigned width, unsigned height) override;

  // The runs of consecutive values a style has on the cursor, as positions
  // through the axes; a missing or non-finite value ends a run.
  static std::vector<std::vector<YGPoint>> CollectRuns(YGChartDataCursor& cursor, YGChartSeriesStyle* style,
                                                       const YGChartAxis& xAxis, const YGChartAxis& yAxis);
  // Appends one run's line to the current path in the given mode; nothing
  // for a run of fewer than two points.
  static void AppendRunPath(cairo_t* cr, const std::vector<YGPoint>& run, int mode, double smoothness);

 private:
  void DrawStyleLine(cairo_t* cr, YGChartDataCursor& cursor, YGChartSeriesStyle* style,
                     const YGChartAxis& xAxis, const YGChartAxis& yAxis) const;
  // Fill or shadow under the run's path, then its stroke.
  void FinishSegment(cairo_t* cr, const std::vector<YGPoint>& run, YGChartSeriesStyle* style,
                     const YGChartAxis& yAxis) const;
  void DrawStyleMarkers(cairo_t* cr, unsigned width, unsigned height, YGChartDataCursor& cursor,
                        YGChartSeriesStyle* style, const YGChartAxis& xAxis, const YGChartAxis& yAxis) const;

  int lineMode_ = kLineModeStraight;
  bool fill_ = false;
  double smoothness_ = 0.8;
};
