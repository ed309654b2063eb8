// The time slip page in both unit systems, and the drag strip run file:
// written and read back encoded and plain, the root compared ignoring case,
// other files refused, missing values read as 0, a failed save leaving the
// old file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/YFileBounds.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YXmlFunctions.h"
#include "tests/support/SizedDocument.h"
#include "tests/support/TimeZone.h"
#include "ui/performance/DragStripRunFile.h"
#include "ui/performance/TimeSlipHtml.h"

namespace {

// Fills a slip with a different number in each measurement, so that a page or file which mixes up
// two fields fails the comparison. The steps are multiples of 1/8, which a double holds exactly,
// so the values survive comparison with EXPECT_EQ and print without rounding at three decimals.
TimeSlipData SampleSlip() {
  TimeSlipData slip;
  slip.time_slip_time = 1700000000;  // Tuesday, 14 November 2023, 22:13:20 UTC
  double value = 1.0;
  // The step is added before the value is stored, so the table's first field gets 2.125, the
  // second 3.250 and the seventeenth 20.125. The expected pages below follow from the table's
  // order, so reordering kTimeSlipFields changes their numbers.
  for (const TimeSlipField& field : kTimeSlipFields) slip.*field.value = (value += 1.125);
  // Set after the loop, which would otherwise overwrite it. Exactly 0.5 is the lowest reaction
  // time shown without red, so the expected pages need no font tag.
  slip.reaction_time = 0.5;
  return slip;
}

// One line of the slip's table. The value goes in as markup, so a caller can pass a number already
// wrapped in a font tag.
std::string Row(const std::string& label, const std::string& value) {
  return "<tr><td align=left>" + label + "</td><td width=0 align=right>" + value + "</td></tr>";
}

// The whole page around the measurement rows. Only the background differs between print (white)
// and screen (grey). The date and time are fixed text for the sample's 1700000000 seconds in UTC,
// so a caller must set that time zone and use that time stamp.
std::string Expected(bool forPrint, const std::string& reaction, const std::string& rows) {
  return std::string("<html>") + (forPrint ? "<body bgcolor=#FFFFFF>" : "<body bgcolor=#808080>") +
         "<pre><table width=100% height=100%><tr valign=center align=center><td valign=center align=center>"
         "<table bgcolor=#000000 cellpadding=0 width=350><tr><td><table bgcolor=#FFFFFF width=100%><tr><td>"
         "<table bgcolor=#FFFFFF width=100%><tr><td></td><td><tr><td><center><br><br><br>"
         "<img src=\"memory:drag_strip_logo.png\"><br><br></center></td></tr>"
         "<table bgcolor=#FFFFFF width=100% cellspacing=0 cellpadding=0><tr><td colspan=2>"
         "<center><font size=+2 color=#0000FF><b><br><br><br>Vexdral Drag Strip<br><br></b></font></center></td></tr>"
         "<tr><td colspan=2><center><font size=+1 color=#000000><b>Time Slip</b></font></center></td></tr>"
         "<tr><td colspan=2><center>Tuesday, November 14, 2023</center></td></tr>"
         "<tr><td colspan=2><center>10:13:20 PM<br><br></center></td></tr>" +
         Row("Reaction Time ...................", reaction) + rows +
         "<tr><td colspan=2><center><br><br><br></center></td></tr>"
         "</table></td><td></td></tr></table></td></tr></table></td></tr></table></td></tr></table></pre></body></html>";
}

TEST(TimeSlipHtmlTest, EnglishAndMetricPagesAsWritten) {
  const TimeZone utc("UTC");  // the slip's date is local time
  const TimeSlipData slip = SampleSlip();
  // The rows stand in page order, not in table order: the 330' time (5.500) is printed before 0 to
  // 60 MPH (4.375), although its field comes later in kTimeSlipFields.
  const std::string english = Row("60' Time ........................", "3.250 sec") +
                              Row("330' Time .......................", "5.500 sec") +
                              Row("0 to 60 MPH .....................", "4.375 sec") +
                              Row("1/8 Mile ET .....................", "6.625 sec") +
                              Row("1/8 Mile Speed ..................", "7.750 mph") +
                              Row("1000' Time ......................", "8.875 sec") +
                              Row("1/4 Mile ET .....................", "10.000 sec") +
                              Row("1/4 Mile Speed ..................", "11.125 mph");
  // The metric page shows fields of its own and converts nothing: 20m reads 12.250 while 60' reads
  // 3.250, two unrelated numbers in the sample.
  const std::string metric = Row("20m Time ........................", "12.250 sec") +
                             Row("100m Time .......................", "14.500 sec") +
                             Row("0 to 100 KMH ....................", "13.375 sec") +
                             Row("200m ET .........................", "15.625 sec") +
                             Row("200m Speed ......................", "16.750 kmh") +
                             Row("300m Time .......................", "17.875 sec") +
                             Row("400m ET .........................", "19.000 sec") +
                             Row("400m Speed ......................", "20.125 kmh");
  // The whole page is compared, so a change to a single tag, space or dot in the builder has to be
  // made in Expected or Row too.
  EXPECT_EQ(BuildTimeSlipHtml(slip, false, false).utf8_string(), Expected(false, "0.500 sec", english));
  EXPECT_EQ(BuildTimeSlipHtml(slip, true, true).utf8_string(), Expected(true, "0.500 sec", metric));
}

TEST(TimeSlipHtmlTest, ReactionBelowHalfASecondIsRed) {
  // The limit is strict: 0.5 stays plain and 0.499 turns red. Zero and a negative time, a start
  // before the signal, are red as well.
  const struct {
    double reaction;
    bool red;
  } cases[] = {{0.5, false}, {0.499, true}, {0.0, true}, {-0.1, true}, {1.25, false}};
  for (const auto& c : cases) {
    TimeSlipData slip;
    slip.reaction_time = c.reaction;
    const std::string html = BuildTimeSlipHtml(slip, false, false).utf8_string();
    char value[32];
    std::snprintf(value, sizeof value, "%.3f sec", c.reaction);
    const std::string shown = c.red ? std::string("<font color=#FF0000>") + value + "</font>" : value;
    // The search is for the complete row. A plain value wrongly wrapped in a font tag is therefore
    // not found, nor is a red one without it.
    EXPECT_NE(html.find(Row("Reaction Time ...................", shown)), std::string::npos) << c.reaction;
  }
}

// Gives each test a new folder under /tmp and removes it with its contents afterwards, so a file
// left by one test cannot affect another.
class RunFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/drg-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return folder_ + "/" + name; }
  // The stream is a temporary that closes at the end of the statement, so the text is on file
  // before the caller loads it. An existing file is truncated first.
  void WriteText(const std::string& path, const std::string& text) const { std::ofstream(path) << text; }
  std::string ReadBytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string folder_;
};

