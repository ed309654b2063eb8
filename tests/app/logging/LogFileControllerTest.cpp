#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileControllerHost.h"
#include "engine/logfile/LogFileV4.h"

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

  int saveAnswer = wxNO;
  int fileDialogResult = wxID_OK;
  bool replaceAnswer = false;
  wxString chosenPath, dialogFolder;
  std::vector<std::string> calls, lines, boxes;
};

class LogFileControllerTest : public testing::Test {
 protected:
  LogFileControllerTest() {
    folder_ = wxFileName::CreateTempFileName("lfc");
    wxRemoveFile(folder_);
    wxMkdir(folder_);
    log_.SetHost(&host_);
    host_.chosenPath = Path("saved.lgf");
  }
  ~LogFileControllerTest() override { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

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
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"stop", "refresh", "title"}));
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

TEST_F(LogFileControllerTest, SaveAsWritesALogTheEngineReadsBack) {
  Record(4);
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(host_.calls.front(), "save dialog:");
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
  EXPECT_TRUE(host_.calls.empty() || host_.calls.front() == "title");
  ASSERT_TRUE(log_.SaveAs());
  EXPECT_EQ(host_.calls.back(), "title");
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "save dialog:saved.lgf"), host_.calls.end());
  EXPECT_EQ(host_.dialogFolder, folder_);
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
    ASSERT_EQ(log_.ShowFileDialog(path, name, save, nullptr), wxID_OK);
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
    EXPECT_EQ(log_.ShowFileDialog(path, name, c.save, nullptr), c.result);
    EXPECT_EQ(path, *c.path ? Path(c.path) : wxString());
    EXPECT_EQ(name, c.name);
    const bool asked = c.save && c.existing && wxString(c.typed) == "drive1";
    EXPECT_EQ(host_.calls.back() == "replace?" + Path("drive1.lgf").utf8_string(), asked);
  }
}

TEST_F(LogFileControllerTest, AFailedSaveKeepsTheLogModified) {
  Record(2);
  ASSERT_FALSE(log_.SaveToFile(Path("missing/folder/x.lgf")));
  EXPECT_TRUE(log_.IsModified());
  EXPECT_TRUE(log_.IsUntitled());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0], "Failed to save log file!|" + Path("missing/folder/x.lgf").utf8_string());
  EXPECT_EQ(host_.lines.back().rfind("E:Failed to save log file! Error ", 0), 0u);
}

TEST_F(LogFileControllerTest, OpenLoadsASavedLogAndReportsBadFiles) {
  Record(5);
  ASSERT_TRUE(log_.SaveToFile(Path("five.lgf")));
  ASSERT_TRUE(log_.NewLogFile(false));
  ASSERT_TRUE(log_.OpenLogFile(Path("five.lgf")));
  EXPECT_EQ(log_.GetDocument().GetFrameCount(), 5u);
  EXPECT_FALSE(log_.IsModified());
  EXPECT_FALSE(log_.IsUntitled());
  EXPECT_EQ(log_.GetFileName(), Path("five.lgf"));

  wxFile(Path("not-a-log.lgf"), wxFile::write).Write("hello, this is no log file at all");
  EXPECT_FALSE(log_.OpenLogFile(Path("not-a-log.lgf")));
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_EQ(host_.boxes.back(), "Invalid log file!|" + Path("not-a-log.lgf").utf8_string());
}

TEST_F(LogFileControllerTest, FileDialogStripsTheLogEnding) {
  wxString path, name = "old";
  host_.chosenPath = Path("trip.lgf");
  ASSERT_EQ(log_.ShowFileDialog(path, name, false, nullptr), wxID_OK);
  EXPECT_EQ(path, Path("trip.lgf"));
  EXPECT_EQ(name, "trip");
  host_.fileDialogResult = wxID_CANCEL;
  EXPECT_EQ(log_.ShowFileDialog(path, name, true, nullptr), wxID_CANCEL);
  EXPECT_EQ(name, "trip");
}

}  // namespace
