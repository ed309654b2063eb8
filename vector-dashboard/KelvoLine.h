#pragma once
// KelvoLine: a straight segment drawn as a filled band, not a stroke. Its
// width may change along it and it may be cut into dashes, all in dashboard
// units; the brush fills the band and the pen outlines it. A new line is a
// black band 0.5 wide with no outline. Tick marks keep a line as a child and
// draw it along segments of their own.
#include "foundation/YArrayNumeric.h"
#include "vector-dashboard/KelvoShape.h"

class KelvoLine : public KelvoShape {
 public:
  // From (10, 10) to (90, 90), one width 0.5, no dashes; a transparent white
  // pen 0.1 wide and a solid black brush.
  KelvoLine();
  KelvoLine(const KelvoLine&) = default;
  KelvoLine& operator=(const KelvoLine& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeLine; }
  KelvoObject* Clone() const override { return new KelvoLine(*this); }
  // The band along the given segment with this line's widths and dashes;
  // its own start and end points take no part.
  void DrawAlongSegment(const KelvoRenderContext& context, const YGPoint& start, const YGPoint& end) override;
  cairo_path_t* GetRegionAlongSegment(const KelvoRenderContext& context, const YGPoint& start,
                                      const YGPoint& end) const override;
  // The two points through the matrix; every width, dash and gap times a
  // blend of the factors by the mapped line's angle: sy for a horizontal
  // line, sx for a vertical one, linear in the angle between.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "start_point", "end_point", "width", "dash_list",
  // "gap_list", then "line_pen" and "line_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetStartPoint() const { return start_; }
  void SetStartPoint(const YGPoint& point);
  const YGPoint& GetEndPoint() const { return end_; }
  void SetEndPoint(const YGPoint& point);
  const YArrayFloat64& GetWidths() const { return widths_; }
  void SetWidths(const YArrayFloat64& widths);
  const YArrayFloat64& GetDashSizes() const { return dashSizes_; }
  const YArrayFloat64& GetGapSizes() const { return gapSizes_; }
  void SetDashes(const YArrayFloat64& dashSizes, const YArrayFloat64& gapSizes);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // The band from the start point to the end point.
  void AppendOutline(cairo_t* cr) const override;

 private:
  YGPoint start_{10.0, 10.0};
  YGPoint end_{90.0, 90.0};
  YArrayFloat64 widths_;
  YArrayFloat64 dashSizes_;
  YArrayFloat64 gapSizes_;
};
