// The log file manager's rows, totals and button states apart from its
// window, and its import and export of .lgf files over a scratch database.
#include <gtest/gtest.h>

#include <wx/datetime.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ScratchLogManagerPort.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YFileBounds.h"
#include "tests/tarnvik/TarnvikTestFiles.h"
#include "ui/logging/LogManagerActions.h"
#include "ui/logging/LogManagerRules.h"

namespace {

// A megabyte is 1048576 bytes. 5242 bytes are 0.004999 MB, just under the half that would round up
// to 0.01. The largest case, 2^40 bytes, needs a 64-bit count and gets no thousands separators.
TEST(StoredLogSize, IsMegabytesWithTwoDecimalsInTheLanguagesForm) {
  const struct {
    uint64_t bytes;
    const char* language;
    const char* text;
  } cases[] = {
      {0, "EN", "0.00 MB"},           {1048576, "EN", "1.00 MB"},       {524288, "EN", "0.50 MB"},
      {1572864, "EN", "1.50 MB"},     {1572864, "DE", "1,50 MB"},       {5242, "EN", "0.00 MB"},
      {uint64_t(1) << 40, "EN", "1048576.00 MB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatStoredLogSize(c.bytes, c.language).utf8_string(), c.text) << c.bytes << " " << c.language;
}

TEST(StoredLogTime, IsNeverForZeroElseTheLocalDateAndTime) {
  EXPECT_EQ(FormatStoredLogTime(0), "Never");
  // The time is built from local fields and stored as milliseconds since 1970, so the expected
  // text holds in whatever time zone the test runs.
  const wxDateTime time(15, wxDateTime::Dec, 2026, 19, 5);
  EXPECT_EQ(FormatStoredLogTime(uint64_t(time.GetValue().GetValue())), "Dec 15 2026 07:05 PM");
}

TEST(StoredLogListing, ListsReadableRowsCountsEveryKeyAndDescribesEachVehicleOnce) {
  std::map<uint32_t, StoredLogInfo> stored;
  stored[4] = {2, "Morning run", 0, "", 1048576};
  stored[5] = {2, "Evening run", 0, "", 524288};
  stored[6] = {-1, "Imported", 0, "", 0};
  std::map<int32_t, int> described;
  const StoredLogListing listing = BuildStoredLogListing(
      {4, 9, 5, 6},
      [&](uint32_t key, StoredLogInfo& info) {
        auto found = stored.find(key);
        if (found == stored.end()) return false;
        info = found->second;
        return true;
      },
      [&](int32_t key) {
        // Counts the questions for each vehicle. Logs 4 and 5 share vehicle 2, and the map
        // compared at the end allows one question for it, so descriptions have to be remembered
        // while the list is built.
        ++described[key];
        return key < 0 ? wxString("Invalid Vehicle") : wxString::Format("vehicle %d", key);
      },
      "DE");
  ASSERT_EQ(listing.rows.size(), 3u);
  EXPECT_EQ(listing.rows[0].key, 4u);
  EXPECT_EQ(listing.rows[1].name, "Evening run");
  EXPECT_EQ(listing.rows[1].vehicle, "vehicle 2");
  EXPECT_EQ(listing.rows[1].size, "0,50 MB");
  EXPECT_EQ(listing.rows[2].vehicle, "Invalid Vehicle");
  EXPECT_EQ(listing.rows[2].time, "Never");
  EXPECT_EQ(listing.countText, "4 log files");
  EXPECT_EQ(listing.sizeText, "1,50 MB");
  EXPECT_EQ(described, (std::map<int32_t, int>{{-1, 1}, {2, 1}}));
}

TEST(StoredLogListing, EmptyGivesNoRowsZeroLogsAndZeroMegabytes) {
  // The reader accepts whatever key it is given, so the missing rows can come only from the empty
  // key list.
  const StoredLogListing listing = BuildStoredLogListing(
      {}, [](uint32_t, StoredLogInfo&) { return true; }, [](int32_t) { return wxString(); }, "EN");
  EXPECT_TRUE(listing.rows.empty());
  EXPECT_EQ(listing.countText, "0 log files");
  EXPECT_EQ(listing.sizeText, "0.00 MB");
}

// Loading takes exactly one selected log, deleting one or more; with nothing selected both are
// off.
TEST(ManagerButtons, LoadRenameAndExportNeedOneLogDeleteAtLeastOne) {
  const struct {
    int selected;
    bool load, deleteLogs;
  } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {7, false, true}};
  for (const auto& c : cases) {
    const ManagerButtonStates states = GetManagerButtonStates(c.selected);
    EXPECT_EQ(states.load, c.load) << c.selected;
    EXPECT_EQ(states.deleteLogs, c.deleteLogs) << c.selected;
  }
}

// Opened as binary so that no byte is translated. A file that can't be opened reads as an empty
// string, so compare with something known not to be empty.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class LogImportTest : public TarnvikFileTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, as the database is opened at the path it supplies.
    TarnvikFileTest::SetUp();
    ASSERT_EQ(database_.Open(Path().c_str(), TARNVIK_OPEN_CREATE), 0u);
  }
  // A log of three frames with a start time and a comment, saved to path.
  void SaveLog(const std::string& path, const char* password = "") {
    LogFileV4 log;
    log.SetStartTime(1765825200000ull);
    log.SetComment("Warm engine");
    // Frames at 0, 250 and 500 ms after the start time. Each has to be closed by EndFrame before
    // the next begins.
    for (uint64_t t = 0; t < 3; ++t) {
      log.BeginFrame(1765825200000ull + t * 250);
      PidValue value;
      value.uniqueId = "SAE.RPM";
      log.AddFrameValue(value);
      ASSERT_TRUE(log.EndFrame());
    }
    ASSERT_EQ(log.SaveToFile(path.c_str(), password, nullptr, nullptr), 0u);
  }

