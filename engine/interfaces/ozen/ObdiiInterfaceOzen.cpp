/*
 * Drives an interface chip that takes one-byte commands over a data port and answers with the
 * command byte followed by data. OpenConnection finds or checks the port, reads the chip's
 * identity, and then has the chip connect to the vehicle until a Mode 01 PID 00 request is
 * answered. protocol_ links the parts: the mapped protocol code sets it, and it decides how
 * replies are checked and how received bytes are cut into messages. Both sending and receiving
 * share the port, so a reply must be read or discarded before the next command.
 */
#include "engine/interfaces/ozen/ObdiiInterfaceOzen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "engine/ports/ObdiiSerialPortList.h"
#include "engine/ports/ObdiiSerialPortSearch.h"
#include "foundation/YTime.h"

namespace {

// The trace level of the driver's ordinary messages.
const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
// Silence of this length after a byte marks the end of a reply. Replies are not read by a length
// field, so this gap is what separates one from the next.
const uint32_t kGapMs = 100;
// What a reply may take past the wait for its first byte: the longest reply
// at 9600 baud and its closing gap. Given once, however the bytes trickle.
const uint32_t kReplyGraceMs = 500;
// How long the chip may take to begin its first reply, and each further reply
// after one that is not the answer; every reply begins within the first's
// time, so that replies that keep coming cannot stretch the wait.
const uint32_t kPid00FirstMs = 1000;
const uint32_t kPid00NextMs = 500;

// ChipCommand expects these values back as the first byte of the reply. The generic command
// differs: it is acknowledged with kAck and then followed by the request bytes.
enum : uint8_t {
  kGenericCommand = 0x02,
  kReadSerialNumber = 0x03,
  kReadVersionNumber = 0x04,
  kReadFoundProtocol = 0x05,
  kReadChipIdent = 0x06,
  kConnectToEcu = 0x07,
  kDisconnect = 0x08,
};

// The chip's protocol codes; the codes of no protocol map to 0.
struct ProtocolCode {
  // Each code is a single bit, but codes are compared whole, so a value with two bits set matches
  // no row.
  uint16_t code;
  ObdiiProtocol protocol;
};
// Codes 0x0001 and 0x0002 both lead to ISO9141 slow init, so a protocol cannot be turned back into
// one code. The code itself is kept in protocolCode_.
const ProtocolCode kProtocolCodes[] = {
    {0x0001, OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT},   {0x0002, OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT},
    {0x0004, OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT},  {0x0008, OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT},
    {0x0010, OBDII_PROTOCOL_OBDII_J1850PWM},            {0x0020, OBDII_PROTOCOL_OBDII_J1850VPW},
    {0x0040, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250},  {0x0080, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500},
    {0x0100, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250},  {0x0200, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500},
    {0x0400, OBDII_PROTOCOL_NONE},                      {0x0800, OBDII_PROTOCOL_NONE},
    {0x1000, OBDII_PROTOCOL_NONE},
};

// The port may be null; OpenConnection then searches the serial ports itself.
ObdiiInterface* CreateOzen(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceOzen(interfaceName, port);
}

}  // namespace

ObdiiInterfaceOzen::ObdiiInterfaceOzen(const char* interfaceName, ObdiiDataPort* port)
    : ObdiiInterface(interfaceName) {
  Reset();
  if (port) SetDataPort(port);
}

ObdiiInterfaceOzen::~ObdiiInterfaceOzen() = default;

// Forgets what was learned from the chip but leaves the data port alone. Partly joined multi-frame
// messages are dropped as well, so they cannot be completed by frames of a later connection.
void ObdiiInterfaceOzen::Reset() {
  protocol_ = OBDII_PROTOCOL_NONE;
  serialNumber_ = 0;
  versionNumber_ = 0;
  protocolCode_ = 0;
  chipIdent_ = 0;
  joiner_.Clear();
}

// Tells the host whether the chip answered. Without a context there is nobody to tell, and the
// call does nothing.
void ObdiiInterfaceOzen::ReportInterface(bool found) {
  if (GetContext()) GetContext()->GetHostCallbacks().CallConnectionState(1, found ? 1 : 0);
}

