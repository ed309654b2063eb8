// The README a user reads first, held to the program: every simulator
// example in it parses, every simulator key is documented (and no other),
// the folders, files, devices and addresses it names are the ones the
// program uses, its layout names every folder of the layer table, its names
// are the program's type prefixes and file-format roots, and its drag-strip
// staging time is told in the program's steps. Each check reports what it
// found wrong, so that a README with one wrong name fails with that name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/logging/LogFileController.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"
#include "engine/ports/ObdiiSerialPortList.h"
#include "foundation/YFolders.h"
#include "simulator/passthru/SimPassThruConfig.h"
#include "ui/performance/DragStripRun.h"

namespace {

using Faults = std::vector<std::string>;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadReadme() { return ReadText(VEXDRAL_SOURCE_DIR "/README.md"); }

// The section under the "## " heading, up to the next one; empty without it.
std::string Section(const std::string& readme, const std::string& heading) {
  const size_t start = readme.find("\n## " + heading + "\n");
  if (start == std::string::npos) return "";
  const size_t end = readme.find("\n## ", start + 1);
  return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of the rows of the first table after the heading line, without
// its header and rule rows.
std::vector<std::vector<std::string>> TableAfter(const std::string& text, const std::string& heading) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = Lines(text);
  size_t at = 0;
  while (at < lines.size() && lines[at] != heading) ++at;
  while (at < lines.size() && lines[at].rfind("|", 0) != 0) ++at;
  for (at += 2; at < lines.size() && lines[at].rfind("|", 0) == 0; ++at) {
    std::vector<std::string> cells;
    std::istringstream in(lines[at].substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

const char kKeysHeading[] = "### The Simulated Vehicle's keys";
const char kFilesHeading[] = "## Where files live";

Faults SimulatorFaults(const std::string& readme) {
  Faults faults;
  const std::vector<std::string> examples = Matches(readme, "VEXDRAL_SIM_CONFIG=\"([^\"]*)\"");
  if (examples.empty()) faults.push_back("no VEXDRAL_SIM_CONFIG example");
  for (const std::string& example : examples) {
    SimPassThruConfig config;
    std::string error;
    if (!SimPassThruParseConfig(example, config, error)) faults.push_back("\"" + example + "\": " + error);
  }
  std::set<std::string> documented;
  for (const std::vector<std::string>& row : TableAfter(readme, kKeysHeading)) {
    if (!row.empty()) documented.insert(std::regex_replace(row[0], std::regex("`"), ""));
  }
  const std::vector<std::string> keys = SimPassThruConfigKeys();
  for (const std::string& key : keys) {
    if (!documented.count(key)) faults.push_back("key " + key + " is not documented");
  }
  for (const std::string& key : documented) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) faults.push_back("no key " + key);
  }
  return faults;
}

// The folders are read with HOME set to a scratch folder and the XDG
// variables unset, and shown as the README shows them: from "~/".
class Home {
 public:
  Home() : path_(std::filesystem::temp_directory_path() / ("readme-home-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      if (const char* value = std::getenv(name)) kept_.push_back({name, value});
      unsetenv(name);
    }
    setenv("HOME", path_.c_str(), 1);
  }
  ~Home() {
    unsetenv("HOME");
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Shown(const std::string& path) const {
    const std::string home = path_.string() + "/";
    return path.rfind(home, 0) == 0 ? "~/" + path.substr(home.size()) : path;
  }

 private:
  std::filesystem::path path_;
  std::vector<std::pair<std::string, std::string>> kept_;
};

Faults FileFaults(const std::string& readme) {
  Home home;
  const std::string settings = home.Shown(YGetSettingsFolder(true).c_str());
  const std::string data = home.Shown(YGetAppDataFolder(true).c_str());
  const std::vector<std::string> deviceFolders = ObdiiGetJ2534DeviceFolders();
  // What each row of the table names, and the program's own path for it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Settings", {settings + GetConfigFileName().utf8_string()}},
      {"Vehicle and log database", {home.Shown(GetDefaultDatabasePath().utf8_string())}},
      {"Saved log files", {home.Shown(LogFileController::GetLogsFolder().utf8_string()) + "/"}},
      {"Recording journal", {data}},
      {"Pass-thru device files", {deviceFolders.at(0), home.Shown(deviceFolders.at(1))}},
  };
  Faults faults;
  const std::vector<std::vector<std::string>> rows = TableAfter(readme, kFilesHeading);
  for (const auto& [what, paths] : expected) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return !r.empty() && r[0] == what; });
    if (row == rows.end() || row->size() < 2) {
      faults.push_back("no row " + what);
      continue;
    }
    for (const std::string& path : paths) {
      if ((*row)[1].find("`" + path + "`") == std::string::npos) faults.push_back(what + " is not `" + path + "`");
    }
  }
  // Wherever else the text names one of these places, it names it right.
  std::set<std::string> known;
  for (const auto& entry : expected) known.insert(entry.second.begin(), entry.second.end());
  for (const std::string& path : Matches(readme, "`((~/|/usr/share/)[^`]*)`")) {
    if (!known.count(path)) faults.push_back("`" + path + "` is no place of the program");
  }
  return faults;
}

