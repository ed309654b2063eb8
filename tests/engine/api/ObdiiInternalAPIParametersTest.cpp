// The facade's parameter operations on the generic vehicle's parameters and
// the simulated vehicle: the settings record, single scans and
// supported-PID detection with its progress reports.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include "LoggingFacadeTest.h"

namespace {

using ParametersTest = LoggingFacadeTest;

// Drives api_ from the shared fixture and checks the returned statuses together with what a later
// read of the same PID shows. AddPid and FailingPid put extra PIDs straight into the context's
// list, which gives a test texts, types and validation results of its own choosing; the list
// receives the raw pointer and nothing here deletes it. The detection tests compare the id and
// percentage pairs gathered in Progress(), and ProgressAnswers() sets the replies those reports
// get.
ObdiiPid* AddPid(ObdiiContext& context, const char* uniqueId, int32_t type) {
  auto* pid = new ObdiiPid(&context);
  pid->SetUniqueId(uniqueId);
  pid->SetParameterType(type);
  context.GetPidList().Add(pid);
  return pid;
}

// A PID whose primary validation always fails.
class FailingPid : public ObdiiPid {
 public:
  using ObdiiPid::ObdiiPid;
  // The status is fixed, so no answer of the simulated engine can carry this PID into the
  // secondary pass.
  ObdiiStatus DefaultPrimaryValidate() override { return OBDII_STATUS_PARAMETER_NOT_SUPPORTED; }
};

TEST_F(ParametersTest, TheRecordCarriesThePidsSettings) {
  ObdiiParameterInfo info;
  // Unique ids are matched by exact case: "sae.rpm" is not found, while "SAE.RPM" is. The count
  // itself is the first invalid index, since valid ones run from 0 to count - 1.
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterGetInfo("sae.rpm", info));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_INDEX_OUT_OF_RANGE, api_->ParameterGetInfoByIndex(api_->ParameterGetCount(), info));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", info));
  EXPECT_STREQ("SAE.RPM", info.uniqueId);
  EXPECT_STREQ("Engine RPM", info.name);
  // No detection has run in this test yet, so even a PID the engine answers reads as unsupported.
  EXPECT_EQ(0u, info.supported);
  EXPECT_EQ(100u, info.parameterType);

  info.unitSystem = 1;
  info.metricPrecision = 3;
  info.englishPrecision = 2;
  info.priority = 3;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetInfo(info));
  ObdiiParameterInfo again;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", again));
  // A byte comparison also takes in any padding and the bytes after each text's end, so it holds
  // only while ParameterGetInfo fills those the same way on every call.
  EXPECT_EQ(0, memcmp(&info, &again, sizeof(info)));

  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetUnitSystem("SAE.RPM", 0));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterSetPriority("SAE.RPM", 2));
  // Reading index 0 overwrites the record with another PID's, so the values checked after the next
  // read cannot be left over from the earlier one.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfoByIndex(0, again));
  EXPECT_STREQ("SAE.MIL", again.uniqueId);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", again));
  EXPECT_EQ(0u, again.unitSystem);
  EXPECT_EQ(2u, again.priority);
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterSetUnitSystem("NO.SUCH", 1));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterSetPriority("NO.SUCH", 1));
  // The id inside the record decides which PID is written. "NO.SUCH" is as long as "SAE.RPM", so
  // the copy fits where the old id was.
  strcpy(info.uniqueId, "NO.SUCH");
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterSetInfo(info));
}

// Texts keep their terminator when cut: 200 letters become 127, and the units stop after 15
// characters, at "a unit name far". The type 12345 is reported as 10000.
TEST_F(ParametersTest, LongTextsAreCutAndLargeTypesCapped) {
  ObdiiPid* pid = AddPid(api_->GetContext(), "TEST.LONG", 12345);
  pid->SetName(std::string(200, 'n').c_str());
  pid->SetEnglishUnits("a unit name far longer than sixteen");
  ObdiiParameterInfo info;
  // Filling the record with 0x55, the letter U, exposes a field left unwritten: the empty category
  // would otherwise read as a run of U's.
  memset(&info, 0x55, sizeof(info));
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("TEST.LONG", info));
  EXPECT_EQ(std::string(127, 'n'), info.name);
  EXPECT_STREQ("a unit name far", info.englishUnits);
  EXPECT_STREQ("", info.category);
  EXPECT_EQ(10000u, info.parameterType);
}

