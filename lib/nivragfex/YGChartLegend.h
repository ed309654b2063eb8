#pragma once
// YGChartLegend: a framed box on a chart divided into a grid of cells, each
// showing one entry: a swatch drawn with a series style and a label.
// YGChartLegendEntry is one row of it.
#include <functional>
#include <vector>

#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGBrush.h"
#include "nivragfex/YGChartObject.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGGeometry.h"
#include "nivragfex/YGOwnedList.h"
#include "nivragfex/YGPen.h"

class YGChartSeriesStyle;

struct YGChartLegendEntry {
  enum SwatchKind { kSwatchLine = 1, kSwatchBox = 2 };
  // When false the label takes the whole cell.
  bool swatchShown = false;
  // kSwatchBox, any other value a line.
  int swatchKind = kSwatchLine;
  // Not owned; read only when the swatch is shown.
  YGChartSeriesStyle* style = nullptr;
  YString label;
};

// Where one entry is drawn, in chart percent.
struct YGChartLegendCell {
  YGRect cell;
  YGRect swatch;
  YGRect label;
};

class YGChartLegend : public YGChartObject {
 public:
  YGChartLegend();
  virtual ~YGChartLegend() = default;
  YGChartLegend(const YGChartLegend&) = delete;
  YGChartLegend& operator=(const YGChartLegend&) = delete;

  void AddEntry(YGChartLegendEntry* entry) { entries_.Add(entry); }
  int GetEntryCount() const { return entries_.GetCount(); }
  YGChartLegendEntry* GetEntry(int i) const { return entries_.Get(i); }
  void RemoveEntry(int i) { entries_.Remove(i); }
  void RemoveAllEntries() { entries_.RemoveAll(); }

  // 1: emptied by the chart and refilled by the series at every draw.
  int GetAutoEntries() const { return autoEntries_; }
  void SetAutoEntries(int autoEntries) { autoEntries_ = autoEntries; }
  int GetRowCount() const { return rows_; }
  void SetRowCount(int rows) { rows_ = rows; }
  int GetColumnCount() const { return columns_; }
  void SetColumnCount(int columns) { columns_ = columns; }
  double GetCellPadding() const { return inset_; }
  void SetCellPadding(double inset) { inset_ = inset; }
  double GetX() const { return x_; }
  void SetX(double x) { x_ = x; }
  double GetY() const { return y_; }
  void SetY(double y) { y_ = y; }
  double GetWidth() const { return width_; }
  void SetWidth(double width) { width_ = width; }
  double GetHeight() const { return height_; }
  void SetHeight(double height) { height_ = height; }
  YGBrush GetBrush() const { return brush_; }
  void SetBrush(const YGBrush& brush) { brush_ = brush; }

  // The cells of the entries shown, filled down the first column, then the
  // next; none without rows or columns.
  std::vector<YGChartLegendCell> Layout() const;

  virtual void Draw(cairo_t* cr, unsigned width, unsigned height);
  virtual void DrawBox(cairo_t* cr, unsigned width, unsigned height);
  virtual void DrawSwatch(cairo_t* cr, unsigned width, unsigned height, const YGRect& rect,
                          const YGChartLegendEntry& entry);

 private:
  YGOwnedList<YGChartLegendEntry> entries_;
  int autoEntries_ = 1;
  int rows_ = 5;
  int columns_ = 1;
  double inset_ = 0.5;
  double x_ = 75.0;
  double y_ = 5.0;
  double width_ = 20.0;
  double height_ = 15.0;
  YGBrush brush_;
  YGPen framePen_;
  int shadow_ = 1;
  double shadowOffset_ = 0.5;
  YGColor shadowColor_{0, 0, 0, 96};
};

// The label itself when it fits `width` by the measure, else its longest
// prefix followed by "..." that fits, down to its first character followed
// by "..."; a label of one character is never shortened.
YString YGFitLabel(const YString& label, double width, const std::function<double(const YString&)>& measure);
