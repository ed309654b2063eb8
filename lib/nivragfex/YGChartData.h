#pragma once
// The data interface of chart series: a source hands out cursors that walk
// the x values of a range and deliver, at each, the y value of the quantity
// a series style names. Implementations come from the library's users.
class YGChartSeriesStyle;

class YGChartDataCursor {
 public:
  YGChartDataCursor(double from, double to, int mode) : from_(from), to_(to), mode_(mode) {}
  virtual ~YGChartDataCursor() = default;
  double GetFrom() const { return from_; }
  double GetTo() const { return to_; }
  int GetMode() const { return mode_; }
  // Positions on the first x of the range; false when there is none.
  virtual bool First(double& x) = 0;
  // Advances to the next x; false at the end.
  virtual bool Next(double& x) = 0;
  // The y value at x of the quantity the style names; false for a gap.
  // The library passes flag 0.
  virtual bool GetValue(double& y, double x, YGChartSeriesStyle* style, int flag) = 0;

 private:
  double from_;
  double to_;
  int mode_;
};

class YGChartDataSource {
 public:
  virtual ~YGChartDataSource() = default;
  // A new cursor over [from, to], owned by the caller. The library passes
  // mode 0.
  virtual YGChartDataCursor* CreateCursor(double from, double to, int mode) = 0;
};
