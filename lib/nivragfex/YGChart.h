#pragma once
// YGChart: plots, legends, free images and free texts over a plain
// background, drawn in a percent space (0..100 across the target, y down)
// on a back buffer and copied to the caller's context in one paint.
#include <cairo.h>

#include "foundation/YString.h"
#include "nivragfex/YGChartBackBuffer.h"
#include "nivragfex/YGChartImage.h"
#include "nivragfex/YGChartLegend.h"
#include "nivragfex/YGChartPlot.h"
#include "nivragfex/YGChartText.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGOwnedList.h"

class YGChart {
 public:
  YGChart() = default;
  virtual ~YGChart();
  YGChart(const YGChart&) = delete;
  YGChart& operator=(const YGChart&) = delete;

  void AddPlot(YGChartPlot* plot) { plots_.Add(plot); }
  int GetPlotCount() const { return plots_.GetCount(); }
  YGChartPlot* GetPlot(int i) const { return plots_.Get(i); }
  void RemovePlot(int i) { plots_.Remove(i); }
  void RemoveAllPlots() { plots_.RemoveAll(); }

  void AddLegend(YGChartLegend* legend) { legends_.Add(legend); }
  int GetLegendCount() const { return legends_.GetCount(); }
  YGChartLegend* GetLegend(int i) const { return legends_.Get(i); }
  void RemoveLegend(int i) { legends_.Remove(i); }
  void RemoveAllLegends() { legends_.RemoveAll(); }
  // Ignoring case; null when none matches.
  YGChartLegend* FindLegend(const YString& name) const { return legends_.FindByName(name); }

  void AddImage(YGChartImage* image) { images_.Add(image); }
  int GetImageCount() const { return images_.GetCount(); }
  YGChartImage* GetImage(int i) const { return images_.Get(i); }
  void RemoveImage(int i) { images_.Remove(i); }
  void RemoveAllImages() { images_.RemoveAll(); }

  void AddText(YGChartText* text) { texts_.Add(text); }
  int GetTextCount() const { return texts_.GetCount(); }
  YGChartText* GetText(int i) const { return texts_.Get(i); }
  void RemoveText(int i) { texts_.Remove(i); }
  void RemoveAllTexts() { texts_.RemoveAll(); }

  // Painted opaque: the alpha is ignored.
  void SetBackgroundColor(const YGColor& color) { background_ = color; }
  const YGChartBackBuffer& GetBackBuffer() const { return backBuffer_; }

  // Empties the automatic legends and lets every series refill them.
  void UpdateLegends();
  // Draws everything onto the target, whose drawable area is width × height
  // device pixels from its device origin; a size of zero or less draws
  // nothing.
  void Draw(cairo_t* target, int width, int height);

 private:
  YGOwnedList<YGChartPlot> plots_;
  YGOwnedList<YGChartLegend> legends_;
  YGOwnedList<YGChartImage> images_;
  YGOwnedList<YGChartText> texts_;
  YGChartBackBuffer backBuffer_;
  YGColor background_{226, 230, 238, 255};
};
