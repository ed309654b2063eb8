// What the scripts of database PIDs see: every member of `Obdii`,
// `Obdii.RawValue`, `Obdii.ThisPid` and `Obdii.Status` run as snippets of a
// conversion script, with their results and exact error texts.
#include "engine/ObdiiDatabaseScriptGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptPidTestBase.h"
#include "engine/ObdiiPid.h"

namespace {

// One row runs one expression on a fresh PID. A row with a result must succeed with exactly that
// text; a row without one must end in the execute error, and its debug line is checked too when
// one is given.
struct SnippetCase {
  const char* what;
  // An expression whose text becomes the English value.
  const char* expression;
  // The English text; null when the run fails.
  const char* result;
  // A debug line of level 1 of a failing run, exactly; null for none.
  const char* printed;
};

// The PID's raw value 12 34 reads as bytes 18 and 52 and as the number 4660; with the point at 4
// that is 4660 / 16 = 291.25. The byte 0x55 of SAE.OTHER reads as 85, so "true:85" shows that the
// snapshot was replaced and "false:18" that it was kept. ECU addresses appear in decimal: 2024 is
// $7E8, 2025 is $7E9 and 16 is $10. The top two bits of a trouble code pick its letter: 0x4123
// starts with 01, giving C, and the remaining bits give 0123.
const SnippetCase kCases[] = {
    {"ConsolePrint prints at level 1", "Obdii.ConsolePrint('a', 1)", "undefined", nullptr},
    {"ConsolePrint needs an argument", "Obdii.ConsolePrint()", nullptr, nullptr},
    {"DebugPrint needs an argument", "Obdii.DebugPrint()", nullptr, nullptr},
    {"TracePrint needs an argument", "Obdii.TracePrint()", nullptr, nullptr},
    {"BreakPoint does nothing", "Obdii.BreakPoint()", "undefined", nullptr},
    {"DtcValueToString, powertrain", "Obdii.DtcValueToString(0x0133)", "P0133", nullptr},
    {"DtcValueToString, chassis", "Obdii.DtcValueToString(0x4123)", "C0123", nullptr},
    {"DtcValueToString, network", "Obdii.DtcValueToString(0xC001)", "U0001", nullptr},
    {"DtcValueToString needs one integer", "Obdii.DtcValueToString('P0133')", nullptr,
     "Script Error: Obdii.DtcValueToString() only takes one integer parameter!"},
    {"GetValidEcuRawValue takes another PID's raw value",
     "Obdii.GetValidEcuRawValue('SAE.OTHER', 0x7E8) + ':' + Obdii.RawValue.GetByte(0)", "true:85", nullptr},
    {"GetValidEcuRawValue of an ECU that did not answer",
     "Obdii.GetValidEcuRawValue('SAE.OTHER', 0x7E9) + ':' + Obdii.RawValue.GetByte(0)", "false:18", nullptr},
    {"GetValidEcuRawValue of an unknown PID", "Obdii.GetValidEcuRawValue('SAE.NONE', 0x7E8)", "false", nullptr},
    {"GetValidEcuRawValue compares ids exactly", "Obdii.GetValidEcuRawValue('sae.other', 0x7E8)", "false", nullptr},
    {"GetValidEcuRawValue needs a string and an integer", "Obdii.GetValidEcuRawValue(0x7E8, 'SAE.OTHER')", nullptr,
     "Script Error: Obdii.GetValidEcuRawValue() takes two parameters, one string, and one integer!"},
    {"GetVehicleVariableString", "Obdii.GetVehicleVariableString('name', 'none')", "V6", nullptr},
    {"GetVehicleVariableString's default", "Obdii.GetVehicleVariableString('Colour', 'none')", "none", nullptr},
    {"GetVehicleVariableString needs two strings", "Obdii.GetVehicleVariableString('Name', 1)", nullptr,
     "Script Error: Obdii.Obdii_GetVehicleVariableString() takes two string parameters!"},
    {"GetVehicleVariableUint32", "Obdii.GetVehicleVariableUint32('Cylinders', 4)", "6", nullptr},
    {"GetVehicleVariableUint32's default", "Obdii.GetVehicleVariableUint32('Doors', 4)", "4", nullptr},
    {"GetVehicleVariableUint32 needs a string and an integer", "Obdii.GetVehicleVariableUint32('Doors', 4.5)",
     nullptr,
     "Script Error: Obdii.Obdii_GetVehicleVariableUint32() takes two parameters, the first must be a string, and the "
     "second must be an integer!"},
    {"GetVehicleVariableFloat64", "Obdii.GetVehicleVariableFloat64('Ratio', 1)", "3.5", nullptr},
    {"GetVehicleVariableFloat64's default", "Obdii.GetVehicleVariableFloat64('Axle', 2.25)", "2.25", nullptr},
    {"GetVehicleVariableFloat64 needs a string and a number", "Obdii.GetVehicleVariableFloat64('Axle', 'x')", nullptr,
     "Script Error: Obdii.Obdii_GetVehicleVariableFloat64() takes two parameters, the first must be a string, and the "
     "second must be a double!"},
    {"ScriptStatus starts at 10", "Obdii.ScriptStatus", "10", nullptr},
    {"The raw value's sizes", "Obdii.RawValue.GetByteCount() + ',' + Obdii.RawValue.GetBitLength()", "2,16", nullptr},
    {"GetByte, and 0 beyond the count", "Obdii.RawValue.GetByte(1) + ',' + Obdii.RawValue.GetByte(9)", "52,0", nullptr},
    {"The raw value as numbers",
     "[Obdii.RawValue.GetBytesAsUint32(), Obdii.RawValue.GetBytesAsFloat64(), "
     "Obdii.RawValue.GetBytesAsFloat64Signed()].join()",
     "4660,4660,4660", nullptr},
    {"GetFordBPPAsFloat64", "Obdii.RawValue.GetFordBPPAsFloat64(4, false)", "291.25", nullptr},
    {"GetFordBPPAsFloat64 needs two arguments", "Obdii.RawValue.GetFordBPPAsFloat64(4)", nullptr,
     "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires two function parameters!"},
    {"GetFordBPPAsFloat64 needs an integer point", "Obdii.RawValue.GetFordBPPAsFloat64(1.5, true)", nullptr,
     "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires the first function parameter to be an "
     "integer!"},
    {"GetFordBPPAsFloat64 needs a boolean", "Obdii.RawValue.GetFordBPPAsFloat64(4, 1)", nullptr,
     "Script Error: Obdii.RawValue.RawValue_GetFordBPPAsFloat64() requires the second function parameter to be a "
     "boolean!"},
    {"GetByteCount takes no arguments", "Obdii.RawValue.GetByteCount(1)", nullptr,
     "Script Error: Obdii.RawValue.GetByteCount() doesn't take any function parameters!"},
    {"GetByte takes one argument", "Obdii.RawValue.GetByte()", nullptr,
     "Script Error: Obdii.RawValue.GetByte() only takes 1 function parameter!"},
    {"The snapshot's time stamp", "(Obdii.RawValue.TimeStamp = 77, Obdii.RawValue.TimeStamp)", "77", nullptr},
    {"A snapshot time stamp that is no number reads as 0",
     "(Obdii.RawValue.TimeStamp = -Infinity, Obdii.RawValue.TimeStamp)", "0", nullptr},
    {"The PID's own steps", "Obdii.ThisPid.DefaultPreScan() + ',' + Obdii.ThisPid.DefaultPostScan()", "13,13",
     nullptr},
    {"LookupEnumString", "Obdii.ThisPid.LookupEnumString(2)", "On", nullptr},
    {"LookupEnumString cuts a number", "Obdii.ThisPid.LookupEnumString(1.7)", "Off", nullptr},
    {"LookupEnumString needs a number", "Obdii.ThisPid.LookupEnumString('2')", nullptr,
     "Script Error: Obdii.ThisPid.LookupEnumString() only takes one numeric parameter!"},
    {"ThisPid.GetValidEcuRawValue leaves the snapshot",
     "Obdii.ThisPid.GetValidEcuRawValue(0x7E8) + ':' + Obdii.RawValue.GetByte(0)", "true:18", nullptr},
    {"ThisPid.GetValidEcuRawValue of an ECU that did not answer", "Obdii.ThisPid.GetValidEcuRawValue(0x7EA)", "false",
     nullptr},
    {"ThisPid.GetValidEcuRawValue needs one integer", "Obdii.ThisPid.GetValidEcuRawValue('7E8')", nullptr,
     "Script Error: Obdii.ThisPid.GetValidEcuRawValue() only takes one integer parameter!"},
    {"RemoveValidEcu needs one integer", "Obdii.ThisPid.RemoveValidEcu()", nullptr,
     "Script Error: Obdii.ThisPid.RemoveValidEcu() only takes one integer parameter!"},
    {"ValidEcuList yields the valid ECUs in list order",
     "(function() { var a = []; for (var e in Obdii.ThisPid.ValidEcuList) a.push(e + '=' + "
     "Obdii.ThisPid.ValidEcuList[e]); return a.join(); })()",
     "2024=2024,2025=2025,16=16", nullptr},
    {"ValidEcuList loops over a copy",
     "(function() { var a = []; for (var e in Obdii.ThisPid.ValidEcuList) { Obdii.ThisPid.RemoveValidEcu(2025); "
     "a.push(e); } return a.join(); })()",
     "2024,2025,16", nullptr},
    {"ValidEcuList elements read as their index, and only listed ones are looped over",
     "(function() { var a = [Obdii.ThisPid.ValidEcuList[7]]; for (var e in Obdii.ThisPid.ValidEcuList) a.push(e); "
     "return a.join(); })()",
     "7,2024,2025,16", nullptr},
    {"ValidEcuList elements cannot be assigned", "Obdii.ThisPid.ValidEcuList[5] = 1", nullptr,
     "ERROR: (ValidEcuList) Invalid property id: 5"},
    {"The status constants", "(Obdii.Status.Success = 5, Obdii.Status.Success + ',' + Obdii.Status.Error)", "0,10",
     nullptr},
    {"Nothing of the script-PID set", "typeof Obdii.PidState + ',' + typeof Obdii.GetPidValueEnglish",
     "undefined,undefined", nullptr},
};

// The four built-in steps and their messages.
const char* const kSteps[] = {"DefaultPreScan", "DefaultPostScan", "DefaultPrimaryValidate", "DefaultScaleValue"};

// Holds what the rows of kCases look up outside their own PID: the selected vehicle's variables
// and a second PID in the context's list. The PID under test is made separately by MakePid, so
// each script starts from the same state.
class DatabaseScriptObjects : public ScriptSetsTest {
 protected:
  // The base class sets up first, because everything below is added to its context_.
  void SetUp() override {
    ScriptSetsTest::SetUp();
    ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
    // Stored as text, and turned into a number only by the getter a script uses. The rows ask for
    // 'name' in lower case and still get V6, whereas PID ids have to match in case.
    vehicle.AddVariable("Name", "V6");
    vehicle.AddVariable("Cylinders", "6");
    vehicle.AddVariable("Ratio", "3.5");
    // Handed over to the PID list below; the test keeps no pointer to it and does not delete it.
    auto* other = new ObdiiPid(&context_);
    other->SetUniqueId("SAE.OTHER");
    const uint8_t otherBytes[] = {0x55};
    // Only $7E8 has an answer here, so asking this PID for $7E9 has to give false.
    other->AddValidEcu(0x7E8, ObdiiRawValue(1, otherBytes, 8, OBDII_BYTE_ORDER_MSB_FIRST));
    context_.GetPidList().Add(other);
  }

