/*
 * Sorts pairs of values into the cells of a map, gathers statistics per cell and turns them into
 * text and colours; it also loads and stores the map's settings. A caller gets a column and a row
 * from MapAxisIndex, combines them as column + row x columns, and passes that index to Add, after
 * which GetText and GetColour read the cell. MapCells keeps parallel arrays whose length Reset
 * sets, so Reset must come first and again when a count changes. Reading and writing of settings
 * share name tables, which keeps both directions in step.
 */
#include "dashboard-model/MapRules.h"

#include <algorithm>
#include <cmath>

#include "dashboard-model/DashboardNodes.h"
#include "foundation/YFormatValue.h"
#include "foundation/YXmlFunctions.h"

namespace {

const char kMapInfoElement[] = "map_info";

// Hits beyond this move the average by 1/100 of their distance.
const double kAverageWeightCount = 100.0;

// Ties a node name to the member it fills. ReadMapInfo and WriteMapInfo both loop over the table,
// so a new colour needs one row here, while a changed name no longer finds the colour in files
// already stored.
struct ColourNode {
  const char* name;
  DashboardColour MapInfo::*colour;
};
const ColourNode kColourNodes[] = {
    {"background_color", &MapInfo::backgroundColour},  {"grid_text_color", &MapInfo::gridTextColour},
    {"empty_cell_color", &MapInfo::emptyCellColour},   {"minimum_value_color", &MapInfo::minimumColour},
    {"median_value_color", &MapInfo::medianColour},    {"maximum_color", &MapInfo::maximumColour},
};

struct ParameterNode {
  const char* name;
  DashboardParameter MapInfo::*parameter;
};
const ParameterNode kParameterNodes[] = {
    {"column_pid", &MapInfo::columnParameter},
    {"row_pid", &MapInfo::rowParameter},
    {"cell_value_pid", &MapInfo::cellParameter},
};

struct AxisNode {
  const char* prefix;
  MapAxis MapInfo::*axis;
};
// The prefix is joined to each leaf name by Child, so the column axis is stored as "column_count",
// "column_size" and so on.
const AxisNode kAxisNodes[] = {{"column", &MapInfo::columns}, {"row", &MapInfo::rows}};

std::string Child(const char* prefix, const char* name) { return std::string(prefix) + "_" + name; }

// Signed fields travel as uint32_t and are cast back, so -1 is handed over as 4294967295 and
// returns as -1. Nothing is clamped here; UsedMapCount limits the count where it is used.
void ReadAxis(YXmlNode node, const char* prefix, MapAxis& axis) {
  axis.count = int32_t(YXmlGetChildUint32(node, Child(prefix, "count").c_str()));
  axis.size = int32_t(YXmlGetChildUint32(node, Child(prefix, "size").c_str()));
  axis.minimum = YXmlGetChildDouble(node, Child(prefix, "minimum_range").c_str());
  axis.maximum = YXmlGetChildDouble(node, Child(prefix, "maximum_range").c_str());
  axis.multiplier = int32_t(YXmlGetChildUint32(node, Child(prefix, "multiplier").c_str()));
  axis.labelFormat = YXmlGetChildText(node, Child(prefix, "label_format_string").c_str());
}

// Has to use the same leaf names as ReadAxis. The count goes out as held, not as limited, so
// loading and saving does not alter it.
void WriteAxis(YXmlNode node, const char* prefix, const MapAxis& axis) {
  YXmlSetChildUint32(node, Child(prefix, "count").c_str(), uint32_t(axis.count));
  YXmlSetChildUint32(node, Child(prefix, "size").c_str(), uint32_t(axis.size));
  YXmlSetChildDouble(node, Child(prefix, "minimum_range").c_str(), axis.minimum);
  YXmlSetChildDouble(node, Child(prefix, "maximum_range").c_str(), axis.maximum);
  YXmlSetChildUint32(node, Child(prefix, "multiplier").c_str(), uint32_t(axis.multiplier));
  YXmlSetChildText(node, Child(prefix, "label_format_string").c_str(), axis.labelFormat.c_str());
}

}  // namespace

void MapInfo::SetDefaults() {
  columnParameter = DashboardParameter();
  rowParameter = DashboardParameter();
  cellParameter = DashboardParameter();
  area = {50, 50, 400, 400};
  horizontalAlignment = 2;
  verticalAlignment = 1;
  cursorSize = 1;
  // Filled by position, so the order must match the fields of MapAxis: count, cell size, minimum,
  // maximum, multiplier, label format. Swapping two numeric fields there would still compile.
  columns = {19, 25, 400.0, 8000.0, 1000, "%1.1f"};
  rows = {20, 15, 0.0, 100.0, 1, "%g"};
  backgroundColour = Rgb(255, 255, 255);
  gridTextColour = Rgb(0, 0, 0);
  emptyCellColour = Rgb(255, 255, 255);
  minimumColour = Rgb(0, 255, 0);
  medianColour = Rgb(255, 255, 0);
  maximumColour = Rgb(255, 0, 0);
  minimumValue = 0.0;
  medianValue = 15.0;
  maximumValue = 40.0;
  showValueType = kMapAverage;
  cellFormat = "%1.1f";
}

