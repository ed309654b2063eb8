#pragma once
// The map item's settings and its cell arithmetic apart from any window:
// which cell a pair of values falls into, the eight statistics of every
// cell, the text and colour a cell shows, and the axis labels. Plain values,
// so that every rule is tested without a display.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"

// The statistic a cell shows and is coloured by; any other value shows the
// average.
enum MapValueType : int32_t {
  kMapHitCount = 0,
  kMapLastValue = 1,
  kMapAverage = 2,
  kMapMinimum = 3,
  kMapMaximum = 4,
  kMapSpread = 5,  // maximum - minimum
  kMapDeviation = 6,
};

// One axis of the map: its cells, their size and the value range they share.
struct MapAxis {
  int32_t count = 0;
  int32_t size = 0;  // pixels of one cell
  double minimum = 0.0;
  double maximum = 0.0;
  int32_t multiplier = 1;  // the labels show value / multiplier
  std::string labelFormat;
};

struct MapInfo {
  DashboardParameter columnParameter;
  DashboardParameter rowParameter;
  DashboardParameter cellParameter;
  DashboardRect area;
  uint32_t horizontalAlignment = 0;  // 0 left, 1 centred, else right
  uint32_t verticalAlignment = 0;    // 0 top, 2 bottom, else centred
  uint32_t cursorSize = 0;           // pixels
  MapAxis columns;
  MapAxis rows;
  DashboardColour backgroundColour;
  DashboardColour gridTextColour;
  DashboardColour emptyCellColour;
  DashboardColour minimumColour;
  DashboardColour medianColour;
  DashboardColour maximumColour;
  double minimumValue = 0.0;
  double medianValue = 0.0;
  double maximumValue = 0.0;
  int32_t showValueType = kMapAverage;
  std::string cellFormat;

  MapInfo() { SetDefaults(); }
  // 19 columns of 400 from 400 to 8000 labelled in thousands, 20 rows of 5
  // from 0 to 100, green - yellow - red over 0, 15 and 40.
  void SetDefaults();
};

// The counts and sizes a map uses; files keep what they held. Counts beyond
// these would make grids and statistics of billions of cells.
constexpr int32_t kMapMaxCount = 256;
constexpr int32_t kMapMaxCellSize = 1000;
int32_t UsedMapCount(int32_t stored);
int32_t UsedMapCellSize(int32_t stored);

// Reads the "map_info" under the box's element; a missing node leaves info
// as it was.
void ReadMapInfo(YXmlNode boxElement, MapInfo& info);
void WriteMapInfo(YXmlNode boxElement, const MapInfo& info);

// The cell of the axis that value falls into, or -1: truncation toward zero
// puts a value less than one cell below the minimum into cell 0; the
// maximum itself is outside. Equal range ends or no cells place nothing.
int32_t MapAxisIndex(const MapAxis& axis, double value);
// The label of the axis's cell i: the cell's lower bound / multiplier in
// the label format (a multiplier of 0 counts as 1).
std::string MapAxisLabel(const MapAxis& axis, int32_t i);

// Linear in RGB; each channel clamped to 0-255 (not a number gives 0) and
// truncated; always opaque.
DashboardColour BlendMapColour(const DashboardColour& a, const DashboardColour& b, double t);

// The eight statistics of every cell, row-major (column + row x columns).
class MapCells {
 public:
  // Every cell empty: columns x rows cells of used counts.
  void Reset(const MapInfo& info);
  // The settings dialog's preview: the inner cells hit once, their values
  // running from the minimum to the maximum value; the outer ring empty.
  void FillPreviewPattern(const MapInfo& info);
  // Takes value into cell i.
  void Add(size_t i, double value);

  size_t GetCellCount() const { return m_hits.size(); }
  double GetHits(size_t i) const { return m_hits[i]; }
  double GetStatistic(size_t i, int32_t type) const;

  // The shown statistic in the cell format; empty for an empty cell.
  std::string GetText(const MapInfo& info, size_t i) const;
  // The scale's colour of the shown statistic; the empty colour for an
  // empty cell and for hit counts.
  DashboardColour GetColour(const MapInfo& info, size_t i) const;

 private:
  std::vector<double> m_hits;
  std::vector<double> m_last;
  std::vector<double> m_average;
  std::vector<double> m_minimum;
  std::vector<double> m_maximum;
  std::vector<double> m_sum;
  std::vector<double> m_sumOfSquares;
  std::vector<double> m_deviation;
};