// Every serial device the README names is one the port layer opens, and
// every network address one the adapter search tries.
Faults AdapterFaults(const std::string& readme) {
  Faults faults;
  for (const std::string& device : Matches(readme, "/dev/([A-Za-z]+[0-9]+)")) {
    if (!ObdiiIsSerialDeviceName(device.c_str())) faults.push_back("/dev/" + device + " is no serial device name");
  }
  std::set<std::string> searched;
  for (const char* candidate :
       {"ELM_SPECIAL_PORT_KSNTavuWiFi", "ELM_SPECIAL_PORT_ElmCanIIWLAN", "ELM_SPECIAL_PORT_ElmCanWLAN"})
    searched.insert(ObdiiInterfaceElm32x::GetSpecialPortEndpoint(candidate).c_str());
  const std::vector<std::string> addresses = Matches(readme, "(tcp://[0-9.]+:[0-9]+)");
  if (addresses.empty()) faults.push_back("no Wi-Fi address");
  for (const std::string& address : addresses) {
    if (!searched.count(address)) faults.push_back(address + " is not searched");
  }
  return faults;
}

// Seconds as the README writes them ("0.5", "5.5", "10").
std::string Seconds(uint32_t ms) {
  std::ostringstream text;
  text << ms / 1000.0;
  return text.str();
}

// The drag strip's Staging Time is told in the tree's steps: how long a step
// is, the staging time the tab starts with, and when the first amber lights
// from that, as a run counts it.
Faults StagingFaults(const std::string& readme) {
  const std::vector<std::string> told = Matches(readme, "Staging Time \\(([^)]*)\\)");
  if (told.size() != 1) return {"Staging Time is not told once"};
  const std::string text = std::regex_replace(told[0], std::regex("\\s+"), " ");
  DragStripRun run;
  run.Arm(kDefaultStagingSteps, 0);
  uint32_t ticks = 0;
  while (run.GetStage() < 1 && ticks < 1000) run.Tick(kDragStripLoggingMode, ++ticks * kDragStripTickMs);
  Faults faults;
  for (const std::string& part : {"in steps of " + Seconds(kDragStripTickMs) + " s",
                                  std::to_string(kDefaultStagingSteps) + " by default",
                                  "the first amber " + Seconds(ticks * kDragStripTickMs) + " s after"}) {
    if (text.find(part) == std::string::npos) faults.push_back("Staging Time does not say \"" + part + "\"");
  }
  return faults;
}

// The Layout section names every folder of the layer table as `folder/`.
Faults LayoutFaults(const std::string& readme) {
  const std::string layout = Section(readme, "Layout");
  if (layout.empty()) return {"no Layout section"};
  std::ifstream rules(VEXDRAL_SOURCE_DIR "/cmake/layers.txt");
  Faults faults;
  for (std::string line; std::getline(rules, line);) {
    std::istringstream words(line);
    std::string folder;
    if (!(words >> folder) || folder[0] == '#') continue;
    // The third-party headers' rows follow the folders' rows.
    if (folder[0] == '<') break;
    if (layout.find("`" + folder + "/`") == std::string::npos) faults.push_back("the layout does not name " + folder + "/");
  }
  return faults;
}