  // A PID whose conversion script is the source; its raw value 12 34, its
  // valid ECUs $7E8 (AB CD), $7E9 and $10 (no raw value), enumerated 0-1 "Off"
  // and 2 "On".
  std::unique_ptr<ObdiiPid> MakePid(const std::string& source) {
    // A new PID for every script, because scripts can change it: RemoveValidEcu shortens its list
    // and GetValidEcuRawValue replaces its raw value. It points to context_, so it must not
    // outlive the fixture.
    std::unique_ptr<ObdiiPid> pid(new ObdiiPid(&context_));
    pid->SetUniqueId("SAE.TEST");
    const uint8_t bytes[] = {0x12, 0x34};
    pid->SetRawValue(ObdiiRawValue(2, bytes, 16, OBDII_BYTE_ORDER_MSB_FIRST));
    // Differs from the PID's own 12 34, so a first byte of 0xAB or 0x12 tells which of the two raw
    // values is in place.
    const uint8_t ecuBytes[] = {0xAB, 0xCD};
    pid->AddValidEcu(0x7E8, ObdiiRawValue(2, ecuBytes, 16, OBDII_BYTE_ORDER_MSB_FIRST));
    // Added by address alone: the ECU counts as valid and is listed, but has no raw value to give.
    // $10 comes last although it is the smallest, which shows that the list keeps its order of
    // adding and is not sorted.
    pid->AddValidEcuAddress(0x7E9);
    pid->AddValidEcuAddress(0x10);
    // A range, so that 1.7, cut to 1, still finds "Off".
    pid->AddEnumValue(0, 1, "Off");
    pid->AddEnumValue(2, 2, "On");
    pid->SetScript(OBDII_SCRIPT_CONVERSION, source.c_str());
    // A fatal assertion is not possible in a function that returns a value; a failed compile is
    // noted here and the run that follows fails as well.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, pid->CompileScripts());
    return pid;
  }

