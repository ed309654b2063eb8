/*
 * Checks the lookup of trouble code descriptions, which goes through a list table that assigns
 * each code table to a manufacturer. OpenCodes writes a file with such a list and its code tables
 * and returns the part of the opened database that answers the lookups. These go either to a table
 * given by name or to the tables found for a list of manufacturers. The last test covers the
 * translate function, which is global and so has to be reset.
 */
#include "DatabaseTestFiles.h"
#include "engine/ObdiiTranslateText.h"

namespace {

TestTable DtcList(std::vector<std::vector<Value>> rows) {
  return {OBDII_TABLE_DTC_LIST, {OBDII_COL_TABLE_NAME, OBDII_COL_MANUFACTURER_NAME}, std::move(rows)};
}

// The German text has a column of its own, named after the description column with _DE added; the
// context's language selects between them.
TestTable Codes(const std::string& name, std::vector<std::vector<Value>> rows) {
  return {name,
          {OBDII_COL_DTC, OBDII_COL_DESCRIPTION, std::string(OBDII_COL_DESCRIPTION) + "_DE", OBDII_COL_MANUFACTURER},
          std::move(rows)};
}

class DatabaseDtcTest : public DatabaseTest {
 protected:
  // The data holds the awkward cases: two tables whose manufacturers differ only in case, a listed
  // table that is not in the file, a code with an empty German text, and a code whose first row
  // has no text at all.
  ObdiiDatabaseDtc& OpenCodes() {
    return OpenWith({
                        DtcList({{"GENERIC_CODES", "Generic"},
                                 {"MAKER_CODES", "Maker"},
                                 {"SECOND_MAKER_CODES", "maker"},
                                 {"NO_SUCH_TABLE", "Ghost"}}),
                        Codes("GENERIC_CODES", {{"P0133", "O2 sensor circuit slow response (bank 1 sensor 1)",
                                                 "Lambdasonde langsam", "Generic"},
                                                {"P0300", "Random or multiple cylinder misfire", "", "Generic"}}),
                        Codes("MAKER_CODES", {{"P1000", "", "", "Maker"},
                                              {"P1000", "Readiness tests not complete", "", "Maker"},
                                              {"P1000", "Second text", "", "Maker B"}}),
                        Codes("SECOND_MAKER_CODES", {{"P1000", "From the second table", "", "Maker"}}),
                    })
        .GetDtc();
  }
};

// The list table is optional: without it the file still opens, the list is empty and each lookup
// just finds nothing.
TEST_F(DatabaseDtcTest, AFileWithoutTheListOpensWithNoTables) {
  ObdiiDatabaseDtc& dtc = OpenWith({}).GetDtc();
  EXPECT_TRUE(dtc.GetTroubleCodeManufacturerList().IsEmpty());
  YArrayString descriptions, makers;
  EXPECT_FALSE(dtc.GetTroubleCodeDescriptions("P0133", YArrayString(), descriptions, makers));
}

TEST_F(DatabaseDtcTest, ReadsTheTableListWhenOpened) {
  ObdiiDatabaseDtc& dtc = OpenCodes();
  // The list is taken as it stands: both spellings of the maker are kept in order, and so is the
  // table that does not exist.
  EXPECT_EQ(ToVector(dtc.GetTroubleCodeManufacturerList()),
            (std::vector<std::string>{"Generic", "Maker", "maker", "Ghost"}));
  EXPECT_TRUE(Printed("Loaded information about 4 trouble code tables."));
}

TEST_F(DatabaseDtcTest, DescriptionFromOneTable) {
  ObdiiDatabaseDtc& dtc = OpenCodes();
  // An empty German text falls back to the main description, as for P0300, and a row without text
  // is passed over for the next, as for P1000. The code with quotes must be compared as plain
  // text; pasted into the SQL, its OR would match every row.
  const struct {
    const char* language;
    const char* code;
    const char* table;
    bool found;
    const char* description;
    const char* manufacturer;
  } cases[] = {
      {"EN", "P0133", "GENERIC_CODES", true, "O2 sensor circuit slow response (bank 1 sensor 1)", "Generic"},
      {"DE", "P0133", "GENERIC_CODES", true, "Lambdasonde langsam", "Generic"},
      {"DE", "P0300", "GENERIC_CODES", true, "Random or multiple cylinder misfire", "Generic"},
      {"EN", "P1000", "MAKER_CODES", true, "Readiness tests not complete", "Maker"},
      {"EN", "P0134", "GENERIC_CODES", false, "", ""},
      {"EN", "P0133", "NO_SUCH_TABLE", false, "", ""},
      {"EN", "P0133' OR '1'='1", "GENERIC_CODES", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.code + " " + c.table);
    // Set after the file was opened, so the language has to be read at each lookup.
    context_.SetLanguage(c.language);
    YString description, manufacturer;
    EXPECT_EQ(dtc.GetTroubleCodeDescriptionFromTable(c.code, c.table, description, manufacturer), c.found);
    EXPECT_STREQ(description, c.description);
    EXPECT_STREQ(manufacturer, c.manufacturer);
  }
}

TEST_F(DatabaseDtcTest, DescriptionsByManufacturer) {
  ObdiiDatabaseDtc& dtc = OpenCodes();
  YArrayString asked;
  // Ghost has no table in the file, Unknown is not listed and generic lacks the code; none of them
  // may end the search or add an entry.
  for (const char* maker : {"MAKER", "Ghost", "Unknown", "generic"}) asked.Add(maker);
  YArrayString descriptions, makers;
  descriptions.Add("caller's");
  makers.Add("caller's");
  EXPECT_TRUE(dtc.GetTroubleCodeDescriptions("P1000", asked, descriptions, makers));
  // Results are appended to what the caller already had. The text of the second maker table is
  // absent, because only the first table of a manufacturer is used.
  EXPECT_EQ(ToVector(descriptions),
            (std::vector<std::string>{"caller's", "Readiness tests not complete", "Second text"}));
  // These names come from the manufacturer column of the rows, not from the names asked for, hence
  // "Maker B".
  EXPECT_EQ(ToVector(makers), (std::vector<std::string>{"caller's", "Maker", "Maker B"}));

  YArrayString none, noneMakers;
  EXPECT_FALSE(dtc.GetTroubleCodeDescriptions("P0420", asked, none, noneMakers));
}

TEST_F(DatabaseDtcTest, FindsTheFirstTableOfAManufacturerInAnyCase) {
  ObdiiDatabaseDtc& dtc = OpenCodes();
  YString table;
  EXPECT_TRUE(dtc.FindTroubleCodeTable("MAKER", table));
  EXPECT_STREQ(table, "MAKER_CODES");
  // A failed search must leave the caller's string alone.
  table = "unchanged";
  EXPECT_FALSE(dtc.FindTroubleCodeTable("Other", table));
  EXPECT_STREQ(table, "unchanged");
}

YString Shout(const char* text) { return YString::FromFormat("<%s>", text); }

TEST(ObdiiTranslateText, ReturnsTheTextUnlessAFunctionIsInstalled) {
  EXPECT_STREQ(Obdii_TranslateText("Not found."), "Not found.");
  Obdii_SetTranslateFunction(&Shout);
  EXPECT_STREQ(Obdii_TranslateText("Not found."), "<Not found.>");
  // A null pointer brings back the untranslated text. Without it the function would stay installed
  // for tests that run later in this process.
  Obdii_SetTranslateFunction(nullptr);
  EXPECT_STREQ(Obdii_TranslateText("Not found."), "Not found.");
}

}  // namespace
