// The settings file, kept in a scratch settings folder.
#include "foundation/YConfigFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "EncodedImage.h"
#include "StreamTestSupport.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YPugiXmlDocument.h"
#include "tests/support/SizedDocument.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;
using streamtest::ScopedEnv;
using streamtest::WriteFile;

// Each test gets its own settings folder: HOME and XDG_CONFIG_HOME both point into a scratch
// directory, so the files that YConfigFile opens and saves by bare name land under config/vexdral
// there and not among the settings of whoever runs the tests.
class YConfigFileTest : public testing::Test {
 protected:
  // The parent folder has to be made before vexdral, because mkdir creates only the last part of a
  // path.
  YConfigFileTest() : home_("HOME", dir_.Path()), config_("XDG_CONFIG_HOME", dir_.Path("config")) {
    ::mkdir(dir_.Path("config").c_str(), 0700);
    ::mkdir(dir_.Path("config/vexdral").c_str(), 0700);
  }

  // Gives the full path for a complete file name, extension included; unlike YConfigFile::GetPath
  // it adds no ".ini".
  std::string Path(const std::string& name) const { return dir_.Path("config/vexdral/" + name); }
  // Any failure of stat counts as absent, not just a missing file.
  static bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }

  // Must stay the first member: members are built in declaration order, and both environment
  // overrides take their paths from it. It is also destroyed last.
  ScratchDir dir_;
  ScopedEnv home_;
  ScopedEnv config_;
};

TEST_F(YConfigFileTest, FirstStartSavesAnEncodedFile) {
  YConfigFile config;
  // There is no root node until Open has run, so code that walks the document must open first.
  EXPECT_EQ(nullptr, config.GetRootNode());
  // A missing file counts as success here: Open then makes an empty document whose root is named
  // by the second argument. The file itself appears only with Save.
  ASSERT_TRUE(config.Open("settings", "app_settings"));
  ASSERT_NE(nullptr, config.GetRootNode());
  EXPECT_STREQ("app_settings", config.GetDocument()->GetName(config.GetRootNode()));
  EXPECT_EQ(0, config.GetDocument()->GetChildCount(config.GetRootNode()));
  EXPECT_FALSE(Exists(Path("settings.ini")));

  config.WriteUint32("GlobalSettings", "MajorVersion", 2);
  ASSERT_EQ(1, config.Save("settings"));
  const std::string bytes = ReadFile(Path("settings.ini"));
  EXPECT_EQ("QMKF", bytes.substr(0, 4));
  // The file header takes 64 bytes and the codec is byte 5 of the block header that follows, so it
  // sits at offset 69.
  EXPECT_EQ(YCODEC_ZLIB_SCRAMBLE_A_IDEA, uint8_t(bytes.at(64 + 5)));
  // The section name must not be legible in the saved bytes, which shows that the text really went
  // through the codec.
  EXPECT_EQ(std::string::npos, bytes.find("GlobalSettings"));

  // A name with a dot is used as given.
  ASSERT_EQ(1, config.Save("other.cfg"));
  EXPECT_FALSE(ReadFile(Path("other.cfg")).empty());
  EXPECT_EQ(Path("plain.ini"), std::string(YConfigFile::GetPath("plain")));
}

