/*
 * Holds one diagnostic message as fixed header and data buffers with their counts, and converts
 * between its fields and its bytes. What differs between protocols sits in tables: one builds
 * request headers, two others read the message type and ECU address back out of a header. A
 * further table, keyed by the request's mode, lists the data bytes a response must repeat. A
 * request needs its data, type and ECU address before its header is generated; a response needs
 * its protocol set before it is matched to a request. GetRawValue() cuts bit fields out of the
 * data.
 */
#include "engine/ObdiiMessage.h"

#include <cstring>
#include <iterator>

#include "engine/ObdiiTrace.h"

namespace {

// ---- Request headers, by physical protocol ----

enum HeaderPart : uint8_t {
  LITERAL,      // the byte as written
  ECU_LOW,      // bits 0 to 7 of the ECU address
  ECU_HIGH,     // bits 8 to 15 of the ECU address
  KWP_LENGTH,   // $C0 + data byte count
  FORD_LENGTH,  // ((data byte count + 3) modulo 16) x 16 + 4
};

// The value counts only for LITERAL; the other parts are computed from the message, so their rows
// hold 0.
struct HeaderByte {
  HeaderPart part;
  uint8_t value;
};

// A header form; no bytes means the protocol has no such form.
struct HeaderForm {
  uint8_t count;
  HeaderByte bytes[ObdiiMessage::kMaxHeaderBytes];
};

// The two header forms of one physical protocol, chosen by the message type when a request header
// is generated.
struct HeaderRule {
  uint8_t physical;
  HeaderForm functional;
  HeaderForm physicalForm;
  bool physicalNeedsType2;  // otherwise every type but functional is physical
};

const HeaderByte kEcu = {ECU_LOW, 0};
const HeaderByte kTester = {LITERAL, 0xF1};
constexpr HeaderByte Lit(uint8_t value) { return {LITERAL, value}; }

// With 11-bit CAN identifiers both address bytes are used: ECU $7E0 gives 00 00 07 E0. The 29-bit
// form takes only the low byte: ECU $10 gives 18 DA 10 F1.
const HeaderRule kHeaderRules[] = {
    {OBDII_PHYSICAL_J1850VPW,
     {3, {Lit(0x68), Lit(0x6A), kTester}},
     {3, {Lit(0x6C), kEcu, kTester}},
     false},
    {OBDII_PHYSICAL_ISO9141,
     {3, {Lit(0x68), Lit(0x6A), kTester}},
     {3, {Lit(0x6C), kEcu, kTester}},
     false},
    {OBDII_PHYSICAL_J1850PWM,
     {3, {Lit(0x61), Lit(0x6A), kTester}},
     {3, {Lit(0x64), kEcu, kTester}},
     false},
    {OBDII_PHYSICAL_ISO14230,
     {3, {{KWP_LENGTH, 0}, Lit(0x33), kTester}},
     {3, {{KWP_LENGTH, 0}, kEcu, kTester}},
     false},
    {OBDII_PHYSICAL_ISO15765_11BIT,
     {4, {Lit(0x00), Lit(0x00), Lit(0x07), Lit(0xDF)}},
     {4, {Lit(0x00), Lit(0x00), {ECU_HIGH, 0}, kEcu}},
     false},
    {OBDII_PHYSICAL_ISO15765_29BIT,
     {4, {Lit(0x18), Lit(0xDB), Lit(0x33), kTester}},
     {4, {Lit(0x18), Lit(0xDA), kEcu, kTester}},
     false},
    {OBDII_PHYSICAL_FORD_ISO9141, {0, {}}, {3, {{FORD_LENGTH, 0}, kEcu, kTester}}, true},
};

uint8_t HeaderByteValue(const HeaderByte& rule, uint32_t ecuAddress, uint32_t dataCount) {
  switch (rule.part) {
    case ECU_LOW:
      return static_cast<uint8_t>(ecuAddress);
    case ECU_HIGH:
      return static_cast<uint8_t>(ecuAddress >> 8);
    case KWP_LENGTH:
      // Two data bytes give $C2. The count fits in the low six bits, so up to 63 bytes can be
      // expressed.
      return static_cast<uint8_t>(0xC0 + dataCount);
    case FORD_LENGTH:
      // The length sits in the high nibble and wraps at 16: two data bytes give (5 x 16) + 4 =
      // $54, thirteen give $04.
      return static_cast<uint8_t>(((dataCount + 3) % 16) * 16 + 4);
    case LITERAL:
      break;
  }
  return rule.value;
}

// ---- Message type from a response header ----

// A rule for the OBD-II protocols (start-up byte with bit 0 set) rather than
// for one physical protocol.
const uint8_t kAnyObdiiStartUp = 0;

// Positions count from 0, and only the first `count` entries of both arrays are compared.
struct TypeRule {
  uint8_t physical;
  uint8_t count;
  uint8_t positions[2];
  uint8_t values[2];  // functional when the header holds these
};

// Tried in order: the CAN and KWP rules before the general OBD-II one.
const TypeRule kTypeRules[] = {
    {OBDII_PHYSICAL_ISO15765_11BIT, 2, {2, 3}, {0x07, 0xDF}},
    {OBDII_PHYSICAL_ISO15765_29BIT, 2, {1, 2}, {0xDB, 0x33}},
    {OBDII_PHYSICAL_ISO14230, 1, {1}, {0x33}},
    {kAnyObdiiStartUp, 1, {1}, {0x6A}},
};

bool TypeRuleApplies(const TypeRule& rule, ObdiiProtocol protocol) {
  if (rule.physical == kAnyObdiiStartUp) {
    // The start-up byte is bits 16 to 23 of the protocol number, so this tests its bit 0.
    return ((protocol >> 16) & 0x01) != 0;
  }
  return ObdiiGetPhysicalProtocol(protocol) == rule.physical;
}

// ---- ECU address from a response header ----

enum EcuSource : uint8_t {
  HEADER_BYTE_2,
  HEADER_BYTE_3,
  HEADER_BIG_ENDIAN,  // the four header bytes as one number
};

struct EcuRule {
  uint8_t physical;
  EcuSource source;
};

// Positions count from 0 here too, so HEADER_BYTE_2 is the third byte of the header. The 11-bit
// CAN address is the whole identifier, hence the big-endian reading.
const EcuRule kEcuRules[] = {
    {OBDII_PHYSICAL_J1850VPW, HEADER_BYTE_2},
    {OBDII_PHYSICAL_J1850PWM, HEADER_BYTE_2},
    {OBDII_PHYSICAL_ISO9141, HEADER_BYTE_2},
    {OBDII_PHYSICAL_ISO14230, HEADER_BYTE_2},
    {OBDII_PHYSICAL_FORD_ISO9141, HEADER_BYTE_2},
    {OBDII_PHYSICAL_ISO15765_11BIT, HEADER_BIG_ENDIAN},
    {OBDII_PHYSICAL_ISO15765_29BIT, HEADER_BYTE_3},
};

// ---- Response matching, by the request's mode ----

// Data byte positions that must hold the same value: (request, response).
struct BytePair {
  uint8_t request;
  uint8_t response;
};

// One request mode with the byte pairs to compare after the mode byte; a count of 0 means the mode
// byte alone decides.
struct MatchRule {
  uint8_t mode;
  uint8_t count;
  BytePair pairs[2];
};

const BytePair kPid = {1, 1};
// For mode $22 both identifier bytes must come back: request 22 11 0C matches response 62 11 0C.
// Mode $2A is shifted: byte 2 of the request is compared with byte 1 of the response. A mode
// without a row is still accepted, but with an alert.
const MatchRule kMatchRules[] = {
    {0x01, 1, {kPid}},
    {0x02, 1, {kPid}},
    {0x06, 1, {kPid}},
    {0x09, 1, {kPid}},
    {0x10, 1, {kPid}},
    {0x3B, 1, {kPid}},
    {0x3C, 1, {kPid}},
    {0x03, 0, {}},
    {0x04, 0, {}},
    {0x07, 0, {}},
    {0x13, 0, {}},
    {0x14, 0, {}},
    {0x18, 0, {}},
    {0x19, 0, {}},
    {0x23, 0, {}},
    {0x3E, 0, {}},
    {0x05, 2, {kPid, {2, 2}}},
    {0x22, 2, {kPid, {2, 2}}},
    {0x2A, 1, {{2, 1}}},
};

const uint8_t kResponseModeOffset = 0x40;
const uint8_t kNegativeResponse = 0x7F;

// Works on any table whose rows have a `physical` member; the first matching row wins, and null
// means the protocol has none.
template <typename Rule, size_t N>
const Rule* FindByPhysical(const Rule (&rules)[N], ObdiiProtocol protocol) {
  for (const Rule& rule : rules) {
    if (rule.physical == ObdiiGetPhysicalProtocol(protocol)) {
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace

ObdiiMessage::ObdiiMessage() { Clear(); }

ObdiiMessage::~ObdiiMessage() = default;

// The constructor relies on this to give every field its first value, so a new field has to be
// reset here as well.
void ObdiiMessage::Clear() {
  messageType_ = OBDII_MESSAGE_NONE;
  ecuAddress_ = 0;
  timeStamp_ = 0;
  validProtocols_.Clear();
  activeProtocol_ = OBDII_PROTOCOL_NONE;
  mixedMode_ = 0;
  headerByteCount_ = 0;
  std::memset(header_, 0, sizeof(header_));
  dataByteCount_ = 0;
  std::memset(data_, 0, sizeof(data_));
}

const YArrayUint32& ObdiiMessage::GetValidProtocols() const {
  // An empty list is only reported; the caller still receives it.
  if (validProtocols_.GetCount() == 0) {
    ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                    "ALERT: Somebody forgot to call SetValidProtocols() for this message!");
  }
  return validProtocols_;
}

void ObdiiMessage::GetValidProtocols(YArrayUint32& protocols) const {
  // Goes through the other overload so that an empty list is reported here too.
  protocols = GetValidProtocols();
}

void ObdiiMessage::SetValidProtocols(ObdiiProtocol id) {
  validProtocols_.Clear();
  AddValidProtocol(id);
}

// The list never holds a repeat, so a member is only added when new (each
// scan step builds its requests afresh with the PID's protocols).
void ObdiiMessage::AddValidProtocol(ObdiiProtocol id) { ObdiiAddProtocolIds(id, validProtocols_); }

ObdiiProtocol ObdiiMessage::GetProtocol() const {
  // Only reports the missing protocol; OBDII_PROTOCOL_NONE is still returned.
  if (activeProtocol_ == OBDII_PROTOCOL_NONE) {
    ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                    "ALERT: Somebody forgot to call SetProtocol() for this message!");
  }
  return activeProtocol_;
}

bool ObdiiMessage::SetHeaderBytes(uint32_t count, const uint8_t* bytes) {
  // Too many bytes are refused as a whole, leaving the old header and count untouched.
  if (count > kMaxHeaderBytes) {
    return false;
  }
  // With a count of 0 `bytes` is not read and may be null; the header just becomes empty.
  if (count > 0) {
    std::memcpy(header_, bytes, count);
  }
  headerByteCount_ = static_cast<uint8_t>(count);
  return true;
}

// A byte beyond the full header is dropped without notice.
void ObdiiMessage::AddHeaderByte(uint8_t value) {
  if (headerByteCount_ < kMaxHeaderBytes) {
    header_[headerByteCount_++] = value;
  }
}

void ObdiiMessage::SetHeaderByte(uint32_t position, uint8_t value) {
  if (position < kMaxHeaderBytes) {
    header_[position] = value;
    // Writing past the end extends the header: position 3 in an empty one makes the count 4.
    // Positions skipped over keep what the buffer held, which is zero after Clear(). Writing
    // inside it leaves the count alone.
    if (position + 1 > headerByteCount_) {
      headerByteCount_ = static_cast<uint8_t>(position + 1);
    }
  }
}

bool ObdiiMessage::SetDataBytes(uint32_t count, const uint8_t* bytes) {
  // All or nothing, as for the header: an oversized block changes neither the data nor the count.
  if (count > kMaxDataBytes) {
    return false;
  }
  if (count > 0) {
    std::memcpy(data_, bytes, count);
  }
  dataByteCount_ = static_cast<uint16_t>(count);
  return true;
}

// Like AddHeaderByte(), drops the byte when the buffer is full; callers get no sign of it.
void ObdiiMessage::AddDataByte(uint8_t value) {
  if (dataByteCount_ < kMaxDataBytes) {
    data_[dataByteCount_++] = value;
  }
}

void ObdiiMessage::SetDataByte(uint32_t position, uint8_t value) {
  if (position < kMaxDataBytes) {
    data_[position] = value;
    // Grows the count just far enough to include this position and never shrinks it.
    if (position + 1 > dataByteCount_) {
      dataByteCount_ = static_cast<uint16_t>(position + 1);
    }
  }
}

bool ObdiiMessage::IsNegativeResponse() const {
  return dataByteCount_ > 0 && data_[0] == kNegativeResponse;
}

// Compares protocol type, then mode, then the bytes the mode's rule names, and stops at the first
// difference. This message is the response, the argument the request.
bool ObdiiMessage::IsResponseToRequest(const ObdiiMessage& request) const {
  ObdiiProtocol responseProtocol = GetProtocol();
  ObdiiProtocol requestProtocol = request.GetProtocol();
  if (!ObdiiIsSameProtocolType(responseProtocol, requestProtocol)) {
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC,
                    "ObdiiMessage::IsResponseToRequest() Active protocols do not match!");
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC,
                    "Active Protocol = 0x%08x Active Protocol (Request) = 0x%08x!",
                    responseProtocol, requestProtocol);
    return false;
  }
  if (dataByteCount_ == 0 || request.dataByteCount_ == 0) {
    return false;
  }
  uint8_t mode = request.data_[0];
  // A request with mode $01 needs $41 here. A negative response starts with $7F and so fails for
  // every mode in the table; IsNegativeResponse() has to be asked separately.
  if (data_[0] != static_cast<uint8_t>(mode + kResponseModeOffset)) {
    return false;
  }
  for (const MatchRule& rule : kMatchRules) {
    if (rule.mode != mode) {
      continue;
    }
    for (uint32_t i = 0; i < rule.count; ++i) {
      const BytePair& pair = rule.pairs[i];
      // A byte that either message lacks cannot match.
      if (pair.request >= request.dataByteCount_ || pair.response >= dataByteCount_ ||
          request.data_[pair.request] != data_[pair.response]) {
        return false;
      }
    }
    return true;
  }
  // No rule exists for this mode, so the matching mode byte is enough and the PID may differ.
  ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                  "ALERT: ObdiiMessage::IsResponseToRequest() only validates the mode byte for "
                  "Mode $%02X!",
                  mode);
  ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                  "ALERT: You might want ObdiiMessage::IsResponseToRequest() to check the Pid "
                  "byte or other bytes for this mode too!");
  return true;
}

