// Trouble-code records, the code list and the emission answer layouts.
#include <gtest/gtest.h>

#include "engine/ObdiiDtcServices.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTroubleCode.h"
#include "tests/support/ByteText.h"

namespace {

ObdiiMessage AnswerFrom(uint32_t ecu, const char* hex) {
  const Bytes bytes = HexToBytes(hex);
  ObdiiMessage message;
  message.SetDataBytes(uint32_t(bytes.size()), bytes.data());
  message.SetEcuAddress(ecu);
  return message;
}

// Copies the texts out in list order, so that one comparison covers both the codes and their
// order.
std::vector<std::string> Texts(const ObdiiTroubleCodeList& list) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetAt(i).GetText().c_str());
  return texts;
}

}  // namespace

// The top two bits choose the letter P, C, B or U, and the other 14 bits are printed as four hex
// digits. 0xC155 has 3 on top, giving U, and leaves 0x0155, so it reads U0155. The first digit can
// therefore not exceed 3, as P3FFF shows.
TEST(ObdiiTroubleCode, DisplayFormFollowsTheCode) {
  struct Case {
    uint16_t code;
    const char* text;
    uint32_t type;
  } cases[] = {{0x0000, "P0000", 0}, {0x0123, "P0123", 0}, {0x4123, "C0123", 1}, {0x8000, "B0000", 2},
               {0xC155, "U0155", 3}, {0xC0FF, "U00FF", 3}, {0x3FFF, "P3FFF", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ObdiiTroubleCode code;
    code.SetCode(c.code);
    EXPECT_STREQ(c.text, code.GetText().c_str());
    EXPECT_EQ(c.type, code.GetTypeIndex());
    EXPECT_EQ(c.text[0], code.GetTypeLetter());
  }
  ObdiiTroubleCode fresh;
  EXPECT_STREQ("P0000", fresh.GetText().c_str());
  EXPECT_EQ(0u, fresh.GetEcuAddress());
  EXPECT_EQ(0u, fresh.GetStatus());
  const ObdiiTroubleCode made = ObdiiDtcServices::MakeTroubleCode(0x0133, 0x7E8, OBDII_DTC_STATUS_PENDING);
  const ObdiiTroubleCode copy = made;
  EXPECT_STREQ("P0133", copy.GetText().c_str());
  EXPECT_EQ(0x7E8u, copy.GetEcuAddress());
  // Written as a number to pin the value of the pending status itself, not just its name.
  EXPECT_EQ(64u, copy.GetStatus());
}

// Code and ECU address together identify an entry. The status is not part of that key, so a second
// status for the same pair is dropped.
TEST(ObdiiTroubleCode, ListKeepsOneCodePerEcu) {
  ObdiiTroubleCodeList list;
  list.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0133, 0x7E8, OBDII_DTC_STATUS_STORED));
  list.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0133, 0x7E9, OBDII_DTC_STATUS_STORED));
  // Same code from the same ECU: the first status stays.
  list.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0133, 0x7E8, OBDII_DTC_STATUS_PENDING));
  ASSERT_EQ(2u, list.GetCount());
  EXPECT_EQ(OBDII_DTC_STATUS_STORED, list.GetAt(0).GetStatus());
  EXPECT_EQ(0x7E9u, list.GetAt(1).GetEcuAddress());
  EXPECT_TRUE(list.ContainsCode(0x0133));
  EXPECT_FALSE(list.ContainsCode(0x0134));
  // Index 2 is past the end of the two entries, and GetAt answers with a blank code there.
  EXPECT_STREQ("P0000", list.GetAt(2).GetText().c_str());
  list.Clear();
  EXPECT_EQ(0u, list.GetCount());
}

// Without iso15765 the code pairs follow the 43 directly and run to the end of the answer, and a
// lone last byte such as C1 is dropped. With it, a count byte comes first, and reading stops at
// the count or at the end of the bytes, whichever is sooner: 09 with one pair gives one code. A 00
// 00 filler is skipped but uses up one of the counted pairs, so a count of 2 leaves only P0420.
TEST(ObdiiTroubleCode, EmissionAnswerLayouts) {
  struct Case {
    const char* name;
    const char* answer;
    bool iso15765;
    std::vector<std::string> codes;
  } cases[] = {
      {"three pairs, one code", "43 01 33 00 00 00 00", false, {"P0133"}},
      {"three pairs, only fillers", "43 00 00 00 00 00 00", false, {}},
      {"three pairs, all codes", "43 01 33 C1 55 81 00", false, {"P0133", "U0155", "B0100"}},
      {"three pairs, short answer", "43 01 33 C1", false, {"P0133"}},
      {"count and pairs", "43 02 01 33 C1 55", true, {"P0133", "U0155"}},
      {"count of none", "43 00", true, {}},
      {"count beyond the bytes", "43 09 01 33", true, {"P0133"}},
      {"filler inside the count", "43 02 00 00 04 20", true, {"P0420"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObdiiTroubleCodeList list;
    ObdiiDtcServices::ParseEmissionCodes(AnswerFrom(0x7E8, c.answer), c.iso15765, OBDII_DTC_STATUS_STORED, list);
    EXPECT_EQ(c.codes, Texts(list));
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(0x7E8u, list.GetAt(i).GetEcuAddress());
      EXPECT_EQ(OBDII_DTC_STATUS_STORED, list.GetAt(i).GetStatus());
    }
  }
}

// A code is excluded when it is zero, or when it is pending without also being current. 0x0420 is
// only pending, so it is excluded; 0x0301 is in both lists and 0x0171 in neither, so both are
// kept.
TEST(ObdiiTroubleCode, FordExclusion) {
  ObdiiTroubleCodeList current;
  ObdiiTroubleCodeList pending;
  current.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0301, 0x7E8, OBDII_DTC_STATUS_STORED));
  pending.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0301, 0x7E8, OBDII_DTC_STATUS_PENDING));
  pending.AddUnique(ObdiiDtcServices::MakeTroubleCode(0x0420, 0x7E8, OBDII_DTC_STATUS_PENDING));
  EXPECT_TRUE(ObdiiDtcServices::IsFordCodeExcluded(0x0000, current, pending));
  EXPECT_TRUE(ObdiiDtcServices::IsFordCodeExcluded(0x0420, current, pending));
  EXPECT_FALSE(ObdiiDtcServices::IsFordCodeExcluded(0x0301, current, pending));
  EXPECT_FALSE(ObdiiDtcServices::IsFordCodeExcluded(0x0171, current, pending));
}