int32_t UsedMapCount(int32_t stored) { return std::clamp(stored, 0, kMapMaxCount); }

int32_t UsedMapCellSize(int32_t stored) { return std::clamp(stored, 0, kMapMaxCellSize); }

void ReadMapInfo(YXmlNode boxElement, MapInfo& info) {
  const YXmlNode node = YXmlFindChild(boxElement, kMapInfoElement);
  // Returning before the first assignment leaves the settings untouched as a whole.
  if (!node) return;
  for (const ParameterNode& p : kParameterNodes) ReadDashboardParameter(YXmlFindChild(node, p.name), info.*p.parameter);
  ReadRect(YXmlFindChild(node, "area"), info.area);
  info.horizontalAlignment = YXmlGetChildUint32(node, "horizontal_alignment");
  info.verticalAlignment = YXmlGetChildUint32(node, "vertical_alignment");
  info.cursorSize = YXmlGetChildUint32(node, "cursor_size");
  for (const AxisNode& a : kAxisNodes) ReadAxis(node, a.prefix, info.*a.axis);
  for (const ColourNode& c : kColourNodes) ReadColorRgb(YXmlFindChild(node, c.name), info.*c.colour);
  info.minimumValue = YXmlGetChildDouble(node, "minimum_value");
  info.medianValue = YXmlGetChildDouble(node, "median_value");
  info.maximumValue = YXmlGetChildDouble(node, "maximum_value");
  info.showValueType = int32_t(YXmlGetChildUint32(node, "show_value_type"));
  info.cellFormat = YXmlGetChildText(node, "cell_value_format_string");
}

void WriteMapInfo(YXmlNode boxElement, const MapInfo& info) {
  // The nested nodes below are added without looking for existing ones, which relies on this node
  // starting out empty; otherwise they would stand twice.
  const YXmlNode node = ReplaceChild(boxElement, kMapInfoElement);
  if (!node) return;
  for (const ParameterNode& p : kParameterNodes) WriteDashboardParameter(YXmlAddChild(node, p.name), info.*p.parameter);
  WriteRect(YXmlAddChild(node, "area"), info.area);
  YXmlSetChildUint32(node, "horizontal_alignment", info.horizontalAlignment);
  YXmlSetChildUint32(node, "vertical_alignment", info.verticalAlignment);
  YXmlSetChildUint32(node, "cursor_size", info.cursorSize);
  for (const AxisNode& a : kAxisNodes) WriteAxis(node, a.prefix, info.*a.axis);
  for (const ColourNode& c : kColourNodes) WriteColorRgb(YXmlAddChild(node, c.name), info.*c.colour);
  YXmlSetChildDouble(node, "minimum_value", info.minimumValue);
  YXmlSetChildDouble(node, "median_value", info.medianValue);
  YXmlSetChildDouble(node, "maximum_value", info.maximumValue);
  YXmlSetChildUint32(node, "show_value_type", uint32_t(info.showValueType));
  YXmlSetChildText(node, "cell_value_format_string", info.cellFormat.c_str());
}

int32_t MapAxisIndex(const MapAxis& axis, double value) {
  const int32_t count = UsedMapCount(axis.count);
  // For 19 columns from 400 to 8000, a value of 1000 gives 1.5 and so cell 1, 100 gives -0.75 and
  // so cell 0, and 8000 gives 19, which is outside.
  const double position = (value - axis.minimum) / (axis.maximum - axis.minimum) * count;
  // Compared as doubles first: not a number, infinities and huge quotients
  // never reach the conversion.
  if (!(position > -1.0 && position < count)) return -1;
  return int32_t(std::trunc(position));
}

std::string MapAxisLabel(const MapAxis& axis, int32_t i) {
  const int32_t count = UsedMapCount(axis.count);
  const double multiplier = axis.multiplier == 0 ? 1.0 : double(axis.multiplier);
  // Cell 1 of 19 columns from 400 to 8000 starts at 800, which a multiplier of 1000 turns into
  // 0.8. The index is not checked, and i equal to count gives the axis maximum.
  const double bound = (axis.maximum - axis.minimum) * i / count + axis.minimum;
  return YFormatValue(axis.labelFormat.c_str(), bound / multiplier);
}

