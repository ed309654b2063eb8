// Conditions: the comparison of each operator on text and number values,
// the logic that joins two comparisons, the test value, which child shows,
// copies and the file keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "KelvoDrawingSupport.h"
#include "KelvoStubHost.h"
#include "KelvoTestObjects.h"
#include "vector-dashboard/KelvoCondition.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoEllipse.h"
#include "vector-dashboard/KelvoRectangle.h"

namespace {

using kelvotest::CleanAll;
using kelvotest::Load;
using kelvotest::Reader;
using kelvotest::TestContainer;
using kelvotest::View;
using kelvotest::WrittenDocument;

// The numbers are those stored in the op field of a comparison. The tests use 0 and 7 as values
// outside the range, which must evaluate to false.
enum Op { kEq = 1, kNe = 2, kGt = 3, kGe = 4, kLt = 5, kLe = 6 };

// A live value of one value type: a text for types 1-3, a number otherwise.
struct Live {
  // The type has to agree with the text pointer: Feed() sends a text when the pointer is set and
  // the number when it is null.
  int32_t type;
  const char* text;
  double number;
};

Live Number(double number, int32_t type = 4) { return {type, nullptr, number}; }
Live Text(const char* text, int32_t type = 3) { return {type, text, 0.0}; }

void Feed(KelvoObdiiValue& value, const Live& live) {
  // The type goes first because it decides what the value accepts: a number value ignores a text,
  // and a text value ignores a number.
  value.SetValueType(live.type);
  if (live.text) {
    value.SetTextValue(live.text);
  } else {
    value.SetNumericValue(live.number);
  }
}

struct ComparisonCase {
  Live live;
  int32_t op;
  const char* constant;
  bool caseSensitive;
  bool expected;
};

// Names the failing row in the test output. std::to_string prints six decimals, so the sum 0.1 +
// 0.2 appears as 0.300000.
std::string Describe(const ComparisonCase& c) {
  std::string live = c.live.text ? std::string("\"") + c.live.text + "\"" : std::to_string(c.live.number);
  return "type " + std::to_string(c.live.type) + " " + live + " op " + std::to_string(c.op) + " \"" + c.constant +
         "\"" + (c.caseSensitive ? " with case" : "");
}

// Two rows show what the case flag does to order. "a" against "B" is not greater without case,
// where the letters rank as a and b, but is greater with case, where the bytes are 97 and 66. In
// the row for "10" and "9" the first characters decide, so "10" is less although the number is
// greater.
TEST(KelvoConditionTest, EachOperatorComparesTheLiveValueWithTheConstant) {
  const ComparisonCase cases[] = {
      // Numbers: equal, below and above the constant.
      {Number(5), kEq, "5", false, true},       {Number(5), kNe, "5", false, false},
      {Number(5), kGt, "5", false, false},      {Number(5), kGe, "5", false, true},
      {Number(5), kLt, "5", false, false},      {Number(5), kLe, "5", false, true},
      {Number(5), kEq, "6", false, false},      {Number(5), kNe, "6", false, true},
      {Number(5), kGt, "6", false, false},      {Number(5), kGe, "6", false, false},
      {Number(5), kLt, "6", false, true},       {Number(5), kLe, "6", false, true},
      {Number(5), kGt, "4.5", false, true},     {Number(5), kGe, "4.5", false, true},
      {Number(5), kLt, "4.5", false, false},    {Number(5), kLe, "4.5", false, false},
      // Within 2 units in the last place is equal.
      {Number(0.1 + 0.2), kEq, "0.3", false, true},
      {Number(0.1 + 0.2), kNe, "0.3", false, false},
      // The defaults: Equal to "0" while the value reads 0.
      {Number(0), kEq, "0", false, true},
      // A constant that does not begin with a number reads as 0.
      {Number(-1), kLt, "abc", false, true},    {Number(0), kEq, "abc", false, true},
      {Number(7), kGt, "3 rpm", false, true},   {Number(2), kLt, "3 rpm", false, true},
      // A value that is not a number is below everything.
      {Number(NAN), kLt, "0", false, true},     {Number(NAN), kLe, "0", false, true},
      {Number(NAN), kGt, "0", false, false},    {Number(NAN), kGe, "0", false, false},
      {Number(NAN), kEq, "0", false, false},    {Number(NAN), kNe, "0", false, true},
      // The case flag plays no part for numbers; every number type compares numbers.
      {Number(3, 5), kEq, "3", true, true},     {Number(3, 6), kGt, "2", false, true},
      {Number(3, 7), kLt, "2", false, false},
      // Unknown operators are false.
      {Number(5), 0, "5", false, false},        {Number(5), 7, "5", false, false},
      // Texts.
      {Text("ON"), kEq, "on", true, false},     {Text("ON"), kEq, "on", false, true},
      {Text("ON"), kNe, "on", true, true},      {Text("ON"), kNe, "on", false, false},
      {Text("B"), kGt, "A", false, true},       {Text("a"), kGt, "B", false, false},
      {Text("a"), kLt, "B", false, true},       {Text("a"), kGt, "B", true, true},
      {Text("B"), kGe, "B", false, true},       {Text("b"), kGe, "C", false, false},
      {Text("B"), kLe, "b", false, true},       {Text("C"), kLe, "b", false, false},
      {Text("B"), kLe, "b", true, true},
      // Bytes above 127 compare as unsigned.
      {Text("\xC3\xA9"), kGt, "z", true, true},
      // A text that reads as a number still compares as text.
      {Text("10"), kLt, "9", false, true},
      // Every text type compares texts.
      {Text("SAE.RPM", 1), kEq, "sae.rpm", false, true},
      {Text("rpm", 2), kEq, "RPM", true, false},
      {Text("ON"), 0, "ON", false, false},
  };
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    // A new condition for each row, so that only the four fields set below differ from the
    // defaults. The second comparison and the logic operator are left alone.
    KelvoCondition condition;
    // Comparisons are numbered from 1. The reference gives direct access to the fields, so writing
    // to them changes the condition itself.
    KelvoCondition::Comparison& first = condition.GetComparison(1);
    Feed(first.value, c.live);
    first.op = c.op;
    first.constant = c.constant;
    first.caseSensitive = c.caseSensitive;
    EXPECT_EQ(c.expected, condition.Evaluate());
  }
}

