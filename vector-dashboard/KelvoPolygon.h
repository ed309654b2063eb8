#pragma once
// KelvoPolygon: a closed outline through a list of corner points, in order.
// One point gives an outline of no size, two a closed doubled segment, none
// no outline at all.
#include "vector-dashboard/KelvoShape.h"
#include "vector-dashboard/KelvoValueLists.h"

class KelvoPolygon : public KelvoShape {
 public:
  // Corners (10, 10), (15, 5), (20, 10), (18, 20), (12, 20).
  KelvoPolygon();
  KelvoPolygon(const KelvoPolygon&) = default;
  KelvoPolygon& operator=(const KelvoPolygon& other);

  uint32_t GetTypeCode() const override { return kKelvoTypePolygon; }
  KelvoObject* Clone() const override { return new KelvoPolygon(*this); }
  // Every point through the matrix.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "polygon_points", then "polygon_pen" and "polygon_brush".
  // Reading replaces the points; an absent key leaves none.
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const wxArrayYGPoint& GetPoints() const { return points_; }
  void SetPoints(const wxArrayYGPoint& points);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // Nothing without points or when a point is not a finite number.
  void AppendOutline(cairo_t* cr) const override;

 private:
  wxArrayYGPoint points_;
};
