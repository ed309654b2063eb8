#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "engine/logfile/LogFileFacade.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YFolders.h"
#include "foundation/YMemoryStream.h"
#include "tarnvik/TarnvikDatabase.h"
#include "foundation/YFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TimeZone.h"

namespace {

// Answers the controller's questions from its fields and records what it did.
class RecordingHost : public LogFileControllerHost {
 public:
  void RunStopCommand() override { calls.push_back("stop"); }
  void RefreshAllChildFrames() override { calls.push_back("refresh"); }
  void UpdateTitle() override { calls.push_back("title"); }
  void WriteLogLine(const wxString& line, bool error) override {
    lines.push_back((error ? "E:" : "") + line.utf8_string());
  }
  int AskSaveChanges() override {
    calls.push_back("ask");
    return saveAnswer;
  }
  void ShowMessage(const wxString& text, const wxString& caption, long) override {
    boxes.push_back(text.utf8_string() + "|" + caption.utf8_string());
    shown.push_back("box");
  }
  int RunFileDialog(wxWindow*, bool save, const wxString& folder, const wxString& defaultFile,
                    wxString& path) override {
    calls.push_back(save ? "save dialog:" + defaultFile.utf8_string() : "open dialog");
    dialogFolder = folder;
    path = chosenPath;
    return fileDialogResult;
  }
  bool AskReplaceFile(const wxString& path) override {
    calls.push_back("replace?" + path.utf8_string());
    return replaceAnswer;
  }
  int RunSaveLogFileDialog(LogFileDocument& log, wxString& name) override {
    calls.push_back("save prompt:" + name.utf8_string());
    if (!promptComment.empty()) log.SetComment(promptComment);
    if (promptAnswer == wxID_OK) name = promptName;
    return promptAnswer;
  }
  wxString AskPassword() override {
    calls.push_back("password");
    return password;
  }
  void WaitForLoggingStopped() override { calls.push_back("wait"); }
  bool IsAutoSaveOn() override { return autoSave; }
  uint32_t GetNextAutoSaveNumber() override { return nextAutoSave; }
  void SetNextAutoSaveNumber(uint32_t number) override { nextAutoSave = number; }
  int32_t GetCurrentVehicleKey() override { return vehicleKey; }
  wxString GetVehicleDescription(int32_t key) override { return wxString::Format("Vehicle %d", key); }
  int32_t ChooseVehicle(const wxString&) override {
    calls.push_back("choose vehicle");
    return chosenVehicle;
  }
  uint32_t GetStoredLogInfo(int32_t logKey, StoredLogInfo& info) override {
    uint32_t vehicle = 0;
    YString name, comment;
    const uint32_t code = database.GetLogFileInfo(uint32_t(logKey), vehicle, name, info.time, comment, info.dataSize);
    info.vehicleKey = int32_t(vehicle);
    info.name = wxString::FromUTF8(name.c_str());
    info.comment = wxString::FromUTF8(comment.c_str());
    return code;
  }
  uint32_t GetStoredLogData(int32_t logKey, std::unique_ptr<YMemoryStream>& stream) override {
    return database.GetLogFileData(uint32_t(logKey), stream);
  }
  uint32_t StoreLog(int32_t& logKey, const StoredLogInfo& info, const void* data) override {
    if (failStore) {
      // As the database's file layer notes a write the disk refused.
      if (diskFull) YNoteWriteFailure(ENOSPC);
      return TARNVIK_WRITE_FAILED;
    }
    const YString name(info.name.utf8_str().data()), comment(info.comment.utf8_str().data());
    if (logKey >= 0) {
      return database.UpdateLogFile(uint32_t(logKey), uint32_t(info.vehicleKey), name, info.time, comment,
                                    info.dataSize, data);
    }
    uint32_t key = 0;
    const uint32_t code =
        database.AddLogFile(key, uint32_t(info.vehicleKey), name, info.time, comment, info.dataSize, data);
    logKey = int32_t(key);
    return code;
  }
  LogPidDescriber GetPidDescriber() override {
    return [](const YString& uniqueId, LogPidInfo& info) {
      info.name = YString("Name of ") + uniqueId;
      return true;
    };
  }
  wxString GetDatabasePath() override { return databasePath; }
  std::unique_ptr<LogProgress> BeginProgress(const wxString& description) override {
    calls.push_back("progress:" + description.utf8_string());
    shown.push_back("progress");
    return std::make_unique<CountingProgress>(*this);
  }

