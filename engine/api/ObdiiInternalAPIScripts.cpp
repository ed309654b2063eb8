// The facade's script PID operations: testing a definition, adding a script
// PID, and the PIDs that script PIDs require at logging start.
#include <cctype>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/ObdiiPidScript.h"
#include "engine/ObdiiTrace.h"
#include "engine/api/ObdiiInternalAPI.h"

// The script PID lives on the stack and never enters the PID list, so a test leaves the list alone
// and needs no check for a running session.
ObdiiStatus ObdiiInternalAPI::ParameterTestPidScript(const PidScriptDefinition& definition, YString& errorText) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiInternalAPI::ParameterTestPidScript() UniqueId = %s",
                  definition.uniqueId.c_str());
  DumpPidScriptDefinition(definition);
  ObdiiPidScript pid(&context_, definition);
  return pid.TestScript(errorText);
}

ObdiiStatus ObdiiInternalAPI::ParameterAddPidScript(const PidScriptDefinition& definition) {
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiInternalAPI::ParameterAddPidScript() UniqueId = %s",
                  definition.uniqueId.c_str());
  DumpPidScriptDefinition(definition);
  // The unique_ptr destroys the PID when compilation fails; release hands it to the list only
  // after success, so a script that does not compile is never listed. The compiler's error text
  // stays local: the caller gets only the status, and ParameterTestPidScript is the call that
  // passes a text out.
  auto pid = std::make_unique<ObdiiPidScript>(&context_, definition);
  YString errorText;
  const ObdiiStatus status = pid->CompileScript(errorText);
  if (status != OBDII_STATUS_SUCCESS) return status;
  context_.GetPidList().Add(pid.release());
  return OBDII_STATUS_SUCCESS;
}

namespace {

// The key under which ids that differ only in ASCII case are one.
std::string CaseFolded(const char* id) {
  std::string key(id);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char above 127 may be.
  for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

// Requested ids keep their order and first spelling, and ids the scripts require follow. For
// example, a request for A, a and S, where script S requires a and B, gives A, S, B. Since each id
// enters the set once, scripts that require each other do not loop.
YArrayString ObdiiInternalAPI::CollectLoggedIds(const YArrayString& requested) {
  YArrayString ids;
  std::unordered_set<std::string> listed;
  for (uint32_t i = 0; i < requested.GetCount(); ++i) {
    if (listed.insert(CaseFolded(requested.GetAt(i).c_str())).second) ids.Add(requested.GetAt(i));
  }
  // Caps the appended ids at the number of PIDs in the list: with three PIDs, at most three ids
  // are added to those requested. Required ids are appended before anyone looks them up, so the
  // set alone would not bound ids that match no PID.
  uint32_t room = context_.GetPidList().GetCount();
  // Ids appended here are walked too, so a required script PID brings its own.
  for (uint32_t i = 0; i < ids.GetCount(); ++i) {
    ObdiiPid* found = context_.GetPidList().Find(ids.GetAt(i));
    // Ids that are unknown or not scripts are only passed over here; they remain in the returned
    // list.
    if (!found || found->GetParameterType() != OBDII_PARAMETER_TYPE_SCRIPT) continue;
    auto* script = dynamic_cast<ObdiiPidScript*>(found);
    if (!script) continue;
    // When the search fails nothing is appended for this script, but the script itself stays in
    // the list.
    if (script->FindRequiredPids(nullptr) == OBDII_STATUS_SUCCESS) {
      const YArrayString& required = script->GetRequiredPids();
      for (uint32_t j = 0; j < required.GetCount(); ++j) {
        if (!listed.insert(CaseFolded(required.GetAt(j).c_str())).second) continue;
        if (room == 0) {
          ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Script %s requires more PIDs than there are; PID %s and later ones are not logged.",
                          script->GetUniqueId().c_str(), required.GetAt(j).c_str());
          break;
        }
        --room;
        ids.Add(required.GetAt(j));
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Automatically data logging PID %s which is required by script %s.",
                        required.GetAt(j).c_str(), script->GetUniqueId().c_str());
      }
    }
    // Called after a failed search as well, and only once the loop over the required ids is done.
    script->ClearDataValues();
  }
  return ids;
}

void ObdiiInternalAPI::DumpPidScriptDefinition(const PidScriptDefinition& definition) {
  ObdiiTracePrint("    UniqueId = %s", definition.uniqueId.c_str());
  ObdiiTracePrint("    Name = %s", definition.name.c_str());
  ObdiiTracePrint("    Category = %s", definition.category.c_str());
  ObdiiTracePrint("    Manufacturer = %s", definition.manufacturer.c_str());
  ObdiiTracePrint("    EnglishUnits = %s", definition.englishUnits.c_str());
  ObdiiTracePrint("    MetricUnits = %s", definition.metricUnits.c_str());
  ObdiiTracePrint("    Priority = %u", static_cast<unsigned>(definition.priority));
  ObdiiTracePrint("    EnglishPrecision = %u", static_cast<unsigned>(definition.englishPrecision));
  ObdiiTracePrint("    MetricPrecision = %u", static_cast<unsigned>(definition.metricPrecision));
  // Every script line indented by two tabs, each tab as eight spaces.
  YString script = definition.script;
  script.Replace("\r", "");
  // The first line has no line break before it and gets its tabs from the string below. So
  // "a\r\nb" ends as two lines, each behind sixteen spaces. Tabs inside the script are widened by
  // the same last replacement.
  script.Replace("\n", "\n\t\t");
  YString indented("\t\t");
  indented.Append(script);
  indented.Replace("\t", "        ");
  // The script is passed as an argument, not as the format, so percent signs in it are printed as
  // they stand.
  ObdiiTracePrint("    PidScript:\n%s", indented.c_str());
}