// The table also holds rows without a protocol. They are skipped, or else OBDII_PROTOCOL_NONE
// would count as a usable protocol.
bool ObdiiInterfaceOzen::IsObdiiProtocol() const {
  for (const ProtocolCode& entry : kProtocolCodes) {
    if (entry.protocol != OBDII_PROTOCOL_NONE && entry.protocol == protocol_) return true;
  }
  return false;
}

// ---- Chip protocol ----

bool ObdiiInterfaceOzen::OzenSendRequest(const uint8_t* bytes, uint32_t length, bool waitForAck,
                                         uint32_t ackTimeoutMs) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenSendRequest() WaitForAck = %u AckTimeout = %u\n",
                  waitForAck ? 1u : 0u, ackTimeoutMs);
  ObdiiDataPort* port = GetDataPort();
  // A missing port and a failed write give the same result. When no acknowledgement is asked for,
  // success means just that the bytes were written.
  if (!port || !port->TracedWriteBuffer(bytes, length)) return false;
  if (!waitForAck) return true;
  ObdiiDebugPrint(kDebug, "Waiting for ACK...\n");
  YStopwatch watch;
  watch.Start();
  // The time limit covers the whole wait and is not restarted by other bytes. Such bytes are
  // thrown away, so anything that arrives before the acknowledgement is lost to later reads.
  while (watch.Update() < ackTimeoutMs) {
    uint8_t byte = 0;
    if (port->TracedReadByte(byte) && byte == kAck) {
      ObdiiDebugPrint(kDebug, "Found ACK!\n");
      return true;
    }
  }
  ObdiiDebugPrint(kDebug, "Timeout while waiting for ACK!\n");
  return false;
}

// Collects one reply and returns its length, with 0 for silence or a missing port. It ends when
// the buffer is full or the allowed time has passed. For example, with firstByteMs 500 and gapMs
// 100, a byte at 120 ms moves the limit from 500 to 220 ms, and no byte can move it past 1000 ms.
uint32_t ObdiiInterfaceOzen::OzenReceiveResponse(uint8_t* buffer, uint32_t size, uint32_t firstByteMs,
                                                 uint32_t gapMs) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenReceiveResponse() BufferSize = %u Timeout1 = %u Timeout2 = %u\n",
                  size, firstByteMs, gapMs);
  // Callers look at the second byte even when just one arrived; clearing the buffer makes it read
  // as 0 then.
  memset(buffer, 0, size);
  ObdiiDataPort* port = GetDataPort();
  if (!port) return 0;
  YStopwatch watch;
  watch.Start();
  uint32_t count = 0;
  // Silence after the last byte ends the reply; a peer that never falls
  // silent ends it one grace after the wait for the first byte.
  const uint32_t lastMs = firstByteMs > UINT32_MAX - kReplyGraceMs ? UINT32_MAX : firstByteMs + kReplyGraceMs;
  uint32_t allowed = firstByteMs;
  while (count < size) {
    if (port->TracedReadByte(buffer[count])) {
      ++count;
      allowed = std::min(lastMs, watch.Update() + gapMs);
      continue;
    }
    if (watch.Update() > allowed) {
      ObdiiDebugPrint(kDebug, "OzenReceiveResponse(): Timeout while waiting for more data.\n");
      break;
    }
  }
  return count;
}

// Runs a command whose reply is exactly three bytes: the command, then a 16-bit value with the
// high byte first. The bytes 0x01 0x80 after the command give 384. The 32-byte buffer lets a
// longer reply be seen as such and refused, where a three-byte buffer would accept its beginning.
// `value` is written only on success.
bool ObdiiInterfaceOzen::ChipCommand(uint8_t command, uint32_t firstByteMs, uint16_t& value) {
  if (!OzenSendRequest(&command, 1, false, 100)) return false;
  uint8_t reply[32];
  if (OzenReceiveResponse(reply, sizeof reply, firstByteMs, kGapMs) != 3 || reply[0] != command) return false;
  value = uint16_t(reply[1] * 256 + reply[2]);
  return true;
}

