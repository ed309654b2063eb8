/*
 * Searches the blanked code of each rule's folders for the rule's call as plain text, and reports
 * every hit with its line.
 */
#include "ShellAccess.h"

#include <filesystem>

#include "SourceText.h"
#include "tests/support/SourceFiles.h"

namespace fs = std::filesystem;

std::vector<std::string> CheckShellAccess(const std::string& root, const std::vector<ShellAccessRule>& rules) {
  std::vector<std::string> findings;
  for (const ShellAccessRule& rule : rules) {
    for (const std::string& folder : rule.folders) {
      // A folder that does not exist is passed over without a finding.
      if (!fs::is_directory(fs::path(root) / folder)) continue;
      for (const std::string& file : ListSourceFiles(fs::path(root) / folder)) {
        const std::string path = folder + "/" + file;
        const std::string code = BlankCommentsAndLiterals(ReadText(fs::path(root) / path));
        for (size_t at = code.find(rule.call); at != std::string::npos; at = code.find(rule.call, at + 1)) {
          // Only the start is checked: "MyObd2Thread::" is no hit for "Obd2Thread::".
          if (at > 0 && IsWordChar(code[at - 1])) continue;
          findings.push_back(path + ":" + std::to_string(LineAt(code, at)) + ": " + rule.call + " " + rule.why);
        }
      }
    }
  }
  return findings;
}
