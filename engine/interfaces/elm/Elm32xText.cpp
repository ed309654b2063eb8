/*
 * Turns the chip's text into values the driver can branch on, with no state beyond constant
 * tables. A received line goes through Elm32xParseLine, which yields bytes if the line is pure hex
 * and otherwise hands it to Elm32xWordKind for a status. Complete command replies take another
 * path: they are searched for texts such as OK or ERROR, stripped of an echoed command, or read
 * for the chip's identity, version and protocol number. That number is then the key into the
 * protocol table.
 */
#include "engine/interfaces/elm/internal/Elm32xText.h"

#include <cctype>
#include <cstring>

namespace {

// Returns -1 for a character that is not a hex digit, which Elm32xParseLine uses to recognise a
// line of words.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Makes the word tables independent of the chip's spacing: "NO DATA\r" and "NODATA\r" compare
// equal. The carriage return stays, and the table words end with it.
std::string WithoutSpaces(const std::string& text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (c != ' ') packed += c;
  }
  return packed;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whole-line words in the order they are tested, after the containing tests.
struct Word {
  const char* text;
  Elm32xLineKind kind;
};

// An empty line, a lone carriage return, counts as no data.
const Word kLeadingWords[] = {
    {"\r", ELM32X_LINE_NO_DATA},         {">", ELM32X_LINE_PROMPT},        {"NODATA\r", ELM32X_LINE_NO_DATA},
    {"BUSBUSY\r", ELM32X_LINE_BUS_BUSY}, {"DATAERROR\r", ELM32X_LINE_DATA_ERROR},
};

const Word kTrailingWords[] = {
    {"BUSERROR\r", ELM32X_LINE_BUS_ERROR},
    {"BUSINIT:...OK\r", ELM32X_LINE_BUS_INIT_OK},
    {"BUSINIT:OK\r", ELM32X_LINE_BUS_INIT_OK},
    {"BUSINIT:...ERROR\r", ELM32X_LINE_BUS_ERROR},
    {"BUSINIT:ERROR\r", ELM32X_LINE_BUS_ERROR},
    {"?\r", ELM32X_LINE_UNKNOWN_COMMAND},
    {"BUFFERFULL\r", ELM32X_LINE_BUFFER_FULL},
    {"CANERROR\r", ELM32X_LINE_CAN_ERROR},
    {"<RXERROR\r", ELM32X_LINE_RX_ERROR},
    {"SEARCHING...\r", ELM32X_LINE_SEARCHING},
    {"UNABLETOCONNECT\r", ELM32X_LINE_UNABLE_TO_CONNECT},
};

struct ChipRow {
  const char* text;
  bool contains;  // anywhere in the reply; otherwise its first six characters
  Elm32xIcType icType;
  Elm32xBrand brand;
  const char* trace;
};

// The first matching row wins. Brand names found anywhere in the reply come before the ELM rows,
// so a reply that starts with "ELM327" but also holds "OBDKey" gets the OBDKey brand.
const ChipRow kChips[] = {
    {"AGV4000", true, ELM32X_IC_ELM327, ELM32X_BRAND_AGV, "ELM IC Type is AGV4000\n"},
    {"AGV2055", true, ELM32X_IC_ELM323, ELM32X_BRAND_AGV, "ELM IC Type is AGV2055\n"},
    {"OBDPro", true, ELM32X_IC_ELM327, ELM32X_BRAND_OBDPRO, "ELM IC Type is OBDPro\n"},
    {"OBDKey", true, ELM32X_IC_ELM327, ELM32X_BRAND_OBDKEY, "ELM IC Type is OBDKey\n"},
    {"ELM320", false, ELM32X_IC_ELM320, ELM32X_BRAND_ELM, "ELM IC Type is 320\n"},
    {"ELM322", false, ELM32X_IC_ELM322, ELM32X_BRAND_ELM, "ELM IC Type is 322\n"},
    {"ELM323", false, ELM32X_IC_ELM323, ELM32X_BRAND_ELM, "ELM IC Type is 323\n"},
    {"ELM327", false, ELM32X_IC_ELM327, ELM32X_BRAND_ELM, "ELM IC Type is 327\n"},
};

struct ProtocolRow {
  uint32_t number;
  ObdiiProtocol protocol;
  const char* trace;
};

// The numbers must agree with those in kSearchSteps and ConnectOnSpecificProtocol, which send them
// to the chip.
const ProtocolRow kProtocols[] = {
    {1, OBDII_PROTOCOL_OBDII_J1850PWM, "ELM327 protocol type PWM\n"},
    {2, OBDII_PROTOCOL_OBDII_J1850VPW, "ELM327 protocol type VPW\n"},
    {3, OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, "ELM327 protocol type ISO9141\n"},
    {4, OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT, "ELM327 protocol type ISO14230 (Slow Init)\n"},
    {5, OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, "ELM327 protocol type ISO14230 (Fast Init)\n"},
    {6, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, "ELM327 protocol type CAN 11-bit (500Kbps)\n"},
    {7, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, "ELM327 protocol type CAN 29-bit (500Kbps)\n"},
    {8, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250, "ELM327 protocol type CAN 11-bit (250Kbps)\n"},
    {9, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, "ELM327 protocol type CAN 29-bit (250Kbps)\n"},
};

}  // namespace

