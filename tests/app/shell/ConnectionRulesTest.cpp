/*
 * Checks the connection rules as plain functions, with no window or database: values go in as
 * small structs and a number, text or next step comes back. The two VIN decisions work on the same
 * VinMatchRound, a snapshot of what is known in one round. DecideVinMatch picks the first step,
 * and DecideVinChoice turns the user's answer into the next one. Most tests are tables, so a new
 * rule is usually one more row.
 */
#include "app/shell/ConnectionRules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/worker/PidValueText.h"

namespace {

// Tests pass different English and metric numbers wherever the choice of units matters, so a
// mix-up shows in the result.
PidValue Number(double english, double metric) {
  PidValue value;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = english;
  value.metricValue = metric;
  return value;
}

// The braces zero the rest of the record, so only the two precisions can influence the formatting.
PidInfoRecord Precision(uint32_t english, uint32_t metric) {
  PidInfoRecord record{};
  record.englishPrecision = english;
  record.metricPrecision = metric;
  return record;
}

// With a record, the precision is the number of decimals: 12.345 gives "12.3" at 1 and "12.345" at
// 3. Without one, the shortest general form is expected, hence "1e+20". The sign is dropped only
// after rounding: -0.04 at one decimal becomes "0.0", while -0.06 becomes "-0.1". NAN and infinity
// give the fixed marker with or without a record.
TEST(FormatPidNumber, FollowsTheRecordsPrecisionInTheAskedUnits) {
  const PidInfoRecord oneAndThree = Precision(1, 3);
  const PidInfoRecord huge = Precision(1000000000u, 1000000000u);
  struct Case {
    PidValue value;
    bool english;
    const PidInfoRecord* record;
    const char* text;
  } cases[] = {
      {Number(12.345, 0.5), true, &oneAndThree, "12.3"},
      {Number(0.5, 12.345), false, &oneAndThree, "12.345"},
      {Number(12.345, 0.5), true, nullptr, "12.345"},
      {Number(0.5, 1e20), false, nullptr, "1e+20"},
      {Number(INFINITY, 1.0), true, &oneAndThree, "### NAN or INF ###"},
      {Number(1.0, NAN), false, nullptr, "### NAN or INF ###"},
      // A damaged record cannot ask for more digits than a double has.
      {Number(2.0, 2.0), true, &huge, "2.00000000000000000"},
      // A negative number that rounds to zero shows as zero, without a sign.
      {Number(-0.04, 0.0), true, &oneAndThree, "0.0"},
      {Number(-0.0, 0.0), true, nullptr, "0"},
      {Number(-0.05, -0.0004), false, &oneAndThree, "0.000"},
      {Number(-0.06, 0.0), true, &oneAndThree, "-0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPidNumber(c.value, c.english, c.record), c.text) << c.text;
}

// Text skips number formatting and only the units choose between the two strings. The number
// getter is checked here too, with 3.0 as English and 4.0 as metric.
TEST(FormatPidNumber, GivesATextValueAsStored) {
  PidValue value;
  value.valueType = PID_VALUE_TYPE_TEXT;
  value.englishText = "Open loop";
  value.metricText = "Offen";
  EXPECT_EQ(FormatPidNumber(value, true), "Open loop");
  EXPECT_EQ(FormatPidValue(value, false, nullptr), "Offen");
  EXPECT_EQ(GetPidValueInUnits(Number(3.0, 4.0), true), 3.0);
  EXPECT_EQ(GetPidValueInUnits(Number(3.0, 4.0), false), 4.0);
}

// The smallest address sits in the middle of the first list, so taking the first or last entry
// would fail. An empty list gives 0 instead of an error.
TEST(LowestEcuAddress, IsTheSmallestDetectedModuleOrZero) {
  EXPECT_EQ(LowestEcuAddress({0x18, 0x10, 0xE8}), 0x10u);
  EXPECT_EQ(LowestEcuAddress({0x7E8}), 0x7E8u);
  EXPECT_EQ(LowestEcuAddress({}), 0u);
}

// Upper case on purpose: the tests compare it with a lower-case, padded copy to show that case and
// surrounding white space do not count.
constexpr const char* kVin = "1FTFW1ET5DFC10312";

// The database is open unless a row says otherwise, so only the rows about a missing database pass
// the last argument.
VinMatchRound Round(const char* vin, const char* stored, bool exists, bool other, bool database = true) {
  VinMatchRound round;
  round.databaseOpen = database;
  round.vin = vin;
  round.storedVin = stored;
  round.exists = exists;
  round.otherFound = other;
  return round;
}

// Several rows change one input of the first, which stores the VIN without asking. Another owner
// or a missing vehicle row turns that into AskUser, and a closed database into Finish. A VIN of
// two spaces counts as empty and ends the round too.
TEST(VinMatch, DecidesOneRound) {
  struct Case {
    const char* name;
    VinMatchRound round;
    VinMatchStep step;
  } cases[] = {
      {"stored empty, no other: stored silently", Round(kVin, "", true, false), VinMatchStep::StoreVin},
      {"equal in other case", Round(" 1ftfw1et5dfc10312\n", kVin, true, false), VinMatchStep::Finish},
      {"owned by another vehicle", Round(kVin, "", true, true), VinMatchStep::AskUser},
      {"differs", Round(kVin, "JH4KA7561PC008269", true, false), VinMatchStep::AskUser},
      {"selected vehicle has no row", Round(kVin, "", false, false), VinMatchStep::AskUser},
      {"empty VIN", Round("  ", "", true, false), VinMatchStep::Finish},
      {"no database", Round(kVin, "", true, false, false), VinMatchStep::Finish},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideVinMatch(c.round), c.step) << c.name;
}

// An empty stored VIN counts as a mismatch, so the lookup runs before an empty field may be filled
// silently.
TEST(VinMatch, LooksForAnotherVehicleOnlyWhenTheStoredVinDoesNotMatch) {
  EXPECT_TRUE(VinNeedsLookup(kVin, ""));
  EXPECT_TRUE(VinNeedsLookup(kVin, "JH4KA7561PC008269"));
  EXPECT_FALSE(VinNeedsLookup(" 1ftfw1et5dfc10312 ", kVin));
}

// A choice holds only if the round supports it. In "missing" there is neither a vehicle row nor
// another vehicle, so using the other, updating and ignoring all lead to Repeat, as do the unknown
// numbers 7 and -1. Without a database the round finishes, even for a choice that would otherwise
// open the vehicle manager.
TEST(VinMatch, FollowsTheUsersChoice) {
  const VinMatchRound owned = Round(kVin, "JH4KA7561PC008269", true, true);
  const VinMatchRound missing = Round(kVin, "", false, false);
  const VinMatchRound noDatabase = Round(kVin, "", false, false, false);
  struct Case {
    int32_t choice;
    // A reference, so the three rounds above must outlive the table.
    const VinMatchRound& round;
    VinMatchStep step;
  } cases[] = {
      {VIN_CHOICE_SELECT_ANOTHER, owned, VinMatchStep::ShowVehicleManager},
      {VIN_CHOICE_USE_OTHER, owned, VinMatchStep::UseOtherVehicle},
      {VIN_CHOICE_USE_OTHER, missing, VinMatchStep::Repeat},
      {VIN_CHOICE_UPDATE_VIN, owned, VinMatchStep::StoreVin},
      {VIN_CHOICE_UPDATE_VIN, missing, VinMatchStep::Repeat},
      {VIN_CHOICE_IGNORE, owned, VinMatchStep::Finish},
      {VIN_CHOICE_IGNORE, missing, VinMatchStep::Repeat},
      {7, owned, VinMatchStep::Repeat},
      {-1, owned, VinMatchStep::Repeat},
      {VIN_CHOICE_SELECT_ANOTHER, noDatabase, VinMatchStep::Finish},
      {VIN_CHOICE_IGNORE, noDatabase, VinMatchStep::Finish},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideVinChoice(c.choice, c.round), c.step) << c.choice;
}

}  // namespace
