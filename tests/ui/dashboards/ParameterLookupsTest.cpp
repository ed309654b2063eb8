// Titles, units and values of an item's parameter, read from a log document
// filled here and from the PID descriptions of a selection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "ui/dashboards/ParameterLookups.h"

namespace {

// Checks the functions that turn a dashboard parameter into a title, units, numbers and text. The
// fixture describes two PIDs in a selection and logs two frames, and Source() hands both objects
// to the lookups that need them. A parameter pairs an id with a unit-system number: 0 reads the
// metric side, while 1 and 7 read the English side. The last test fills a selection and a log of
// its own, because it needs a PID that is described but neither checked nor logged.
PidInfoRecord Record(const char* uniqueId, const char* name, const char* english, const char* metric) {
  PidInfoRecord record{};
  SetPidInfoText(record.uniqueId, uniqueId);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, english);
  SetPidInfoText(record.metricUnits, metric);
  record.englishPrecision = 1;
  record.metricPrecision = 1;
  return record;
}

class ParameterLookupsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The selection takes the array over by unique_ptr, which carries no length, so the count
    // passed beside it has to match the size allocated here.
    auto records = std::make_unique<PidInfoRecord[]>(2);
    records[0] = Record("SAE.VSS", "Vehicle Speed", "mph", "km/h");
    records[1] = Record("SAE.FUELSYS1", "Fuel System 1 Status", "", "");
    selection_.SetPidInfoList(2, std::move(records));
    // Number takes the English value before the metric one, so 31.07 mph and 50 km/h are one
    // reading. The frame added last is the current one, while the statistics span both.
    AddFrame(1000, {Number("SAE.VSS", 31.07, 50), Text("SAE.FUELSYS1", "Open", "Open (metric)")});
    AddFrame(2000, {Number("SAE.VSS", 62.14, 100), Text("SAE.FUELSYS1", "Closed loop", "Closed (metric)")});
  }

  void AddFrame(uint64_t time, std::initializer_list<PidValue> values) {
    LogFileDocument& doc = log_.GetDocument();
    doc.BeginFrame(time);
    for (const PidValue& value : values) doc.AddFrameValue(value);
    // A fatal assertion leaves only this helper, not the calling SetUp, so a frame that fails to
    // close is reported while the rest of the set-up still runs.
    ASSERT_TRUE(doc.EndFrame());
  }

  // Holds pointers to the fixture's members, so a source must not outlive the test that asked for
  // it.
  ParameterSource Source() { return {&log_.GetDocument(), &selection_}; }

  LogFileController log_;
  PidSelection selection_;
};

TEST_F(ParameterLookupsTest, TheTitleIsTheIdAfterItsFirstDot) {
  struct Case {
    const char* id;
    const char* title;
  };
  // Only the first dot splits: AUX.LM1.AFR keeps its second one. With no dot, or nothing after it,
  // the title is a placeholder whose quotation marks are part of the text.
  const Case cases[] = {{"SAE.RPM", "RPM"}, {"AUX.LM1.AFR", "LM1.AFR"}, {"RPM", "\"TITLE\""},
                        {"SAE.", "\"TITLE\""}, {"", "\"TITLE\""}};
  for (const Case& c : cases) EXPECT_EQ(GetParameterTitle({c.id, 0}), c.title) << c.id;
}

TEST_F(ParameterLookupsTest, UnitsFollowTheUnitSystem) {
  EXPECT_EQ(GetParameterUnits({"SAE.VSS", 1}, Source()), "mph");
  EXPECT_EQ(GetParameterUnits({"SAE.VSS", 7}, Source()), "mph");
  EXPECT_EQ(GetParameterUnits({"SAE.VSS", 0}, Source()), "km/h");
  // An id without a description and a source without a selection both end in the same quoted
  // placeholder, not in an empty string.
  EXPECT_EQ(GetParameterUnits({"SAE.MAF", 0}, Source()), "\"UNITS\"");
  EXPECT_EQ(GetParameterUnits({"SAE.VSS", 0}, ParameterSource()), "\"UNITS\"");
}

