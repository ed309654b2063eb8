// scripts/build.sh on a copy of the scripts folder, with a cmake of the test
// on the PATH that records its arguments and prints a progress line: the
// build's output reaches the person (standard error), the caller reads only
// the folder, and a jobs limit comes before the processor count.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BuildScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vexdral-scripts-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
    fs::create_directories(root_ / "scripts");
    fs::create_directories(root_ / "bin");
    fs::copy_file(fs::path(VEXDRAL_SOURCE_DIR) / "scripts/build.sh", root_ / "scripts/build.sh");
    const fs::path cmake = root_ / "bin/cmake";
    std::ofstream(cmake) << "#!/bin/sh\n"
                            "echo \"$*\" >> \"" << (root_ / "cmake-calls").string() << "\"\n"
                            "echo '[1/2] Building CXX object a.o'\n";
    fs::permissions(cmake, fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs the script with the given jobs limit (null: unset); its exit code.
  int Run(const char* jobsLimit) {
    std::string command = "cd '" + root_.string() + "' && PATH='" + (root_ / "bin").string() + ":" +
                          std::getenv("PATH") + "' ";
    command += jobsLimit ? std::string("CMAKE_BUILD_PARALLEL_LEVEL='") + jobsLimit + "' "
                         : std::string("env -u CMAKE_BUILD_PARALLEL_LEVEL ");
    command += "bash scripts/build.sh >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_;
};

TEST_F(BuildScriptTest, ShowsTheBuildAndHonoursTheJobsLimit) {
  std::string processors;
  {
    FILE* nproc = popen("nproc", "r");
    ASSERT_NE(nullptr, nproc);
    char text[32] = {};
    if (std::fgets(text, sizeof text, nproc)) processors = text;
    pclose(nproc);
    while (!processors.empty() && processors.back() == '\n') processors.pop_back();
  }
  const struct {
    const char* limit;
    std::string jobs;
  } cases[] = {
      {"3", "3"},
      {nullptr, processors},
      {"", processors},
      {"many", processors},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit ? c.limit : "(unset)");
    fs::remove(root_ / "cmake-calls");
    ASSERT_EQ(0, Run(c.limit));
    EXPECT_EQ("build\n", ReadFile(root_ / "out"));
    // Configure and build: both outputs shown, on the error stream.
    const std::string err = ReadFile(root_ / "err");
    EXPECT_NE(std::string::npos, err.find("[1/2] Building CXX object a.o")) << err;
    const std::string calls = ReadFile(root_ / "cmake-calls");
    EXPECT_NE(std::string::npos, calls.find("--build build -j " + c.jobs + "\n")) << calls;
  }
}

}  // namespace
