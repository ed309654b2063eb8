/*
 * Runs LayerRules against small layer tables held as strings, so the results do not hang on the
 * repository's own table. The tests parse a table first, since every later question is answered
 * from its rows, and then ask for include checks, folder lookups or mutual pairs. An empty string
 * from a check means the include is allowed; any other string is the message for the reader, and
 * one test pins its exact wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayerRules.h"

namespace {

// The rows show the forms an entry can take: a folder with nothing after it, a single header, "*"
// for everything, header patterns after "<" and never rows after "!". A pattern closed with ">"
// matches one header exactly, an open one is a prefix: "<sqlite3.h>" leaves sqlite3ext.h free,
// while "<cairo" catches cairo.h.
const char kTable[] = R"(# a comment
lib/foundation
lib/sql            lib/foundation   # trailing comment
engine             lib/foundation lib/sql engine/script
engine/script      lib/foundation engine
engine/logfile     lib/foundation engine/PidValue.h
simulator          lib/foundation
tests              *
<wx/               app
<sqlite3.h>        lib/sql
<cairo             engine/script/draw
!engine/Internals.h  simulator engine/script
!engine/Private.h    engine/ObdiiScan.cpp
)";

struct IncludeCase {
  const char* from;
  const char* target;
  // Picks the check: true sends target to CheckThirdPartyInclude, written without angle brackets.
  bool thirdParty;
  bool allowed;
};

// engine/script/draw has no folder row, so Paint.cpp there belongs to engine/script, yet the
// "<cairo" row admits it by its path; engine/script/drawing fails because a folder must match up
// to a slash. tools has no row either, so even lib/foundation is refused to it, while a
// third-party header that no row matches, such as vector, is allowed.
const IncludeCase kCases[] = {
    {"engine/ObdiiContext.cpp", "lib/foundation/YString.h", false, true},
    {"engine/ObdiiContext.cpp", "engine/ObdiiTrace.h", false, true},
    {"engine/ObdiiContext.cpp", "engine/script/YScript.h", false, true},
    {"engine/script/YScript.cpp", "engine/ObdiiContext.h", false, true},
    {"engine/ObdiiContext.cpp", "simulator/SimVehicle.h", false, false},
    {"engine/script/YScript.cpp", "lib/sql/SqlDatabase.h", false, false},
    {"simulator/SimEcu.cpp", "engine/ObdiiMessage.h", false, false},
    {"lib/foundation/YFile.cpp", "lib/sql/SqlDatabase.h", false, false},
    {"engine/logfile/LogFile.cpp", "engine/PidValue.h", false, true},
    {"engine/logfile/LogFile.cpp", "engine/ObdiiContext.h", false, false},
    {"engine/logfile/sub/Deep.cpp", "engine/logfile/LogFile.h", false, true},
    {"tests/engine/Test.cpp", "simulator/SimVehicle.h", false, true},
    {"lib/sql/SqlDatabase.cpp", "lib/sql/internal/SqlPageCipher.h", false, true},
    {"engine/ObdiiContext.cpp", "lib/sql/internal/SqlPageCipher.h", false, false},
    {"tests/sql/SqlPageCipherTest.cpp", "lib/sql/internal/SqlPageCipher.h", false, true},
    {"tools/Tool.cpp", "lib/foundation/YString.h", false, false},
    {"lib/sql/SqlDatabase.h", "sqlite3.h", true, true},
    {"engine/ObdiiContext.cpp", "sqlite3.h", true, false},
    {"engine/ObdiiContext.cpp", "sqlite3ext.h", true, true},
    {"engine/ObdiiContext.cpp", "wx/string.h", true, false},
    {"engine/ObdiiContext.cpp", "vector", true, true},
    {"tests/ui/FrameTest.cpp", "wx/frame.h", true, true},
    // A header row may name one folder inside a layer.
    {"engine/script/draw/Paint.cpp", "cairo.h", true, true},
    {"engine/script/YScript.cpp", "cairo.h", true, false},
    {"engine/script/drawing/Paint.cpp", "cairo.h", true, false},
    // A never row keeps one header from folders whose rows allow its folder,
    // and from the folders below them.
    {"engine/script/YScript.cpp", "engine/Internals.h", false, false},
    {"engine/script/draw/Paint.cpp", "engine/Internals.h", false, false},
    {"engine/script/YScript.cpp", "engine/ObdiiContext.h", false, true},
    {"engine/ObdiiContext.cpp", "engine/Internals.h", false, true},
    {"tests/engine/Test.cpp", "engine/Internals.h", false, true},
    // A never row may name single files: only those are kept from the header.
    {"engine/ObdiiScan.cpp", "engine/Private.h", false, false},
    {"engine/ObdiiContext.cpp", "engine/Private.h", false, true},
    {"engine/ObdiiScan.h", "engine/Private.h", false, true},
};

TEST(LayerRules, EachFolderIncludesOnlyWhatItsRowAllows) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse(kTable, &error)) << error;
  for (const IncludeCase& c : kCases) {
    // The cases share one expectation, so this trace is what tells which pair failed.
    SCOPED_TRACE(std::string(c.from) + " -> " + c.target);
    const std::string broken =
        c.thirdParty ? rules.CheckThirdPartyInclude(c.from, c.target) : rules.CheckProjectInclude(c.from, c.target);
    EXPECT_EQ(c.allowed, broken.empty()) << broken;
  }
}

TEST(LayerRules, TheBrokenRuleNamesBothFoldersAndWhatIsAllowed) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse(kTable, &error));
  EXPECT_EQ("engine may not include simulator/SimVehicle.h (simulator); "
            "engine may include: lib/foundation lib/sql engine/script",
            rules.CheckProjectInclude("engine/ObdiiContext.cpp", "simulator/SimVehicle.h"));
  // A row without entries reads as "only itself" instead of an empty list.
  EXPECT_EQ("lib/foundation may not include lib/sql/SqlBuffer.h (lib/sql); lib/foundation may include: only itself",
            rules.CheckProjectInclude("lib/foundation/YFile.cpp", "lib/sql/SqlBuffer.h"));
  // The engine row does list lib/sql, so the reason given must be the internal folder and not the
  // layer.
  EXPECT_EQ("engine may not include lib/sql/internal/SqlPageCipher.h: it is internal to lib/sql",
            rules.CheckProjectInclude("engine/ObdiiContext.cpp", "lib/sql/internal/SqlPageCipher.h"));
  EXPECT_EQ("simulator may not include <sqlite3.h>; <sqlite3.h> is only for: lib/sql",
            rules.CheckThirdPartyInclude("simulator/SimEcu.cpp", "sqlite3.h"));
  // The row of engine/script allows engine, so only the never row can refuse this header.
  EXPECT_EQ("engine/script may never include engine/Internals.h; it is kept from: simulator engine/script",
            rules.CheckProjectInclude("engine/script/YScript.cpp", "engine/Internals.h"));
}

TEST(LayerRules, FilesBelongToTheLongestFolder) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse(kTable, &error));
  EXPECT_EQ("engine", rules.FolderOf("engine/ObdiiContext.h"));
  EXPECT_EQ("engine/script", rules.FolderOf("engine/script/internal/Engine.h"));
  // engineering begins with the letters of engine but is another folder, so no row holds it.
  EXPECT_EQ("", rules.FolderOf("engineering/Note.h"));
  EXPECT_EQ("", rules.FolderOf("main.cpp"));
}

TEST(LayerRules, AThirdPartyOrNeverRowNeedsItsFolders) {
  LayerRules rules;
  std::string error;
  EXPECT_FALSE(rules.Parse("engine lib/foundation\n<jsapi.h>\n", &error));
  // Lines count from 1, and the good row ahead of the bad one shows that the number belongs to the
  // offending line.
  EXPECT_EQ("line 2: a third-party header needs the folders that may include it", error);
  EXPECT_FALSE(rules.Parse("engine lib/foundation\n!engine/Internals.h\n", &error));
  EXPECT_EQ("line 2: a never row needs the folders it keeps the header from", error);
}

TEST(LayerRules, FoldersOfOneParentThatIncludeEachOtherAreReported) {
  LayerRules rules;
  std::string error;
  ASSERT_TRUE(rules.Parse("app/base lib/foundation\n"
                          "app/config app/base app/worker\n"
                          "app/worker app/base app/config\n"
                          "app/shell app/base app/config app/worker\n"
                          "engine engine/script\nengine/script engine\n",
                          &error));
  // Only app/config and app/worker list each other. app/shell lists both, but neither lists it
  // back, so it makes no pair.
  const std::vector<std::string> pairs = rules.MutualFolders("app");
  ASSERT_EQ(1u, pairs.size());
  EXPECT_EQ("app/config and app/worker may include each other", pairs[0]);
  // The parent itself takes part: engine and engine/script form this pair, which the call for app
  // left out.
  EXPECT_EQ(1u, rules.MutualFolders("engine").size());
}

}  // namespace
