#pragma once
// Checks that keep a cairo context out of its error state, which would blank
// everything drawn on it afterwards; used by this library and by the drawing
// code built on it.
#include <cmath>

#include <cairo.h>

// True when every value is a finite number.
template <typename... Values>
bool YGAllFinite(Values... values) {
  return (std::isfinite(double(values)) && ...);
}

// True when every value is finite and above zero.
template <typename... Values>
bool YGAllPositive(Values... values) {
  return ((std::isfinite(double(values)) && double(values) > 0.0) && ...);
}

// True when the matrix and its inverse are finite with a determinant that is
// neither zero nor infinite: cairo refuses anything else, sometimes only when
// it draws.
bool YGMatrixUsable(const cairo_matrix_t& matrix);

// Makes the inverse of `patternToUser` (which maps the pattern's space to
// user space) the pattern's matrix when it and its product with the context's
// current matrix are usable and a pattern pixel is not so small on the device
// that cairo cannot sample it; false, leaving the pattern alone, when cairo
// would refuse the pattern at drawing time.
bool YGSetPatternMatrix(cairo_t* cr, cairo_pattern_t* pattern, const cairo_matrix_t& patternToUser);

// Multiplies the matrix into the context's current matrix, as cairo_transform
// does, only when the result stays invertible; false when it was left alone.
bool YGTransformIfInvertible(cairo_t* cr, const cairo_matrix_t& matrix);