TEST_F(ParameterLookupsTest, ValuesComeFromTheCurrentFrameAndTheStatistics) {
  const DashboardParameter english{"SAE.VSS", 1}, metric{"SAE.VSS", 0};
  EXPECT_DOUBLE_EQ(GetParameterValue(english, Source()), 62.14);
  EXPECT_DOUBLE_EQ(GetParameterValue(metric, Source()), 100);
  EXPECT_DOUBLE_EQ(GetParameterMinimum(metric, Source()), 50);
  EXPECT_DOUBLE_EQ(GetParameterMaximum(metric, Source()), 100);
  // The mean of the two metric readings: (50 + 100) / 2 = 75.
  EXPECT_DOUBLE_EQ(GetParameterAverage(metric, Source()), 75);
  // The record's precision of 1 cuts 62.14 to "62.1" and pads 100 to "100.0".
  EXPECT_EQ(GetParameterValueText(english, Source()), "62.1");
  EXPECT_EQ(GetParameterValueText(metric, Source()), "100.0");
}

TEST_F(ParameterLookupsTest, ATextValueReadsZeroAndItsText) {
  const DashboardParameter status{"SAE.FUELSYS1", 0};
  EXPECT_EQ(GetParameterValue(status, Source()), 0.0);
  EXPECT_EQ(GetParameterMaximum(status, Source()), 0.0);
  EXPECT_EQ(GetParameterValueText(status, Source()), "Closed (metric)");
  EXPECT_EQ(GetParameterValueText({"SAE.FUELSYS1", 1}, Source()), "Closed loop");
}

TEST_F(ParameterLookupsTest, AnUnknownParameterReadsZeroAndNoText) {
  // The same answers are expected from a filled source that lacks the id and from an empty one.
  for (const ParameterSource& source : {Source(), ParameterSource()}) {
    EXPECT_EQ(GetParameterValue({"SAE.MAF", 0}, source), 0.0);
    EXPECT_EQ(GetParameterAverage({"SAE.MAF", 0}, source), 0.0);
    EXPECT_EQ(GetParameterValueText({"SAE.MAF", 0}, source), "");
  }
}

}  // namespace

// Only checked PIDs are scanned: an item on a described PID that is neither
// checked nor in the log says so, rather than staying blank.
TEST(UnscannedParameters, AreTheDescribedOnesNeitherCheckedNorInTheLog) {
  PidSelection selection;
  auto records = std::make_unique<PidInfoRecord[]>(3);
  records[0] = Record("SAE.RPM", "Engine RPM", "rpm", "rpm");
  records[1] = Record("SAE.LOAD_PCT", "Calculated Load Value", "%", "%");
  records[2] = Record("SAE.MAF", "Air Flow Rate", "lb/min", "g/s");
  selection.SetPidInfoList(3, std::move(records));
  selection.SelectPid("SAE.RPM");
  LogFileController log;
  LogFileDocument& doc = log.GetDocument();
  doc.BeginFrame(1000);
  doc.AddFrameValue(Number("SAE.MAF", 1.2, 9.1));
  ASSERT_TRUE(doc.EndFrame());

  struct Case {
    std::vector<const char*> ids;
    const char* note;  // empty: nothing to say
  };
  const Case cases[] = {
      {{"SAE.RPM"}, ""},                                  // checked
      {{"SAE.MAF"}, ""},                                  // in the log
      {{"SAE.XYZ"}, ""},                                  // not described
      {{""}, ""},                                         // no parameter
      {{"SAE.LOAD_PCT"}, "Not scanned: SAE.LOAD_PCT (check in PID Config)"},
      {{"SAE.RPM", "SAE.LOAD_PCT", "SAE.LOAD_PCT"}, "Not scanned: SAE.LOAD_PCT (check in PID Config)"},
  };
  // In the last case SAE.RPM drops out because it is checked, and SAE.LOAD_PCT, given twice, is
  // named once.
  for (const Case& c : cases) {
    wxArrayString ids;
    for (const char* id : c.ids) ids.Add(id);
    EXPECT_EQ(GetUnscannedParameterNote(ids, {&doc, &selection}), c.note) << c.ids.size() << " " << c.ids[0];
  }
  // Without the configuration's descriptions nothing is known to be unscanned.
  wxArrayString load;
  load.Add("SAE.LOAD_PCT");
  EXPECT_EQ(GetUnscannedParameterNote(load, {&doc, nullptr}), "");
  // Checking the PID clears the note at once, with no new frame logged.
  selection.SelectPid("SAE.LOAD_PCT");
  EXPECT_EQ(GetUnscannedParameterNote(load, {&doc, &selection}), "");
}
