/*
 * Tests the port check on the repository itself, then its parts on known input. The reader of
 * virtual methods gets a header held as a string, and the whole check gets a small tree written to
 * the temporary folder. Line numbers are part of what is expected, so moving a line in the sample
 * text changes the results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PortMethods.h"

namespace fs = std::filesystem;

TEST(PortMethods, NoPortOfAWindowRepeatsTheShellContext) {
  // Each finding becomes its own failure, so one run lists them all.
  for (const std::string& finding :
       CheckPortMethods(VEXDRAL_SOURCE_DIR, {"ui"}, "app/toolwindows/ShellContext.h", "ShellContext"))
    ADD_FAILURE() << finding;
}

TEST(PortMethods, ReadsTheVirtualMethodsOfEachClassButNotOfItsCommentsOrInlineBodies) {
  const std::string header = R"cpp(class ShellLike {
 public:
  virtual ~ShellLike() = default;
  // virtual void Commented() = 0;
  virtual void PostCommand(const wxEvent& command) = 0;
  virtual bool IsConnected() { return "virtual int Quoted()"[0] != 0; }
};
/* class Hidden { virtual void Gone(); }; */
struct Other { void Plain(); virtual int Own() const = 0; };
)cpp";
  const std::vector<VirtualMethod> methods = ReadVirtualMethods(header);
  // Stops here on a wrong count, since the loop indexes expected by the size of methods.
  ASSERT_EQ(3u, methods.size());
  const struct {
    const char* className;
    const char* name;
    int line;
  } expected[] = {{"ShellLike", "PostCommand", 5}, {"ShellLike", "IsConnected", 6}, {"Other", "Own", 9}};
  for (size_t i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(expected[i].className, methods[i].className);
    EXPECT_EQ(expected[i].name, methods[i].name);
    EXPECT_EQ(expected[i].line, methods[i].line);
  }
}

TEST(PortMethodsOnAScratchTree, APortThatRepeatsTheContextIsReportedWithItsLineAndOthersAreNot) {
  const fs::path root = fs::path(testing::TempDir()) / "port_methods_tree";
  // A run that broke off may have left files that would add findings.
  fs::remove_all(root);
  fs::create_directories(root / "shell");
  fs::create_directories(root / "ui" / "tools");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // check reads it.
  std::ofstream(root / "shell" / "Context.h")
      << "class Context {\n public:\n  virtual void PostCommand(int) = 0;\n  virtual bool IsConnected() = 0;\n};\n";
  std::ofstream(root / "ui" / "tools" / "ToolPort.h")
      << "class ToolPort {\n public:\n  virtual bool IsLoggingActive() = 0;\n  virtual bool IsConnected() = 0;\n};\n";
  // Not a port: a window may declare a handler of the same name.
  std::ofstream(root / "ui" / "tools" / "ToolWindow.h")
      << "class ToolWindow {\n  virtual void PostCommand(int) {}\n};\n";
  EXPECT_EQ(std::vector<std::string>{"ui/tools/ToolPort.h:4: ToolPort::IsConnected is the Context's"},
            CheckPortMethods(root.string(), {"ui"}, "shell/Context.h", "Context"));
  fs::remove_all(root);
}
