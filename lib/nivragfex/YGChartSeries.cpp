/*
 * Turns a data source's values into lines and markers inside the plot's clip. Draw finds both axes
 * by name, opens one cursor over the x axis range and lets each style walk it again from First.
 * WalkPositions converts values to chart positions, CollectRuns splits them at gaps, AppendRunPath
 * builds a run's path and FinishSegment paints it. UpdateLegend works apart from this and only
 * adds entries to legends.
 */
#include "nivragfex/YGChartSeries.h"

#include <memory>

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGChart.h"
#include "nivragfex/YGChartAxis.h"
#include "nivragfex/YGChartPlot.h"
#include "nivragfex/YGPath.h"

namespace {

// Walks the cursor and hands each x with a finite value of the style to the
// callback as its position, and each gap as nullptr.
template <typename Visit>
void WalkPositions(YGChartDataCursor& cursor, YGChartSeriesStyle* style, const YGChartAxis& xAxis,
                   const YGChartAxis& yAxis, Visit visit) {
  double x = 0.0;
  for (bool more = cursor.First(x); more; more = cursor.Next(x)) {
    double y = 0.0;
    if (cursor.GetValue(y, x, style, 0)) {
      const YGPoint p(xAxis.ValueToPosition(x), yAxis.ValueToPosition(y));
      // The test is on the converted position, so a y whose position comes out NaN or infinite
      // becomes a gap, just like a false from GetValue.
      if (YGAllFinite(p.x, p.y)) {
        visit(&p);
        continue;
      }
    }
    visit(nullptr);
  }
}

}  // namespace

void YGChartLineSeries::UpdateLegend() {
  YGChart* chart = GetPlot() ? GetPlot()->GetChart() : nullptr;
  if (!chart) return;
  for (int i = 0; i < GetStyleCount(); ++i) {
    YGChartSeriesStyle* style = GetStyle(i);
    YGChartLegend* legend = chart->FindLegend(style->GetLegendName());
    if (!legend) continue;
    // Each call adds new entries without looking for old ones, so a repeat needs an emptied
    // legend. The entry only borrows the style, which must still exist when the legend is drawn.
    YGChartLegendEntry* entry = new YGChartLegendEntry;
    entry->swatchShown = true;
    entry->swatchKind = YGChartLegendEntry::kSwatchLine;
    entry->style = style;
    entry->label = style->GetLegendLabel();
    legend->AddEntry(entry);
  }
}

std::vector<std::vector<YGPoint>> YGChartLineSeries::CollectRuns(YGChartDataCursor& cursor,
                                                                 YGChartSeriesStyle* style,
                                                                 const YGChartAxis& xAxis,
                                                                 const YGChartAxis& yAxis) {
  std::vector<std::vector<YGPoint>> runs(1);
  WalkPositions(cursor, style, xAxis, yAxis, [&runs](const YGPoint* p) {
    if (p) {
      runs.back().push_back(*p);
    } else if (!runs.back().empty()) {
      // Values 3, 4, gap, gap, 5 give the runs {3, 4} and {5}: the second gap finds the last run
      // still empty and adds none.
      runs.emplace_back();
    }
  });
  // A gap at the end, or a range without values, leaves an empty last run.
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

void YGChartLineSeries::AppendRunPath(cairo_t* cr, const std::vector<YGPoint>& run, int mode,
                                      double smoothness) {
  if (run.size() < 2) return;
  if (mode == kLineModeSmooth) {
    YGPathSmoothCurve(cr, run.data(), int(run.size()), smoothness);
    return;
  }
  cairo_move_to(cr, run[0].x, run[0].y);
  for (size_t i = 1; i < run.size(); ++i) {
    // A step holds the previous y up to the new x: from (10, 50) to (20, 30) the line passes
    // through (20, 50).
    if (mode == kLineModeSteps) cairo_line_to(cr, run[i].x, run[i - 1].y);
    cairo_line_to(cr, run[i].x, run[i].y);
  }
}

void YGChartLineSeries::FinishSegment(cairo_t* cr, const std::vector<YGPoint>& run, YGChartSeriesStyle* style,
                                      const YGChartAxis& yAxis) const {
  if (fill_) {
    // The open line is saved before the outline is closed for filling, so that the final stroke
    // follows the data and not the closing edges.
    cairo_path_t* line = cairo_copy_path(cr);
    cairo_line_to(cr, run.back().x, yAxis.GetCrossPosition());
    cairo_line_to(cr, run.front().x, yAxis.GetCrossPosition());
    cairo_close_path(cr);
    style->GetFillBrush().Fill(cr, false);
    cairo_append_path(cr, line);
    cairo_path_destroy(line);
  } else if (style->GetShadow()) {
    cairo_path_t* line = YGShiftPathForShadow(cr, style->GetShadowOffset());
    style->GetShadowPen().Stroke(cr, false);
    cairo_append_path(cr, line);
    cairo_path_destroy(line);
  }
  style->GetLinePen().Stroke(cr, false);
}

void YGChartLineSeries::DrawStyleLine(cairo_t* cr, YGChartDataCursor& cursor, YGChartSeriesStyle* style,
                                      const YGChartAxis& xAxis, const YGChartAxis& yAxis) const {
  for (const std::vector<YGPoint>& run : CollectRuns(cursor, style, xAxis, yAxis)) {
    // A lone value between gaps has no line; it shows only through its marker, if the style has
    // one.
    if (run.size() < 2) continue;
    cairo_new_path(cr);
    AppendRunPath(cr, run, lineMode_, smoothness_);
    FinishSegment(cr, run, style, yAxis);
  }
}

void YGChartLineSeries::DrawStyleMarkers(cairo_t* cr, unsigned width, unsigned height,
                                         YGChartDataCursor& cursor, YGChartSeriesStyle* style,
                                         const YGChartAxis& xAxis, const YGChartAxis& yAxis) const {
  if (style->GetMarkerKind() == 0) return;
  WalkPositions(cursor, style, xAxis, yAxis, [&](const YGPoint* p) {
    if (p) style->DrawMarker(cr, width, height, p->x, p->y, style->GetMarkerSize());
  });
}

void YGChartLineSeries::Draw(cairo_t* cr, unsigned width, unsigned height) {
  YGChartPlot* plot = GetPlot();
  if (!plot) return;
  plot->Clip(cr);
  const YGChartAxis* xAxis = plot->FindAxis(GetXAxisName());
  const YGChartAxis* yAxis = plot->FindAxis(GetYAxisName());
  std::unique_ptr<YGChartDataCursor> cursor;
  if (xAxis && yAxis && GetDataSource()) {
    cursor.reset(GetDataSource()->CreateCursor(xAxis->GetRangeMinimum(), xAxis->GetRangeMaximum(), 0));
  }
  if (cursor) {
    // All lines are drawn before the first marker, so no style's line covers another style's
    // markers.
    for (int i = 0; i < GetStyleCount(); ++i) DrawStyleLine(cr, *cursor, GetStyle(i), *xAxis, *yAxis);
    for (int i = 0; i < GetStyleCount(); ++i) {
      DrawStyleMarkers(cr, width, height, *cursor, GetStyle(i), *xAxis, *yAxis);
    }
  }
  // This is also reached when an axis, the source or the cursor is absent, so the plot's clip does
  // not stay on the context.
  cairo_reset_clip(cr);
}
