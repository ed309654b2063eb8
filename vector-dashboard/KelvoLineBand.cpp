/*
 * Turns a segment, a list of widths and a dash pattern into closed outlines on a cairo path.
 * KelvoAppendLineBand drives the rest: it takes the pieces from KelvoLinePieces, finds the
 * stations inside each and asks KelvoLineWidthAt for the width at each vertex. Pieces and stations
 * share one scale, percent of the segment, so they can be compared directly. Nothing is filled or
 * stroked here; that is left to the caller.
 */
#include "vector-dashboard/KelvoLineBand.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGCairoGuard.h"
#include "vector-dashboard/KelvoGeometry.h"

namespace {

// Below 0 or not a number is 0, above 100 is 100.
double HoldPercent(double percent) {
  if (!(percent > 0.0)) return 0.0;
  return std::min(percent, 100.0);
}

// Where the band starts inside a piece: a vertex exactly at the piece's
// start has no direction to be offset from.
const double kFirstVertexFraction = 0.001;

}  // namespace

std::vector<KelvoLinePiece> KelvoLinePieces(const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes,
                                            double length) {
  const uint32_t n = std::min(dashSizes.GetCount(), gapSizes.GetCount());
  if (n == 0) return {{0.0, 100.0}};
  std::vector<KelvoLinePiece> pieces;
  double h = 0.0;
  double roundStart = h;
  uint32_t i = 0;
  do {
    // On a length of 200, dashes of 20 and gaps of 10 give 0 to 10, 15 to 25 and so on. On a zero
    // length a positive dash is infinite, so one piece, 0 to 100, results.
    const double f = h + *dashSizes.GetAt(i) / length * 100.0;
    const double next = f + *gapSizes.GetAt(i) / length * 100.0;
    pieces.push_back({HoldPercent(h), HoldPercent(f)});
    h = next;
    if (++i == n) {
      i = 0;
      // Also true when h is not a number.
      if (!(h > roundStart)) break;
      roundStart = h;
    }
  } while (h < 100.0 && pieces.size() < kKelvoLineMaxPieces);
  return pieces;
}

std::vector<double> KelvoLineStations(uint32_t widthCount) {
  if (widthCount == 0) return {};
  if (widthCount <= 2) return {0.0, 100.0};
  std::vector<double> stations(widthCount);
  for (uint32_t k = 0; k < widthCount; ++k) stations[k] = k * 100.0 / (widthCount - 1);
  return stations;
}

double KelvoLineWidthAt(const YArrayFloat64& widths, double percent) {
  const uint32_t m = widths.GetCount();
  if (m == 0) return 0.0;
  const double* w = widths.GetAt(0);
  if (m == 1) return w[0];
  if (m == 2) return w[0] + (w[1] - w[0]) * percent * 0.01;
  const double t = HoldPercent(percent);
  const double step = 100.0 / (m - 1);
  // At 100 the quotient is m - 1; holding j to m - 2 keeps w[j + 1] inside the list. With five
  // widths, 60 gives j = 2 between 50 and 75, so the result lies 0.4 of the way from w[2] to w[3].
  const uint32_t j = std::min(uint32_t(t / step), m - 2);
  const double from = j * 100.0 / (m - 1);
  const double to = (j + 1) * 100.0 / (m - 1);
  return w[j] + (w[j + 1] - w[j]) * (t - from) / (to - from);
}

void KelvoAppendLineBand(cairo_t* cr, const YGPoint& p1, const YGPoint& p2, const YArrayFloat64& widths,
                         const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes) {
  if (widths.GetCount() == 0) return;
  const std::vector<double> stations = KelvoLineStations(widths.GetCount());
  uint32_t vertexBudget = kKelvoLineMaxVertices;
  std::vector<double> fractions;
  std::vector<YGPoint> left;
  std::vector<YGPoint> right;
  for (const KelvoLinePiece& piece : KelvoLinePieces(dashSizes, gapSizes, KelvoDistance(p1, p2))) {
    const double a = piece.from;
    const double x = piece.to;
    // The stations strictly inside the piece; none when it runs backward.
    const auto inside = std::upper_bound(stations.begin(), stations.end(), a);
    const auto beyond = x > a ? std::lower_bound(inside, stations.end(), x) : inside;
    const uint32_t count = uint32_t(beyond - inside) + 2;
    // Pieces already appended stay in the path when the budget runs out.
    if (count > vertexBudget) break;
    vertexBudget -= count;

    fractions.assign(1, kFirstVertexFraction);
    // This loop runs only when x is above a, so it does not divide by zero. In a piece from 10 to
    // 60 the station at 25 becomes 0.3.
    for (auto station = inside; station != beyond; ++station) fractions.push_back((*station - a) / (x - a));
    fractions.push_back(1.0);

    const YGPoint s = KelvoInterpolatePoint(p1, p2, a);
    const YGPoint e = KelvoInterpolatePoint(p1, p2, x);
    left.clear();
    right.clear();
    bool finite = true;
    for (double g : fractions) {
      const YGPoint centre(s.x + g * (e.x - s.x), s.y + g * (e.y - s.y));
      const double half = KelvoLineWidthAt(widths, a + g * (x - a)) * 0.5;
      left.push_back(KelvoOffsetPoint(s, centre, half, true));
      right.push_back(KelvoOffsetPoint(s, centre, half, false));
      finite = finite && YGAllFinite(left.back().x, left.back().y, right.back().x, right.back().y);
    }
    if (!finite) continue;
    cairo_move_to(cr, left[0].x, left[0].y);
    for (size_t k = 1; k < left.size(); ++k) cairo_line_to(cr, left[k].x, left[k].y);
    // Walking the right side in reverse makes the outline a ring instead of crossing itself.
    // Testing before the decrement lets the unsigned index reach 0 and stop.
    for (size_t k = right.size(); k-- > 0;) cairo_line_to(cr, right[k].x, right[k].y);
    cairo_close_path(cr);
  }
}
