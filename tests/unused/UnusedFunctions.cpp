/*
 * Finds functions that a program header declares and no source file mentions again. Each file
 * under the root has its comments blanked and is then split into words, which are counted in one
 * map shared by all files. The verdict comes only after the last file, since a use may stand
 * anywhere. Matching goes by bare name, without scopes or types, and a doubtful place counts as a
 * use, so the search tends to miss an unused function rather than accuse a used one. The list of
 * kept names is checked the other way round for entries that no longer apply.
 */
#include "UnusedFunctions.h"
#include "tests/support/SourceFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Words that stand before a parenthesis without naming a function.
const std::set<std::string> kNotFunctions = {
    "alignas", "alignof",  "bool",     "case",   "catch", "char",   "co_return",    "decltype",      "defined",
    "delete",  "do",       "double",   "else",   "float", "for",    "if",           "int",           "long",
    "new",     "noexcept", "operator", "return", "short", "signed", "sizeof",       "static_assert", "switch",
    "throw",   "typeid",   "unsigned", "void",   "while", "auto",   "__attribute__"};

// What may stand before a declared name on its line: a template head, then
// words, qualified names, template arguments, pointers and references.
const std::regex kDeclarationPrefix(R"(^\s*(template\s*<[^;{}()]*>\s*)?([A-Za-z_][\w:]*(\s*<[^;{}()=]*>)?[\s*&]+)+$)");
// Words of a prefix that make the name after them a call, not a declaration.
const std::regex kCallWords(R"(\b(return|new|delete|throw|case|else|do|co_return|goto)\b)");

