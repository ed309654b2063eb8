#include "LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const char* const kSourceExtensions[] = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"};

// What wx-config puts on a compile line: its definitions and include folders.
const char* const kWxMarkers[] = {"__WXGTK__", "WXUSINGDLL", "/wx-3.", "/wx/include/"};

bool IsSource(const fs::path& path) {
  for (const char* extension : kSourceExtensions) {
    if (path.extension() == extension) return true;
  }
  return false;
}

// Hidden folders and build trees (any folder a CMake configure wrote into).
bool IsSkippedFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return name[0] == '.' || name.compare(0, 5, "build") == 0 || fs::exists(folder / "CMakeCache.txt");
}

std::vector<std::string> ListSources(const fs::path& root) {
  std::vector<std::string> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && IsSkippedFolder(it->path())) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSource(it->path())) {
      sources.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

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

}  // namespace

std::vector<std::string> CheckIncludes(const std::string& rootText, const LayerRules& rules) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  const fs::path root(rootText);
  std::vector<std::string> findings;
  for (const std::string& file : ListSources(root)) {
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string name = match[2];
      const std::string target = Resolve(root, file, name, match[1] == "\"");
      const std::string broken = target.empty() ? rules.CheckThirdPartyInclude(file, name)
                                                : rules.CheckProjectInclude(file, target);
      if (!broken.empty()) findings.push_back(file + ":" + std::to_string(number) + ": " + broken);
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
    // A file of each folder stands for its library.
    const std::string broken = rules.CheckProjectInclude(folder + "/CMakeLists.txt", dependencyFolder + "/CMakeLists.txt");
    if (!broken.empty()) {
      findings.push_back(dependenciesPath + ":" + std::to_string(number) + ": " + library + " links " + dependency +
                         ", but " + broken);
    }
  }
  return findings;
}