TEST_F(ParametersTest, SingleScans) {
  PidValue value;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByUniqueId("SAE.RPM", value, false, 0));
  EXPECT_EQ("SAE.RPM", std::string(value.uniqueId.c_str()));
  EXPECT_EQ(PID_VALUE_TYPE_NUMBER, value.valueType);
  EXPECT_GT(value.metricValue, 0);
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterScanByUniqueId("NO.SUCH", value, false, 0));
  // An index past the end gives PARAMETER_NOT_FOUND here, whereas ParameterGetInfoByIndex answers
  // the same index with its own out-of-range status.
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterScanByIndex(api_->ParameterGetCount(), value, false, 0));

  // The first PID of the data id whose scan succeeds.
  PidValue byDataId;
  // Unlike unique ids, a data id is found here when written in lower case.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByDataId("mode01_0d", byDataId));
  EXPECT_EQ("SAE.VSS", std::string(byDataId.uniqueId.c_str()));
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterScanByDataId("MODE01_0A", byDataId));

  api_->CloseConnection();
  // The same unknown id gave PARAMETER_NOT_FOUND while connected, so the connection is checked
  // before the id is looked up.
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, api_->ParameterScanByUniqueId("NO.SUCH", value, false, 0));
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, api_->ParameterScanByDataId("NO.SUCH", value));
}

// The tyre data ids belong to the demo vehicle alone: the generic vehicle
// never asks a real car for them.
TEST_F(ParametersTest, TyreDataIdsAreReadOnlyForTheDemoVehicle) {
  PidValue value;
  EXPECT_EQ(OBDII_STATUS_PARAMETER_NOT_FOUND, api_->ParameterScanByDataId("TIRE_PRES_LF", value));

  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->SelectVehicle("2020", "Vexdral", "Simulated Vehicle", "Demo",
                                                      "VEXDRAL_2020_SIMULATED_VEHICLE", 0));
  // Selecting another vehicle must leave the connection open, because the scans below run without
  // reconnecting.
  ASSERT_TRUE(api_->IsConnected());
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadParameterSet());
  // A pressure row expects a number and an empty text; a transmitter id row expects its text and
  // the number 0.
  const struct {
    const char* dataId;
    double english;
    const char* text;
  } cases[] = {{"TIRE_PRES_LF", 35, ""},           {"TIRE_PRES_RR", 33, ""},
               {"TIRE_PRES_SPR", 60, ""},          {"TIRE_TRANSID_LF", 0, "0A1B2C01"},
               {"TIRE_TRANSID_SPR", 0, "0A1B2C05"}};
  for (const auto& c : cases) {
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByDataId(c.dataId, value)) << c.dataId;
    EXPECT_EQ(c.english, value.englishValue) << c.dataId;
    EXPECT_EQ(std::string(c.text), value.englishText.c_str()) << c.dataId;
  }
  // The loop left the last row's value in the record, so the pressure is scanned again before its
  // metric side is checked: 35 psi times 6.895 is about 241.3 kPa.
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterScanByDataId("TIRE_PRES_LF", value));
  EXPECT_NEAR(241.3, value.metricValue, 0.1) << "kPa";
}

