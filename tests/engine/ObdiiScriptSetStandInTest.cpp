// The factory the program installs may hand out sets of its own class that
// stand in for the standard ones (the program makes them on first use, on
// the worker thread). Script PIDs must work through such a set.
#include <gtest/gtest.h>

#include <memory>

#include "ScriptPidTestBase.h"
#include "engine/ObdiiPidScript.h"

namespace {

// Builds the standard set for the requested kind and wraps it in a class of its own. The engine
// then sees a type it doesn't know, and can rely only on the virtual methods of ObdiiScriptSet.
class StandInSets : public ObdiiScriptSetFactory {
 public:
  ObdiiScriptSet* CreateScriptSet(ObdiiContext& context, ObdiiScriptSetKind kind) override {
    std::unique_ptr<ObdiiScriptSet> made(ObdiiStandardScriptSets().CreateScriptSet(context, kind));
    // A kind the standard factory can't make stays null; a wrapper around nothing would
    // dereference a null pointer on its first call.
    return made ? new Set(std::move(made)) : nullptr;
  }

 private:
  // Owns the real set and forwards each request to it. Code that cast this object to a standard
  // class would go wrong, so the user script set has to be obtained through GetUserScriptSet.
  class Set : public ObdiiScriptSet {
   public:
    explicit Set(std::unique_ptr<ObdiiScriptSet> made) : m_made(std::move(made)) {}
    YScriptContext* GetScriptContext() override { return m_made->GetScriptContext(); }
    YScriptObject* GetGlobalObject() override { return m_made->GetGlobalObject(); }
    ObdiiUserScriptSet* GetUserScriptSet() override { return m_made->GetUserScriptSet(); }

   private:
    std::unique_ptr<ObdiiScriptSet> m_made;
  };
};

TEST(ObdiiScriptSetStandInTest, ScriptPidsCompileAndRunThroughAStandInSet) {
  StandInSets factory;
  ObdiiContext context;
  // The factory has to be in place before the script engine starts and any set is requested. It is
  // declared before the context, so it is also destroyed after it.
  context.SetScriptSetFactory(&factory);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, context.InitializeScriptEngine());
  StubHost::Install(context);
  {
    PidScriptDefinition definition;
    definition.uniqueId = "SCRIPT.STAND_IN";
    definition.script = "Obdii.PidValue.English = 3; Obdii.PidValue.Metric = 4;\n";
    // The inner block ends the PID's life before ShutdownScriptEngine is called, so a compiled
    // script never outlasts its engine.
    ObdiiPidScript pid(&context, definition);
    YString errorText;
    ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScript(errorText)) << errorText.c_str();
    EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.Scan(false, 0));
    EXPECT_EQ(3.0, pid.GetPidValue().englishValue);
    EXPECT_EQ(4.0, pid.GetPidValue().metricValue);
  }
  context.ShutdownScriptEngine();
}

TEST(ObdiiScriptSetStandInTest, OnlyTheScriptPidKindIsAUserScriptSet) {
  ObdiiContext context;
  for (ObdiiScriptSetKind kind : {OBDII_SCRIPT_SET_PARAMETER, OBDII_SCRIPT_SET_SCRIPT_PID}) {
    std::unique_ptr<ObdiiScriptSet> set(ObdiiStandardScriptSets().CreateScriptSet(context, kind));
    ASSERT_NE(nullptr, set);
    // Compares two truth values, so it checks both directions: the script PID kind must give a
    // user script set, and the parameter kind must give null.
    EXPECT_EQ(kind == OBDII_SCRIPT_SET_SCRIPT_PID, set->GetUserScriptSet() != nullptr) << kind;
  }
}

}  // namespace
