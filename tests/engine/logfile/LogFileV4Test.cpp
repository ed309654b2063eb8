/*
 * Round-trips version 4 logs through memory: a log is written to bytes, read into a second log,
 * and the two are compared frame by frame. Where a test looks at the format itself, Decode first
 * turns the written bytes into the plain layout. Other cases cover which password opens a file,
 * which PID descriptions the writer adds, and what a progress callback is told and can stop. An
 * ASSERT inside a helper leaves just that helper, so the calling test carries on after such a
 * failure.
 */
#include "engine/logfile/LogFileV4.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogTestSupport.h"

namespace {

// A recorded log: frames carry every value forward, as the recorder does.
class LogFileV4Test : public ::testing::Test {
 protected:
  // Times and values follow from the index: frame 24 begins 2400 after the start time and holds an
  // RPM of 824. The text is added in frames 0, 3, 6 and so on, so the frames between have it only
  // by carrying it forward.
  void Record(LogFile& log, uint32_t frames) {
    log.SetStartTime(1700000000000ull);
    for (uint32_t i = 0; i < frames; ++i) {
      log.BeginFrame(1700000000000ull + 100 * i);
      log.AddFrameValue(NumberValue("SAE.RPM", 800 + i, 800 + i, 100 * i));
      if (i % 3 == 0) log.AddFrameValue(TextValue("SAE.FUELSYS", "Open loop", "Offen", 100 * i + 1));
      ASSERT_TRUE(log.EndFrame());
    }
  }

  // Values are compared by position, so their order within a frame has to survive as well. Neither
  // dataId nor the PID descriptions are compared here; tests that depend on them check them
  // separately.
  static void ExpectSameLog(LogFile& expected, LogFile& actual) {
    EXPECT_EQ(expected.GetStartTime(), actual.GetStartTime());
    EXPECT_STREQ(expected.GetVin(), actual.GetVin());
    EXPECT_STREQ(expected.GetComment(), actual.GetComment());
    ASSERT_EQ(expected.GetFrameCount(), actual.GetFrameCount());
    for (uint32_t i = 0; i < expected.GetFrameCount(); ++i) {
      // ReadFrame returns a frame the caller owns, hence the unique_ptr.
      std::unique_ptr<LogFrame> a(expected.GetFrameStore().ReadFrame(i));
      std::unique_ptr<LogFrame> b(actual.GetFrameStore().ReadFrame(i));
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->GetTime(), b->GetTime());
      EXPECT_EQ(a->GetFlags(), b->GetFlags());
      EXPECT_STREQ(a->GetNote(), b->GetNote());
      // ValueAt gives null past the last value, so unequal counts must end the comparison before
      // the loop dereferences it.
      ASSERT_EQ(a->GetValueCount(), b->GetValueCount());
      for (uint32_t n = 0; n < a->GetValueCount(); ++n) {
        const PidValue& x = *a->ValueAt(n);
        const PidValue& y = *b->ValueAt(n);
        EXPECT_STREQ(x.uniqueId, y.uniqueId);
        EXPECT_EQ(x.valueType, y.valueType);
        EXPECT_EQ(x.timeStamp, y.timeStamp);
        if (x.valueType == PID_VALUE_TYPE_NUMBER) {
          EXPECT_EQ(x.englishValue, y.englishValue);
          EXPECT_EQ(x.metricValue, y.metricValue);
        } else {
          EXPECT_STREQ(x.englishText, y.englishText);
          EXPECT_STREQ(x.metricText, y.metricText);
        }
      }
    }
    // Compared by index, because a name may occur twice and a lookup by name would find the first
    // one both times.
    ASSERT_EQ(expected.GetExtraInfoCount(), actual.GetExtraInfoCount());
    for (uint32_t i = 0; i < expected.GetExtraInfoCount(); ++i) {
      EXPECT_STREQ(expected.GetExtraInfoName(i), actual.GetExtraInfoName(i));
      EXPECT_STREQ(expected.GetExtraInfoValue(i), actual.GetExtraInfoValue(i));
    }
  }