  // Counts what the controller reports and cancels when asked to.
  class CountingProgress : public LogProgress {
   public:
    explicit CountingProgress(RecordingHost& host) : host_(host) {}
    ~CountingProgress() override { host_.shown.push_back("progress gone"); }
    void SetProgress(int percent) override { host_.lastPercent = percent; }
    bool IsCancelled() override { return host_.cancel; }

   private:
    RecordingHost& host_;
  };

  TarnvikDatabase database;
  bool autoSave = false;
  uint32_t nextAutoSave = 1;
  int32_t vehicleKey = -1;
  int32_t chosenVehicle = -1;
  bool failStore = false;
  bool diskFull = false;
  wxString databasePath;
  bool cancel = false;
  int lastPercent = -1;
  int promptAnswer = wxID_NO;
  wxString promptName, promptComment, password;
  int saveAnswer = wxNO;
  int fileDialogResult = wxID_OK;
  bool replaceAnswer = false;
  wxString chosenPath, dialogFolder;
  std::vector<std::string> calls, lines, boxes;
  // What showed on the screen, in order: progress, its end, boxes.
  std::vector<std::string> shown;
};

class LogFileControllerTest : public testing::Test {
 protected:
  LogFileControllerTest() {
    folder_ = wxFileName::CreateTempFileName("lfc");
    wxRemoveFile(folder_);
    wxMkdir(folder_);
    log_.SetHost(&host_);
    host_.chosenPath = Path("saved.lgf");
    EXPECT_EQ(host_.database.Open(Path("vehicles.vdb").utf8_str().data(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
  }
  ~LogFileControllerTest() override {
    host_.database.Close();
    wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
  }

  wxString Path(const char* name) const { return folder_ + "/" + name; }

  // Records frames at 0, 250, 500 ... ms and leaves the log modified.
  void Record(uint32_t frames) {
    LogFileDocument& doc = log_.GetDocument();
    doc.SetStartTime(1000000);
    for (uint32_t i = 0; i < frames; ++i) {
      doc.BeginFrame(1000000 + 250 * i);
      PidValue value;
      value.uniqueId = "SAE.RPM";
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.metricValue = value.englishValue = 800 + i;
      value.timeStamp = 250 * i;
      doc.AddFrameValue(value);
      ASSERT_TRUE(doc.EndFrame());
    }
  }

  wxString folder_;
  RecordingHost host_;
  LogFileController log_;
};

TEST_F(LogFileControllerTest, NewOnAnUnmodifiedLogAsksNothing) {
  ASSERT_TRUE(log_.NewLogFile(true));
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"stop", "wait", "refresh", "title"}));
  EXPECT_EQ(host_.lines, (std::vector<std::string>{"Creating New Log File..."}));
  EXPECT_TRUE(log_.IsUntitled());
}

// No discards the recording, Cancel keeps it, Yes on an untitled log saves
// through the file dialog first; a Yes whose save is cancelled keeps the log.
TEST_F(LogFileControllerTest, NewOnAModifiedLogFollowsTheAnswer) {
  struct Case {
    int answer;
    int fileDialog;
    bool result;
    uint32_t framesLeft;
    bool fileWritten;
  };
  const Case cases[] = {
      {wxNO, wxID_OK, true, 0, false},
      {wxCANCEL, wxID_OK, false, 3, false},
      {wxYES, wxID_OK, true, 0, true},
      {wxYES, wxID_CANCEL, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << " file dialog " << c.fileDialog);
    wxRemoveFile(host_.chosenPath);
    log_.SetUntitled(true);
    log_.GetDocument().Clear();
    Record(3);
    host_.saveAnswer = c.answer;
    host_.fileDialogResult = c.fileDialog;
    EXPECT_EQ(log_.NewLogFile(false), c.result);
    EXPECT_EQ(log_.GetDocument().GetFrameCount(), c.framesLeft);
    EXPECT_EQ(log_.IsModified(), !c.result);
    EXPECT_EQ(wxFileExists(host_.chosenPath), c.fileWritten);
  }
}

// A new log proposes what it is and when it was recorded, in local time,
// for the database row and for the file, as the other recordings' saves do.
TEST_F(LogFileControllerTest, SaveAsWritesALogTheEngineReadsBack) {
  const TimeZone zone("UTC");
  Record(4);
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(host_.calls[0], "save prompt:Log File 1970-01-01 00-16-40");
  EXPECT_EQ(host_.calls[1], "save dialog:Log File 1970-01-01 00-16-40.lgf");
  EXPECT_FALSE(log_.IsModified());
  EXPECT_FALSE(log_.IsUntitled());
  EXPECT_EQ(log_.GetFileName(), host_.chosenPath);

  LogFileV4 readBack;
  ASSERT_EQ(readBack.LoadFromFile(host_.chosenPath.utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  ASSERT_EQ(readBack.GetFrameCount(), 4u);
  EXPECT_EQ(readBack.GetFrameElapsedTime(3), 750u);

  // A titled log saves to its own file; Save As offers that file.
  Record(1);
  host_.calls.clear();
  ASSERT_TRUE(log_.Save());
  EXPECT_EQ(host_.calls.front(), "progress:Saving log File: " + host_.chosenPath.utf8_string());
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(host_.calls.back(), "title");
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "save dialog:saved.lgf"), host_.calls.end());
  EXPECT_EQ(host_.dialogFolder, folder_);
}

// A log opened from among the program's shipped files is the program's:
// Save offers Save As, whose file dialog starts where the last log was
// saved (not among the shipped files), and the shipped file keeps its
// bytes.
TEST_F(LogFileControllerTest, SavingALogOfTheShippedFilesSavesANewFile) {
  Record(2);
  ASSERT_TRUE(log_.SaveAs());
  const wxString program = Path("program");
  ASSERT_TRUE(wxMkdir(program));
  const wxString shipped = program + "/shipped.lgf";
  ASSERT_TRUE(wxRenameFile(host_.chosenPath, shipped));
  ASSERT_TRUE(log_.OpenFromFile(shipped));
  // Bytes no save writes: a save over the file would replace them.
  wxFile(shipped, wxFile::write).Write("the shipped bytes");
  log_.SetModified(true);
  YSetProgramDataFolderForTesting(YString(program.utf8_str().data()));
  host_.calls.clear();
  host_.chosenPath = Path("mine.lgf");
  EXPECT_TRUE(log_.Save());
  YSetProgramDataFolderForTesting(YString());
  EXPECT_EQ(host_.calls.front(), "save prompt:" + shipped.utf8_string());
  EXPECT_EQ(host_.dialogFolder, folder_);
  EXPECT_EQ(log_.GetFileName(), host_.chosenPath);
  wxString kept;
  wxFile(shipped).ReadAll(&kept);
  EXPECT_EQ(kept, "the shipped bytes");
  LogFileV4 readBack;
  ASSERT_EQ(readBack.LoadFromFile(host_.chosenPath.utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), 2u);
}

// An untitled log's dialogs start in "logs" of the user's data folder (made
// for them), never in the current folder.
TEST_F(LogFileControllerTest, AnUntitledLogsDialogStartsInTheLogsFolder) {
  const wxString data = Path("data");
  wxSetEnv("XDG_DATA_HOME", data);
  const wxString logs = data + "/vexdral/logs";
  EXPECT_EQ(LogFileController::GetLogsFolder(), logs);
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    wxFileName::Rmdir(logs);
    wxString path, name;
    host_.chosenPath = logs + "/drive.lgf";
    ASSERT_EQ(log_.ShowLogFileDialog(path, name, save, nullptr), wxID_OK);
    EXPECT_EQ(host_.dialogFolder, logs);
    EXPECT_TRUE(wxFileName::DirExists(logs));
  }
  wxUnsetEnv("XDG_DATA_HOME");
}

