// The check before a pass-thru library or a plug-in is loaded: who may have
// changed the file or a folder above it, links, and that the file loaded is
// the file checked. Libraries owned by another user are made by that user
// (nobody) when the tests run as root.
#include "engine/ObdiiLibraryFile.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/engine/plugins/TestPluginPaths.h"

namespace {

typedef uint32_t (*ApiVersion_t)();

class ObdiiLibraryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/libraryfileXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
  }
  void TearDown() override {
    if (system(("rm -rf '" + root_ + "'").c_str()) != 0) ADD_FAILURE() << root_;
  }

  std::string Folder(const std::string& name, mode_t mode) {
    const std::string path = root_ + "/" + name;
    EXPECT_EQ(0, mkdir(path.c_str(), 0700));
    EXPECT_EQ(0, chmod(path.c_str(), mode));
    return path;
  }
  static void Copy(const char* source, const std::string& target, mode_t mode) {
    std::ifstream in(source, std::ios::binary);
    std::ofstream(target, std::ios::binary) << in.rdbuf();
    EXPECT_EQ(0, chmod(target.c_str(), mode));
  }
  static std::string Refusal(const std::string& path) {
    ObdiiLibraryFile file;
    YString reason;
    return file.Open(path.c_str(), reason) ? std::string() : std::string(reason.c_str());
  }
  // The API version the library at `path` answers, loaded through the check;
  // 0 when it was not loaded.
  static uint32_t LoadedVersion(ObdiiLibraryFile& file) {
    YString reason;
    void* handle = file.Load(reason);
    if (!handle) return 0;
    const uint32_t version = reinterpret_cast<ApiVersion_t>(dlsym(handle, "Plugin_GetPluginApiVersion"))();
    dlclose(handle);
    return version;
  }

  std::string root_;
};

TEST_F(ObdiiLibraryFileTest, FilesAndFoldersOthersCouldChangeAreRefused) {
  const std::string open = Folder("open", 0777);
  Copy(TEST_PLUGIN_COMPLETE, open + "/p.so", 0755);
  const std::string sticky = Folder("sticky", 01777);
  Copy(TEST_PLUGIN_COMPLETE, sticky + "/p.so", 0755);
  const std::string good = Folder("good", 0755);
  Copy(TEST_PLUGIN_COMPLETE, good + "/p.so", 0755);
  Copy(TEST_PLUGIN_COMPLETE, good + "/group.so", 0775);
  ASSERT_EQ(0, symlink("p.so", (good + "/link.so").c_str()));
  ASSERT_EQ(0, symlink("good", (root_ + "/via").c_str()));
  ASSERT_EQ(0, mkfifo((good + "/fifo.so").c_str(), 0600));

  const struct {
    std::string path;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {good + "/p.so", ""},
      {root_ + "/via/p.so", ""},  // a link in the folders leads to checked folders
      {sticky + "/p.so", ""},     // others cannot replace what they do not own there
      {"relative/p.so", "the path is not absolute"},
      {good + "/link.so", "it is a symbolic link"},
      {good + "/fifo.so", "it is not a regular file"},
      {good + "/group.so", "the file is writable by group or others"},
      {open + "/p.so", "the folder " + open + " is writable by group or others"},
      {good + "/absent.so", "the file cannot be found (No such file or directory)"},
      {root_ + "/absent/p.so", "the file cannot be found (No such file or directory)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.refusal, Refusal(c.path)) << c.path;
}

// What was checked is what runs: a library moved into its place after the
// check is not loaded.
TEST_F(ObdiiLibraryFileTest, TheFileLoadedIsTheFileChecked) {
  const std::string good = Folder("good", 0755);
  Copy(TEST_PLUGIN_COMPLETE, good + "/p.so", 0755);
  Copy(TEST_PLUGIN_VERSION2, good + "/other.so", 0755);
  ObdiiLibraryFile file;
  YString reason;
  ASSERT_TRUE(file.Open((good + "/p.so").c_str(), reason)) << reason.c_str();
  ASSERT_EQ(0, rename((good + "/other.so").c_str(), (good + "/p.so").c_str()));
  EXPECT_EQ(1u, LoadedVersion(file));
  EXPECT_EQ(nullptr, file.Load(reason));  // one load per check
}

// A library that stays in memory after its last close keeps the name it was
// loaded under; a later library whose descriptor gets the same number is
// still itself.
TEST_F(ObdiiLibraryFileTest, LibrariesLoadedOneAfterTheOtherStayApart) {
  const std::string good = Folder("good", 0755);
  Copy(TEST_PLUGIN_COMPLETE, good + "/first.so", 0755);
  Copy(TEST_PLUGIN_VERSION2, good + "/second.so", 0755);
  YString reason;
  ObdiiLibraryFile first;
  ASSERT_TRUE(first.Open((good + "/first.so").c_str(), reason));
  void* kept = first.Load(reason);
  ASSERT_NE(nullptr, kept) << reason.c_str();
  ObdiiLibraryFile second;
  ASSERT_TRUE(second.Open((good + "/second.so").c_str(), reason));
  EXPECT_EQ(2u, LoadedVersion(second));
  dlclose(kept);
}

// Another local user's library, or folder, in a place both may write.
TEST_F(ObdiiLibraryFileTest, WhatAnotherUserOwnsIsRefused) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to act as a second user";
  ASSERT_EQ(0, chmod(root_.c_str(), 0755));  // the second user passes through
  const std::string shared = Folder("shared", 01777);
  const pid_t child = fork();
  if (child == 0) {
    // As nobody: a library of its own, and a folder of its own holding one.
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    Copy(TEST_PLUGIN_COMPLETE, shared + "/theirs.so", 0755);
    if (mkdir((shared + "/their-folder").c_str(), 0755) != 0) _exit(3);
    Copy(TEST_PLUGIN_COMPLETE, shared + "/their-folder/p.so", 0755);
    _exit(::testing::Test::HasFailure() ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The library would run code as this user; root's own copy beside it may.
  Copy(TEST_PLUGIN_COMPLETE, shared + "/mine.so", 0755);
  EXPECT_EQ("the file is owned by another user", Refusal(shared + "/theirs.so"));
  EXPECT_EQ("the folder " + shared + "/their-folder is owned by another user", Refusal(shared + "/their-folder/p.so"));
  EXPECT_EQ("", Refusal(shared + "/mine.so"));
}

}  // namespace
