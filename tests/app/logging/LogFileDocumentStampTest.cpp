/*
 * Checks what a stamp of vehicle and owner settings leaves in the log, and how descriptions are
 * filled in for the PIDs of the last frame. The tests write through LogFileDocument and read back
 * mostly through the LogFile_ functions, so they rely on both reaching the same log. Loops that
 * stamp repeatedly therefore clear the document first. Some tests also pass the log through a
 * memory stream, to show that the entries survive saving and loading.
 */
#include <gtest/gtest.h>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "engine/logfile/LogFileFacade.h"
#include "foundation/YMemoryStream.h"

namespace {

class LogFileDocumentStampTest : public testing::Test {
 protected:
  LogFileDocument& Doc() { return log_.GetDocument(); }

  // Sets none of the switches. StampsTheVehicleAndOwnerKeys leaves saveVehicleInfo alone too, so
  // it relies on that switch being on by default.
  static LogStampInfo FullStamp() {
    LogStampInfo info;
    // Filled by position: reordering the string members of these structs would still compile but
    // move the texts to other keys.
    info.vehicle = {"ABCDEFGHJKLMNPRST", "2004", "Saab", "9-5", "ABC 123", "2.3t", "5-speed manual", 3500};
    info.owner = {"Ann Berg", "Storgatan 1\nUppsala", "+46 18 1", "+46 18 2", "ann@example.com"};
    return info;
  }

  // The extra-info entries as the data log holds them.
  static YString Extra(const char* key) { return LogFile_GetExtraInfoString(key); }

