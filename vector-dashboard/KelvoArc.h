#pragma once
// KelvoArc: a band of constant thickness along part of an axis-aligned
// ellipse. Angles are degrees from 3 o'clock, growing clockwise on screen;
// the band runs from its angle to angle + sweep, and a point at angle a lies
// at (cos a × horizontal radius, sin a × vertical radius) from the centre.
#include "vector-dashboard/KelvoShape.h"

// The most of a turn an arc covers: cairo would draw a larger sweep as up to
// 65,536 turns over each other.
const double kKelvoArcMaxSweep = 360.0;

class KelvoArc : public KelvoShape {
 public:
  // Centre (40, 40), both radii 20, from 180° over 90°, 2 wide: the upper
  // left quarter.
  KelvoArc();
  KelvoArc(const KelvoArc&) = default;
  KelvoArc& operator=(const KelvoArc& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeArc; }
  KelvoObject* Clone() const override { return new KelvoArc(*this); }
  // The centre through the matrix, the horizontal radius times sx, the
  // vertical one times sy and the width times their mean; the angles stay.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "center_point", "horz_radius", "vert_radius", "angle",
  // "sweep", "width", then "arc_pen" and "arc_brush".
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
  double GetWidth() const { return width_; }
  void SetWidth(double width);

 protected:
  // The outer edge forward, the inner edge back, closed. An edge whose
  // smaller radius is 0 or less is left out, so an inner radius of 0 or less
  // leaves the outer edge closed by its chord.
  void AppendOutline(cairo_t* cr) const override;

 private:
  YGPoint center_{40.0, 40.0};
  double horizontalRadius_ = 20.0;
  double verticalRadius_ = 20.0;
  double angle_ = 180.0;
  double sweep_ = 90.0;
  double width_ = 2.0;
};
