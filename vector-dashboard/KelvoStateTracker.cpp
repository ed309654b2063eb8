/*
 * Keeps the name of a state and shows the child item that carries it. SetCurrentState, the test
 * value and reading a file all end in currentState_, and FindCurrentItem works out the matching
 * item afresh for drawing, regions and visibility. No item pointer is kept, so nothing here needs
 * refreshing when children are added, removed or renamed. The items are containers that add a
 * stored id.
 */
#include "vector-dashboard/KelvoStateTracker.h"

#include <cmath>

#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoChildDrawing.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

const char kDefaultState[] = "default_state";
const char kStateId[] = "state_id";

// The tracker's test value as a fraction of the child count: x / 100.1, so
// that 0..100 spans every child.
const double kTestValueScale = 0.00999000999000999;

// The states a button-like dashboard usually tracks. They are offered as
// they stand: a chosen one is stored and compared, so it is not translated.
YArrayString StateSuggestions() {
  YArrayString states;
  states.Add("Depressed");
  states.Add("NotDepressed");
  return states;
}

}  // namespace

KelvoStateTracker& KelvoStateTracker::operator=(const KelvoStateTracker& other) {
  // Own fields first: the base assignment may destroy `other`.
  defaultState_ = other.defaultState_;
  currentState_ = other.currentState_;
  KelvoObject::operator=(other);
  return *this;
}

void KelvoStateTracker::SetTestValue(double value) {
  const uint32_t count = GetChildCount();
  if (count == 0) return;
  // With four children, 50 gives 1.998 and so index 1, and 100 gives 3.996 and so index 3, the
  // last child. Truncation goes toward zero, so -10 gives -0.3996 and still picks the first child.
  const double index = std::trunc(double(count) * (value * kTestValueScale));
  // Written as a negated range test because a NaN fails both comparisons and so returns here. It
  // has to come before the cast, which is undefined for a value that uint32_t cannot hold.
  if (!(index >= 0.0 && index < double(count))) return;
  if (const auto* item = dynamic_cast<const KelvoStateItem*>(GetChildAt(uint32_t(index)))) {
    SetCurrentState(item->GetStateId());
  }
}

void KelvoStateTracker::Draw(const KelvoRenderContext& context) {
  if (KelvoDrawShownChild(context, FindCurrentItem())) SetDirty(false);
}

cairo_path_t* KelvoStateTracker::GetRegion(const KelvoRenderContext& context) const {
  return KelvoShownChildRegion(context, FindCurrentItem());
}

void KelvoStateTracker::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  YXmlSetChildText(properties, kDefaultState, defaultState_.c_str());
}

bool KelvoStateTracker::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool whole = KelvoObject::ReadXml(document, properties);
  defaultState_ = document.GetChildText(properties, kDefaultState);
  currentState_ = defaultState_;
  return whole;
}

bool KelvoStateTracker::ShowsChild(const KelvoObject& child) const {
  const KelvoStateItem* item = FindCurrentItem();
  // FindCurrentItem ignores case, so the exact comparison decides here. With the current state
  // "depressed" and a first item "Depressed" the answer is false, even for a later item spelt
  // "depressed", since the first match is the one considered.
  return item == &child && item->GetStateId().Compare(currentState_) == 0;
}

bool KelvoStateTracker::SetCurrentState(const YString& state) {
  if (state.Compare(currentState_) != 0) {
    currentState_ = state;
    SetDirty(true);
  }
  return FindCurrentItem() != nullptr;
}

void KelvoStateTracker::SetDefaultState(const YString& state) {
  // The current state stays as it is; it takes over the default when the tracker is read from a
  // file.
  defaultState_ = state;
  SetDirty(true);
}

KelvoStateItem* KelvoStateTracker::FindCurrentItem() const {
  for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    auto* item = dynamic_cast<KelvoStateItem*>(child);
    if (item && item->GetStateId().CompareNoCase(currentState_) == 0) return item;
  }
  return nullptr;
}

KelvoStateItem& KelvoStateItem::operator=(const KelvoStateItem& other) {
  // As in the tracker, the own field is taken from `other` before the base assignment runs.
  stateId_ = other.stateId_;
  KelvoContainer::operator=(other);
  return *this;
}

void KelvoStateItem::WriteXml(YXmlNode properties) const {
  KelvoContainer::WriteXml(properties);
  YXmlSetChildText(properties, kStateId, stateId_.c_str());
}

bool KelvoStateItem::ReadXml(YXmlDocument& document, YXmlNode properties) {
  const bool whole = KelvoContainer::ReadXml(document, properties);
  stateId_ = document.GetChildText(properties, kStateId);
  return whole;
}

void KelvoStateItem::SetStateId(const YString& id) {
  stateId_ = id;
  SetDirty(true);
}

void KelvoStateTracker::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("State Tracker"));
  exchange.EditableChoice("StateTracker_DefaultState", KELVO_TRANSLATABLE("Default State"), defaultState_,
                          StateSuggestions());
  exchange.EditableChoice("StateTracker_CurrentState", KELVO_TRANSLATABLE("Current State"), currentState_,
                          StateSuggestions());
}

void KelvoStateItem::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoContainer::ExchangeRows(exchange);
  exchange.Category(KELVO_TRANSLATABLE("State Item"));
  // The suggestions are the same as in the tracker's rows, so an id picked here matches a state
  // picked there byte for byte.
  exchange.EditableChoice("StateItem_StateId", KELVO_TRANSLATABLE("State Id"), stateId_, StateSuggestions());
}
