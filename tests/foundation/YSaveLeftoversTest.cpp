// The hidden temporary files of killed saves, cleared out of a folder: only
// ours by name, regular files, and not held by a save that still runs.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/YSaveTemporary.h"
#include "tests/foundation/StreamTestSupport.h"

namespace {

using streamtest::ScratchDir;
using streamtest::WriteFile;

bool Exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

TEST(YSaveLeftoversTest, OnlyOurUnheldTemporaryFilesGo) {
  ScratchDir dir;
  struct Case {
    const char* name;
    bool stays;
  };
  const Case files[] = {
      {".save-0badcafe.tmp", false},  // a save killed part-way
      {".save-12345678.tmp", false},
      {".save-0BADCAFE.tmp", true},   // not a name we make
      {".save-notours.tmp", true},
      {".save-0badcafe.tmp.x", true},
      {"save-0badcafe.tmp", true},
      {"run.lgf", true},
  };
  for (const Case& c : files) WriteFile(dir.Path(c.name), "bytes");
  // A save still writing holds its file locked.
  const std::string running = dir.Path(".save-feedf00d.tmp");
  const int held = ::open(running.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_LE(0, held);
  ASSERT_EQ(0, ::flock(held, LOCK_EX));
  // Only regular files: a folder or a link of that name is not ours.
  ASSERT_EQ(0, ::mkdir(dir.Path(".save-00000000.tmp").c_str(), 0700));
  ASSERT_EQ(0, ::symlink("run.lgf", dir.Path(".save-11111111.tmp").c_str()));

  YRemoveSaveLeftovers(dir.Path());

  for (const Case& c : files) EXPECT_EQ(c.stays, Exists(dir.Path(c.name))) << c.name;
  EXPECT_TRUE(Exists(running));
  EXPECT_TRUE(Exists(dir.Path(".save-00000000.tmp")));
  EXPECT_TRUE(Exists(dir.Path(".save-11111111.tmp")));
  ::close(held);
  YRemoveSaveLeftovers(dir.Path());
  EXPECT_FALSE(Exists(running));
}

TEST(YSaveLeftoversTest, AMissingFolderOrAFileChangesNothing) {
  YRemoveSaveLeftovers("/nonexistent/folder/of/the/test");
  ScratchDir dir;
  WriteFile(dir.Path("kept.txt"), "x");
  YRemoveSaveLeftovers(dir.Path() + "/kept.txt");
  EXPECT_TRUE(Exists(dir.Path("kept.txt")));
}

}  // namespace
