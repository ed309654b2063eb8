#pragma once
// The engine asks for its script environments when it is initialised, on the
// GUI thread; the script engine may only be used on the thread that first
// runs a script (the worker). These sets are made on first use instead.
#include <memory>

#include "engine/ObdiiDatabaseScriptGlobals.h"
#include "engine/ObdiiScriptSet.h"

class LazyScriptSets : public ObdiiScriptSetFactory {
 public:
  class Set : public ObdiiScriptSet {
   public:
    YScriptContext* GetScriptContext() override { return Made() ? m_set->GetScriptContext() : nullptr; }
    YScriptObject* GetGlobalObject() override { return Made() ? m_set->GetGlobalObject() : nullptr; }

   private:
    bool Made() {
      if (!m_set) {
        m_set.reset(new ObdiiDatabaseScriptSet());
        if (!m_set->Create()) m_set.reset();
      }
      return m_set != nullptr;
    }
    std::unique_ptr<ObdiiDatabaseScriptSet> m_set;
  };
  ObdiiScriptSet* CreateScriptSet(ObdiiContext&, ObdiiScriptSetKind) override { return new Set(); }
};