// A name saved without an extension gets the log ending; the dialog's
// overwrite question was about the name as typed, so a log file of the new
// name is replaced only when the user says so. Other endings stay.
TEST_F(LogFileControllerTest, ASavedNameWithoutExtensionGetsTheLogEnding) {
  struct Case {
    const char* typed;
    bool save;
    bool existing;
    bool replace;
    int result;
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"drive1", true, false, false, wxID_OK, "drive1.lgf", "drive1"},
      {"drive1", true, true, true, wxID_OK, "drive1.lgf", "drive1"},
      {"drive1", true, true, false, wxID_CANCEL, "", ""},
      {"drive1.lgf", true, true, false, wxID_OK, "drive1.lgf", "drive1"},
      {"drive1.log", true, false, false, wxID_OK, "drive1.log", "drive1.log"},
      {"drive1", false, true, false, wxID_OK, "drive1", "drive1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << (c.save ? " save" : " open") << " existing " << c.existing);
    wxRemoveFile(Path("drive1.lgf"));
    if (c.existing) wxFile(Path("drive1.lgf"), wxFile::write).Write("old");
    host_.calls.clear();
    host_.chosenPath = Path(c.typed);
    host_.replaceAnswer = c.replace;
    wxString path, name;
    EXPECT_EQ(log_.ShowLogFileDialog(path, name, c.save, nullptr), c.result);
    EXPECT_EQ(path, *c.path ? Path(c.path) : wxString());
    EXPECT_EQ(name, c.name);
    const bool asked = c.save && c.existing && wxString(c.typed) == "drive1";
    EXPECT_EQ(host_.calls.back() == "replace?" + Path("drive1.lgf").utf8_string(), asked);
  }
}

