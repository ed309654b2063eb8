// The .dyn pull file: what is saved loads back the same, encoded or as
// plain XML; the root's letter case, a wrong root and an unreadable file.
#include "ui/performance/DynoPullFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/YFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "tests/support/SizedDocument.h"

namespace {

// Passed to each save and load. The XML literals further down spell the same root out by hand, so
// changing it here means changing them too.
const char* kRoot = "pyroltj2534_dyno_pull";

// The process id keeps test runs at the same time from sharing files. The name may hold slashes,
// but no folder is made for it.
std::string TempPath(const std::string& name) {
  return testing::TempDir() + "dyno_" + std::to_string(::getpid()) + "_" + name;
}

// Builds the same data on each call, so a test can hand one copy to the code under test and
// compare it with a fresh Pull() to show nothing changed.
DynoPullFileData Pull() {
  DynoPullFileData data;
  for (uint32_t i = 0; i < 3; ++i) {
    PidValue value;
    value.uniqueId = "SAE.VSS";
    value.valueType = PID_VALUE_TYPE_NUMBER;
    value.englishValue = 20.5 + i;
    // For the first sample 20.5 * 1.609344 = 32.991552, which fits six decimals. The text fields
    // stay "20.5" and "33" for all three samples, as they are stored apart from the numbers.
    value.metricValue = (20.5 + i) * 1.609344;
    value.englishText = "20.5";
    value.metricText = "33";
    value.timeStamp = 1000 + 50 * i;
    data.samples.Add(value);
  }
  // Filled by position, so the order must match the fields of the specs. The values agree with
  // each other: 2 * 225 * 0.45 / 25.4 + 17 gives 24.972.
  data.specs = {1700000000, 1, "225", "45", "17", "24.972", "3.0", "3307"};
  return data;
}

void ExpectSame(const DynoPullFileData& a, const DynoPullFileData& b) {
  // Stops here when the counts differ, since the loop indexes both lists by the count of a. It
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(a.samples.GetCount(), b.samples.GetCount());
  for (uint32_t i = 0; i < a.samples.GetCount(); ++i) {
    const PidValue& x = a.samples.GetAt(i);
    const PidValue& y = b.samples.GetAt(i);
    EXPECT_STREQ(x.uniqueId.c_str(), y.uniqueId.c_str());
    EXPECT_EQ(x.valueType, y.valueType);
    // Text with six decimals is off by at most half of the last place, which is 5e-7.
    EXPECT_NEAR(x.englishValue, y.englishValue, 5e-7);  // six decimals
    EXPECT_NEAR(x.metricValue, y.metricValue, 5e-7);
    EXPECT_STREQ(x.englishText.c_str(), y.englishText.c_str());
    EXPECT_STREQ(x.metricText.c_str(), y.metricText.c_str());
    EXPECT_EQ(x.timeStamp, y.timeStamp);
  }
  EXPECT_EQ(a.hasSpecs, b.hasSpecs);
  EXPECT_EQ(a.specs.dynoTime, b.specs.dynoTime);
  EXPECT_EQ(a.specs.unitSystem, b.specs.unitSystem);
  EXPECT_EQ(a.specs.tireWidth, b.specs.tireWidth);
  EXPECT_EQ(a.specs.tireRatio, b.specs.tireRatio);
  EXPECT_EQ(a.specs.rimDiameter, b.specs.rimDiameter);
  EXPECT_EQ(a.specs.tireDiameter, b.specs.tireDiameter);
  EXPECT_EQ(a.specs.finalDriveRatio, b.specs.finalDriveRatio);
  EXPECT_EQ(a.specs.vehicleMassPounds, b.specs.vehicleMassPounds);
}

TEST(DynoPullFileTest, RoundTripEncodedAndPlain) {
  const DynoPullFileData saved = Pull();
  const std::string path = TempPath("pull.dyn");
  ASSERT_TRUE(SaveDynoPullFile(path, saved, kRoot));
  std::ifstream encoded(path, std::ios::binary);
  // Starts as zero bytes, so a file shorter than four bytes fails the comparison below.
  std::string head(4, '\0');
  encoded.read(&head[0], 4);
  EXPECT_EQ(head, "QMKF");
  DynoPullFileData loaded;
  ASSERT_EQ(LoadDynoPullFile(path, kRoot, loaded), DynoPullLoadResult::Loaded);
  ExpectSame(saved, loaded);

  // The same data again as plain XML. The loader is not told which form it gets, so it has to find
  // that out from the file.
  YTinyXmlDocument* document = WriteDynoPullDocument(saved, kRoot);
  const std::string plainPath = TempPath("plain.dyn");
  ASSERT_EQ(YXmlSaveFile(plainPath.c_str(), document, YXML_SAVE_PLAIN), 1);
  // The caller owns the document and frees it once it is written; the load below works from the
  // file alone.
  YXmlFreeDocument(document);
  DynoPullFileData plain;
  ASSERT_EQ(LoadDynoPullFile(plainPath, kRoot, plain), DynoPullLoadResult::Loaded);
  ExpectSame(saved, plain);
  std::remove(path.c_str());
  std::remove(plainPath.c_str());
}

TEST(DynoPullFileTest, ElementsInTheirOrder) {
  YTinyXmlDocument* document = WriteDynoPullDocument(Pull(), kRoot);
  YString text;
  ASSERT_EQ(YXmlSaveString(text, document), 1);
  YXmlFreeDocument(document);
  const std::string xml = text.c_str();
  size_t at = 0;
  for (const char* name : {"<pyroltj2534_dyno_pull>", "<dyno_data_samples>", "<dyno_data_sample_item>", "<unique_id>",
                           "<pid_value_type>", "<english_value>", "<metric_value>", "<english_value_string>",
                           "<metric_value_string>", "<time_stamp>", "<dyno_user_specs>", "<dyno_time>",
                           "<unit_system>", "<tire_width>", "<tire_ratio>", "<rim_diameter>", "<tire_diameter>",
                           "<final_drive_ratio>", "<vehicle_mass_pounds>"}) {
    // Each search starts at the previous match, so a name that occurs only earlier is not found.
    // The closing bracket in the names keeps "<english_value>" from matching
    // "<english_value_string>". With three samples, the first one is matched.
    const size_t found = xml.find(name, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
  EXPECT_NE(xml.find("<english_value>20.500000</english_value>"), std::string::npos) << xml;
}

struct ReadCase {
  const char* name;
  const char* xml;
  DynoPullLoadResult result;
};

TEST(DynoPullFileTest, ReadsWhatItCanAndRefusesOtherRoots) {
  const ReadCase cases[] = {
      {"capital root", "<PYROLTJ2534_Dyno_Pull><dyno_user_specs><unit_system>1</unit_system></dyno_user_specs>"
                       "</PYROLTJ2534_Dyno_Pull>",
       DynoPullLoadResult::Loaded},
      {"wrong root", "<qmk_log_file/>", DynoPullLoadResult::WrongRoot},
      {"no root", "<?xml version=\"1.0\"?>", DynoPullLoadResult::WrongRoot},
  };
  for (const ReadCase& c : cases) {
    YTinyXmlDocument* document = YXmlLoadString(c.xml);
    // Starts out filled, so a refused read that cleared or half filled the data would show in the
    // comparison below.
    DynoPullFileData data = Pull();
    EXPECT_EQ(ReadDynoPullDocument(document, kRoot, data), c.result) << c.name;
    if (c.result != DynoPullLoadResult::Loaded) ExpectSame(data, Pull());
    // The parser may give no document for text without a root. The reader is called with that
    // result all the same, and only the free is skipped.
    if (document) YXmlFreeDocument(document);
  }
}

TEST(DynoPullFileTest, MissingPartsReadEmpty) {
  YTinyXmlDocument* document = YXmlLoadString(
      "<pyroltj2534_dyno_pull><dyno_data_samples><anything><time_stamp>x</time_stamp></anything>"
      "<dyno_data_sample_item><english_value>3.5</english_value></dyno_data_sample_item></dyno_data_samples>"
      "</pyroltj2534_dyno_pull>");
  // Starting from a full pull shows that a load replaces the old content: three samples become
  // two, and the tire width "225" becomes empty.
  DynoPullFileData data = Pull();
  ASSERT_EQ(ReadDynoPullDocument(document, kRoot, data), DynoPullLoadResult::Loaded);
  YXmlFreeDocument(document);
  ASSERT_EQ(data.samples.GetCount(), 2u);
  // The first sample's element is called "anything" and still counts as a sample; its time "x" is
  // not a number and reads 0.
  EXPECT_EQ(data.samples.GetAt(0).timeStamp, 0u);
  EXPECT_DOUBLE_EQ(data.samples.GetAt(1).englishValue, 3.5);
  EXPECT_STREQ(data.samples.GetAt(1).uniqueId.c_str(), "");
  EXPECT_FALSE(data.hasSpecs);
  EXPECT_EQ(data.specs.tireWidth, "");
  EXPECT_EQ(data.specs.dynoTime, 0u);

  // A speed that overflows reads 0, so what is written again reads the same.
  document = YXmlLoadString(
      "<pyroltj2534_dyno_pull><dyno_data_samples><dyno_data_sample_item><english_value>27E962000</english_value>"
      "<metric_value>-1e999</metric_value></dyno_data_sample_item></dyno_data_samples></pyroltj2534_dyno_pull>");
  ASSERT_EQ(ReadDynoPullDocument(document, kRoot, data), DynoPullLoadResult::Loaded);
  YXmlFreeDocument(document);
  // The two samples of the previous read are gone, so reading again does not append.
  ASSERT_EQ(data.samples.GetCount(), 1u);
  EXPECT_EQ(data.samples.GetAt(0).englishValue, 0.0);
  EXPECT_EQ(data.samples.GetAt(0).metricValue, 0.0);

  // A unit system other than 0 or 1 reads English.
  document = YXmlLoadString(
      "<pyroltj2534_dyno_pull><dyno_user_specs><unit_system>7</unit_system></dyno_user_specs></pyroltj2534_dyno_pull>");
  ASSERT_EQ(ReadDynoPullDocument(document, kRoot, data), DynoPullLoadResult::Loaded);
  YXmlFreeDocument(document);
  EXPECT_EQ(data.specs.unitSystem, 0u);
}

TEST(DynoPullFileTest, UnreadableFileLeavesDataAlone) {
  DynoPullFileData data = Pull();
  EXPECT_EQ(LoadDynoPullFile(TempPath("missing.dyn"), kRoot, data), DynoPullLoadResult::Unreadable);
  const std::string path = TempPath("garbage.dyn");
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // load opens the file.
  std::ofstream(path) << "not xml at all <";
  EXPECT_EQ(LoadDynoPullFile(path, kRoot, data), DynoPullLoadResult::Unreadable);
  ExpectSame(data, Pull());
  std::remove(path.c_str());
  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(SaveDynoPullFile(TempPath("no/such/folder/pull.dyn"), data, kRoot));
}

// A pull past its bound is refused as too large, plain or as a small
// compressed file, and the data stays as it was; and a pull that would be
// refused so is not saved (the file there stays, "File too large" being the
// reason of the failed save).
TEST(DynoPullFileTest, APullPastItsBoundIsTooLarge) {
  const uint64_t bound = YFileDecodedBound(YFileKind::DynoPull);
  const std::string path = TempPath("large.dyn");
  for (bool encoded : {false, true}) {
    // One past the bound is the smallest size that must be refused. Taking the bound from the
    // function keeps the test right when the limit changes.
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, bound + 1, encoded, kRoot));
    DynoPullFileData data = Pull();
    EXPECT_EQ(LoadDynoPullFile(path, kRoot, data), DynoPullLoadResult::TooLarge) << encoded;
    ExpectSame(data, Pull());
  }
  // Replaces the large document of the loop with a short text, by which the refused save can be
  // seen to leave the file alone.
  std::ofstream(path) << "earlier";
  DynoPullFileData large = Pull();
  // This one text is as long as the whole bound, so with the tags around it the document is sure
  // to exceed it.
  large.samples.GetAt(0).englishText = std::string(bound, '1').c_str();
  EXPECT_FALSE(SaveDynoPullFile(path, large, kRoot));
  EXPECT_STREQ("File too large", YTakeWriteFailure().c_str());
  std::string kept;
  std::getline(std::ifstream(path), kept);
  EXPECT_EQ("earlier", kept);
  std::remove(path.c_str());
}

}  // namespace
