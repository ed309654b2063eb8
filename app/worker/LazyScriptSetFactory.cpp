/*
 * Puts off building a script environment until one of its getters is first called, so the thread
 * that makes this call is the one that creates it.
 */
#include "app/worker/LazyScriptSetFactory.h"

#include <memory>

#include "engine/ObdiiStandardScriptSets.h"

namespace {

class LazyScriptSet : public ObdiiScriptSet {
 public:
  LazyScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) : m_context(context), m_kind(kind) {}

  YScriptContext* GetScriptContext() override { return Made() ? m_set->GetScriptContext() : nullptr; }
  YScriptObject* GetGlobalObject() override { return Made() ? m_set->GetGlobalObject() : nullptr; }
  ObdiiUserScriptSet* GetUserScriptSet() override { return Made() ? m_set->GetUserScriptSet() : nullptr; }

 private:
  // A failed creation is tried again on the next use.
  bool Made() {
    // No lock guards this, so all getters of a set belong on one thread. While creation fails they
    // return null, which callers must expect. The context is held by reference and has to outlive
    // the set.
    if (!m_set) m_set.reset(ObdiiStandardScriptSets().CreateScriptSet(m_context, m_kind));
    return m_set != nullptr;
  }

  ObdiiContext& m_context;
  const ObdiiScriptSetKind m_kind;
  std::unique_ptr<ObdiiScriptSet> m_set;
};

}  // namespace

ObdiiScriptSet* LazyScriptSetFactory::CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) {
  return new LazyScriptSet(context, kind);
}
