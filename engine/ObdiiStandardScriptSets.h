#pragma once
// The factory of the engine's two script environments: the database-PID set
// for the scripts of database PIDs and the script-PID set for the user's
// script PIDs. The application installs one on the engine context.
#include "engine/ObdiiScriptSet.h"

class ObdiiStandardScriptSets : public ObdiiScriptSetFactory {
 public:
  ObdiiScriptSet* CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) override;
};
