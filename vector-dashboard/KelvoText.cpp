/*
 * Draws a text as a filled and stroked outline, and computes that outline as a region. What is
 * shown is either the format string itself or a number or text put through it; Draw and GetRegion
 * make this choice, and the variants with At in their names let a caller supply the position, the
 * value or the angle. Drawing ends in DrawTextAt and regions end in RegionOf, which place and turn
 * the outline by different routes. A changed value marks the object dirty, and DrawTextAt clears
 * the mark.
 */
#include "vector-dashboard/KelvoText.h"

#include <cmath>
#include <cstring>

#include "foundation/YFormatValue.h"
#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

// Element names shared by WriteXml and ReadXml. Changing one means that the field is no longer
// found in dashboards saved before. The names from face_name to font_layout_method are children of
// text_font, the others of the object's own properties.
const char kTextPosition[] = "text_position";
const char kHorzJustification[] = "horz_justification";
const char kVertJustification[] = "vert_justification";
const char kTextString[] = "text_string";
const char kRotationAngle[] = "rotation_angle";
const char kUseObdiiValue[] = "use_obdii_value";
const char kObdiiValue[] = "obdii_value";
const char kTextFont[] = "text_font";
const char kFaceName[] = "face_name";
const char kBold[] = "bold";
const char kItalic[] = "italic";
const char kFontHeight[] = "font_height";
const char kFontWidth[] = "font_width";
const char kFontLayoutMethod[] = "font_layout_method";
const char kTextPen[] = "text_pen";
const char kTextBrush[] = "text_brush";

// Pi divided by 180, as cairo takes angles in radians.
const double kRadiansPerDegree = 0.017453292519943295;
const int64_t kSameValueUlps = 2;
// The test value that stands for no test value: ShownNumber then takes the number of the value
// source. Passing -1 to SetTestValue therefore returns the text to its live number, and -1 itself
// cannot be shown as a test value.
const double kLiveValue = -1.0;

cairo_matrix_t Rotation(double degrees) {
  cairo_matrix_t matrix;
  cairo_matrix_init_rotate(&matrix, degrees * kRadiansPerDegree);
  return matrix;
}

// A copy of the current path; null when it is empty or cairo could not copy it.
cairo_path_t* CopyPath(cairo_t* cr) {
  if (!cairo_has_current_point(cr)) return nullptr;
  cairo_path_t* path = cairo_copy_path(cr);
  if (path->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(path);
    return nullptr;
  }
  return path;
}

// Both justification rows read back through one mapping.
const KelvoChoice kJustifications[] = {
    {KELVO_TRANSLATABLE("Left"), KelvoText::kLeft},     {KELVO_TRANSLATABLE("Right"), KelvoText::kRight},
    {KELVO_TRANSLATABLE("Center"), KelvoText::kCenter}, {KELVO_TRANSLATABLE("Top"), KelvoText::kTop},
    {KELVO_TRANSLATABLE("Bottom"), KelvoText::kBottom},
};
const KelvoChoice kVerticalJustifications[] = {
    {KELVO_TRANSLATABLE("Top"), KelvoText::kTop},
    {KELVO_TRANSLATABLE("Bottom"), KelvoText::kBottom},
    {KELVO_TRANSLATABLE("Center"), KelvoText::kCenter},
};
// The horizontal row offers the first three entries of the shared list, shows position 2, Center,
// for a code not among them, and reads back against all five. Reordering the shared list changes
// what this row offers.
const KelvoChoiceRule kHorizontalRule{kJustifications, 3, 2, KelvoText::kCenter, kJustifications, 5};
const KelvoChoiceRule kVerticalRule{kVerticalJustifications, 3, 2, KelvoText::kCenter, kJustifications, 5};

const KelvoChoice kLayouts[] = {
    {KELVO_TRANSLATABLE("Character Size"), YGFont::kSizeModeGlyph},
    {KELVO_TRANSLATABLE("Rectangle Size"), YGFont::kSizeModeFitBox},
};
// A code that is neither layout shows as position 0, Character Size. With no separate list to read
// back, the two choices serve both ways.
const KelvoChoiceRule kLayoutRule{kLayouts, 2, 0, YGFont::kSizeModeGlyph};

}  // namespace

