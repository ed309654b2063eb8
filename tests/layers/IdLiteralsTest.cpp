#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IdLiterals.h"

namespace fs = std::filesystem;

namespace {

// The headers that declare the ids of the command and dialog-result tables.
const std::vector<std::string> kIdHeaders = {"app/base/CommandIds.h", "app/base/DialogResultIds.h"};
// The folders that may include them.
const std::vector<std::string> kIdUsers = {"app", "ui", "program", "tests", "bench"};

std::vector<TableId> RepositoryIds() {
  std::vector<TableId> ids;
  for (const std::string& header : kIdHeaders) {
    std::ifstream in(fs::path(VEXDRAL_SOURCE_DIR) / header);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<TableId> declared = ReadTableIds(text.str());
    EXPECT_FALSE(declared.empty()) << header;
    ids.insert(ids.end(), declared.begin(), declared.end());
  }
  return ids;
}

}  // namespace

TEST(TableIdLiterals, NoTableIdIsWrittenAsANumberOutsideItsHeader) {
  for (const std::string& finding : CheckIdLiterals(VEXDRAL_SOURCE_DIR, kIdUsers, kIdHeaders, RepositoryIds()))
    ADD_FAILURE() << finding;
}

// The fixtures' ids are no ids of the tables, so that this file holds to
// the first test too: one above the values windows share and two that share
// a value windows also use.
TEST(TableIdLiterals, ReadsTheIdsOfAHeaderButNotItsComments) {
  const std::vector<TableId> ids = ReadTableIds(
      "// Not an id: ID_OLD = 1.\nenum : int {\n  ID_HIGH = 10360,  /* ID_GONE = 2 */\n  ID_LOW = 10010,\n};\n");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].name, "ID_HIGH");
  EXPECT_EQ(ids[0].value, 10360);
  EXPECT_EQ(ids[1].name, "ID_LOW");
  EXPECT_EQ(ids[1].value, 10010);
}

TEST(TableIdLiterals, FindsTheLiteralsThatStandForAnId) {
  const std::vector<TableId> ids = {{"ID_HIGH", 10360}, {"ID_LOW", 10010}, {"ID_LOW_TOO", 10010}};
  const std::string high = "10360 is ID_HIGH; write the name";
  const std::string low = "10010 is ID_LOW or ID_LOW_TOO; write the name";
  const struct {
    const char* source;
    std::vector<std::string> findings;
  } cases[] = {
      // An id above the values windows give their own controls, anywhere.
      {"constexpr int kPrint = 10360;", {"f.cpp:1: " + high}},
      {"int a;\nPost(10360);", {"f.cpp:2: " + high}},
      // Not code, or another number.
      {"// Print is 10360\n/* 10360 */", {}},
      {"const char* s = \"10360\"; char c = '1'; auto r = R\"x(10360)x\";", {}},
      {"double d = 10360.5; int h = 0x10360; int s = 1'0360; int n = 103600; int m = a10360;", {}},
      // A value windows also use: a window's own control, a count, a time-out.
      {"enum : int { kListId = 10010 };", {}},
      {"timer.StartOnce(10010); if (count == 10010) WaitForAnswer(10010);", {}},
      {"PostCommand(Make(10010));", {}},
      // The same value where a command or a result goes.
      {"switch (code) {\n  case 10010:\n    break;\n}", {"f.cpp:2: " + low}},
      {"enum : int { kConnectCommand = 10010 };", {"f.cpp:1: " + low}},
      {"const int kMenuCommands[] = {10010, 10010};", {"f.cpp:1: " + low, "f.cpp:1: " + low}},
      {"int kChangeResult{10010};", {"f.cpp:1: " + low}},
      {"frame->ProcessCommand(10010);", {"f.cpp:1: " + low}},
      {"RunMainCommand(frame, Wrap(1), 10010);", {"f.cpp:1: " + low}},
      {"EndModal(10010); bar->FindItem(10010);", {"f.cpp:1: " + low, "f.cpp:1: " + low}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindIdLiterals("f.cpp", c.source, ids), c.findings) << c.source;
}
