/*
 * Reads the layer table and answers whether one file may include another, with an empty string for
 * yes and a sentence naming the broken rule for no. Parse sorts the rows by their first character
 * into folder, third-party and never rows, and has to run before the questions. Each check first
 * finds the folder row that holds the including file, then holds the include to that row and to
 * the special rows that match.
 */
#include "LayerRules.h"

#include <sstream>

namespace {

// The slash test keeps "app" from matching "application/X.h". A folder is not under itself.
bool IsUnder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// "<wx/" matches every header under wx/; "<sqlite3.h>" only that header.
bool MatchesHeader(const std::string& pattern, const std::string& header) {
  const std::string body = pattern.substr(1);
  if (!body.empty() && body.back() == '>') return header == body.substr(0, body.size() - 1);
  // A prefix match, so a bare "<" would match every header.
  return header.compare(0, body.size(), body) == 0;
}

}  // namespace

// Replaces any earlier table. Stops at the first bad row and leaves the rows before it in place.
bool LayerRules::Parse(const std::string& text, std::string* error) {
  folders_.clear();
  thirdParty_.clear();
  never_.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    Row row;
    if (!(words >> row.key)) continue;
    for (std::string entry; words >> entry;) row.allowed.push_back(entry);
    const bool never = row.key[0] == '!';
    if (row.key[0] != '<' && !never) {
      // A folder row may be empty: it then allows only its own folder.
      folders_.push_back(row);
    } else if (row.allowed.empty()) {
      *error = "line " + std::to_string(number) + (never ? ": a never row needs the folders it keeps the header from"
                                                         : ": a third-party header needs the folders that may include it");
      return false;
    } else if (never) {
      // Without the "!" the key can be compared with an include's path.
      row.key.erase(0, 1);
      never_.push_back(row);
    } else {
      thirdParty_.push_back(row);
    }
  }
  return true;
}

// The longest key wins: engine/database/X.h belongs to engine/database even if engine has a row
// too. The pointer is good until the next Parse.
const LayerRules::Row* LayerRules::FolderRow(const std::string& path) const {
  const Row* best = nullptr;
  for (const Row& row : folders_) {
    if (IsUnder(path, row.key) && (!best || row.key.size() > best->key.size())) best = &row;
  }
  return best;
}

std::string LayerRules::FolderOf(const std::string& path) const {
  const Row* row = FolderRow(path);
  return row ? row->key : std::string();
}

// Compares whole entries, so allowing engine does not allow engine/database.
bool LayerRules::Allows(const Row& row, const std::string& entry) {
  for (const std::string& allowed : row.allowed) {
    if (allowed == "*" || allowed == entry) return true;
  }
  return false;
}

// Unlike Allows, an entry here covers everything below it: "ui" covers ui/parameters/X.cpp.
bool LayerRules::AllowsSubFolder(const Row& row, const std::string& path) {
  for (const std::string& allowed : row.allowed) {
    if (IsUnder(path, allowed)) return true;
  }
  return false;
}

std::string LayerRules::Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "only itself" : text;
}

std::string LayerRules::CheckProjectInclude(const std::string& from, const std::string& target) const {
  const Row* row = FolderRow(from);
  if (!row) return from + " lies in no folder of the layer table";
  // Comes before the other tests, so a never row holds even for a folder that allows "*" and
  // within the header's own folder.
  for (const Row& rule : never_) {
    if (rule.key == target && (AllowsSubFolder(rule, from) || Allows(rule, from)))
      return row->key + " may never include " + target + "; it is kept from: " + Joined(rule.allowed);
  }
  const std::string folder = FolderOf(target);
  if (folder == row->key) return std::string();
  // Naming the folder or even the header is not enough for an internal header; only "*" opens it
  // to other folders.
  if (target.find("/internal/") != std::string::npos && !Allows(*row, "*")) {
    return row->key + " may not include " + target + ": it is internal to " + folder;
  }
  // The second test lets a row name a single header, as in engine/PidValue.h, without opening its
  // folder.
  if (Allows(*row, folder) || Allows(*row, target)) return std::string();
  return row->key + " may not include " + target + " (" + (folder.empty() ? "no layer" : folder) + "); " +
         row->key + " may include: " + Joined(row->allowed);
}

std::string LayerRules::CheckThirdPartyInclude(const std::string& from, const std::string& header) const {
  const Row* row = FolderRow(from);
  if (!row) return from + " lies in no folder of the layer table";
  if (Allows(*row, "*")) return std::string();
  // A header that no row matches is open to all. If several match, each must allow the file.
  for (const Row& rule : thirdParty_) {
    if (MatchesHeader(rule.key, header) && !Allows(rule, row->key) && !AllowsSubFolder(rule, from)) {
      return row->key + " may not include <" + header + ">; " + rule.key + " is only for: " + Joined(rule.allowed);
    }
  }
  return std::string();
}

// Entries stay as written, so "*" and single headers are arrows too.
std::set<std::pair<std::string, std::string>> LayerRules::Arrows() const {
  std::set<std::pair<std::string, std::string>> arrows;
  for (const Row& row : folders_) {
    for (const std::string& entry : row.allowed) arrows.emplace(row.key, entry);
  }
  return arrows;
}

std::vector<std::string> LayerRules::MutualFolders(const std::string& parent) const {
  std::vector<std::string> pairs;
  for (size_t a = 0; a < folders_.size(); ++a) {
    const Row& first = folders_[a];
    if (first.key != parent && !IsUnder(first.key, parent)) continue;
    // Starting after the first row reports each pair once.
    for (size_t b = a + 1; b < folders_.size(); ++b) {
      const Row& second = folders_[b];
      if (second.key != parent && !IsUnder(second.key, parent)) continue;
      if (Allows(first, second.key) && Allows(second, first.key)) {
        pairs.push_back(first.key + " and " + second.key + " may include each other");
      }
    }
  }
  return pairs;
}
