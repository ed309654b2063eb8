// Protocol initialisation and OBD-II messages of the T16 driver.
#include <cstring>

#include "engine/ObdiiTrace.h"
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;

// The first request of each protocol and the response commands that mean
// the vehicle answered on it.
struct Initialiser {
  ObdiiProtocol protocol;
  const char* name;
  uint8_t command;
  // Rows with count 4 leave the last byte 0; it goes out only as frame padding.
  uint8_t data[5];
  uint8_t count;
  // Longest wait for the first response byte. A slow initialisation sends an address at 5 baud,
  // whose 10 bits alone take 2 s, so those rows need seconds.
  uint32_t waitMs;
  uint8_t success;
  // A second accepted response command; rows that accept just one repeat success here.
  uint8_t alternative;
};

const Initialiser kInitialisers[] = {
    {OBDII_PROTOCOL_OBDII_J1850VPW, "T16InitializeInterfaceJ1850_VPW", 0x49, {0x68, 0x6A, 0xF1, 0x01, 0x00}, 5, 500,
     0x82, 0x82},
    {OBDII_PROTOCOL_OBDII_J1850PWM, "T16InitializeInterfaceJ1850_PWM", 0x80, {0x61, 0x6A, 0xF1, 0x01, 0x00}, 5, 500,
     0x84, 0x84},
    {OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, "T16InitializeInterfaceISO_9141_2", 0x01,
     {0x68, 0x6A, 0xF1, 0x01, 0x00}, 5, 5000, 0x81, 0x81},
    {OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT, "T16InitializeInterfaceKWPSlow", 0x85, {0xC1, 0x33, 0xF1, 0x81}, 4,
     5000, 0x81, 0x81},
    {OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, "T16InitializeInterfaceKWPFast", 0x87, {0xC1, 0x33, 0xF1, 0x81}, 4,
     3000, 0x81, 0x01},
};

// The order of the search after the hint.
const ObdiiProtocol kSearchOrder[] = {OBDII_PROTOCOL_OBDII_J1850PWM, OBDII_PROTOCOL_OBDII_J1850VPW,
                                      OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT,
                                      OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT,
                                      OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT};

const Initialiser* FindInitialiser(ObdiiProtocol protocol) {
  for (const Initialiser& row : kInitialisers) {
    if (row.protocol == protocol) return &row;
  }
  return nullptr;
}

// Looks at the physical layer alone and decides the message layout; IsT16Can below names the four
// protocols that have send commands.
bool IsCan(ObdiiProtocol protocol) {
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol);
  return physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
}

bool IsT16Can(ObdiiProtocol protocol) {
  return protocol == OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500 || protocol == OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500 ||
         protocol == OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250 || protocol == OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250;
}

// Per protocol: the send command for one and for several expected
// responses, the response commands taken, and the error code that means
// the vehicle did not answer.
struct ProtocolCommands {
  uint8_t sendOne;
  uint8_t sendMany;
  uint8_t expected;
  uint8_t alternative;
  // Compared with the error code that T16ReceiveResponseMessage puts in data[0].
  uint8_t noResponse;
};

// out is left alone when false is returned. OBDII_PROTOCOL_NONE ends there too, so no message is
// sent or received before a protocol is set.
bool FindCommands(ObdiiProtocol protocol, ProtocolCommands& out) {
  switch (protocol) {
    case OBDII_PROTOCOL_OBDII_J1850VPW:
      out = {0x82, 0x49, 0x82, 0x00, 7};
      return true;
    case OBDII_PROTOCOL_OBDII_J1850PWM:
      out = {0x84, 0x80, 0x84, 0x00, 7};
      return true;
    case OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT:
      out = {0x81, 0x10, 0x81, 0x00, 5};
      return true;
    case OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT:
    case OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT:
      out = {0x81, 0x88, 0x81, 0x01, 12};
      return true;
    default:
      if (!IsT16Can(protocol)) return false;
      out = {0xA0, 0xA0, 0x88, 0x00, 22};
      return true;
  }
}

}  // namespace

// Judges the protocol by the first response alone. An error response arrives as command 0x80,
// which matches no row and so counts as a failure. Answers of further ECUs are left for the next
// request to drop.
int ObdiiInterfaceT16::Initialize(const char* name, uint8_t command, const uint8_t* data, uint8_t count,
                                  uint32_t waitMs, uint8_t success, uint8_t alternative) {
  ObdiiDebugPrint(kDebug, "%s()\n", name);
  if (!T16SendRequestMessage(command, count, data, true)) return 0;
  uint8_t response = 0;
  uint8_t answer[14] = {};
  if (!T16ReceiveResponseMessage(response, answer, waitMs)) return 0;
  return response == success || response == alternative ? 1 : 0;
}

int ObdiiInterfaceT16::T16InitializeInterfaceJ1850_VPW() {
  return T16InitializeInterfaceFromHint(OBDII_PROTOCOL_OBDII_J1850VPW);
}
int ObdiiInterfaceT16::T16InitializeInterfaceJ1850_PWM() {
  return T16InitializeInterfaceFromHint(OBDII_PROTOCOL_OBDII_J1850PWM);
}
int ObdiiInterfaceT16::T16InitializeInterfaceISO_9141_2() {
  return T16InitializeInterfaceFromHint(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT);
}
int ObdiiInterfaceT16::T16InitializeInterfaceKWPSlow() {
  return T16InitializeInterfaceFromHint(OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT);
}
int ObdiiInterfaceT16::T16InitializeInterfaceKWPFast() {
  return T16InitializeInterfaceFromHint(OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT);
}