// The first rule that applies decides alone, even when its values differ. An 11-bit CAN header 00
// 00 07 E8 has $07 at position 2 but not $DF at position 3, so it is physical; the general rule is
// not tried afterwards.
void ObdiiMessage::SetMessageTypeFromHeaderBytes(ObdiiProtocol protocol) {
  for (const TypeRule& rule : kTypeRules) {
    if (!TypeRuleApplies(rule, protocol)) {
      continue;
    }
    bool functional = true;
    for (uint32_t i = 0; i < rule.count; ++i) {
      functional = functional && GetHeaderByte(rule.positions[i]) == rule.values[i];
    }
    messageType_ = functional ? OBDII_MESSAGE_FUNCTIONAL : OBDII_MESSAGE_PHYSICAL;
    return;
  }
  ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                  "ALERT: ObdiiMessage::SetMessageTypeFromHeaderBytes() unimplemented for "
                  "protocol type 0x%08x!",
                  protocol);
  messageType_ = OBDII_MESSAGE_NONE;
}

void ObdiiMessage::SetEcuAddressFromHeaderBytes(ObdiiProtocol protocol) {
  const EcuRule* rule = FindByPhysical(kEcuRules, protocol);
  if (rule == nullptr) {
    ObdiiDebugPrint(OBDII_DEBUG_ALERT,
                    "ALERT: ObdiiMessage::SetEcuAddressFromHeaderBytes() unimplemented for "
                    "protocol type 0x%08x!",
                    protocol);
    // Resets the address so that one from an earlier header does not remain.
    ecuAddress_ = 0;
    return;
  }
  switch (rule->source) {
    case HEADER_BYTE_2:
      ecuAddress_ = GetHeaderByte(2);
      break;
    case HEADER_BYTE_3:
      ecuAddress_ = GetHeaderByte(3);
      break;
    case HEADER_BIG_ENDIAN:
      ecuAddress_ = 0;
      // Shifts in one byte at a time, highest first: 00 00 07 E8 becomes $7E8.
      for (uint32_t i = 0; i < kMaxHeaderBytes; ++i) {
        ecuAddress_ = (ecuAddress_ << 8) | GetHeaderByte(i);
      }
      break;
  }
}