KelvoText::KelvoText() : format_("Text String") {
  GetPen().SetWidth(0.1);
  GetPen().SetStyle(KelvoPen::kStyleTransparent);
  GetBrush().SetColor(YGColor(0, 0, 0, 255));
}

// The members are listed by hand here and in the assignment, so a new field has to be added to
// both or copies will lose it.
KelvoText::KelvoText(const KelvoText& other)
    : KelvoObject(other),
      position_(other.position_),
      horizontalJustification_(other.horizontalJustification_),
      verticalJustification_(other.verticalJustification_),
      format_(other.format_),
      rotationAngle_(other.rotationAngle_),
      useObdiiValue_(other.useObdiiValue_),
      value_(other.value_),
      testValue_(other.testValue_),
      font_(other.font_) {}

KelvoText& KelvoText::operator=(const KelvoText& other) {
  // Own fields first: the base assignment may destroy `other`.
  position_ = other.position_;
  horizontalJustification_ = other.horizontalJustification_;
  verticalJustification_ = other.verticalJustification_;
  format_ = other.format_;
  rotationAngle_ = other.rotationAngle_;
  useObdiiValue_ = other.useObdiiValue_;
  value_ = other.value_;
  testValue_ = other.testValue_;
  font_ = other.font_;
  KelvoObject::operator=(other);
  return *this;
}

KelvoObject* KelvoText::Clone() const {
  KelvoText* copy = new KelvoText(*this);
  // The copy constructor carries the test value over; a clone drops it and shows the number of its
  // own value source.
  copy->testValue_ = kLiveValue;
  return copy;
}

bool KelvoText::UpdateValue() {
  // While the value is switched off its source is not asked to update at all. A true result means
  // that the text has to be drawn again.
  if (!useObdiiValue_ || !value_.Update()) return false;
  SetDirty(true);
  return true;
}

void KelvoText::SetNumericValue(double value) {
  // A number that arrives while the value is switched off is dropped, not kept for later.
  // SetTextValue treats texts the same way.
  if (useObdiiValue_ && value_.SetNumericValue(value)) SetDirty(true);
}

void KelvoText::SetTextValue(const YString& value) {
  if (useObdiiValue_ && value_.SetTextValue(value)) SetDirty(true);
}

void KelvoText::SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  value_.SetSmoothing(smoothing, adaptiveInterval, maximumIntervalMs);
}

YArrayString KelvoText::GetPidNames() const {
  YArrayString names;
  if (useObdiiValue_) names.Add(value_.GetPidName());
  return names;
}

void KelvoText::SetTestValue(double value) {
  if (!useObdiiValue_ || !value_.IsNumberType()) return;
  // Repeating a test value returns before the dirty mark, so it causes no redraw.
  if (YDoubleNearlyEqual(value, testValue_, kSameValueUlps)) return;
  testValue_ = value;
  SetDirty(true);
}

// With a test value of 42 this gives 42 whatever the source holds; with -1 it gives the source's
// number.
double KelvoText::ShownNumber() const {
  return YDoubleNearlyEqual(testValue_, kLiveValue, kSameValueUlps) ? value_.GetNumber() : testValue_;
}

YString KelvoText::Formatted(const YString& text) const {
  return YString(YFormatValue(format_.c_str(), text.c_str(), kYFormatLabelRules).c_str());
}

YString KelvoText::Formatted(double value) const {
  return YString(YFormatValue(format_.c_str(), value, kYFormatLabelRules).c_str());
}

void KelvoText::Draw(const KelvoRenderContext& context) {
  if (!useObdiiValue_) {
    DrawAt(context, position_);
  } else if (value_.IsTextType()) {
    // Test values exist for numbers alone, so the source's text is used directly.
    DrawAtWithText(context, position_, value_.GetText());
  } else {
    DrawAtWithNumber(context, position_, ShownNumber(), rotationAngle_);
  }
}