// A failed save says why in the system's words, from the call that failed:
// a missing folder, or a file that cannot grow (as on a full disk, here a
// file-size limit), where nothing is wrong with the folder or the file. The
// file already there stays as it was.
TEST_F(LogFileControllerTest, AFailedSaveKeepsTheLogModifiedAndSaysWhy) {
  struct Case {
    const char* file;
    rlim_t sizeLimit;
    unsigned code;
    const char* reason;
  };
  const Case cases[] = {
      {"missing/folder/x.lgf", RLIM_INFINITY, LOGFILE_ERROR_OPEN, "No such file or directory"},
      {"old.lgf", 64, LOGFILE_ERROR_WRITE, "File too large"},
  };
  wxFile(Path("old.lgf"), wxFile::write).Write("old bytes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Record(2);
    host_.boxes.clear();
    {
      ScopedFileSizeLimit limit(c.sizeLimit);
      ASSERT_FALSE(log_.SaveToFile(Path(c.file)));
    }
    EXPECT_TRUE(log_.IsModified());
    EXPECT_TRUE(log_.IsUntitled());
    const std::string path = Path(c.file).utf8_string();
    // The path in the text, where it shows whole; the box after the
    // progress, not over it.
    EXPECT_EQ(host_.boxes,
              std::vector<std::string>{"Failed to save log file!\n\nFile: " + path + "\nReason: " + c.reason + "|Error"});
    EXPECT_EQ(host_.lines.back(),
              "E:Failed to save log file! Error " + std::to_string(c.code) + ".\nReason: " + std::string(c.reason));
    ASSERT_GE(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown.back(), "box");
    EXPECT_EQ(host_.shown[host_.shown.size() - 2], "progress gone");
  }
  wxFile old(Path("old.lgf"));
  wxString kept;
  ASSERT_TRUE(old.ReadAll(&kept));
  EXPECT_EQ(kept, "old bytes");
}

TEST_F(LogFileControllerTest, OpenLoadsASavedLogAndReportsBadFiles) {
  Record(5);
  ASSERT_TRUE(log_.SaveToFile(Path("five.lgf")));
  ASSERT_TRUE(log_.NewLogFile(false));
  ASSERT_TRUE(log_.OpenFromFile(Path("five.lgf")));
  EXPECT_EQ(log_.GetDocument().GetFrameCount(), 5u);
  EXPECT_FALSE(log_.IsModified());
  EXPECT_FALSE(log_.IsUntitled());
  EXPECT_EQ(log_.GetFileName(), Path("five.lgf"));

  wxFile(Path("not-a-log.lgf"), wxFile::write).Write("hello, this is no log file at all");
  EXPECT_FALSE(log_.OpenFromFile(Path("not-a-log.lgf")));
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_EQ(host_.boxes.back(), "Invalid log file!\n\nFile: " + Path("not-a-log.lgf").utf8_string() + "|Error");
  EXPECT_EQ(host_.shown.back(), "box");
  EXPECT_EQ(host_.shown[host_.shown.size() - 2], "progress gone");
}

