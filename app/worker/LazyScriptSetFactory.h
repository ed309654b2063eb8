#pragma once
// The engine asks for its two script environments while it is initialised,
// on the GUI thread, but a script context may only be used on the thread that
// creates it: the worker, which runs every script. This factory hands out
// sets that build the standard environment of their kind on first use.
#include "engine/ObdiiScriptSet.h"

class LazyScriptSetFactory : public ObdiiScriptSetFactory {
 public:
  ObdiiScriptSet* CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) override;
};
