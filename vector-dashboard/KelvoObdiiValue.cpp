#include "vector-dashboard/KelvoObdiiValue.h"

#include <cstring>

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"

namespace {

const int64_t kSameValueUlps = 2;

const char kPid[] = "pid";
const char kValueType[] = "value_type";
const char kUnitSystem[] = "unit_system";

}  // namespace

KelvoObdiiValue::KelvoObdiiValue() : pidName_("SAE.RPM"), text_(pidName_) {}

bool KelvoObdiiValue::IsTextType() const { return valueType_ >= kKelvoValueName && valueType_ <= kKelvoValueText; }

bool KelvoObdiiValue::IsNumberType() const {
  return valueType_ >= kKelvoValueCurrent && valueType_ <= kKelvoValueAverage;
}

bool KelvoObdiiValue::Update() {
  if (IsTextType()) return TakeText(KelvoHost_GetTextValue(pidName_, valueType_, unitSystem_));
  return TakeNumber(KelvoHost_GetNumericValue(pidName_, valueType_, unitSystem_));
}

bool KelvoObdiiValue::SetNumericValue(double value) { return IsTextType() ? false : TakeNumber(value); }

bool KelvoObdiiValue::SetTextValue(const YString& value) { return IsTextType() ? TakeText(value) : false; }

void KelvoObdiiValue::SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  smoothing_ = smoothing;
  interpolator_.Configure(adaptiveInterval, maximumIntervalMs);
}

bool KelvoObdiiValue::TakeText(const YString& text) {
  const bool changed = text.Length() != text_.Length() || std::memcmp(text.c_str(), text_.c_str(), size_t(text.Length())) != 0;
  text_ = text;
  number_ = 0.0;
  return changed;
}

bool KelvoObdiiValue::TakeNumber(double number) {
  // A smoothed number that has not reached the newest sample is a change
  // even while it stands still at its arrival: it is about to move.
  bool moving = false;
  if (smoothing_) {
    interpolator_.AddSample(number);
    number = interpolator_.GetValue();
    moving = !YDoubleNearlyEqual(number, interpolator_.GetNewest(), kSameValueUlps);
  }
  const bool changed = moving || !YDoubleNearlyEqual(number, number_, kSameValueUlps);
  number_ = number;
  text_ = YString();
  return changed;
}

void KelvoObdiiValue::WriteXml(YXmlNode parent, const char* name) const {
  YXmlNode element = YXmlAddChild(parent, name);
  YXmlSetChildText(element, kPid, pidName_.c_str());
  YXmlSetChildUint32(element, kValueType, uint32_t(valueType_));
  YXmlSetChildUint32(element, kUnitSystem, uint32_t(unitSystem_));
}

void KelvoObdiiValue::ReadXml(YXmlDocument& document, YXmlNode parent, const char* name) {
  YXmlNode element = document.FindChild(parent, name);
  pidName_ = document.GetChildText(element, kPid);
  valueType_ = int32_t(document.GetChildUint32(element, kValueType));
  unitSystem_ = int32_t(document.GetChildUint32(element, kUnitSystem));
}