TEST_F(LogFileControllerTest, FileDialogStripsTheLogEnding) {
  wxString path, name = "old";
  host_.chosenPath = Path("trip.lgf");
  ASSERT_EQ(log_.ShowLogFileDialog(path, name, false, nullptr), wxID_OK);
  EXPECT_EQ(path, Path("trip.lgf"));
  EXPECT_EQ(name, "trip");
  host_.fileDialogResult = wxID_CANCEL;
  EXPECT_EQ(log_.ShowLogFileDialog(path, name, true, nullptr), wxID_CANCEL);
  EXPECT_EQ(name, "trip");
}

// Where the log's identity stands after each operation: name, untitled,
// modified, stored in the database and the row's keys.
TEST_F(LogFileControllerTest, EachOperationLeavesTheStateOfTheTable) {
  struct Row {
    const char* step;
    std::function<bool()> run;
    std::function<wxString()> name;
    bool untitled;
    bool stored;
    bool hasLogKey;
    int32_t vehicleKey;
  };
  host_.vehicleKey = 7;
  int32_t storedKey = -1;
  const Row rows[] = {
      {"new", [&] { return log_.NewLogFile(false); }, [] { return wxString(); }, true, false, false, -1},
      {"save to file", [&] { Record(3); return log_.SaveToFile(Path("a.lgf")); }, [&] { return Path("a.lgf"); },
       false, false, false, -1},
      {"open file", [&] { return log_.OpenFromFile(Path("a.lgf")); }, [&] { return Path("a.lgf"); }, false, false,
       false, -1},
      {"save to database", [&] { return log_.SaveToDatabase(-1, "Trip", 7); }, [] { return wxString("Trip"); }, false,
       true, true, 7},
      {"open from database",
       [&] {
         storedKey = log_.GetDatabaseLogKey();
         return log_.NewLogFile(false) && log_.OpenFromDatabase(storedKey);
       },
       [] { return wxString("Trip"); }, false, true, true, 7},
      {"new again", [&] { return log_.NewLogFile(false); }, [] { return wxString(); }, true, false, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    ASSERT_TRUE(row.run());
    EXPECT_EQ(log_.GetFileName(), row.name());
    EXPECT_EQ(log_.IsUntitled(), row.untitled);
    EXPECT_FALSE(log_.IsModified());
    EXPECT_EQ(log_.IsStoredInDatabase(), row.stored);
    EXPECT_EQ(log_.GetDatabaseLogKey() >= 0, row.hasLogKey);
    EXPECT_EQ(log_.GetDatabaseVehicleKey(), row.vehicleKey);
  }
  EXPECT_GE(storedKey, 0);
}

// Autosave #1 stores a row under the numbered name, advances the counter
// and leaves the log unmodified, so New asks nothing; with the setting off,
// or on a titled log, nothing is stored.
TEST_F(LogFileControllerTest, NewAutosavesAnUntitledRecordingWithoutAsking) {
  struct Case {
    bool autoSave;
    bool titled;
    uint32_t rows;
    uint32_t nextNumber;
    bool asked;
  };
  const Case cases[] = {
      {true, false, 1, 2, false},
      {false, false, 0, 1, true},
      {true, true, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "autosave " << c.autoSave << " titled " << c.titled);
    ASSERT_TRUE(log_.NewLogFile(false));
    YArrayUint32 before;
    host_.database.GetLogFileList(before);
    Record(3);
    if (c.titled) log_.SetUntitled(false);
    host_.autoSave = c.autoSave;
    host_.nextAutoSave = 1;
    host_.vehicleKey = 4;
    host_.calls.clear();
    const wxString startDate = log_.GetDocument().GetStartDateText();
    ASSERT_TRUE(log_.NewLogFile(false));
    YArrayUint32 keys;
    host_.database.GetLogFileList(keys);
    ASSERT_EQ(keys.GetCount() - before.GetCount(), c.rows);
    EXPECT_EQ(host_.nextAutoSave, c.nextNumber);
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "ask"), c.asked ? 1 : 0);
    if (c.rows == 0) continue;
    uint32_t vehicle = 0;
    uint64_t time = 0, size = 0;
    YString name, comment;
    ASSERT_EQ(host_.database.GetLogFileInfo(*keys.GetAt(keys.GetCount() - 1), vehicle, name, time, comment, size),
              TARNVIK_SUCCESS);
    const wxString expected = "Autosaved log file #1 from " + startDate;
    EXPECT_EQ(wxString::FromUTF8(name.c_str()), expected);
    EXPECT_EQ(wxString::FromUTF8(comment.c_str()), expected + "\nVehicle 4");
    EXPECT_EQ(vehicle, 4u);
  }
}

