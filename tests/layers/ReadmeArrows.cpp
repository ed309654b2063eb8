/*
 * Turns the README's drawing into a set of folder pairs and compares it both ways with the arrows
 * of the layer table. The text is cut into entries, each entry is split at its arrow, and the
 * names on both sides are mapped to rows of the table. Problems met on the way are added to the
 * same findings as the differences.
 */
#include "ReadmeArrows.h"

#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace {

const char kArrow[] = "──>";
const char kFoundation[] = "lib/foundation";

// The block's entries, each joined into one line.
std::vector<std::string> Entries(const std::string& readme) {
  std::istringstream lines(readme);
  std::string line;
  // Reads up to the marker line and drops it; without a marker the stream runs out and there are
  // no entries.
  while (std::getline(lines, line) && line.rfind("An arrow means", 0) != 0) {
  }
  std::vector<std::string> entries;
  bool inBlock = false;
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.rfind("    ", 0) != 0) {
      if (inBlock) break;
      // The rest of the marker's paragraph, before the block begins.
      continue;
    }
    inBlock = true;
    // Index 4 exists: the line starts with four spaces and is not blank.
    if (line[4] != ' ' || entries.empty()) {
      entries.push_back(line);
    } else {
      entries.back() += " " + line;
    }
  }
  return entries;
}

// The table's names in one side of an entry.
std::vector<std::string> Names(const std::string& side, const LayerRules& rules, std::vector<std::string>* findings) {
  static const std::regex kName(R"(\b(anything\b|[a-z][a-z0-9_-]*(/[A-Za-z0-9_-]+)*(/|\.h\b)))");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(side.begin(), side.end(), kName); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    if (name == "anything") {
      names.push_back("*");
    } else if (name.back() != '/') {
      names.push_back(name);
    } else {
      // The added "file" makes a path inside the folder, so a subfolder without a row yields the
      // row that holds it.
      const std::string row = rules.FolderOf(name + "file");
      if (row.empty()) findings->push_back("the README's " + name + " is no folder of the table");
      if (!row.empty() && row != kFoundation) names.push_back(row);
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> CheckReadmeArrows(const std::string& readme, const LayerRules& rules) {
  std::vector<std::string> findings;
  const std::vector<std::string> entries = Entries(readme);
  if (entries.empty()) return {"the README draws no arrows"};
  std::set<std::pair<std::string, std::string>> drawn;
  for (const std::string& entry : entries) {
    const size_t arrow = entry.find(kArrow);
    if (arrow == std::string::npos || entry.find(kArrow, arrow + 1) != std::string::npos) {
      findings.push_back("the README's entry needs one arrow: " + entry);
      continue;
    }
    const std::vector<std::string> targets = Names(entry.substr(arrow), rules, &findings);
    for (const std::string& from : Names(entry.substr(0, arrow), rules, &findings)) {
      // Every name on the left is paired with every name on the right: two on each side give four
      // arrows.
      for (const std::string& to : targets) drawn.emplace(from, to);
    }
  }
  const std::set<std::pair<std::string, std::string>> table = rules.Arrows();
  for (const auto& [from, to] : drawn) {
    if (!table.count({from, to})) findings.push_back("the README draws " + from + " ──> " + to + ", the table does not");
  }
  for (const auto& [from, to] : table) {
    // Names leaves lib/foundation out, so its arrows can never be drawn and are not asked for.
    if (to != kFoundation && !drawn.count({from, to}))
      findings.push_back("the table has " + from + " ──> " + to + ", the README does not draw it");
  }
  return findings;
}
