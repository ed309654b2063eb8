/*
 * Chooses which of two children is shown and keeps that choice in step with live values.
 * UpdateValue fetches the values and marks the object dirty; the choice is not stored but worked
 * out again by Evaluate whenever Draw, GetRegion or ShowsChild asks for the selected child. An
 * active test value overrides the comparisons, and a logic operator other than And or Or leaves
 * the second one out of fetching and evaluation alike.
 */
#include "vector-dashboard/KelvoCondition.h"

#include "foundation/YNumberText.h"
#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoChildDrawing.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

// The file keys of the two comparisons, in the order they are written.
struct ComparisonKeys {
  const char* op;
  const char* constant;
  const char* caseSensitive;
  const char* value;
};

const ComparisonKeys kKeys[] = {
    {"condition_operator1", "condition_value1", "condition_case_sensitive1", "condition_obdii_value1"},
    {"condition_operator2", "condition_value2", "condition_case_sensitive2", "condition_obdii_value2"},
};
const char kLogicOperator[] = "condition_logic_operator2";

// The live value's type decides how the constant is read. With Greater Than, the text "10" against
// "9" is false because '1' sorts before '9', while the number 10 against the same constant is
// true.
bool Compare(const KelvoCondition::Comparison& comparison) {
  const KelvoObdiiValue& value = comparison.value;
  if (value.IsTextType()) {
    return KelvoCompareText(comparison.op, value.GetText(), comparison.constant, comparison.caseSensitive);
  }
  return KelvoCompareNumber(comparison.op, value.GetNumber(), comparison.constant);
}

void WriteComparisonFields(YXmlNode properties, const KelvoCondition::Comparison& comparison,
                           const ComparisonKeys& keys) {
  YXmlSetChildUint32(properties, keys.op, uint32_t(comparison.op));
  YXmlSetChildText(properties, keys.constant, comparison.constant.c_str());
  YXmlSetChildBool(properties, keys.caseSensitive, comparison.caseSensitive);
}

void ReadComparisonFields(YXmlDocument& document, YXmlNode properties, KelvoCondition::Comparison& comparison,
                          const ComparisonKeys& keys) {
  // Any stored code is accepted; one outside the six operators, such as 0, makes its comparison
  // false.
  comparison.op = int32_t(document.GetChildUint32(properties, keys.op));
  comparison.constant = document.GetChildText(properties, keys.constant);
  comparison.caseSensitive = document.GetChildBool(properties, keys.caseSensitive);
}

const KelvoChoice kOperators[] = {
    {KELVO_TRANSLATABLE("Equal"), kKelvoCompareEqual},
    {KELVO_TRANSLATABLE("Not Equal"), kKelvoCompareNotEqual},
    {KELVO_TRANSLATABLE("Greater Than"), kKelvoCompareGreater},
    {KELVO_TRANSLATABLE("Greater Than Or Equal"), kKelvoCompareGreaterOrEqual},
    {KELVO_TRANSLATABLE("Less Than"), kKelvoCompareLess},
    {KELVO_TRANSLATABLE("Less Than Or Equal"), kKelvoCompareLessOrEqual},
};
const KelvoChoiceRule kOperatorRule{kOperators, 6, 0, kKelvoCompareEqual};

const KelvoChoice kLogicOperators[] = {
    {KELVO_TRANSLATABLE("None"), kKelvoLogicNone},
    {KELVO_TRANSLATABLE("And"), kKelvoLogicAnd},
    {KELVO_TRANSLATABLE("Or"), kKelvoLogicOr},
};
const KelvoChoiceRule kLogicRule{kLogicOperators, 3, 0, kKelvoLogicNone};

}  // namespace

// testValue_ is left out of the list, so it starts at its default of -1.0 and the copy follows its
// live values.
KelvoCondition::KelvoCondition(const KelvoCondition& other)
    : KelvoObject(other), first_(other.first_), second_(other.second_), logic_(other.logic_) {}

KelvoCondition& KelvoCondition::operator=(const KelvoCondition& other) {
  // Own fields first: the base assignment may destroy `other`.
  first_ = other.first_;
  second_ = other.second_;
  logic_ = other.logic_;
  testValue_ = -1.0;
  KelvoObject::operator=(other);
  return *this;
}

bool KelvoCondition::UpdateValue() {
  bool changed = first_.value.Update();
  // Update stands left of the || so that it runs even when value 1 has changed; the other way
  // round, short-circuiting would skip fetching value 2 and the second comparison would use an old
  // value.
  if (KelvoLogicJoinsTwo(logic_)) changed = second_.value.Update() || changed;
  if (changed) SetDirty(true);
  return changed;
}

void KelvoCondition::SetNumericValue(double value) {
  if (first_.value.SetNumericValue(value)) SetDirty(true);
}

