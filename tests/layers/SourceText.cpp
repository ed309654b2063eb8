/*
 * Reads source files and blanks what is not code. BlankCommentsAndLiterals walks the text once,
 * finds the end of each comment or literal and overwrites it with spaces. Length and line breaks
 * stay the same, so an offset in the result is valid in the original and LineAt gives the same
 * line for both.
 */
#include "SourceText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// Blanks text[from, to) but its line breaks.
void Blank(std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text.size(); ++i) {
    if (text[i] != '\n') text[i] = ' ';
  }
}

// The end of the quoted literal that opens at `open`, past its closing quote.
size_t QuotedEnd(const std::string& text, size_t open) {
  const char quote = text[open];
  // A backslash skips the next character, which can step past the end, hence the clamp. A line
  // break also ends the literal, so a stray quote blanks no more than its line.
  size_t i = open + 1;
  while (i < text.size() && text[i] != quote && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

// The end of the raw string whose opening quote is at `open` (R"delim(...)delim").
size_t RawEnd(const std::string& text, size_t open) {
  const size_t paren = text.find('(', open);
  if (paren == std::string::npos) return text.size();
  // For R"cpp( the closing text is )cpp" with its quote.
  const std::string close = ")" + text.substr(open + 1, paren - open - 1) + "\"";
  const size_t end = text.find(close, paren);
  return end == std::string::npos ? text.size() : end + close.size();
}

}  // namespace

// The cast is needed because isalnum is undefined for negative char values.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int LineAt(const std::string& text, size_t position) {
  return 1 + int(std::count(text.begin(), text.begin() + long(position), '\n'));
}

std::string BlankCommentsAndLiterals(const std::string& text) {
  std::string code = text;
  size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    size_t end = i;
    if (c == '/' && next == '/') {
      end = code.find('\n', i);
      if (end == std::string::npos) end = code.size();
    } else if (c == '/' && next == '*') {
      end = code.find("*/", i + 2);
      end = end == std::string::npos ? code.size() : end + 2;
    } else if (c == '"') {
      // An R that ends a longer identifier is no raw prefix, but u8R, LR, uR and UR are.
      const bool raw = i > 0 && code[i - 1] == 'R' && (i < 2 || !IsWordChar(code[i - 2]) || code[i - 2] == '8' ||
                                                       code[i - 2] == 'L' || code[i - 2] == 'u' || code[i - 2] == 'U');
      end = raw ? RawEnd(code, i) : QuotedEnd(code, i);
    } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])) &&
                              std::isxdigit(static_cast<unsigned char>(next)))) {
      end = QuotedEnd(code, i);  // a character; a quote between digits separates them
    }
    if (end == i) {
      ++i;
      continue;
    }
    Blank(code, i, end);
    i = end;
  }
  return code;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
