#pragma once
// KelvoCondition: switches between two pictures by comparing up to two live
// values with constants. When the result is true it shows its first child,
// otherwise its second; any further child never shows. The designer gives a
// new condition two containers, "True" and "False", for the two pictures.
#include "vector-dashboard/KelvoConditionRules.h"
#include "vector-dashboard/KelvoObdiiValue.h"
#include "vector-dashboard/KelvoObject.h"

class KelvoCondition : public KelvoObject {
 public:
  // Equal to "0", case insensitive, logic None, both values SAE.RPM as a
  // number, no test value.
  KelvoCondition() = default;
  // Copies every field but the test value, which the copy resets.
  KelvoCondition(const KelvoCondition& other);
  KelvoCondition& operator=(const KelvoCondition& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeCondition; }
  KelvoObject* Clone() const override { return new KelvoCondition(*this); }
  // Fetches value 1, and value 2 only when the logic operator joins two
  // comparisons; dirty when a value changed.
  bool UpdateValue() override;
  // The one value given goes to value 1 only.
  void SetNumericValue(double value) override;
  void SetTextValue(const YString& value) override;
  void SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) override;
  // Value 1's PID name, then value 2's unless the logic operator is None.
  YArrayString GetPidNames() const override;
  // -1.0 gives the decision back to the live values; any other value decides
  // alone (true from 50 up).
  void SetTestValue(double value) override;
  // The selected child when it shows; the condition stays dirty otherwise.
  void Draw(const KelvoRenderContext& context) override;
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The base keys, then "condition_operator1", "condition_value1",
  // "condition_case_sensitive1", "condition_logic_operator2",
  // "condition_operator2", "condition_value2", "condition_case_sensitive2",
  // "condition_obdii_value1" and "condition_obdii_value2". The test value is
  // not stored.
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;
  bool ShowsChild(const KelvoObject& child) const override;

  // The result from the test value or from the values last fetched.
  bool Evaluate() const;
  // The first child when true, the second (none with only one) when false.
  KelvoObject* GetSelectedChild() const;

  // One comparison: the value, the operator code, the constant and whether
  // texts compare with case.
  struct Comparison {
    KelvoObdiiValue value;
    int32_t op = kKelvoCompareEqual;
    YString constant{"0"};
    bool caseSensitive = false;
  };
  // n is 1 or 2; anything else gives the second. A caller that changes one
  // marks the condition dirty.
  Comparison& GetComparison(int n) { return n == 1 ? first_ : second_; }
  const Comparison& GetComparison(int n) const { return n == 1 ? first_ : second_; }
  int32_t GetLogicOperator() const { return logic_; }
  void SetLogicOperator(int32_t logic);
  double GetTestValue() const { return testValue_; }

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  Comparison first_;
  Comparison second_;
  int32_t logic_ = kKelvoLogicNone;
  double testValue_ = -1.0;
};