// Compares the doubles exactly, without a tolerance, so a run file has to keep enough digits to
// restore the same value. The time stamp is checked by itself because it is not reached through
// kTimeSlipFields.
void ExpectSameSlip(const TimeSlipData& read, const TimeSlipData& written) {
  EXPECT_EQ(read.time_slip_time, written.time_slip_time);
  for (const TimeSlipField& field : kTimeSlipFields) EXPECT_EQ(read.*field.value, written.*field.value) << field.key;
}

TEST_F(RunFileTest, RoundTripEncodedAndPlain) {
  TimeSlipData slip = SampleSlip();
  // Unlike the sample's eighths, this number has no exact binary form, so it shows whether the
  // writer keeps enough decimals.
  slip.quarter_mile_speed = 134.123456;
  const std::string encoded = Path("run.drg");
  ASSERT_TRUE(SaveDragStripRunFile(encoded.c_str(), slip));
  EXPECT_EQ(ReadBytes(encoded).find("time_slip_data"), std::string::npos) << "stored encoded, not as text";
  TimeSlipData read;
  ASSERT_EQ(LoadDragStripRunFile(encoded.c_str(), read), DragStripRunFileResult::Ok);
  ExpectSameSlip(read, slip);

  // The plain form is saved from the same document through the XML functions. The test owns the
  // document and frees it once it is saved.
  YTinyXmlDocument* document = WriteDragStripRunDocument(slip);
  const std::string plain = Path("plain.drg");
  ASSERT_EQ(YXmlSaveFile(plain.c_str(), document, YXML_SAVE_PLAIN), 1);
  YXmlFreeDocument(document);
  const std::string text = ReadBytes(plain);
  EXPECT_NE(text.find("<pyroltj2534_drag_strip_run>"), std::string::npos) << text;
  // Checks the order of the elements. A missing time stamp fails too, since find then returns
  // npos, the largest value.
  EXPECT_LT(text.find("<time_slip_time>1700000000</time_slip_time>"), text.find("<reaction_time>"));
  TimeSlipData readPlain;
  // The loader is not told which form it gets; the same call reads the encoded and the plain file.
  ASSERT_EQ(LoadDragStripRunFile(plain.c_str(), readPlain), DragStripRunFileResult::Ok);
  ExpectSameSlip(readPlain, slip);
}

