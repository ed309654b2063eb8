// Conversion scripts that are plain arithmetic are worked out without the
// script engine: every text taken gives what the script engine gives, to the
// bit, and every text whose meaning could differ is left to the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ScriptPidTestBase.h"
#include "engine/ObdiiConversionFormula.h"
#include "engine/ObdiiPid.h"
#include "support/SameScaling.h"

namespace {

// The leading space lets this be appended straight after a closing semicolon. A script that leaves
// it out keeps the starting script status, 10, so scaling reports 10 even though its values were
// worked out.
const std::string kSuccess = " Obdii.ScriptStatus = Obdii.Status.Success;";

// Raw values every case is scaled from, most significant byte first; the
// first is the one whose metric value the cases give.
struct RawCase {
  // Its size becomes the byte count that Raw passes on as a uint8_t, so a case can hold at most
  // 255 bytes.
  std::vector<uint8_t> bytes;
  // Says how many bits count, which also decides where the sign bit lies for the signed reading:
  // 0x80 in 8 bits is 128 unsigned and -128 signed.
  int32_t bitLength;
};
// The first entry is 0x1AF8 = 6904, on which the expected metric values of kTaken rest, so it must
// stay first. The others probe the edges: zero, a lone sign bit, all bits set, and -2 when read as
// signed 32 bits. The 64-bit entry has more significant bits than a double can hold, so both ways
// must also round alike.
const RawCase kRawCases[] = {
    {{0x1A, 0xF8}, 16},
    {{0x00}, 8},
    {{0x80}, 8},
    {{0xFF, 0xFF}, 16},
    {{0xFF, 0xFF, 0xFF, 0xFE}, 32},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 64},
};

ObdiiRawValue Raw(const RawCase& c) {
  return ObdiiRawValue(static_cast<uint8_t>(c.bytes.size()), c.bytes.data(), c.bitLength, OBDII_BYTE_ORDER_MSB_FIRST);
}

class ObdiiConversionFormulaTest : public ScriptSetsTest {
 protected:
  // Compiles the script into a fresh PID and scales every raw value both ways.
  PidValue ScaleEveryRawValue(const std::string& script, ObdiiStatus& firstStatus) {
    // A new PID for each script keeps values and status of an earlier script out of the
    // comparison. The six raw values, however, share this PID, so they run one after another on
    // the same compiled script.
    ObdiiPid pid(&context_);
    pid.SetUniqueId("SAE.TEST");
    pid.SetScript(OBDII_SCRIPT_CONVERSION, script.c_str());
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns one. The script is added to the message because callers pass
    // many.
    EXPECT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScripts()) << script;
    PidValue first;
    for (size_t i = 0; i < sizeof kRawCases / sizeof kRawCases[0]; ++i) {
      SCOPED_TRACE("raw value " + std::to_string(i));
      // Compares the two ways of scaling for this raw value; the value handed back is kept for the
      // first raw value alone.
      const PidValue value = ExpectSameScaling(pid, Raw(kRawCases[i]));
      if (i == 0) {
        first = value;
        // The comparison returns a value but no status, so the status is taken from one more
        // scaling in the same round, before the next raw value replaces this one.
        firstStatus = pid.ScaleValue();
      }
    }
    return first;
  }
};

struct TakenCase {
  const char* what;
  std::string script;
  // What ScaleValue returns for the first raw value: 0 for success, 10 when the script sets the
  // error status or none, or the execute error when a result is not finite.
  ObdiiStatus status;
  // Compared exactly, without a tolerance, and with its sign, so -0.0 and 0.0 are different
  // expectations.
  double metric;  // for the first raw value (6904)
};