// The text with its comments blanked out (line breaks kept, so that line
// numbers hold); string and character literals stay as they are.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  while (i < out.size()) {
    const char c = out[i];
    // A raw string is skipped whole, since quotes, backslashes and // inside it mean nothing. For
    // R"x(a//b)x" the delimiter is x, so the end searched for is )x" and the slashes stay.
    if (c == 'R' && i + 1 < out.size() && out[i + 1] == '"' && (i == 0 || !std::isalnum(uint8_t(out[i - 1])))) {
      const size_t open = out.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
      const size_t end = out.find(close, open);
      i = end == std::string::npos ? out.size() : end + close.size();
    } else if (c == '"' || c == '\'') {
      // A literal also ends at a line break that no backslash escapes, so a lone apostrophe does
      // not swallow the lines after it.
      for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i) {
        if (out[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      for (; i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/'); ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
      // The loop stops before the end of the text only at a complete closing pair, so i + 1 is in
      // range here.
      if (i < out.size()) out[i] = out[i + 1] = ' ';
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

// The cast matters: isalnum is undefined for negative values, which a non-ASCII byte has where
// char is signed.
bool IsWordChar(char c) { return std::isalnum(uint8_t(c)) || c == '_'; }

// The start of the qualified name that ends at `start`: "Class::" and
// "ns::Class::" before a name belong to it.
size_t QualifiedStart(const std::string& line, size_t start) {
  // In "void Foo::Bar(" the name starts at 10, the "::" before it is stepped over and the result
  // is 5, the start of Foo.
  while (start >= 2 && line.compare(start - 2, 2, "::") == 0) {
    size_t word = start - 2;
    while (word > 0 && IsWordChar(line[word - 1])) --word;
    // With no word before the "::", as in "Foo<int>::Bar", the marks stay in the prefix; the
    // declaration pattern then rejects it and the name counts as a use.
    if (word == start - 2) break;
    start = word;
  }
  return start;
}

// Judges by the one line alone: a parenthesis must follow the name, and what stands before it must
// read like a return type. "int Count(" passes; "return Count(" fails on the call word, "x =
// Count(" on the equals sign, and a bare "Count(" because the pattern wants at least one word in
// front.
bool IsDeclarationSite(const std::string& line, size_t start, size_t end) {
  size_t after = end;
  while (after < line.size() && line[after] == ' ') ++after;
  if (after >= line.size() || line[after] != '(') return false;
  const std::string prefix = line.substr(0, QualifiedStart(line, start));
  if (prefix.find_first_of("(){}[];=.!?\"'|+-/%^~") != std::string::npos) return false;
  return std::regex_match(prefix, kDeclarationPrefix) && !std::regex_search(prefix, kCallWords);
}

struct Site {
  std::string file;
  int line = 0;
};

// Shared by all functions of one name: overloads and methods of different classes fall together,
// and one use clears them all. firstDeclaration means something only when declaredInProgram is
// set.
struct NameCount {
  int uses = 0;
  bool declaredInProgram = false;
  Site firstDeclaration;
};

bool InFolders(const std::string& file, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // The slash keeps folder "app" from matching "apple/x.h".
    if (file.compare(0, folder.size() + 1, folder + "/") == 0) return true;
  }
  return false;
}

bool IsHeader(const std::string& file) {
  const std::string extension = fs::path(file).extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".inl";
}

// Whether the declaration that starts at `from` ends in `override` or
// `final` before its body or semicolon.
bool Overrides(const std::string& text, size_t from) {
  static const std::regex kOverride(R"(\b(override|final)\b)");
  // Searches the whole text, not the line, so an override on a continuation line is seen.
  const size_t end = text.find_first_of(";{", from);
  const std::string head = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return std::regex_search(head, kOverride);
}

// Counts every word of the text: a use, or the declaration of a function
// in a program header.
void CountText(const std::string& file, const std::string& text, bool programHeader,
               std::map<std::string, NameCount>& names) {
  int number = 1;
  size_t lineStart = 0;
  bool preprocessor = false;
  std::string line;
  for (size_t i = 0; i < text.size();) {
    // The line is cut out once, when i reaches its start, and then serves every word on it. On a
    // preprocessor line each word counts as a use, even one that looks declared.
    if (i == lineStart) {
      const size_t lineEnd = text.find('\n', i);
      line = text.substr(i, lineEnd == std::string::npos ? std::string::npos : lineEnd - i);
      const size_t first = line.find_first_not_of(" \t");
      preprocessor = first != std::string::npos && line[first] == '#';
    }
    if (text[i] == '\n') {
      ++number;
      lineStart = ++i;
      continue;
    }
    if (!IsWordChar(text[i]) || std::isdigit(uint8_t(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    // This makes an entry for any word seen, so being in the map does not yet mean being declared.
    NameCount& count = names[word];
    if (preprocessor || !IsDeclarationSite(line, i - lineStart, end - lineStart)) {
      ++count.uses;
    } else if (programHeader && kNotFunctions.count(word) == 0 && !count.declaredInProgram && !Overrides(text, end)) {
      count.declaredInProgram = true;
      count.firstDeclaration = {file, number};
    }
    i = end;
  }
}

}  // namespace

std::vector<std::string> FindUnusedFunctions(const std::string& root, const std::vector<std::string>& programFolders,
                                             const std::vector<std::string>& kept) {
  std::map<std::string, NameCount> names;
  for (const std::string& file : ListSourceFiles(root)) {
    std::ifstream in(fs::path(root) / file);
    std::stringstream text;
    text << in.rdbuf();
    // The folders limit only what can be reported; uses count from every listed file.
    const bool programHeader = IsHeader(file) && InFolders(file, programFolders);
    CountText(file, WithoutComments(text.str()), programHeader, names);
  }
  std::vector<std::string> findings;
  // The map is sorted, so these findings come out in order of name, whatever the order of the
  // files.
  for (const auto& [name, count] : names) {
    const bool isKept = std::find(kept.begin(), kept.end(), name) != kept.end();
    if (count.declaredInProgram && count.uses == 0 && !isKept) {
      findings.push_back(count.firstDeclaration.file + ":" + std::to_string(count.firstDeclaration.line) + ": " + name +
                         " is declared but nothing uses it");
    }
  }
  // A kept name must be both declared and unused to pass silently; once it is used or its
  // declaration is gone, the entry itself becomes a finding.
  for (const std::string& name : kept) {
    const auto it = names.find(name);
    if (it == names.end() || !it->second.declaredInProgram) {
      findings.push_back(name + " is kept but declared nowhere");
    } else if (it->second.uses > 0) {
      findings.push_back(name + " is kept but used: drop it from the list");
    }
  }
  return findings;
}
