/*
 * Lays the legend's entries out in a grid and paints the box, then each entry's swatch and label.
 * Layout does the geometry without drawing, and Draw pairs its cells with the entries by index, so
 * the entries must not change between the two. Swatches are painted with the series style's own
 * pens and brushes, and labels are shortened by YGFitLabel.
 */
#include "nivragfex/YGChartLegend.h"

#include "nivragfex/YGChartPlot.h"
#include "nivragfex/YGChartSeriesStyle.h"
#include "nivragfex/YGChartText.h"

YGChartLegend::YGChartLegend() {
  SetName("L0");
  framePen_.SetWidth(0.1);
}

std::vector<YGChartLegendCell> YGChartLegend::Layout() const {
  std::vector<YGChartLegendCell> cells;
  if (rows_ <= 0 || columns_ <= 0) return cells;
  const double cellWidth = width_ / columns_;
  const double cellHeight = height_ / rows_;
  // Multiplying in 64 bits keeps huge row and column counts from overflowing; the minimum with the
  // entry count fits an int again. Entries beyond the grid are not drawn.
  const int shown = std::min(int64_t(rows_) * columns_, int64_t(entries_.GetCount()));
  for (int g = 0; g < shown; ++g) {
    YGChartLegendCell c;
    // Index 7 with 5 rows lands in column 1, row 2, both counted from 0.
    c.cell = YGRect(x_ + (g / rows_) * cellWidth + inset_, y_ + (g % rows_) * cellHeight + inset_,
                    cellWidth - 2 * inset_, cellHeight - 2 * inset_);
    c.swatch = c.cell;
    // With the default box a cell is 19 by 2, so the swatch is 2.8 wide and the label beside it
    // gets 16.2.
    if (c.cell.width > c.cell.height) c.swatch.width = 1.4 * c.cell.height;
    if (entries_.Get(g)->swatchShown) {
      c.label = YGRect(c.cell.x + c.swatch.width, c.cell.y, c.cell.width - c.swatch.width, c.cell.height);
    } else {
      c.label = c.cell;
    }
    cells.push_back(c);
  }
  return cells;
}

void YGChartLegend::Draw(cairo_t* cr, unsigned width, unsigned height) {
  DrawBox(cr, width, height);
  const std::vector<YGChartLegendCell> cells = Layout();
  for (size_t g = 0; g < cells.size(); ++g) {
    const YGChartLegendEntry& entry = *entries_.Get(int(g));
    const YGChartLegendCell& c = cells[g];
    if (entry.swatchShown) {
      const YGRect& s = c.swatch;
      DrawSwatch(cr, width, height,
                 YGRect(s.x + 0.2 * s.width, s.y + 0.2 * s.height, 0.6 * s.width, 0.6 * s.height), entry);
    }
    YGChartText text;
    text.SetPosition(YGPoint(c.label.x, c.label.y + c.label.height / 2));
    text.SetHorizontalAlignment(1);
    text.SetVerticalAlignment(5);
    text.GetFont().SetSize(c.label.height, c.label.height);
    // The callback measures by putting each candidate into the same text object, so the font
    // matches the drawing; the outer SetText then stores the chosen string.
    text.SetText(YGFitLabel(entry.label, c.label.width, [&](const YString& candidate) {
      text.SetText(candidate);
      return text.Measure(cr, width, height).width;
    }));
    text.Draw(cr, width, height);
  }
}

void YGChartLegend::DrawBox(cairo_t* cr, unsigned, unsigned) {
  cairo_new_path(cr);
  if (shadow_) YGFillBoxShadow(cr, x_, y_, width_, height_, shadowOffset_, shadowColor_);
  cairo_rectangle(cr, x_, y_, width_, height_);
  brush_.Fill(cr, true);
  framePen_.Stroke(cr, false);
}

void YGChartLegend::DrawSwatch(cairo_t* cr, unsigned width, unsigned height, const YGRect& rect,
                               const YGChartLegendEntry& entry) {
  YGChartSeriesStyle* style = entry.style;
  const bool box = entry.swatchKind == YGChartLegendEntry::kSwatchBox;
  const double middle = rect.y + rect.height / 2;
  const auto appendShape = [&] {
    cairo_new_path(cr);
    if (box) {
      cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    } else {
      cairo_move_to(cr, rect.x, middle);
      cairo_line_to(cr, rect.x + rect.width, middle);
    }
  };
  if (style->GetShadow()) {
    cairo_save(cr);
    cairo_translate(cr, style->GetShadowOffset(), style->GetShadowOffset());
    appendShape();
    if (box) style->GetShadowBrush().Fill(cr, true);
    style->GetShadowPen().Stroke(cr, false);
    cairo_restore(cr);
  }
  // The shape is built anew because the shadow pass laid its path under a shifted matrix.
  appendShape();
  if (box) style->GetFillBrush().Fill(cr, true);
  style->GetLinePen().Stroke(cr, false);
  if (style->GetMarkerKind() != 0) {
    style->DrawMarker(cr, width, height, rect.x + rect.width / 2, middle, style->GetMarkerSize());
  }
}

YString YGFitLabel(const YString& label, double width, const std::function<double(const YString&)>& measure) {
  if (label.Length() <= 1) return label;
  YString working = label;
  YString text = label;
  double measured = measure(text);
  // With a width of 6 and one unit per character, "Voltage" is tried as "Voltag...", "Volta..."
  // and "Volt..." before "Vol..." fits.
  while (measured > width && working.Length() > 1) {
    working = working.Left(working.Length() - 1);
    text = working + "...";
    measured = measure(text);
  }
  return text;
}
