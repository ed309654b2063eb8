/*
 * Describes the script object Probe in static tables and ties it to ProbeGlobals. When a script
 * calls a native or touches a property, the function named in the tables casts the owner back to
 * ProbeGlobals and works on its records, number or text, which the test then inspects.
 * ScriptTestSet creates the runtime, the context and the globals in that order, as each creation
 * uses the one before. RunIn chains compile, scope and run on top of them.
 */
#include "ScriptTestSet.h"

#include <cctype>

namespace {

// The cast is unchecked. It relies on kProbe being defined only by ProbeGlobals::DefineObjects, so
// do not define it on another globals class.
ProbeGlobals& Owner(YScriptCall& call) { return static_cast<ProbeGlobals&>(call.GetOwner()); }

// Probe.Record(any...): records the arguments' texts joined by "|".
bool Record(YScriptCall& call) {
  std::string joined;
  for (uint32_t i = 0; i < call.ArgCount(); ++i) {
    // The separator goes before all arguments but the first: Record('then', 1) gives "then|1".
    if (i > 0) joined += "|";
    joined += YScriptValueToText(call.GetContext(), call.Arg(i)).c_str();
  }
  Owner(call).records.push_back(joined);
  return true;
}

// Probe.Kind(value): the kind the wrapper sees.
bool Kind(YScriptCall& call) {
  YScriptValue value = call.Arg(0);
  // The first test that holds names the kind, so integer has to be asked before the wider number.
  const char* kind = value.IsInteger()     ? "integer"
                     : value.IsNumber()    ? "number"
                     : value.IsString()    ? "string"
                     : value.IsBoolean()   ? "boolean"
                     : value.IsNull()      ? "null"
                     : value.IsUndefined() ? "undefined"
                                           : "other";
  YScriptValue result = call.Result();
  return YScriptTextToString(call.GetContext(), kind, result);
}

// Probe.Fail(): fails without an exception.
bool Fail(YScriptCall&) { return false; }

// These ids link the property table to the switch in Get and the test in Set; a new property needs
// its id handled there as well.
enum { PROBE_NUMBER = 1, PROBE_TEXT = 2, PROBE_VERSION = 3 };

bool Get(YScriptContext& context, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ProbeGlobals& probe = static_cast<ProbeGlobals&>(owner);
  switch (id) {
    case PROBE_NUMBER:
      value.SetNumber(probe.number);
      return true;
    case PROBE_TEXT:
      return YScriptTextToString(context, probe.text.c_str(), value);
    case PROBE_VERSION:
      value.SetInteger(3);
      return true;
  }
  return false;
}

bool Set(YScriptContext&, YScriptObject& owner, int32_t id, YScriptValue& value) {
  ProbeGlobals& probe = static_cast<ProbeGlobals&>(owner);
  // Number is the only property stored here. A write to Text that gets this far returns false,
  // although Get serves it.
  if (id == PROBE_NUMBER) return value.ToNumber(probe.number);
  return false;
}

// The entry with the null name ends the table, as in the property and constant tables below; add
// new entries before it.
const YScriptFunctionSpec kProbeFunctions[] = {
    {"Record", Record, 1}, {"Kind", Kind, 1}, {"Fail", Fail, 0}, {nullptr, nullptr, 0}};
const YScriptPropertySpec kProbeProperties[] = {{"Number", PROBE_NUMBER, false},
                                                {"Text", PROBE_TEXT, false},
                                                {"Version", PROBE_VERSION, true},
                                                {nullptr, 0, false}};
const YScriptConstantSpec kStatusConstants[] = {{"Success", 0}, {"Error", 10}, {nullptr, 0}};
const YScriptClassSpec kStatus = {"Status", nullptr, nullptr, kStatusConstants,
                                  nullptr,  nullptr, nullptr, nullptr};
// Makes Status a child of Probe. The null pointer ends the list.
const YScriptClassSpec* const kProbeChildren[] = {&kStatus, nullptr};
const YScriptClassSpec kProbe = {"Probe", kProbeFunctions, kProbeProperties, nullptr, Get,
                                 Set,     kProbeChildren, nullptr};

}  // namespace

std::string CaseName(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
}

bool ProbeGlobals::DefineObjects(YScriptContext& context) { return DefineObject(context, kProbe); }

ScriptTestSet::ScriptTestSet() {
  runtime.Create(0x10000);
  context.Create(&runtime, 4096);
  globals.CreateGlobal(context, true, true);
}

bool ScriptTestSet::RunIn(YScript& script, YScriptObject& scope, const char* source,
                          const char* name) {
  // The chain stops at the first failure, so source that does not compile leaves scope as it was.
  // Lines count from 1.
  return script.Compile(context, globals, source, name, 1) && scope.CreateScope(context, globals) &&
         script.Run(context, scope);
}

bool ScriptTestSet::Run(const char* source, const char* name) {
  // Both objects are gone when this returns, while the records stay in globals. Use RunIn when a
  // later call needs the script or its scope.
  YScript script;
  YScriptObject scope;
  return RunIn(script, scope, source, name);
}
