#pragma once
// The seam between the engine context and the script engine wrapper. The
// context owns two script environments (one for the scripts of database
// PIDs and parameter expressions, one for the user's script PIDs) but knows
// nothing of the script engine: a factory that the application installs
// builds them.
#include <cstdint>

class ObdiiContext;
class YScriptContext;
class YScriptObject;
class ObdiiUserScriptSet;

enum ObdiiScriptSetKind : uint32_t {
  OBDII_SCRIPT_SET_PARAMETER = 0,   // database PIDs' scripts and parameter expressions
  OBDII_SCRIPT_SET_SCRIPT_PID = 1,  // the user's script PIDs
};

// One script environment: a script context and the global object its
// scripts see. Deleting it destroys the global object, then the context.
class ObdiiScriptSet {
 public:
  virtual ~ObdiiScriptSet() = default;

  virtual YScriptContext* GetScriptContext() = 0;
  virtual YScriptObject* GetGlobalObject() = 0;
  // The script-PID environment this set is or stands in for; null for the
  // database-PID kind and for a set that cannot be made. Script PIDs reach
  // their globals through it, whatever class the installed factory made.
  virtual ObdiiUserScriptSet* GetUserScriptSet() { return nullptr; }
};

class ObdiiScriptSetFactory {
 public:
  virtual ~ObdiiScriptSetFactory() = default;

  // A new environment of the kind for the context, or null on failure.
  virtual ObdiiScriptSet* CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) = 0;
};
