/*
 * Applies the access rules to the repository, then proves the search on a one-file scratch tree.
 * Both go through CheckShellAccess and differ only in root and rules.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShellAccess.h"

namespace fs = std::filesystem;

namespace {

// Every folder of the program's code but its entry, which builds the
// context and hands it on.
const std::vector<std::string> kCodeFolders = {"app",  "ui",       "lib",           "engine", "vector-dashboard",
                                               "dashboard-model", "simulator", "tools"};

// Copies kCodeFolders while being initialized, so it must stay below it in this file.
const std::vector<ShellAccessRule> kRules = {
    {"GetShellContext(", kCodeFolders, "looks the shell up: take the context handed to the window"},
    {"Obd2Thread::", {"ui"}, "reaches the worker past the shell: ask the context"},
};

}  // namespace

TEST(ShellAccess, WindowsReachTheShellOnlyThroughTheContextHandedToThem) {
  for (const std::string& finding : CheckShellAccess(VEXDRAL_SOURCE_DIR, kRules)) ADD_FAILURE() << finding;
}

TEST(ShellAccessOnAScratchTree, ACallIsReportedWithItsLineButNotInCommentsLiteralsOrLongerNames) {
  const fs::path root = fs::path(testing::TempDir()) / "shell_access_tree";
  fs::remove_all(root);
  fs::create_directories(root / "ui" / "tools");
  std::ofstream(root / "ui" / "tools" / "Tool.cpp")
      << "// Obd2Thread::IsConnected() in a comment\n"
         "const char* text = \"Obd2Thread::IsConnected()\";\n"
         "bool a = MyObd2Thread::IsConnected();\n"
         "bool b = Obd2Thread::IsConnected();\n";
  EXPECT_EQ(std::vector<std::string>{"ui/tools/Tool.cpp:4: Obd2Thread:: reaches the worker"},
            CheckShellAccess(root.string(), {{"Obd2Thread::", {"ui"}, "reaches the worker"}}));
  fs::remove_all(root);
}
