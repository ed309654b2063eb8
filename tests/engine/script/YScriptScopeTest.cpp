// Fresh scopes, the globals' objects and the values that cross between
// scripts and the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptTestSet.h"
#include "foundation/YTime.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Covers the four ways a top-level name can be declared, since var and function become properties
// of an object while let and const do not. The first run proves that the names existed, so the
// "undefined" results of the second can't come from a script that never declared them. Each Record
// call leaves one entry with its arguments joined by '|', so one expected string stands for one
// call.
TEST(ScopeTest, DeclarationsOfOneRunAreNotSeenByTheNext) {
  ScriptTestSet set;
  ASSERT_TRUE(
      set.Run("var x = 1; let y = 2; const z = 3; function f() {}\n"
              "Probe.Record(typeof x, typeof y, typeof z, typeof f);",
              "first"));
  ASSERT_TRUE(set.Run("Probe.Record(typeof x, typeof y, typeof z, typeof f);", "second"));
  EXPECT_THAT(set.globals.records, ElementsAre("number|number|number|function",
                                               "undefined|undefined|undefined|undefined"));
}

// The scope belongs to the caller here, so it outlives the run that filled it and can be handed to
// another script.
TEST(ScopeTest, TopLevelVarLandsInTheScopeNotInTheGlobals) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(set.RunIn(script, scope, "var counter = 41;", "s"));

  // A second script run in the same scope sees the first one's var.
  YScript reader;
  // Compiled against the globals rather than a scope, so the same script can run below in two
  // different scopes.
  ASSERT_TRUE(reader.Compile(set.context, set.globals, "Probe.Record(++counter);", "r", 1));
  ASSERT_TRUE(reader.Run(set.context, scope));
  // A scope of its own does not.
  YScriptObject fresh;
  ASSERT_TRUE(fresh.CreateScope(set.context, set.globals));
  // ++counter has to read the name first, which throws in a scope without it. Record is therefore
  // never reached, and the one entry is 42, from 41 + 1 in the shared scope.
  EXPECT_FALSE(reader.Run(set.context, fresh));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("counter is not defined"));
  EXPECT_THAT(set.globals.records, ElementsAre("42"));
}

TEST(ScopeTest, UndeclaredAssignmentStaysWithItsScope) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  // Neither name is declared with var: one comes from a plain assignment, which creates a global
  // only in non-strict code, the other from a write through globalThis. Later() reads both after
  // the run has ended and records 5 + 6 = 11.
  ASSERT_TRUE(set.RunIn(script, scope,
                        "implicitName = 5; globalThis.viaGlobal = 6;\n"
                        "Probe.Record(implicitName, viaGlobal, typeof Math.max, typeof JSON);\n"
                        "function Later() { Probe.Record(implicitName + viaGlobal); }",
                        "first"));
  // A later call in the same scope still sees them; the next run does not,
  // and the standard classes are all still there.
  ASSERT_TRUE(script.CallFunction(set.context, scope, "Later"));
  ASSERT_TRUE(
      set.Run("Probe.Record(typeof implicitName, typeof viaGlobal, typeof Math.max,"
              " typeof JSON);"));
  EXPECT_THAT(set.globals.records,
              ElementsAre("5|6|function|object", "11", "undefined|undefined|function|object"));
}

