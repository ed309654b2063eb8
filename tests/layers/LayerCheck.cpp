#include "LayerCheck.h"

#include "ArchiveSymbols.h"
#include "tests/support/SourceFiles.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// What wx-config puts on a compile line: its definitions and include folders.
const char* const kWxMarkers[] = {"__WXGTK__", "WXUSINGDLL", "/wx-3.", "/wx/include/"};

// The repository path the include names, or empty when it is not in the repository.
std::string Resolve(const fs::path& root, const std::string& from, const std::string& name, bool quoted) {
  std::vector<fs::path> bases = {root, root / "lib"};
  if (quoted) bases.insert(bases.begin(), (root / from).parent_path());
  for (const fs::path& base : bases) {
    const fs::path candidate = (base / name).lexically_normal();
    const std::string relative = candidate.lexically_relative(root).generic_string();
    if (relative.compare(0, 2, "..") != 0 && fs::is_regular_file(candidate)) return relative;
  }
  return std::string();
}

struct Include {
  int line;
  std::string name;    // as written between the quotes or brackets
  std::string target;  // the repository file, empty for a third-party header
};

// Every file's includes, read once when first asked for.
class IncludeGraph {
 public:
  explicit IncludeGraph(fs::path root) : root_(std::move(root)) {}

  const std::vector<Include>& Of(const std::string& file) {
    auto [it, added] = includes_.try_emplace(file);
    if (!added) return it->second;
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(root_ / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string name = match[2];
      it->second.push_back({number, name, Resolve(root_, file, name, match[1] == "\"")});
    }
    return it->second;
  }

 private:
  fs::path root_;
  std::map<std::string, std::vector<Include>> includes_;
};

std::string Check(const LayerRules& rules, const std::string& from, const Include& include) {
  return include.target.empty() ? rules.CheckThirdPartyInclude(from, include.name)
                                : rules.CheckProjectInclude(from, include.target);
}

// What one break is about: the folder of a project header (an internal
// header stands for itself), or the third-party header.
std::string Key(const LayerRules& rules, const Include& include) {
  if (include.target.empty()) return "<" + include.name;
  if (include.target.find("/internal/") != std::string::npos) return include.target;
  const std::string folder = rules.FolderOf(include.target);
  return folder.empty() ? include.target : folder;
}

// Whether a library of `folder` may use one of `dependencyFolder`: a file
// of each folder stands for its library.
std::string CheckLink(const LayerRules& rules, const std::string& folder, const std::string& dependencyFolder) {
  return rules.CheckProjectInclude(folder + "/CMakeLists.txt", dependencyFolder + "/CMakeLists.txt");
}

}  // namespace

std::vector<std::string> CheckIncludes(const std::string& rootText, const LayerRules& rules) {
  const fs::path root(rootText);
  IncludeGraph graph(root);
  std::vector<std::string> findings;
  for (const std::string& file : ListSourceFiles(root)) {
    // Each include line of the file that breaks the table is reported; a
    // break reached through headers once per folder, at the line that starts
    // the shortest chain to it.
    std::set<std::string> reported;
    for (const Include& include : graph.Of(file)) {
      const std::string broken = Check(rules, file, include);
      if (broken.empty()) continue;
      reported.insert(Key(rules, include));
      findings.push_back(file + ":" + std::to_string(include.line) + ": " + broken);
    }
    // Breadth first over the project headers the file reaches, so that each
    // one is met first along a shortest chain.
    struct Reached {
      std::string path;
      int line;           // the file's include line that starts the chain
      std::string chain;  // "a.h -> b.h"
    };
    std::deque<Reached> queue;
    std::set<std::string> seen = {file};
    for (const Include& include : graph.Of(file)) {
      if (!include.target.empty() && seen.insert(include.target).second)
        queue.push_back({include.target, include.line, include.target});
    }
    for (; !queue.empty(); queue.pop_front()) {
      const Reached at = queue.front();
      for (const Include& include : graph.Of(at.path)) {
        const std::string chain = at.chain + " -> " + (include.target.empty() ? "<" + include.name + ">" : include.target);
        const std::string broken = Check(rules, file, include);
        if (!broken.empty() && reported.insert(Key(rules, include)).second)
          findings.push_back(file + ":" + std::to_string(at.line) + ": " + broken + "; through " + chain);
        if (!include.target.empty() && seen.insert(include.target).second)
          queue.push_back({include.target, at.line, chain});
      }
    }
  }
  return findings;
}

