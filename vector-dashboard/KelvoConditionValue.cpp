/*
 * Holds one value, text or number as the value type decides, and stores only its description in
 * the file, not the value itself. Each setter checks the type first and refuses the wrong kind, so
 * the type must be set before values are fed in. An accepted value replaces the last one and
 * clears the other kind.
 */
#include "vector-dashboard/KelvoConditionValue.h"

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"

bool KelvoConditionValue::Update() {
  ++updates_;
  return false;
}

bool KelvoConditionValue::SetNumericValue(double value) {
  // Type 0, which an absent element reads as, also takes numbers here, although IsNumberType is
  // false for it.
  if (IsTextType()) return false;
  const bool changed = !YDoubleNearlyEqual(value, number_, 2);
  number_ = value;
  text_ = YString();
  return changed;
}

bool KelvoConditionValue::SetTextValue(const YString& text) {
  if (!IsTextType()) return false;
  const bool changed = text.Compare(text_) != 0;
  text_ = text;
  number_ = 0.0;
  return changed;
}

void KelvoConditionValue::SetSmoothing(bool smoothing, bool, uint32_t) { smoothing_ = smoothing; }

bool KelvoConditionValue::IsTextType() const { return valueType_ >= 1 && valueType_ <= 3; }

bool KelvoConditionValue::IsNumberType() const { return valueType_ >= 4 && valueType_ <= 7; }

void KelvoConditionValue::WriteXml(YXmlNode parent, const char* name) const {
  if (!parent || !name) return;
  YXmlNode element = YXmlNewElement(name);
  YXmlSetChildText(element, "pid", pidName_.c_str());
  YXmlSetChildUint32(element, "value_type", uint32_t(valueType_));
  YXmlSetChildUint32(element, "unit_system", uint32_t(unitSystem_));
  YXmlAppendChild(parent, element);
}

// Leaves the last text and number untouched; only the description is replaced.
void KelvoConditionValue::ReadXml(YXmlDocument& document, YXmlNode parent, const char* name) {
  YXmlNode element = document.FindChild(parent, name);
  pidName_ = element ? document.GetChildText(element, "pid") : "";
  valueType_ = element ? int32_t(document.GetChildUint32(element, "value_type")) : 0;
  unitSystem_ = element ? int32_t(document.GetChildUint32(element, "unit_system")) : 0;
}