struct LogicCase {
  int32_t logic;
  bool first;
  bool second;
  bool expected;
  // Whether the second value is fetched depends on the logic alone, not on the first result: with
  // Or it is fetched even when the first comparison is already true. With None, or an unknown
  // operator such as 0 or 4, the second comparison plays no part.
  bool fetchesSecond;
};

// Each comparison is Equal to "1" on a number that reads 1 (true) or 0.
TEST(KelvoConditionTest, TheLogicOperatorJoinsTheComparisons) {
  const LogicCase cases[] = {
      {kKelvoLogicNone, true, false, true, false}, {kKelvoLogicNone, false, true, false, false},
      {kKelvoLogicAnd, true, true, true, true},    {kKelvoLogicAnd, true, false, false, true},
      {kKelvoLogicAnd, false, true, false, true},  {kKelvoLogicOr, true, false, true, true},
      {kKelvoLogicOr, false, true, true, true},    {kKelvoLogicOr, false, false, false, true},
      {0, true, false, true, false},               {4, false, true, false, false},
  };
  for (const LogicCase& c : cases) {
    SCOPED_TRACE("logic " + std::to_string(c.logic) + " " + std::to_string(c.first) + " " +
                 std::to_string(c.second));
    KelvoCondition condition;
    condition.SetLogicOperator(c.logic);
    condition.GetComparison(1).constant = "1";
    condition.GetComparison(2).constant = "1";
    // The second value gets a name of its own so that its fetches can be counted apart from those
    // of the first, which keeps its default SAE.RPM.
    condition.GetComparison(2).value.SetPidName("SAE.VSS");
    condition.SetNumericValue(c.first ? 1 : 0);
    // Set on the value directly, because the setter of the condition reaches only the first value.
    condition.GetComparison(2).value.SetNumericValue(c.second ? 1 : 0);
    // Evaluated before UpdateValue(), while both values still hold the numbers set above.
    EXPECT_EQ(c.expected, condition.Evaluate());

    // Created inside the loop so that the calls counted below belong to this case alone. It has to
    // exist before UpdateValue() runs.
    kelvotest::StubHost host;
    condition.UpdateValue();
    const auto fetches = [&](const char* pid) {
      return std::count_if(host.calls.begin(), host.calls.end(), [&](const auto& call) { return call.pid == pid; });
    };
    EXPECT_EQ(1, fetches("SAE.RPM"));
    EXPECT_EQ(c.fetchesSecond ? 1 : 0, fetches("SAE.VSS"));
    // The names follow the same rule as the fetches: the first is listed in all cases, the second
    // after it only when the logic uses it.
    const YArrayString names = condition.GetPidNames();
    ASSERT_EQ(c.fetchesSecond ? 2u : 1u, names.GetCount());
    EXPECT_STREQ("SAE.RPM", names.GetAt(0).c_str());
    if (c.fetchesSecond) EXPECT_STREQ("SAE.VSS", names.GetAt(1).c_str());
  }
}

