// The windows reach the application shell through its context: a window's
// port keeps what is its own, and no window reaches the application object's
// getters, which the context offers too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folders whose windows take the shell context.
const char* const kWindowFolders[] = {"ui/performance", "ui/logging", "ui/parameters"};

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names of the virtual methods a header declares.
std::set<std::string> VirtualMethods(const std::string& text) {
  static const std::regex kMethod(R"(virtual\s+[^;{(]*?\b(\w+)\s*\()");
  std::set<std::string> names;
  for (std::sregex_iterator match(text.begin(), text.end(), kMethod), end; match != end; ++match)
    names.insert((*match)[1]);
  return names;
}

TEST(WindowPorts, NoPortRepeatsAMethodOfTheShellContext) {
  const fs::path root(VEXDRAL_SOURCE_DIR);
  const std::set<std::string> shell = VirtualMethods(ReadSource(root / "app/shell/ShellContext.h"));
  ASSERT_TRUE(shell.count("PostCommand")) << "the shell context's methods are read";
  for (const char* folder : kWindowFolders) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 6 || name.compare(name.size() - 6, 6, "Port.h") != 0) continue;
      for (const std::string& method : VirtualMethods(ReadSource(entry.path())))
        EXPECT_FALSE(shell.count(method)) << folder << "/" << name << " repeats " << method;
    }
  }
}

TEST(WindowPorts, NoWindowIncludesTheApplicationObject) {
  const fs::path root(VEXDRAL_SOURCE_DIR);
  for (const char* folder : kWindowFolders)
    for (const auto& entry : fs::directory_iterator(root / folder))
      EXPECT_EQ(ReadSource(entry.path()).find("#include \"app/shell/VexdralApp.h\""), std::string::npos)
          << folder << "/" << entry.path().filename().string();
}

}  // namespace
