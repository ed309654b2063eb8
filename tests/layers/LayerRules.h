#pragma once
// The layer table (cmake/layers.txt): which folders and third-party headers
// each source folder may include. Paths are relative to the repository root.
#include <set>
#include <string>
#include <utility>
#include <vector>

class LayerRules {
 public:
  // Reads the table; false with the offending line in `error` when a
  // third-party or "never" row names no folder.
  bool Parse(const std::string& text, std::string* error);

  // The folder row that holds `path`, or empty when no row does.
  std::string FolderOf(const std::string& path) const;

  // Empty when `from` may include the repository file `target`; otherwise
  // the broken rule, as one line. A header under an internal/ folder is only
  // for its own folder's files and for the folders that may include anything;
  // a header of a "never" row ("!path") is for no file under its folders,
  // nor for a file it names.
  std::string CheckProjectInclude(const std::string& from, const std::string& target) const;
  // The same for a header found outside the repository, as written between
  // the angle brackets ("wx/string.h"). A third-party row may name a folder
  // inside a layer: then only that folder's files of the layer may include it.
  std::string CheckThirdPartyInclude(const std::string& from, const std::string& header) const;

  // The folder rows under `parent` (the folder itself and those below it)
  // that may include each other, one line per pair: such folders would build
  // into libraries that need each other.
  std::vector<std::string> MutualFolders(const std::string& parent) const;

  // Every arrow of the folder rows: a row and one entry of it.
  std::set<std::pair<std::string, std::string>> Arrows() const;

 private:
  struct Row {
    std::string key;  // a folder, a header pattern for third-party rows, or a project header for never rows
    std::vector<std::string> allowed;
  };

  static bool Allows(const Row& row, const std::string& entry);
  // Whether an entry of the row is a folder that holds `path`.
  static bool AllowsSubFolder(const Row& row, const std::string& path);
  const Row* FolderRow(const std::string& path) const;
  static std::string Joined(const std::vector<std::string>& items);

  std::vector<Row> folders_;
  std::vector<Row> thirdParty_;
  std::vector<Row> never_;
};