bool ObdiiInterfaceOzen::OzenReadSerialNumber() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenReadSerialNumber()\n");
  return ChipCommand(kReadSerialNumber, 500, serialNumber_);
}

// The version may be asked for just to see whether the chip answers; a null pointer then drops the
// number.
bool ObdiiInterfaceOzen::OzenReadVersionNumber(uint16_t* version) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenReadVersionNumber()\n");
  uint16_t value = 0;
  if (!ChipCommand(kReadVersionNumber, 500, value)) return false;
  if (version) *version = value;
  return true;
}

bool ObdiiInterfaceOzen::OzenReadChipIdent() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenReadChipIdent()\n");
  if (!ChipCommand(kReadChipIdent, 500, chipIdent_)) return false;
  ObdiiDebugPrint(kDebug, "Ozen chip ident: %d\n", chipIdent_);
  return true;
}

// Asks which protocol the chip has already found, without starting a new search. If one is found,
// TryToConnect can skip the long connect command.
bool ObdiiInterfaceOzen::OzenReadFoundProtocol() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenReadFoundProtocol()\n");
  uint16_t code = 0;
  if (!ChipCommand(kReadFoundProtocol, 500, code)) return false;
  OzenMapProtocolCode(code);
  return true;
}

bool ObdiiInterfaceOzen::OzenConnectToEcu() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenConnectToEcu()\n");
  uint16_t code = 0;
  // The chip may take up to 30 seconds to begin its answer, and this call blocks for that time.
  if (!ChipCommand(kConnectToEcu, 30000, code)) return false;
  OzenMapProtocolCode(code);
  ObdiiDebugPrint(kDebug, "Connected to ECU using protocol: 0x%04X\n", code);
  return true;
}

// The protocol is gone once the command is out, whether or not the chip
// confirms.
bool ObdiiInterfaceOzen::OzenDisconnect() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenDisconnect()\n");
  // Has to be read before protocol_ is cleared below. ISO9141 and ISO14230 are given 6000 ms to
  // begin the reply, all others 500 ms.
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  const uint32_t firstByteMs = physical == OBDII_PHYSICAL_ISO9141 || physical == OBDII_PHYSICAL_ISO14230 ? 6000 : 500;
  const uint8_t command = kDisconnect;
  if (!OzenSendRequest(&command, 1, false, 100)) return false;
  protocol_ = OBDII_PROTOCOL_NONE;
  uint8_t reply[32];
  if (OzenReceiveResponse(reply, sizeof reply, firstByteMs, kGapMs) != 3 || reply[0] != command) return false;
  protocolCode_ = uint16_t(reply[1] * 256 + reply[2]);
  ObdiiDebugPrint(kDebug, "Disconnected from ECU using protocol: 0x%04X\n", protocolCode_);
  return true;
}

// Stores the raw code in any case, but protocol_ changes only when a row matches: 0x0080 selects
// 11-bit CAN at 500 kbit/s, and a code outside the table leaves the former protocol in place.
void ObdiiInterfaceOzen::OzenMapProtocolCode(uint16_t code) {
  protocolCode_ = code;
  for (const ProtocolCode& entry : kProtocolCodes) {
    if (entry.code == code) protocol_ = entry.protocol;
  }
}

bool ObdiiInterfaceOzen::OzenSendObdiiEobdGenericCommand(const uint8_t* bytes, uint32_t length) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenSendObdiiEobdGenericCommand() Length = %u\n", length);
  const uint8_t command = kGenericCommand;
  // The order matters: the length is checked before anything is sent, then the command byte must
  // be acknowledged within 100 ms, and only then do the request bytes follow. Their reply is left
  // for the caller to read.
  if (length == 0 || length > kMaxRequestBytes || !OzenSendRequest(&command, 1, true, 100) ||
      !OzenSendRequest(bytes, length, false, 0)) {
    ObdiiDebugPrint(kDebug, "OzenSendObdiiEobdGenericCommand() Failed to send request!\n");
    return false;
  }
  return true;
}

// ---- Connection ----