  // Runs "English = String(expression)" and a success status.
  ObdiiStatus Run(ObdiiPid& pid) { return pid.RunScript(OBDII_SCRIPT_CONVERSION); }
  // String() turns any result into text, undefined included, so one comparison of the English
  // value covers every type. The status is set in the last statement: an expression that throws
  // never reaches it.
  static std::string Script(const std::string& expression) {
    return "Obdii.PidValue.English = String(" + expression + ");\nObdii.ScriptStatus = Obdii.Status.Success;\n";
  }
};

TEST_F(DatabaseScriptObjects, EveryMember) {
  for (const SnippetCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Drops the lines of earlier rows, so that an expected message must come from this run.
    Lines().clear();
    std::unique_ptr<ObdiiPid> pid = MakePid(Script(c.expression));
    if (c.result) {
      // A fatal check, as the English text says nothing about the expression when the run failed.
      // It ends the whole table at the first such row.
      ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(*pid));
      EXPECT_STREQ(c.result, pid->GetPidValue().englishText);
    } else {
      EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(*pid));
    }
    if (c.printed) {
      EXPECT_TRUE(PrintedAt(1, c.printed)) << c.printed;
    }
  }
}

// Scripts that try to change the valid-ECU list that later scripts read.
const char* const kListAttacks[] = {
    "Obdii.ThisPid.ValidEcuList.planted = 1;",
    "Object.defineProperty(Obdii.ThisPid.ValidEcuList, 9, { value: 'x' });",
    "Obdii.ThisPid.ValidEcuList[7]; Object.defineProperty(Obdii.ThisPid.ValidEcuList, 7, { value: 'x' });",
    "Object.setPrototypeOf(Obdii.ThisPid.ValidEcuList, { planted: 1 });",
    "Object.preventExtensions(Obdii.ThisPid.ValidEcuList);",
};

