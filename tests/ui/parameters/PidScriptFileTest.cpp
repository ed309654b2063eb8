// The script PID array and the .psf file on disk and in memory: every field
// returns as written in both forms, other XML is told apart from no XML,
// and a save that fails keeps the file that was there.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/YFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YFileStream.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YSaveTemporary.h"
#include "ui/parameters/PidScriptDefinitionArray.h"
#include "tests/support/SizedDocument.h"
#include "ui/parameters/PidScriptFile.h"

namespace {

// Builds the record most tests here write and compare. Its four numbers (2, -2, 3, 7) all differ
// and so do its texts, so two fields swapped on the way would show up in ExpectEqual.
PidScriptDefinition Sample() {
  PidScriptDefinition definition;
  definition.uniqueId = "SCRIPT.007";
  definition.name = "Ladedruck \xC3\xBC\xC3\xA4 \xE2\x82\xAC";
  definition.category = "SCRIPT";
  definition.manufacturer = "Vexdral";
  definition.englishUnits = "psi";
  definition.metricUnits = "kPa";
  definition.priority = 2;
  definition.englishPrecision = -2;
  definition.metricPrecision = 3;
  definition.executionOrder = 7;
  // The script holds what XML handling tends to damage: tabs, leading spaces, empty lines, a
  // trailing newline, and the characters <, >, & and quotes that need care in markup.
  definition.script = "function GetRequiredPids()\n{\n\tObdii.AddRequiredPid(\"SAE.RPM\");\n}\n\n"
                      "  var x = 1 < 2 && 3 > 2; // <tag> & \"quotes\"\n\nObdii.PidValue.English = x;\n";
  return definition;
}

// Uses EXPECT rather than ASSERT, so one run reports all the fields that differ. The texts are
// compared by content through c_str(), not by address.
void ExpectEqual(const PidScriptDefinition& expected, const PidScriptDefinition& actual) {
  EXPECT_STREQ(expected.uniqueId.c_str(), actual.uniqueId.c_str());
  EXPECT_STREQ(expected.name.c_str(), actual.name.c_str());
  EXPECT_STREQ(expected.category.c_str(), actual.category.c_str());
  EXPECT_STREQ(expected.manufacturer.c_str(), actual.manufacturer.c_str());
  EXPECT_STREQ(expected.englishUnits.c_str(), actual.englishUnits.c_str());
  EXPECT_STREQ(expected.metricUnits.c_str(), actual.metricUnits.c_str());
  EXPECT_EQ(expected.priority, actual.priority);
  EXPECT_EQ(expected.englishPrecision, actual.englishPrecision);
  EXPECT_EQ(expected.metricPrecision, actual.metricPrecision);
  EXPECT_EQ(expected.executionOrder, actual.executionOrder);
  EXPECT_STREQ(expected.script.c_str(), actual.script.c_str());
}

class PidScriptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal. If it fails, the ASSERT leaves SetUp and the test body does not
    // run.
    char folder[] = "/tmp/psf-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override { std::system(("rm -rf " + m_folder).c_str()); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder + "/" + name;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps newlines as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Returns an empty string for a missing file as well as for an empty one, so a comparison with
  // "old" fails in both cases.
  static std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  std::string m_folder;
};

TEST(PidScriptDefinitionArrayTest, AddsCopiesAndRemovesRangesInPlace) {
  PidScriptDefinitionArray scripts;
  // A count of 0 adds nothing.
  scripts.Add(Sample(), 0);
  EXPECT_TRUE(scripts.IsEmpty());
  PidScriptDefinition first = Sample();
  first.uniqueId = "A";
  scripts.Add(first);
  // Adds three copies after "A", which makes 1 + 3 = 4 records at indexes 0 to 3.
  scripts.Add(Sample(), 3);
  ASSERT_EQ(4u, scripts.GetCount());
  const PidScriptDefinition* kept = &scripts[0];
  first.uniqueId = "changed";
  EXPECT_STREQ("A", scripts[0].uniqueId.c_str()) << "the array holds copies";
  scripts[3].uniqueId = "last";
  // Index 4 is one past the last record, so this call must change nothing. The next one takes out
  // indexes 1 and 2, leaving "A" and "last"; had this call removed a record, the count of 2 below
  // would not hold.
  scripts.RemoveAt(4);
  scripts.RemoveAt(1, 2);
  ASSERT_EQ(2u, scripts.GetCount());
  EXPECT_EQ(kept, &scripts[0]) << "records stay where they are";
  EXPECT_STREQ("last", scripts[1].uniqueId.c_str());
  // The count is cut to what is there: from index 1 only one record remains, so asking for 100
  // removes one.
  scripts.RemoveAt(1, 100);
  EXPECT_EQ(1u, scripts.GetCount());
  scripts.Clear();
  EXPECT_TRUE(scripts.IsEmpty());
}

