#pragma once
// KelvoEllipse: an axis-aligned ellipse about a centre, filled and outlined.
// Its outline starts at the rightmost point and runs clockwise on screen, so
// a dashed pen starts its pattern there.
#include "vector-dashboard/KelvoShape.h"

class KelvoEllipse : public KelvoShape {
 public:
  // Centre (40, 40), both radii 20.
  KelvoEllipse();
  KelvoEllipse(const KelvoEllipse&) = default;
  KelvoEllipse& operator=(const KelvoEllipse& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeEllipse; }
  KelvoObject* Clone() const override { return new KelvoEllipse(*this); }
  // The centre through the matrix, the horizontal radius times sx and the
  // vertical one times sy.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "center_point", "horz_radius", "vert_radius", then
  // "ellipse_pen" and "ellipse_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetCenterPoint() const { return center_; }
  void SetCenterPoint(const YGPoint& center);
  double GetHorizontalRadius() const { return horizontalRadius_; }
  void SetHorizontalRadius(double radius);
  double GetVerticalRadius() const { return verticalRadius_; }
  void SetVerticalRadius(double radius);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // Nothing unless both radii are above zero.
  void AppendOutline(cairo_t* cr) const override;

 private:
  YGPoint center_{40.0, 40.0};
  double horizontalRadius_ = 20.0;
  double verticalRadius_ = 20.0;
};
