#pragma once
// KelvoNeedle: the moving part of a gauge. It draws nothing of its own but
// its children, moved by the live value of its value source: a circular
// needle turns them about a centre by the value's fraction of a range times
// a sweep; a linear one shifts them along a line (Offset) or leaves them in
// place and shows them only in a band that grows with the value (Clip).
#include "vector-dashboard/KelvoObdiiValue.h"
#include "vector-dashboard/KelvoObject.h"

class KelvoNeedle : public KelvoObject {
 public:
  enum NeedleType { kCircular = 0, kLinear = 1 };
  enum LinearType { kOffset = 1, kClip = 2 };

  // Circular about (50, 50) through 270° for 0-100; linear Offset from
  // (20, 40) to (80, 40) for 0-100 with the clip point (50, 40); the live
  // value of "SAE.RPM".
  KelvoNeedle();
  KelvoNeedle(const KelvoNeedle& other);
  KelvoNeedle& operator=(const KelvoNeedle& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeNeedle; }
  // A copy whose test value is -1.
  KelvoObject* Clone() const override;

  bool UpdateValue() override;
  void SetNumericValue(double value) override;
  void SetTextValue(const YString& value) override;
  void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) override;
  YArrayString GetPidNames() const override;
  // Any value but -1 is a percentage of the travel, not clamped.
  void SetTestValue(double value) override;

  // Needle type 1 linear, anything else circular. A movement that is not
  // finite draws none of the children.
  void Draw(const KelvoRenderContext& context) override;
  // The visible children's outlines moved as drawn (a Clip band neither
  // moves nor cuts them), also left as the current path.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The parent's matrix when asked, then the needle's own movement.
  void GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const override;
  // The centre, start, end and clip points through the matrix; the sweep,
  // the ranges and the types stay.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;

  // The base keys, then "needle_type", "circular_center_point",
  // "circular_sweep", "circular_range_start", "circular_range_end",
  // "linear_type", "linear_start_point", "linear_end_point",
  // "linear_range_start", "linear_range_end", "linear_clip_point",
  // "needle_obdii_value".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  virtual void DrawCircular(const KelvoRenderContext& context);
  virtual void DrawLinear(const KelvoRenderContext& context);
  virtual cairo_path_t* GetRegionCircular(const KelvoRenderContext& context) const;
  virtual cairo_path_t* GetRegionLinear(const KelvoRenderContext& context) const;
  virtual void GetTransformCircular(cairo_matrix_t& matrix, bool includeAncestors) const;
  virtual void GetTransformLinear(cairo_matrix_t& matrix, bool includeAncestors) const;

  // The share of the travel shown: the test value / 100, or the live number
  // held to the range of the needle's type; 0 for a range that starts where
  // it ends.
  double GetFraction() const;

  int32_t GetNeedleType() const { return needleType_; }
  void SetNeedleType(int32_t type);
  const YGPoint& GetCenterPoint() const { return centerPoint_; }
  void SetCenterPoint(const YGPoint& point);
  double GetSweep() const { return sweep_; }
  void SetSweep(double degrees);
  void SetCircularRange(double start, double end);
  int32_t GetLinearType() const { return linearType_; }
  void SetLinearType(int32_t type);
  void SetLinearPoints(const YGPoint& start, const YGPoint& end);
  void SetLinearRange(double start, double end);
  const YGPoint& GetClipPoint() const { return clipPoint_; }
  void SetClipPoint(const YGPoint& point);
  double GetTestValue() const { return testValue_; }
  // A caller that changes the value source marks the needle dirty.
  KelvoObdiiValue& GetObdiiValue() { return value_; }
  const KelvoObdiiValue& GetObdiiValue() const { return value_; }

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  // The turn about the centre, or the shift along the line (identity for
  // Clip), as a matrix.
  cairo_matrix_t CircularMatrix() const;
  cairo_matrix_t LinearMatrix() const;
  // The fraction's shift from the start point.
  YGPoint LinearOffset() const;

  int32_t needleType_ = kCircular;
  YGPoint centerPoint_{50.0, 50.0};
  double sweep_ = 270.0;
  double circularRangeStart_ = 0.0;
  double circularRangeEnd_ = 100.0;
  int32_t linearType_ = kOffset;
  YGPoint linearStart_{20.0, 40.0};
  YGPoint linearEnd_{80.0, 40.0};
  double linearRangeStart_ = 0.0;
  double linearRangeEnd_ = 100.0;
  YGPoint clipPoint_{50.0, 40.0};
  double testValue_ = -1.0;
  KelvoObdiiValue value_;
};
