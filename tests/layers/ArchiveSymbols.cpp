/*
 * Lets the shell run nm, gathers its whole output, and sorts each listed name by its kind letter
 * into strong, weak or used. What is undefined is settled only after the last line, because one
 * object may use a name that a later object defines. Results are added to the caller's sets, which
 * are not emptied first.
 */
#include "ArchiveSymbols.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// nm's kinds of a global symbol that one object defines for the others.
bool IsStrongDefinition(char kind) { return std::string("TDBRGSCiu").find(kind) != std::string::npos; }
bool IsWeakDefinition(char kind) { return std::string("WVwv").find(kind) != std::string::npos; }

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes the quoting, adds an
  // escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

bool ReadArchiveSymbols(const std::string& nm, const std::string& archive, ArchiveSymbols* symbols,
                        std::string* error) {
  // POSIX format, global symbols only: "name kind [value size]" per line,
  // after a line naming each object of the archive.
  const std::string command = ShellQuoted(nm) + " -P -g " + ShellQuoted(archive) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *error = "cannot run " + command;
    return false;
  }
  std::string output;
  char buffer[65536];
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  if (pclose(pipe) != 0) {
    *error = command + " failed: " + output.substr(0, 300);
    return false;
  }
  std::set<std::string> weak;
  std::set<std::string> used;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, kind;
    // A line naming an object has no second word of one letter, so it drops out here.
    if (!(words >> name >> kind) || kind.size() != 1) continue;
    if (kind[0] == 'U') {
      used.insert(name);
    } else if (IsStrongDefinition(kind[0])) {
      symbols->defined.insert(name);
    } else if (IsWeakDefinition(kind[0])) {
      weak.insert(name);
    }
  }
  for (const std::string& name : used) {
    if (!symbols->defined.count(name) && !weak.count(name)) symbols->undefined.insert(name);
  }
  return true;
}

std::string Demangled(const std::string& symbol) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : symbol;
}
