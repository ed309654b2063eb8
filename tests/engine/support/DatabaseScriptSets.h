#pragma once
// The database PIDs' conversion scripts need their script environment; the
// engine asks the host for it through this factory.
#include "engine/ObdiiDatabaseScriptGlobals.h"
#include "engine/ObdiiScriptSet.h"

class DatabaseScriptSets : public ObdiiScriptSetFactory {
 public:
  ObdiiScriptSet* CreateScriptSet(ObdiiContext&, ObdiiScriptSetKind) override {
    auto* set = new ObdiiDatabaseScriptSet();
    if (!set->Create()) {
      delete set;
      return nullptr;
    }
    return set;
  }
};
