#pragma once
// The dyno chart: power and torque of a pull over engine speed, each against
// its own vertical axis on one shared scale, with the header block, the
// curve legend, the maxima legend and the logo. It draws on any cairo
// context: the tab's panel, an exported image, a printed page. The texts
// come translated from the tab; no wxWidgets here.
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "nivragfex/YGChart.h"
#include "nivragfex/YGImage.h"

class DynoPull;
class YGChartLinearAxis;
class YGChartSeriesStyle;

// Axis ends of a drawing, whole numbers.
struct DynoAxisRanges {
  unsigned rpmMinimum = 0;
  unsigned rpmMaximum = 4000;
  unsigned valueMaximum = 200;  // power and torque share it
};
// Lowest engine speed down and highest up to a multiple of 500 (at least
// 4000), both maxima up to a multiple of 50 (at least 200), the larger for
// both vertical axes. Values below 0, too large or not numbers are clamped
// before they become whole numbers.
DynoAxisRanges ComputeDynoAxisRanges(double minRpm, double maxRpm, double maxPower, double maxTorque);

// What the chart writes, already in the user's language.
struct DynoChartTexts {
  std::string rpmTitle;     // "Engine Speed (RPM x 1000)"
  std::string powerTitle;   // "Power"
  std::string torqueTitle;  // "Torque"
  std::string powerLabel;   // "Power (HP)" or "Power (Kw)"
  std::string torqueLabel;  // "Torque (lb-ft)" or "Torque (Nm)"
  std::string maxPower;     // "Max Power: ... @ ... RPM"
  std::string maxTorque;
  std::string date;
  std::string mass;
  std::string finalDriveRatio;
  std::string tireSize;
  std::string title;     // "<product> Dyno"
  std::string filePath;  // empty for a pull never saved or loaded
};

class DynoChart {
 public:
  // The chart over the pull (which must outlive it), with the logo.
  DynoChart(DynoPull& pull, const YGImage& logo);
  DynoChart(const DynoChart&) = delete;
  DynoChart& operator=(const DynoChart&) = delete;

  // Brings labels, maxima legend, axis ranges and header up to date with the
  // pull in its current unit.
  void Update(const DynoChartTexts& texts);
  // Draws into width × height device pixels from the context's origin, the
  // header laid out for that size first.
  void Draw(cairo_t* context, int width, int height);

  YGChart& GetChart() { return m_chart; }
  YGChartLinearAxis* GetRpmAxis() const { return m_rpmAxis; }
  YGChartLinearAxis* GetPowerAxis() const { return m_powerAxis; }
  YGChartLinearAxis* GetTorqueAxis() const { return m_torqueAxis; }
  YGChartLegend* GetMaximaLegend() const { return m_maxima; }
  YGChartSeriesStyle* GetPowerStyle() const { return m_powerStyle; }
  YGChartSeriesStyle* GetTorqueStyle() const { return m_torqueStyle; }

 private:
  void Setup(const YGImage& logo);
  void UpdateChartTexts(const DynoChartTexts& texts);
  // Places the header's texts by their measured sizes at the drawing's size
  // so that none runs into another or into the logo: the title between the
  // logo and the column of texts beside it, below the file's row, and the
  // file's path shortened from its start where it is too long.
  void LayOutHeader(int width, int height);
  // Where the header's texts go at a size, and what they were measured for.
  struct HeaderLayout {
    int width = 0, height = 0;
    std::vector<std::string> texts;  // the path, then the column's texts
    std::string path;                // the path as shown
    YGPoint titleCentre;
    double titleWidth = 0;
  };
  HeaderLayout MeasureHeader(int width, int height);

  DynoPull& m_pull;
  YGChart m_chart;
  YGChartLinearAxis* m_rpmAxis = nullptr;
  YGChartLinearAxis* m_powerAxis = nullptr;
  YGChartLinearAxis* m_torqueAxis = nullptr;
  YGChartLegend* m_maxima = nullptr;
  YGChartSeriesStyle* m_powerStyle = nullptr;
  YGChartSeriesStyle* m_torqueStyle = nullptr;
  // The header's texts, owned by the chart.
  std::vector<YGChartText*> m_column;
  YGChartText* m_title = nullptr;
  YGChartText* m_path = nullptr;
  std::string m_filePath;
  HeaderLayout m_header;
};
