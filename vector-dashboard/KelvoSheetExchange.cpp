/*
 * Moves values between an object's fields and the rows of a property sheet, in the direction that
 * Applying() reports. The row methods hand a value to Exchange, which adds a row when filling and
 * looks one up by name when applying. Where the field's type or content differs from the row's, a
 * local value goes in its place and the field is written after a successful apply. Choice rows
 * turn codes into translated texts and back, so the translations must be the same in both passes
 * for a text to be recognised.
 */
#include "vector-dashboard/KelvoSheetExchange.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "vector-dashboard/KelvoFaceNames.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

// Every two-character backslash-n becomes a line break and backslash-t a
// tab; what a replacement makes is not looked at again.
YString ExpandEscapes(const YString& text) {
  const int32_t length = text.Length();
  YString expanded;
  for (int32_t i = 0; i < length; ++i) {
    // A backslash at the very end gets '\0' as its next character and is copied as it stands.
    const char next = i + 1 < length ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == 'n' || next == 't')) {
      expanded += next == 'n' ? '\n' : '\t';
      // Steps over the letter just used. Backslash, backslash, n gives one backslash and a line
      // break: the first backslash is followed by another and is copied, the second by n and is
      // expanded.
      ++i;
    } else {
      expanded += text[i];
    }
  }
  return expanded;
}

}  // namespace

YString KelvoChoiceShown(const KelvoChoiceRule& rule, int32_t code) {
  for (uint32_t i = 0; i < rule.count; ++i) {
    if (rule.choices[i].code == code) return Kelvo_TranslateText(rule.choices[i].label);
  }
  // The fallback is used as an index without a check, so a rule needs at least one choice and a
  // fallback below its count.
  return Kelvo_TranslateText(rule.choices[rule.fallback].label);
}

int32_t KelvoChoiceRead(const KelvoChoiceRule& rule, const YString& text) {
  const KelvoChoice* texts = rule.readBack ? rule.readBack : rule.choices;
  const uint32_t count = rule.readBack ? rule.readBackCount : rule.count;
  for (uint32_t i = 0; i < count; ++i) {
    // The first match wins: if two labels translate to the same text, the code of the earlier one
    // is read back.
    if (Kelvo_TranslateText(texts[i].label) == text) return texts[i].code;
  }
  return rule.readDefault;
}

YArrayString KelvoChoiceLabels(const KelvoChoiceRule& rule) {
  YArrayString labels;
  for (uint32_t i = 0; i < rule.count; ++i) labels.Add(Kelvo_TranslateText(rule.choices[i].label));
  return labels;
}

// The T stored when filling is the T asked for when applying, so a method must use the same type
// in both passes; Integer and Opacity both go through int64_t. Filling returns true as well, which
// is why callers that convert afterwards also test Applying().
template <typename T>
bool KelvoSheetExchange::Exchange(const YString& name, const char* label, KelvoRowKind kind, T& field,
                                  YArrayString choices) {
  if (!Applying()) {
    KelvoPropertyRow row;
    row.name = name;
    row.label = Kelvo_TranslateText(label);
    row.kind = kind;
    row.value = field;
    row.choices = std::move(choices);
    target_->AddRow(std::move(row));
    return true;
  }
  const KelvoPropertyRow* row = source_->FindRow(name.c_str());
  const T* value = row ? std::get_if<T>(&row->value) : nullptr;
  if (!value) return false;
  field = *value;
  return true;
}

void KelvoSheetExchange::Category(const char* label, const YString& suffix) {
  // The suffix goes on the English name as well as on the shown label, so numbered categories keep
  // distinct names.
  if (!Applying()) target_->AddCategory(YString(label) + suffix, Kelvo_TranslateText(label) + suffix);
}

void KelvoSheetExchange::CategoryBefore(const char* before, const char* label) {
  if (!Applying()) target_->InsertCategoryBefore(before, YString(label), Kelvo_TranslateText(label));
}

void KelvoSheetExchange::Bool(const YString& name, const char* label, bool& field) {
  Exchange(name, label, KelvoRowKind::kBool, field);
}

void KelvoSheetExchange::Text(const YString& name, const char* label, YString& field) {
  Exchange(name, label, KelvoRowKind::kText, field);
}