TEST(ScopeTest, AccessorsARunPutsOnTheGlobalsRunOnlyInsideRuns) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  // Three getters that would show up if anything read them at the end of the run: one leaves a
  // record, one spins for five seconds, well past the time-out, and one fills 1000 blocks of 1
  // MiB. They are configurable because a permanent property of the globals is refused.
  ASSERT_TRUE(set.RunIn(
      script, scope,
      "Object.defineProperty(globalThis, 'counted', { get() { Probe.Record('getter'); return 7; },"
      " configurable: true });\n"
      "Object.defineProperty(globalThis, 'slow', { get() { var end = Date.now() + 5000;"
      " while (Date.now() < end) {} return 1; }, configurable: true });\n"
      "Object.defineProperty(globalThis, 'hog', { get() { var a = [];"
      " for (var i = 0; i < 1000; i++) a.push(new Uint8Array(1 << 20).fill(1)); return a; },"
      " configurable: true });\n"
      "function ReadCounted() { Probe.Record(counted); }\n"
      "function ReadSlow() { return slow; }\n"
      "function ReadHog() { return hog; }",
      "accessors"));
  // The run ends without calling them: it succeeds (the slow or the hog
  // getter would have failed it), nothing recorded.
  EXPECT_TRUE(set.globals.records.empty());

  // A later call in the run's scope reads them under its own limits.
  ASSERT_TRUE(script.CallFunction(set.context, scope, "ReadCounted"));
  // Made before the virtual clock exists, since this call can fail by time-out only while time
  // moves.
  EXPECT_FALSE(script.CallFunction(set.context, scope, "ReadSlow"));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("Script timed out"));
  {
    // Time stands still: only the memory limit can end this call.
    const YVirtualClock stillTime;
    EXPECT_FALSE(script.CallFunction(set.context, scope, "ReadHog"));
  }
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("out of memory"));
  // Another run sees none of them.
  ASSERT_TRUE(set.Run("Probe.Record(typeof counted, typeof slow, typeof hog);"));
  // "getter" comes before "7" because the argument is evaluated, and so the getter run, before the
  // outer Record is called.
  EXPECT_THAT(set.globals.records, ElementsAre("getter", "7", "undefined|undefined|undefined"));
}

TEST(ScopeTest, GlobalsThatARunClosedAreMadeAnewForTheNextRun) {
  ScriptTestSet set;
  YScript compiledBefore;
  // Compiled before the globals are frozen, so the runs below also show that an existing script
  // works with the globals made anew. The assignment to implicitName needs an extensible global
  // object: on a frozen one it would be dropped silently and the read after it would throw.
  ASSERT_TRUE(compiledBefore.Compile(set.context, set.globals,
                                     "implicitName = 'works'; Probe.Record(implicitName, Object.isExtensible(globalThis),"
                                     " typeof Math.max, typeof closedBy);",
                                     "before", 1));
  // Freezing succeeds within its own run; its effect must end with that run.
  ASSERT_TRUE(set.Run("globalThis.closedBy = 'run'; Object.freeze(globalThis);"));
  for (int run = 0; run < 2; ++run) {
    YScriptObject scope;
    ASSERT_TRUE(scope.CreateScope(set.context, set.globals));
    ASSERT_TRUE(compiledBefore.Run(set.context, scope)) << set.context.GetLastError().c_str();
  }
  EXPECT_THAT(set.globals.records, ElementsAre("works|true|function|undefined", "works|true|function|undefined"));
}

// defineProperty makes a property non-configurable unless told otherwise, so both definitions here
// ask for a permanent one, the first with a value and the second with a getter. Uncaught, the
// refusal fails the run; caught, it is an ordinary exception with a message and the script goes
// on.
TEST(ScopeTest, PermanentPropertyOfTheGlobalsIsRefusedToARun) {
  ScriptTestSet set;
  EXPECT_FALSE(set.Run("Object.defineProperty(globalThis, 'kept', { value: 1 });"));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("permanent properties"));
  ASSERT_TRUE(
      set.Run("try { Object.defineProperty(globalThis, 'kept', { get: function() {} }); }"
              " catch (e) { Probe.Record(e.message); }"));
  ASSERT_TRUE(set.Run("Probe.Record(typeof kept, typeof undefined, typeof NaN);"));
  EXPECT_THAT(set.globals.records,
              ElementsAre("Scripts cannot define permanent properties of the globals.",
                          "undefined|undefined|number"));
}

