#pragma once
// KelvoText: one or more lines of text drawn as glyph outlines, filled with
// the brush and stroked with the pen, at an anchor in dashboard units and
// optionally turned about it. What it draws is its format string: as stored,
// or with the live value of its value source formatted into it. Tick marks
// also use it to paint their labels (DrawAtWithNumber).
//
// Formats come from dashboard files, so they pass the validating formatter:
// literal text, or one conversion of the value's kind with a width and a
// precision of two digits at most; anything else shows the value with "%g"
// or "%s".
#include "nivragfex/YGFont.h"
#include "vector-dashboard/KelvoObdiiValue.h"
#include "vector-dashboard/KelvoObject.h"

class KelvoText : public KelvoObject {
 public:
  // Justification codes, shared by both directions; any other code lays out
  // as left or top.
  enum Justification { kLeft = 1, kRight = 2, kTop = 3, kBottom = 4, kCenter = 5 };

  // "Text String" centred on (30, 30), no rotation, live value off, solid
  // black glyphs without outline in "Arial" 2 × 2.
  KelvoText();
  KelvoText(const KelvoText& other);
  KelvoText& operator=(const KelvoText& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeText; }
  // A copy whose test value is -1.
  KelvoObject* Clone() const override;

  // The value is fetched, forwarded or listed only while the live value is
  // on; smoothing settings always reach the value source.
  bool UpdateValue() override;
  void SetNumericValue(double value) override;
  void SetTextValue(const YString& value) override;
  void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) override;
  YArrayString GetPidNames() const override;
  // Taken only while the live value is on and a number; -1 returns to it.
  void SetTestValue(double value) override;

  // Off: the format string as stored. On: formatted with the value text, or
  // with the test value or the last number.
  void Draw(const KelvoRenderContext& context) override;
  // The same choice; the outline turned and placed, also left as the
  // current path. Null when there is nothing to outline.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The anchor through the matrix, the font height times sy and its width
  // times sx, then the base behaviour.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;

  void DrawAtWithText(const KelvoRenderContext& context, const YGPoint& position, const YString& text) override;
  void DrawAtWithNumber(const KelvoRenderContext& context, const YGPoint& position, double value,
                        double rotationDegrees) override;
  void DrawAt(const KelvoRenderContext& context, const YGPoint& position) override;
  cairo_path_t* GetRegionAtWithText(const KelvoRenderContext& context, const YGPoint& position,
                                    const YString& text) const override;
  cairo_path_t* GetRegionAtWithNumber(const KelvoRenderContext& context, const YGPoint& position, double value,
                                      double rotationDegrees) const override;
  cairo_path_t* GetRegionAt(const KelvoRenderContext& context, const YGPoint& position) const override;

  // The base keys, then "text_position", "horz_justification",
  // "vert_justification", "text_string", "rotation_angle",
  // "use_obdii_value", "obdii_value", "text_font", "text_pen", "text_brush".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  // Draws the text's outline at the position turned by the angle (clockwise
  // on screen), then the visible children, and clears the dirty flag. A
  // position or angle that is not finite draws no outline.
  virtual void DrawTextAt(const KelvoRenderContext& context, const YGPoint& position, const YString& text,
                          double rotationDegrees);

  // Marks the text dirty only when the format changes.
  void SetFormatString(const YString& format);
  const YString& GetFormatString() const { return format_; }
  const YGPoint& GetPosition() const { return position_; }
  void SetPosition(const YGPoint& position);
  int32_t GetHorizontalJustification() const { return horizontalJustification_; }
  int32_t GetVerticalJustification() const { return verticalJustification_; }
  void SetJustification(int32_t horizontal, int32_t vertical);
  double GetRotationAngle() const { return rotationAngle_; }
  void SetRotationAngle(double degrees);
  bool GetUseObdiiValue() const { return useObdiiValue_; }
  void SetUseObdiiValue(bool use);
  double GetTestValue() const { return testValue_; }
  // A caller that changes the value source or the font marks the text dirty.
  KelvoObdiiValue& GetObdiiValue() { return value_; }
  const KelvoObdiiValue& GetObdiiValue() const { return value_; }
  YGFont& GetFont() { return font_; }

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  cairo_path_t* RegionOf(const KelvoRenderContext& context, const YGPoint& position, const YString& text,
                         double rotationDegrees) const;
  // The number shown while the live value is on: the test value or the last
  // number read.
  double ShownNumber() const;
  YString Formatted(const YString& text) const;
  YString Formatted(double value) const;

  YGPoint position_{30.0, 30.0};
  int32_t horizontalJustification_ = kCenter;
  int32_t verticalJustification_ = kCenter;
  YString format_;
  double rotationAngle_ = 0.0;
  bool useObdiiValue_ = false;
  KelvoObdiiValue value_;
  double testValue_ = -1.0;
  // Builds its scaled font lazily, also while the text draws as const.
  mutable YGFont font_;
};