ObdiiStatus ObdiiInterfaceOzen::OzenDetectBaudRate() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OzenDetectBaudRate()\n");
  ObdiiDataPort* port = GetDataPort();
  // Only a serial port has line settings, and the type test is what makes the cast below valid.
  // Other ports are used as they are.
  if (port->GetPortType() == OBDII_DATA_PORT_RS232 &&
      !static_cast<ObdiiDataPortRs232Posix*>(port)->SetCommParameters(9600, 8, OBDII_PARITY_NONE, 0, false)) {
    return OBDII_STATUS_COMM_PORT_CONFIG_ERROR;
  }
  // Old input in front of the version reply would spoil the test for exactly three bytes.
  port->Flush();
  const uint8_t command = kReadVersionNumber;
  if (!OzenSendRequest(&command, 1, false, 100)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  uint8_t reply[32];
  if (OzenReceiveResponse(reply, sizeof reply, 200, kGapMs) != 3 || reply[0] != command) {
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  ObdiiDebugPrint(kDebug, "Found baud rate! Baud rate is 9600.\n");
  return OBDII_STATUS_SUCCESS;
}

YArrayString ObdiiInterfaceOzen::ListSerialPorts() { return ObdiiGetValidRs232Ports(); }

ObdiiDataPort* ObdiiInterfaceOzen::OpenSerialPort(const char* name) { return ObdiiOpenRs232DataPort(name); }

// Hands the search its three parts: the candidate names, a way to open one, and the test that
// decides whether the chip is on it.
ObdiiStatus ObdiiInterfaceOzen::SearchSerialPorts() {
  return ObdiiSearchSerialPorts(
      *this, ListSerialPorts(), [this](const char* name) { return OpenSerialPort(name); },
      [this] { return OzenDetectBaudRate() == OBDII_STATUS_SUCCESS; });
}

// With a port already set, that port alone is tried; the search runs only when there is none.
// Either way the chip has answered once before initialisation starts.
ObdiiStatus ObdiiInterfaceOzen::OpenConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::OpenConnection() ObdiiProtocol = 0x%08x\n", protocol);
  if (!GetDataPort()) {
    const ObdiiStatus status = SearchSerialPorts();
    if (status != OBDII_STATUS_SUCCESS) return status;
  } else {
    GetDataPort()->Flush();
    const ObdiiStatus status = OzenDetectBaudRate();
    if (status != OBDII_STATUS_SUCCESS) return status;
  }
  return InitializeInterface(protocol);
}

ObdiiStatus ObdiiInterfaceOzen::InitializeInterface(ObdiiProtocol hint) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::InitializeInterface()\n");
  if (!GetDataPort()) return OBDII_STATUS_INTERFACE_NOT_CONNECTED;
  // This first reply decides what the host is told about the interface. Later failures return an
  // error without taking the report back.
  if (!OzenReadSerialNumber()) {
    ReportInterface(false);
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  ReportInterface(true);
  if (!OzenReadVersionNumber(&versionNumber_) || !OzenReadChipIdent() || !OzenReadFoundProtocol()) {
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  // The first try uses a protocol the chip may have found earlier. If the vehicle does not answer,
  // disconnecting clears protocol_, so the second try sends the connect command afresh. The result
  // of the disconnect is ignored because the second try decides the outcome.
  if (TryToConnect(hint) == OBDII_STATUS_SUCCESS) return OBDII_STATUS_SUCCESS;
  OzenDisconnect();
  return TryToConnect(hint);
}

// The hint is just traced; the chip chooses the protocol. A chip that replies with a code of no
// protocol gives a detection error, while a chip that does not reply gives a communication
// failure.
ObdiiStatus ObdiiInterfaceOzen::TryToConnect(ObdiiProtocol hint) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::TryToConnect(%u)\n", hint);
  if (protocol_ == OBDII_PROTOCOL_NONE && !OzenConnectToEcu()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  if (protocol_ == OBDII_PROTOCOL_NONE) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  return TryMode01Pid00();
}

// Mode 01 PID 00 asks for the supported PIDs and serves as proof that a vehicle is answering on
// the chosen protocol.
ObdiiStatus ObdiiInterfaceOzen::TryMode01Pid00() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::TryMode01Pid00()\n");
  if (!IsObdiiProtocol()) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  const uint8_t request[] = {0x01, 0x00};
  if (!OzenSendObdiiEobdGenericCommand(request, sizeof request)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  return ReceiveMode01Pid00Reply();
}

ObdiiStatus ObdiiInterfaceOzen::ReceiveMode01Pid00Reply() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::ReceiveMode01Pid00Reply()\n");
  uint8_t reply[32];
  YStopwatch watch;
  watch.Start();
  for (uint32_t wait = kPid00FirstMs;; wait = kPid00NextMs) {
    // Later replies get 500 ms, but never more than is left of the first second. If a wrong reply
    // ends at 700 ms, the next must begin within 300 ms; after 1000 ms the search for an answer
    // ends.
    const uint32_t firstByteMs = std::min(wait, watch.GetRemainingMs(kPid00FirstMs));
    if (firstByteMs == 0) return OBDII_STATUS_NO_RESPONSE;
    const uint32_t count = OzenReceiveResponse(reply, sizeof reply, firstByteMs, kGapMs);
    if (count == 0) return OBDII_STATUS_NO_RESPONSE;
    if (IsValidMode01Pid00Reply(reply, count)) return OBDII_STATUS_SUCCESS;
  }
}

