// The script list's rules without windows: ids of new scripts, lookups in
// any letter case, the template, the duplicate-id prompts with answers fed
// in, and the editor's priority choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "ui/parameters/ScriptListRules.h"

namespace {

// Checks the rules behind the script list on plain arrays, with no window or display. Scripts
// builds lists in which only the ids are filled in, as the lookups and duplicate checks compare
// nothing else. Where a rule would ask the user, FedPrompt supplies the callback: it changes the
// definition it is handed and keeps the ids it was shown, so a test can follow each turn of the
// loop as well as its result.
PidScriptDefinitionArray Scripts(const std::vector<std::string>& ids) {
  PidScriptDefinitionArray scripts;
  for (const std::string& id : ids) {
    PidScriptDefinition definition;
    definition.uniqueId = id.c_str();
    scripts.Add(definition);
  }
  return scripts;
}

// Answers the prompts from a list ("" cancels) and writes down the ids shown.
struct FedPrompt {
  std::deque<std::string> answers;
  std::vector<std::string> shown;
  // The callback holds a pointer to this object, so the FedPrompt has to outlive every use of it.
  ScriptIdPrompt Get() {
    return [this](PidScriptDefinition& definition) {
      shown.push_back(definition.uniqueId.c_str());
      // Cancel leaves the definition as it was. The empty answer is not taken off the queue, so
      // further prompts would be cancelled too.
      if (answers.empty() || answers.front().empty()) return false;
      definition.uniqueId = answers.front().c_str();
      answers.pop_front();
      return true;
    };
  }
};

TEST(ScriptListRulesTest, NewScriptsTakeTheFirstFreeNumberAndNeverAnIdInUse) {
  std::vector<std::string> all;
  // Fills SCRIPT.000 to SCRIPT.999. The format pads to at least three digits and does not cut, so
  // the next id is SCRIPT.1000.
  for (int i = 0; i < 1000; ++i) all.push_back(wxString::Format("SCRIPT.%03d", i).utf8_string());
  // A gap is filled before the end is extended: with 000 and 002 in use, 001 comes next.
  // script.001 counts as in use whatever its letter case, while SCRIPT.0 is a different id from
  // SCRIPT.000.
  const struct {
    std::vector<std::string> ids;
    const char* next;
  } cases[] = {
      {{}, "SCRIPT.000"},
      {{"SCRIPT.000", "SCRIPT.002"}, "SCRIPT.001"},
      {{"SCRIPT.000", "script.001"}, "SCRIPT.002"},
      {{"MY.SCRIPT", "SCRIPT.0"}, "SCRIPT.000"},
      {all, "SCRIPT.1000"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.next, NextScriptId(Scripts(c.ids)).c_str()) << c.ids.size();
}

TEST(ScriptListRulesTest, IdsMatchInAnyLetterCase) {
  const PidScriptDefinitionArray scripts = Scripts({"SCRIPT.000", "Boost", "script.000"});
  // Both the first and the third entry match, and the lower index is returned. CountScriptId below
  // finds the same two.
  EXPECT_EQ(0, FindScriptIndex(scripts, "Script.000"));
  EXPECT_EQ(1, FindScriptIndex(scripts, "BOOST"));
  // The whole id has to match: the beginning of one is not enough.
  EXPECT_EQ(-1, FindScriptIndex(scripts, "SCRIPT.00"));
  EXPECT_EQ(2, CountScriptId(scripts, "SCRIPT.000"));
  EXPECT_EQ(0, CountScriptId(scripts, "other"));
}

TEST(ScriptListRulesTest, TheTemplateMultipliesEngineRpmByTen) {
  const PidScriptDefinition definition = CreateTemplateDefinition("SCRIPT.004", "Vexdral");
  EXPECT_STREQ("SCRIPT.004", definition.uniqueId.c_str());
  EXPECT_STREQ("My custom PID script", definition.name.c_str());
  EXPECT_STREQ("SCRIPT", definition.category.c_str());
  EXPECT_STREQ("Vexdral", definition.manufacturer.c_str());
  EXPECT_STREQ("", definition.englishUnits.c_str());
  EXPECT_STREQ("", definition.metricUnits.c_str());
  EXPECT_EQ(1, definition.priority);
  EXPECT_EQ(3, definition.englishPrecision);
  EXPECT_EQ(3, definition.metricPrecision);
  EXPECT_EQ(1, definition.executionOrder);
  const std::string script = definition.script.c_str();
  EXPECT_EQ(0u, script.find("function GetRequiredPids()\n{\n\t// Add required PIDs here"));
  EXPECT_NE(std::string::npos, script.find("\tCalculatedValue = EngineRPM * 10;\n"));
  // Together with the newline at the very end this means 27 complete lines.
  EXPECT_EQ(27, std::count(script.begin(), script.end(), '\n'));
  EXPECT_EQ('\n', script.back());
}

TEST(ScriptListRulesTest, EditAsksUntilAFreeIdOrCancelKeepsTheFormerId) {
  const PidScriptDefinitionArray scripts = Scripts({"SCRIPT.000", "SCRIPT.001", "Boost"});
  // The script being edited was SCRIPT.000 before. For boost the prompt comes up twice: boost is
  // taken by Boost, then script.001 by SCRIPT.001, and Free is accepted. The former id in any
  // letter case is no clash, even as an answer. Cancel gives back SCRIPT.000, not the id typed
  // last.
  const struct {
    const char* edited;
    std::deque<std::string> answers;
    const char* result;
    std::vector<std::string> shown;
  } cases[] = {
      {"SCRIPT.009", {}, "SCRIPT.009", {}},
      {"script.000", {}, "script.000", {}},  // only the letter case of its own id
      {"boost", {"script.001", "Free"}, "Free", {"boost", "script.001"}},
      {"Boost", {"Script.000"}, "Script.000", {"Boost"}},  // its own former id
      {"SCRIPT.001", {""}, "SCRIPT.000", {"SCRIPT.001"}},  // Cancel
      {"SCRIPT.001", {"Boost", ""}, "SCRIPT.000", {"SCRIPT.001", "Boost"}},
  };
  for (const auto& c : cases) {
    // Each case gets a copy of its answers, since the prompt uses them up.
    FedPrompt prompt{c.answers, {}};
    PidScriptDefinition edited;
    edited.uniqueId = c.edited;
    edited.name = "edited";
    ResolveEditedScriptId(scripts, "SCRIPT.000", edited, prompt.Get());
    EXPECT_STREQ(c.result, edited.uniqueId.c_str()) << c.edited;
    EXPECT_EQ(c.shown, prompt.shown) << c.edited;
    EXPECT_STREQ("edited", edited.name.c_str()) << "the edit is kept";
  }
}

TEST(ScriptListRulesTest, ImportAsksWhileTheIdIsTakenAndCancelAddsNothing) {
  const PidScriptDefinitionArray scripts = Scripts({"SCRIPT.000", "SCRIPT.001"});
  // An imported script has no former id to fall back on, so script.000 clashes with SCRIPT.000 and
  // is asked about. After Cancel the result is false and the id stays as it was read; an empty
  // queue acts like an empty answer.
  const struct {
    const char* id;
    std::deque<std::string> answers;
    bool added;
    const char* result;
  } cases[] = {
      {"SCRIPT.002", {}, true, "SCRIPT.002"},
      {"script.000", {"SCRIPT.001", "SCRIPT.005"}, true, "SCRIPT.005"},
      {"SCRIPT.001", {""}, false, "SCRIPT.001"},
      {"SCRIPT.001", {}, false, "SCRIPT.001"},
  };
  for (const auto& c : cases) {
    FedPrompt prompt{c.answers, {}};
    PidScriptDefinition imported;
    imported.uniqueId = c.id;
    EXPECT_EQ(c.added, ResolveImportedScriptId(scripts, imported, prompt.Get())) << c.id;
    EXPECT_STREQ(c.result, imported.uniqueId.c_str()) << c.id;
  }
}

TEST(ScriptListRulesTest, PriorityChoiceShowsOneForValuesOutsideTheChoices) {
  // Only 1, 2 and 3 are shown as they are; values below and above them, negative ones included,
  // show as 1.
  const struct {
    int32_t priority;
    const char* text;
  } cases[] = {{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "1"}, {-2, "1"}};
  for (const auto& c : cases) EXPECT_EQ(c.text, PriorityChoiceText(c.priority)) << c.priority;
  EXPECT_EQ(3, PriorityFromChoiceText("3", 0));
  EXPECT_EQ(1, PriorityFromChoiceText("1", 5));
  // The second argument is what comes back when the text is none of the choices: 4 is not, so the
  // 5 is kept. In the two lines above, the text is a choice and wins over it.
  EXPECT_EQ(5, PriorityFromChoiceText("4", 5));
  EXPECT_EQ(0, PriorityFromChoiceText("", 0));
}

TEST(ScriptListRulesTest, TheIdPromptNamesTheIdInUse) {
  EXPECT_EQ("The PID script id 'SCRIPT.000' has already been used.\nPlease choose a new script id:",
            ScriptIdPromptMessage("SCRIPT.000"));
}

}  // namespace