// A protocol without a row, such as a CAN one, returns 0 with nothing sent, and
// T16InitializeInterface moves on to the search.
int ObdiiInterfaceT16::T16InitializeInterfaceFromHint(ObdiiProtocol protocol) {
  const Initialiser* row = FindInitialiser(protocol);
  if (!row) return 0;
  return Initialize(row->name, row->command, row->data, row->count, row->waitMs, row->success, row->alternative);
}

ObdiiProtocol ObdiiInterfaceT16::T16InitializeInterface(ObdiiProtocol hint) {
  ObdiiDebugPrint(kDebug, "T16InitializeInterface(%u)\n", hint);
  ObdiiDebugPrint(kDebug, "T16InitializeInterfaceFromHint(%u)\n", hint);
  if (T16InitializeInterfaceFromHint(hint)) {
    ObdiiDebugPrint(kDebug, "Initialization from OBD-II protocol hint (%u) successful!\n", hint);
    return hint;
  }
  // A hinted protocol that failed is not left out, so it is tried a second time here. With no
  // response at all, the first-byte waits add up to 500 + 500 + 5000 + 5000 + 3000 = 14000 ms, on
  // top of the hint's own.
  for (const ObdiiProtocol protocol : kSearchOrder) {
    if (T16InitializeInterfaceFromHint(protocol)) return protocol;
  }
  return OBDII_PROTOCOL_NONE;
}

// Lays out the payload by protocol. On CAN the header is not sent: data 01 00 becomes 02 01 00
// followed by five zeros. Otherwise the header bytes come first, so a 3-byte header and 2 data
// bytes make a count of 5.
int ObdiiInterfaceT16::T16SendMessage(const ObdiiMessage& message) {
  ObdiiDebugPrint(kDebug, "T16SendMessage()\n");
  ProtocolCommands commands;
  if (!FindCommands(protocol_, commands)) {
    ObdiiDebugPrint(kDebug, "Unknown protocol type.\n");
    return 0;
  }
  uint8_t data[T16_MAX_REQUEST_DATA] = {};
  uint32_t count = 0;
  if (IsCan(protocol_)) {
    // One CAN frame: the length byte and up to 7 data bytes.
    if (message.GetDataByteCount() > 7) return 0;
    data[0] = uint8_t(message.GetDataByteCount());
    memcpy(data + 1, message.GetDataBytes(), message.GetDataByteCount());
    // The count covers the full CAN frame whatever the length byte says; unused bytes are 0.
    count = 8;
  } else {
    count = message.GetHeaderByteCount() + message.GetDataByteCount();
    // With a 3-byte header up to 8 data bytes fit; a ninth makes 12 and is refused before the
    // copies below could overrun data.
    if (count > T16_MAX_REQUEST_DATA) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "T16SendMessage(): request of %u bytes is too long\n", count);
      return 0;
    }
    memcpy(data, message.GetHeaderBytes(), message.GetHeaderByteCount());
    memcpy(data + message.GetHeaderByteCount(), message.GetDataBytes(), message.GetDataByteCount());
  }
  // An expected count other than exactly 1, including 0, picks the command for several responses.
  const uint8_t command = GetExpectedResponseCount() == 1 ? commands.sendOne : commands.sendMany;
  return T16SendRequestMessage(command, uint8_t(count), data, true);
}

// Hands each accepted response to OnMessageReceived and returns 1 if there was at least one.
// timeoutMs limits when a new read may start; a frame that has begun may still take up to
// kPartialResponseExtraMs longer.
int ObdiiInterfaceT16::T16ReceiveMessage(uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "T16ReceiveMessage()\n");
  YStopwatch watch;
  watch.Start();
  ProtocolCommands commands;
  if (!FindCommands(protocol_, commands)) {
    ObdiiDebugPrint(kDebug, "Unknown protocol type.\n");
    return 0;
  }
  // The 11 response bytes split into 4 + 7 on CAN and 3 + 8 otherwise.
  const uint32_t headerCount = IsCan(protocol_) ? 4 : 3;
  uint32_t delivered = 0;
  bool first = true;
  while (watch.Update() < timeoutMs) {
    // Later responses are taken only when they are already arriving.
    const uint32_t waitMs = first ? watch.GetRemainingMs(timeoutMs) : 0;
    first = false;
    uint8_t command = 0;
    uint8_t data[14] = {};
    // After the first response this is the usual way out: nothing more is waiting.
    if (!T16ReceiveResponseMessage(command, data, waitMs)) break;
    // Ends the wait only before a message was delivered; later the same error is skipped below as
    // a wrong command.
    if (delivered == 0 && command == T16_RESPONSE_ERROR && data[0] == commands.noResponse) {
      ObdiiDebugPrint(kDebug, "T16 says there was no response from the vehicle.\n");
      return 0;
    }
    if (command != commands.expected && command != commands.alternative) {
      ObdiiDebugPrint(kDebug, "T16 gave the wrong response command.\n");
      continue;
    }
    ObdiiMessage message;
    message.SetHeaderBytes(headerCount, data);
    message.SetDataBytes(T16_RESPONSE_DATA - headerCount, data + headerCount);
    message.SetTimeStamp(YTimeGetLocalMs());
    message.SetProtocol(protocol_);
    OnMessageReceived(message);
    ++delivered;
  }
  return delivered > 0 ? 1 : 0;
}