TEST_F(YConfigFileTest, ValuesRoundTrip) {
  {
    YConfigFile config;
    ASSERT_TRUE(config.Open("settings", "app"));
    // The literal is split after \x9F because "e" is a hexadecimal digit and would otherwise be
    // taken into the escape. The value mixes two-byte UTF-8, XML markup characters and a line
    // break, each of which has to survive escaping and parsing.
    EXPECT_TRUE(config.WriteString("Main", "Name", "Gr\xC3\xBC\xC3\x9F" "e <&>\n  two lines"));
    EXPECT_TRUE(config.WriteInt8("Main", "Small", -7));
    // The largest 32-bit value, 2^32 - 1, would come back changed if it passed through a signed
    // 32-bit number on the way.
    EXPECT_TRUE(config.WriteUint32("Main", "Count", 4294967295u));
    EXPECT_TRUE(config.WriteDouble("Window", "Scale", 1.25));
    EXPECT_TRUE(config.WriteBool("Window", "Visible", true));
    EXPECT_TRUE(config.WriteBool("Window", "Hidden", false));
    ASSERT_EQ(1, config.Save("settings"));
  }
  // A second object, built after the first has gone out of scope, so the values can come only from
  // the saved file.
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  YString name;
  int8_t small = 0;
  uint32_t count = 0;
  double scale = 0;
  // Both start as the opposite of what was saved, so a read that reports success without storing a
  // value is noticed.
  bool visible = false, hidden = true;
  EXPECT_TRUE(config.ReadString("Main", "Name", name));
  EXPECT_STREQ("Gr\xC3\xBC\xC3\x9F" "e <&>\n  two lines", name);
  EXPECT_TRUE(config.ReadInt8("Main", "Small", small));
  EXPECT_EQ(-7, small);
  EXPECT_TRUE(config.ReadUint32("Main", "Count", count));
  EXPECT_EQ(4294967295u, count);
  EXPECT_TRUE(config.ReadDouble("Window", "Scale", scale));
  EXPECT_EQ(1.25, scale);
  EXPECT_TRUE(config.ReadBool("Window", "Visible", visible));
  EXPECT_TRUE(visible);
  EXPECT_TRUE(config.ReadBool("Window", "Hidden", hidden));
  EXPECT_FALSE(hidden);
  EXPECT_STREQ("Gr\xC3\xBC\xC3\x9F" "e <&>\n  two lines", config.GetString("Main", "Name"));
  EXPECT_EQ(4294967295u, config.GetUint32("Main", "Count"));

  // The saved file reads through the read-only document as well.
  YPugiXmlDocument reader(YXML_TEXT_ANSI);
  ASSERT_EQ(1, reader.LoadFile(Path("settings.ini").c_str()));
  // A double is stored as text with six decimals, so 1.25 becomes "1.250000". As 1.25 is exact in
  // binary, the exact comparison after reading it back is sound.
  EXPECT_STREQ("1.250000", reader.GetChildText(reader.FindChild(reader.GetRoot(), "Window"), "Scale"));
}

// A value always reads back, as it entered the document; a section or key
// name that is not an XML name is refused and writes nothing.
TEST_F(YConfigFileTest, SavedSettingsAlwaysLoadAgain) {
  {
    YConfigFile config;
    ASSERT_TRUE(config.Open("settings", "app"));
    // \xC3 opens a two-byte UTF-8 sequence that never finishes, and \x01 is a character XML 1.0
    // does not allow. Each is replaced by U+FFFD, the bytes EF BF BD, when the value is written,
    // so the saved file still parses.
    EXPECT_TRUE(config.WriteString("Main", "Cut", "abc\xC3"));
    EXPECT_TRUE(config.WriteString("Main", "Control", "a\x01z"));
    EXPECT_FALSE(config.WriteString("Main", "Key 1", "value"));
    EXPECT_FALSE(config.WriteUint32("Main", "1st", 1));
    EXPECT_FALSE(config.WriteBool("Bad section", "Key", true));
    EXPECT_FALSE(config.WriteDouble("a<b", "Key", 1.0));
    // Only "Main" exists: a refused write must not leave behind the section it would have needed,
    // such as "Bad section".
    EXPECT_EQ(1, config.GetDocument()->GetChildCount(config.GetRootNode()));
    ASSERT_EQ(1, config.Save("settings"));
  }
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  EXPECT_EQ("abc\xEF\xBF\xBD", std::string(config.GetString("Main", "Cut")));
  EXPECT_EQ("a\xEF\xBF\xBDz", std::string(config.GetString("Main", "Control")));
  EXPECT_EQ(2, config.GetDocument()->GetChildCount(config.GetDocument()->FindChild(config.GetRootNode(), "Main")));
}

TEST_F(YConfigFileTest, AbsentKeysLeaveOutputsAlone) {
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  config.WriteUint32("Main", "Count", 3);
  uint32_t count = 99;
  YString text = "kept";
  bool flag = true;
  EXPECT_FALSE(config.ReadUint32("Missing", "Count", count));
  EXPECT_FALSE(config.ReadUint32("Main", "Missing", count));
  EXPECT_FALSE(config.ReadString("Main", "Missing", text));
  EXPECT_FALSE(config.ReadBool("Missing", "Flag", flag));
  EXPECT_EQ(99u, count);
  EXPECT_STREQ("kept", text);
  EXPECT_TRUE(flag);
  // The Get calls cannot report absence: they give 0 or an empty string. A caller that must tell a
  // stored 0 from a missing key needs the Read calls, which return false and keep the output.
  EXPECT_EQ(0u, config.GetUint32("Missing", "Count"));
  EXPECT_STREQ("", config.GetString("Missing", "Count"));
  // Removing from a section that does not exist is allowed and does nothing.
  config.RemoveKey("Missing", "Count");
  config.RemoveKey("Main", "Count");
  EXPECT_FALSE(config.ReadUint32("Main", "Count", count));
}

