/*
 * Assembles the bytes of a burst into 16-bit words, keeps the last packet among them and unpacks
 * its bit fields into raw numbers, which the getters scale on demand. Worker passes the burst to
 * Decode, which runs Assemble and then ParseLastPacket. Assemble replaces packet_, protocol2_ and
 * headerWord_ together, or leaves all three alone when the burst gives no usable packet; the parse
 * then repeats the older packet and yields the same fields.
 */
#include "engine/auxinputs/ObdiiAuxInputLM1.h"

#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"

namespace {

const uint32_t kBlockSize = 16;
const uint16_t kHeaderBit = 0x8000;
const uint16_t kProtocol2Bits = 0x2280;
const uint16_t kLC1Bits = 0x4200;
const size_t kLM1Words = 8;
const size_t kLC1Words = 2;
// 5 V over the 10-bit converter's 1023 steps.
const double kVoltsPerStep = 0.004887585532746823;

// The word's bits under the mask, packed from the lowest selected bit up.
uint32_t Field(uint16_t word, uint16_t mask) {
  // Example: Field(0x0113, 0x017F) closes the gap at bit 7 of the mask, so bit 8 of the word lands
  // on bit 7 of the result: 0x93, or 147.
  uint32_t field = 0;
  uint32_t bit = 0;
  for (uint32_t i = 0; i < 16; ++i) {
    if (!(mask & (1u << i))) continue;
    if (word & (1u << i)) field |= 1u << bit;
    ++bit;
  }
  return field;
}

bool IsProtocol2Header(uint16_t word) { return (word & kProtocol2Bits) == kProtocol2Bits; }

// The word count of a protocol 2 header: bits 0 to 6, and bit 8 as bit 7.
uint32_t Protocol2Length(uint16_t word) { return (word & 0x7F) | ((word >> 1) & 0x80); }

double Lambda(double status, double word, bool status7IsTenths) {
  // With status 0 the word counts thousandths above 0.5, so 500 gives 1.0. For other statuses the
  // result is the word as it is or in tenths, 0, or -1, so it is to be read together with the
  // status. Status 7 is the one case where the LM-1 and the LC-1 differ.
  switch (static_cast<int>(status)) {
    case 0:
      return word * 0.001 + 0.5;
    case 1:
    case 4:
      return word * 0.1;
    case 7:
      return status7IsTenths ? word * 0.1 : -1;
    case 2:
    case 3:
      return 0;
    case 5:
    case 6:
      return word;
    default:
      return -1;
  }
}

}  // namespace

ObdiiAuxInputLM1::ObdiiAuxInputLM1(ObdiiContext* context, ObdiiDataPort* port) : ObdiiAuxInput(context, port) {
  ObdiiAuxInputSetUpPort(port, 19200);
}

ObdiiStatus ObdiiAuxInputLM1::Worker() {
  const std::vector<uint8_t> bytes = ReadBurst(kBlockSize);
  if (bytes.empty()) return OBDII_STATUS_SUCCESS;
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Read %u bytes of data from the LM-1.", uint32_t(bytes.size()));
  Decode(bytes);
  return OBDII_STATUS_SUCCESS;
}

void ObdiiAuxInputLM1::Decode(const std::vector<uint8_t>& bytes) {
  Assemble(bytes);
  ParseLastPacket();
}

void ObdiiAuxInputLM1::Assemble(const std::vector<uint8_t>& bytes) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Processing %u bytes of received data from the LM-1.",
                  uint32_t(bytes.size()));
  std::vector<uint16_t> words;
  bool headerFound = false;
  bool protocol2 = false;
  uint16_t headerWord = 0;
  size_t next = 0;
  // Reads two bytes without a check of its own: each caller first makes sure that next + 2 is
  // within the burst.
  auto takeWord = [&]() {
    const uint16_t word = uint16_t(bytes[next] << 8 | bytes[next + 1]);
    next += 2;
    return word;
  };
  while (next + 2 <= bytes.size()) {
    const uint16_t word = takeWord();
    words.push_back(word);
    // A word with the top bit set begins a new packet and discards what was gathered before it, so
    // the last header in the burst wins and words ahead of the first one are lost.
    if (!(word & kHeaderBit)) continue;
    words.clear();
    headerFound = true;
    protocol2 = false;
    headerWord = 0;
    if (!IsProtocol2Header(word)) {
      // A protocol 1 header is also the first data word, which ParseLM1 reads as word 0. A
      // protocol 2 header goes to headerWord_ alone, so packet_ then begins with the first
      // sub-packet.
      words.push_back(word);
      continue;
    }
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Found serial protocol 2.");
    protocol2 = true;
    headerWord = word;
    // Bit 7 is one of the fixed protocol 2 bits and cannot carry the count. Example: 0xA282 gives
    // 2, and 0xA382, with bit 8 set, gives 2 + 128 = 130.
    const uint32_t length = Protocol2Length(word);
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Data word count is %u.", length);
    // These words are taken without testing the header bit, because an LM-1 sub-packet begins with
    // a word that has it set; the outer loop would take that for a new packet. A burst that ends
    // early just gives a shorter packet.
    for (uint32_t i = 0; i < length && next + 2 <= bytes.size(); ++i) words.push_back(takeWord());
  }
  // Happens when the burst holds less than one word, or when no data word follows the last
  // protocol 2 header.
  if (words.empty()) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Error: data packet was empty. Using old data packet instead.");
    return;
  }
  if (!headerFound) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS,
                    "Error: start of packet word not found. This data packet is probably corrupt. Using old data "
                    "packet instead.");
    return;
  }
  packet_ = words;
  protocol2_ = protocol2;
  headerWord_ = headerWord;
  SetFrameTimeToNow();
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Dumping received LM-1 packet (%u words):", uint32_t(packet_.size()));
  for (size_t i = 0; i < packet_.size(); ++i) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Data word %u: 0x%04X", uint32_t(i), packet_[i]);
  }
}