// Results were chosen so that a wrong order of evaluation shows. Left to right, 100 - 10 - 1 is 89
// and 64 / 4 / 2 is 8, giving 97. In -2 * -3 - -1 - - -4 the product is 6, taking away -1 gives 7,
// and the last term is 4, giving 3. The signed raw value doubles to 13808 like the unsigned one,
// because the top bit of 0x1AF8 is clear. The last two texts are taken as formulas although their
// results are not finite.
const TakenCase kTaken[] = {
    {"the database's form",
     "var m = Obdii.RawValue.GetBytesAsFloat64() / 4; Obdii.PidValue.Metric = m; "
     "Obdii.PidValue.English = m * 9 / 5 + 32;" +
         kSuccess,
     0, 1726},
    {"products before sums", "Obdii.PidValue.Metric = 2 + 3 * 4 - 6 / 3;" + kSuccess, 0, 12},
    {"left to right", "Obdii.PidValue.Metric = 100 - 10 - 1 + 64 / 4 / 2;" + kSuccess, 0, 97},
    {"parentheses", "Obdii.PidValue.Metric = (2 + 3) * (4 - (6));" + kSuccess, 0, -10},
    {"unary minus binds tightest", "Obdii.PidValue.Metric = -2 * -3 - -1 - - -4;" + kSuccess, 0, 3},
    {"doubles, not exact fractions", "Obdii.PidValue.Metric = 0.1 + 0.2;" + kSuccess, 0, 0.30000000000000004},
    {"number forms", "Obdii.PidValue.Metric = 1e3 + 2.5E-1 + 7. + 0 + 1.5e+1;" + kSuccess, 0, 1022.25},
    {"the signed raw value", "Obdii.PidValue.Metric = Obdii.RawValue.GetBytesAsFloat64Signed() * 2;" + kSuccess, 0,
     13808},
    {"any layout", "var m=Obdii.RawValue.GetBytesAsFloat64();\n\tObdii.PidValue.Metric=m*2 ;\r\n", 10, 13808},
    {"a name set again", "var m = 2; var m = m * 3; var x_1 = m + 1; Obdii.PidValue.Metric = x_1;" + kSuccess, 0, 7},
    {"a global function's name", "var isNaN = 2; var escape = isNaN * 3; Obdii.PidValue.Metric = escape;" + kSuccess, 0,
     6},
    {"the English unit and the error status", "Obdii.PidValue.English = 5; Obdii.ScriptStatus = Obdii.Status.Error;",
     10, 0},
    {"negative zero", "Obdii.PidValue.Metric = -0;" + kSuccess, 0, -0.0},
    {"division by zero, refused by the engine",
     "Obdii.PidValue.Metric = Obdii.RawValue.GetBytesAsFloat64() / 0;" + kSuccess, OBDII_STATUS_SCRIPT_EXECUTE_ERROR,
     0},
    {"an overflow, refused by the engine", "var m = 1e308 * 10; Obdii.PidValue.English = m;" + kSuccess,
     OBDII_STATUS_SCRIPT_EXECUTE_ERROR, 0},
};

// Parse is checked first: were a text not taken, the engine would work out both sides and the
// comparison would prove nothing about the formula.
TEST_F(ObdiiConversionFormulaTest, ArithmeticIsWorkedOutAsTheScriptEngineDoes) {
  for (const TakenCase& c : kTaken) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(nullptr, ObdiiConversionFormula::Parse(c.script.c_str()));
    ObdiiStatus status = OBDII_STATUS_SUCCESS;
    const PidValue value = ScaleEveryRawValue(c.script, status);
    EXPECT_EQ(c.status, status);
    EXPECT_EQ(c.metric, value.metricValue);
    // Needed besides the equality above, since -0.0 == 0.0 holds in floating point and a lost sign
    // would go unnoticed.
    EXPECT_EQ(std::signbit(c.metric), std::signbit(value.metricValue));
  }
}