TEST_F(RunFileTest, RootsAndMissingValues) {
  // Invalid is for XML that parses but has another root or no time_slip_data. Unreadable is for
  // text that is not XML and, at the end of the test, for an absent file.
  const struct {
    const char* what;
    std::string text;
    DragStripRunFileResult result;
  } cases[] = {
      {"capital root",
       "<PYROLTJ2534_DRAG_STRIP_RUN><time_slip_data><quarter_mile_time>12.5</quarter_mile_time>"
       "<time_slip_time>42</time_slip_time></time_slip_data></PYROLTJ2534_DRAG_STRIP_RUN>",
       DragStripRunFileResult::Ok},
      {"a speed too large for a number",
       "<pyroltj2534_drag_strip_run><time_slip_data><quarter_mile_time>12.5</quarter_mile_time>"
       "<quarter_mile_speed>2e400</quarter_mile_speed><time_slip_time>42</time_slip_time></time_slip_data>"
       "</pyroltj2534_drag_strip_run>",
       DragStripRunFileResult::Ok},
      {"a dyno pull", "<pyroltj2534_dyno_pull><time_slip_data/></pyroltj2534_dyno_pull>",
       DragStripRunFileResult::Invalid},
      {"no slip", "<pyroltj2534_drag_strip_run><other/></pyroltj2534_drag_strip_run>",
       DragStripRunFileResult::Invalid},
      {"not XML", "drag", DragStripRunFileResult::Unreadable},
  };
  for (const auto& c : cases) {
    const std::string path = Path("case.drg");
    WriteText(path, c.text);
    // Starts from a filled slip, so a speed of 0 afterwards was set by the loader, and a refused
    // file can be seen to leave the old values alone.
    TimeSlipData slip = SampleSlip();
    EXPECT_EQ(LoadDragStripRunFile(path.c_str(), slip), c.result) << c.what;
    if (c.result == DragStripRunFileResult::Ok) {
      EXPECT_EQ(slip.quarter_mile_time, 12.5);
      EXPECT_EQ(slip.time_slip_time, 42u);
      // The first case has no speed element; in the second, 2e400 exceeds the range of a double,
      // about 1.8e308. Both replace the sample's 11.125 with 0.
      EXPECT_EQ(slip.quarter_mile_speed, 0) << c.what << ": reads as 0";
      EXPECT_NE(BuildTimeSlipHtml(slip, false, false).Find(Row("1/4 Mile Speed ..................", "0.000 mph")),
                wxNOT_FOUND);
    } else {
      ExpectSameSlip(slip, SampleSlip());
    }
  }
  TimeSlipData slip;
  EXPECT_EQ(LoadDragStripRunFile(Path("absent.drg").c_str(), slip), DragStripRunFileResult::Unreadable);
}

// A run file past its bound is refused as too large, plain or as a small
// compressed file, and the slip stays as it was.
TEST_F(RunFileTest, ARunPastItsBoundIsTooLarge) {
  const uint64_t bound = YFileDecodedBound(YFileKind::DragStripRun);
  for (bool encoded : {false, true}) {
    const std::string path = Path("large.drg");
    // The document has the right root, so its size is what gets it refused. The bound applies to
    // the decoded size, which is why the small compressed file fails as well.
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, bound + 1, encoded, "pyroltj2534_drag_strip_run"));
    TimeSlipData slip = SampleSlip();
    EXPECT_EQ(LoadDragStripRunFile(path.c_str(), slip), DragStripRunFileResult::TooLarge) << encoded;
    ExpectSameSlip(slip, SampleSlip());
  }
}

// When the disk takes no more (the process's file-size limit, which binds
// root as well), the save fails and the old run stays as it was.
TEST_F(RunFileTest, FailedSaveKeepsTheOldFile) {
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns an error that the save can report.
  YIgnoreFileSizeSignal();
  const std::string path = Path("kept.drg");
  ASSERT_TRUE(SaveDragStripRunFile(path.c_str(), SampleSlip()));
  const std::string before = ReadBytes(path);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit is restored, so that the test's own output
  // is not held to 16 bytes. The slip saved here is a default one, so its content differs from the
  // old file's.
  const bool written = SaveDragStripRunFile(path.c_str(), TimeSlipData());
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << "no temporary file left";
}

}  // namespace