  LogFileV4 log_;
  Bytes bytes_;
};

TEST_F(LogFileV4Test, EmptyLogRoundTrip) {
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_));
  const Bytes plain = Decode(bytes_);
  // Header, three counted empty texts, the PID-info document, an empty frame
  // block, an empty extra-information block and the trailer.
  ASSERT_GE(plain.size(), 64u + 3 * 9);
  EXPECT_EQ(0, std::memcmp(plain.data(), "QMKL\x04\x00\x00\x00", 8));
  // An empty counted text takes 9 bytes: the four-letter tag, a little-endian 32-bit count of 1,
  // and the terminating zero, which the count includes.
  EXPECT_EQ(0, std::memcmp(plain.data() + 64, "UTF8\x01\x00\x00\x00\x00", 9));
  const std::string text(plain.begin(), plain.end());
  EXPECT_NE(std::string::npos, text.find("log_file_pid_info"));
  // The leading "<" matters: without it the search would also hit the name of the root element,
  // which is present even with no PIDs.
  EXPECT_EQ(std::string::npos, text.find("<pid_info"));
  // Offsets count back from the end: 32 bytes of trailer, 16 of empty extra-information block and,
  // in the next check, 32 of empty frame block.
  EXPECT_EQ(0, std::memcmp(plain.data() + plain.size() - 32 - 16, "NVSH\0\0\0\0", 8));
  EXPECT_EQ(0, std::memcmp(plain.data() + plain.size() - 32 - 16 - 32, "FRMA\0\0\0\0", 8));

  LogFileV4 back;
  // The saved log has no VIN, so this one must be gone after the load: reading replaces what the
  // log held, even with an empty text.
  back.SetVin("stale");
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes_));
  ExpectSameLog(log_, back);
  EXPECT_EQ(0u, back.GetCurrentFrame());
  EXPECT_EQ(0u, back.GetPidInfoList().GetCount());
}

TEST_F(LogFileV4Test, FramesFlagsNotesTextsAndExtraInfoRoundTrip) {
  Record(log_, 25);
  log_.SetVin("1FTFW1ET5DFC10312");
  // The escapes are UTF-8 for the euro sign and u-umlaut, a three-byte and a two-byte character.
  log_.SetComment("Highway run, \xE2\x82\xAC and \xC3\xBC");
  // Flags and notes are set after the frames were stored, so the writer has to save their present
  // state, not the one at EndFrame.
  log_.GetFrameStore().OrFlags(3, LOG_FRAME_PAUSE);
  log_.GetFrameStore().OrFlags(7, LOG_FRAME_BOOKMARK);
  log_.GetFrameStore().SetNote(7, "Overtake");
  log_.GetFrameStore().OrFlags(8, LOG_FRAME_BOOKMARK);  // a bookmark without a note
  log_.AddExtraInfo("weight_pounds", "3500");
  log_.AddExtraInfo("driver", "A");
  log_.AddExtraInfo("driver", "B");
  LogPidInfo rpm;
  rpm.name = "Engine RPM";
  // A precision of 0 has to survive as a real setting and not be taken for a missing one.
  rpm.englishPrecision = 0;
  log_.GetPidInfoList().Set("SAE.RPM", rpm);
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_));

  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes_));
  ExpectSameLog(log_, back);
  EXPECT_TRUE(back.GetFrameStore().GetFlags(3) & LOG_FRAME_PAUSE);
  EXPECT_STREQ("Overtake", back.GetFrameStore().GetNote(7));
  EXPECT_STREQ("", back.GetFrameStore().GetNote(8));
  // Duplicate names survive; a lookup finds the first.
  EXPECT_STREQ("A", back.GetExtraInfoString("driver"));
  // The writer described the PID it lacked; the one given keeps its texts.
  LogPidInfo info;
  ASSERT_TRUE(back.GetPidInfoList().Get("SAE.RPM", info));
  EXPECT_STREQ("Engine RPM", info.name);
  EXPECT_EQ(0u, info.englishPrecision);
  ASSERT_TRUE(back.GetPidInfoList().Get("SAE.FUELSYS", info));
  EXPECT_EQ(6u, info.metricPrecision);
  // Frame 0 is current and its values are the working frame.
  ASSERT_NE(nullptr, back.GetWorkingFrame());
  // Frame 0 holds 800 and frame 24 holds 824, so this tells the first frame from the last one
  // recorded.
  EXPECT_EQ(800, back.GetWorkingFrame()->ValueAt(0)->englishValue);
}