// Checks a raw reply, in which the protocol bytes start at index 2. 0x41 is the positive answer to
// mode 0x01, and the 0x00 after it repeats the PID. With a three-byte header, index 3 is the
// target address and 0x41 follows at index 5.
bool ObdiiInterfaceOzen::IsValidMode01Pid00Reply(const uint8_t* bytes, uint32_t length) const {
  bool valid = false;
  switch (ObdiiGetPhysicalProtocol(protocol_)) {
    case OBDII_PHYSICAL_ISO14230:
      valid = length >= 7 && bytes[3] == 0xF1 && bytes[5] == 0x41 && bytes[6] == 0x00;
      break;
    case OBDII_PHYSICAL_J1850VPW:
    case OBDII_PHYSICAL_J1850PWM:
    case OBDII_PHYSICAL_ISO9141:
      valid = length >= 7 && bytes[3] == 0x6B && bytes[5] == 0x41 && bytes[6] == 0x00;
      break;
    // Two identifier bytes and one length byte put 0x41 at index 5; with four identifier bytes it
    // moves to 7. The minimum lengths include the four data bytes of the answer: 5 + 2 + 4 = 11
    // and 7 + 2 + 4 = 13.
    case OBDII_PHYSICAL_ISO15765_11BIT: valid = length >= 11 && bytes[5] == 0x41 && bytes[6] == 0x00; break;
    case OBDII_PHYSICAL_ISO15765_29BIT: valid = length >= 13 && bytes[7] == 0x41 && bytes[8] == 0x00; break;
    default:
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "IsValidMode01Pid00MsgReply() is unimplemented for this protocol!\n");
      return false;
  }
  ObdiiDebugPrint(kDebug, valid ? "Found valid Mode $01 Pid $00 message reply!\n"
                                : "Invalid Mode $01 Pid $00 message reply!\n");
  return valid;
}

// Clears the driver's state without sending anything to the chip, and keeps the port. The next
// OpenConnection can therefore find the chip still holding its protocol.
ObdiiStatus ObdiiInterfaceOzen::CloseConnection() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::CloseConnection()\n");
  Reset();
  return OBDII_STATUS_SUCCESS;
}