// "&Save" always adds a row (tied to the current vehicle for a new log, to
// a chosen one for a file log); Save on a stored log updates its own row;
// "Save To &File" on a stored log offers its name in the logs folder.
TEST_F(LogFileControllerTest, SaveAndSaveAsThroughTheDatabase) {
  Record(2);
  host_.vehicleKey = 3;
  host_.promptAnswer = wxID_OK;
  host_.promptName = "Morning run";
  ASSERT_TRUE(log_.SaveAs());
  const int32_t first = log_.GetDatabaseLogKey();
  EXPECT_EQ(log_.GetDatabaseVehicleKey(), 3);

  Record(1);
  ASSERT_TRUE(log_.Save());
  EXPECT_EQ(log_.GetDatabaseLogKey(), first);
  YArrayUint32 keys;
  host_.database.GetLogFileList(keys);
  ASSERT_EQ(keys.GetCount(), 1u);
  std::unique_ptr<YMemoryStream> stored;
  ASSERT_EQ(host_.database.GetLogFileData(uint32_t(first), stored), TARNVIK_SUCCESS);
  LogFileV4 readBack;
  ASSERT_EQ(readBack.Read(stored.get(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), 3u);

  host_.promptName = "Second";
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_NE(log_.GetDatabaseLogKey(), first);
  host_.database.GetLogFileList(keys);
  EXPECT_EQ(keys.GetCount(), 2u);
  EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "choose vehicle"), 0);

  ASSERT_TRUE(log_.SaveToFile(Path("file.lgf")));
  host_.chosenVehicle = 9;
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "choose vehicle"), 1);
  EXPECT_EQ(log_.GetDatabaseVehicleKey(), 9);

  host_.promptAnswer = wxID_NO;
  host_.calls.clear();
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(host_.calls[0], "save prompt:Second");
  EXPECT_EQ(host_.calls[1], "save dialog:Second");

  host_.promptAnswer = wxID_CANCEL;
  EXPECT_FALSE(log_.SaveAs());
}

