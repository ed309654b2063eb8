#pragma once
// KelvoConditionValue: the live value a Condition compares, until the
// dashboard's OBD-II value source with its host table is built. It keeps the
// same operations and file element as that source (PID name, value type,
// unit system; last text and number) so that the Condition uses it the same
// way, but it fetches nothing: values reach it through SetNumericValue and
// SetTextValue.
#include <cstdint>

#include "foundation/YString.h"
#include "foundation/YXmlDocument.h"

class KelvoConditionValue {
 public:
  // PID "SAE.RPM", value type 4 (the value as a number), unit system 1
  // (metric); number 0 and the PID name as the text.
  KelvoConditionValue() = default;

  // Would fetch from the host; counts the request and reports no change.
  bool Update();
  // For every type but the text types: stores the number, clears the text;
  // true when it moved by more than 2 units in the last place.
  bool SetNumericValue(double value);
  // For the text types: stores the text, zeroes the number; true when it
  // changed byte for byte.
  bool SetTextValue(const YString& text);
  void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs);

  const YString& GetPidName() const { return pidName_; }
  void SetPidName(const YString& name) { pidName_ = name; }
  int32_t GetValueType() const { return valueType_; }
  void SetValueType(int32_t type) { valueType_ = type; }
  int32_t GetUnitSystem() const { return unitSystem_; }
  void SetUnitSystem(int32_t system) { unitSystem_ = system; }
  const YString& GetText() const { return text_; }
  double GetNumber() const { return number_; }
  bool GetSmoothing() const { return smoothing_; }
  // Value types 1-3 and 4-7.
  bool IsTextType() const;
  bool IsNumberType() const;

  // How often Update was asked to fetch.
  uint64_t GetUpdateCount() const { return updates_; }

  // One element of that name holding "pid", "value_type" and "unit_system";
  // an absent element reads as an empty name and codes 0.
  void WriteXml(YXmlNode parent, const char* name) const;
  void ReadXml(YXmlDocument& document, YXmlNode parent, const char* name);

 private:
  YString pidName_{"SAE.RPM"};
  int32_t valueType_ = 4;
  int32_t unitSystem_ = 1;
  YString text_{"SAE.RPM"};
  double number_ = 0.0;
  bool smoothing_ = false;
  uint64_t updates_ = 0;
};
