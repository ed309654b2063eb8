#pragma once
// The graphics library's geometry values: a point, a size and a rectangle of
// doubles, all zeros when made without values. Two values are equal when
// every component is within 2 units in the last place.

struct YGPoint {
  double x = 0.0;
  double y = 0.0;

  YGPoint() = default;
  YGPoint(double px, double py) : x(px), y(py) {}
};

struct YGSize {
  double width = 0.0;
  double height = 0.0;

  YGSize() = default;
  YGSize(double w, double h) : width(w), height(h) {}
};

struct YGRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  YGRect() = default;
  YGRect(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}
};

bool operator==(const YGPoint& a, const YGPoint& b);
bool operator==(const YGSize& a, const YGSize& b);
bool operator==(const YGRect& a, const YGRect& b);
inline bool operator!=(const YGPoint& a, const YGPoint& b) { return !(a == b); }
inline bool operator!=(const YGSize& a, const YGSize& b) { return !(a == b); }
inline bool operator!=(const YGRect& a, const YGRect& b) { return !(a == b); }