// A formula that yields infinity must end as the engine ends it, with the same status and the same
// message. 5 / 0 does not read the raw value, so the failure comes from the arithmetic alone.
TEST_F(ObdiiConversionFormulaTest, AValueTheEngineRefusesIsReportedByTheEngine) {
  ObdiiPid pid(&context_);
  pid.SetUniqueId("SAE.TEST");
  pid.SetScript(OBDII_SCRIPT_CONVERSION,
                "Obdii.PidValue.Metric = 5 / 0; Obdii.ScriptStatus = "
                "Obdii.Status.Success;");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScripts());
  pid.SetRawValue(Raw(kRawCases[0]));
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, pid.ScaleValue());
  // The text names the PID by its unique id and the property that was refused, so it has to come
  // out the same although the script is plain arithmetic.
  EXPECT_TRUE(Printed("PID SAE.TEST: PidValue.Metric must be a finite number, not inf."));
}

// The script is a bare constant that could be worked out without any engine. Scaling must fail all
// the same, so that a formula does not hide that the engine is gone.
TEST_F(ObdiiConversionFormulaTest, WithoutTheScriptEngineNoValueIsWorkedOut) {
  ObdiiPid pid(&context_);
  pid.SetScript(OBDII_SCRIPT_CONVERSION, "Obdii.PidValue.Metric = 1; Obdii.ScriptStatus = Obdii.Status.Success;");
  ASSERT_EQ(OBDII_STATUS_SUCCESS, pid.CompileScripts());
  // Shut down after compiling, so that the failure belongs to scaling and not to CompileScripts.
  context_.ShutdownScriptEngine();
  EXPECT_EQ(OBDII_STATUS_SCRIPT_EXECUTE_ERROR, pid.ScaleValue());
}

// Each text is valid in the script language, or close to it, but more than
// plain arithmetic, or read differently there.
const char* const kLeftToTheEngine[] = {
    "",
    "  \n",
    ";",
    "// a comment\nObdii.PidValue.Metric = 1;",
    "Obdii.PidValue.Metric = 1; /* a comment */",
    "Obdii.PidValue.Metric = 1 //2\n;",
    "Obdii.PidValue.Metric = 1",     // no semicolon
    "Obdii.PidValue.Metric = 1;;",   // an empty statement
    "Obdii.PidValue.Metric = 010;",  // an octal literal: 8
    "Obdii.PidValue.Metric = 08;",
    "Obdii.PidValue.Metric = 0x10;",
    "Obdii.PidValue.Metric = 1_000;",
    "Obdii.PidValue.Metric = .5;",
    "Obdii.PidValue.Metric = 1e;",
    "Obdii.PidValue.Metric = 1e400;",
    "Obdii.PidValue.Metric = 2in;",
    "Obdii.PidValue.Metric = 'text';",
    "Obdii.PidValue.Metric = \"text\";",
    "Obdii.PidValue.Metric = 7 % 3;",
    "Obdii.PidValue.Metric = 2 ** 3;",
    "Obdii.PidValue.Metric = +1;",
    "var m = 1; m++; Obdii.PidValue.Metric = m;",
    "var m = 1; Obdii.PidValue.Metric = m--1;",
    "var m = 1; m += 1; Obdii.PidValue.Metric = m;",
    "var m = 1; Obdii.PidValue.Metric = m == 1;",
    "var m = 1; Obdii.PidValue.Metric = m -->1;",
    "var m = 1; Obdii.PidValue.Metric = m / /1/;",
    "Obdii.PidValue.Metric = n;",             // not declared
    "Obdii.PidValue.Metric = m; var m = 1;",  // read before its var
    "var m = m + 1; Obdii.PidValue.Metric = m;",
    "m = 1; Obdii.PidValue.Metric = m;",  // a global assignment
    "var m = 1, n = 2; Obdii.PidValue.Metric = m;",
    "var Obdii = 1;",
    "var NaN = 1; Obdii.PidValue.Metric = NaN;",
    "var undefined = 1; Obdii.PidValue.Metric = undefined;",
    "var let = 1; Obdii.PidValue.Metric = let;",
    "var $m = 1; Obdii.PidValue.Metric = $m;",
    "var m\\u0031 = 1; Obdii.PidValue.Metric = m1;",
    "var \xC3\xA9 = 1; Obdii.PidValue.Metric = \xC3\xA9;",
    "Obdii.PidValue.Metric = Obdii.PidValue.English = 1;",
    "Obdii.PidValue.TimeStamp = 1;",
    "Obdii.PidValue.Metric = Obdii.PidValue.English;",
    "Obdii.ScriptStatus = 0;",
    "Obdii.ScriptStatus = Obdii.Status.Other;",
    "Obdii.PidValue.Metric = Obdii.RawValue.GetByte(0);",
    "Obdii.PidValue.Metric = Obdii.RawValue.GetBytesAsFloat64(1);",
    "Obdii.PidValue.Metric = Obdii.RawValue.GetBytesAsFloat64;",
    "Obdii.PidValue.Metric = Obdii . RawValue . GetBytesAsUint32();",
    "Obdii.PidValue.Metric = Math.abs(-1);",
    "Obdii.PidValue.Metric = (1;",
    "Obdii.PidValue.Metric = 1);",
    "Obdii.PidValue['Metric'] = 1;",
    "'use strict'; Obdii.PidValue.Metric = 1;",
    "var v = Obdii.RawValue.GetBytesAsFloat64(); Obdii.PidValue.Metric = v.toString(16);",
};