DashboardColour BlendMapColour(const DashboardColour& a, const DashboardColour& b, double t) {
  const auto channel = [t](uint8_t from, uint8_t to) {
    const double x = (1.0 - t) * from + t * to;
    // Both limits are tested before the cast, because converting a double outside the target's
    // range is undefined. Halfway between 0 and 255 is 127.5, which becomes 127.
    if (x > 255.0) return uint8_t(255);
    if (!(x >= 0.0)) return uint8_t(0);
    return uint8_t(std::trunc(x));
  };
  return Rgb(channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
}

// Sizes all arrays alike, which lets the other methods check an index against m_hits alone. A new
// column count also gives the same index another place on the map, so old contents cannot be
// carried over.
void MapCells::Reset(const MapInfo& info) {
  const size_t cells = size_t(UsedMapCount(info.columns.count)) * size_t(UsedMapCount(info.rows.count));
  for (std::vector<double>* statistic :
       {&m_hits, &m_last, &m_average, &m_minimum, &m_maximum, &m_sum, &m_sumOfSquares, &m_deviation})
    statistic->assign(cells, 0.0);
}

// Writes without a bounds check and leaves the outer ring alone, so Reset with the same counts
// must come directly before. With fewer than three rows or columns there is no inner cell and
// nothing is written.
void MapCells::FillPreviewPattern(const MapInfo& info) {
  const int32_t columns = UsedMapCount(info.columns.count);
  const int32_t rows = UsedMapCount(info.rows.count);
  const double cells = double(columns) * rows;
  for (int32_t r = 1; r < rows - 1; ++r)
    for (int32_t c = 1; c < columns - 1; ++c) {
      const size_t i = size_t(c) + size_t(r) * size_t(columns);
      // With the default 19 x 20 cells and values 0 to 40, the first inner cell has index 20 and
      // gets about 2.1, the last has index 359 and gets about 37.8.
      const double value = info.minimumValue + double(i) / cells * (info.maximumValue - info.minimumValue);
      m_hits[i] = 1.0;
      // The deviation gets the value too, so its preview shows the same gradient, while the spread
      // comes out as 0. The sums are no real sums, so Reset is needed before Add takes measured
      // values.
      for (std::vector<double>* statistic :
           {&m_last, &m_average, &m_minimum, &m_maximum, &m_sum, &m_sumOfSquares, &m_deviation})
        (*statistic)[i] = value;
    }
}

void MapCells::Add(size_t i, double value) {
  // Catches only indices past the end. An axis index of -1 must be sorted out before combining:
  // column -1 in row 2 of 19 columns gives 37, the last cell of row 1.
  if (i >= m_hits.size()) return;
  m_last[i] = value;
  // The zeros left by Reset are not measurements, so the first hit sets both extremes. This has to
  // happen before the hit count goes up.
  if (m_hits[i] == 0 || value < m_minimum[i]) m_minimum[i] = value;
  if (m_hits[i] == 0 || value > m_maximum[i]) m_maximum[i] = value;
  m_hits[i] += 1.0;
  // Up to 100 hits this is the plain mean: 10 then 20 gives 15. After that each value weighs
  // 1/100, so an average of 50 hit by 150 moves to 51 and keeps following recent values.
  const double n = std::min(m_hits[i], kAverageWeightCount);
  m_average[i] = ((n - 1.0) * m_average[i] + value) / n;
  // Unlike the average, the deviation weighs all hits since Reset equally. Values 10 and 20 give
  // sums 30 and 500, variance (500 - 450) / 2 = 25 and deviation 5.
  m_sum[i] += value;
  m_sumOfSquares[i] += value * value;
  // Rounding can leave the variance slightly below 0 for equal values.
  const double variance = (m_sumOfSquares[i] - m_sum[i] * m_sum[i] / m_hits[i]) / m_hits[i];
  m_deviation[i] = variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// Does not check i; GetText and GetColour do so before calling, and other callers must too. The
// spread is worked out on demand from the two extremes.
double MapCells::GetStatistic(size_t i, int32_t type) const {
  switch (type) {
    case kMapHitCount:
      return m_hits[i];
    case kMapLastValue:
      return m_last[i];
    case kMapMinimum:
      return m_minimum[i];
    case kMapMaximum:
      return m_maximum[i];
    case kMapSpread:
      return m_maximum[i] - m_minimum[i];
    case kMapDeviation:
      return m_deviation[i];
    default:
      return m_average[i];
  }
}

std::string MapCells::GetText(const MapInfo& info, size_t i) const {
  // The bounds test must stand first, as it guards the access to m_hits. A hit count is a double
  // like the rest, so "%1.1f" shows three hits as 3.0.
  if (i >= m_hits.size() || m_hits[i] == 0) return std::string();
  return YFormatValue(info.cellFormat.c_str(), GetStatistic(i, info.showValueType));
}

DashboardColour MapCells::GetColour(const MapInfo& info, size_t i) const {
  if (i >= m_hits.size() || m_hits[i] == 0 || info.showValueType == kMapHitCount) return info.emptyCellColour;
  double v = GetStatistic(i, info.showValueType);
  // Values off the scale take its end colours: on the default scale 60 is treated as 40 and shown
  // red.
  if (v < info.minimumValue) v = info.minimumValue;
  if (v > info.maximumValue) v = info.maximumValue;
  // A side of the scale without width has only the median colour.
  if (v >= info.medianValue) {
    const double width = info.maximumValue - info.medianValue;
    if (width == 0.0) return info.medianColour;
    return BlendMapColour(info.medianColour, info.maximumColour, (v - info.medianValue) / width);
  }
  const double width = info.medianValue - info.minimumValue;
  if (width == 0.0) return info.medianColour;
  // Below the median the share counts from the minimum: 7.5 on a scale from 0 to 15 is halfway
  // from green to yellow, giving (127, 255, 0).
  return BlendMapColour(info.minimumColour, info.medianColour, (v - info.minimumValue) / width);
}