TEST_F(PidScriptFileTest, EveryFieldReturnsFromAFileAndAStream) {
  // The second record takes the numbers to the ends of the 32-bit range and has an empty name,
  // which must come back empty and not as a failure.
  PidScriptDefinition extremes = Sample();
  extremes.priority = INT32_MIN;
  extremes.englishPrecision = INT32_MAX;
  extremes.metricPrecision = -1;
  extremes.executionOrder = 0;
  extremes.name = "";
  // Both rounds use the same path, so the second save also replaces an existing file.
  for (const PidScriptDefinition& written : {Sample(), extremes}) {
    const std::string path = m_folder + "/script.psf";
    ASSERT_TRUE(WritePidScriptFile(path.c_str(), written));
    EXPECT_NE('<', Bytes(path).at(0)) << "saved as an encoded stream";
    PidScriptDefinition read;
    ASSERT_EQ(PidScriptFileResult::Ok, ReadPidScriptFile(path.c_str(), read));
    ExpectEqual(written, read);

    YMemoryStream stream;
    ASSERT_EQ(YSTATUS_SUCCESS, stream.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE,
                                           YSTREAM_CREATE_ALWAYS));
    ASSERT_TRUE(WritePidScriptStream(&stream, written));
    // One stream serves for writing and reading, so it has to go back to its start before the
    // read.
    ASSERT_EQ(YSTATUS_SUCCESS, stream.Seek(0, YSTREAM_SEEK_START));
    PidScriptDefinition fromStream;
    ASSERT_EQ(PidScriptFileResult::Ok, ReadPidScriptStream(&stream, fromStream));
    ExpectEqual(written, fromStream);
  }
}

TEST_F(PidScriptFileTest, PlainXmlUnderAnyRootImportsWithAbsentFieldsEmpty) {
  // The element sits directly below a root of another name. 4294967295 is 2^32 - 1, whose 32 bits
  // read as a signed number are -1, the precision expected below.
  const std::string path = Write("plain.psf",
                                 "<?xml version=\"1.0\"?>\n<some_other_root><pid_script_file>"
                                 "<unique_id>SCRIPT.042</unique_id><english_precision>4294967295</english_precision>"
                                 "<pid_script>var a = 1;\nvar b = 2;\n</pid_script>"
                                 "</pid_script_file></some_other_root>");
  // The record starts out filled, so the comparison with a nearly empty one proves that a
  // successful read clears the fields the file lacks instead of keeping their old values.
  PidScriptDefinition read = Sample();
  ASSERT_EQ(PidScriptFileResult::Ok, ReadPidScriptFile(path.c_str(), read));
  PidScriptDefinition expected;
  expected.uniqueId = "SCRIPT.042";
  expected.englishPrecision = -1;
  expected.script = "var a = 1;\nvar b = 2;\n";
  ExpectEqual(expected, read);
  EXPECT_EQ(0, read.priority) << "no priority element reads as 0";
}

TEST_F(PidScriptFileTest, OtherXmlIsInvalidAndNoXmlFailsToLoadLeavingTheRecord) {
  // The first two documents are well formed but have no pid_script_file directly below the root:
  // one lacks it, the other has it a level too deep. The last has the element in the right place
  // but is cut off, so it must fail as a whole and not hand over the name already seen.
  const struct {
    const char* name;
    std::string bytes;
    PidScriptFileResult result;
  } cases[] = {
      {"other.xml", "<configuration><pid_script/></configuration>", PidScriptFileResult::Invalid},
      {"nested.xml", "<root><outer><pid_script_file/></outer></root>", PidScriptFileResult::Invalid},
      {"text.txt", "function GetRequiredPids() {}", PidScriptFileResult::LoadFailed},
      {"empty.psf", "", PidScriptFileResult::LoadFailed},
      {"cut.xml", "<root><pid_script_file><name>x</name>", PidScriptFileResult::LoadFailed},
  };
  for (const auto& c : cases) {
    PidScriptDefinition record = Sample();
    EXPECT_EQ(c.result, ReadPidScriptFile(Write(c.name, c.bytes).c_str(), record)) << c.name;
    ExpectEqual(Sample(), record);
  }
  PidScriptDefinition record = Sample();
  EXPECT_EQ(PidScriptFileResult::LoadFailed, ReadPidScriptFile((m_folder + "/missing.psf").c_str(), record));
  ExpectEqual(Sample(), record);
}

