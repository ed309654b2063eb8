/*
 * Runs the CSV parser over short texts and compares the columns and rows it yields, or checks that
 * it refuses them. The first line names the columns, and each later record must have as many
 * fields.
 */
#include <gtest/gtest.h>

#include "engine/database/generator/ObdiiCsvTable.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(ObdiiCsvTable, ParsesFields) {
  // A line of commas alone is a row of empty fields, while a blank line is no row. Inside quotes,
  // commas and line breaks are data and "" stands for one quote.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> columns;
    Rows rows;
  } cases[] = {
      {"plain", "A,B\n1,2\n", {"A", "B"}, {{"1", "2"}}},
      {"no final line break", "A,B\n1,2", {"A", "B"}, {{"1", "2"}}},
      {"CRLF", "A,B\r\n1,2\r\n", {"A", "B"}, {{"1", "2"}}},
      {"empty fields", "A,B,C\n,,\n", {"A", "B", "C"}, {{"", "", ""}}},
      {"quoted comma", "A,B\n\"x, y\",2\n", {"A", "B"}, {{"x, y", "2"}}},
      {"doubled quote", "A\n\"It's \"\"open\"\"\"\n", {"A"}, {{"It's \"open\""}}},
      {"line break in quotes", "A,B\n\"one\ntwo\",2\n", {"A", "B"}, {{"one\ntwo", "2"}}},
      {"blank lines skipped", "A\n\n1\n\n", {"A"}, {{"1"}}},
      {"header only", "A,B\n", {"A", "B"}, {}},
  };
  for (const auto& c : cases) {
    // Names the failing case in the output.
    SCOPED_TRACE(c.name);
    ObdiiCsvTable table;
    std::string error;
    ASSERT_TRUE(table.Parse(c.text, error)) << error;
    EXPECT_EQ(table.GetColumns(), c.columns);
    EXPECT_EQ(table.GetRows(), c.rows);
  }
}

TEST(ObdiiCsvTable, RefusesMalformedText) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"empty first column name", ",B\n1,2\n"},
      {"unterminated quote", "A\n\"open\n"},
      {"too few fields", "A,B\n1\n"},
      {"too many fields", "A,B\n1,2,3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiCsvTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(c.text, error));
    EXPECT_FALSE(error.empty());
    // Columns stay empty even where the header was good and a later row failed.
    EXPECT_TRUE(table.GetColumns().empty());
  }
}

}  // namespace