  // Saves the log with one frame, empties it and loads it back.
  static void SaveAndReload() {
    LogFile_BeginFrame(1000);
    LogFile_EndFrame();
    YMemoryStream stream;
    stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
    ASSERT_EQ(LogFile_SaveToStream(&stream, nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
    // With the log emptied, whatever the caller reads afterwards must have come from the stream.
    // Saving leaves the stream positioned behind the data, so it is rewound before loading.
    LogFile_Clear();
    stream.Seek(0, YSTREAM_SEEK_START);
    ASSERT_EQ(LogFile_LoadFromStream(&stream, nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  }

  LogFileController log_;
};

struct VinCase {
  const char* vin;
  bool privatize;
  const char* stored;
};

// Privatizing replaces characters 12 to 17 with x and keeps the length. A VIN of 13 characters
// gets two x, one of 11 or fewer stays whole, and in one of 19 the last two characters, UV,
// survive.
TEST_F(LogFileDocumentStampTest, StoresTheVinPrivatizedAsFarAsItReaches) {
  const VinCase cases[] = {
      {"ABCDEFGHJKLMNPRST", true, "ABCDEFGHJKLxxxxxx"},
      {"ABCDEFGHJKLMN", true, "ABCDEFGHJKLxx"},
      {"ABCDEFGHJKL", true, "ABCDEFGHJKL"},
      {"ABC", true, "ABC"},
      {"", true, ""},
      {"ABCDEFGHJKLMNPRSTUV", true, "ABCDEFGHJKLxxxxxxUV"},
      {"ABCDEFGHJKLMNPRST", false, "ABCDEFGHJKLMNPRST"},
  };
  for (const VinCase& c : cases) {
    SCOPED_TRACE(c.vin);
    Doc().Clear();
    LogStampInfo info;
    info.privatizeVin = c.privatize;
    // The VIN is stored even with the vehicle info switched off; the privatize switch alone
    // decides its form.
    info.saveVehicleInfo = false;
    info.vehicle.vin = c.vin;
    Doc().StampVehicleAndOwnerInfo(info);
    EXPECT_EQ(LogFile_GetVin(), c.stored);
  }
}

// Each of the thirteen keys, with the settings that fill it.
struct KeyCase {
  const char* key;
  const char* privatized;  // vehicle and owner saved, VIN privatized
  const char* open;        // vehicle and owner saved, VIN not privatized
};

// The two columns differ in the registration alone: it is left out when the VIN is privatized,
// since it would identify the car just as well.
TEST_F(LogFileDocumentStampTest, StampsTheVehicleAndOwnerKeys) {
  const KeyCase cases[] = {
      {"registration", "", "ABC 123"},
      {"vehicle_year", "2004", "2004"},
      {"vehicle_make", "Saab", "Saab"},
      {"vehicle_model", "9-5", "9-5"},
      {"engine", "2.3t", "2.3t"},
      {"transmission", "5-speed manual", "5-speed manual"},
      {"weight_pounds", "3500", "3500"},
      {"weight_kilograms", "1587", "1587"},
      {"owner_name", "Ann Berg", "Ann Berg"},
      {"owner_address", "Storgatan 1\nUppsala", "Storgatan 1\nUppsala"},
      {"owner_phone", "+46 18 1", "+46 18 1"},
      {"owner_fax", "+46 18 2", "+46 18 2"},
      {"owner_email", "ann@example.com", "ann@example.com"},
  };
  for (bool privatize : {true, false}) {
    // The first pass leaves its reloaded entries in the log, and the second must not find them.
    Doc().Clear();
    LogStampInfo info = FullStamp();
    info.privatizeVin = privatize;
    info.saveOwnerInfo = true;
    Doc().StampVehicleAndOwnerInfo(info);
    SaveAndReload();
    EXPECT_EQ(LogFile_GetVin(), privatize ? "ABCDEFGHJKLxxxxxx" : "ABCDEFGHJKLMNPRST");
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(Extra(c.key), privatize ? c.privatized : c.open);
    }
  }
  EXPECT_EQ(Doc().GetWeightKilograms(), 1587u);
  EXPECT_EQ(Doc().GetOwnerAddress(), "Storgatan 1\nUppsala");
}

TEST_F(LogFileDocumentStampTest, SettingsThatAreOffLeaveTheirKeysAbsent) {
  LogStampInfo info = FullStamp();
  info.privatizeVin = false;
  info.saveVehicleInfo = false;
  info.saveOwnerInfo = false;
  Doc().StampVehicleAndOwnerInfo(info);
  EXPECT_EQ(LogFile_GetVin(), "ABCDEFGHJKLMNPRST");
  for (const char* key : {"registration", "vehicle_make", "weight_pounds", "weight_kilograms", "owner_name"}) {
    EXPECT_EQ(Extra(key), "") << key;
  }
}

TEST_F(LogFileDocumentStampTest, KilogramsAreTruncatedFromThePounds) {
  const uint32_t cases[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3500, 1587}, {4294967295u, 1948164396u}};
  for (const auto& c : cases) {
    Doc().Clear();
    LogStampInfo info;
    info.vehicle.weightPounds = c[0];
    Doc().StampVehicleAndOwnerInfo(info);
    EXPECT_EQ(LogFile_GetExtraInfoUint32("weight_kilograms"), c[1]) << c[0];
  }
}

// An empty stamp changes no entry, yet the new recording is modified.
TEST_F(LogFileDocumentStampTest, StampingMarksTheLogModified) {
  log_.SetModified(false);
  Doc().StampVehicleAndOwnerInfo(LogStampInfo());
  EXPECT_TRUE(log_.IsModified());
}

class LogFileDocumentPidInfoTest : public LogFileDocumentStampTest {
 protected:
  // Appends one frame holding the given PIDs. The data id is derived from the unique id, so a test
  // can tell that it came from the frame, as the describer never sets one.
  void Record(std::initializer_list<const char*> ids) {
    Doc().BeginFrame(1000);
    for (const char* id : ids) {
      PidValue value;
      value.uniqueId = id;
      value.dataId = YString("data.") + id;
      Doc().AddFrameValue(value);
    }
    Doc().EndFrame();
  }

  // Knows every PID but "SAE.UNKNOWN".
  LogPidDescriber Describer() {
    return [this](const YString& uniqueId, LogPidInfo& info) {
      // Noted before the refusal below, so asked_ also lists the PIDs that turn out to be unknown.
      // The lambda holds this, so it must not outlive the fixture.
      asked_.push_back(uniqueId.c_str());
      if (uniqueId == "SAE.UNKNOWN") return false;
      // A describer's own id must not win: the log has to file the description under the id it
      // asked for.
      info.uniqueId = "wrong";
      info.name = YString("Name of ") + uniqueId;
      info.englishUnits = "mph";
      info.metricUnits = "km/h";
      info.englishPrecision = 1;
      info.metricPrecision = 2;
      return true;
    };
  }

  std::vector<std::string> asked_;
};

TEST_F(LogFileDocumentPidInfoTest, DescribesThePidsOfTheLastFrame) {
  Record({"SAE.VSS"});
  log_.SetModified(false);
  Doc().FillMissingPidInfo(Describer());
  EXPECT_TRUE(log_.IsModified());
  SaveAndReload();
  LogPidInfo info;
  ASSERT_TRUE(LogFile_GetPidInfo("SAE.VSS", info));
  EXPECT_EQ(info.uniqueId, "SAE.VSS");
  EXPECT_EQ(info.dataId, "data.SAE.VSS");
  EXPECT_EQ(info.name, "Name of SAE.VSS");
  EXPECT_EQ(info.englishUnits, "mph");
  EXPECT_EQ(info.metricUnits, "km/h");
  EXPECT_EQ(info.englishPrecision, 1u);
  EXPECT_EQ(info.metricPrecision, 2u);
}

TEST_F(LogFileDocumentPidInfoTest, KeepsDescriptionsTheLogHasAndSkipsUnknownPids) {
  Record({"SAE.RPM", "SAE.UNKNOWN", "SAE.VSS"});
  LogPidInfo kept;
  kept.name = "Kept";
  Doc().SetPidInfo("SAE.RPM", kept);
  log_.SetModified(false);
  Doc().FillMissingPidInfo(Describer());
  // SAE.RPM is missing here because a PID that already has a description is not even asked about.
  // The comparison also fixes the order of the questions.
  EXPECT_EQ(asked_, (std::vector<std::string>{"SAE.UNKNOWN", "SAE.VSS"}));
  LogPidInfo info;
  ASSERT_TRUE(LogFile_GetPidInfo("SAE.RPM", info));
  EXPECT_EQ(info.name, "Kept");
  EXPECT_FALSE(LogFile_HasPidInfo("SAE.UNKNOWN"));
  EXPECT_TRUE(LogFile_HasPidInfo("SAE.VSS"));
  EXPECT_TRUE(log_.IsModified());
}

// An empty log, a last frame without values, and a last frame of PIDs the
// selection does not know.
TEST_F(LogFileDocumentPidInfoTest, NothingToDescribeLeavesTheLogUnmodified) {
  Doc().FillMissingPidInfo(Describer());
  Record({});
  log_.SetModified(false);
  Doc().FillMissingPidInfo(Describer());
  EXPECT_TRUE(asked_.empty());
  Record({"SAE.UNKNOWN"});
  // Recording has just set the flag, so it is reset to show that a refused PID does not set it
  // again.
  log_.SetModified(false);
  Doc().FillMissingPidInfo(Describer());
  EXPECT_EQ(asked_, std::vector<std::string>{"SAE.UNKNOWN"});
  EXPECT_FALSE(log_.IsModified());
}

}  // namespace