// Takes the same three branches as Draw. A change to one has to be made in the other, or the
// region no longer matches what is painted.
cairo_path_t* KelvoText::GetRegion(const KelvoRenderContext& context) const {
  if (!useObdiiValue_) return GetRegionAt(context, position_);
  if (value_.IsTextType()) return GetRegionAtWithText(context, position_, value_.GetText());
  return GetRegionAtWithNumber(context, position_, ShownNumber(), rotationAngle_);
}

void KelvoText::DrawAtWithText(const KelvoRenderContext& context, const YGPoint& position, const YString& text) {
  DrawTextAt(context, position, Formatted(text), rotationAngle_);
}

void KelvoText::DrawAtWithNumber(const KelvoRenderContext& context, const YGPoint& position, double value,
                                 double rotationDegrees) {
  // The angle is the caller's and rotationAngle_ is not added to it; Draw passes rotationAngle_
  // itself.
  DrawTextAt(context, position, Formatted(value), rotationDegrees);
}

void KelvoText::DrawAt(const KelvoRenderContext& context, const YGPoint& position) {
  // The format string is passed on as it stands, without YFormatValue, so format characters in it
  // are not replaced by a value.
  DrawTextAt(context, position, format_, rotationAngle_);
}

cairo_path_t* KelvoText::GetRegionAtWithText(const KelvoRenderContext& context, const YGPoint& position,
                                             const YString& text) const {
  return RegionOf(context, position, Formatted(text), rotationAngle_);
}

cairo_path_t* KelvoText::GetRegionAtWithNumber(const KelvoRenderContext& context, const YGPoint& position,
                                               double value, double rotationDegrees) const {
  return RegionOf(context, position, Formatted(value), rotationDegrees);
}

cairo_path_t* KelvoText::GetRegionAt(const KelvoRenderContext& context, const YGPoint& position) const {
  return RegionOf(context, position, format_, rotationAngle_);
}

void KelvoText::DrawTextAt(const KelvoRenderContext& context, const YGPoint& position, const YString& text,
                           double rotationDegrees) {
  cairo_t* cr = context.cr;
  if (cr) {
    cairo_save(cr);
    cairo_matrix_t anchor;
    cairo_matrix_init_translate(&anchor, position.x, position.y);
    const cairo_matrix_t turn = Rotation(rotationDegrees);
    // If the turn or the anchor fails its check, no text is painted, but the children are still
    // drawn and the dirty flag is still cleared.
    if (YGMatrixUsable(turn) && YGTransformIfInvertible(cr, anchor)) {
      cairo_matrix_t device;
      // Read after the move to the anchor, so the font is given a matrix that includes the
      // position but not the turn.
      cairo_get_matrix(cr, &device);
      font_.TextPath(cr, unsigned(context.width), unsigned(context.height), device, text.c_str(),
                     horizontalJustification_, verticalJustification_);
      // The turn goes into the outline, not the matrix, so that the font
      // is built once for every angle.
      if (rotationDegrees != 0.0) {
        if (cairo_path_t* outline = CopyPath(cr)) {
          // The points are relative to the anchor, so this turns the text about its own position:
          // at 90 degrees the point (10, 0) goes to (0, 10).
          YGPathTransform(outline, turn);
          // The unturned outline has to go first, or both would be filled.
          cairo_new_path(cr);
          cairo_append_path(cr, outline);
          cairo_path_destroy(outline);
        }
      }
      if (cairo_has_current_point(cr)) {
        GetBrush().Fill(context);
        GetPen().Stroke(context);
      }
    }
    // Cairo does not keep the path in its saved state, so cairo_restore brings back the matrix but
    // would leave the outline behind as the current path.
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  // Drawn after the restore, so the children lie over the text and use the caller's coordinates,
  // not the anchor's. This also runs when there is no cairo context.
  DrawChildren(context, false);
  SetDirty(false);
}

cairo_path_t* KelvoText::RegionOf(const KelvoRenderContext& context, const YGPoint& position, const YString& text,
                                  double rotationDegrees) const {
  cairo_t* cr = context.cr;
  if (!cr) return nullptr;
  cairo_matrix_t place;
  cairo_matrix_init_translate(&place, position.x, position.y);
  // cairo_matrix_rotate makes the turn act before the translation already in the matrix. At
  // position (100, 50) and 90 degrees, the point (10, 0) first becomes (0, 10) and then (100, 60).
  if (rotationDegrees != 0.0) cairo_matrix_rotate(&place, rotationDegrees * kRadiansPerDegree);
  if (!YGMatrixUsable(place)) return nullptr;
  cairo_save(cr);
  cairo_matrix_t device;
  // Unlike in DrawTextAt, the position is not in this matrix; it is applied to the copied points
  // below.
  cairo_get_matrix(cr, &device);
  font_.TextPath(cr, unsigned(context.width), unsigned(context.height), device, text.c_str(),
                 horizontalJustification_, verticalJustification_);
  cairo_path_t* outline = CopyPath(cr);
  cairo_restore(cr);
  // Drops the unplaced outline, so that a null result leaves an empty path and a successful one
  // leaves the placed outline alone.
  cairo_new_path(cr);
  if (!outline) return nullptr;
  YGPathTransform(outline, place);
  // The placed outline becomes the current path and is also returned; the caller owns the returned
  // copy and must destroy it.
  cairo_append_path(cr, outline);
  return outline;
}

void KelvoText::ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) {
  cairo_matrix_transform_point(&matrix, &position_.x, &position_.y);
  // The matrix moves the position, while the font takes the two scales alone: a height of 12 with
  // sy 2 becomes 24. SetSize expects the height first, hence sy before sx.
  font_.SetSize(font_.GetHeight() * sy, font_.GetWidth() * sx);
  KelvoObject::ApplyTransform(matrix, sx, sy);
}

