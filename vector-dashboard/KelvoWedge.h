#pragma once
// KelvoWedge: a pie slice of an axis-aligned ellipse, its two straight sides
// meeting at the centre. Angles are those of the arc (degrees from 3 o'clock,
// clockwise on screen, parametric on the ellipse), but turned into radians
// with the shortened factor 0.0174532925 that stored dashboards were laid
// out with.
#include "vector-dashboard/KelvoShape.h"

class KelvoWedge : public KelvoShape {
 public:
  // Centre (40, 40), both radii 20, from 180° over 90°.
  KelvoWedge();
  KelvoWedge(const KelvoWedge&) = default;
  KelvoWedge& operator=(const KelvoWedge& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeWedge; }
  KelvoObject* Clone() const override { return new KelvoWedge(*this); }
  // The centre through the matrix, the horizontal radius times sx and the
  // vertical one times sy; the angles stay.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "center_point", "horz_radius", "vert_radius", "angle",
  // "sweep", then "wedge_pen" and "wedge_brush".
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

  // The point of the ellipse at the angle, turned with the wedge's factor.
  YGPoint PointAt(double degrees) const;

 protected:
  // From the point at the angle along the ellipse to the point at the end
  // angle (the angle + 359.99 for a sweep above 359, a large arc above 180),
  // to the centre and closed. Nothing unless both radii are above zero and
  // every point is a finite number.
  void AppendOutline(cairo_t* cr) const override;

 private:
  YGPoint center_{40.0, 40.0};
  double horizontalRadius_ = 20.0;
  double verticalRadius_ = 20.0;
  double angle_ = 180.0;
  double sweep_ = 90.0;
};
