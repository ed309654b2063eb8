#pragma once
// The one way from a window to the shell: the context handed in. Each rule
// names a call no file of its folders may make; every finding is one line,
// "path:line: <call> <why>".
#include <string>
#include <vector>

struct ShellAccessRule {
  std::string call;  // the code that must not appear, e.g. "Obd2Thread::"
  std::vector<std::string> folders;
  std::string why;
};

// The rules' calls in the code of the C++ files under their folders of root,
// comments and string literals aside; a call must start a word.
std::vector<std::string> CheckShellAccess(const std::string& root, const std::vector<ShellAccessRule>& rules);
