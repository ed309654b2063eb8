#pragma once
// KelvoRoundedRectangle: a rectangle with rounded corners. The corner radius
// is in dashboard units, so the corners stretch with the view, unless the
// radius is uniform: then the corners are circular on the screen however the
// view is stretched. A radius of 0 or less gives square corners.
#include "vector-dashboard/KelvoRectangle.h"

class KelvoRoundedRectangle : public KelvoRectangle {
 public:
  // The rectangle's defaults, radius 5, not uniform.
  KelvoRoundedRectangle();
  KelvoRoundedRectangle(const KelvoRoundedRectangle&) = default;
  KelvoRoundedRectangle& operator=(const KelvoRoundedRectangle& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeRoundedRectangle; }
  KelvoObject* Clone() const override { return new KelvoRoundedRectangle(*this); }
  // The radius times (sx + sy) / 2, then as the rectangle.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The rectangle's keys, then "round_rect_radius" and
  // "round_rect_uniform_radius".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  double GetRadius() const { return radius_; }
  void SetRadius(double radius);
  bool GetUniformRadius() const { return uniformRadius_; }
  void SetUniformRadius(bool uniform);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // Each corner radius is held to half the width and half the height.
  void AppendOutline(cairo_t* cr) const override;

 private:
  double radius_ = 5.0;
  bool uniformRadius_ = false;
};
