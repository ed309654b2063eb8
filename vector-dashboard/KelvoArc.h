#pragma once
// KelvoArc: a band of constant thickness along part of an axis-aligned
// ellipse, from its angle to angle + sweep (see KelvoEllipticSpan). Degrees
// become radians with the exact π / 180.
#include "vector-dashboard/KelvoEllipticSpan.h"

// The most of a turn an arc covers: cairo would draw a larger sweep as up to
// 65,536 turns over each other.
const double kKelvoArcMaxSweep = 360.0;

class KelvoArc : public KelvoEllipticSpan {
 public:
  // The span's defaults (the upper left quarter of radius 20 around
  // (40, 40)), 2 wide.
  KelvoArc();
  KelvoArc(const KelvoArc&) = default;
  KelvoArc& operator=(const KelvoArc& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeArc; }
  KelvoObject* Clone() const override { return new KelvoArc(*this); }
  // The width times (sx + sy) / 2, then as the span.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The span's keys, "width", then "arc_pen" and "arc_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  double GetWidth() const { return width_; }
  void SetWidth(double width);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // The outer edge forward, the inner edge back, closed. An edge whose
  // smaller radius is 0 or less is left out, so an inner radius of 0 or less
  // leaves the outer edge closed by its chord.
  void AppendOutline(cairo_t* cr) const override;

 private:
  double width_ = 2.0;
};
