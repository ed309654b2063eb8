/*
 * Holds the id rules as plain functions over an array of definitions. Lookup and counting are
 * linear scans that ignore letter case, and the id generator and the two Resolve loops are built
 * on them. The user's answer arrives through a callable, so the loops need no window.
 */
#include "ui/parameters/ScriptListRules.h"

#include <wx/intl.h>

int FindScriptIndex(const PidScriptDefinitionArray& scripts, const char* id) {
  for (size_t i = 0; i < scripts.GetCount(); ++i)
    if (scripts[i].uniqueId.CompareNoCase(id) == 0) return static_cast<int>(i);
  return -1;
}

int CountScriptId(const PidScriptDefinitionArray& scripts, const char* id) {
  int count = 0;
  for (size_t i = 0; i < scripts.GetCount(); ++i)
    if (scripts[i].uniqueId.CompareNoCase(id) == 0) ++count;
  return count;
}

YString NextScriptId(const PidScriptDefinitionArray& scripts) {
  // Takes the lowest free number, so gaps are filled: with SCRIPT.000, script.001 and SCRIPT.003
  // present the result is SCRIPT.002. The loop ends because n scripts can block at most n numbers.
  for (unsigned number = 0;; ++number) {
    const YString id(wxString::Format("SCRIPT.%03u", number).utf8_str().data());
    if (FindScriptIndex(scripts, id) < 0) return id;
  }
}

PidScriptDefinition CreateTemplateDefinition(const YString& id, const wxString& productName) {
  static const char* const kScript[] = {
      "function GetRequiredPids()\n",
      "{\n",
      "\t// Add required PIDs here (see example on following line)\n",
      "\tObdii.AddRequiredPid(\"SAE.RPM\");\n",
      "}\n",
      "\n",
      "// Below is a sample script calculation that takes\n",
      "// Engine RPM and multiplies it by 10. You may use\n",
      "// it as a starting point for your own custom script.\n",
      "// For more advanced scripting information, please\n",
      "// take a look at the Script API help file.\n",
      "\n",
      "var EngineRPM = Obdii.GetPidValueEnglish(\"SAE.RPM\");\n",
      "var CalculatedValue;\n",
      "\n",
      "if (EngineRPM == null)\n",
      "{\n",
      "\t// There was an error getting Engine RPM\n",
      "\tCalculatedValue = 0;\n",
      "}\n",
      "else\n",
      "{\n",
      "\tCalculatedValue = EngineRPM * 10;\n",
      "}\n",
      "\n",
      "Obdii.PidValue.English = CalculatedValue; // Convert your custom value to English units here\n",
      "Obdii.PidValue.Metric = CalculatedValue; // Convert your custom value to Metric units here\n",
  };
  PidScriptDefinition definition;
  definition.uniqueId = id;
  definition.name = _("My custom PID script").utf8_str().data();
  definition.category = "SCRIPT";
  definition.manufacturer = productName.utf8_str().data();
  definition.priority = 1;
  definition.englishPrecision = 3;
  definition.metricPrecision = 3;
  definition.executionOrder = 1;
  // Each line carries its own newline, so the pieces are joined as they are.
  for (const char* line : kScript) definition.script.Append(line);
  return definition;
}

wxString ScriptIdPromptMessage(const YString& id) {
  return wxString::Format(_("The PID script id '%s' has already been used.\n"), wxString::FromUTF8(id.c_str())) +
         _("Please choose a new script id:");
}

void ResolveEditedScriptId(const PidScriptDefinitionArray& scripts, const YString& formerId,
                           PidScriptDefinition& edited, const ScriptIdPrompt& prompt) {
  // The array still holds the edited script under formerId, so once the id differs from formerId a
  // hit belongs to another script and one is enough to ask. The test is repeated after each
  // answer, since the new id may be taken as well.
  while (edited.uniqueId.CompareNoCase(formerId) != 0 && CountScriptId(scripts, edited.uniqueId) >= 1) {
    if (!prompt(edited)) {
      edited.uniqueId = formerId;
      return;
    }
  }
}

bool ResolveImportedScriptId(const PidScriptDefinitionArray& scripts, PidScriptDefinition& imported,
                             const ScriptIdPrompt& prompt) {
  // The imported script is not in the array yet, so even one hit is a clash.
  while (CountScriptId(scripts, imported.uniqueId) > 0)
    if (!prompt(imported)) return false;
  return true;
}

wxString PriorityChoiceText(int32_t priority) {
  if (priority == 2) return _("2");
  if (priority == 3) return _("3");
  return _("1");
}

int32_t PriorityFromChoiceText(const wxString& text, int32_t current) {
  // Compares with the same translated texts that PriorityChoiceText produces, so the round trip
  // holds in a language whose three texts differ. Priority 7 shows as "1" and reads back as 1.
  for (int32_t priority = 1; priority <= 3; ++priority)
    if (text == PriorityChoiceText(priority)) return priority;
  return current;
}