void KelvoText::SetFormatString(const YString& format) {
  // The lengths are compared first because memcmp reads that many bytes from both strings. An
  // identical format returns without marking the object dirty.
  if (format.Length() == format_.Length() &&
      std::memcmp(format.c_str(), format_.c_str(), size_t(format.Length())) == 0)
    return;
  format_ = format;
  SetDirty(true);
}

void KelvoText::SetPosition(const YGPoint& position) {
  position_ = position;
  SetDirty(true);
}

void KelvoText::SetJustification(int32_t horizontal, int32_t vertical) {
  horizontalJustification_ = horizontal;
  verticalJustification_ = vertical;
  SetDirty(true);
}

void KelvoText::SetRotationAngle(double degrees) {
  rotationAngle_ = degrees;
  SetDirty(true);
}

void KelvoText::SetUseObdiiValue(bool use) {
  // Flips the switch alone: the value source keeps its settings while it is off.
  useObdiiValue_ = use;
  SetDirty(true);
}

void KelvoText::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  KelvoXmlWritePoint(properties, kTextPosition, position_);
  YXmlSetChildUint32(properties, kHorzJustification, uint32_t(horizontalJustification_));
  YXmlSetChildUint32(properties, kVertJustification, uint32_t(verticalJustification_));
  YXmlSetChildText(properties, kTextString, format_.c_str());
  YXmlSetChildDouble(properties, kRotationAngle, rotationAngle_);
  YXmlSetChildBool(properties, kUseObdiiValue, useObdiiValue_);
  // Written even when useObdiiValue_ is false, so the source's settings are still in the file when
  // the value is switched on later.
  value_.WriteXml(properties, kObdiiValue);
  YXmlNode font = YXmlAddChild(properties, kTextFont);
  YXmlSetChildText(font, kFaceName, font_.GetFaceName().c_str());
  YXmlSetChildBool(font, kBold, font_.GetBold());
  YXmlSetChildBool(font, kItalic, font_.GetItalic());
  YXmlSetChildDouble(font, kFontHeight, font_.GetHeight());
  YXmlSetChildDouble(font, kFontWidth, font_.GetWidth());
  YXmlSetChildUint32(font, kFontLayoutMethod, uint32_t(font_.GetSizeMode()));
  GetPen().WriteXml(properties, kTextPen);
  GetBrush().WriteXml(properties, kTextBrush);
}

