/*
 * Builds the dyno drawing once, then refreshes and lays it out as often as it is painted. The
 * constructor hands the pull to two line series and adds axes, legends and logo to the chart,
 * keeping pointers to the parts that change later. Update rewrites labels, maxima and axis ends
 * from the pull and makes the header texts anew; Draw places those texts for the requested size
 * and lets the chart paint. Update has to run before Draw, because the title and the column exist
 * only after it. The last layout is kept with its size and texts, so an unchanged repaint measures
 * nothing.
 */
#include "ui/performance/DynoChart.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGChartAxis.h"
#include "nivragfex/YGChartSeries.h"
#include "nivragfex/YGChartSeriesStyle.h"
#include "ui/performance/DynoPull.h"

namespace {

// The header's places in the chart's percent space: the right edge of the
// column of texts, the title's box and centre, the file's row, the logo's
// right edge, and the room kept between them.
constexpr double kColumnRight = 89.5;
constexpr double kTitleCentre = 62;
// With the height of 5 below, the title's box spans 6 to 11 until a file's row pushes it down.
constexpr double kTitleMiddle = 8.5;
constexpr double kTitleWidth = 20;
constexpr double kTitleHeight = 5;
constexpr double kPathMiddle = 5.5;
constexpr double kLogoRight = 50;
constexpr double kHeaderGap = 1;

// A figure as a whole number for the axis arithmetic: negative and NaN give
// 0, and the top leaves room for rounding up without wrapping.
unsigned Whole(double value) {
  // The negated comparison catches NaN as well, since comparing with NaN is false; a plain value
  // <= 0 would let it through to a cast that is undefined for it.
  if (!(value > 0)) return 0;
  return unsigned(std::min(value, 1.0e9));
}

// Adding step - 1 before the integer division rounds up: 5876 by 500 gives 6375 / 500 = 12, so
// 6000, while an exact 6000 and 0 stay as they are. step must not be 0.
unsigned RoundUp(unsigned value, unsigned step) { return (value + step - 1) / step * step; }

void SetTicks(YGChartAxis& axis, double major, double minor) {
  axis.GetMajorTicks().SetInterval(major);
  axis.GetMinorTicks().SetInterval(minor);
  axis.GetMajorGridLines().SetInterval(major);
  axis.GetTickLabels().SetInterval(major);
}

// The axis runs from 90 up to 15, the bottom and top edges of the plot in Setup (15 plus 75), so
// zero lies at the bottom. Moving the plot means moving these ends too. The range of 0 to 500
// holds until the first Update.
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

// name both names the style and picks the vertical axis, so it has to equal a name given to
// VerticalAxis. "L1" likewise ties the label to the curve legend made in Setup. The caller keeps
// the returned style to relabel it when the unit changes.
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

// A pull from 1730 to 5876 RPM with maxima of 416.02 and 396.78 gets 1500 to 6000 RPM, and 450 for
// both vertical axes (450 for power, 400 for torque). With all four at 0 the lower limits apply: 0
// to 4000 RPM and 200.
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
  // The width comes out as 40; centred on 30, the logo ends at kLogoRight, so a change of that
  // constant has to move the position above as well.
  image->SetSize(YGSize(kLogoRight - 10, 10));
  m_chart.AddImage(image);
}

// The pull must already be in the unit the texts name, because the maxima that set the axis ends
// are read from it here; DynoFrame::DrawChart calls SetMetric first.
void DynoChart::Update(const DynoChartTexts& texts) {
  m_rpmAxis->GetTitle().SetText(texts.rpmTitle.c_str());
  m_powerAxis->GetTitle().SetText(texts.powerTitle.c_str());
  m_torqueAxis->GetTitle().SetText(texts.torqueTitle.c_str());
  m_powerStyle->SetLegendLabel(texts.powerLabel.c_str());
  m_torqueStyle->SetLegendLabel(texts.torqueLabel.c_str());
  // Without this, each repaint would add two more rows to a legend laid out for two.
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

// The chart owns the texts, so removing them ends the use of the old pointers in m_column, m_title
// and m_path. All three are set again before this returns.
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
  m_column = {add(texts.date, kColumnRight, 13.5, right), add(texts.mass, kColumnRight, 11.5, right),
              add(texts.finalDriveRatio, kColumnRight, 9.5, right), add(texts.tireSize, kColumnRight, 7.5, right)};
  m_title = add(texts.title, kTitleCentre, kTitleMiddle, 5);
  m_title->GetFont().SetSizeMode(YGFont::kSizeModeFitBox);
  m_title->GetFont().SetSize(kTitleHeight, kTitleWidth);
  m_filePath = texts.filePath;
  m_path = m_filePath.empty() ? nullptr : add(m_filePath, kColumnRight, kPathMiddle, right);
}

