/*
 * Pins the protocol table and its lookup functions to literal data written out here, so a changed
 * id, pin or order in the engine fails a test. The table is first compared row by row with the
 * expected rows, then walked again to check that name and id lead to each other. The remaining
 * tests cover the functions that build or search id lists, where id 1 stands for a set that
 * expands to eleven protocols. Lists are copied into vectors before comparison, so order and
 * repeats count as well as content.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ObdiiProtocol.h"
#include "foundation/YArrayNumeric.h"

namespace {

// Copies the list element by element, because a vector can be compared in one EXPECT_EQ that
// checks length, order and repeats together.
std::vector<uint32_t> ToVector(const YArrayUint32& list) {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    ids.push_back(*list.GetAt(i));
  }
  return ids;
}

// The order is part of the contract, since the tests compare it as a vector. It differs from the
// table's own order: here 0x22050013 comes before 0x22030013, while the table lists the slow init
// row first.
const std::vector<uint32_t> kAllObdiiOrder = {0x41010014, 0x41010015, 0x10010010, 0x11010011,
                                              0x22030012, 0x22050013, 0x22030013, 0x42010014,
                                              0x42010015, 0x43010014, 0x43010015};

struct ExpectedRow {
  const char* name;
  uint32_t id;
  uint8_t pin1;
  uint8_t pin2;
};

// The protocol names the OBD-II databases use, with their ids and pins.
const ExpectedRow kExpectedRows[] = {
    {"ALL_OBDII", 0x00000001, 0, 0},
    {"OBDII_J1850VPW", 0x10010010, 0, 0},
    {"OBDII_J1850PWM", 0x11010011, 0, 0},
    {"OBDII_ISO9141_SLOW_INIT", 0x22030012, 0, 0},
    {"OBDII_ISO14230_SLOW_INIT", 0x22030013, 0, 0},
    {"OBDII_ISO14230_FAST_INIT", 0x22050013, 0, 0},
    {"OBDII_ISO15765_11BIT_500", 0x41010014, 0, 0},
    {"OBDII_ISO15765_29BIT_500", 0x41010015, 0, 0},
    {"OBDII_ISO15765_11BIT_250", 0x42010014, 0, 0},
    {"OBDII_ISO15765_29BIT_250", 0x42010015, 0, 0},
    {"OBDII_ISO15765_11BIT_125", 0x43010014, 0, 0},
    {"OBDII_ISO15765_29BIT_125", 0x43010015, 0, 0},
    {"J1850VPW", 0x10000010, 0, 0},
    {"J1850PWM", 0x11000011, 0, 0},
    {"ISO9141_NO_INIT", 0x22000012, 0, 0},
    {"ISO14230_NO_INIT", 0x22000013, 0, 0},
    {"ISO15765_11BIT_500", 0x41000014, 0, 0},
    {"ISO15765_29BIT_500", 0x41000015, 0, 0},
    {"ISO15765_11BIT_250", 0x42000014, 0, 0},
    {"ISO15765_29BIT_250", 0x42000015, 0, 0},
    {"ISO15765_11BIT_125", 0x43000014, 0, 0},
    {"ISO15765_29BIT_125", 0x43000015, 0, 0},
    {"FORD_ISO9141", 0x22000020, 0, 0},
    {"FORD_UBP", 0x21000321, 3, 0},
    {"FORD_MSCAN", 0x43003B14, 3, 11},
};

TEST(ObdiiProtocolTest, TableHoldsTheKnownProtocolsInOrder) {
  size_t count = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&count);
  // This has to be an ASSERT: the loop below indexes kExpectedRows up to the engine's count, so a
  // longer table would read past the end of the array.
  ASSERT_EQ(std::size(kExpectedRows), count);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(kExpectedRows[i].name);
    EXPECT_STREQ(kExpectedRows[i].name, table[i].name);
    EXPECT_EQ(kExpectedRows[i].id, table[i].id);
    EXPECT_EQ(kExpectedRows[i].pin1, table[i].pin1);
    EXPECT_EQ(kExpectedRows[i].pin2, table[i].pin2);
    // Only the first row, ALL_OBDII, is a set; the other rows stand for a single protocol.
    EXPECT_EQ(i == 0, table[i].isSet);
  }
}

TEST(ObdiiProtocolTest, EveryRowIsFoundByNameAndById) {
  size_t count = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&count);
  for (size_t i = 0; i < count; ++i) {
    const ObdiiProtocolEntry& row = table[i];
    SCOPED_TRACE(row.name);
    // No row has id 0, so a lookup that reports success without writing the id fails the
    // comparison below.
    ObdiiProtocol id = 0;
    EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiGetProtocolIdByName(row.name, &id));
    EXPECT_EQ(row.id, id);
    EXPECT_STREQ(row.name, ObdiiGetProtocolName(row.id));
    EXPECT_EQ(row.pin1, ObdiiGetProtocolPin1(row.id));
    EXPECT_EQ(row.pin2, ObdiiGetProtocolPin2(row.id));

    YArrayUint32 ids;
    EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiGetProtocolIdsByName(row.name, ids));
    // A set's name gives its eleven members and not its own id 1, while a single row's name gives
    // a list holding just that row's id.
    EXPECT_EQ(row.isSet ? kAllObdiiOrder : std::vector<uint32_t>{row.id}, ToVector(ids));
  }
}

TEST(ObdiiProtocolTest, SetMembersAreTheObdiiRowsInTryingOrder) {
  size_t count = 0;
  const ObdiiProtocol* members = ObdiiGetAllObdiiProtocols(&count);
  EXPECT_EQ(kAllObdiiOrder, std::vector<uint32_t>(members, members + count));
  size_t rows = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&rows);
  std::set<uint32_t> obdiiRows;
  for (size_t i = 0; i < rows; ++i) {
    // With position 0, rfind can match only at the very start of the name, so this is a prefix
    // test. ALL_OBDII and plain rows such as J1850VPW stay out.
    if (std::string(table[i].name).rfind("OBDII_", 0) == 0) {
      obdiiRows.insert(table[i].id);
    }
  }
  // Comparing as sets ignores order, which was checked above. A new OBDII_ row that is not also
  // added to the set's members fails here.
  EXPECT_EQ(obdiiRows, std::set<uint32_t>(members, members + count));
}

TEST(ObdiiProtocolTest, UnknownNamesGiveInvalidProtocol) {
  // Names must match exactly: wrong case, a trailing space, an empty string and a null pointer are
  // all refused in the same way.
  const char* const names[] = {"all_obdii", "Ford_Mscan", "", "ALL_OBDII ", nullptr};
  for (const char* name : names) {
    SCOPED_TRACE(name ? name : "(null)");
    YArrayUint32 ids;
    EXPECT_EQ(OBDII_STATUS_INVALID_PROTOCOL, ObdiiGetProtocolIdsByName(name, ids));
    EXPECT_EQ(0u, ids.GetCount());
    // The start value 5 shows that a failed lookup overwrites the output with 0xFFFFFFFF and does
    // not leave the caller's old value in place.
    ObdiiProtocol id = 5;
    EXPECT_EQ(OBDII_STATUS_INVALID_PROTOCOL, ObdiiGetProtocolIdByName(name, &id));
    EXPECT_EQ(0xFFFFFFFFu, id);
  }
}

TEST(ObdiiProtocolTest, IdListExpandsSetsAndRemovesRepeats) {
  YArrayUint32 ids;
  // Id 0 is refused and adds nothing, in contrast to the nonzero unknown id further down.
  EXPECT_EQ(OBDII_STATUS_INVALID_PROTOCOL, ObdiiGetProtocolIdList(0, ids));
  EXPECT_EQ(0u, ids.GetCount());

  ids.Add(0x10010010);
  ids.Add(0x22000020);
  ids.Add(0x22000020);
  // The ids already in the list take part: the second 0x22000020 is dropped, and the set adds its
  // members except 0x10010010, which is already there. That gives 2 + 10 = 12 ids, with the
  // earlier ones still in front.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiGetProtocolIdList(1, ids));
  std::vector<uint32_t> expected = {0x10010010, 0x22000020};
  for (uint32_t member : kAllObdiiOrder) {
    if (member != 0x10010010) {
      expected.push_back(member);
    }
  }
  EXPECT_EQ(expected, ToVector(ids));

  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiGetProtocolIdList(0x12345678, ids));
  EXPECT_EQ(0x12345678u, ToVector(ids).back()) << "ids outside the table are kept as given";
}

TEST(ObdiiProtocolTest, AddingIdsAppendsOnlyWhatTheListLacks) {
  YArrayUint32 ids;
  EXPECT_EQ(OBDII_STATUS_INVALID_PROTOCOL, ObdiiAddProtocolIds(0, ids));
  EXPECT_EQ(0u, ids.GetCount());

  ids.Add(0x22000020);
  ids.Add(0x10010010);
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiAddProtocolIds(1, ids));
  std::vector<uint32_t> expected = {0x22000020, 0x10010010};
  for (uint32_t member : kAllObdiiOrder) {
    if (member != 0x10010010 && member != 0x22000020) expected.push_back(member);
  }
  EXPECT_EQ(expected, ToVector(ids));
  // Adding the set again, or an id that is already present, still reports success but leaves the
  // twelve ids as they were.
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiAddProtocolIds(1, ids));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiAddProtocolIds(0x22000020, ids));
  EXPECT_EQ(expected, ToVector(ids));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiAddProtocolIds(0x12345678, ids));
  EXPECT_EQ(0x12345678u, ToVector(ids).back());
}

// Lookup by name appends without looking for repeats, unlike the two functions tested above, so a
// caller who needs unique ids must remove them separately.
TEST(ObdiiProtocolTest, ByNameKeepsRepeatsOfSingleRows) {
  YArrayUint32 ids;
  ObdiiGetProtocolIdsByName("J1850VPW", ids);
  ObdiiGetProtocolIdsByName("J1850VPW", ids);
  EXPECT_EQ(2u, ids.GetCount());
}

TEST(ObdiiProtocolTest, UnknownIdsHaveNoNameAndStandardPins) {
  // 0x41010016 is one above a real id, so a near match must not count. 0xFFFFFFFF is the value a
  // failed name lookup writes, and it has no name either.
  for (uint32_t id : {0u, 2u, 0x41010016u, 0xFFFFFFFFu}) {
    EXPECT_STREQ("UNKNOWN PROTOCOL", ObdiiGetProtocolName(id)) << id;
    EXPECT_EQ(0, ObdiiGetProtocolPin1(id));
    EXPECT_EQ(0, ObdiiGetProtocolPin2(id));
  }
}

struct SameTypeCase {
  uint32_t a;
  uint32_t b;
  bool same;
};

// In each pair here the answer goes with the lowest byte: 0x22030012 and 0x22000012 both end in
// 0x12 and match although their init differs, while 0x22030013 and 0x22030012 do not.
TEST(ObdiiProtocolTest, SameTypeMeansSamePhysicalProtocol) {
  const SameTypeCase cases[] = {
      {0x41010014, 0x43003B14, true},   // OBD-II CAN and Ford MS-CAN, both 11-bit
      {0x41010014, 0x41010015, false},  // 11-bit and 29-bit
      {0x22030012, 0x22000012, true},  {0x22030013, 0x22030012, false},
      {0x22000020, 0x21000321, false}, {0, 0, true},
  };
  for (const SameTypeCase& c : cases) {
    EXPECT_EQ(c.same, ObdiiIsSameProtocolType(c.a, c.b)) << std::hex << c.a << " " << c.b;
  }
  YArrayUint32 list;
  EXPECT_FALSE(ObdiiIsProtocolInList(list, 0x41010014));
  list.Add(0x22030012);
  list.Add(0x41000015);
  // Neither this id nor the next is in the list itself. 0x42010015 matches 0x41000015 by type, so
  // the search is by protocol type and not by equal id.
  EXPECT_TRUE(ObdiiIsProtocolInList(list, 0x42010015));
  EXPECT_TRUE(ObdiiIsProtocolInList(list, 0x22000012));
  EXPECT_FALSE(ObdiiIsProtocolInList(list, 0x41010014));
}

}  // namespace
