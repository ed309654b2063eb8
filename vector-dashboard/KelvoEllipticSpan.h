#pragma once
// KelvoEllipticSpan: what the arc and the wedge share, a part of an
// axis-aligned ellipse from an angle over a sweep. Angles are degrees from 3
// o'clock, growing clockwise on screen (y grows downward); the point at
// angle a lies at (cos a × horizontal radius, sin a × vertical radius) from
// the centre, so angles are parametric, not rays from the centre.
#include "vector-dashboard/KelvoShape.h"

class KelvoEllipticSpan : public KelvoShape {
 public:
  // The centre through the matrix, the horizontal radius times sx and the
  // vertical one times sy; the angles stay, so a rotation moves the centre
  // but does not turn the span.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, then "center_point", "horz_radius", "vert_radius",
  // "angle" and "sweep".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetCenterPoint() const { return center_; }
  void SetCenterPoint(const YGPoint& center);
  double GetHorizontalRadius() const { return horizontalRadius_; }
  void SetHorizontalRadius(double radius);
  double GetVerticalRadius() const { return verticalRadius_; }
  void SetVerticalRadius(double radius);
  double GetAngle() const { return angle_; }
  void SetAngle(double degrees);
  double GetSweep() const { return sweep_; }
  void SetSweep(double degrees);

 protected:
  // The rows the arc and the wedge share, named after the shape.
  struct SpanRows {
    const char* category;
    const char* centerPoint;
    const char* horizontalRadius;
    const char* verticalRadius;
    const char* angle;
    const char* angleLabel;
    const char* sweep;
    const char* sweepLabel;
  };
  void ExchangeSpanRows(KelvoSheetExchange& exchange, const SpanRows& rows);

  // Centre (40, 40), both radii 20, from 180° over 90°: the upper left
  // quarter.
  KelvoEllipticSpan() = default;
  KelvoEllipticSpan(const KelvoEllipticSpan&) = default;
  KelvoEllipticSpan& operator=(const KelvoEllipticSpan& other);

 private:
  YGPoint center_{40.0, 40.0};
  double horizontalRadius_ = 20.0;
  double verticalRadius_ = 20.0;
  double angle_ = 180.0;
  double sweep_ = 90.0;
};