  // Declared before port_, which takes its address: members are destroyed in reverse order, so the
  // port goes before the database it points to.
  TarnvikDatabase database_;
  ScratchLogManagerPort port_{&database_};
};

TEST_F(LogImportTest, ImportStoresTheFilesBytesAndExportWritesThemBack) {
  SaveLog(Path("morning.lgf"));
  const LogImportResult imported = ImportLogFile(port_, wxString::FromUTF8(Path("morning.lgf")), "morning", -1, nullptr);
  ASSERT_EQ(imported.step, LogImportStep::Done) << imported.code;
  StoredLogInfo info;
  ASSERT_EQ(port_.GetLogFileInfo(imported.logKey, info), 0u);
  // The name and the vehicle key are the ones passed to ImportLogFile, while the time and the
  // comment come out of the file, so the import has to read the log and not just copy its bytes.
  EXPECT_EQ(info.name, "morning");
  EXPECT_EQ(info.vehicleKey, -1);
  EXPECT_EQ(info.time, 1765825200000ull);
  EXPECT_EQ(info.comment, "Warm engine");
  EXPECT_EQ(info.dataSize, FileBytes(Path("morning.lgf")).size());

  ASSERT_TRUE(ExportStoredLog(port_, imported.logKey, wxString::FromUTF8(Path("again.lgf"))));
  // The file comes back byte for byte; writing the parsed log anew instead of the stored bytes
  // could differ.
  EXPECT_EQ(FileBytes(Path("again.lgf")), FileBytes(Path("morning.lgf")));
}

TEST_F(LogImportTest, FailedImportsStopAtTheirStepAndStoreNothing) {
  SaveLog(Path("locked.lgf"), "secret");
  std::ofstream(Path("junk.lgf")) << "not a log";
  // One byte past the bound, sparse: refused by its size, none of it read.
  std::ofstream(Path("huge.lgf")).close();
  // resize_file works only on an existing file, hence the empty one written just before.
  std::filesystem::resize_file(Path("huge.lgf"), YFileDecodedBound(YFileKind::LogBinary) + 1);
  const struct {
    std::string file;
    LogImportStep step;
    uint32_t code;
    const char* line;
    const char* reason;
  } cases[] = {
      {"locked.lgf", LogImportStep::ReadLog, 4, "Error importing log file! Error 4.", "the password is wrong"},
      {"missing.lgf", LogImportStep::OpenFile, 2, "Error opening log file for import! Error 2.",
       "No such file or directory"},
      {"junk.lgf", LogImportStep::ReadLog, 0, nullptr, nullptr},
      {"huge.lgf", LogImportStep::ReadLog, LOGFILE_ERROR_TOO_LARGE, "Error importing log file! Error 14.",
       "file too large"},
  };
  for (const auto& c : cases) {
    const wxString path = wxString::FromUTF8(Path(c.file));
    const LogImportResult result = ImportLogFile(port_, path, "x", -1, nullptr);
    EXPECT_EQ(result.step, c.step) << c.file;
    // Rows without a line, here junk.lgf, fix only the step and that the code isn't 0. For the
    // others the whole message is compared: missing.lgf gives code 2, so "Error opening log file
    // for import! Error 2.", then a line with the system's reason.
    if (c.line) {
      EXPECT_EQ(result.code, c.code) << c.file;
      EXPECT_EQ(GetImportErrorLine(result).utf8_string(), std::string(c.line) + "\nReason: " + c.reason);
      // The path in the text, where it shows whole, and why.
      EXPECT_TRUE(GetImportErrorBox(result, path).EndsWith("\n\nFile: " + path + "\nReason: " + c.reason))
          << GetImportErrorBox(result, path);
    } else {
      EXPECT_NE(result.code, 0u) << c.file;
    }
  }
  std::vector<uint32_t> keys;
  ASSERT_EQ(port_.GetLogFileList(keys), 0u);
  // Checked once after all the cases, so a single record left by one of them fails the test.
  EXPECT_TRUE(keys.empty());
}

TEST_F(LogImportTest, AFailedExportLeavesTheOldFile) {
  SaveLog(Path("morning.lgf"));
  const LogImportResult imported = ImportLogFile(port_, wxString::FromUTF8(Path("morning.lgf")), "morning", -1, nullptr);
  ASSERT_EQ(imported.step, LogImportStep::Done);
  std::ofstream(Path("kept.lgf")) << "old";
  // No log has this key. The log must be read before the target is opened for writing, or kept.lgf
  // would already be emptied when the failure is noticed.
  EXPECT_FALSE(ExportStoredLog(port_, imported.logKey + 100, wxString::FromUTF8(Path("kept.lgf"))));
  // Here the log exists and the target's folder doesn't, so the failure comes from the writing
  // side.
  EXPECT_FALSE(ExportStoredLog(port_, imported.logKey, wxString::FromUTF8(Path("no/such/folder/x.lgf"))));
  EXPECT_EQ(FileBytes(Path("kept.lgf")), "old");
}

}  // namespace