TEST_F(YConfigFileTest, RewritingAKeyKeepsOneAtTheEnd) {
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  config.WriteUint32("S", "A", 1);
  config.WriteUint32("S", "B", 2);
  config.WriteUint32("S", "A", 3);
  YXmlDocument* document = config.GetDocument();
  // Writing A=1, B=2, A=3 leaves B and then A: a rewrite drops the old node and appends a new one,
  // so the order of keys follows their latest write.
  YXmlNode section = document->FindChild(config.GetRootNode(), "S");
  EXPECT_EQ(2, document->GetChildCount(section));
  YXmlNode first = document->GetFirstChild(section);
  EXPECT_STREQ("B", document->GetName(first));
  EXPECT_STREQ("3", document->GetText(document->GetNextSibling(section, first)));
}

TEST_F(YConfigFileTest, BooleansAreOnlyYes) {
  WriteFile(Path("flags.ini"),
            "<app><S><yes>yes</yes><Yes>Yes</Yes><one>1</one><true>true</true><big>300</big></S></app>");
  YConfigFile config;
  ASSERT_TRUE(config.Open("flags", "app"));
  for (const char* key : {"yes", "Yes", "one", "true"}) {
    bool value = std::string(key) != "yes";  // the opposite of what it reads
    // The read succeeds for every key, since each exists; only the exact text "yes" gives true,
    // while "Yes", "1" and "true" give false.
    ASSERT_TRUE(config.ReadBool("S", key, value)) << key;
    EXPECT_EQ(std::string(key) == "yes", value) << key;
  }
  int8_t small = 0;
  ASSERT_TRUE(config.ReadInt8("S", "big", small));
  // An out-of-range number is not refused but cut to its low eight bits: 300 - 256 = 44.
  EXPECT_EQ(44, small);
}

// The contents are a std::string rather than a C string because some cases hold zero bytes.
struct RefusedFile {
  const char* label;
  std::string bytes;
};

TEST_F(YConfigFileTest, UnusableFileGivesAnEmptyDocument) {
  std::string unknownVersion = "QMKF";
  unknownVersion += '\x07';
  // The padding makes the file 205 bytes, longer than a 64-byte header, so the version byte is
  // what gets it refused and not its length.
  unknownVersion += std::string(200, '\0');
  // Damaged totals: loading reads what is there and never sizes a buffer by
  // the stored total.
  encodedtest::Image saved;
  saved.blocks = {{"<app><S><K>1</K></S></app>", YCODEC_ZLIB_SCRAMBLE_A_IDEA}};
  std::string hugeTotal = saved.Build();
  // The trailer is the last 64 bytes and holds the total at its offset 48, which is 16 bytes
  // before the end of the file.
  encodedtest::PutNumber(hugeTotal, hugeTotal.size() - 16, 0xFFFFFFF0u, 8, false);
  // Just the 64 header bytes, given a total at offset 48 and the trailer tag at offset 60, so the
  // same bytes could be taken for header and trailer at once.
  std::string headerOnly = saved.Build().substr(0, 64);
  encodedtest::PutNumber(headerOnly, 48, 0x7FFFFFF0u, 8, false);
  headerOnly.replace(60, 4, "QMKZ");
  const RefusedFile files[] = {
      {"wrong root", "<other><S><K>1</K></S></other>"},
      {"root differs in case", "<App><S><K>1</K></S></App>"},
      {"malformed", "<app><S><K>1</K></S>"},
      {"empty", ""},
      {"encoded of unknown version", unknownVersion},
      {"encoded with a total beyond the file", hugeTotal},
      {"encoded header only", headerOnly},
  };
  for (const RefusedFile& file : files) {
    WriteFile(Path("settings.ini"), file.bytes);
    // A new object for each file, so nothing loaded in an earlier round can hide a failure in this
    // one.
    YConfigFile config;
    EXPECT_FALSE(config.Open("settings", "app")) << file.label;
    ASSERT_NE(nullptr, config.GetRootNode()) << file.label;
    EXPECT_STREQ("app", config.GetDocument()->GetName(config.GetRootNode())) << file.label;
    EXPECT_EQ(0, config.GetDocument()->GetChildCount(config.GetRootNode())) << file.label;
    // Several of the files hold K = 1, so a 0 shows that no part of a refused file reaches the
    // caller.
    EXPECT_EQ(0u, config.GetUint32("S", "K")) << file.label;
    // Nothing is written until a save.
    EXPECT_EQ(file.bytes, ReadFile(Path("settings.ini"))) << file.label;
  }
}