// Exact words are tried first, then two endings that may follow data bytes, then the remaining
// exact words. A line that fits nothing is ELM32X_LINE_OTHER.
Elm32xLineKind Elm32xWordKind(const std::string& line) {
  const std::string packed = WithoutSpaces(line);
  for (const Word& word : kLeadingWords) {
    if (packed == word.text) return word.kind;
  }
  // "41 00 <DATA ERROR\r" packs to "4100<DATAERROR\r": the bytes before the mark rule out an exact
  // comparison. The bare "DATA ERROR\r" has already matched above with a kind of its own.
  if (Contains(packed, "<DATAERROR\r")) return ELM32X_LINE_RX_DATA_ERROR;
  if (Contains(packed, "FBERROR\r")) return ELM32X_LINE_FEEDBACK_ERROR;
  for (const Word& word : kTrailingWords) {
    if (packed == word.text) return word.kind;
  }
  return ELM32X_LINE_OTHER;
}

// Reads hex digits in pairs, with or without spaces between the bytes: "41 0C\r" and "410C\r" both
// give 0x41, 0x0C. The kind is data only if the whole line up to the carriage return was hex and
// held at least one byte.
void Elm32xParseLine(const std::string& line, bool oddFirstDigit, Elm32xParsedLine& out) {
  out.count = 0;
  size_t count = 0;
  bool foreign = false;
  bool tooLong = false;
  int high = -1;
  bool first = true;
  for (char c : line) {
    if (c == '\r') break;
    // A space ends a byte, so a single digit before it is dropped and never pairs with the next
    // group.
    if (c == ' ') {
      high = -1;
      first = false;
      continue;
    }
    const int nibble = HexValue(c);
    // One foreign character disqualifies the whole line. "DATA ERROR" first yields 0xDA from its
    // leading letters and is still treated as words.
    if (nibble < 0) {
      foreign = true;
      break;
    }
    // An 11-bit identifier is printed with three digits. A zero put in front keeps the pairs
    // aligned: "7E8 06" becomes 0x07, 0xE8, 0x06.
    if (first && oddFirstDigit) {
      high = 0;
    }
    first = false;
    if (high < 0) {
      high = nibble;
      continue;
    }
    if (count == kElm32xMaxLineBytes) {
      tooLong = true;
      break;
    }
    out.bytes[count++] = uint8_t(high << 4 | nibble);
    high = -1;
  }
  // The count is stored on success alone; after a refused line it stays 0, although out.bytes may
  // hold what was read before.
  if (count > 0 && !foreign && !tooLong) {
    out.count = uint8_t(count);
    out.kind = ELM32X_LINE_DATA;
    return;
  }
  out.kind = Elm32xWordKind(line);
}

bool Elm32xReplyIsOk(const std::string& reply) { return Contains(reply, "OK"); }

// Searches the reply as received, spaces included, unlike Elm32xWordKind. "ERROR" also covers
// longer forms such as "BUS ERROR" and "CAN ERROR".
bool Elm32xReplyIsError(const std::string& reply) {
  return Contains(reply, "ERROR") || Contains(reply, "NO DATA") || Contains(reply, "UNABLE TO CONNECT") ||
         Contains(reply, "ERR94");
}