TEST(KelvoConditionTest, LiveValuesReachTheFirstValueOnly) {
  KelvoCondition condition;
  // With Or both comparisons count, so the second value staying at 0 below is not merely because
  // it is out of use.
  condition.SetLogicOperator(kKelvoLogicOr);
  // Clearing the dirty flags first lets the next check show that the new value alone set them.
  CleanAll(condition);
  condition.SetNumericValue(42);
  EXPECT_TRUE(condition.IsDirty());
  EXPECT_EQ(42.0, condition.GetComparison(1).value.GetNumber());
  EXPECT_EQ(0.0, condition.GetComparison(2).value.GetNumber());
  CleanAll(condition);
  // Setting the number it already holds is no change, so the condition stays clean and needs no
  // redraw.
  condition.SetNumericValue(42);
  EXPECT_FALSE(condition.IsDirty());
  // A number value takes no text, and a text value no number.
  condition.SetTextValue("ON");
  EXPECT_FALSE(condition.IsDirty());
  condition.GetComparison(1).value.SetValueType(3);
  condition.SetTextValue("ON");
  EXPECT_TRUE(condition.IsDirty());
  EXPECT_STREQ("ON", condition.GetComparison(1).value.GetText().c_str());
  // The second value was not given the text and still reads SAE.RPM.
  EXPECT_STREQ("SAE.RPM", condition.GetComparison(2).value.GetText().c_str());

  // Unlike live values, the smoothing settings go to both comparisons.
  condition.SetSmoothing(true, true, 300);
  EXPECT_TRUE(condition.GetComparison(1).value.GetSmoothing());
  EXPECT_TRUE(condition.GetComparison(2).value.GetSmoothing());
}

// The live number reads 0 (Equal to "0": true); the test value decides alone.
TEST(KelvoConditionTest, ATestValueDecidesAloneUntilItIsMinusOneAgain) {
  const struct {
    double test;
    bool expected;
  } cases[] = {{49.9, false}, {50.0, true}, {1000.0, true}, {-5.0, false}, {NAN, false}, {-1.0, true},
               {-1.0 + 1e-16, true}, {0.0, false}};
  // One condition serves all rows in turn, so the -1 row also shows that an earlier test value
  // leaves nothing behind.
  KelvoCondition condition;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.test);
    condition.SetTestValue(c.test);
    EXPECT_EQ(c.expected, condition.Evaluate());
  }
  CleanAll(condition);
  // The last row already left the test value at 0, so setting it again is no change. The 60 after
  // it is one.
  condition.SetTestValue(0.0);
  EXPECT_FALSE(condition.IsDirty());
  condition.SetTestValue(60.0);
  EXPECT_TRUE(condition.IsDirty());
}

// Children "true", "false" and a third; which is selected, shows and draws.
TEST(KelvoConditionTest, TheResultShowsTheFirstOrTheSecondChildAndNeverAThird) {
  KelvoCondition condition;
  auto* whenTrue = new TestContainer();
  auto* whenFalse = new TestContainer();
  auto* third = new TestContainer();
  condition.AddChild(whenTrue);
  condition.AddChild(whenFalse);
  condition.AddChild(third);
  View view(100, 100);
  for (const double value : {0.0, 1.0}) {
    SCOPED_TRACE(value);
    // The comparison is still the default, Equal to "0", so the value 0 selects the first child
    // and 1 the second.
    const bool result = value == 0.0;
    condition.SetNumericValue(value);
    EXPECT_EQ(result ? whenTrue : whenFalse, condition.GetSelectedChild());
    // With false the answer takes the selection of the condition into account; with true, as for
    // the third child below, a child that is not selected still counts as visible.
    EXPECT_EQ(result, whenTrue->IsVisible(false));
    EXPECT_EQ(!result, whenFalse->IsVisible(false));
    EXPECT_FALSE(third->IsVisible(false));
    EXPECT_TRUE(third->IsVisible(true));
    // Drawing clears the dirty flag, so after marking all of them the flags tell which child was
    // drawn. The third has not been drawn since it was made and stays dirty in both rounds.
    condition.SetDirty(true);
    whenTrue->SetDirty(true);
    whenFalse->SetDirty(true);
    condition.Draw(view.context());
    EXPECT_EQ(!result, whenTrue->IsDirty());
    EXPECT_EQ(result, whenFalse->IsDirty());
    EXPECT_TRUE(third->IsDirty());
    EXPECT_FALSE(condition.IsDirty());
  }
  // A hidden selected child draws nothing, and the condition stays dirty.
  condition.SetNumericValue(0);
  // The first child is the selected one again. Hiding it does not make the condition fall back to
  // the second: nothing is drawn, and so the dirty flag is not cleared.
  whenTrue->SetVisible(false);
  condition.Draw(view.context());
  EXPECT_TRUE(condition.IsDirty());
}

