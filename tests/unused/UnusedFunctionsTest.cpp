// The tree has no function that nothing uses, but those kept on purpose;
// and the search itself, on small trees of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "UnusedFunctions.h"

namespace fs = std::filesystem;

namespace {

// Holds the real source tree to the search, then holds the search itself to small trees with known
// answers. In the first test each finding becomes a failure of its own. The others go through a
// fixture that writes one header and one user file under a temporary root and returns the findings
// for them, so a case is two texts and the list they must give. The folder names are relative to
// the root that is searched.
const std::vector<std::string> kProgramFolders = {
    "app", "ui", "engine", "lib", "program", "simulator", "vector-dashboard", "dashboard-model", "tools"};

std::vector<std::string> ReadKeptList(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  // A list that cannot be opened is reported here, and the names stay empty; a fatal assertion
  // would not compile in a function that returns a value.
  EXPECT_TRUE(in) << path;
  std::string line;
  while (std::getline(in, line)) {
    // The line is taken whole as the name, so an indented # or a trailing space would become part
    // of a name.
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

// A throw-away tree: one header in a program folder and one test that uses
// what it declares, removed afterwards.
class UnusedOnAScratchTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's tree.
    root_ = fs::temp_directory_path() / ("unused-functions-" + std::to_string(getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> Find(const std::string& header, const std::string& user,
                                const std::vector<std::string>& kept = {}) {
    // Each call overwrites both files, so one test can search several pairs of texts under the
    // same root.
    Write("app/Thing.h", header);
    Write("tests/ThingTest.cpp", user);
    return FindUnusedFunctions(root_.string(), {"app"}, kept);
  }

  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the search opens it.
    std::ofstream(root_ / path) << text;
  }

  fs::path root_;
};

}  // namespace

TEST(UnusedFunctions, EveryFunctionOfTheTreeIsUsedOrKeptOnPurpose) {
  for (const std::string& finding :
       FindUnusedFunctions(VEXDRAL_SOURCE_DIR, kProgramFolders, ReadKeptList(UNUSED_KEPT_LIST))) {
    ADD_FAILURE() << finding;
  }
}

TEST_F(UnusedOnAScratchTree, FindsANameWrittenOnlyWhereItIsDeclaredOrDefined) {
  struct Case {
    const char* what;
    const char* header;
    const char* user;
    std::vector<std::string> findings;
  };
  // Each header that expects this finding declares the name on its second line.
  const std::string unused = "app/Thing.h:2: Unused is declared but nothing uses it";
  const Case cases[] = {
      {"declared and defined, never called",
       "class Thing {\n  int Unused() const;\n};\n",
       "int Thing::Unused() const { return 1; }\n",
       {unused}},
      {"called from a test", "class Thing {\n  int Unused() const;\n};\n", "int n = thing.Unused();\n", {}},
      {"taken by address", "class Thing {\n  void Unused();\n};\n", "Bind(&Thing::Unused, this);\n", {}},
      {"named by a string, as a script binding",
       "class Thing {\n  void Unused();\n};\n",
       "Bind(\"Unused\", Call);\n",
       {}},
      {"named only in a comment", "class Thing {\n  void Unused();\n};\n", "// Unused() is not called\n", {unused}},
      {"returned from", "class Thing {\n  int Unused();\n};\n", "int F() {\n  return Unused();\n}\n", {}},
      {"an override answers to its base",
       "class Thing : Base {\n  void OnPaint() const\n      override;\n};\n",
       "\n",
       {}},
      {"a pointer and a template in the return type",
       "struct Thing {\n  const std::vector<std::pair<int, int>>* Unused(int "
       "i) const;\n};\n",
       "\n",
       {unused}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.header, c.user), c.findings) << c.what;
  }
}

TEST_F(UnusedOnAScratchTree, KeepsTheListedNamesAndHoldsTheListTrue) {
  const std::string header = "class Thing {\n  void Kept();\n  void Used();\n};\n";
  EXPECT_EQ(Find(header, "thing.Used();\n", {"Kept"}), std::vector<std::string>{});
  EXPECT_EQ(Find(header, "thing.Used();\nthing.Kept();\n", {"Kept"}),
            std::vector<std::string>{"Kept is kept but used: drop it from the list"});
  // The findings are compared in order: here they follow the kept list, "Kept" before "Gone".
  EXPECT_EQ(
      Find(header, "thing.Used();\nthing.Kept();\n", {"Kept", "Gone"}),
      (std::vector<std::string>{"Kept is kept but used: drop it from the list", "Gone is kept but declared nowhere"}));
}
