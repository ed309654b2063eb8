#pragma once
// The script list's rules apart from its windows: ids of new scripts, the
// template of a new script, lookups by id (letter case ignored), the
// duplicate-id prompt loops of Edit and Import, and the editor's priority
// choice.
#include <functional>

#include <wx/string.h>

#include "engine/PidScriptDefinition.h"
#include "ui/parameters/PidScriptDefinitionArray.h"

// Index of the first definition with id (any letter case), or -1.
int FindScriptIndex(const PidScriptDefinitionArray& scripts, const char* id);
// How many definitions have id (any letter case).
int CountScriptId(const PidScriptDefinitionArray& scripts, const char* id);

// The first "SCRIPT.%03u" that no script holds in any letter case; past
// SCRIPT.999 the numbers go on (SCRIPT.1000), so no id is given twice.
YString NextScriptId(const PidScriptDefinitionArray& scripts);

// A new script: the id, a name, category "SCRIPT", the product as
// manufacturer, priority 1, precisions 3, order 1 and a script that reads
// engine RPM and multiplies it by 10.
PidScriptDefinition CreateTemplateDefinition(const YString& id, const wxString& productName);

// Asks the user for a replacement id of definition (the prompt shows its
// current id); true with the new id set, false (id unchanged) on Cancel or
// an empty answer.
using ScriptIdPrompt = std::function<bool(PidScriptDefinition& definition)>;

// The message of that prompt for the id in use.
wxString ScriptIdPromptMessage(const YString& id);

// After Edit of the script listed under formerId: while the edited id names
// another script, asks again. Cancel keeps the edit under formerId.
// Changing only the letter case of the script's own id asks nothing.
void ResolveEditedScriptId(const PidScriptDefinitionArray& scripts, const YString& formerId,
                           PidScriptDefinition& edited, const ScriptIdPrompt& prompt);
// Before Import: while the id is taken, asks again; false when the user
// cancelled (nothing is to be added).
bool ResolveImportedScriptId(const PidScriptDefinitionArray& scripts, PidScriptDefinition& imported,
                             const ScriptIdPrompt& prompt);

// The editor's priority choice: "2" and "3" for those priorities, "1" for
// any other value; and back, keeping current for a text that is no choice.
wxString PriorityChoiceText(int32_t priority);
int32_t PriorityFromChoiceText(const wxString& text, int32_t current);
