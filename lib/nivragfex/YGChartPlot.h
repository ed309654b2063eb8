#pragma once
// YGChartPlot: the abstract plot of a chart, owning its axes and series;
// YGChartXYPlot: the rectangular plot with background, frame and shadow.
#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGChartAxis.h"
#include "nivragfex/YGChartSeries.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGOwnedList.h"
#include "nivragfex/YGPen.h"

class YGChart;

class YGChartPlot {
 public:
  explicit YGChartPlot(YGChart* chart) : chart_(chart) {}
  virtual ~YGChartPlot();
  YGChartPlot(const YGChartPlot&) = delete;
  YGChartPlot& operator=(const YGChartPlot&) = delete;

  YGChart* GetChart() const { return chart_; }

  void AddAxis(YGChartAxis* axis) { axes_.Add(axis); }
  int GetAxisCount() const { return axes_.GetCount(); }
  YGChartAxis* GetAxis(int i) const { return axes_.Get(i); }
  void RemoveAxis(int i) { axes_.Remove(i); }
  void RemoveAllAxes() { axes_.RemoveAll(); }
  // Ignoring case; null when none matches.
  YGChartAxis* FindAxis(const YString& name) const { return axes_.FindByName(name); }

  void AddSeries(YGChartSeries* series) { series_.Add(series); }
  int GetSeriesCount() const { return series_.GetCount(); }
  YGChartSeries* GetSeries(int i) const { return series_.Get(i); }
  void RemoveSeries(int i) { series_.Remove(i); }
  void RemoveAllSeries() { series_.RemoveAll(); }

  // Each series adds its entries to the legends its styles name.
  void UpdateLegends();

  // Restricts drawing to the plot area.
  virtual void Clip(cairo_t* cr) = 0;
  // width and height are the target's pixel size.
  virtual void Draw(cairo_t* cr, unsigned width, unsigned height) = 0;
  // Drawn after every plot's Draw.
  virtual void DrawOverlay(cairo_t* cr, unsigned width, unsigned height) = 0;
  virtual void DrawAxes(cairo_t* cr, unsigned width, unsigned height);
  virtual void DrawAxesOverlay(cairo_t* cr, unsigned width, unsigned height);
  virtual void DrawSeries(cairo_t* cr, unsigned width, unsigned height);

 private:
  YGChart* chart_;
  YGOwnedList<YGChartAxis> axes_;
  YGOwnedList<YGChartSeries> series_;
};

class YGChartXYPlot : public YGChartPlot {
 public:
  explicit YGChartXYPlot(YGChart* chart);

  double GetX() const { return x_; }
  double GetY() const { return y_; }
  double GetWidth() const { return width_; }
  double GetHeight() const { return height_; }
  void SetX(double x) { x_ = x; }
  void SetY(double y) { y_ = y; }
  void SetWidth(double width) { width_ = width; }
  void SetHeight(double height) { height_ = height; }
  const YGPen& GetFramePen() const { return framePen_; }
  void SetFramePen(const YGPen& pen) { framePen_ = pen; }
  // Non-zero: a shadow strip along the bottom and the right edge.
  void SetShadow(int shadow) { shadow_ = shadow; }

  void Clip(cairo_t* cr) override;
  void Draw(cairo_t* cr, unsigned width, unsigned height) override;
  void DrawOverlay(cairo_t*, unsigned, unsigned) override {}

 private:
  double x_ = 10.0;
  double y_ = 10.0;
  double width_ = 80.0;
  double height_ = 80.0;
  YGBrush brush_;
  YGPen framePen_;
  int shadow_ = 0;
  double shadowOffset_ = 0.5;
  YGColor shadowColor_{0, 0, 0, 96};
};

// Fills the bottom and right shadow strips of a box, offset by `offset`.
void YGFillBoxShadow(cairo_t* cr, double x, double y, double width, double height, double offset,
                     const YGColor& color);
