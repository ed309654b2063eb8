/*
 * Checks how variable references in a text expand and how the home, data, settings and program
 * data folders are found. The tests change the variables of the whole process through
 * ScopedEnvironment, which puts them back when it is destroyed. The data and settings folders are
 * created under a temporary root with HOME pointing into it, so the account's own folders stay
 * untouched. Variables change between calls within one test, so a folder lookup that kept its
 * first answer would fail.
 */
#include "foundation/YEnvironment.h"
#include "foundation/YFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Sets and unsets environment variables for one test, restoring them after.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (const auto& [name, old] : saved) {
      if (old.first)
        setenv(name.c_str(), old.second.c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // A null value unsets the variable, which differs from setting it to "".
  void Set(const std::string& name, const char* value) {
    Save(name);
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    // Only the first save of a name counts. HOME is set six times in one test, and a later save
    // would record the test's own value as the one to restore.
    if (saved.count(name)) return;
    const char* old = getenv(name.c_str());
    // The text is copied because a later setenv may change what getenv returned. The flag tells a
    // variable that was unset from one that was empty.
    saved[name] = {old != nullptr, old ? old : ""};
  }
  std::map<std::string, std::pair<bool, std::string>> saved;
};

TEST(YExpandEnvironmentTest, ExpandsEveryReferenceForm) {
  ScopedEnvironment env;
  env.Set("A", "x");
  env.Set("B", "yy");
  env.Set("C", "$A");
  env.Set("EMPTY", "");
  env.Set("PATHX", nullptr);
  env.Set("NOPE", nullptr);
  // An unknown name leaves its reference as written, while an empty value removes it. In "%A-%"
  // the name ends at "-", so A expands and "-%" stays. In "%A%%B%" the second percent sign closes
  // A and the third opens B. A backslash is dropped only before a reference character, so "a\b\"
  // is unchanged.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%PATHX%", "%PATHX%"},
      {"$(A)b", "xb"},
      {"\\$A", "$A"},
      {"%%", "%%"},
      {"$A", "x"},
      {"${A}", "x"},
      {"%A%%B%", "xyy"},
      {"$A.$B", "x.yy"},
      {"$Ab", "$Ab"},  // the name runs as far as it can
      {"${A", "x"},  // a missing closing character is no error
      {"%A", "x"},
      {"$(A}", "x}"},  // the wrong closing character stays
      {"%A-%", "x-%"},
      {"$(NOPE)", "$(NOPE)"},
      {"${NOPE", "${NOPE"},
      {"%NOPE", "%NOPE"},
      {"$", "$"},
      {"$$", "$$"},
      {"${}", "${}"},
      {"$()", "$()"},
      {"%EMPTY%|", "|"},
      {"$C", "$A"},  // values are not expanded again
      {"a\\b\\", "a\\b\\"},
      {"\\%A%", "%A%"},
      {"/home/$B/data", "/home/yy/data"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(YExpandEnvironment(c.text), c.expected) << c.text;
  EXPECT_TRUE(YExpandEnvironment(nullptr).IsEmpty());
}

std::string AccountHome() {
  passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : ".";
}

TEST(YFoldersTest, HomeFolderComesFromHomeOrTheAccount) {
  ScopedEnvironment env;
  // An empty HOME counts as unset. The plain form keeps a trailing separator that HOME already
  // has, and the other form adds one only where it is lacking, so "/" stays "/".
  const struct {
    const char* home;
    std::string plain;
    std::string withSeparator;
  } cases[] = {
      {"/home/tester", "/home/tester", "/home/tester/"},
      {"/home/tester/", "/home/tester/", "/home/tester/"},
      {"/", "/", "/"},
      {"/home/$USER", "/home/$USER", "/home/$USER/"},  // a path, not a template
      {nullptr, AccountHome(), AccountHome() + "/"},
      {"", AccountHome(), AccountHome() + "/"},
  };
  for (const auto& c : cases) {
    env.Set("HOME", c.home);
    EXPECT_EQ(YGetHomeFolder(false), c.plain.c_str()) << (c.home ? c.home : "(unset)");
    EXPECT_EQ(YGetHomeFolder(true), c.withSeparator.c_str()) << (c.home ? c.home : "(unset)");
  }
  EXPECT_EQ(YPathSeparator(), "/");
}

class YAppDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/vexdral-folders-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    root = pattern;
    // This folder is not created here, so the fallback cases also need the missing parent folders
    // to be made.
    env.Set("HOME", (root + "/home").c_str());
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::string root;
  ScopedEnvironment env;
};

// The data folder and the settings folder follow their XDG variables alike.
TEST_F(YAppDataFolderTest, FollowsTheXdgFoldersAndCreatesThem) {
  const struct {
    const char* variable;
    std::string homeFallback;
    // Both folder functions share this signature, so one set of cases serves them both.
    YString (*folder)(bool);
  } kinds[] = {
      {"XDG_DATA_HOME", "/home/.local/share/vexdral", YGetAppDataFolder},
      {"XDG_CONFIG_HOME", "/home/.config/vexdral", YGetSettingsFolder},
  };
  for (const auto& kind : kinds) {
    const struct {
      std::string xdg;  // "-" leaves it unset
      std::string expected;
    } cases[] = {
        {root + "/data", root + "/data/vexdral"},
        {root + "/data2/", root + "/data2/vexdral"},
        {"-", root + kind.homeFallback},
        {"", root + kind.homeFallback},
        {"relative/data", root + kind.homeFallback},  // not an absolute path: ignored
    };
    for (const auto& c : cases) {
      env.Set(kind.variable, c.xdg == "-" ? nullptr : c.xdg.c_str());
      EXPECT_EQ(kind.folder(false), c.expected.c_str()) << kind.variable << " " << c.xdg;
      // The folder exists by now, so this call also checks that finding it in place is no error.
      EXPECT_EQ(kind.folder(true), (c.expected + "/").c_str()) << kind.variable << " " << c.xdg;
      struct stat info;
      ASSERT_EQ(stat(c.expected.c_str(), &info), 0) << c.expected;
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      // Only the owner may enter, read or write the folder.
      EXPECT_EQ(0700u, info.st_mode & 0777) << c.expected;
      // Three cases expect the same fallback folder; without this, one left by an earlier case
      // would hide a failure to create it.
      std::filesystem::remove_all(c.expected);
    }
    env.Set(kind.variable, nullptr);
  }
}

}  // namespace

// Test programs run from the build tree, so they find the build's data
// folder; the seam replaces it and an empty text restores it.
TEST(YProgramDataFolderTest, BuildTreeFolderAndTestSeam) {
  // Taken before the override, to compare with what the reset at the end brings back.
  YString located = YGetProgramDataFolder(false);
  EXPECT_TRUE(located.EndsWith("/resources")) << located.c_str();
  EXPECT_EQ(YGetProgramDataFolder(true), located + "/");
  YSetProgramDataFolderForTesting("/tmp/vexdral-data");
  EXPECT_EQ(YGetProgramDataFolder(false), "/tmp/vexdral-data");
  EXPECT_EQ(YGetProgramDataFolder(true), "/tmp/vexdral-data/");
  // The override outlasts this test unless it is reset, and later tests in the same process would
  // get the replaced folder.
  YSetProgramDataFolderForTesting(YString());
  EXPECT_EQ(YGetProgramDataFolder(false), located);
}
