/*
 * Checks the functions that turn an ELM chip's reply text into line kinds, bytes, chip types,
 * versions and protocol numbers. No port or driver takes part: fixed strings go in and the results
 * are compared, mostly from tables whose rows don't depend on each other. Failing table rows print
 * their input, which is how to find them. Many rows hold cut or malformed replies and fix what the
 * functions return when there is nothing to recognise.
 */
#include "engine/interfaces/elm/internal/Elm32xText.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ByteText.h"

namespace {

// Takes only the counted bytes, so a line without data gives an empty text whatever the buffer
// holds.
std::string ParsedHex(const Elm32xParsedLine& line) { return BytesToHex(line.bytes, line.count); }

struct LineCase {
  const char* line;
  // Set for lines that start with a three-digit CAN ID: the first digit becomes a byte of its own,
  // so "7E8" reads as 07 E8 and the pairs after it stay aligned.
  bool oddFirstDigit;
  Elm32xLineKind kind;
  const char* bytes;
};

// The ending decides as much as the text: the same hex digits are data before a carriage return
// but OTHER before a prompt, and anything after the return also makes a line OTHER. A bare return
// counts as no data. Hex digits may be lower case and need no spaces.
TEST(Elm32xParseLine, ClassifiesEveryLineKind) {
  const LineCase cases[] = {
      {"7E8 06 41 00 BE 3F A8 13 \r", true, ELM32X_LINE_DATA, "07E8064100BE3FA813"},
      // Without the odd first digit "7E" is one byte and the lone "8" is dropped.
      {"7E8 06 41 00 BE 3F A8 13 \r", false, ELM32X_LINE_DATA, "7E064100BE3FA813"},
      {"7E8064100BE3FA813\r", true, ELM32X_LINE_DATA, "07E8064100BE3FA813"},
      {"48 6B 10 41 0C 1A F8 7D\r", false, ELM32X_LINE_DATA, "486B10410C1AF87D"},
      {"41 0c 1a f8\r", false, ELM32X_LINE_DATA, "410C1AF8"},
      {"41 0C 1A F8>", false, ELM32X_LINE_OTHER, ""},
      {">", false, ELM32X_LINE_PROMPT, ""},
      {"\r", false, ELM32X_LINE_NO_DATA, ""},
      {"NO DATA\r", false, ELM32X_LINE_NO_DATA, ""},
      {"NODATA\r", false, ELM32X_LINE_NO_DATA, ""},
      {"BUS BUSY\r", false, ELM32X_LINE_BUS_BUSY, ""},
      {"BUS INIT: ...OK\r", false, ELM32X_LINE_BUS_INIT_OK, ""},
      {"BUS INIT: OK\r", false, ELM32X_LINE_BUS_INIT_OK, ""},
      {"BUS INIT: ...ERROR\r", false, ELM32X_LINE_BUS_ERROR, ""},
      {"BUS ERROR\r", false, ELM32X_LINE_BUS_ERROR, ""},
      {"DATA ERROR\r", false, ELM32X_LINE_DATA_ERROR, ""},
      {"41 0C <DATA ERROR\r", false, ELM32X_LINE_RX_DATA_ERROR, ""},
      {"FB ERROR\r", false, ELM32X_LINE_FEEDBACK_ERROR, ""},
      {"?\r", false, ELM32X_LINE_UNKNOWN_COMMAND, ""},
      {"BUFFER FULL\r", false, ELM32X_LINE_BUFFER_FULL, ""},
      {"CAN ERROR\r", false, ELM32X_LINE_CAN_ERROR, ""},
      {"<RX ERROR\r", false, ELM32X_LINE_RX_ERROR, ""},
      {"SEARCHING...\r", false, ELM32X_LINE_SEARCHING, ""},
      {"UNABLE TO CONNECT\r", false, ELM32X_LINE_UNABLE_TO_CONNECT, ""},
      {"NO DATA\rX", false, ELM32X_LINE_OTHER, ""},
      {"ELM327 v1.4\r", false, ELM32X_LINE_OTHER, ""},
      {"41 0G\r", false, ELM32X_LINE_OTHER, ""},
  };
  for (const LineCase& c : cases) {
    Elm32xParsedLine parsed;
    Elm32xParseLine(c.line, c.oddFirstDigit, parsed);
    EXPECT_EQ(c.kind, parsed.kind) << c.line;
    // Also proves that a rejected line leaves no bytes behind: "41 0G" starts with a valid byte,
    // yet the result must be empty.
    EXPECT_EQ(c.bytes, ParsedHex(parsed)) << c.line;
  }
}

TEST(Elm32xParseLine, ALineLongerThanAMessageIsNoData) {
  std::string line;
  // Builds a line of exactly the largest size, which must still be accepted; the one extra byte
  // "CD" further down tips it over.
  for (size_t i = 0; i < kElm32xMaxLineBytes; ++i) line += "AB ";
  Elm32xParsedLine parsed;
  Elm32xParseLine(line + "\r", false, parsed);
  EXPECT_EQ(ELM32X_LINE_DATA, parsed.kind);
  EXPECT_EQ(kElm32xMaxLineBytes, parsed.count);
  // Reuses the result that still holds a full line, so the count of 0 shows that the parser clears
  // it and does not cut the line to fit.
  Elm32xParseLine(line + "CD\r", false, parsed);
  EXPECT_EQ(ELM32X_LINE_OTHER, parsed.kind);
  EXPECT_EQ(0, parsed.count);
}

TEST(Elm32xReplies, OkErrorAndEcho) {
  EXPECT_TRUE(Elm32xReplyIsOk("OK\r"));
  EXPECT_FALSE(Elm32xReplyIsOk("?\r"));
  for (const char* error : {"CAN ERROR", "NO DATA", "UNABLE TO CONNECT", "BUS INIT: ...ERR94"}) {
    EXPECT_TRUE(Elm32xReplyIsError(error)) << error;
  }
  // A search notice followed by data is a good answer, so the reply as a whole must not count as
  // an error.
  EXPECT_FALSE(Elm32xReplyIsError("SEARCHING...\r41 00 BE 3F A8 13\r"));
  EXPECT_TRUE(Elm32xReplyIsErr94("ERR94\r"));

  // An old prompt may stand before the echo as "\r>", but not in the order ">\r". The command
  // itself has to match in full, so "ATH" does not pass for "ATH1".
  EXPECT_TRUE(Elm32xCheckEcho("\r>ATH1\r", "ATH1\r"));
  EXPECT_TRUE(Elm32xCheckEcho("ATH1\r", "ATH1\r"));
  EXPECT_FALSE(Elm32xCheckEcho(">\rATH1\r", "ATH1\r"));
  EXPECT_FALSE(Elm32xCheckEcho("ATH\r", "ATH1\r"));
  EXPECT_FALSE(Elm32xCheckEcho("", "ATH1\r"));
}

// The echo is recognised by its leading AT in either case, and the empty lines around it go too.
// "A6" and "AUTO, ..." also begin with A but are real answers and must stay whole.
TEST(Elm32xReplies, AnEchoedCommandLineIsSkipped) {
  const struct {
    const char* reply;
    const char* without;
  } cases[] = {
      {"ATI\rELM327 v1.4\r", "ELM327 v1.4\r"},
      {"\rati\r\rELM327 v1.4\r", "ELM327 v1.4\r"},
      {"ATDPN\rA6\r", "A6\r"},
      {"ELM327 v1.4\r", "ELM327 v1.4\r"},  // no echo
      {"A6\r", "A6\r"},
      {"AUTO, ISO 15765-4 (CAN 11/500)\r", "AUTO, ISO 15765-4 (CAN 11/500)\r"},
      {"ATI", "ATI"},  // no line ends: nothing to skip
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.without, Elm32xWithoutEchoLine(c.reply)) << c.reply;
}

struct ChipCase {
  const char* reply;
  Elm32xIcType icType;
  Elm32xBrand brand;
  int major;
  int minor;
};

// The type alone tells whether a chip is supported: the brand is ELM even for an empty reply, and
// "ELM329 v2.1" gives a brand and a version but no type. Other brands report version 0.0 even
// where their text contains one, so "OBDKey 1.30 ELM327 v1.4" is not taken for a 1.4.
TEST(Elm32xIdentify, ChipTableAndVersion) {
  const ChipCase cases[] = {
      {"ELM327 v1.3a", ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 1, 3},
      {"ELM327 v1.5\r", ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 1, 5},
      {"OBDKey 1.30 ELM327 v1.4", ELM32X_IC_ELM327, ELM32X_BRAND_OBDKEY, 0, 0},
      {"AGV4000B v2.1", ELM32X_IC_ELM327, ELM32X_BRAND_AGV, 0, 0},
      {"AGV2055", ELM32X_IC_ELM323, ELM32X_BRAND_AGV, 0, 0},
      {"OBDPro v2.0 ELM327", ELM32X_IC_ELM327, ELM32X_BRAND_OBDPRO, 0, 0},
      {"ELM320 v2.0", ELM32X_IC_ELM320, ELM32X_BRAND_ELM, 2, 0},
      {"ELM322 v2.0", ELM32X_IC_ELM322, ELM32X_BRAND_ELM, 2, 0},
      {"ELM323 v2.0", ELM32X_IC_ELM323, ELM32X_BRAND_ELM, 2, 0},
      {"ELM329 v2.1", ELM32X_IC_NONE, ELM32X_BRAND_ELM, 2, 1},
      // Cut replies: the version is read only where the reply reaches.
      {"ELM327 v1.", ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 0, 0},
      {"ELM327 v1", ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 0, 0},
      {"ELM", ELM32X_IC_NONE, ELM32X_BRAND_ELM, 0, 0},
      {"", ELM32X_IC_NONE, ELM32X_BRAND_ELM, 0, 0},
  };
  for (const ChipCase& c : cases) {
    const Elm32xChip chip = Elm32xIdentifyText(c.reply);
    EXPECT_EQ(c.icType, chip.icType) << c.reply;
    EXPECT_EQ(c.brand, chip.brand) << c.reply;
    // Starts at 9, which no row expects, so a 0 in the table must have been written by the parser.
    uint8_t major = 9, minor = 9;
    Elm32xParseVersion(c.reply, major, minor);
    EXPECT_EQ(c.major, major) << c.reply;
    EXPECT_EQ(c.minor, minor) << c.reply;
  }
}

TEST(Elm32xProtocolNumbers, DescriptionsAndDigits) {
  // A leading "A" marks a protocol the chip chose automatically and is skipped. The next character
  // must be a usable digit: "AB" gives 0, not 11, and "A" alone gives 0.
  EXPECT_EQ(6u, Elm32xNumberFromDigit("A6", false));
  EXPECT_EQ(6u, Elm32xNumberFromDigit("6", false));
  EXPECT_EQ(0u, Elm32xNumberFromDigit("AB", false));
  EXPECT_EQ(0u, Elm32xNumberFromDigit("A", false));
  EXPECT_EQ(0u, Elm32xNumberFromDigit("", false));
  EXPECT_EQ(3u, Elm32xNumberFromDigit("F3", true));

  EXPECT_EQ(1u, Elm32xNumberFromDescription("SAE J1850 PWM"));
  EXPECT_EQ(2u, Elm32xNumberFromDescription("AUTO, SAE J1850 VPW"));
  EXPECT_EQ(3u, Elm32xNumberFromDescription("ISO 9141-2"));
  EXPECT_EQ(4u, Elm32xNumberFromDescription("ISO 14230-4 (KWP slow init)"));
  EXPECT_EQ(5u, Elm32xNumberFromDescription("ISO 14230-4 (KWP fast init)"));
  // The CAN protocols need both the ID length and the rate: 11 bit at 500K is 6, 29 bit at 500K is
  // 7, and the same pair at 250K gives 8 and 9.
  EXPECT_EQ(6u, Elm32xNumberFromDescription("ISO 15765-4 (CAN 11 bit ID, 500K baud)"));
  EXPECT_EQ(7u, Elm32xNumberFromDescription("ISO 15765-4 (CAN 29 bit ID, 500K baud)"));
  EXPECT_EQ(8u, Elm32xNumberFromDescription("ISO 15765-4 (CAN 11 bit ID, 250K baud)"));
  EXPECT_EQ(9u, Elm32xNumberFromDescription("ISO 15765-4 (CAN 29 bit ID, 250K baud)"));
  EXPECT_EQ(0u, Elm32xNumberFromDescription("AUTO"));

  EXPECT_EQ(OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, Elm32xProtocolOfNumber(6));
  EXPECT_EQ(OBDII_PROTOCOL_OBDII_J1850PWM, Elm32xProtocolOfNumber(1));
  // 0 is what the functions above return for text they do not recognise, so it must map to no
  // protocol. 10 lies just past the last number, 9.
  EXPECT_EQ(OBDII_PROTOCOL_NONE, Elm32xProtocolOfNumber(0));
  EXPECT_EQ(OBDII_PROTOCOL_NONE, Elm32xProtocolOfNumber(10));
}

}  // namespace