std::vector<std::string> CheckWxFlags(const std::string& rootText, const std::string& compileCommandsPath,
                                      const LayerRules& rules) {
  const fs::path root = fs::weakly_canonical(rootText);
  std::ifstream in(compileCommandsPath);
  if (!in) return {compileCommandsPath + ":0: cannot read the compile commands"};
  std::vector<std::string> findings;
  for (const nlohmann::json& entry : nlohmann::json::parse(in)) {
    const std::string file = fs::weakly_canonical(entry.at("file").get<std::string>()).lexically_relative(root).generic_string();
    if (file.empty() || file.compare(0, 2, "..") == 0 || file.compare(0, 5, "build") == 0) continue;
    const std::string command = entry.at("command").get<std::string>();
    for (const char* marker : kWxMarkers) {
      if (command.find(marker) == std::string::npos) continue;
      const std::string broken = rules.CheckThirdPartyInclude(file, "wx/wx.h");
      if (!broken.empty()) findings.push_back(file + ":1: compiled with wxWidgets flags (" + marker + "): " + broken);
      break;
    }
  }
  return findings;
}

std::vector<std::string> CheckLibraryDependencies(const std::string& dependenciesPath, const LayerRules& rules) {
  std::ifstream in(dependenciesPath);
  if (!in) return {dependenciesPath + ":0: cannot read the library dependencies"};
  std::vector<std::string> findings;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string library, folder, dependency, dependencyFolder;
    if (!(words >> library >> folder >> dependency >> dependencyFolder)) continue;
    const std::string broken = CheckLink(rules, folder, dependencyFolder);
    if (!broken.empty()) {
      findings.push_back(dependenciesPath + ":" + std::to_string(number) + ": " + library + " links " + dependency +
                         ", but " + broken);
    }
  }
  return findings;
}

std::vector<std::string> CheckLibrarySymbols(const std::string& librariesPath, const std::string& nm,
                                             const LayerRules& rules) {
  std::ifstream in(librariesPath);
  if (!in) return {librariesPath + ":0: cannot read the library files"};
  struct Library {
    std::string name, folder, file;
    ArchiveSymbols symbols;
  };
  std::vector<Library> libraries;
  std::vector<std::string> findings;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    Library library;
    if (!(words >> library.name >> library.folder >> library.file)) continue;
    std::string error;
    if (!ReadArchiveSymbols(nm, library.file, &library.symbols, &error)) {
      findings.push_back(librariesPath + ":" + std::to_string(number) + ": " + error);
      continue;
    }
    libraries.push_back(std::move(library));
  }
  std::map<std::string, std::vector<const Library*>> definers;
  for (const Library& library : libraries) {
    for (const std::string& symbol : library.symbols.defined) definers[symbol].push_back(&library);
  }
  for (const Library& library : libraries) {
    // What the library takes from libraries its folder may not include, by
    // the first of them that defines each symbol; a symbol that no project
    // library defines comes from a third-party or system library.
    std::map<const Library*, std::vector<std::string>> taken;
    std::map<const Library*, std::string> brokenRules;
    for (const std::string& symbol : library.symbols.undefined) {
      const auto found = definers.find(symbol);
      if (found == definers.end()) continue;
      const Library* forbidden = nullptr;
      std::string broken;
      for (const Library* definer : found->second) {
        broken = CheckLink(rules, library.folder, definer->folder);
        if (broken.empty()) break;
        if (!forbidden) forbidden = definer;
        brokenRules.emplace(definer, broken);
      }
      if (!broken.empty()) taken[forbidden].push_back(Demangled(symbol));
    }
    for (const auto& [definer, symbols] : taken) {
      std::string named;
      for (size_t i = 0; i < symbols.size() && i < 3; ++i) named += (i ? "; " : "") + symbols[i];
      if (symbols.size() > 3) named += "; ...";
      findings.push_back(library.file + ": " + library.name + " uses " + std::to_string(symbols.size()) +
                         " symbol(s) of " + definer->name + " (" + named + "), but " + brokenRules.at(definer));
    }
  }
  return findings;
}
