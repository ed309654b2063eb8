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
  int RunFileDialog(wxWindow*, bool save, const wxString& defaultFile, wxString& path) override {
    calls.push_back(save ? "save dialog:" + defaultFile.utf8_string() : "open dialog");
    path = chosenPath;
    return fileDialogResult;
  }

  int saveAnswer = wxNO;
  int fileDialogResult = wxID_OK;
  wxString chosenPath;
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
  EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "save dialog:" + host_.chosenPath.utf8_string()),
            host_.calls.end());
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
