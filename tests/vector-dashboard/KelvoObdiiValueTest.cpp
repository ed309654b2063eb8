// The value source of texts and needles: the host callback table, what a
// refresh reads and reports, smoothing on the virtual clock, and the value
// element of the dashboard file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "KelvoStubHost.h"
#include "KelvoTestSupport.h"
#include "foundation/YTime.h"
#include "vector-dashboard/KelvoObdiiValue.h"
#include "vector-dashboard/KelvoPropertySheet.h"
#include "vector-dashboard/KelvoValueInterpolator.h"

namespace {

using kelvotest::StubHost;

TEST(KelvoHostCallbacksTest, EmptySlotsReadEmptyTextAndZero) {
  EXPECT_STREQ("", KelvoHost_GetTextValue("SAE.RPM", kKelvoValueName, kKelvoUnitsMetric).c_str());
  EXPECT_EQ(0.0, KelvoHost_GetNumericValue("SAE.RPM", kKelvoValueCurrent, kKelvoUnitsMetric));
  KelvoObdiiValue text;
  text.SetValueType(kKelvoValueUnits);
  EXPECT_TRUE(text.Update());
  EXPECT_STREQ("", text.GetText().c_str());
  KelvoObdiiValue number;
  EXPECT_FALSE(number.Update());
  EXPECT_EQ(0.0, number.GetNumber());
}

const char* Reply(const char*, int32_t, int32_t) { return "from slot 1"; }
double Seven(const char*, int32_t, int32_t) { return 7.0; }
double Eight(const char*, int32_t, int32_t) { return 8.0; }
const char* Null(const char*, int32_t, int32_t) { return nullptr; }

TEST(KelvoHostCallbacksTest, ASlotTakesOnlyAFunctionOfItsOwnType) {
  StubHost host;
  host.numbers["SAE.RPM"] = 3.0;
  // Slot 3 and beyond are ignored and answered with their index.
  EXPECT_EQ(3u, Kelvo_SetHostCallback(3, Seven));
  EXPECT_EQ(99u, Kelvo_SetHostCallback(99, nullptr));
  EXPECT_EQ(3.0, KelvoHost_GetNumericValue("SAE.RPM", kKelvoValueCurrent, kKelvoUnitsMetric));
  // A number function in the text slot would be called with the wrong type.
  EXPECT_EQ(1u, Kelvo_SetHostCallback(1, Seven));
  EXPECT_EQ(2u, Kelvo_SetHostCallback(2, Reply));
  EXPECT_EQ(3.0, KelvoHost_GetNumericValue("SAE.RPM", kKelvoValueCurrent, kKelvoUnitsMetric));

  EXPECT_EQ(2u, Kelvo_SetHostCallback(2, Eight));
  EXPECT_EQ(8.0, KelvoHost_GetNumericValue("SAE.RPM", kKelvoValueCurrent, kKelvoUnitsMetric));
  EXPECT_EQ(1u, Kelvo_SetHostCallback(1, Reply));
  EXPECT_STREQ("from slot 1", KelvoHost_GetTextValue("SAE.RPM", kKelvoValueName, kKelvoUnitsMetric).c_str());
  Kelvo_SetHostCallback(1, Null);
  EXPECT_STREQ("", KelvoHost_GetTextValue("SAE.RPM", kKelvoValueName, kKelvoUnitsMetric).c_str());
  Kelvo_SetHostCallback(2, nullptr);
  EXPECT_EQ(0.0, KelvoHost_GetNumericValue("SAE.RPM", kKelvoValueCurrent, kKelvoUnitsMetric));
}

TEST(KelvoObdiiValueTest, ANewSourceReadsTheCurrentRpmInMetricUnits) {
  const KelvoObdiiValue value;
  EXPECT_EQ(kKelvoValueCurrent, value.GetValueType());
  EXPECT_EQ(kKelvoUnitsMetric, value.GetUnitSystem());
  EXPECT_STREQ("SAE.RPM", value.GetPidName().c_str());
  EXPECT_STREQ("SAE.RPM", value.GetText().c_str());
  EXPECT_EQ(0.0, value.GetNumber());
  EXPECT_FALSE(value.GetSmoothing());
  EXPECT_TRUE(value.IsNumberType());
  EXPECT_FALSE(value.IsTextType());
}

// Which kind each value type is, and what a refresh asks the host for.
TEST(KelvoObdiiValueTest, EachValueTypeAsksTheHostForItsKind) {
  const struct {
    int32_t type;
    bool text;
    bool number;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, false}, {4, false, true},
               {5, false, true},  {6, false, true}, {7, false, true}, {8, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    StubHost host;
    host.texts["SAE.VSS"] = "mph";
    host.numbers["SAE.VSS"] = 42.5;
    KelvoObdiiValue value;
    value.SetPidName("SAE.VSS");
    value.SetValueType(c.type);
    value.SetUnitSystem(kKelvoUnitsEnglish);
    EXPECT_EQ(c.text, value.IsTextType());
    EXPECT_EQ(c.number, value.IsNumberType());
    EXPECT_TRUE(value.Update());
    ASSERT_EQ(1u, host.calls.size());
    EXPECT_EQ("SAE.VSS", host.calls[0].pid);
    EXPECT_EQ(c.type, host.calls[0].valueType);
    EXPECT_EQ(kKelvoUnitsEnglish, host.calls[0].unitSystem);
    // A text clears the number and a number the text.
    EXPECT_STREQ(c.text ? "mph" : "", value.GetText().c_str());
    EXPECT_EQ(c.text ? 0.0 : 42.5, value.GetNumber());
  }
}

TEST(KelvoObdiiValueTest, OnlyAChangeIsReported) {
  StubHost host;
  KelvoObdiiValue number;
  host.numbers["SAE.RPM"] = 2456.7;
  EXPECT_TRUE(number.Update());
  EXPECT_FALSE(number.Update());
  // Two units in the last place are no change; three are.
  host.numbers["SAE.RPM"] = std::nextafter(std::nextafter(2456.7, 3000.0), 3000.0);
  EXPECT_FALSE(number.Update());
  double threeAway = host.numbers["SAE.RPM"];
  for (int i = 0; i < 3; ++i) threeAway = std::nextafter(threeAway, 3000.0);
  host.numbers["SAE.RPM"] = threeAway;
  EXPECT_TRUE(number.Update());

  KelvoObdiiValue text;
  text.SetValueType(kKelvoValueText);
  host.texts["SAE.RPM"] = "2456";
  EXPECT_TRUE(text.Update());
  EXPECT_FALSE(text.Update());
  host.texts["SAE.RPM"] = "2456 ";
  EXPECT_TRUE(text.Update());
}

TEST(KelvoObdiiValueTest, AGivenValueCountsOnlyForItsKind) {
  KelvoObdiiValue number;
  EXPECT_FALSE(number.SetTextValue("fast"));
  EXPECT_STREQ("SAE.RPM", number.GetText().c_str());
  EXPECT_EQ(0.0, number.GetNumber());
  EXPECT_TRUE(number.SetNumericValue(12.5));
  EXPECT_FALSE(number.SetNumericValue(12.5));
  EXPECT_EQ(12.5, number.GetNumber());

  KelvoObdiiValue text;
  text.SetValueType(kKelvoValueName);
  EXPECT_FALSE(text.SetNumericValue(12.5));
  EXPECT_EQ(0.0, text.GetNumber());
  EXPECT_TRUE(text.SetTextValue("Engine RPM"));
  EXPECT_FALSE(text.SetTextValue("Engine RPM"));
  EXPECT_STREQ("Engine RPM", text.GetText().c_str());
}

TEST(KelvoObdiiValueTest, TheValueElementReadsBack) {
  kelvotest::WrittenDocument written;
  KelvoObdiiValue value;
  value.SetPidName("SAE.MAP");
  value.SetValueType(kKelvoValueMaximum);
  value.SetUnitSystem(kKelvoUnitsEnglish);
  value.WriteXml(written.root(), "obdii_value");
  // The three keys in this order.
  const std::string text = written.Text();
  const size_t pid = text.find("<obdii_value>\n        <pid>SAE.MAP</pid>");
  const size_t type = text.find("<value_type>6</value_type>");
  const size_t units = text.find("<unit_system>2</unit_system>");
  EXPECT_NE(std::string::npos, pid) << text;
  EXPECT_LT(pid, type);
  EXPECT_LT(type, units);
  EXPECT_NE(std::string::npos, units);
  for (kelvotest::Reader reader : {kelvotest::Reader::ReadOnly, kelvotest::Reader::ReadWrite}) {
    SCOPED_TRACE(kelvotest::ReaderName(reader));
    std::unique_ptr<YXmlDocument> document = kelvotest::Load(reader, written.Text());
    KelvoObdiiValue read;
    read.ReadXml(*document, document->GetRoot(), "obdii_value");
    EXPECT_STREQ("SAE.MAP", read.GetPidName().c_str());
    EXPECT_EQ(kKelvoValueMaximum, read.GetValueType());
    EXPECT_EQ(kKelvoUnitsEnglish, read.GetUnitSystem());

    KelvoObdiiValue absent;
    absent.ReadXml(*document, document->GetRoot(), "needle_obdii_value");
    EXPECT_STREQ("", absent.GetPidName().c_str());
    EXPECT_EQ(0, absent.GetValueType());
    EXPECT_EQ(0, absent.GetUnitSystem());
  }
}

// A source set to another PID (in code, from the file or from its rows)
// shows that PID's own text before any refresh, never the text of the PID
// it was made with: a text type the host's text of the PID, anything else,
// or a PID the host does not know, the PID's name.
TEST(KelvoObdiiValueTest, ANewPidShowsItsOwnTextBeforeTheFirstRefresh) {
  kelvotest::WrittenDocument written;
  {
    KelvoObdiiValue units;
    units.SetValueType(kKelvoValueUnits);
    units.SetPidName("SAE.MAP");
    units.WriteXml(written.root(), "obdii_value");
  }
  const auto inCode = [](KelvoObdiiValue& value, const char* pid) {
    value.SetValueType(kKelvoValueUnits);
    value.SetPidName(pid);
  };
  const auto fromTheFile = [&written](KelvoObdiiValue& value, const char*) {
    std::unique_ptr<YXmlDocument> document = kelvotest::Load(kelvotest::Reader::ReadOnly, written.Text());
    value.ReadXml(*document, document->GetRoot(), "obdii_value");
  };
  const auto fromTheRows = [](KelvoObdiiValue& value, const char* pid) {
    KelvoPropertySheet sheet;
    value.FillPropertyGrid(sheet);
    ASSERT_TRUE(sheet.SetValue("Obdii_Pid", KelvoPropertyValue(YString(pid))));
    ASSERT_TRUE(sheet.SetValue("Obdii_ValueType", KelvoPropertyValue(YString("Unit (String)"))));
    value.ApplyPropertyGrid(sheet);
  };
  const struct {
    const char* how;
    std::function<void(KelvoObdiiValue&, const char*)> set;
    bool host;
    const char* pid;
    const char* expected;
  } cases[] = {
      {"in code", inCode, true, "SAE.MAP", "kPa"},
      {"in code, unknown PID", inCode, true, "SAE.IAT", "SAE.IAT"},
      {"in code, no host", inCode, false, "SAE.MAP", "SAE.MAP"},
      {"from the file", fromTheFile, true, "SAE.MAP", "kPa"},
      {"from the file, no host", fromTheFile, false, "SAE.MAP", "SAE.MAP"},
      {"from the rows", fromTheRows, true, "SAE.MAP", "kPa"},
      {"a number, in code", [](KelvoObdiiValue& value, const char* pid) { value.SetPidName(pid); }, true, "SAE.MAP",
       "SAE.MAP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    std::unique_ptr<StubHost> host;
    if (c.host) {
      host = std::make_unique<StubHost>();
      host->texts["SAE.MAP"] = "kPa";
    }
    KelvoObdiiValue value;
    c.set(value, c.pid);
    EXPECT_STREQ(c.pid, value.GetPidName().c_str());
    EXPECT_STREQ(c.expected, value.GetText().c_str());
    EXPECT_EQ(0.0, value.GetNumber());
  }
}

// Samples at given times with the interval they leave, and the values read
// at later times.
struct Sample {
  int64_t atMs;
  double value;
};
struct Reading {
  int64_t atMs;
  double expected;
};

TEST(KelvoValueInterpolatorTest, ANewSampleIsReachedOneUpdateIntervalAfterItArrives) {
  const struct {
    const char* name;
    std::vector<Sample> samples;
    std::vector<Reading> readings;
  } cases[] = {
      {"none", {}, {{0, 0.0}, {1000, 0.0}}},
      {"the first sample shows at once", {{0, 10}}, {{0, 10}, {500, 10}}},
      {"halfway and arrived", {{0, 10}, {100, 20}}, {{100, 10}, {150, 15}, {199, 19.9}, {200, 20}, {900, 20}}},
      // A sample while the value moves starts from where it stands: no jump.
      {"a sample while moving", {{0, 10}, {100, 20}, {150, 30}}, {{150, 15}, {195, 22.5}, {240, 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YVirtualClock clock;
    KelvoValueInterpolator interpolator;
    size_t next = 0;
    for (const Reading& reading : c.readings) {
      while (next < c.samples.size() && c.samples[next].atMs <= reading.atMs) {
        clock.Advance(c.samples[next].atMs - clock.Now());
        interpolator.AddSample(c.samples[next++].value);
      }
      clock.Advance(reading.atMs - clock.Now());
      EXPECT_NEAR(reading.expected, interpolator.GetValue(), 1e-9) << "at " << reading.atMs;
    }
  }
}

TEST(KelvoValueInterpolatorTest, TheIntervalFollowsTheGapsUpToTheMaximum) {
  YVirtualClock clock;
  KelvoValueInterpolator interpolator;
  EXPECT_TRUE(interpolator.IsAdaptive());
  EXPECT_EQ(500u, interpolator.GetMaximumInterval());
  interpolator.AddSample(1);
  EXPECT_EQ(100u, interpolator.GetUpdateInterval());
  for (uint64_t expected : {280u, 424u, 500u}) {
    clock.Advance(1000);
    interpolator.AddSample(double(expected));
    EXPECT_EQ(expected, interpolator.GetUpdateInterval());
  }
  // A repeated sample is no arrival.
  clock.Advance(10);
  interpolator.AddSample(std::nextafter(std::nextafter(500.0, 0.0), 0.0));
  EXPECT_EQ(500u, interpolator.GetUpdateInterval());
  EXPECT_EQ(500.0, interpolator.GetNewest());

  // Configuring keeps the present interval; without adaptation it stays.
  interpolator.Configure(false, 200);
  EXPECT_EQ(500u, interpolator.GetUpdateInterval());
  clock.Advance(10);
  interpolator.AddSample(0);
  EXPECT_EQ(500u, interpolator.GetUpdateInterval());
}

// A ramp 10 apart with uneven gaps, a burst of three samples within 10 ms
// and a pause, read every millisecond. (A queue of samples that plays each
// gap back moves up to 20 in one millisecond on these samples.)
TEST(KelvoValueInterpolatorTest, TheValueMovesSmoothlyTowardTheNewestSample) {
  std::vector<int64_t> arrivals = {0};
  for (int64_t gap : {80, 120, 90, 110, 70, 130, 100, 5, 5}) arrivals.push_back(arrivals.back() + gap);
  const int64_t end = arrivals.back() + 2000;
  YVirtualClock clock;
  KelvoValueInterpolator interpolator;

  size_t next = 0;
  double newest = 0.0;
  double rate = 0.0;       // of the present segment, per millisecond
  double arrivalRate = 0;  // the faster of the two segments at an arrival
  int64_t arrivedAt = 0;
  double previous = 0.0;
  double largestStep = 0.0;
  for (int64_t t = 0; t <= end; ++t) {
    clock.Advance(t - clock.Now());
    bool arrival = false;
    if (next < arrivals.size() && arrivals[next] == t) {
      const double shown = interpolator.GetValue();
      newest = 10.0 * double(next++);
      interpolator.AddSample(newest);
      const double duration = double(interpolator.GetUpdateInterval());
      const double segmentRate = duration > 0 ? std::fabs(newest - shown) / duration : 0.0;
      arrivalRate = std::max(rate, segmentRate);
      rate = segmentRate;
      arrivedAt = t;
      arrival = true;
    }
    const double value = interpolator.GetValue();
    SCOPED_TRACE(t);
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, newest);
    if (t > 0) {
      const double step = std::fabs(value - previous);
      largestStep = std::max(largestStep, step);
      EXPECT_LE(step, (arrival || t == arrivedAt + 1 ? arrivalRate : rate) + 1e-9);
      // Never away from the newest sample, never past it.
      if (!arrival) EXPECT_LE(std::fabs(newest - value), std::fabs(newest - previous) + 1e-12);
    }
    if (t >= arrivedAt + int64_t(interpolator.GetUpdateInterval())) EXPECT_EQ(newest, value);
    previous = value;
  }
  EXPECT_EQ(90.0, interpolator.GetValue());
  EXPECT_LE(largestStep, 0.45);
}

TEST(KelvoValueInterpolatorTest, AValueThatIsNotANumberDoesNotHoldTheNextSegment) {
  YVirtualClock clock;
  KelvoValueInterpolator interpolator;
  interpolator.AddSample(10);
  clock.Advance(100);
  interpolator.AddSample(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(50);
  EXPECT_TRUE(std::isnan(interpolator.GetValue()));
  interpolator.AddSample(20);
  clock.Advance(1);
  EXPECT_EQ(20.0, interpolator.GetValue());
}

// With smoothing a host refresh keeps reporting a change while the number
// moves, so a host that refreshes at display rate until nothing changes
// shows the whole movement.
TEST(KelvoObdiiValueTest, ASmoothedNumberChangesOnEveryRefreshUntilItArrives) {
  YVirtualClock clock;
  StubHost host;
  KelvoObdiiValue value;
  value.SetSmoothing(true, true, 500);
  host.numbers["SAE.RPM"] = 1000.0;
  EXPECT_TRUE(value.Update());
  EXPECT_EQ(1000.0, value.GetNumber());
  clock.Advance(100);
  host.numbers["SAE.RPM"] = 2000.0;
  // Not moved yet, but on its way.
  EXPECT_TRUE(value.Update());
  EXPECT_EQ(1000.0, value.GetNumber());
  int refreshes = 0;
  do {
    ++refreshes;
    clock.Advance(16);
  } while (value.Update());
  EXPECT_EQ(2000.0, value.GetNumber());
  // 100 ms in steps of 16 ms, and the one that finds nothing changed.
  EXPECT_EQ(8, refreshes);
  EXPECT_FALSE(value.Update());
}

}  // namespace