// A failed save, to a file or into the database, reports once, keeps the
// old file or row and leaves name, flags and keys as they were.
TEST_F(LogFileControllerTest, AFailedSaveKeepsTheOldFileAndTheFlags) {
  Record(2);
  ASSERT_TRUE(log_.SaveToDatabase(-1, "Kept", 5));
  const int32_t key = log_.GetDatabaseLogKey();
  Record(1);
  host_.failStore = true;
  host_.boxes.clear();
  EXPECT_FALSE(log_.Save());
  EXPECT_EQ(host_.boxes, std::vector<std::string>{"Failed to save log file to database!\nReason: the database could not "
                                                  "be written|Kept"});
  EXPECT_TRUE(log_.IsModified());
  EXPECT_TRUE(log_.IsStoredInDatabase());
  EXPECT_EQ(log_.GetDatabaseLogKey(), key);
  EXPECT_EQ(log_.GetFileName(), "Kept");
  std::unique_ptr<YMemoryStream> stored;
  ASSERT_EQ(host_.database.GetLogFileData(uint32_t(key), stored), TARNVIK_SUCCESS);
  LogFileV4 readBack;
  ASSERT_EQ(readBack.Read(stored.get(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(readBack.GetFrameCount(), 2u);

  // A file save that ends early (here the user's Cancel) leaves the file.
  host_.failStore = false;
  ASSERT_TRUE(log_.SaveToFile(Path("old.lgf")));
  Record(1);
  host_.cancel = true;
  EXPECT_FALSE(log_.Save());
  EXPECT_TRUE(log_.IsModified());
  EXPECT_EQ(log_.GetFileName(), Path("old.lgf"));
  EXPECT_FALSE(log_.IsStoredInDatabase());
  LogFileV4 old;
  ASSERT_EQ(old.LoadFromFile(Path("old.lgf").utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  EXPECT_EQ(old.GetFrameCount(), 3u);
}

// A store into the vehicle database that fails says why: in the system's
// words with the database's file when the disk refused it, or that no
// database is open; the box follows the progress.
TEST_F(LogFileControllerTest, AFailedStoreIntoTheDatabaseSaysWhy) {
  const std::string database = Path("vehicles.vdb").utf8_string();
  struct Case {
    const char* what;
    bool diskFull;
    bool open;
    std::string box;
    std::string line;
  };
  const Case cases[] = {
      {"full disk", true, true,
       "Failed to save log file to database!\n\nFile: " + database + "\nReason: No space left on device|Trip",
       "E:Failed to save log file to database! Error 106.\nReason: No space left on device"},
      {"no database", false, false, "Failed to save log file to database!\nReason: no vehicle database is open|Trip",
       "E:Failed to save log file to database! Error 107.\nReason: no vehicle database is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record(2);
    host_.failStore = c.diskFull;
    host_.diskFull = c.diskFull;
    host_.databasePath = c.open ? Path("vehicles.vdb") : wxString();
    if (!c.open) host_.database.Close();
    host_.boxes.clear();
    host_.shown.clear();
    EXPECT_FALSE(log_.SaveToDatabase(-1, "Trip", 1));
    EXPECT_EQ(host_.boxes, std::vector<std::string>{c.box});
    EXPECT_EQ(host_.lines.back(), c.line);
    EXPECT_EQ(host_.shown, (std::vector<std::string>{"progress", "progress gone", "box"}));
    EXPECT_TRUE(log_.IsModified());
  }
}

// A recording stopped before its first frame has nothing to save: neither
// New nor the close's question asks about it, and the autosave stores no
// row of it. A log of no frame that came from a file keeps its changed
// notes worth asking about.
TEST_F(LogFileControllerTest, ANewLogOfNoFrameHasNothingToSave) {
  for (bool autoSave : {false, true}) {
    SCOPED_TRACE(autoSave ? "autosave on" : "autosave off");
    ASSERT_TRUE(log_.NewLogFile(false));
    host_.autoSave = autoSave;
    YArrayUint32 before;
    host_.database.GetLogFileList(before);
    // The recording's stamp, and a frame begun that never ended.
    log_.GetDocument().SetVin("1HGCM82633A004352");
    log_.GetDocument().BeginFrame(1000000);
    ASSERT_TRUE(log_.IsModified());
    EXPECT_FALSE(log_.HasChangesToSave());
    host_.calls.clear();
    EXPECT_EQ(log_.AskSaveChanges(), wxNO);
    ASSERT_TRUE(log_.NewLogFile(false));
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "ask"), 0);
    YArrayUint32 after;
    host_.database.GetLogFileList(after);
    EXPECT_EQ(after.GetCount(), before.GetCount());
  }
  host_.autoSave = false;
  ASSERT_TRUE(log_.SaveToFile(Path("empty.lgf")));
  log_.GetDocument().SetComment("changed notes");
  EXPECT_TRUE(log_.HasChangesToSave());
  host_.calls.clear();
  host_.saveAnswer = wxCANCEL;
  EXPECT_EQ(log_.AskSaveChanges(), wxCANCEL);
  EXPECT_FALSE(log_.NewLogFile(false));
}

// A log with a password: the right one opens it after one prompt; a wrong
// one gives one box (code 4) and no second prompt; no log is not a log.
TEST_F(LogFileControllerTest, APasswordIsAskedForOnce) {
  Record(2);
  ASSERT_EQ(LogFile_SaveToFile(Path("locked.lgf").utf8_str().data(), "secret", nullptr, nullptr), LOGFILE_SUCCESS);
  struct Case {
    const char* typed;
    bool opened;
    const char* box;
  };
  const Case cases[] = {{"secret", true, nullptr}, {"wrong", false, "Error opening log file!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    log_.SetModified(false);
    host_.calls.clear();
    host_.boxes.clear();
    host_.password = c.typed;
    EXPECT_EQ(log_.OpenFromFile(Path("locked.lgf")), c.opened);
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "password"), 1);
    if (c.box) {
      EXPECT_EQ(host_.boxes, std::vector<std::string>{std::string(c.box) + "\n\nFile: " +
                                                      Path("locked.lgf").utf8_string() +
                                                      "\nReason: the password is wrong|Error"});
      EXPECT_EQ(host_.lines.back(), "E:Error opening log file! Error 4.\nReason: the password is wrong");
    } else {
      EXPECT_TRUE(host_.boxes.empty());
    }
  }
}

// A database row that does not exist stops before loading, with its box.
TEST_F(LogFileControllerTest, OpeningAMissingRowReportsIt) {
  EXPECT_FALSE(log_.OpenFromDatabase(12345));
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0], "Error getting log file information!|Error");
  EXPECT_TRUE(log_.IsUntitled());
  EXPECT_FALSE(log_.IsStoredInDatabase());
}

// Cancel in the progress ends a save with the cancel code; the progress
// shows whole percents.
TEST_F(LogFileControllerTest, CancelInTheProgressEndsTheSave) {
  Record(3);
  host_.cancel = true;
  EXPECT_FALSE(log_.SaveToFile(Path("cancelled.lgf")));
  EXPECT_EQ(host_.lines.back(), "E:Failed to save log file! Error 2.\nReason: cancelled");
  EXPECT_FALSE(wxFileExists(Path("cancelled.lgf")));
  host_.cancel = false;
  ASSERT_TRUE(log_.SaveToFile(Path("done.lgf")));
  EXPECT_EQ(host_.lastPercent, 100);
}

// PIDs that only some frames hold (the lower scan priorities) are described
// too: one found in frames 0 to 8 of 10 gets its description when the log
// is opened, and so does one of the last frame only.
TEST_F(LogFileControllerTest, OpeningDescribesEveryPidOfTheLog) {
  {
    LogFileV4 file;
    file.SetStartTime(1000);
    for (uint32_t i = 0; i < 10; ++i) {
      auto* frame = new LogFrame;
      frame->SetTime(1000 + 50 * i);
      PidValue value;
      value.uniqueId = i < 9 ? "SAE.EARLY" : "SAE.LATE";
      value.dataId = value.uniqueId;
      frame->AddCopy(value);
      ASSERT_TRUE(file.GetFrameStore().AddFrame(frame, true));
    }
    ASSERT_EQ(file.SaveToFile(Path("ten.lgf").utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  }
  ASSERT_TRUE(log_.OpenFromFile(Path("ten.lgf")));
  LogPidInfo info;
  ASSERT_TRUE(log_.GetDocument().GetPidInfo("SAE.EARLY", info));
  EXPECT_EQ(info.name, "Name of SAE.EARLY");
  EXPECT_TRUE(log_.GetDocument().HasPidInfo("SAE.LATE"));
  EXPECT_TRUE(log_.IsModified());
  ASSERT_TRUE(log_.SaveToFile(Path("described.lgf")));
  LogFileV4 saved;
  ASSERT_EQ(saved.LoadFromFile(Path("described.lgf").utf8_str().data(), nullptr, nullptr, nullptr), LOGFILE_SUCCESS);
  LogPidInfo early;
  ASSERT_TRUE(saved.GetPidInfoList().Get("SAE.EARLY", early));
  EXPECT_EQ(early.name, "Name of SAE.EARLY");
}

}  // namespace