// A script file past its bound is too large, as a file (plain or a small
// compressed one) and as a stream, and the record stays as it was.
TEST_F(PidScriptFileTest, AFilePastItsBoundIsTooLargeLeavingTheRecord) {
  // The documents below are bound + 1 long, just one past the limit.
  const uint64_t bound = YFileDecodedBound(YFileKind::PidScript);
  const std::string path = m_folder + "/large.psf";
  for (bool encoded : {false, true}) {
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, bound + 1, encoded, kPidScriptFileRoot));
    PidScriptDefinition record = Sample();
    EXPECT_EQ(PidScriptFileResult::TooLarge, ReadPidScriptFile(path.c_str(), record)) << encoded;
    YFileStream stream;
    // The stream gets its own handle on the same file. The record is the one the file read has
    // just refused to fill, so the single comparison below covers both reads.
    ASSERT_EQ(YSTATUS_SUCCESS, stream.Open(path.c_str(), YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING));
    EXPECT_EQ(PidScriptFileResult::TooLarge, ReadPidScriptStream(&stream, record)) << encoded;
    ExpectEqual(Sample(), record);
  }
}

// The writer refuses what the reader refuses: a definition too large for a
// script file is not written, to a file (the old one stays, "File too
// large" being the reason) or to a stream; and a file whose definition
// would print past the bound (each quote of its script prints as
// "&quot;") is refused as too large, however small the file, so that no
// definition is read that could not be written again.
TEST_F(PidScriptFileTest, TheWriterAndTheReaderRefuseTheSame) {
  const uint64_t bound = GetPidScriptFileBound();
  PidScriptDefinition large = Sample();
  // The script alone uses up the whole bound, so the elements and other fields around it push the
  // document past it.
  large.script = std::string(bound, 'x').c_str();
  EXPECT_FALSE(PidScriptFitsFile(large));
  const std::string path = Write("kept.psf", "old");
  EXPECT_FALSE(WritePidScriptFile(path.c_str(), large));
  // Asked for straight after the failed save, before another write can give a different reason.
  EXPECT_STREQ("File too large", YTakeWriteFailure().c_str());
  EXPECT_EQ("old", Bytes(path));
  YMemoryStream memory;
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  EXPECT_FALSE(WritePidScriptStream(&memory, large));

  // Half the bound leaves ample room for the other fields, and an x prints as a single byte. This
  // shows that the refusal above came from the size and not from the path or the record.
  large.script = std::string(bound / 2, 'x').c_str();
  EXPECT_TRUE(PidScriptFitsFile(large));
  EXPECT_TRUE(WritePidScriptFile(path.c_str(), large));

  // The file is only about a fifth of the bound, but a quote grows from one byte to the six of
  // "&quot;". With a bound of 1000, 200 quotes would print as 1200 bytes.
  const std::string quotes = Write("quotes.psf", "<r><pid_script_file><pid_script>" + std::string(bound / 5, '"') +
                                                     "</pid_script></pid_script_file></r>");
  PidScriptDefinition record = Sample();
  EXPECT_EQ(PidScriptFileResult::TooLarge, ReadPidScriptFile(quotes.c_str(), record));
  ExpectEqual(Sample(), record);
}

TEST_F(PidScriptFileTest, AFailedSaveKeepsTheOldFile) {
  const std::string path = Write("kept.psf", "old");
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write returns an error instead, which is the failure this test needs.
  YIgnoreFileSizeSignal();
  rlimit unlimited;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &unlimited));
  rlimit tiny = unlimited;
  // Only the soft limit goes down. The hard limit stays as it was, so the process may raise the
  // soft one again without special rights.
  tiny.rlim_cur = 10;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tiny));
  // The result is kept and the limit lifted before anything is checked, because the limit holds
  // for the whole process and would also hit a test report written to a file.
  const bool saved = WritePidScriptFile(path.c_str(), Sample());
  setrlimit(RLIMIT_FSIZE, &unlimited);
  EXPECT_FALSE(saved);
  EXPECT_EQ("old", Bytes(path));
  // A save into a folder that does not exist must report failure too.
  EXPECT_FALSE(WritePidScriptFile((m_folder + "/no/such/folder.psf").c_str(), Sample()));
}

}  // namespace
