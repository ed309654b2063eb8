#pragma once
// KelvoCurve: one cubic Bézier segment. The pen strokes the open curve; the
// brush fills the area between the curve and the straight chord from its
// end back to its start.
#include "vector-dashboard/KelvoShape.h"

class KelvoCurve : public KelvoShape {
 public:
  // From (30, 50) over (40, 20) and (50, 20) to (60, 30).
  KelvoCurve();
  KelvoCurve(const KelvoCurve&) = default;
  KelvoCurve& operator=(const KelvoCurve& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeCurve; }
  KelvoObject* Clone() const override { return new KelvoCurve(*this); }
  // All four points through the matrix.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "start_point", "first_control_point",
  // "second_control_point", "end_point", then "curve_pen" and "curve_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetStartPoint() const { return start_; }
  void SetStartPoint(const YGPoint& point);
  const YGPoint& GetFirstControlPoint() const { return firstControl_; }
  void SetFirstControlPoint(const YGPoint& point);
  const YGPoint& GetSecondControlPoint() const { return secondControl_; }
  const YGPoint& GetEndPoint() const { return end_; }
  void SetEndPoint(const YGPoint& point);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // The open curve; nothing when a point is not a finite number.
  void AppendOutline(cairo_t* cr) const override;

 private:
  YGPoint start_{30.0, 50.0};
  YGPoint firstControl_{40.0, 20.0};
  YGPoint secondControl_{50.0, 20.0};
  YGPoint end_{60.0, 30.0};
};
