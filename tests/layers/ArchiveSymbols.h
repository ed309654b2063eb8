#pragma once
// The global symbols of a static library as nm lists them, mangled: those
// its objects define strongly (code and data) and those its objects use
// that none of them defines, not even weakly.
#include <set>
#include <string>

struct ArchiveSymbols {
  std::set<std::string> defined;
  std::set<std::string> undefined;
};

// Runs `nm` on the archive; false with the reason in `error` when it cannot.
bool ReadArchiveSymbols(const std::string& nm, const std::string& archive, ArchiveSymbols* symbols,
                        std::string* error);

// The symbol as C++ writes it, or the symbol itself when it is not mangled.
std::string Demangled(const std::string& symbol);
