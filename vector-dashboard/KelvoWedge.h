#pragma once
// KelvoWedge: a pie slice of an axis-aligned ellipse from its angle to
// angle + sweep (see KelvoEllipticSpan), its two straight sides meeting at
// the centre. Degrees become radians with the shortened factor 0.0174532925
// that stored dashboards were laid out with.
#include "vector-dashboard/KelvoEllipticSpan.h"

class KelvoWedge : public KelvoEllipticSpan {
 public:
  // The span's defaults: the upper left quarter of radius 20 around
  // (40, 40).
  KelvoWedge();
  KelvoWedge(const KelvoWedge&) = default;
  KelvoWedge& operator=(const KelvoWedge&) = default;

  uint32_t GetTypeCode() const override { return kKelvoTypeWedge; }
  KelvoObject* Clone() const override { return new KelvoWedge(*this); }
  // The span's keys, then "wedge_pen" and "wedge_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  // The point of the ellipse at the angle, turned with the wedge's factor.
  YGPoint PointAt(double degrees) const;

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // From the point at the angle along the ellipse to the point at the end
  // angle (the angle + 359.99 for a sweep above 359, a large arc above 180),
  // to the centre and closed. Nothing unless both radii are above zero and
  // every point is a finite number.
  void AppendOutline(cairo_t* cr) const override;
};