TEST_F(LogFileV4Test, ValuesTakeTheirDataIdFromTheDescription) {
  log_.BeginFrame(5);
  PidValue v = NumberValue("SAE.VSS", 30, 48);
  v.dataId = "0D";
  log_.AddFrameValue(v);
  ASSERT_TRUE(log_.EndFrame());
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_));
  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes_));
  EXPECT_STREQ("0D", back.GetWorkingFrame()->ValueAt(0)->dataId);
}

TEST_F(LogFileV4Test, PidsOnlyEarlierFramesHoldAreDescribedAndSaved) {
  // Frames go straight into the store, past BeginFrame and EndFrame, so nothing is carried forward
  // and the last frame lacks GONE. Passing false leaves ownership with the caller, as a frame on
  // the stack requires.
  LogFrame early;
  early.AddCopy(NumberValue("GONE", 1, 1));
  ASSERT_TRUE(log_.GetFrameStore().AddFrame(&early, false));
  LogFrame last;
  last.AddCopy(NumberValue("SAE.RPM", 1, 1));
  ASSERT_TRUE(log_.GetFrameStore().AddFrame(&last, false));
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_));
  // Writing changes the log being saved: the descriptions it adds stay in that log's own list.
  EXPECT_TRUE(log_.GetPidInfoList().Has("GONE"));
  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes_));
  ExpectSameLog(log_, back);
  // The last frame's PIDs come first, as a recording describes them.
  EXPECT_EQ(0, back.GetPidInfoList().IndexOf("SAE.RPM"));
  EXPECT_EQ(1, back.GetPidInfoList().IndexOf("GONE"));
}

struct PasswordCase {
  // Null and "" both mean that the file gets no password.
  const char* stored;  // given to Write
  const char* given;   // given to Read
  uint32_t expected;
};

class LogFileV4PasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(LogFileV4PasswordTest, OpensOnlyWithTheRightPassword) {
  const PasswordCase& c = GetParam();
  LogFileV4 log;
  log.SetVin("VIN");
  Bytes bytes;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log, bytes, c.stored));
  LogFileV4 back;
  // EXPECT rather than ASSERT, so that the clear-text check below also runs after a mismatch.
  EXPECT_EQ(c.expected, ReadFromBytes(back, bytes, c.given));
  // Searching for an empty string succeeds at position 0, and a null one must not be searched for
  // at all, so cases without a password skip this.
  if (c.stored && *c.stored) {
    // Never in clear text.
    const Bytes plain = Decode(bytes);
    const std::string text(plain.begin(), plain.end());
    EXPECT_EQ(std::string::npos, text.find(c.stored));
    EXPECT_NE(std::string::npos, text.find("$pbkdf2-sha256$"));
  }
}

// Passwords are case-sensitive, and giving null or "" for a protected file is refused like a wrong
// one. A file without a password opens whatever is given.
INSTANTIATE_TEST_SUITE_P(Passwords, LogFileV4PasswordTest,
                         ::testing::Values(PasswordCase{"Secret", "Secret", LOGFILE_SUCCESS},
                                           PasswordCase{"Secret", nullptr, LOGFILE_ERROR_PASSWORD},
                                           PasswordCase{"Secret", "", LOGFILE_ERROR_PASSWORD},
                                           PasswordCase{"Secret", "secret", LOGFILE_ERROR_PASSWORD},
                                           PasswordCase{nullptr, nullptr, LOGFILE_SUCCESS},
                                           PasswordCase{"", "anything", LOGFILE_SUCCESS}));