TEST(KelvoConditionTest, WithOneChildNothingShowsWhileFalse) {
  KelvoCondition condition;
  auto* only = new KelvoRectangle();
  condition.AddChild(only);
  View view(100, 100);
  // 3 is not equal to "0", so the result is false, and there is no second child to select. Drawing
  // then does nothing and the region is null.
  condition.SetNumericValue(3);
  EXPECT_EQ(nullptr, condition.GetSelectedChild());
  EXPECT_FALSE(only->IsVisible(false));
  condition.Draw(view.context());
  EXPECT_TRUE(condition.IsDirty());
  EXPECT_EQ(nullptr, condition.GetRegion(view.context()));

  condition.SetNumericValue(0);
  // Now the only child is selected and gives a path. The caller owns it and has to destroy it.
  cairo_path_t* region = condition.GetRegion(view.context());
  ASSERT_NE(nullptr, region);
  cairo_path_destroy(region);
  condition.Draw(view.context());
  EXPECT_FALSE(condition.IsDirty());

  // Without children the comparison may be true, but there is still nothing to select or draw.
  KelvoCondition empty;
  EXPECT_EQ(nullptr, empty.GetSelectedChild());
  empty.Draw(view.context());
  EXPECT_TRUE(empty.IsDirty());
}

TEST(KelvoConditionTest, ACopyKeepsEverythingButTheTestValue) {
  KelvoCondition condition;
  condition.SetLogicOperator(kKelvoLogicAnd);
  condition.GetComparison(2).op = kLe;
  condition.GetComparison(2).constant = "7";
  condition.GetComparison(2).caseSensitive = true;
  condition.GetComparison(2).value.SetPidName("SAE.ECT");
  condition.AddChild(new TestContainer());
  // Set to something other than -1, so that the check on the copy can tell a reset test value from
  // a copied one.
  condition.SetTestValue(75);
  // The caller owns the clone. It comes back as the base type, and the cast below checks that the
  // copy is a condition as well.
  std::unique_ptr<KelvoObject> copy(condition.Clone());
  auto* clone = dynamic_cast<KelvoCondition*>(copy.get());
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(-1.0, clone->GetTestValue());
  EXPECT_EQ(kKelvoLogicAnd, clone->GetLogicOperator());
  EXPECT_EQ(kLe, clone->GetComparison(2).op);
  EXPECT_STREQ("7", clone->GetComparison(2).constant.c_str());
  EXPECT_TRUE(clone->GetComparison(2).caseSensitive);
  EXPECT_STREQ("SAE.ECT", clone->GetComparison(2).value.GetPidName().c_str());
  EXPECT_EQ(1u, clone->GetChildCount());
}

// A container holding a disc of the colour about (50, 50), radius 10.
KelvoContainer* Lamp(const YGColor& color) {
  auto* disc = new KelvoEllipse();
  disc->SetCenterPoint(YGPoint(50, 50));
  disc->SetHorizontalRadius(10);
  disc->SetVerticalRadius(10);
  disc->GetBrush().SetColor(color);
  disc->GetPen().SetStyle(KelvoPen::kStyleTransparent);
  auto* container = new KelvoContainer();
  container->AddChild(disc);
  return container;
}

// A shift lamp: red above 6,500 rpm, grey otherwise; the centre of the
// 800 × 600 view is (400, 300).
TEST(KelvoConditionTest, ALampLightsOnlyAboveItsThreshold) {
  KelvoCondition lamp;
  // Strictly greater, so 6500 itself still shows grey and only the 8000 row turns red.
  lamp.GetComparison(1).op = kGt;
  lamp.GetComparison(1).constant = "6500";
  lamp.AddChild(Lamp(YGColor(255, 0, 0, 255)));
  lamp.AddChild(Lamp(YGColor(128, 128, 128, 255)));
  const struct {
    double rpm;
    uint32_t centre;
  } cases[] = {{0, 0xFF808080}, {3000, 0xFF808080}, {6500, 0xFF808080}, {8000, kelvotest::kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rpm);
    lamp.SetNumericValue(c.rpm);
    // A new view for each speed, so that no colour from the previous row can be left under the
    // disc.
    kelvotest::DashboardView view(800, 600);
    view.Draw(lamp, ("condition-lamp-" + std::to_string(int(c.rpm))).c_str());
    EXPECT_EQ(c.centre, view.Pixel(400, 300));
    // This point is 70 pixels above the centre and outside the disc, so it must stay clear
    // whichever lamp is lit.
    EXPECT_EQ(kelvotest::kClear, view.Pixel(400, 230));
  }
}