bool KelvoText::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool baseWhole = KelvoObject::ReadXml(document, properties);
  position_ = KelvoXmlReadPoint(document, properties, kTextPosition);
  horizontalJustification_ = int32_t(document.GetChildUint32(properties, kHorzJustification));
  verticalJustification_ = int32_t(document.GetChildUint32(properties, kVertJustification));
  format_ = document.GetChildText(properties, kTextString);
  rotationAngle_ = KelvoXmlReadDouble(document, properties, kRotationAngle);
  useObdiiValue_ = document.GetChildBool(properties, kUseObdiiValue);
  value_.ReadXml(document, properties, kObdiiValue);
  YXmlNode font = document.FindChild(properties, kTextFont);
  font_.SetFaceName(document.GetChildText(font, kFaceName));
  font_.SetBold(document.GetChildBool(font, kBold));
  font_.SetItalic(document.GetChildBool(font, kItalic));
  font_.SetSize(KelvoXmlReadDouble(document, font, kFontHeight), KelvoXmlReadDouble(document, font, kFontWidth));
  font_.SetSizeMode(int(document.GetChildUint32(font, kFontLayoutMethod)));
  const bool penWhole = GetPen().ReadXml(document, properties, kTextPen);
  const bool brushWhole = GetBrush().ReadXml(document, properties, kTextBrush);
  SetDirty(true);
  // The reads above have all run by now, so a false result undoes nothing; the fields hold what
  // was read.
  return baseWhole && penWhole && brushWhole;
}

void KelvoText::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  // The font is reached through getters and setters, so its rows work on local copies. They start
  // from the current values, and a row missing from the sheet therefore leaves its part of the
  // font unchanged.
  YString faceName = font_.GetFaceName();
  bool bold = font_.GetBold();
  bool italic = font_.GetItalic();
  double height = font_.GetHeight();
  double width = font_.GetWidth();
  int32_t layout = font_.GetSizeMode();
  exchange.Category(KELVO_TRANSLATABLE("Text"));
  exchange.Point("Text_Position", KELVO_TRANSLATABLE("Position"), position_);
  exchange.Choice("Text_HorzJustification", KELVO_TRANSLATABLE("Horz Justify"), horizontalJustification_,
                  kHorizontalRule);
  exchange.Choice("Text_VertJustification", KELVO_TRANSLATABLE("Vert Justify"), verticalJustification_,
                  kVerticalRule);
  exchange.LongText("Text_FormatString", KELVO_TRANSLATABLE("Format String"), format_);
  exchange.Float("Text_RotationAngle", KELVO_TRANSLATABLE("Rotation Angle"), rotationAngle_);
  exchange.Bool("Text_UseObdiiValue", KELVO_TRANSLATABLE("Use OBD-II Value"), useObdiiValue_);
  // The order of these calls is the order of the rows in the sheet, so the value source's rows
  // stand between those of the text and those of the font.
  value_.ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Font"));
  exchange.FaceName("Font_FaceName", KELVO_TRANSLATABLE("Face Name"), faceName);
  exchange.Bool("Font_Bold", KELVO_TRANSLATABLE("Bold"), bold);
  exchange.Bool("Font_Italic", KELVO_TRANSLATABLE("Italic"), italic);
  exchange.Float("Font_Height", KELVO_TRANSLATABLE("Height"), height);
  exchange.Float("Font_Width", KELVO_TRANSLATABLE("Width"), width);
  exchange.Choice("Font_LayoutMethod", KELVO_TRANSLATABLE("Layout Method"), layout, kLayoutRule);
  ExchangeStyleRows(exchange);
  // Filling ends here, as it may read the object but not change it.
  if (!exchange.Applying()) return;
  font_.SetFaceName(faceName);
  font_.SetBold(bold);
  font_.SetItalic(italic);
  // Height and width are set together; if one row was missing, its local still holds the old size.
  font_.SetSize(height, width);
  font_.SetSizeMode(layout);
}
