/*
 * Finds virtual methods with regular expressions over blanked source text, then compares those of
 * the port classes with those of one context class. The context's method names are gathered first,
 * and each port method is looked up among them. The comparison is by name alone, so an overload
 * with other parameters is reported too.
 */
#include "PortMethods.h"

#include <filesystem>
#include <regex>
#include <set>

#include "SourceText.h"
#include "tests/support/SourceFiles.h"

namespace fs = std::filesystem;

std::vector<VirtualMethod> ReadVirtualMethods(const std::string& text) {
  const std::string code = BlankCommentsAndLiterals(text);
  static const std::regex kClassStart(R"(\b(?:class|struct)\s+(\w+)[^;{()]*\{)");
  // The gap cannot cross a "~", so a destructor that matches keeps the "~" in its name and is
  // dropped below.
  static const std::regex kVirtual(R"(\bvirtual\b[^;{}()~]*?(~?\b\w+)\s*\()");
  std::vector<VirtualMethod> methods;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kClassStart); it != std::sregex_iterator(); ++it) {
    // The match ends at the class's opening brace. The next search resumes inside the body, so
    // nested classes get their own turn.
    const size_t open = size_t(it->position(0) + it->length(0)) - 1;
    // The class's own body: nested braces (inline bodies, nested classes)
    // blanked.
    std::string body(code.size(), ' ');
    int depth = 0;
    size_t i = open;
    for (; i < code.size(); ++i) {
      if (code[i] == '{') ++depth;
      // Copying comes before the closing brace lowers the depth, so the braces of inner bodies
      // stay out as well.
      if (depth == 1 && code[i] != '{') body[i] = code[i];
      if (code[i] == '}' && --depth == 0) break;
      if (code[i] == '\n') body[i] = '\n';
    }
    for (auto m = std::sregex_iterator(body.begin() + long(open), body.begin() + long(i), kVirtual);
         m != std::sregex_iterator(); ++m) {
      const std::string name = (*m)[1];
      if (name[0] == '~') continue;
      // The match counts from open, hence the sum; body and code share their offsets.
      methods.push_back({(*it)[1], name, LineAt(code, open + size_t(m->position(1)))});
    }
  }
  return methods;
}

std::vector<std::string> CheckPortMethods(const std::string& root, const std::vector<std::string>& folders,
                                          const std::string& contextHeader, const std::string& contextClass) {
  std::set<std::string> contextMethods;
  for (const VirtualMethod& method : ReadVirtualMethods(ReadText(fs::path(root) / contextHeader)))
    if (method.className == contextClass) contextMethods.insert(method.name);
  std::vector<std::string> findings;
  // Without this finding, a moved header or renamed class would let every port pass.
  if (contextMethods.empty()) findings.push_back(contextHeader + ": no virtual method of " + contextClass);
  const std::string suffix = "Port";
  for (const std::string& folder : folders) {
    for (const std::string& file : ListSourceFiles(fs::path(root) / folder)) {
      const std::string path = folder + "/" + file;
      for (const VirtualMethod& method : ReadVirtualMethods(ReadText(fs::path(root) / path))) {
        const std::string& name = method.className;
        // The name must be longer than the suffix, which also keeps the subtraction from wrapping
        // around.
        const bool isPort = name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (isPort && contextMethods.count(method.name))
          findings.push_back(path + ":" + std::to_string(method.line) + ": " + name + "::" + method.name + " is the " +
                             contextClass + "'s");
      }
    }
  }
  return findings;
}