// Set the data, type and ECU address first: the length forms count the data bytes present now, so
// data added later would leave a wrong length in the header.
bool ObdiiMessage::GenerateRequestMessageHeaderBytes(ObdiiProtocol protocol) {
  // Needed because AddHeaderByte() appends to what is there.
  ClearHeaderBytes();
  const HeaderRule* rule = FindByPhysical(kHeaderRules, protocol);
  if (rule == nullptr) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "Unsupported protocol type in GenerateRequestMessageHeaderBytes()\n");
    return false;
  }
  const HeaderForm* form = &rule->physicalForm;
  if (messageType_ == OBDII_MESSAGE_FUNCTIONAL) {
    form = &rule->functional;
  } else if (rule->physicalNeedsType2 && messageType_ != OBDII_MESSAGE_PHYSICAL) {
    // Only the Ford row demands an explicit physical type; elsewhere a message whose type was
    // never set gets the physical form.
    return false;
  }
  for (uint32_t i = 0; i < form->count; ++i) {
    AddHeaderByte(HeaderByteValue(form->bytes[i], ecuAddress_, dataByteCount_));
  }
  // An empty form is a refusal: a functional request on Ford ISO 9141 ends here with no header and
  // false.
  return form->count > 0;
}

// Reads `bitLength` bits downward from `startBit` (7 is the top bit) and on into the following
// bytes, then stores them low byte first. For data 41 0C 1A F8, start byte 2, start bit 7 and 16
// bits, the value is $1AF8, held as F8 1A.
ObdiiRawValue ObdiiMessage::GetRawValue(uint32_t startByte, uint32_t startBit, uint32_t bitLength,
                                        int64_t timeBase) const {
  // Fields come from database rows: a start bit beyond the byte or a width
  // beyond the 8 value bytes gives an empty value, like a field past the data.
  uint64_t length = bitLength;
  if (startBit > 7 || length > ObdiiRawValue::kMaxBytes * 8) {
    length = 0;
  } else {
    // Adds the bits skipped above the start bit and rounds up to bytes: 8 bits from start bit 3
    // make (8 + 4 + 7) / 8 = 2 bytes.
    uint64_t spannedBytes = (length + (7 - startBit) + 7) / 8;
    // The sum is made in 64 bits, since a start byte near the 32-bit limit would otherwise wrap
    // round and pass the check.
    if (uint64_t{startByte} + spannedBytes > dataByteCount_) {
      length = 0;
    }
  }
  uint64_t value = 0;
  for (uint64_t i = 0; i < length; ++i) {
    uint64_t offset = (7 - startBit) + i;  // bits from the top of the first byte
    uint8_t byte = data_[startByte + offset / 8];
    // Start bit 3 with 4 bits of $1A reads offsets 4 to 7, that is 1, 0, 1, 0, giving $A.
    value = (value << 1) | ((byte >> (7 - offset % 8)) & 1);
  }
  uint8_t bytes[ObdiiRawValue::kMaxBytes];
  // Rounds up, so 12 bits take 2 bytes; an empty field takes none and the loop below writes
  // nothing.
  uint8_t count = static_cast<uint8_t>((length + 7) / 8);
  for (uint8_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }
  ObdiiRawValue raw(count, bytes, static_cast<int32_t>(length), OBDII_BYTE_ORDER_LSB_FIRST);
  // The time is relative to `timeBase`; a message older than the base gets 0 instead of a negative
  // difference turned into a huge unsigned one.
  raw.SetTimeStamp(timeStamp_ < timeBase ? 0 : static_cast<uint32_t>(timeStamp_ - timeBase));
  return raw;
}

ObdiiFunctionalMessage::ObdiiFunctionalMessage() { SetMessageType(OBDII_MESSAGE_FUNCTIONAL); }

ObdiiPhysicalMessage::ObdiiPhysicalMessage(uint32_t ecuAddress) {
  SetMessageType(OBDII_MESSAGE_PHYSICAL);
  SetEcuAddress(ecuAddress);
}

ObdiiJ1979Message::ObdiiJ1979Message() = default;

// On the empty data of a new message this puts the mode at position 0 and the PID at 1, where
// IsResponseToRequest() looks for them.
ObdiiJ1979Message::ObdiiJ1979Message(uint8_t mode, uint8_t pid) {
  AddDataByte(mode);
  AddDataByte(pid);
}