void KelvoSheetExchange::MaskedText(const YString& name, const char* label, YString& field) {
  Exchange(name, label, KelvoRowKind::kMaskedText, field);
}

void KelvoSheetExchange::LongText(const YString& name, const char* label, YString& field) {
  if (Exchange(name, label, KelvoRowKind::kLongText, field) && Applying()) field = ExpandEscapes(field);
}

void KelvoSheetExchange::Float(const YString& name, const char* label, double& field) {
  Exchange(name, label, KelvoRowKind::kFloat, field);
}

void KelvoSheetExchange::Integer(const YString& name, const char* label, int32_t& field) {
  int64_t value = field;
  if (!Exchange(name, label, KelvoRowKind::kInteger, value) || !Applying()) return;
  // A row value of 3000000000 is stored as 2147483647 rather than wrapping to a negative number.
  field = int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
}

void KelvoSheetExchange::Opacity(const YString& name, const char* label, YGColor& field) {
  int64_t value = field.GetAlpha();
  // The low byte is taken, not the nearest value in range: 256 reads back as 0 and -1 as 255.
  if (Exchange(name, label, KelvoRowKind::kInteger, value) && Applying()) field.SetAlpha(uint8_t(value & 0xFF));
}

void KelvoSheetExchange::Colour(const YString& name, const char* label, YGColor& field) {
  YGColor value(field.GetRed(), field.GetGreen(), field.GetBlue(), 255);
  if (!Exchange(name, label, KelvoRowKind::kColour, value) || !Applying()) return;
  field = YGColor(value.GetRed(), value.GetGreen(), value.GetBlue(), field.GetAlpha());
}

void KelvoSheetExchange::Choice(const YString& name, const char* label, int32_t& field,
                                const KelvoChoiceRule& rule) {
  // When applying, the text starts empty because Exchange either overwrites it or returns false. A
  // field whose code is not in the rule is filled with the fallback's text, so applying that sheet
  // unchanged stores the code read from that text, not the old one.
  YString text = Applying() ? YString() : KelvoChoiceShown(rule, field);
  if (!Exchange(name, label, KelvoRowKind::kChoice, text, Applying() ? YArrayString() : KelvoChoiceLabels(rule)))
    return;
  if (Applying()) field = KelvoChoiceRead(rule, text);
}

void KelvoSheetExchange::EditableChoice(const YString& name, const char* label, YString& field,
                                        const YArrayString& suggestions) {
  Exchange(name, label, KelvoRowKind::kEditableChoice, field, suggestions);
}

void KelvoSheetExchange::FaceName(const YString& name, const char* label, YString& field) {
  Exchange(name, label, KelvoRowKind::kFaceName, field, Applying() ? YArrayString() : KelvoFaceNamesWith(field));
}

void KelvoSheetExchange::Point(const YString& name, const char* label, YGPoint& field) {
  Exchange(name, label, KelvoRowKind::kPoint, field);
}

void KelvoSheetExchange::Size(const YString& name, const char* label, YGSize& field) {
  Exchange(name, label, KelvoRowKind::kSize, field);
}

void KelvoSheetExchange::FloatList(const YString& name, const char* label, YArrayFloat64& field) {
  Exchange(name, label, KelvoRowKind::kFloatList, field);
}

void KelvoSheetExchange::IntegerList(const YString& name, const char* label, YArrayUint32& field) {
  Exchange(name, label, KelvoRowKind::kIntegerList, field);
}

void KelvoSheetExchange::PointList(const YString& name, const char* label, wxArrayYGPoint& field) {
  Exchange(name, label, KelvoRowKind::kPointList, field);
}

void KelvoSheetExchange::PathItems(const YString& name, const char* label, KelvoPathStructArray& field) {
  Exchange(name, label, KelvoRowKind::kPathItems, field);
}

void KelvoSheetExchange::ColorStops(const YString& name, const char* label, KelvoColorStopArray& field) {
  Exchange(name, label, KelvoRowKind::kColorStops, field);
}

void KelvoSheetExchange::Picture(const YString& name, const char* label, YGImage& field) {
  // The row is read into a local picture so that its size can be tested before the field is
  // touched.
  YGImage image;
  if (!Applying()) image = field;
  if (!Exchange(name, label, KelvoRowKind::kPicture, image) || !Applying()) return;
  if (image.GetWidth() > 0 && image.GetHeight() > 0) field = image;
}
