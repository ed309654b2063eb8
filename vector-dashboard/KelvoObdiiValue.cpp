/*
 * Fetches one value of a PID from the host, as a text or as a number, and reports whether it
 * differs from the last one. Host values and values handed in by the owner end in the same two
 * functions, TakeText and TakeNumber, which store the result and make the comparison. Each clears
 * what the other stores, so a text and a number are not held side by side after a refresh.
 * Changing the PID, reading XML or applying property rows goes through TakePidText instead, which
 * supplies a text to show until the next refresh.
 */
#include "vector-dashboard/KelvoObdiiValue.h"

#include <cstring>

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

// IsTextType and IsNumberType test ranges of these codes, so a new text code must border on the
// text codes and a new number code on the number codes.
const KelvoChoice kValueTypes[] = {
    {KELVO_TRANSLATABLE("Name (String)"), kKelvoValueName},
    {KELVO_TRANSLATABLE("Unit (String)"), kKelvoValueUnits},
    {KELVO_TRANSLATABLE("Value (String)"), kKelvoValueText},
    {KELVO_TRANSLATABLE("Value (Number)"), kKelvoValueCurrent},
    {KELVO_TRANSLATABLE("Value Min (Number)"), kKelvoValueMinimum},
    {KELVO_TRANSLATABLE("Value Max (Number)"), kKelvoValueMaximum},
    {KELVO_TRANSLATABLE("Value Average (Number)"), kKelvoValueAverage},
};
const KelvoChoiceRule kValueTypeRule{kValueTypes, 7, 0, kKelvoValueName};

const KelvoChoice kUnitSystems[] = {
    {KELVO_TRANSLATABLE("Metric"), kKelvoUnitsMetric},
    {KELVO_TRANSLATABLE("English"), kKelvoUnitsEnglish},
};
const KelvoChoiceRule kUnitSystemRule{kUnitSystems, 2, 0, kKelvoUnitsMetric};

}  // namespace

namespace {

const int64_t kSameValueUlps = 2;

const char kPid[] = "pid";
const char kValueType[] = "value_type";
const char kUnitSystem[] = "unit_system";

}  // namespace

// Copying pidName_ into text_ relies on pidName_ being declared first, since members are
// initialised in the order of declaration.
KelvoObdiiValue::KelvoObdiiValue() : pidName_("SAE.RPM"), text_(pidName_) {}

void KelvoObdiiValue::SetPidName(const YString& name) {
  pidName_ = name;
  TakePidText();
}

bool KelvoObdiiValue::IsTextType() const { return valueType_ >= kKelvoValueName && valueType_ <= kKelvoValueText; }

bool KelvoObdiiValue::IsNumberType() const {
  return valueType_ >= kKelvoValueCurrent && valueType_ <= kKelvoValueAverage;
}

bool KelvoObdiiValue::Update() {
  if (IsTextType()) return TakeText(KelvoHost_GetTextValue(pidName_, valueType_, unitSystem_));
  // Anything that is not a text type takes this way, also a code 0 read from a document without
  // the key.
  return TakeNumber(KelvoHost_GetNumericValue(pidName_, valueType_, unitSystem_));
}

bool KelvoObdiiValue::SetNumericValue(double value) { return IsTextType() ? false : TakeNumber(value); }

bool KelvoObdiiValue::SetTextValue(const YString& value) { return IsTextType() ? TakeText(value) : false; }

void KelvoObdiiValue::SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  smoothing_ = smoothing;
  interpolator_.Configure(adaptiveInterval, maximumIntervalMs);
}

bool KelvoObdiiValue::TakeText(const YString& text) {
  // The lengths are compared first, so memcmp stays within both buffers.
  const bool changed = text.Length() != text_.Length() || std::memcmp(text.c_str(), text_.c_str(), size_t(text.Length())) != 0;
  text_ = text;
  number_ = 0.0;
  return changed;
}

void KelvoObdiiValue::TakePidText() {
  text_ = IsTextType() ? KelvoHost_GetTextValue(pidName_, valueType_, unitSystem_) : YString();
  // number_ is left alone here; it keeps its last value until a refresh.
  if (text_.IsEmpty()) text_ = pidName_;
}

bool KelvoObdiiValue::TakeNumber(double number) {
  // A smoothed number that has not reached the newest sample is a change
  // even while it stands still at its arrival: it is about to move.
  bool moving = false;
  if (smoothing_) {
    interpolator_.AddSample(number);
    number = interpolator_.GetValue();
    // If the last number was 40 and a sample of 100 arrives, the interpolator may still answer 40.
    // Reporting a change anyway keeps the owner refreshing until 100 is reached.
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
  // Has to follow the three reads, because the host is asked with the new PID, type and unit
  // system together.
  TakePidText();
}

void KelvoObdiiValue::FillPropertyGrid(KelvoPropertySheet& sheet, uint32_t number) const {
  KelvoFillSheet(*this, sheet, number);
}

void KelvoObdiiValue::ApplyPropertyGrid(const KelvoPropertySheet& sheet, uint32_t number) {
  KelvoApplySheet(*this, sheet, number);
}

void KelvoObdiiValue::ExchangeRows(KelvoSheetExchange& exchange, uint32_t number) {
  YString suffix;
  // Number 2 gives "Obdii_Pid2" under "OBD-II Value 2"; number 0 leaves the suffix empty and the
  // names plain.
  if (number > 0) suffix.Format("%u", number);
  exchange.Category(KELVO_TRANSLATABLE("OBD-II Value"), number > 0 ? " " + suffix : suffix);
  exchange.Text("Obdii_Pid" + suffix, KELVO_TRANSLATABLE("PID"), pidName_);
  exchange.Choice("Obdii_ValueType" + suffix, KELVO_TRANSLATABLE("Value Type"), valueType_, kValueTypeRule);
  exchange.Choice("Obdii_UnitSystem" + suffix, KELVO_TRANSLATABLE("Unit System"), unitSystem_, kUnitSystemRule);
  // Only applying can change the settings; filling a sheet leaves the current text untouched.
  if (exchange.Applying()) TakePidText();
}