// A settings file past its bound is not used, plain or compressed, and is
// left as it was; one at the bound is.
TEST_F(YConfigFileTest, AFilePastItsBoundGivesAnEmptyDocument) {
  const uint64_t bound = YFileDecodedBound(YFileKind::Settings);
  for (bool encoded : {false, true}) {
    SCOPED_TRACE(encoded ? "encoded" : "plain");
    ASSERT_TRUE(sizedtest::WriteSizedDocument(Path("settings.ini"), bound, encoded, "app"));
    YConfigFile config;
    EXPECT_TRUE(config.Open("settings", "app"));

    // One byte more, opened with the object that has just loaded a good file: the failed Open has
    // to replace that document with an empty one, not keep it.
    ASSERT_TRUE(sizedtest::WriteSizedDocument(Path("settings.ini"), bound + 1, encoded, "app"));
    const std::string bytes = ReadFile(Path("settings.ini"));
    EXPECT_FALSE(config.Open("settings", "app"));
    EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, config.GetDocument()->GetLoadStatus());
    EXPECT_STREQ("app", config.GetDocument()->GetName(config.GetRootNode()));
    EXPECT_EQ(0, config.GetDocument()->GetChildCount(config.GetRootNode()));
    EXPECT_EQ(bytes, ReadFile(Path("settings.ini")));
  }
}

TEST_F(YConfigFileTest, PlainFileIsRead) {
  // Carriage returns and indentation between the elements must not get in the way of finding S and
  // K.
  WriteFile(Path("plain.ini"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
            "<app>\r\n    <S>\r\n        <K>42</K>\r\n    </S>\r\n</app>\r\n");
  YConfigFile config;
  ASSERT_TRUE(config.Open("plain", "app"));
  EXPECT_EQ(42u, config.GetUint32("S", "K"));
}

TEST_F(YConfigFileTest, FailedSaveKeepsTheDocument) {
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  config.WriteUint32("S", "K", 5);
  // A settings folder that cannot be made: a file stands where it would be.
  WriteFile(dir_.Path("blocker"), "x");
  ScopedEnv gone("XDG_CONFIG_HOME", dir_.Path("blocker"));
  // The folder is looked up when saving, not remembered from Open, so the changed variable takes
  // effect here. Save returns 0 on failure and 1 on success.
  EXPECT_EQ(0, config.Save("settings"));
  EXPECT_EQ(5u, config.GetUint32("S", "K"));
}

// Settings may hold a pass phrase: a new file is the user's alone, and one
// an older version left readable by others becomes so at the next save.
TEST_F(YConfigFileTest, SettingsFileIsReadableByTheUserAlone) {
  // With this mask an ordinary creation mode of 0666 would give 0644, so the 0600 found below must
  // come from Save itself.
  const mode_t oldMask = ::umask(022);
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  ASSERT_EQ(1, config.Save("settings"));
  struct stat st;
  ASSERT_EQ(0, ::stat(Path("settings.ini").c_str(), &st));
  // The mask 07777 drops the file type bits that st_mode also carries.
  EXPECT_EQ(0600u, st.st_mode & 07777);
  ASSERT_EQ(0, ::chmod(Path("settings.ini").c_str(), 0644));
  ASSERT_EQ(1, config.Save("settings"));
  ASSERT_EQ(0, ::stat(Path("settings.ini").c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 07777);
  ::umask(oldMask);
}

TEST_F(YConfigFileTest, ResetAndReopen) {
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  config.WriteUint32("S", "K", 5);
  ASSERT_EQ(1, config.Save("settings"));
  // Reset replaces the document in memory and gives its root a new name; the file keeps K = 5, as
  // the Open below shows.
  EXPECT_EQ(1, config.Reset("fresh"));
  EXPECT_STREQ("fresh", config.GetDocument()->GetName(config.GetRootNode()));
  EXPECT_EQ(0u, config.GetUint32("S", "K"));
  ASSERT_TRUE(config.Open("settings", "app"));
  EXPECT_EQ(5u, config.GetUint32("S", "K"));
}

TEST_F(YConfigFileTest, ThreadsShareTheFileUnderItsLock) {
  YConfigFile config;
  ASSERT_TRUE(config.Open("settings", "app"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread writes a key of its own, so its last value, 99, is known whatever the
    // interleaving. What they share is the document and section "S", whose nodes every write
    // changes.
    threads.emplace_back([&config, t] {
      const std::string key = "K" + std::to_string(t);
      for (uint32_t i = 0; i < 100; ++i) {
        config.WriteUint32("S", key.c_str(), i);
        config.GetUint32("S", key.c_str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(99u, config.GetUint32("S", ("K" + std::to_string(t)).c_str()));
  // Taking the mutex after all threads have ended shows that none of the calls left it locked.
  YMutexLocker hold(config.GetMutex());
  EXPECT_TRUE(hold.IsLocked());
}

}  // namespace
