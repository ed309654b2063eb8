#include "ui/performance/DynoChart.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGChartAxis.h"
#include "nivragfex/YGChartSeries.h"
#include "nivragfex/YGChartSeriesStyle.h"
#include "ui/performance/DynoPull.h"

namespace {

// A figure as a whole number for the axis arithmetic: negative and NaN give
// 0, and the top leaves room for rounding up without wrapping.
unsigned Whole(double value) {
  if (!(value > 0)) return 0;
  return unsigned(std::min(value, 1.0e9));
}

unsigned RoundUp(unsigned value, unsigned step) { return (value + step - 1) / step * step; }

void SetTicks(YGChartAxis& axis, double major, double minor) {
  axis.GetMajorTicks().SetInterval(major);
  axis.GetMinorTicks().SetInterval(minor);
  axis.GetMajorGridLines().SetInterval(major);
  axis.GetTickLabels().SetInterval(major);
}

YGChartLinearAxis* VerticalAxis(YGChartPlot* plot, const char* title, const char* name, double cross, int side) {
  auto* axis = new YGChartLinearAxis(plot);
  axis->GetTitle().SetText(title);
  axis->SetName(name);
  axis->SetOrientation(2);
  axis->SetCrossPosition(cross);
  axis->SetStartPosition(90);
  axis->SetEndPosition(15);
  axis->SetLabelSide(side);
  axis->SetTickLabelDistance(8);
  axis->SetRangeMinimum(0);
  axis->SetRangeMaximum(500);
  SetTicks(*axis, 50, 25);
  return axis;
}

YGChartSeriesStyle* SeriesStyle(YGChartPlot* plot, DynoPull& pull, const char* name, const YGColor& line,
                                const YGColor& fill, const char* label) {
  auto* series = new YGChartLineSeries(plot, &pull);
  auto* style = new YGChartSeriesStyle;
  style->SetName(name);
  style->GetLinePen().SetColor(line);
  style->GetFillBrush().SetColor(fill);
  style->SetLegendName("L1");
  style->SetLegendLabel(label);
  series->AddStyle(style);
  series->SetYAxisName(name);
  series->SetLineMode(YGChartLineSeries::kLineModeSmooth);
  plot->AddSeries(series);
  return style;
}

YGChartLegend* Legend(const char* name, double x, double y, double width, double height, int columns, int rows) {
  auto* legend = new YGChartLegend;
  legend->SetName(name);
  legend->SetX(x);
  legend->SetY(y);
  legend->SetWidth(width);
  legend->SetHeight(height);
  legend->SetColumnCount(columns);
  legend->SetRowCount(rows);
  legend->SetCellPadding(0.8);
  YGBrush brush;
  brush.SetColor(YGColor(255, 255, 255, 128));
  legend->SetBrush(brush);
  return legend;
}

void AddTextEntry(YGChartLegend* legend, const std::string& text) {
  auto* entry = new YGChartLegendEntry;
  entry->label = text.c_str();
  legend->AddEntry(entry);
}

}  // namespace

DynoAxisRanges ComputeDynoAxisRanges(double minRpm, double maxRpm, double maxPower, double maxTorque) {
  DynoAxisRanges ranges;
  const unsigned low = Whole(minRpm);
  ranges.rpmMinimum = low - low % 500;
  ranges.rpmMaximum = std::max(RoundUp(Whole(maxRpm), 500), 4000u);
  const unsigned power = std::max(RoundUp(Whole(maxPower), 50), 200u);
  const unsigned torque = std::max(RoundUp(Whole(maxTorque), 50), 200u);
  ranges.valueMaximum = std::max(power, torque);
  return ranges;
}

DynoChart::DynoChart(DynoPull& pull, const YGImage& logo) : m_pull(pull) { Setup(logo); }