// The program's own name patterns, each with a folder whose code shows it:
// a type prefix ("Y*") by a class or struct its headers declare so named, a
// file-format root ("qmk_*") by a string literal of its code that begins so.
const struct {
  const char* pattern;
  const char* folder;
} kNamePatterns[] = {
    {"Y*", "lib/foundation"},   {"YW*", "ui/parameters"},        {"YG*", "lib/nivragfex"},
    {"Sql*", "lib/sql"},        {"Tarnvik*", "lib/tarnvik"},     {"Obdii*", "engine"},
    {"Sim*", "simulator"},      {"Kelvo*", "vector-dashboard"},  {"pyroltj2534_*", "app/base"},
    {"qmk_*", "engine/logfile"},
};

bool FolderShows(const std::string& folder, const std::string& pattern) {
  const std::string stem = pattern.substr(0, pattern.size() - 1);
  const bool type = std::isupper(static_cast<unsigned char>(stem[0]));
  const std::regex shown(type ? "\\b(class|struct) " + stem : "\"" + stem);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXDRAL_SOURCE_DIR "/") + folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && (type || extension != ".cpp")) continue;
    if (std::regex_search(ReadText(entry.path().string()), shown)) return true;
  }
  return false;
}

// The Names section names every pattern of the program (and no other), and
// the code shows each where the table says.
Faults NameFaults(const std::string& readme) {
  const std::string names = Section(readme, "Names");
  if (names.empty()) return {"no Names section"};
  const std::vector<std::string> named = Matches(names, "`([A-Za-z][A-Za-z0-9]*_?\\*)`");
  Faults faults;
  std::set<std::string> known;
  for (const auto& [pattern, folder] : kNamePatterns) {
    known.insert(pattern);
    if (std::find(named.begin(), named.end(), pattern) == named.end())
      faults.push_back(std::string("the Names section does not name `") + pattern + "`");
    if (!FolderShows(folder, pattern)) faults.push_back(std::string("no code of ") + folder + "/ shows " + pattern);
  }
  for (const std::string& pattern : named) {
    if (!known.count(pattern)) faults.push_back("`" + pattern + "` is no name pattern of the program");
  }
  return faults;
}

Faults AllFaults(const std::string& readme) {
  Faults faults = SimulatorFaults(readme);
  for (const Faults& more :
       {FileFaults(readme), AdapterFaults(readme), LayoutFaults(readme), NameFaults(readme), StagingFaults(readme)})
    faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

std::string Joined(const Faults& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

TEST(Readme, MatchesTheProgram) {
  const std::string readme = ReadReadme();
  ASSERT_FALSE(readme.empty());
  EXPECT_TRUE(AllFaults(readme).empty()) << Joined(AllFaults(readme));
}

// A README with one name changed fails on that name.
TEST(Readme, AWrongNameFails) {
  const std::string readme = ReadReadme();
  const struct {
    const char* right;
    const char* wrong;
  } cases[] = {
      {"| `launch`", "| `lanuch`"},                            // a key that the parser does not know
      {"drive=dyno", "drive=dynamo"},                          // an example that does not parse
      {"~/.config/vexdral/vexdral.cfg", "~/.vexdral.cfg"},     // the settings file
      {"~/.local/share/vexdral/qmk_tarnvik.vdb", "~/.local/share/vexdral/vexdral.db"},
      {"~/.local/share/vexdral/logs/", "~/vexdral/logs/"},
      {"`~/.passthru/`", "`~/.config/passthru/`"},             // a device-file folder
      {"/dev/ttyUSB0", "/dev/usb0"},                           // a device the port layer refuses
      {"tcp://192.168.0.10:35000", "tcp://192.168.0.10:3500"}, // an address the search never tries
      {"`ui/dashboard-settings/`", "`ui/settings/`"},          // a folder of the layer table
      {"`Obdii*`", "`Obd*`"},                                  // a type prefix
      {"`qmk_*`", "`qmk-*`"},                                  // a file-format root
      {"first amber 5.5 s", "first amber 5 s"},                // the drag strip's first amber
  };
  for (const auto& c : cases) {
    const size_t at = readme.find(c.right);
    ASSERT_NE(at, std::string::npos) << c.right;
    std::string changed = readme;
    changed.replace(at, std::string(c.right).size(), c.wrong);
    EXPECT_FALSE(AllFaults(changed).empty()) << c.wrong;
  }
}

}  // namespace