// The function is called once through the script and once through the context. The counter going
// from 1 to 2 shows that both calls reach the same scope and that its variables last between
// calls.
TEST(ScopeTest, FunctionDefinedByARunIsCalledByNameInItsScope) {
  ScriptTestSet set;
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(set.RunIn(script, scope,
                        "var calls = 0;\n"
                        "function GetRequiredPids() { calls++; Probe.Record('called', calls); }\n",
                        "pid"));
  ASSERT_TRUE(script.CallFunction(set.context, scope, "GetRequiredPids"));
  ASSERT_TRUE(set.context.CallFunction(scope, "GetRequiredPids"));
  EXPECT_THAT(set.globals.records, ElementsAre("called|1", "called|2"));

  EXPECT_FALSE(script.CallFunction(set.context, scope, "NoSuchFunction"));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("EXCEPTION"));
}

TEST(ScopeTest, GlobalsObjectsAreVisibleAndProtectedInEveryScope) {
  ScriptTestSet set;
  ASSERT_TRUE(
      set.Run("Probe.Record(typeof Probe, typeof Probe.Record, Probe.Status.Error,"
              " Probe.Status.Success, Probe.Version, typeof Math.sqrt);"));
  // Read-only and permanent: assignments and deletes change nothing.
  ASSERT_TRUE(
      set.Run("Probe = 1; delete Probe; Probe.Record = 2; Probe.Status.Error = 3;"
              " Probe.Version = 4; delete Probe.Status;"));
  ASSERT_TRUE(set.Run("Probe.Record(typeof Probe.Record, Probe.Status.Error, Probe.Version);"));
  EXPECT_THAT(set.globals.records, ElementsAre("object|function|10|0|3|function", "function|10|3"));
}

// Each change has a run of its own, so that one refused with an error can't keep the others from
// being tried. Their results go unchecked because either outcome is allowed. The last run would
// fail outright if Math had stayed deleted, and Math.round(2.6) giving 3 rather than 9999 shows
// that the replacement is gone.
TEST(ScopeTest, WhatARunAddsToTheSetsObjectsOrChangesInTheStandardOnesIsNotSeenByTheNext) {
  ScriptTestSet set;
  // Quietly refused, or refused with an error: either way nothing stays.
  set.Run("Probe.added = 1; Probe.Status.added = 2;");
  set.Run("Math.round = function () { return 9999; };");
  set.Run("delete globalThis.Math;");
  set.Run("Object.prototype.added = 3;");
  ASSERT_TRUE(
      set.Run("Probe.Record(typeof Probe.added, typeof Probe.Status.added, Math.round(2.6), typeof ({}).added);"));
  EXPECT_THAT(set.globals.records, ElementsAre("undefined|undefined|3|undefined"));
}

TEST(ScopeTest, ScriptsSeeNoInputOrOutput) {
  ScriptTestSet set;
  // typeof gives "undefined" for an undeclared name instead of throwing, so one run can ask for
  // all nine.
  ASSERT_TRUE(
      set.Run("Probe.Record(typeof print, typeof load, typeof read, typeof readline, typeof os,"
              " typeof snarf, typeof WebAssembly, typeof SharedArrayBuffer, typeof console);"));
  EXPECT_THAT(set.globals.records,
              ElementsAre("undefined|undefined|undefined|undefined|"
                          "undefined|undefined|undefined|undefined|undefined"));
}

TEST(ScopeTest, GlobalsWithoutStandardClassesHaveOnlyTheirObjects) {
  ScriptTestSet set;
  ProbeGlobals bare;
  // The false leaves out the standard classes. The set lends just its context here; script and
  // scope are both made from the bare globals, and the record lands in their own list.
  ASSERT_TRUE(bare.CreateGlobal(set.context, false, true));
  YScript script;
  YScriptObject scope;
  ASSERT_TRUE(
      script.Compile(set.context, bare, "Probe.Record(typeof Math, typeof Probe);", "b", 1));
  ASSERT_TRUE(scope.CreateScope(set.context, bare));
  ASSERT_TRUE(script.Run(set.context, scope));
  EXPECT_THAT(bare.records, ElementsAre("undefined|object"));
}

