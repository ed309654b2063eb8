#pragma once
// A script set for the tests: runtime, context and globals that define one
// object, Probe, whose natives record what scripts hand them.
#include <string>
#include <vector>

#include "engine/script/YScript.h"
#include "engine/script/YScriptContext.h"
#include "engine/script/YScriptObject.h"
#include "engine/script/YScriptRuntime.h"

// A test name made of the letters and digits of a case's description.
std::string CaseName(const char* what);
// Names the instances of a parameterized test by their cases' `what`.
struct CaseNamer {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.what);
  }
};

class ProbeGlobals : public YScriptObject {
 public:
  bool DefineObjects(YScriptContext& context) override;

  std::vector<std::string> records;
  double number = 0;
  std::string text;
};

// One set with the engine's usual sizes.
struct ScriptTestSet {
  ScriptTestSet();
  // Compiles source as name into script, makes scope fresh and runs the
  // script in it; false on any failure.
  bool RunIn(YScript& script, YScriptObject& scope, const char* source, const char* name);
  // The same with a script and scope of its own.
  bool Run(const char* source, const char* name = "test");

  YScriptRuntime runtime;
  YScriptContext context;
  ProbeGlobals globals;
};