// Taking one of these texts would risk a wrong value instead of a slow one: 010 read as decimal
// gives 10 where the engine gives 8, and m--1 read as m - (-1) gives 2 where the engine finds a
// syntax error. Only the refusal is checked here; the texts are not run.
TEST_F(ObdiiConversionFormulaTest, OtherTextsAreLeftToTheScriptEngine) {
  for (const char* script : kLeftToTheEngine) {
    SCOPED_TRACE(script);
    EXPECT_EQ(nullptr, ObdiiConversionFormula::Parse(script));
  }
  // A missing script is answered like an empty one, with no formula, so callers need no check of
  // their own before parsing.
  EXPECT_EQ(nullptr, ObdiiConversionFormula::Parse(nullptr));
}

TEST_F(ObdiiConversionFormulaTest, TextsBeyondTheFormulasBoundsStillScaleThroughTheEngine) {
  // One level more than the parser accepts, used for both the parentheses and the chain of minus
  // signs.
  const int deep = ObdiiConversionFormula::kMaxNesting + 1;
  std::string minus;
  // The space keeps the signs apart; without it they would join into the decrement operator and
  // the script would not compile.
  for (int i = 0; i < deep; ++i) minus += "- ";
  std::string locals;
  // The loop runs up to and including kMaxLocals, so it declares one local more than the limit.
  for (int i = 0; i <= ObdiiConversionFormula::kMaxLocals; ++i) locals += "var v" + std::to_string(i) + " = 1; ";
  const std::string cases[] = {
      "Obdii.PidValue.Metric = " + std::string(deep, '(') + "2" + std::string(deep, ')') + ";" + kSuccess,
      "Obdii.PidValue.Metric = " + minus + "2;" + kSuccess,
      locals + "Obdii.PidValue.Metric = 2;" + kSuccess,
  };
  for (const std::string& script : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(nullptr, ObdiiConversionFormula::Parse(script.c_str()));
    // Starts as an error so that the success expected below can only come from the scaling itself.
    ObdiiStatus status = OBDII_STATUS_SCRIPT_EXECUTE_ERROR;
    const PidValue value = ScaleEveryRawValue(script, status);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, status);
    // The chain of minus signs gives 2 or -2 depending on whether kMaxNesting + 1 is even or odd;
    // the absolute value keeps the test valid when the limit changes.
    EXPECT_EQ(2, std::fabs(value.metricValue));
  }
}

// Random formulas of the subset: raw values, locals, constants of many sizes,
// the four operators, unary minus and parentheses.
class RandomFormula {
 public:
  // The seed makes a run repeatable with the same standard library. The distribution used by Pick
  // is not fixed by the standard, so another library may draw other formulas.
  explicit RandomFormula(uint32_t seed) : random_(seed) {}