TEST(ScopeTest, TwoSetsShareTheEngineButNotTheirGlobals) {
  ScriptTestSet first;
  ScriptTestSet second;
  ASSERT_TRUE(first.Run("Math.shared = 'first set';"));
  ASSERT_TRUE(second.Run("Probe.Record(typeof Math.shared);"));
  EXPECT_THAT(second.globals.records, ElementsAre("undefined"));
  EXPECT_TRUE(first.globals.records.empty());
}

// The expression is pasted between the parentheses of Probe.Kind(), so an empty one makes a call
// without an argument.
struct KindCase {
  const char* expression;
  const char* kind;
};

// The numbers sit at the edge of the signed 32-bit range: -2147483648 is its lowest value and
// still an integer, while 2147483648 is one past its highest and becomes a number.
const KindCase kKinds[] = {
    {"7", "integer"},  {"-2147483648", "integer"}, {"1.5", "number"}, {"2147483648", "number"},
    {"'7'", "string"}, {"true", "boolean"},        {"null", "null"},  {"undefined", "undefined"},
    {"({})", "other"}, {"", "undefined"},
};

TEST(ValueTest, KindsAsTheProgramSeesThem) {
  for (const KindCase& c : kKinds) {
    ScriptTestSet set;
    std::string source = std::string("Probe.Record(Probe.Kind(") + c.expression + "));";
    ASSERT_TRUE(set.Run(source.c_str())) << c.expression;
    EXPECT_THAT(set.globals.records, ElementsAre(c.kind)) << c.expression;
  }
}

// The length counts UTF-16 units, not bytes: the text takes 12 bytes in UTF-8 but has 9 units. The
// other arguments follow JavaScript's own string conversion, by which -0 loses its sign.
TEST(ValueTest, TextsConvertBothWaysAsUtf8) {
  ScriptTestSet set;
  set.globals.text = "Z\xc3\xbcndung \xe2\x82\xac";  // "Zündung €"
  ASSERT_TRUE(set.Run("Probe.Record(Probe.Text, Probe.Text.length, [1, 'a'], {}, 0.5, -0);"));
  EXPECT_THAT(set.globals.records,
              ElementsAre("Z\xc3\xbcndung \xe2\x82\xac|9|1,a|[object Object]|0.5|0"));
}

TEST(ValueTest, MalformedHostTextConvertsWithReplacementCharacters) {
  ScriptTestSet set;
  // The space after \xff also ends the escape; a b directly behind it would be read as another hex
  // digit. Each of the two bad bytes becomes one U+FFFD, so the length stays 5.
  set.globals.text = "a\xff b\xc3";  // a stray byte, a sequence cut short
  ASSERT_TRUE(set.Run("Probe.Record(Probe.Text, Probe.Text.length);"))
      << set.context.GetLastError().c_str();
  EXPECT_THAT(set.globals.records, ElementsAre("a\xef\xbf\xbd b\xef\xbf\xbd|5"));
}

TEST(ValueTest, PropertiesReadAndWriteThroughTheirHandlers) {
  ScriptTestSet set;
  set.globals.number = 2.5;
  // The read records 2.5, then the write hands 2.5 * 4 + 1 = 11 to the program's own field.
  ASSERT_TRUE(set.Run("Probe.Record(Probe.Number); Probe.Number = Probe.Number * 4 + 1;"));
  EXPECT_DOUBLE_EQ(11.0, set.globals.number);
  // A handler that refuses the value fails the run.
  EXPECT_FALSE(set.Run("Probe.Number = 'text';"));
  EXPECT_THAT(set.globals.records, ElementsAre("2.5"));
}

// The script's toString runs while the native is converting its argument. What it throws must pass
// through the native and end the run with the script's own message.
TEST(ValueTest, ConversionThatThrowsEndsTheNativeWithTheException) {
  ScriptTestSet set;
  EXPECT_FALSE(
      set.Run("Probe.Record({ toString: function() { throw new Error('no text'); } });", "conv"));
  EXPECT_THAT(set.context.GetLastError().c_str(), HasSubstr("Error: no text"));
}

}  // namespace