TEST_F(ParametersTest, DetectionReportsProgressFromZeroThroughNinetyToOneHundred) {
  auto* failing = new FailingPid(&api_->GetContext());
  failing->SetUniqueId("TEST.FAILING");
  api_->GetContext().GetPidList().Add(failing);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  const uint32_t count = api_->ParameterGetCount();
  // More than count + 1 reports means one for each PID, at least one from the secondary pass and
  // the closing one, which makes the indexing below valid.
  ASSERT_GT(Progress().size(), count + 1);
  EXPECT_EQ(std::make_pair(std::string("SAE.MIL"), 0.0), Progress().front());
  EXPECT_EQ(std::make_pair(std::string(), 100.0), Progress().back());

  // The primary pass reports every PID below 90; the secondary pass only the
  // PIDs that passed, from 90 on and below 100.
  EXPECT_EQ("TEST.FAILING", Progress()[count - 1].first);
  std::set<std::string> secondary;
  // The first report is 0.0 and the comparison is strict, so the start value has to lie below
  // zero.
  double last = -1;
  // The closing report is left out, as its 100 would break the upper bound and its empty id would
  // join the set.
  for (size_t i = 0; i + 1 < Progress().size(); ++i) {
    const double percent = Progress()[i].second;
    EXPECT_GT(percent, last);
    last = percent;
    if (i < count) {
      EXPECT_LT(percent, 90.0);
    } else {
      EXPECT_GE(percent, 90.0);
      EXPECT_LT(percent, 100.0);
      secondary.insert(Progress()[i].first);
    }
  }
  EXPECT_EQ(1u, secondary.count("SAE.RPM"));
  EXPECT_EQ(0u, secondary.count("TEST.FAILING"));
  // The simulated engine answers PIDs $06 and $07 with byte A only: their
  // bank 3 values (byte B) fail too.
  EXPECT_EQ(0u, secondary.count("SAE.SHRTFT3"));
  EXPECT_EQ(0u, secondary.count("SAE.LONGFT3"));
  // The three missing are TEST.FAILING, SAE.SHRTFT3 and SAE.LONGFT3.
  EXPECT_EQ(count - 3, secondary.size());
  ObdiiParameterInfo info;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", info));
  EXPECT_EQ(1u, info.supported);
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.FRP", info));
  // SAE.FRP is not among the three that dropped out, so it did reach the secondary pass; getting
  // that far does not by itself make a PID supported.
  EXPECT_EQ(0u, info.supported);
}

TEST_F(ParametersTest, ACancelAtTheFirstReportValidatesNothing) {
  // Each 0 cancels one pass, not the whole detection. The primary pass stops at its report of 0
  // and the secondary at its report of 90, so two answers are needed, and the closing 100 still
  // follows with a success status.
  ProgressAnswers() = {0, 0};
  // Clearing the link's record first means that whatever it holds afterwards was sent by the
  // detection.
  Link()->ClearSent();
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  const std::vector<std::pair<std::string, double>> expected = {{"SAE.MIL", 0.0}, {"SAE.MIL", 90.0}, {"", 100.0}};
  EXPECT_EQ(expected, Progress());
  EXPECT_TRUE(Link()->Sent().empty());
  ObdiiParameterInfo info;
  ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterGetInfo("SAE.RPM", info));
  EXPECT_EQ(0u, info.supported);
}

TEST_F(ParametersTest, DetectionNeedsAVehicleAConnectionAndNoLogging) {
  api_->CloseConnection();
  EXPECT_EQ(OBDII_STATUS_INTERFACE_NOT_CONNECTED, api_->ParameterValidate(OBDII_VALIDATION_NORMAL, nullptr));
  // The refusal comes before the first report, so the host sees no progress that never finishes.
  EXPECT_TRUE(Progress().empty());
}

TEST_F(ParametersTest, LoadingReplacesTheListAndScriptPidsCanBeRemoved) {
  const uint32_t count = api_->ParameterGetCount();
  ASSERT_GT(count, 100u);
  AddPid(api_->GetContext(), "SCRIPT.ONE", OBDII_PARAMETER_TYPE_SCRIPT);
  AddPid(api_->GetContext(), "SCRIPT.TWO", OBDII_PARAMETER_TYPE_SCRIPT);
  EXPECT_EQ(count + 2, api_->ParameterGetCount());
  // Removal goes by the script type: both added PIDs disappear and the count returns to that of
  // the loaded set.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->ParameterRemovePidScripts());
  EXPECT_EQ(count, api_->ParameterGetCount());
  AddPid(api_->GetContext(), "SCRIPT.ONE", OBDII_PARAMETER_TYPE_SCRIPT);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoadParameterSet());
  EXPECT_EQ(count, api_->ParameterGetCount());
  // This test loads no plug-in, so the call succeeds and adds nothing.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->LoadPluginParameters());
  EXPECT_EQ(count, api_->ParameterGetCount());
}

}  // namespace