// Passes null so that a ping does not change the stored versionNumber_.
ObdiiStatus ObdiiInterfaceOzen::PingInterface() {
  if (GetDataPort() && OzenReadVersionNumber(nullptr)) {
    ObdiiDebugPrint(kDebug, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Input can wait in three places: finished messages, unread bytes in the port, and frames of an
// unfinished multi-frame message. All three are emptied, so an old answer cannot be taken for the
// next one.
void ObdiiInterfaceOzen::DiscardPendingInput() {
  ClearReceivedMessages();
  if (GetDataPort()) GetDataPort()->Flush();
  joiner_.Clear();
}

// ---- Messages ----

bool ObdiiInterfaceOzen::RealSendObdiiMessage(const ObdiiMessage& message) {
  if (message.GetMessageType() != OBDII_MESSAGE_FUNCTIONAL) {
    ObdiiDebugPrint(kDebug, "ObdiiInterfaceOzen::RealSendObdiiMessage() Failed to send non-functional message!\n");
    return false;
  }
  uint8_t bytes[ObdiiMessage::kMaxDataBytes];
  const uint32_t count = message.GetDataByteCount();
  for (uint32_t i = 0; i < count; ++i) bytes[i] = message.GetDataByte(i);
  return OzenSendObdiiEobdGenericCommand(bytes, count);
}

// Gathers replies until the time is up and does not stop at the first message, so several control
// units can answer one request. True means that at least one message was counted.
bool ObdiiInterfaceOzen::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  if (!IsObdiiProtocol() || !GetDataPort()) {
    ObdiiDebugPrint(kDebug, "Unknown protocol type.\n");
    return false;
  }
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  const bool can = physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
  YStopwatch watch;
  watch.Start();
  uint32_t count = 0;
  uint8_t reply[256];
  while (watch.Update() < timeoutMs) {
    // Each reply may wait just for the time that is left. Once it has begun, it can run past
    // timeoutMs by the reply grace.
    const uint32_t size = OzenReceiveResponse(reply, sizeof reply, watch.GetRemainingMs(timeoutMs), kGapMs);
    if (size == 0) continue;
    if (reply[0] != kGenericCommand) {
      ObdiiDebugPrint(kDebug, "Ozen device gave the wrong response command.\n");
      continue;
    }
    // The second byte is the number of bytes that follow. Zero is the chip's way of reporting
    // silence on the vehicle side.
    if (reply[1] == 0) {
      ObdiiDebugPrint(kDebug, "Ozen device says there was no response from the vehicle.\n");
      continue;
    }
    if (can) {
      // CAN records may be parts of a longer message, so they go through the joiner instead of
      // becoming messages directly.
      count += ProcessReceivedDataBytesIso15765(reply, sizeof reply);
      continue;
    }
    // Records of ten bytes: header, six data bytes and one byte not used.
    const uint32_t records = reply[1] / 10 == 0 ? 1 : reply[1] / 10;
    for (uint32_t r = 0; r < records; ++r) {
      const uint8_t* record = reply + 2 + 10 * r;
      ObdiiMessage message;
      message.SetHeaderBytes(3, record);
      message.SetDataBytes(6, record + 3);
      message.SetTimeStamp(YTimeGetLocalMs());
      message.SetProtocol(GetProtocol());
      OnMessageReceived(message);
    }
    count += records;
  }
  return count > 0;
}

// Splits a CAN reply into records of an identifier and eight data bytes, which is 10 bytes for
// 11-bit and 12 for 29-bit identifiers. A 29-bit reply with length 24 thus holds two records, at
// offsets 2 and 14. A record that does not decode is skipped and the rest are still processed.
uint32_t ObdiiInterfaceOzen::ProcessReceivedDataBytesIso15765(const uint8_t* reply, uint32_t size) {
  const bool wide = ObdiiGetPhysicalProtocol(protocol_) == OBDII_PHYSICAL_ISO15765_29BIT;
  const uint32_t identifierBytes = wide ? 4 : 2;
  const uint32_t recordBytes = identifierBytes + 8;
  const uint32_t records = size < 2 ? 0 : reply[1] / recordBytes;
  uint32_t count = 0;
  // The second condition stops at the first record that would reach past `size`, whatever the
  // length byte claims.
  for (uint32_t r = 0; r < records && 2 + (r + 1) * recordBytes <= size; ++r) {
    OBDII_CAN_FRAME frame;
    if (ObdiiCanFrameHelper::DecodeCanFrame(reply + 2 + r * recordBytes, recordBytes, identifierBytes, frame)) {
      // Adds what the joiner reports for the frame. The driver passes itself so that the joiner
      // can call back into it.
      count += joiner_.ProcessCanFrame(frame, *this);
    }
  }
  return count;
}

// Has to run before the factory is asked for an interface of type "Ozen".
void ObdiiInstallOzenDriver() { ObdiiRegisterInterfaceDriver("Ozen", CreateOzen); }
