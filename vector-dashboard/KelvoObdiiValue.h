#pragma once
// KelvoObdiiValue: ties a drawn object to one live PID value. It names the
// PID, the aspect wanted (name, unit, value as text, or the current,
// minimum, maximum or average number) and the unit system, fetches that
// through the host callbacks, remembers the last text and number and tells
// its owner whether they changed, so that an unchanged value leaves the
// layer caches valid. Numbers can be smoothed over time.
#include <cstdint>

#include "foundation/YString.h"
#include "foundation/YXmlDocument.h"
#include "vector-dashboard/KelvoHostCallbacks.h"
#include "vector-dashboard/KelvoValueInterpolator.h"

class KelvoPropertySheet;
class KelvoSheetExchange;

class KelvoObdiiValue {
 public:
  // PID "SAE.RPM", the current value as a number, metric; the text is the
  // PID name and the number 0.0 until the first refresh; no smoothing.
  KelvoObdiiValue();

  // Fetches the value from the host; true when it changed (texts byte-wise,
  // numbers by more than 2 units in the last place). A smoothed number is
  // the interpolator's present value; it counts as changed until it has
  // reached the newest sample, so a caller that refreshes until nothing
  // changes shows the whole movement.
  bool Update();
  // The same with the number given instead of the host's; nothing (false)
  // for the text types.
  bool SetNumericValue(double value);
  // The same with the text given; nothing (false) for the other types.
  bool SetTextValue(const YString& value);
  void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs);

  const YString& GetPidName() const { return pidName_; }
  // A new PID: until the next refresh the text is the new PID's (see
  // TakePidText), never the previous one's.
  void SetPidName(const YString& name);
  int32_t GetValueType() const { return valueType_; }
  void SetValueType(int32_t type) { valueType_ = type; }
  int32_t GetUnitSystem() const { return unitSystem_; }
  void SetUnitSystem(int32_t units) { unitSystem_ = units; }
  const YString& GetText() const { return text_; }
  double GetNumber() const { return number_; }
  bool GetSmoothing() const { return smoothing_; }
  const KelvoValueInterpolator& GetInterpolator() const { return interpolator_; }

  // Value types 1-3.
  bool IsTextType() const;
  // Value types 4-7.
  bool IsNumberType() const;

  // Appends the element `name` holding "pid", "value_type" and
  // "unit_system".
  // The "OBD-II Value" category with the PID, value type and unit system
  // rows. A number above 0 is appended to every row name and, after a
  // blank, to the category label ("Obdii_Pid1" in "OBD-II Value 1").
  // Reading back does not refresh the value.
  void FillPropertyGrid(KelvoPropertySheet& sheet, uint32_t number = 0) const;
  void ApplyPropertyGrid(const KelvoPropertySheet& sheet, uint32_t number = 0);
  void ExchangeRows(KelvoSheetExchange& exchange, uint32_t number = 0);

  void WriteXml(YXmlNode parent, const char* name) const;
  // Reads the three settings back; an absent element or key reads as the
  // empty name and code 0. The number is not refreshed; the text becomes
  // the PID's (see TakePidText).
  void ReadXml(YXmlDocument& document, YXmlNode parent, const char* name);

 private:
  bool TakeText(const YString& text);
  // The text of a source whose PID or aspect was set: for a text type what
  // the host tells of the PID now (its name and unit do not depend on the
  // log), else, or when the host knows nothing of it, the PID name. A
  // designer that never refreshes shows each text's own unit this way.
  void TakePidText();
  bool TakeNumber(double number);

  YString pidName_;
  int32_t valueType_ = kKelvoValueCurrent;
  int32_t unitSystem_ = kKelvoUnitsMetric;
  YString text_;
  double number_ = 0.0;
  KelvoValueInterpolator interpolator_;
  bool smoothing_ = false;
};
