/*
 * Finds numbers in source text that equal a table id, working on a copy with comments and literals
 * blanked. Each number token is looked up by value; one above kLastSharedId is reported at once,
 * while a smaller one is reported only if the text before it, read backwards to a name or an open
 * bracket, shows that an id belongs there. The folder check applies this to each C++ file that is
 * not a listed header.
 */
#include "IdLiterals.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "SourceText.h"

namespace fs = std::filesystem;

namespace {

// A name of a command or a result, or a wx call that takes one.
bool SaysItHoldsAnId(const std::string& name) {
  static const std::regex kNamed("command|result", std::regex::icase);
  for (const char* call : {"EndModal", "SetReturnCode", "FindItem", "FindTool"}) {
    if (name == call) return true;
  }
  // The search matches anywhere in the name and ignores case, so kMenuCommands and dialogResult
  // both qualify.
  return std::regex_search(name, kNamed);
}

size_t SkipSpaceBack(const std::string& text, size_t end) {
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return end;
}

// The identifier that ends at `end` after blanks, or empty.
std::string NameBefore(const std::string& text, size_t end) {
  end = SkipSpaceBack(text, end);
  size_t begin = end;
  while (begin > 0 && IsWordChar(text[begin - 1])) --begin;
  return text.substr(begin, end - begin);
}

// The name that owns the bracket at `open`: the call's name for "name(",
// the declared name for "name{", "name = {" and "name[] = {".
std::string BracketOwner(const std::string& text, size_t open) {
  size_t end = SkipSpaceBack(text, open);
  // For "name[] = {" this steps back over the equals sign, and the next test then steps over the
  // brackets, leaving the end of the name.
  if (text[open] == '{' && end > 0 && text[end - 1] == '=') end = SkipSpaceBack(text, end - 1);
  if (end > 0 && text[end - 1] == ']') {
    const size_t bracket = text.rfind('[', end - 1);
    if (bracket != std::string::npos) end = bracket;
  }
  return NameBefore(text, end);
}

// The innermost bracket still open at `at` within its statement, or npos.
size_t OpenBracket(const std::string& text, size_t at) {
  // Counts the brackets closed on the way back, so finished groups are skipped: from the 7 in
  // "f(g(b), 7" the pair of g cancels out and the bracket of f is returned. A semicolon ends the
  // search only outside such groups.
  int depth = 0;
  for (size_t i = at; i > 0; --i) {
    const char c = text[i - 1];
    if (c == ')' || c == ']' || c == '}') {
      ++depth;
    } else if (c == '(' || c == '[' || c == '{') {
      if (depth == 0) return i - 1;
      --depth;
    } else if (c == ';' && depth == 0) {
      return std::string::npos;
    }
  }
  return std::string::npos;
}

// Whether the literal at `at` stands where an id of the tables goes.
bool StandsForAnId(const std::string& text, size_t at) {
  const size_t end = SkipSpaceBack(text, at);
  if (NameBefore(text, end) == "case") return true;
  // The character before the equals sign tells an assignment from a comparison or a compound
  // operator: "x = 5" passes, "x == 5" and "x += 5" do not.
  const bool assigned = end > 0 && text[end - 1] == '=' &&
                        (end < 2 || std::string("=!<>+-*/%&|^").find(text[end - 2]) == std::string::npos);
  if (assigned && SaysItHoldsAnId(NameBefore(text, end - 1))) return true;
  const size_t open = OpenBracket(text, at);
  // Only the innermost bracket counts, and a subscript never does: in "commands[3]" the 3 is an
  // index.
  return open != std::string::npos && text[open] != '[' && SaysItHoldsAnId(BracketOwner(text, open));
}

}  // namespace

std::vector<TableId> ReadTableIds(const std::string& header) {
  // The closing word boundary rejects "A = 0x10", where the digits stop at 0 with a letter
  // following.
  static const std::regex kId(R"(\b([A-Za-z_]\w*)\s*=\s*(\d+)\b)");
  std::vector<TableId> ids;
  const std::string code = BlankCommentsAndLiterals(header);
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kId); it != std::sregex_iterator(); ++it)
    ids.push_back({(*it)[1].str(), std::stol((*it)[2].str())});
  return ids;
}

std::vector<std::string> FindIdLiterals(const std::string& path, const std::string& text,
                                        const std::vector<TableId>& ids) {
  std::map<long, std::string> names;
  for (const TableId& id : ids) {
    // Ids that share a value are joined, so the finding offers "A or B".
    std::string& name = names[id.value];
    name += (name.empty() ? "" : " or ") + id.name;
  }
  std::vector<std::string> findings;
  const std::string code = BlankCommentsAndLiterals(text);
  size_t line = 1;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\n') ++line;
    // A digit inside a name such as k5, or after a point, does not start a number.
    const bool startsNumber = std::isdigit(static_cast<unsigned char>(code[i])) &&
                              !(i > 0 && (IsWordChar(code[i - 1]) || code[i - 1] == '.'));
    if (!startsNumber) continue;
    size_t end = i;
    while (end < code.size() && (IsWordChar(code[end]) || code[end] == '.' || code[end] == '\'')) ++end;
    const std::string token = code.substr(i, end - i);
    // Tokens with a suffix, point or hex prefix fail the digit test, and a leading zero would mean
    // octal. Nine digits at most keep std::stol within a 32-bit long.
    const bool decimal = token.find_first_not_of("0123456789") == std::string::npos && token.size() < 10 &&
                         (token[0] != '0' || token.size() == 1);
    const auto found = decimal ? names.find(std::stol(token)) : names.end();
    if (found != names.end() && (found->first > kLastSharedId || StandsForAnId(code, i)))
      findings.push_back(path + ":" + std::to_string(line) + ": " + token + " is " + found->second +
                         "; write the name");
    // The loop's increment then lands on the first character after the token, so its remaining
    // digits are not read as another number.
    i = end - 1;
  }
  return findings;
}

std::vector<std::string> CheckIdLiterals(const std::string& root, const std::vector<std::string>& folders,
                                         const std::vector<std::string>& headers, const std::vector<TableId>& ids) {
  std::vector<std::string> findings;
  for (const std::string& folder : folders) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the findings of a folder in the
    // same order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string path = file.lexically_relative(root).generic_string();
      // Headers match only when spelled relative to the root with forward slashes, as
      // generic_string writes them.
      if (std::find(headers.begin(), headers.end(), path) != headers.end()) continue;
      for (std::string& finding : FindIdLiterals(path, ReadText(file), ids)) findings.push_back(std::move(finding));
    }
  }
  return findings;
}