void DynoChart::Setup(const YGImage& logo) {
  m_chart.SetBackgroundColor(YGColor(255, 255, 255, 255));
  auto* plot = new YGChartXYPlot(&m_chart);
  plot->SetShadow(1);
  YGPen frame;
  frame.SetStyle(YGPen::kStyleSolid);
  frame.SetWidth(0.1);
  plot->SetFramePen(frame);
  plot->SetX(10);
  plot->SetY(15);
  plot->SetWidth(80);
  plot->SetHeight(75);
  m_chart.AddPlot(plot);

  m_rpmAxis = new YGChartLinearAxis(plot);
  m_rpmAxis->SetRangeMinimum(0);
  m_rpmAxis->SetRangeMaximum(6000);
  m_rpmAxis->SetLabelDivisor(1000);
  m_rpmAxis->GetTitle().SetText("Engine Speed (RPM x 1000)");
  SetTicks(*m_rpmAxis, 500, 250);
  m_powerAxis = VerticalAxis(plot, "Power", "HP", 10, 1);
  m_torqueAxis = VerticalAxis(plot, "Torque", "TQ", 90, 2);
  for (YGChartLinearAxis* axis : {m_rpmAxis, m_powerAxis, m_torqueAxis}) {
    axis->GetTickLabelText().GetFont().SetSize(1.5, 1.5);
    axis->GetTitle().GetFont().SetSize(1.5, 1.5);
    axis->GetMinorTickPen().SetStyle(YGPen::kStyleSolid);
    plot->AddAxis(axis);
  }

  m_powerStyle = SeriesStyle(plot, m_pull, "HP", YGColor(255, 0, 0, 255), YGColor(255, 0, 0, 128), "Power");
  m_torqueStyle = SeriesStyle(plot, m_pull, "TQ", YGColor(0, 0, 255, 255), YGColor(0, 0, 255, 128), "Torque");

  m_chart.AddLegend(Legend("L1", 12, 84, 35, 3.5, 2, 1));
  m_maxima = Legend("L2", 55, 81, 34, 7, 1, 2);
  m_maxima->SetAutoEntries(2);
  AddTextEntry(m_maxima, "Max Power: 416.02 @ 5876 RPM");
  AddTextEntry(m_maxima, "Max Torque: 396.78 @ 4230 RPM");
  m_chart.AddLegend(m_maxima);

  auto* image = new YGChartImage;
  image->SetImage(logo);
  image->SetPosition(YGPoint(30, 7.5));
  image->SetSize(YGSize(40, 10));
  m_chart.AddImage(image);
}

void DynoChart::Update(const DynoChartTexts& texts) {
  m_rpmAxis->GetTitle().SetText(texts.rpmTitle.c_str());
  m_powerAxis->GetTitle().SetText(texts.powerTitle.c_str());
  m_torqueAxis->GetTitle().SetText(texts.torqueTitle.c_str());
  m_powerStyle->SetLegendLabel(texts.powerLabel.c_str());
  m_torqueStyle->SetLegendLabel(texts.torqueLabel.c_str());
  m_maxima->RemoveAllEntries();
  AddTextEntry(m_maxima, texts.maxPower);
  AddTextEntry(m_maxima, texts.maxTorque);
  const DynoAxisRanges ranges =
      ComputeDynoAxisRanges(m_pull.GetMinRpm(), m_pull.GetMaxRpm(), m_pull.GetMaxPower(), m_pull.GetMaxTorque());
  m_rpmAxis->SetRangeMinimum(ranges.rpmMinimum);
  m_rpmAxis->SetRangeMaximum(ranges.rpmMaximum);
  for (YGChartLinearAxis* axis : {m_powerAxis, m_torqueAxis}) {
    axis->SetRangeMinimum(0);
    axis->SetRangeMaximum(ranges.valueMaximum);
  }
  UpdateChartTexts(texts);
}

void DynoChart::UpdateChartTexts(const DynoChartTexts& texts) {
  m_chart.RemoveAllTexts();
  const auto add = [this](const std::string& text, double x, double y, int alignment) {
    auto* item = new YGChartText;
    item->SetText(text.c_str());
    item->SetPosition(YGPoint(x, y));
    item->SetHorizontalAlignment(alignment);
    item->GetFont().SetSize(1.5, 1.5);
    m_chart.AddText(item);
    return item;
  };
  const int right = 2;
  add(texts.date, 89.5, 13.5, right);
  add(texts.mass, 89.5, 11.5, right);
  add(texts.finalDriveRatio, 89.5, 9.5, right);
  add(texts.tireSize, 89.5, 7.5, right);
  YGChartText* title = add(texts.title, 62, 8.5, 5);
  title->GetFont().SetSizeMode(YGFont::kSizeModeFitBox);
  title->GetFont().SetSize(5, 20);
  if (!texts.filePath.empty()) add(texts.filePath, 89.5, 5.5, right);
}

void DynoChart::Draw(cairo_t* context, int width, int height) { m_chart.Draw(context, width, height); }