bool Elm32xReplyIsErr94(const std::string& reply) { return Contains(reply, "ERR94"); }

// Skips carriage returns and then prompts left over from the previous answer. With "\r>0100\r" the
// comparison starts at index 2 and matches a sent "0100\r". Text after the match is allowed.
bool Elm32xCheckEcho(const std::string& echo, const std::string& sent) {
  size_t start = 0;
  while (start < echo.size() && echo[start] == '\r') ++start;
  while (start < echo.size() && echo[start] == '>') ++start;
  return echo.compare(start, sent.size(), sent) == 0 && echo.size() - start >= sent.size();
}

// Drops the first line if it is an AT command in either case: "ATE0\rOK\r" becomes "OK\r". This
// matters on TCP, where WriteString does not read the echo, so one may still stand before the
// answer.
std::string Elm32xWithoutEchoLine(const std::string& reply) {
  size_t start = 0;
  while (start < reply.size() && reply[start] == '\r') ++start;
  const size_t end = reply.find('\r', start);
  if (end == std::string::npos || reply.size() - start < 2 || toupper(uint8_t(reply[start])) != 'A' ||
      toupper(uint8_t(reply[start + 1])) != 'T') {
    return reply;
  }
  start = end;
  while (start < reply.size() && reply[start] == '\r') ++start;
  return reply.substr(start);
}

// A reply that matches no row gives a default Elm32xChip.
Elm32xChip Elm32xIdentifyText(const std::string& reply) {
  for (const ChipRow& row : kChips) {
    const bool match = row.contains ? Contains(reply, row.text) : reply.compare(0, 6, row.text) == 0;
    if (match) return Elm32xChip{row.icType, row.brand, row.trace};
  }
  return Elm32xChip();
}

// Works by fixed positions: in "ELM327 v1.3a" index 8 gives major 1 and index 10 gives minor 3.
// Text of another shape leaves both at 0.
void Elm32xParseVersion(const std::string& reply, uint8_t& major, uint8_t& minor) {
  major = 0;
  minor = 0;
  if (reply.size() < 11 || reply.compare(0, 5, "ELM32") != 0 || reply[6] != ' ' || reply[7] != 'v' ||
      reply[9] != '.') {
    return;
  }
  major = uint8_t(reply[8] - '0');
  minor = uint8_t(reply[10] - '0');
}

// Maps a protocol description to the chip's number, with 0 for an unknown one. A text holding
// "15765-4", "29 bit ID" and "250K" gives 9.
uint32_t Elm32xNumberFromDescription(const std::string& reply) {
  const auto has = [&reply](const char* part) { return Contains(reply, part); };
  if (has("J1850 PWM")) return 1;
  if (has("J1850 VPW")) return 2;
  if (has("9141-2")) return 3;
  if (has("14230-4") && has("slow")) return 4;
  if (has("14230-4") && has("fast")) return 5;
  if (has("15765-4") && has("11 bit ID") && has("250K")) return 8;
  if (has("15765-4") && has("11 bit ID") && has("500K")) return 6;
  if (has("15765-4") && has("29 bit ID") && has("250K")) return 9;
  if (has("15765-4") && has("29 bit ID") && has("500K")) return 7;
  return 0;
}

// The answer may have a letter in front, which is skipped: "A6" and "6" both give 6. An empty
// reply, a lone prefix or a character that is not a digit gives 0.
uint32_t Elm32xNumberFromDigit(const std::string& reply, bool agv) {
  size_t at = 0;
  if (!reply.empty() && reply[0] == (agv ? 'F' : 'A')) at = 1;
  if (at >= reply.size()) return 0;
  const char c = reply[at];
  return c >= '0' && c <= '9' ? uint32_t(c - '0') : 0;
}

// A number without a row, 0 included, gives OBDII_PROTOCOL_NONE, which callers treat as a failed
// detection.
ObdiiProtocol Elm32xProtocolOfNumber(uint32_t number) {
  for (const ProtocolRow& row : kProtocols) {
    if (row.number == number) return row.protocol;
  }
  return OBDII_PROTOCOL_NONE;
}

const char* Elm32xProtocolTraceOfNumber(uint32_t number) {
  for (const ProtocolRow& row : kProtocols) {
    if (row.number == number) return row.trace;
  }
  return "ELM327 protocol type UNKNOWN\n";
}