// The victim reads a planted name and three indexes that are not in its list. Untouched, the name
// is undefined and each index reads as itself, hence "undefined,7,9,11". Index 7 is one the
// hostile script reads before redefining it, 9 one it redefines directly, and 11 one that no
// script touches.
TEST_F(DatabaseScriptObjects, NoScriptChangesTheValidEcuListOfAnother) {
  for (const char* attack : kListAttacks) {
    SCOPED_TRACE(attack);
    // Each attack on script sets of its own.
    context_.ShutdownScriptEngine();
    // Without an engine neither script below could compile, so a failed restart ends the test.
    ASSERT_EQ(OBDII_STATUS_SUCCESS, context_.InitializeScriptEngine());
    // Compiled before the hostile script runs but run after it, so the victim would meet whatever
    // was left behind.
    std::unique_ptr<ObdiiPid> victim =
        MakePid(Script("[typeof Obdii.ThisPid.ValidEcuList.planted, Obdii.ThisPid.ValidEcuList[7], "
                       "Obdii.ThisPid.ValidEcuList[9], Obdii.ThisPid.ValidEcuList[11]].join()"));
    std::unique_ptr<ObdiiPid> hostile = MakePid(std::string(attack) + Script("0"));
    // Whether the attempt throws or fails quietly, it changes nothing.
    Run(*hostile);
    // The second run starts from whatever the first one left, which may take another path than a
    // list still unchanged.
    Run(*hostile);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(*victim));
    EXPECT_STREQ("undefined,7,9,11", victim->GetPidValue().englishText);
  }
}