void ObdiiAuxInputLM1::ParseLastPacket() {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Parsing last data packet.");
  // A protocol 1 packet is one LM-1 packet from its first word. This is also the path before the
  // first packet arrives, when packet_ is empty and HasWord turns down every word.
  if (!protocol2_) {
    ParseLM1(0, kLM1Words);
    return;
  }
  for (size_t start = 0; start < packet_.size(); ++start) {
    if (!(packet_[start] & kHeaderBit)) continue;
    size_t length = 1;
    // The sub-packet runs from its header to eight words, the end of the packet or the first word
    // with both LC-1 bits set, whichever comes first.
    while (length < kLM1Words && start + length < packet_.size() &&
           (packet_[start + length] & kLC1Bits) != kLC1Bits) {
      ++length;
    }
    ParseLM1(start, length);
    break;
  }
  for (size_t start = 0; start < packet_.size(); ++start) {
    const uint16_t word = packet_[start];
    // The header bit has to be clear as well, since 0x4000 is the recording flag in an LM-1 header
    // and does not mark an LC-1 by itself. Only the first LC-1 found is parsed.
    if (!(word & kHeaderBit) && (word & kLC1Bits) == kLC1Bits) {
      ParseLC1(start, kLC1Words);
      break;
    }
  }
}

bool ObdiiAuxInputLM1::HasWord(size_t start, size_t length, size_t word) const {
  // The first limit keeps a short LM-1 sub-packet from reading the LC-1 words behind it; the
  // second covers a packet cut off by the end of the burst.
  return word < length && start + word < packet_.size();
}

void ObdiiAuxInputLM1::ParseLM1(size_t start, size_t length) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Parsing last LM-1 data packet.");
  // Word 0 holds the flag, status and multiplier, word 1 the lambda, word 2 the battery, and words
  // 3 to 7 the five inputs. No mask selects bit 7.
  if (HasWord(start, length, 0)) {
    const uint16_t word = packet_[start];
    recordingToFlash_ = Field(word, 0x4000) == 1;
    lm1Status_ = Field(word, 0x3C00);
    lm1AfrMultiplier_ = Field(word, 0x017F);
  }
  if (HasWord(start, length, 1)) lm1Lambda_ = Field(packet_[start + 1], 0x3F7F);
  if (HasWord(start, length, 2)) {
    batteryDivider_ = Field(packet_[start + 2], 0x3800);
    batteryVoltage_ = Field(packet_[start + 2], 0x077F);
  }
  for (size_t i = 0; i < 5; ++i) {
    if (HasWord(start, length, 3 + i)) aux_[i] = Field(packet_[start + 3 + i], 0x077F);
  }
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Dumping parsed LM-1 packet:");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Recording to flash: %s", recordingToFlash_ ? "true" : "false");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Func/Status: 0x%04X", uint16_t(lm1Status_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "AFR Multiplier: 0x%04X", uint16_t(lm1AfrMultiplier_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Lambda: 0x%04X", uint16_t(lm1Lambda_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Battery Divider: 0x%04X", uint16_t(batteryDivider_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Battery Voltage: 0x%04X", uint16_t(batteryVoltage_));
  for (uint32_t i = 0; i < 5; ++i) ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "AUX%u: 0x%04X", i + 1, uint16_t(aux_[i]));
}

void ObdiiAuxInputLM1::ParseLC1(size_t start, size_t length) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Parsing last LC-1 data packet.");
  if (HasWord(start, length, 0)) {
    lc1Status_ = Field(packet_[start], 0x3C00);
    lc1AfrMultiplier_ = Field(packet_[start], 0x017F);
  }
  if (HasWord(start, length, 1)) lc1Lambda_ = Field(packet_[start + 1], 0x3F7F);
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Dumping parsed LC-1 packet:");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Func/Status: 0x%04X", uint16_t(lc1Status_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "AFR Multiplier: 0x%04X", uint16_t(lc1AfrMultiplier_));
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Lambda: 0x%04X", uint16_t(lc1Lambda_));
}

double ObdiiAuxInputLM1::GetLM1Lambda() const { return Lambda(lm1Status_, lm1Lambda_, true); }

double ObdiiAuxInputLM1::GetLM1Afr() const {
  // The multiplier is in tenths: 147 at lambda 1.0 gives 14.7. With any status but 0 there is no
  // lambda to multiply, so the ratio is 0.
  return static_cast<int>(lm1Status_) == 0 ? GetLM1Lambda() * (lm1AfrMultiplier_ * 0.1) : 0;
}

// The divider is a 3-bit factor from 0 to 7 that scales the converter's reading back up: 491 steps
// with a divider of 5 give about 12 V.
double ObdiiAuxInputLM1::GetBatteryVoltage() const { return batteryVoltage_ * batteryDivider_ * kVoltsPerStep; }

double ObdiiAuxInputLM1::GetAuxVoltage(uint32_t input) const {
  // The full 1023 steps give 5 V; an input outside 1 to 5 gives 0 and does not touch the array.
  return input >= 1 && input <= 5 ? aux_[input - 1] * kVoltsPerStep : 0;
}

double ObdiiAuxInputLM1::GetLC1Lambda() const { return Lambda(lc1Status_, lc1Lambda_, false); }

double ObdiiAuxInputLM1::GetLC1Afr() const {
  return static_cast<int>(lc1Status_) == 0 ? GetLC1Lambda() * (lc1AfrMultiplier_ * 0.1) : 0;
}
