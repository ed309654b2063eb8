#pragma once
// Shapes that cairo lacks, appended to the current path of a context, and
// rewrites of paths. Coordinates are user-space doubles of the context;
// angles are radians unless a name says degrees.
//
// A call whose coordinates, radii or angles are not finite numbers appends
// nothing, so that no value from a file can put the context into its error
// state.
#include <vector>

#include <vector>

#include <cairo.h>

#include "nivragfex/YGGeometry.h"

// A closed ellipse of four cubic Béziers, starting at (cx + rx, cy); nothing
// unless both radii are above zero.
void YGPathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// An elliptical arc in SVG endpoint form from the current point to (x, y) as
// cubic Béziers; radii too small for the two points are enlarged as SVG says,
// a zero radius gives a straight line, and an end point equal to the current
// point appends nothing.
void YGPathSvgArc(cairo_t* cr, double rx, double ry, double rotationDegrees, bool largeArc,
                  bool sweep, double x, double y);
// One Bézier of such an arc, from angle theta0 to theta1 on the unit circle
// around (cx, cy), mapped back by the radii and the rotation.
void YGPathSvgArcSegment(cairo_t* cr, double cx, double cy, double theta0, double theta1,
                         double rx, double ry, double rotationDegrees);

// An arc of an axis-aligned ellipse between two angles, in cairo's direction
// or, with `negative`, the other way; nothing unless both radii are above
// zero.
void YGPathEllipticalArc(cairo_t* cr, double cx, double cy, double rx, double ry, double angle1,
                         double angle2, bool negative);

// A closed rectangle with elliptical corners; the radii are clamped to half
// the width and height, and a plain rectangle is drawn when both are 0 or
// less.
void YGPathRoundedRect(cairo_t* cr, double x, double y, double width, double height, double rx,
                       double ry);

// A closed rectangle whose corner radius is taken in device pixels, so that
// corners stay circular under any scale.
void YGPathRoundedRectDevice(cairo_t* cr, double x, double y, double width, double height,
                             double radius);

// A smooth open curve through the points; false, with nothing appended, when
// the context or the points are missing, count ≤ 1, or a point or the
// smoothness is not finite.
bool YGPathSmoothCurve(cairo_t* cr, const YGPoint* points, int count, double smoothness);
// The curve's tangents: (smoothness / 3) × (next − previous) at interior
// points, zero at the two ends (all zero for fewer than three points).
std::vector<YGPoint> YGComputeCurveTangents(const YGPoint* points, int count, double smoothness);
// Appends `segments` Béziers from point `first` onward; `closed` adds the
// segment back to the first point and closes the path.
void YGPathSmoothCurvePoints(cairo_t* cr, const YGPoint* points, const YGPoint* tangents,
                             int first, int segments, bool closed);

// Maps every point of the path through the matrix, in place.
void YGPathTransform(cairo_path_t* path, const cairo_matrix_t& matrix);

// Replaces the current path by one whose points lie on whole device pixels
// (halves round up).
void YGPathSnapToPixels(cairo_t* cr);