// Several arguments are joined without a separator. The 1 given to ConsolePrint is therefore part
// of the text "c1" and not a debug level; the level is 1 by the function itself, and 3 for
// DebugPrint.
TEST_F(DatabaseScriptObjects, PrintsGoToTheirChannelsWithoutPrefix) {
  std::unique_ptr<ObdiiPid> pid =
      MakePid("Obdii.ConsolePrint('c', 1); Obdii.DebugPrint('d'); Obdii.TracePrint('t', true);" + Script("0"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(*pid));
  EXPECT_TRUE(PrintedAt(1, "c1"));
  EXPECT_TRUE(PrintedAt(3, "d"));
  // Trace output is collected apart from the debug lines, so it is looked up in its own list.
  EXPECT_NE(TraceLines().end(), std::find(TraceLines().begin(), TraceLines().end(), "ttrue"));
}

// The table shows that Obdii.RawValue, a snapshot, keeps its 18 after ThisPid.GetValidEcuRawValue.
// This test shows the other side: the PID's own raw value does become that of the ECU.
TEST_F(DatabaseScriptObjects, ThisPidChangesThePidItself) {
  std::unique_ptr<ObdiiPid> pid =
      MakePid("Obdii.ThisPid.GetValidEcuRawValue(0x7E8); Obdii.ThisPid.RemoveValidEcu(0x7E9);" + Script("0"));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, Run(*pid));
  EXPECT_EQ(0xAB, pid->GetRawValue().GetByte(0));
  // Fatal, since the two lookups below need both entries. Removing $7E9 from the middle moves $10
  // up to index 1.
  ASSERT_EQ(2u, pid->GetValidEcuCount());
  EXPECT_EQ(0x7E8u, pid->GetValidEcu(0));
  EXPECT_EQ(0x10u, pid->GetValidEcu(1));
}

// Passes the single argument 1 to each step. The call must be refused with a message naming that
// very step, so the expected text is built from the same name.
TEST_F(DatabaseScriptObjects, TheBuiltInStepsTakeNoArguments) {
  for (const char* step : kSteps) {
    SCOPED_TRACE(step);
    Lines().clear();
    std::unique_ptr<ObdiiPid> pid = MakePid(Script(std::string("Obdii.ThisPid.") + step + "(1)"));
    EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, Run(*pid));
    const std::string message = std::string("Script Error: Obdii.ThisPid.") + step + "() doesn't take any parameters!";
    EXPECT_TRUE(PrintedAt(1, message)) << message;
  }
}

// A scan runs a PID's conversion in every frame: a failure is said in one
// line naming the PID and the reason (the error of a refused call, which
// is not said on its own), until the conversion succeeds; failing again
// says it once more.
TEST_F(DatabaseScriptObjects, AFailingConversionIsSaidOnceUntilItSucceeds) {
  // The script fails or passes by the first raw byte alone: 0x12 makes the refused call with an
  // argument, 0x13 skips it. One compiled script can thus go from failing to working and back.
  std::unique_ptr<ObdiiPid> pid = MakePid("if (Obdii.RawValue.GetByte(0) == 0x12) Obdii.ThisPid.DefaultPreScan(1);\n" +
                                          Script("0"));
  // The name appears in parentheses after the unique id in the expected line.
  pid->SetName("Test Sensor");
  const uint8_t failing[] = {0x12}, passing[] = {0x13};
  const std::string line =
      "PID SAE.TEST (Test Sensor): Script failed: Script Error: Obdii.ThisPid.DefaultPreScan() doesn't take any "
      "parameters!";
  // Plays a number of frames with one raw value. It reads a single byte from the pointer and goes
  // through ScaleValue, the call whose reporting is under test here, rather than through
  // RunScript.
  const auto scan = [&pid](const uint8_t* byte, int runs) {
    pid->SetRawValue(ObdiiRawValue(1, byte, 8, OBDII_BYTE_ORDER_MSB_FIRST));
    for (int run = 0; run < runs; ++run) pid->ScaleValue();
  };
  // Collects the lines at error level or more severe, lower numbers being more severe, so that
  // other debug output does not upset the count.
  const auto said = [] {
    std::vector<std::string> lines;
    for (const CapturedLine& captured : Lines())
      if (captured.level <= OBDII_DEBUG_ERROR) lines.push_back(captured.text);
    return lines;
  };
  // Cleared once. The three checks below see the lines add up, so the lists they expect grow
  // rather than start again.
  Lines().clear();
  scan(failing, 30);
  EXPECT_EQ(std::vector<std::string>{line}, said());
  // Success prints nothing itself, but it arms the report again: the next failure counts as a new
  // one.
  scan(passing, 5);
  EXPECT_EQ(std::vector<std::string>{line}, said());
  scan(failing, 30);
  // The extra parentheses are needed because the preprocessor would take the comma inside the
  // braces as separating macro arguments.
  EXPECT_EQ((std::vector<std::string>{line, line}), said());
}

}  // namespace
