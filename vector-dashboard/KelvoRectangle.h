#pragma once
// KelvoRectangle: an axis-aligned rectangle about a centre, filled and
// outlined; its outline runs from the top left corner clockwise on screen.
// A negative width or height is drawn as it is.
#include "vector-dashboard/KelvoShape.h"

class KelvoRectangle : public KelvoShape {
 public:
  // Centre (25, 15), 30 wide and 20 high.
  KelvoRectangle();
  KelvoRectangle(const KelvoRectangle&) = default;
  KelvoRectangle& operator=(const KelvoRectangle& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeRectangle; }
  KelvoObject* Clone() const override { return new KelvoRectangle(*this); }
  // The centre through the matrix, the width times sx and the height times
  // sy.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "center_point", "width_and_height", then "rect_pen" and
  // "rect_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetCenterPoint() const { return center_; }
  void SetCenterPoint(const YGPoint& center);
  const YGSize& GetSize() const { return size_; }
  void SetSize(const YGSize& size);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  void AppendOutline(cairo_t* cr) const override;
  // The top left corner.
  YGPoint GetCorner() const;

 private:
  YGPoint center_{25.0, 15.0};
  YGSize size_{30.0, 20.0};
};