  // Builds one to four locals, then the metric value and, about half the time, the English value.
  // Each statement brings its own semicolon, because the formula parser refuses a text whose last
  // one is missing.
  std::string Script() {
    std::string script;
    locals_ = 0;
    const int statements = Pick(1, 4);
    for (int i = 0; i < statements; ++i) {
      script += "var v" + std::to_string(locals_) + " = " + Expression(3) + "; ";
      // Counted after the expression is built, so a local can read only those declared before it.
      // "var v0 = v0 + 1;" would be left to the engine.
      ++locals_;
    }
    script += "Obdii.PidValue.Metric = " + Expression(3) + "; ";
    if (Pick(0, 1)) script += "Obdii.PidValue.English = " + Expression(3) + "; ";
    return script + kSuccess;
  }

 private:
  // Both ends are included, so array indexes need the count minus one.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // No constant has a sign or a leading zero such as 010, which the parser would refuse. "0" is
  // included on purpose of the mix: it makes divisions by zero possible, whose refusal must match
  // too.
  std::string Constant() {
    static const char* const kConstants[] = {
        "0",     "1",     "2",   "3",       "4",        "10",       "32",        "40",   "100",   "255",          "256",
        "65536", "0.1",   "0.2", "0.03125", "6.894757", "1.609344", "453.59237", "1e-7", "3.5e2", "1.3558179483", "9",
        "5",     "0.005", "7."};
    return kConstants[Pick(0, sizeof kConstants / sizeof kConstants[0] - 1)];
  }

  std::string Operand(int depth) {
    // At depth 0 only the first four choices remain, none of which calls back into Operand or
    // Expression with a smaller depth; this is what ends the recursion.
    switch (Pick(0, depth > 0 ? 5 : 3)) {
      case 0:
        return Constant();
      case 1:
        return Pick(0, 1) ? "Obdii.RawValue.GetBytesAsFloat64()" : "Obdii.RawValue.GetBytesAsFloat64Signed()";
      case 2:
        // Before the first local is declared there is no name to read, so a constant takes its
        // place.
        return locals_ > 0 ? "v" + std::to_string(Pick(0, locals_ - 1)) : Constant();
      case 3:
        return Constant();
      case 4: {
        // "--" would be the decrement operator.
        const std::string operand = Operand(depth - 1);
        // A negated operand may itself start with a minus: "-5" becomes "- -5", while "5" becomes
        // "-5".
        return (operand[0] == '-' ? "- " : "-") + operand;
      }
      default:
        return "(" + Expression(depth - 1) + ")";
    }
  }

  // Joins one to four operands. The depth is passed on unchanged, since only a minus or
  // parentheses inside Operand use up a level. The spaces around each operator also keep a binary
  // minus apart from an operand that starts with one.
  std::string Expression(int depth) {
    static const char* const kOperators[] = {" + ", " - ", " * ", " / "};
    std::string text = Operand(depth);
    const int operators = Pick(0, 3);
    for (int i = 0; i < operators; ++i) text += kOperators[Pick(0, 3)] + Operand(depth);
    return text;
  }

  // Not reseeded by Script, so successive calls give different formulas.
  std::mt19937 random_;
  // Locals declared so far in the current script, named v0 up to v(locals_ - 1).
  int locals_ = 0;
};

TEST_F(ObdiiConversionFormulaTest, RandomFormulasGiveTheScriptEnginesValues) {
  RandomFormula formulas(20261216);
  for (int i = 0; i < 300; ++i) {
    const std::string script = formulas.Script();
    SCOPED_TRACE(script);
    // Stops at the first formula that is not taken, as that means the generator and the parser no
    // longer agree on the subset.
    ASSERT_NE(nullptr, ObdiiConversionFormula::Parse(script.c_str()));
    // Filled by the call but not checked: a random formula may divide by zero, and then an error
    // is the right outcome as long as both ways report it.
    ObdiiStatus status;
    ScaleEveryRawValue(script, status);
  }
}

}  // namespace