// The tests of this class run once with each of the two readers, and both must give the same
// values from the same text.
class KelvoConditionXmlTest : public ::testing::TestWithParam<Reader> {};

INSTANTIATE_TEST_SUITE_P(Kelvo, KelvoConditionXmlTest, ::testing::Values(Reader::ReadOnly, Reader::ReadWrite),
                         [](const auto& info) { return std::string(kelvotest::ReaderName(info.param)); });

TEST_P(KelvoConditionXmlTest, TheComparisonsReadBackInKeyOrderWithoutTheTestValue) {
  KelvoCondition source;
  // Most of the values set here differ from the defaults, so a key that is dropped or mixed up
  // between the two comparisons shows after reading.
  source.GetComparison(1).op = kGt;
  source.GetComparison(1).constant = "6500";
  source.GetComparison(1).value.SetValueType(6);
  source.GetComparison(1).value.SetUnitSystem(2);
  source.SetLogicOperator(kKelvoLogicOr);
  source.GetComparison(2).op = kEq;
  source.GetComparison(2).constant = "ON";
  source.GetComparison(2).caseSensitive = true;
  source.GetComparison(2).value.SetPidName("SAE.MIL");
  source.GetComparison(2).value.SetValueType(3);
  // The digits 80 must appear nowhere in the written text, so no other value set in this test may
  // contain them.
  source.SetTestValue(80);
  WrittenDocument written;
  source.WriteXml(written.root());
  const std::string text = written.Text();
  size_t at = 0;
  for (const char* key : {"visible", "condition_operator1", "condition_value1", "condition_case_sensitive1",
                          "condition_logic_operator2", "condition_operator2", "condition_value2",
                          "condition_case_sensitive2", "condition_obdii_value1", "condition_obdii_value2"}) {
    // The search starts where the previous key was found, so a key written too early is missed and
    // the test fails. The brackets make the match exact: closing tags and longer names do not
    // count.
    const size_t found = text.find(std::string("<") + key + ">", at);
    ASSERT_NE(std::string::npos, found) << key << " in order in " << text;
    at = found;
  }
  EXPECT_EQ(std::string::npos, text.find("80")) << text;
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), text);
  KelvoCondition read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(kGt, read.GetComparison(1).op);
  EXPECT_STREQ("6500", read.GetComparison(1).constant.c_str());
  EXPECT_FALSE(read.GetComparison(1).caseSensitive);
  EXPECT_STREQ("SAE.RPM", read.GetComparison(1).value.GetPidName().c_str());
  EXPECT_EQ(6, read.GetComparison(1).value.GetValueType());
  EXPECT_EQ(2, read.GetComparison(1).value.GetUnitSystem());
  EXPECT_EQ(kKelvoLogicOr, read.GetLogicOperator());
  EXPECT_EQ(kEq, read.GetComparison(2).op);
  EXPECT_STREQ("ON", read.GetComparison(2).constant.c_str());
  EXPECT_TRUE(read.GetComparison(2).caseSensitive);
  EXPECT_STREQ("SAE.MIL", read.GetComparison(2).value.GetPidName().c_str());
  EXPECT_EQ(3, read.GetComparison(2).value.GetValueType());
  // -1 means that no test value is in force, so a condition that has been read follows its live
  // values.
  EXPECT_EQ(-1.0, read.GetTestValue());
}

// Absent keys read as 0: operator 0 makes the comparison false and logic 0
// acts as None.
TEST_P(KelvoConditionXmlTest, AbsentKeysMakeTheComparisonFalse) {
  // The root element is there but has no keys at all. Reading still succeeds.
  std::unique_ptr<YXmlDocument> document = Load(GetParam(), "<properties/>");
  KelvoCondition read;
  EXPECT_TRUE(read.ReadXml(*document, document->GetRoot()));
  EXPECT_EQ(0, read.GetComparison(1).op);
  EXPECT_EQ(0, read.GetLogicOperator());
  // Reading replaces the default name SAE.RPM with an empty one; an absent key does not leave the
  // default in place.
  EXPECT_STREQ("", read.GetComparison(1).value.GetPidName().c_str());
  EXPECT_EQ(0, read.GetComparison(1).value.GetValueType());
  EXPECT_FALSE(read.Evaluate());
  // Logic 0 leaves the second comparison out, so one name is returned. The first is counted even
  // though it is empty.
  EXPECT_EQ(1u, read.GetPidNames().GetCount());
}

}  // namespace
