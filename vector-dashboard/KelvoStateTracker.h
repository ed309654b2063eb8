#pragma once
// KelvoStateTracker and KelvoStateItem: a tracker shows one of several
// alternative pictures, each held by a State Item child and named by a text
// state id: the first item whose id equals the tracker's current state
// ignoring case, drawn only when it also matches byte for byte. The current
// state comes from the designer, from the test value (an item picked by its
// position) and, when read from a file, from the default state; no live value
// sets it.
#include "vector-dashboard/KelvoContainer.h"

class KelvoStateItem;

class KelvoStateTracker : public KelvoObject {
 public:
  KelvoStateTracker() = default;
  KelvoStateTracker(const KelvoStateTracker& other) = default;
  KelvoStateTracker& operator=(const KelvoStateTracker& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeStateTracker; }
  KelvoObject* Clone() const override { return new KelvoStateTracker(*this); }
  // With n children, the child at index n × x / 100.1 (truncated toward
  // zero) names the new current state. An index outside the children, a
  // value that is not a number or a child that is not a State Item selects
  // nothing and changes nothing.
  void SetTestValue(double value) override;
  // The current item when it is shown; the tracker stays dirty otherwise.
  void Draw(const KelvoRenderContext& context) override;
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The base keys, then "default_state". Reading makes the default state the
  // current one.
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;
  // Only the current item, and only when its id equals the current state
  // byte for byte.
  bool ShowsChild(const KelvoObject& child) const override;

  const YString& GetCurrentState() const { return currentState_; }
  // Stores a state that differs byte for byte and marks the tracker dirty;
  // whether an item matches afterwards.
  bool SetCurrentState(const YString& state);
  const YString& GetDefaultState() const { return defaultState_; }
  void SetDefaultState(const YString& state);
  // The first State Item child whose id equals the current state ignoring
  // case; null when none does. Other kinds of children are passed over.
  KelvoStateItem* FindCurrentItem() const;

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  YString defaultState_;
  YString currentState_;
};

// A container with a state id. Outside a tracker nothing hides it: it shows
// as a plain container.
class KelvoStateItem : public KelvoContainer {
 public:
  KelvoStateItem() = default;
  KelvoStateItem(const KelvoStateItem& other) = default;
  KelvoStateItem& operator=(const KelvoStateItem& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeStateItem; }
  KelvoObject* Clone() const override { return new KelvoStateItem(*this); }
  // The container's keys, then "state_id".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YString& GetStateId() const { return stateId_; }
  void SetStateId(const YString& id);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  YString stateId_{"MyState"};
};
