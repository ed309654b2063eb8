/*
 * Holds the repository to its layer table and shows, on small made-up inputs, what each check
 * reports. The first kind of test parses the repository's table, runs one check on the real tree,
 * build listing or README, and passes when the list of findings is empty. The second kind writes
 * files under a scratch folder, or gives texts directly, and compares the findings with known
 * ones. Some of these bring a table of their own, while others use the repository's, so a change
 * to that table can change their results too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "LayerCheck.h"
#include "ReadmeArrows.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error. Parse accepts that as a table
// without rows, and CheckIncludes then reports each source file as lying in no folder.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so do not fit a function
// that returns the rules. After a parse error the test is marked failed but goes on with the rows
// read before the bad line.
LayerRules RepositoryRules() {
  LayerRules rules;
  std::string error;
  EXPECT_TRUE(rules.Parse(ReadText(fs::path(VEXDRAL_SOURCE_DIR) / "cmake" / "layers.txt"), &error)) << error;
  return rules;
}

// Adds one failure per finding, so a single run shows the whole list.
void ExpectNoFindings(const std::vector<std::string>& findings) {
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

// A throw-away tree with a few files, removed afterwards.
class LayersOnAScratchTree : public ::testing::Test {
 protected:
  // The process id keeps test programs that run side by side apart. Removing the tree first clears
  // what a killed run with the same id may have left; it is no error if nothing is there.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("layer-check-" + std::to_string(getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates the parent folders first, which for a top-level file is the scratch root itself, since
  // SetUp does not make it. The unnamed stream closes at the end of its statement, so the text is
  // on disk before a check reads it.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }

  fs::path root_;
};

}  // namespace

TEST(Layers, EveryIncludeOfTheTreeKeepsToItsLayer) {
  ExpectNoFindings(CheckIncludes(VEXDRAL_SOURCE_DIR, RepositoryRules()));
}

TEST(Layers, OnlyWindowCodeIsCompiledWithWxWidgets) {
  ExpectNoFindings(CheckWxFlags(VEXDRAL_SOURCE_DIR, VEXDRAL_COMPILE_COMMANDS, RepositoryRules()));
}

// Finds direct pairs only: a ring of three folders, each allowing the next, is not reported.
TEST(Layers, NoTwoApplicationFoldersMayIncludeEachOther) {
  ExpectNoFindings(RepositoryRules().MutualFolders("app"));
}

TEST(Layers, EveryLibraryLinksOnlyWhatItsFolderMayInclude) {
  ExpectNoFindings(CheckLibraryDependencies(VEXDRAL_LIBRARY_DEPENDENCIES, RepositoryRules()));
}

// Looks at the symbols the archives really use, where the test above looks only at the links the
// build declares.
TEST(Layers, EveryLibraryUsesOnlySymbolsOfWhatItsFolderMayInclude) {
  ExpectNoFindings(CheckLibrarySymbols(VEXDRAL_LIBRARY_FILES, VEXDRAL_NM, RepositoryRules()));
}

// The libraries' symbols come from a stand-in for nm that prints a listing
// kept beside each archive.
TEST_F(LayersOnAScratchTree, ASymbolFromALibraryAgainstTheTableIsReported) {
  // In this table ui/parameters may use app/shell but not engine/database, though app/shell may
  // use both. Permission is not inherited, so a symbol from engine/database is a break.
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse("lib/foundation\n"
                          "engine/database lib/foundation\n"
                          "app/shell lib/foundation engine/database\n"
                          "ui/parameters lib/foundation app/shell\n",
                          &error))
      << error;
  // The script takes its third argument as the archive path and prints the file of that name with
  // ".nm" added, so the archives themselves need not exist.
  Write("nm.sh", "#!/bin/sh\ncat \"$3.nm\"\n");
  // A file written through a stream is not executable, and the check has to run this one as a
  // program.
  fs::permissions(root_ / "nm.sh", fs::perms::owner_exec, fs::perm_options::add);
  Write("foundation.a.nm", "foundation.a[YString.cpp.o]:\n_ZN7YStringC1EPKc T 0 10\n");
  Write("engine_database.a.nm",
        "engine_database.a[VehicleXmlDocument.cpp.o]:\n"
        "_ZN18VehicleXmlDocument12SaveToStringEv T 0 10\n"
        "_ZN18VehicleXmlDocument5ClearEv W 20 10\n"  // an inline function: anyone's
        "_Z13SharedHelperv T 40 10\n");
  // SharedHelper is also defined by engine_database, which comes first in the list. The check
  // notes that forbidden definer, goes on to app_shell, finds it allowed and drops the symbol.
  Write("app_shell.a.nm", "app_shell.a[VexdralApp.cpp.o]:\n_Z13SharedHelperv T 0 10\n");
  // Of the six undefined symbols only SaveToString may be reported. Each of the others stands for
  // one reason to stay silent, such as malloc, which no listed library defines.
  Write("ui_parameters.a.nm",
        "ui_parameters.a[PidConfigList.cpp.o]:\n"
        "_ZN18VehicleXmlDocument12SaveToStringEv U\n"
        "_ZN18VehicleXmlDocument5ClearEv U\n"
        "_Z13SharedHelperv U\n"  // defined by an allowed library too
        "_ZN7YStringC1EPKc U\n"
        "_Z9LocalStepv U\n"  // defined by another object of the library
        "malloc U\n"
        "ui_parameters.a[PidConfigFrame.cpp.o]:\n"
        "_Z9LocalStepv W 0 10\n");
  Write("library-files.txt", "foundation lib/foundation " + (root_ / "foundation.a").string() +
                                 "\nengine_database engine/database " + (root_ / "engine_database.a").string() +
                                 "\napp_shell app/shell " + (root_ / "app_shell.a").string() +
                                 "\nui_parameters ui/parameters " + (root_ / "ui_parameters.a").string() +
                                 "\nmissing ui/parameters " + (root_ / "missing.a").string() + "\n");
  const std::vector<std::string> findings =
      CheckLibrarySymbols((root_ / "library-files.txt").string(), (root_ / "nm.sh").string(), rules);
  // The unreadable archive comes first because all archives are read before any symbols are
  // compared. It does not stop the others from being checked.
  ASSERT_EQ(2u, findings.size());
  EXPECT_EQ(0u, findings[0].find((root_ / "library-files.txt").string() + ":5: ")) << findings[0];
  // The rule names a CMakeLists.txt because the link check lets such a file stand for each
  // library's folder.
  EXPECT_EQ((root_ / "ui_parameters.a").string() +
                ": ui_parameters uses 1 symbol(s) of engine_database (VehicleXmlDocument::SaveToString()), but "
                "ui/parameters may not include engine/database/CMakeLists.txt (engine/database); ui/parameters may "
                "include: lib/foundation app/shell",
            findings[1]);
}

TEST(Layers, TheReadmeDrawsTheArrowsOfTheTable) {
  ExpectNoFindings(CheckReadmeArrows(ReadText(fs::path(VEXDRAL_SOURCE_DIR) / "README.md"), RepositoryRules()));
}

// The two sides differ on purpose in three places: a folder unknown to the table, an arrow only
// the README has, and one only the table has.
TEST(Layers, AnArrowThatOnlyTheReadmeOrOnlyTheTableHasIsReported) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse("lib/foundation\n"
                          "engine lib/foundation\n"
                          "engine/logfile lib/foundation engine/PidValue.h\n"
                          "app/shell lib/foundation engine engine/logfile\n"
                          "ui lib/foundation engine app/shell\n"
                          "tests *\n",
                          &error))
      << error;
  // The drawing covers the forms the reader must cope with: two folders sharing an arrow, targets
  // continued on the next line, words around the folders, a single header, and "anything" for the
  // table's "*". The arrow after the closing text must be ignored.
  const std::string readme =
      "An arrow means \"may include\".\n\n"
      "    ui/vehicle/, ui/logging/\n"
      "                   ──> app/shell/, lib/foundation/,\n"
      "                       engine/logfile/\n"
      "    app/shell/     ──> engine/ and the log files engine/logfile/\n"
      "    engine/logfile/ ──> the one header engine/PidValue.h\n"
      "    engine/        ──> lib/foundation/ only\n"
      "    tests/         ──> anything\n"
      "    app/events/    ──> engine/\n"
      "\nText after the block.\n    indented ──> but no longer drawn/\n";
  // Both ui/vehicle/ and ui/logging/ count as the table's ui row, so their shared arrow gives one
  // finding, not two.
  const std::vector<std::string> expected = {
      "the README's app/events/ is no folder of the table",
      "the README draws ui ──> engine/logfile, the table does not",
      "the table has ui ──> engine, the README does not draw it",
  };
  EXPECT_EQ(expected, CheckReadmeArrows(readme, rules));
}

TEST_F(LayersOnAScratchTree, ALinkAgainstTheTableIsReportedWithItsLine) {
  // None of these folders is created: the link check compares names with the table and does not
  // look at the disk.
  Write("library-dependencies.txt",
        "engine engine foundation lib/foundation\n"
        "app_config app/config app_worker app/worker\n"
        "engine_tests tests/engine simulator simulator\n");
  const std::vector<std::string> findings =
      CheckLibraryDependencies((root_ / "library-dependencies.txt").string(), RepositoryRules());
  ASSERT_EQ(1u, findings.size());
  // Searches for a part of the text, because the scratch path stands before it and the allowed
  // folders that follow depend on the repository's table.
  EXPECT_NE(std::string::npos,
            findings[0].find("library-dependencies.txt:2: app_config links app_worker, but app/config may not include "
                             "app/worker/CMakeLists.txt (app/worker)"))
      << findings[0];
}

TEST_F(LayersOnAScratchTree, AWrongIncludeIsReportedWithItsLine) {
  Write("lib/foundation/YString.h", "#pragma once\n");
  Write("simulator/SimVehicle.h", "#pragma once\n#include \"foundation/YString.h\"\n");
  Write("engine/ObdiiContext.cpp",
        "#include <vector>\n#include \"engine/ObdiiContext.h\"\n#include \"foundation/YString.h\"\n"
        "#include \"simulator/SimVehicle.h\"\n  #  include <wx/string.h>\n");
  Write("engine/ObdiiContext.h", "#pragma once\n");
  // This file and the next lie in a build folder and a hidden folder, which the scan leaves out,
  // so their includes must not show up among the findings.
  Write("build/engine/Generated.cpp", "#include \"simulator/SimVehicle.h\"\n");
  Write(".hidden/Note.cpp", "#include \"simulator/SimVehicle.h\"\n");
  const std::vector<std::string> findings = CheckIncludes(root_.string(), RepositoryRules());
  ASSERT_EQ(2u, findings.size());
  EXPECT_EQ(0u, findings[0].find("engine/ObdiiContext.cpp:4: engine may not include simulator/SimVehicle.h (simulator)"))
      << findings[0];
  EXPECT_EQ(0u, findings[1].find("engine/ObdiiContext.cpp:5: engine may not include <wx/string.h>")) << findings[1];
}

// A window's port reaches the vehicle documents through the main frame's
// header, which its row allows; the frame's headers include each other.
TEST_F(LayersOnAScratchTree, WhatAnAllowedHeaderIncludesIsHeldToTheIncludersRow) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse("lib/foundation\n"
                          "engine lib/foundation\n"
                          "engine/database lib/foundation engine\n"
                          "app/shell lib/foundation engine engine/database\n"
                          "ui/parameters lib/foundation engine app/shell\n"
                          "<wx/ app/shell ui/parameters\n"
                          "<sqlite3.h> engine/database\n",
                          &error))
      << error;
  Write("lib/foundation/YString.h", "#pragma once\n");
  Write("engine/database/VehiclePidInfo.h", "#pragma once\n#include \"foundation/YString.h\"\n#include <sqlite3.h>\n");
  Write("engine/database/VehicleModuleInfo.h", "#pragma once\n");
  // This header and FrameParts.h include each other; the walk ends because it queues each header
  // once per starting file.
  Write("app/shell/VexdralFrame.h", "#pragma once\n#include <wx/frame.h>\n#include \"app/shell/FrameParts.h\"\n");
  Write("app/shell/FrameParts.h",
        "#pragma once\n#include \"app/shell/VexdralFrame.h\"\n#include \"engine/database/VehiclePidInfo.h\"\n"
        "#include \"engine/database/VehicleModuleInfo.h\"\n");
  Write("ui/parameters/PidConfigList.h", "#pragma once\n#include <wx/string.h>\n");
  Write("ui/parameters/PidConfigList.cpp",
        "#include \"ui/parameters/PidConfigList.h\"\n#include \"foundation/YString.h\"\n#include \"app/shell/VexdralFrame.h\"\n");
  const std::vector<std::string> expected = {
      "app/shell/FrameParts.h:3: app/shell may not include <sqlite3.h>; <sqlite3.h> is only for: engine/database; "
      "through engine/database/VehiclePidInfo.h -> <sqlite3.h>",
      "app/shell/VexdralFrame.h:3: app/shell may not include <sqlite3.h>; <sqlite3.h> is only for: engine/database; "
      "through app/shell/FrameParts.h -> engine/database/VehiclePidInfo.h -> <sqlite3.h>",
      // One finding for the folder, though both of its headers are reached.
      "ui/parameters/PidConfigList.cpp:3: ui/parameters may not include engine/database/VehiclePidInfo.h "
      "(engine/database); ui/parameters may include: lib/foundation engine app/shell; "
      "through app/shell/VexdralFrame.h -> app/shell/FrameParts.h -> engine/database/VehiclePidInfo.h",
      "ui/parameters/PidConfigList.cpp:3: ui/parameters may not include <sqlite3.h>; <sqlite3.h> is only for: "
      "engine/database; through app/shell/VexdralFrame.h -> app/shell/FrameParts.h -> "
      "engine/database/VehiclePidInfo.h -> <sqlite3.h>",
  };
  EXPECT_EQ(expected, CheckIncludes(root_.string(), rules));
}

TEST_F(LayersOnAScratchTree, WxFlagsOutsideWindowCodeAreReported) {
  // Matches more than one of the markers the check looks for, yet must give one finding per
  // source.
  const std::string wxFlags = "-I/usr/include/wx-3.2 -D__WXGTK__";
  // Three entries for three outcomes: wx flags in engine are reported, the same flags in app/shell
  // are allowed, and simulator has no wx flags to judge. The sources need not exist.
  Write("compile_commands.json",
        "[{\"directory\": \"" + root_.string() + "\", \"command\": \"c++ " + wxFlags + " -c x\", \"file\": \"" +
            (root_ / "engine/ObdiiContext.cpp").string() + "\"},\n"
            " {\"directory\": \"" + root_.string() + "\", \"command\": \"c++ " + wxFlags + " -c x\", \"file\": \"" +
            (root_ / "app/shell/VexdralApp.cpp").string() + "\"},\n"
            " {\"directory\": \"" + root_.string() + "\", \"command\": \"c++ -Iengine -c x\", \"file\": \"" +
            (root_ / "simulator/SimEcu.cpp").string() + "\"}]\n");
  const std::vector<std::string> findings =
      CheckWxFlags(root_.string(), (root_ / "compile_commands.json").string(), RepositoryRules());
  ASSERT_EQ(1u, findings.size());
  EXPECT_EQ(0u, findings[0].find("engine/ObdiiContext.cpp:1: compiled with wxWidgets flags")) << findings[0];
}
