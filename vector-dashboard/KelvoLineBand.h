#pragma once
// The outline of a line shape: a band around a segment whose width may
// change at evenly spaced stations along it, cut into dashes. Positions are
// percent of the segment, 0 at its start and 100 at its end; lengths are in
// the segment's own units.
#include <cstdint>
#include <vector>

#include <cairo.h>

#include "foundation/YArrayNumeric.h"
#include "nivragfex/YGGeometry.h"

// The most pieces one segment is cut into: a pattern of tiny dashes ends
// there, and what was built is drawn.
const uint32_t kKelvoLineMaxPieces = 10000;
// The most band vertices along one segment, both sides counted once: pieces
// that overlap, each crossing many stations, end there.
const uint32_t kKelvoLineMaxVertices = 200000;

// One drawn piece of the band, from and to in percent, each held to 0..100.
struct KelvoLinePiece {
  double from = 0.0;
  double to = 0.0;

  bool operator==(const KelvoLinePiece& other) const { return from == other.from && to == other.to; }
};

// The pieces of a segment of the length: with fewer dash sizes than gap
// sizes or the other way the pattern has as many entries as the shorter
// list; with none it is one piece, 0 to 100. Otherwise a dash, then its gap,
// the pattern repeating until the position reaches 100. The first piece is
// always there. A round of the pattern that does not move the position
// forward (lengths adding up to 0 or less, a zero dash on a zero-length
// segment, values that are not numbers) ends the cutting, as does
// kKelvoLineMaxPieces.
std::vector<KelvoLinePiece> KelvoLinePieces(const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes,
                                            double length);

// The stations of the widths in percent: k × 100 / (count − 1) for more than
// two widths, otherwise 0 and 100; none without widths.
std::vector<double> KelvoLineStations(uint32_t widthCount);

// The band's width at the position: the one width, the straight blend of
// two, or the blend of the two stations around the position; 0 without
// widths.
double KelvoLineWidthAt(const YArrayFloat64& widths, double percent);

// Appends the band from p1 to p2, one closed subpath per piece: along the
// left side from the piece's start to its end, with a vertex at every
// station inside the piece, and back along the right side. Nothing without
// widths; a piece with a point that is not a finite number is left out.
void KelvoAppendLineBand(cairo_t* cr, const YGPoint& p1, const YGPoint& p2, const YArrayFloat64& widths,
                         const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes);
