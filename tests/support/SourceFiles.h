#pragma once
// The C++ files of a source tree, for the tests that read the whole tree.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every C++ file under root as a path from it ("app/shell/X.h"), sorted;
// hidden folders and build trees (any folder a CMake configure wrote into)
// aside.
inline std::vector<std::string> ListSourceFiles(const std::filesystem::path& root) {
  static const char* const kExtensions[] = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"};
  const auto isSkippedFolder = [](const std::filesystem::path& folder) {
    const std::string name = folder.filename().string();
    return name[0] == '.' || name.compare(0, 5, "build") == 0 || std::filesystem::exists(folder / "CMakeCache.txt");
  };
  const auto isSource = [](const std::filesystem::path& path) {
    return std::find(std::begin(kExtensions), std::end(kExtensions), path.extension()) != std::end(kExtensions);
  };
  std::vector<std::string> sources;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && isSkippedFolder(it->path())) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && isSource(it->path())) {
      sources.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}
