/*
 * Checks that logs in the older formats, binary versions 3 and 2 and XML, still load through
 * LogFileV4, and that the older writers produce what it accepts. Binary inputs are put together
 * field by field with LogBytes, so the layout under test does not depend on a writer; the XML
 * input is one literal document that helpers alter to build refusal cases. A typical test passes
 * bytes through ReadFromBytes into a fresh log and compares its getters and stored frames with the
 * input. The writer tests add the way back: record frames, WriteToBytes, then read the result with
 * LogFileV4.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "LogTestSupport.h"
#include "engine/logfile/LogFileV4.h"
#include "foundation/YFileBounds.h"
#include "tests/support/SizedDocument.h"

namespace {

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(LogFileV3Test, HandWrittenFileReads) {
  // The chain spells out the version 3 layout in file order. A value is its tag, type, time stamp
  // and id; type 1 then carries two doubles and type 2 two strings, metric before English in both.
  // The bookmark flag of the second frame makes its note follow the frame record directly, and its
  // value count of 0 means that no PIDV comes between.
  const Bytes file = LogBytes()
                         .Header(3, 1, 5000)
                         .Counted("")
                         .Counted("VIN3")
                         .Counted("three")
                         .FrameBlock(2)
                         .Frame(0, 5000, 2)
                         .Tag("PIDV").U32(1).U32(0).Counted("SAE.RPM").F64(750.5).F64(751.5)
                         .Tag("PIDV").U32(2).U32(3).Counted("SAE.FUELSYS").Counted("Offen").Counted("Open")
                         .Frame(LOG_FRAME_BOOKMARK | LOG_FRAME_PAUSE, 5100, 0)
                         .Counted("mark")
                         .ExtraBlock(1)
                         .Extra("weight", "3500")
                         .Trailer()
                         .Get();
  LogFileV4 log;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, file));
  EXPECT_EQ(5000u, log.GetStartTime());
  EXPECT_STREQ("VIN3", log.GetVin());
  EXPECT_STREQ("three", log.GetComment());
  ASSERT_EQ(2u, log.GetFrameCount());
  // ReadFrame hands over a frame that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<LogFrame> first(log.GetFrameStore().ReadFrame(0));
  ASSERT_EQ(2u, first->GetValueCount());
  EXPECT_STREQ("SAE.RPM", first->ValueAt(0)->uniqueId);
  // A version 3 value has no field for dataId, so it must come back as an empty string and not as
  // null.
  EXPECT_STREQ("", first->ValueAt(0)->dataId);
  EXPECT_EQ(750.5, first->ValueAt(0)->metricValue);
  EXPECT_EQ(751.5, first->ValueAt(0)->englishValue);
  EXPECT_EQ(2u, first->ValueAt(1)->valueType);
  EXPECT_EQ(3u, first->ValueAt(1)->timeStamp);
  EXPECT_STREQ("Offen", first->ValueAt(1)->metricText);
  EXPECT_STREQ("Open", first->ValueAt(1)->englishText);
  EXPECT_STREQ("mark", log.GetFrameStore().GetNote(1));
  EXPECT_STREQ("3500", log.GetExtraInfoString("weight"));
  // No PID descriptions in version 3.
  EXPECT_EQ(0u, log.GetPidInfoList().GetCount());
}

TEST(LogFileV3Test, WrongValueTagAndNewerVersion) {
  LogBytes damaged;
  damaged.Header(3, 1, 0).Counted("").Counted("").Counted("").FrameBlock(1).Frame(0, 0, 1);
  // Apart from the last letter of the tag the value is well formed, so the tag is what the error
  // code must report.
  damaged.Tag("PIDX").U32(1).U32(0).Counted("A").F64(1).F64(1).ExtraBlock(0).Trailer();
  LogFileV3 log;
  EXPECT_EQ(LOGFILE_ERROR_TAG, ReadFromBytes(log, damaged.Get()));

  // A header alone is enough here: LogFileV3 has to refuse major version 4 before it needs what
  // follows. The log is the one whose load has just failed, so it must still be usable.
  const Bytes v4 = LogBytes().Header(4, 0, 0).Get();
  EXPECT_EQ(LOGFILE_ERROR_VERSION, ReadFromBytes(log, v4));
}

TEST(LogFileV2Test, HandWrittenFileReads) {
  // Version 2 orders a value differently from version 3: the two numbers come before the id, and
  // both texts follow it even when they are empty. The second frame fills the two words after the
  // tag with arbitrary bits, and the load must still succeed.
  const Bytes file = LogBytes()
                         .Header(2, 0, 7000)
                         .Counted("")
                         .Counted("VIN2")
                         .Counted("")
                         .FrameBlock(2)
                         .Frame(0, 7000, 1)
                         .Tag("PIDV").U32(0).U32(0).F64(20.0).F64(68.0)
                         .Counted("SAE.IAT").Counted("20 C").Counted("68 F")
                         // A bookmark flag without a note: version 2 has none.
                         .Frame(LOG_FRAME_BOOKMARK, 7100, 1)
                         .Tag("PIDV").U32(0xDEAD).U32(0xBEEF).F64(21.0).F64(69.8)
                         .Counted("SAE.IAT").Counted("").Counted("")
                         .ExtraBlock(0)
                         .Trailer()
                         .Get();
  LogFileV4 log;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, file));
  ASSERT_EQ(2u, log.GetFrameCount());
  std::unique_ptr<LogFrame> first(log.GetFrameStore().ReadFrame(0));
  const PidValue& v = *first->ValueAt(0);
  // The word in the file is 0, so this 1 is not read from it: a version 2 value loads as type 1
  // with time stamp 0, even when it carries texts.
  EXPECT_EQ(1u, v.valueType);
  EXPECT_EQ(0u, v.timeStamp);
  EXPECT_EQ(20.0, v.metricValue);
  EXPECT_EQ(68.0, v.englishValue);
  EXPECT_STREQ("20 C", v.metricText);
  EXPECT_STREQ("68 F", v.englishText);
  EXPECT_EQ(LOG_FRAME_BOOKMARK, log.GetFrameStore().GetFlags(1));
  EXPECT_STREQ("", log.GetFrameStore().GetNote(1));
  // The current values are frame 0's.
  EXPECT_EQ(20.0, log.GetWorkingFrame()->ValueAt(0)->metricValue);
}

TEST(LogFileV2Test, OtherMajorVersionsAreRefused) {
  // LogFileV2 is tested directly, not through LogFileV4. That is why 3 is refused here although
  // LogFileV4 reads such logs.
  for (uint16_t major : {0, 1, 3}) {
    const Bytes header = LogBytes().Header(major, 0, 0).Get();
    LogFileV2 log;
    EXPECT_EQ(LOGFILE_ERROR_VERSION, ReadFromBytes(log, header)) << major;
  }
}

// The older writers produce what their readers (and the version 4 chain)
// accept.
template <typename Writer>
void ExpectOlderWriterRoundTrip(bool keepsNotes, bool keepsTypes) {
  // keepsNotes and keepsTypes tell what the format of Writer can store. Version 2 has room for
  // neither, so the note reads back empty, and the text value written with type 2 and time stamp 5
  // returns as type 1 with time stamp 0. All other checks hold for both versions.
  Writer writer;
  writer.SetStartTime(10);
  writer.SetVin("VIN");
  writer.BeginFrame(10);
  writer.AddFrameValue(NumberValue("SAE.RPM", 1000, 1000, 4));
  // The helper takes the English text first and the metric text second, the reverse of the order
  // in the binary files.
  writer.AddFrameValue(TextValue("SAE.FUELSYS", "Closed", "Geschlossen", 5));
  ASSERT_TRUE(writer.EndFrame());
  // Flags and note are set by frame index in the store, so this has to come after EndFrame has put
  // frame 0 there.
  writer.GetFrameStore().OrFlags(0, LOG_FRAME_BOOKMARK);
  writer.GetFrameStore().SetNote(0, "note");
  writer.AddExtraInfo("k", "v");
  Bytes bytes;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(writer, bytes));

  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes));
  EXPECT_STREQ("VIN", back.GetVin());
  EXPECT_EQ(10u, back.GetStartTime());
  EXPECT_STREQ(keepsNotes ? "note" : "", back.GetFrameStore().GetNote(0));
  std::unique_ptr<LogFrame> frame(back.GetFrameStore().ReadFrame(0));
  ASSERT_EQ(2u, frame->GetValueCount());
  EXPECT_EQ(1000, frame->ValueAt(0)->englishValue);
  EXPECT_STREQ("Closed", frame->ValueAt(1)->englishText);
  EXPECT_EQ(keepsTypes ? 2u : 1u, frame->ValueAt(1)->valueType);
  EXPECT_EQ(keepsTypes ? 5u : 0u, frame->ValueAt(1)->timeStamp);
  EXPECT_STREQ("v", back.GetExtraInfoString("k"));
}

TEST(LogFileOlderWritersTest, Version3) { ExpectOlderWriterRoundTrip<LogFileV3>(true, true); }
TEST(LogFileOlderWritersTest, Version2) { ExpectOlderWriterRoundTrip<LogFileV2>(false, false); }

// The root is in mixed case here while LogFileXml writes it in lower case; the reader has to take
// both. The unknown elements, the empty password attribute and the pause frame without values are
// test data too. Without and WithPassword search this text for exact strings, so an edit must keep
// the tags and the attribute they look for.
const char kXmlLog[] =
    "<?xml version=\"1.0\"?>\n"
    "<QMK_Log_File password=\"\" major_version=\"1\" minor_version=\"0\">\n"
    "  <vin>VINX</vin>\n"
    "  <comment>From XML</comment>\n"
    "  <extra_info><weight_pounds>3500</weight_pounds><driver>Ann</driver></extra_info>\n"
    "  <log_file_data>\n"
    "    <log_file_start_time>1700000000000</log_file_start_time>\n"
    "    <log_data_frame>\n"
    "      <pause_frame>no</pause_frame><frame_time>1700000000100</frame_time>\n"
    "      <parameter_value><pid>SAE.RPM</pid><metric_value>812.5</metric_value>\n"
    "        <english_value>812.25</english_value><metric_value_string></metric_value_string>\n"
    "        <english_value_string>idle</english_value_string></parameter_value>\n"
    "      <unknown_child>skipped</unknown_child>\n"
    "    </log_data_frame>\n"
    "    <not_a_frame/>\n"
    "    <log_data_frame><pause_frame>yes</pause_frame><frame_time>1700000000200</frame_time></log_data_frame>\n"
    "  </log_file_data>\n"
    "</QMK_Log_File>\n";

TEST(LogFileXmlTest, HandWrittenDocumentReads) {
  LogFileV4 log;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, TextBytes(kXmlLog)));
  EXPECT_STREQ("VINX", log.GetVin());
  EXPECT_STREQ("From XML", log.GetComment());
  EXPECT_EQ(1700000000000ull, log.GetStartTime());
  // Each child of extra_info becomes one entry, its element name as the name and its text as the
  // value, in document order; driver is therefore entry 1.
  ASSERT_EQ(2u, log.GetExtraInfoCount());
  EXPECT_STREQ("driver", log.GetExtraInfoName(1));
  EXPECT_STREQ("Ann", log.GetExtraInfoValue(1));
  // The not_a_frame element between the two frames is skipped, not counted.
  ASSERT_EQ(2u, log.GetFrameCount());
  std::unique_ptr<LogFrame> first(log.GetFrameStore().ReadFrame(0));
  ASSERT_EQ(1u, first->GetValueCount());
  const PidValue& v = *first->ValueAt(0);
  EXPECT_STREQ("SAE.RPM", v.uniqueId);
  EXPECT_EQ(812.5, v.metricValue);
  EXPECT_EQ(812.25, v.englishValue);
  EXPECT_STREQ("idle", v.englishText);
  // The document states no type, and the value gets type 1 although it also has the English text
  // "idle".
  EXPECT_EQ(1u, v.valueType);
  // Elapsed time counts from the start time of the log: 1700000000100 - 1700000000000 = 100.
  EXPECT_EQ(100u, log.GetFrameElapsedTime(0));
  EXPECT_TRUE(log.GetFrameStore().GetFlags(1) & LOG_FRAME_PAUSE);
}

// Its last frame (a pause frame) holds no value: the version 4 save must
// still describe SAE.RPM, and the saved log must save again.
TEST(LogFileXmlTest, LoadedLogSavesAsVersion4AgainAndAgain) {
  LogFileV4 log;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(log, TextBytes(kXmlLog)));
  Bytes once;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(log, once));
  LogFileV4 back;
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, once));
  ASSERT_EQ(2u, back.GetFrameCount());
  std::unique_ptr<LogFrame> first(back.GetFrameStore().ReadFrame(0));
  ASSERT_EQ(1u, first->GetValueCount());
  EXPECT_STREQ("SAE.RPM", first->ValueAt(0)->uniqueId);
  EXPECT_EQ(812.5, first->ValueAt(0)->metricValue);
  Bytes twice;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(back, twice));
  // Comparing the decoded bytes covers everything in the file, including fields that no getter
  // above looks at.
  EXPECT_EQ(Decode(once), Decode(twice));
}

// One row of the refusal table. A null password means that the caller gives none; what labels a
// failure and also supplies the test name.
struct XmlCase {
  const char* what;
  std::string document;
  const char* password;
  uint32_t expected;
};

class LogFileXmlRefusalTest : public ::testing::TestWithParam<XmlCase> {};

TEST_P(LogFileXmlRefusalTest, GivesItsCode) {
  const XmlCase& c = GetParam();
  LogFileV4 log;
  EXPECT_EQ(c.expected, ReadFromBytes(log, TextBytes(c.document), c.password)) << c.what;
}

// Renames the element instead of cutting it out, so the document stays well formed and the missing
// name is its one defect: "vin" turns <vin>VINX</vin> into <x_vin>VINX</x_vin>. The element must
// occur in kXmlLog without attributes, since the results of find are used unchecked.
std::string Without(const char* element) {
  std::string text = kXmlLog;
  const std::string open = std::string("<") + element + ">";
  const size_t at = text.find(open);
  text.replace(at, 1 + open.size() - 1, std::string("<x_") + element + ">");
  const std::string close = std::string("</") + element + ">";
  // Searched after the first replacement because that one lengthened the text by two characters
  // and moved everything behind it.
  const size_t end = text.find(close);
  text.replace(end, close.size(), std::string("</x_") + element + ">");
  return text;
}

std::string WithPassword(const char* password) {
  std::string text = kXmlLog;
  // 11 is the length of password="" with both quotes. The new password goes in unescaped, so it
  // must not hold a quote or other XML markup.
  text.replace(text.find("password=\"\""), 11, std::string("password=\"") + password + "\"");
  return text;
}

// A log that lacks one of its four required elements gets the same code as input that is not XML
// at all. The password rows show that giving none and giving one in the wrong case fail alike.
INSTANTIATE_TEST_SUITE_P(
    Table, LogFileXmlRefusalTest,
    ::testing::Values(XmlCase{"not XML", "QMKx but nothing else", nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"empty", "", nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"other root", "<other><vin/></other>", nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"no vin", Without("vin"), nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"no comment", Without("comment"), nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"no extra_info", Without("extra_info"), nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"no log_file_data", Without("log_file_data"), nullptr, LOGFILE_ERROR_NOT_A_LOG},
                      XmlCase{"clear password, none given", WithPassword("pw"), nullptr, LOGFILE_ERROR_PASSWORD},
                      XmlCase{"clear password, other case", WithPassword("pw"), "PW", LOGFILE_ERROR_PASSWORD},
                      XmlCase{"clear password given", WithPassword("pw"), "pw", LOGFILE_SUCCESS}),
    [](const ::testing::TestParamInfo<XmlCase>& info) {
      // Test names may hold only letters, digits and underscores and must be unique within the
      // suite. "clear password, other case" becomes clear_password__other_case, so two rows must
      // not differ in punctuation alone. The cast to uint8_t keeps negative char values away from
      // isalnum, where they are undefined.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(uint8_t(*p)) ? *p : '_';
      return name;
    });

// An XML log that decodes past its bound is refused as too large from a
// small compressed file, before anything of it is parsed; one at the bound
// gets as far as its content.
TEST(LogFileXmlTest, ALogDecodingPastItsBoundIsTooLarge) {
  // Taken from the function that sets the limit, so the two sizes below stay on either side of it
  // when it changes.
  const uint64_t bound = YFileDecodedBound(YFileKind::LogXml);
  // The process id keeps test processes that run at the same time from writing to the same file.
  const std::string path = testing::TempDir() + "log-bound-" + std::to_string(::getpid()) + ".xml";
  const struct {
    uint64_t size;
    uint32_t expected;
  } cases[] = {{bound + 1, LOGFILE_ERROR_TOO_LARGE}, {bound, LOGFILE_ERROR_NOT_A_LOG}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, c.size, true, "qmk_log_file"));
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Under 1 MiB as stored, so the refusal must come from the decoded size and not from the size
    // of the input.
    EXPECT_LT(file.size(), size_t(1) << 20) << "a small file";
    LogFileV4 log;
    EXPECT_EQ(c.expected, ReadFromBytes(log, file)) << c.size;
  }
  std::remove(path.c_str());
}

TEST(LogFileXmlTest, WriterRoundTripsThroughTheChainWithAHashedPassword) {
  LogFileXml writer;
  writer.SetStartTime(100);
  writer.SetComment("xml");
  writer.BeginFrame(150);
  writer.AddFrameValue(NumberValue("SAE.VSS", 55.5, 89.3));
  ASSERT_TRUE(writer.EndFrame());
  // The pause frame needs an EndFrame of its own to be stored; it becomes frame 1, which is
  // checked by its flag after reading.
  writer.MarkPauseFrame();
  ASSERT_TRUE(writer.EndFrame());
  writer.AddExtraInfo("a", "1");
  writer.AddExtraInfo("a", "2");  // one element per name: the later value wins
  Bytes bytes;
  ASSERT_EQ(LOGFILE_SUCCESS, WriteToBytes(writer, bytes, "pw"));
  // The output has to be decoded before it can be searched as text. A password stored in clear
  // would appear as an attribute value in quotes, which is the string looked for.
  const Bytes plain = Decode(bytes);
  const std::string text(plain.begin(), plain.end());
  EXPECT_NE(std::string::npos, text.find("<qmk_log_file"));
  EXPECT_EQ(std::string::npos, text.find("\"pw\""));

  LogFileV4 back;
  // The refused load and the successful one use the same object, so a wrong password must not
  // leave the log unusable.
  EXPECT_EQ(LOGFILE_ERROR_PASSWORD, ReadFromBytes(back, bytes));
  ASSERT_EQ(LOGFILE_SUCCESS, ReadFromBytes(back, bytes, "pw"));
  EXPECT_STREQ("xml", back.GetComment());
  EXPECT_EQ(100u, back.GetStartTime());
  ASSERT_EQ(2u, back.GetFrameCount());
  EXPECT_TRUE(back.GetFrameStore().GetFlags(1) & LOG_FRAME_PAUSE);
  std::unique_ptr<LogFrame> frame(back.GetFrameStore().ReadFrame(0));
  // The numbers pass through decimal text, so the comparison allows for rounding in the last
  // places. English is 55.5 and metric 89.3; two different numbers would reveal a swap.
  EXPECT_DOUBLE_EQ(55.5, frame->ValueAt(0)->englishValue);
  EXPECT_DOUBLE_EQ(89.3, frame->ValueAt(0)->metricValue);
  ASSERT_EQ(1u, back.GetExtraInfoCount());
  EXPECT_STREQ("2", back.GetExtraInfoValue(0));
}

}  // namespace