void DynoChart::LayOutHeader(int width, int height) {
  if (!m_title || width <= 0 || height <= 0) return;
  // The layout depends only on the drawing's size and the measured texts:
  // a paint at the same size with the same texts takes the last one as it
  // is, without measuring again.
  std::vector<std::string> measured{m_filePath};
  // The title's text is left out of the comparison because it has no part in the layout: its box
  // follows from the constants, the path and the column alone.
  for (YGChartText* text : m_column) measured.push_back(text->GetText().c_str());
  if (width != m_header.width || height != m_header.height || measured != m_header.texts) {
    m_header = MeasureHeader(width, height);
    m_header.texts = std::move(measured);
  }
  // Applied even when the layout is reused: Update has made new text items, which hold the full
  // path and the unadjusted title box.
  if (m_path) m_path->SetText(m_header.path.c_str());
  m_title->SetPosition(m_header.titleCentre);
  m_title->GetFont().SetSize(kTitleHeight, m_header.titleWidth);
}

DynoChart::HeaderLayout DynoChart::MeasureHeader(int width, int height) {
  HeaderLayout layout;
  layout.width = width;
  layout.height = height;
  // Text sizes depend on the drawing's shape: measured as the chart draws,
  // in its percent space.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* context = cairo_create(surface);
  // One unit is a hundredth of the drawing each way, at 800 by 600 pixels 8 by 6. Nothing is
  // drawn, so a surface of one pixel is enough to measure on.
  cairo_scale(context, width * 0.01, height * 0.01);
  const auto measure = [&](YGChartText* text) { return text->Measure(context, unsigned(width), unsigned(height)); };
  // The file's row, above the title, reaches left no further than the
  // logo: a longer path loses its first characters.
  double titleTop = kTitleMiddle - kTitleHeight / 2;
  if (m_path) {
    std::string shown = m_filePath;
    m_path->SetText(shown.c_str());
    // The room is 89.5 - 50 - 1 = 38.5 units. Each pass drops one character from the front and
    // measures again with the dots included; once no character is left, the dots alone remain and
    // the loop ends.
    while (!shown.empty() && measure(m_path).width > kColumnRight - kLogoRight - kHeaderGap) {
      // Whole characters go: a UTF-8 sequence with its continuation bytes.
      size_t cut = 1;
      while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
      shown.erase(0, cut);
      m_path->SetText(("..." + shown).c_str());
    }
    layout.path = m_path->GetText().c_str();
    // A row 2 units high ends at 6.5, so with the gap the title starts at 7.5 instead of 6.
    titleTop = std::max(titleTop, kPathMiddle + measure(m_path).height / 2 + kHeaderGap);
  }
  // The title, no wider than its set box, between the logo and the column
  // of texts beside it, at its set centre where that leaves it clear of
  // both.
  double columnLeft = kColumnRight;
  for (YGChartText* text : m_column) columnLeft = std::min(columnLeft, kColumnRight - measure(text).width);
  const double left = kLogoRight + kHeaderGap, right = columnLeft - kHeaderGap;
  // If the widest column text takes 18 units, the column starts at 71.5 and the title has 51 to
  // 70.5, so it shrinks to 19.5. If the column reaches the logo, the width is 0 rather than
  // negative.
  layout.titleWidth = std::max(0.0, std::min(kTitleWidth, right - left));
  const double half = layout.titleWidth / 2;
  // In that example the centre moves from 62 to 60.75. The inner max keeps the upper bound from
  // dropping below the lower one when there is no room, as std::clamp requires: both are then 51.
  const double centre = std::clamp(kTitleCentre, left + half, std::max(left, right - half));
  layout.titleCentre = YGPoint(centre, titleTop + kTitleHeight / 2);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  return layout;
}

void DynoChart::Draw(cairo_t* context, int width, int height) {
  LayOutHeader(width, height);
  m_chart.Draw(context, width, height);
}
