/*
 * Creates the script set of the requested kind and passes its ownership to the caller; a kind
 * other than the script PID gets the database set.
 */
#include "engine/ObdiiStandardScriptSets.h"

#include <memory>

#include "engine/ObdiiDatabaseScriptGlobals.h"
#include "engine/ObdiiUserScriptGlobals.h"

ObdiiScriptSet* ObdiiStandardScriptSets::CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) {
  if (kind == OBDII_SCRIPT_SET_SCRIPT_PID) {
    auto set = std::make_unique<ObdiiUserScriptSet>(&context);
    // If Create fails, the unique_ptr destroys the half-built set and the caller gets null.
    return set->Create() ? set.release() : nullptr;
  }
  auto set = std::make_unique<ObdiiDatabaseScriptSet>();
  return set->Create() ? set.release() : nullptr;
}
