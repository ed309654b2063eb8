/*
 * Runs ListDiagnosticSystems over a table of sources and compares both the entries it lists and
 * the index it selects. TwoSystems and TwoEntriesAnd build the inputs and expected lists that
 * several rows share, and each row becomes a test of its own through the parameterised suite at
 * the end.
 */
#include "ui/vehicle/DiagnosticSystemList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const char kUnknown[] = "Unknown Diagnostic System";

// The source and the entries order their parts differently: a source gives all ids and then all
// names, while an entry is a name followed by its id.
struct ListCase {
  const char* name;
  DiagnosticSystemSource source;
  std::vector<DiagnosticSystemEntry> entries;
  int selection;
};

// The case's name in place of its bytes in test listings (ctest names each
// test by it).
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// Two systems whose names are the same: only the id tells them apart.
DiagnosticSystemSource TwoSystems(bool databaseOpen, const char* storedDefault, bool vehicleKnown) {
  return {{"HONDA_ENHANCED", "OBDII_GENERIC"}, {"OBD-II", "OBD-II"}, databaseOpen, storedDefault, vehicleKnown};
}

const std::vector<DiagnosticSystemEntry> kTwoEntries = {{"OBD-II", "HONDA_ENHANCED"}, {"OBD-II", "OBDII_GENERIC"}};

// The unknown entry goes last, so with two listed systems its index is 2.
std::vector<DiagnosticSystemEntry> TwoEntriesAnd(const char* unknownId) {
  std::vector<DiagnosticSystemEntry> entries = kTwoEntries;
  entries.push_back({kUnknown, unknownId});
  return entries;
}

// With a closed database the stored default is ignored: HONDA_ENHANCED is stored at index 0, yet
// OBDII_GENERIC at 1 is selected. With an open one, an unlisted default adds an unknown entry only
// for a known vehicle or an empty list. This table copies kTwoEntries while it is initialised, so
// it must stay below it.
const ListCase kCases[] = {
    {"DefaultListedSecondIsSelectedByItsIndex", TwoSystems(true, "OBDII_GENERIC", true), kTwoEntries, 1},
    {"DefaultListedFirst", TwoSystems(true, "HONDA_ENHANCED", true), kTwoEntries, 0},
    {"EmptyListWithAVehicleGivesOnlyTheUnknownEntryWithTheStoredId",
     {{}, {}, true, "HONDA_ENHANCED", true},
     {{kUnknown, "HONDA_ENHANCED"}},
     0},
    {"NoVehicleAndAListSelectsNothing", TwoSystems(true, "", false), kTwoEntries, -1},
    {"NoVehicleAndAnEmptyListGivesTheUnknownEntry", {{}, {}, true, "", false}, {{kUnknown, ""}}, 0},
    {"ClosedDatabaseSelectsTheGenericSystem", TwoSystems(false, "HONDA_ENHANCED", true), kTwoEntries, 1},
    {"ClosedDatabaseWithoutTheGenericSystemSelectsNothing",
     {{"HONDA_ENHANCED"}, {"Honda"}, false, "", false},
     {{"Honda", "HONDA_ENHANCED"}},
     -1},
    {"ClosedDatabaseAndAnEmptyListGivesTheUnknownGenericEntry",
     {{}, {}, false, "", false},
     {{kUnknown, "OBDII_GENERIC"}},
     0},
    {"DefaultDifferingInCaseIsNotFound", TwoSystems(true, "obdii_generic", true), TwoEntriesAnd("obdii_generic"), 2},
    {"DefaultNotListedForAKnownVehicleGetsTheUnknownEntry", TwoSystems(true, "FORD_ENHANCED", true),
     TwoEntriesAnd("FORD_ENHANCED"), 2},
    {"EmptyStoredDefaultForAKnownVehicleGetsTheUnknownEntry", TwoSystems(true, "", true), TwoEntriesAnd(""), 2},
    {"MissingNameListsTheSystemWithAnEmptyName",
     {{"HONDA_ENHANCED", "OBDII_GENERIC"}, {"Honda"}, true, "OBDII_GENERIC", true},
     {{"Honda", "HONDA_ENHANCED"}, {"", "OBDII_GENERIC"}},
     1},
};

class DiagnosticSystemListTest : public testing::TestWithParam<ListCase> {};

TEST_P(DiagnosticSystemListTest, ListsTheWorkersSystemsAndSelectsTheDefault) {
  const ListCase& c = GetParam();
  const DiagnosticSystemList list = ListDiagnosticSystems(c.source, kUnknown);
  EXPECT_EQ(list.entries, c.entries);
  EXPECT_EQ(list.selection, c.selection);
}

// GoogleTest builds the test name from this text, so each case name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DiagnosticSystemListTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
