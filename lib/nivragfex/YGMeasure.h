#pragma once
// How a matrix scales lengths, and a few plane-geometry helpers.
#include <cairo.h>

#include "nivragfex/YGGeometry.h"

// The two singular values of the matrix's linear part; either output may be
// null. Never negative, never NaN for a finite matrix.
void YGMatrixScaleFactors(const cairo_matrix_t& matrix, double* major, double* minor);

// length × the mean of the two scale factors of the context's current matrix.
double YGUserToDeviceDistanceAverage(cairo_t* cr, double length);

// The point rotated about the centre by the angle in degrees.
YGPoint YGRotatePoint(double angleDegrees, const YGPoint& point, const YGPoint& centre);

// The direction from `to` back to `from` in degrees, 0..360, y growing
// downward: 0 for a target to the left, 90 above, 180 right, 270 below.
double YGAngleBetweenPoints(const YGPoint& from, const YGPoint& to);

// In a 0..100 percent space, shrinks one axis of the context's matrix so that
// content of the aspect keeps its ratio on the target, centred between equal
// bands. Nothing changes unless all four values are positive and finite.
void YGFitAspectRatio(cairo_t* cr, double targetWidth, double targetHeight, double aspectWidth,
                      double aspectHeight);