void KelvoCondition::SetTextValue(const YString& value) {
  if (first_.value.SetTextValue(value)) SetDirty(true);
}

void KelvoCondition::SetSmoothing(bool smoothing, bool adaptiveInterval, uint32_t maximumIntervalMs) {
  // Value 2 gets the settings even while the logic operator ignores it, so they already apply if
  // And or Or is chosen later.
  first_.value.SetSmoothing(smoothing, adaptiveInterval, maximumIntervalMs);
  second_.value.SetSmoothing(smoothing, adaptiveInterval, maximumIntervalMs);
}

YArrayString KelvoCondition::GetPidNames() const {
  YArrayString names;
  names.Add(first_.value.GetPidName());
  if (KelvoLogicJoinsTwo(logic_)) names.Add(second_.value.GetPidName());
  return names;
}

void KelvoCondition::SetTestValue(double value) {
  // Repeating the same test value causes no redraw, but a move from 60 to 70 does, although both
  // give true.
  if (YDoubleNearlyEqual(value, testValue_, 2)) return;
  testValue_ = value;
  SetDirty(true);
}

void KelvoCondition::Draw(const KelvoRenderContext& context) {
  if (KelvoDrawShownChild(context, GetSelectedChild())) SetDirty(false);
}

cairo_path_t* KelvoCondition::GetRegion(const KelvoRenderContext& context) const {
  return KelvoShownChildRegion(context, GetSelectedChild());
}

void KelvoCondition::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  WriteComparisonFields(properties, first_, kKeys[0]);
  YXmlSetChildUint32(properties, kLogicOperator, uint32_t(logic_));
  WriteComparisonFields(properties, second_, kKeys[1]);
  first_.value.WriteXml(properties, kKeys[0].value);
  second_.value.WriteXml(properties, kKeys[1].value);
}

bool KelvoCondition::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The result reports only on the base part; the condition's own keys are read whatever it says
  // and do not alter it.
  const bool whole = KelvoObject::ReadXml(document, properties);
  ReadComparisonFields(document, properties, first_, kKeys[0]);
  logic_ = int32_t(document.GetChildUint32(properties, kLogicOperator));
  ReadComparisonFields(document, properties, second_, kKeys[1]);
  first_.value.ReadXml(document, properties, kKeys[0].value);
  second_.value.ReadXml(document, properties, kKeys[1].value);
  return whole;
}

bool KelvoCondition::ShowsChild(const KelvoObject& child) const { return &child == GetSelectedChild(); }

bool KelvoCondition::Evaluate() const {
  // An active test value returns before either comparison runs: 75 gives true and 20 gives false,
  // whatever was last fetched.
  if (KelvoConditionTestValueActive(testValue_)) return KelvoConditionTestResult(testValue_);
  const bool first = Compare(first_);
  if (!KelvoLogicJoinsTwo(logic_)) return first;
  const bool second = Compare(second_);
  // Only And or Or gets this far, so anything but And is Or: first true and second false gives
  // false for And, true for Or.
  return logic_ == kKelvoLogicAnd ? first && second : first || second;
}

KelvoObject* KelvoCondition::GetSelectedChild() const {
  KelvoObject* first = GetFirstChild();
  if (!first) return nullptr;
  // With a single child a false result yields null, which Draw, GetRegion and ShowsChild all take
  // as nothing shown.
  return Evaluate() ? first : first->GetNextSibling();
}

// Does not fetch value 2; after a change from None to And or Or, the second comparison uses what
// value 2 already holds until the next UpdateValue.
void KelvoCondition::SetLogicOperator(int32_t logic) {
  logic_ = logic;
  SetDirty(true);
}

void KelvoCondition::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("Condition 1"));
  exchange.Choice("Condition_Operator1", KELVO_TRANSLATABLE("Operator"), first_.op, kOperatorRule);
  exchange.Text("Condition_ConditionValue1", KELVO_TRANSLATABLE("Condition Value"), first_.constant);
  exchange.Bool("Condition_CaseSensitive1", KELVO_TRANSLATABLE("Case Sensitive"), first_.caseSensitive);
  exchange.Category(KELVO_TRANSLATABLE("Condition 2"));
  exchange.Choice("Condition_LogicOperator2", KELVO_TRANSLATABLE("Logic Operator"), logic_, kLogicRule);
  exchange.Choice("Condition_Operator2", KELVO_TRANSLATABLE("Operator"), second_.op, kOperatorRule);
  exchange.Text("Condition_ConditionValue2", KELVO_TRANSLATABLE("Condition Value"), second_.constant);
  exchange.Bool("Condition_CaseSensitive2", KELVO_TRANSLATABLE("Case Sensitive"), second_.caseSensitive);
  first_.value.ExchangeRows(exchange, 1);
  second_.value.ExchangeRows(exchange, 2);
}