TEST(LogFileV4ClearPasswordTest, ClearTextPasswordOpensAndIsWrittenBackHashed) {
  // Built by hand because the writer stores a password as a hash. The counted texts stand in file
  // order, with the password first and the VIN second.
  const Bytes file = LogBytes()
                         .Header(4, 0, 9)
                         .Counted("Open Sesame")
                         .Counted("VIN")
                         .Counted("")
                         .Counted("<log_file_pid_info/>")
                         .FrameBlock(0)
                         .ExtraBlock(0)
                         .Trailer()
                         .Get();
  LogFileV4 log;
  // The same log is used for the next attempt, so a refused password must leave it fit for another
  // load.
  EXPECT_EQ(LOGFILE_ERROR_PASSWORD, ReadFromBytes(log, file, "open sesame"));
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, file, "Open Sesame"));
  EXPECT_STREQ("VIN", log.GetVin());

  Bytes saved;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log, saved, "Open Sesame"));
  const Bytes plain = Decode(saved);
  EXPECT_EQ(std::string::npos, std::string(plain.begin(), plain.end()).find("Open Sesame"));
  LogFileV4 back;
  EXPECT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, saved, "Open Sesame"));
}

// Records every report and cancels at the report whose number is `cancelAt`.
struct ProgressLog {
  std::vector<double> reports;
  // Report numbers start at 0, so -1 matches none and the operation runs to its end.
  int cancelAt = -1;
  // Static, so it can be passed as a plain function pointer; the instance comes back through
  // `user` and must outlive the call.
  static int32_t Callback(double percent, void* user) {
    ProgressLog* self = static_cast<ProgressLog*>(user);
    self->reports.push_back(percent);
    // Returning 0 cancels. The size is cast to int first to keep the comparison with -1 signed.
    return int(self->reports.size()) - 1 == self->cancelAt ? 0 : 1;
  }
};

TEST_F(LogFileV4Test, ProgressIsReportedEveryTenFrames) {
  Record(log_, 25);
  ProgressLog writing;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_, nullptr, ProgressLog::Callback, &writing));
  // Frames share the range from 1 to 99: after 10 of 25 the report is 0.4 * 98 + 1 = 40.2, after
  // 20 it is 79.4. The doubles are compared exactly, so a change in the order of the arithmetic
  // can fail this.
  const std::vector<double> expected = {0, 1, 10.0 / 25 * 98 + 1, 20.0 / 25 * 98 + 1, 100};
  EXPECT_EQ(expected, writing.reports);

  LogFileV4 back;
  ProgressLog reading;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes_, nullptr, ProgressLog::Callback, &reading));
  EXPECT_EQ(expected, reading.reports);
}

TEST_F(LogFileV4Test, CancellingAtTheEndOfALoadKeepsTheLog) {
  Record(log_, 25);
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log_, bytes_));
  LogFileV4 back;
  ProgressLog progress;
  // Counting from 0, the reports are 0, 1, 40.2, 79.4 and 100. By the last one the frames are in,
  // so they stay although the result says cancelled.
  progress.cancelAt = 4;  // the report of 100
  EXPECT_EQ(LOGFILE_ERROR_CANCELLED, ReadFromBytes(back, bytes_, nullptr, ProgressLog::Callback, &progress));
  EXPECT_EQ(25u, back.GetFrameCount());

  // A cancel part-way leaves no half log behind.
  ProgressLog early;
  // Stops at the report of 1. The log still holds 25 frames from the load before, so a count of 0
  // shows that those are dropped too.
  early.cancelAt = 1;
  EXPECT_EQ(LOGFILE_ERROR_CANCELLED, ReadFromBytes(back, bytes_, nullptr, ProgressLog::Callback, &early));
  EXPECT_EQ(0u, back.GetFrameCount());
}

}  // namespace
