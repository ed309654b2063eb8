/*
 * Talks to a serial adapter in length-prefixed packets and turns its vehicle packets into
 * ObdiiMessage objects. OpenConnection needs a port first, supplied or searched for, then the
 * right baud rate, then EstablishConnection, which prepares the adapter and asks the vehicle a
 * first question. Adapter commands go through Exchange, one packet out and one checked packet
 * back, while vehicle messages use SendVehicleMessage and ReceiveVehicleMessage on the same packet
 * layer. The protocol is stored after the vehicle has answered, and it decides how received bytes
 * are split into header and data.
 */
#include "engine/interfaces/avt/ObdiiInterfaceAVT.h"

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

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
const uint32_t kReplyMs = 250;
// The payload may come this long after the packet's own time-out.
const uint32_t kPayloadGraceMs = 100;
// Tried in this order. A rate at which nothing answers costs about kReplyMs, so a complete miss
// takes roughly 4 * 250 ms = 1 s.
const uint32_t kDetectRates[] = {57600, 115200, 38400, 19200};

// Length of the header and of what follows it, once the header is complete;
// false while more header bytes are needed.
bool PacketLength(const uint8_t* bytes, uint32_t count, uint32_t& headerBytes, uint32_t& payloadBytes) {
  // The first byte alone decides the header form. The caller must pass at least one byte, and
  // calls again with one more until the result is true.
  const uint8_t first = bytes[0];
  if (first == 0x11) {
    if (count < 2) return false;
    headerBytes = 2;
    payloadBytes = bytes[1];
  } else if (first == 0x12) {
    if (count < 3) return false;
    headerBytes = 3;
    // High byte first: $12 $01 $04 announces 1 * 256 + 4 = 260 bytes after a three-byte header.
    payloadBytes = bytes[1] * 256u + bytes[2];
  } else {
    headerBytes = 1;
    // The packet type in the high nibble plays no part in the length: $91 and $01 both announce
    // one byte.
    payloadBytes = first & 0x0F;
  }
  return true;
}

// The model number given here later decides whether connecting includes the restart and the mode
// switch, which are done for 841 alone.
ObdiiInterface* CreateAvt838(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceAVT(838, interfaceName, port);
}
ObdiiInterface* CreateAvt841(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceAVT(841, interfaceName, port);
}

}  // namespace

ObdiiInterfaceAVT::ObdiiInterfaceAVT(int32_t model, const char* interfaceName, ObdiiDataPort* port)
    : ObdiiInterface(interfaceName), protocol_(OBDII_PROTOCOL_NONE), model_(model) {
  // Without a port the driver is still usable: OpenConnection then searches the serial ports
  // itself.
  if (port) SetDataPort(port);
}

ObdiiInterfaceAVT::~ObdiiInterfaceAVT() = default;

void ObdiiInterfaceAVT::ReportInterface(bool found) {
  if (GetContext()) GetContext()->GetHostCallbacks().CallConnectionState(1, found ? 1 : 0);
}

// ---- Packets ----

bool ObdiiInterfaceAVT::SendAVTPacket(uint32_t length, const uint8_t* bytes) {
  ObdiiDebugPrint(kDebug, "SendAVTPacket() DataLength = %u\n", length);
  ObdiiDataPort* port = GetDataPort();
  if (!port) return false;
  // Flushing before the write keeps an old packet from being taken for the reply to this one. It
  // also means that vehicle messages not yet read are lost whenever something is sent.
  port->Flush();
  return port->TracedWriteBuffer(bytes, length);
}

// A packet longer than the buffer is read to its end and dropped, so that
// the next read starts at a packet boundary.
bool ObdiiInterfaceAVT::ReceiveAVTPacket(uint32_t& count, uint8_t* buffer, uint32_t timeoutMs) {
  // Cleared first, so that each failing return leaves a count of 0.
  count = 0;
  ObdiiDataPort* port = GetDataPort();
  if (!port) return false;
  YStopwatch watch;
  watch.Start();
  uint32_t headerBytes = 0;
  uint32_t payloadBytes = 0;
  uint32_t got = 0;
  // The header: a complete one announcing nothing starts no packet.
  for (;;) {
    uint8_t byte = 0;
    // A read without a byte is no failure yet; the stopwatch decides. The time is checked only
    // when no byte came, so with a time-out of 0 the input already waiting is still taken and the
    // first empty read ends the call.
    if (!port->TracedReadByte(byte)) {
      if (watch.Update() >= timeoutMs) {
        ObdiiDebugPrint(kDebug, "ReceiveAVTPacket(): timeout\n");
        return false;
      }
      continue;
    }
    // This cannot run past the buffer: PacketLength needs at most three bytes before it reports a
    // complete header.
    buffer[got++] = byte;
    if (!PacketLength(buffer, got, headerBytes, payloadBytes)) continue;
    if (payloadBytes > 0) break;
    // Start again with the next byte. A single $40, for example, announces no payload and is
    // skipped, so callers can rely on a returned packet having at least one payload byte.
    got = 0;
  }
  const uint32_t total = headerBytes + payloadBytes;
  uint32_t received = headerBytes;
  while (received < total) {
    uint8_t byte = 0;
    if (!port->TracedReadByte(byte)) {
      // The limit counts from the start of the call, not from the header. With a time-out of 250
      // ms and a header complete at 240 ms, the payload has until 350 ms.
      if (watch.Update() >= timeoutMs + kPayloadGraceMs) {
        ObdiiDebugPrint(kDebug, "ReceiveAVTPacket(): timeout\n");
        return false;
      }
      continue;
    }
    // Bytes beyond the buffer are counted but not stored, which is what carries the read to the
    // packet's end.
    if (received < kPacketBufferBytes) buffer[received] = byte;
    ++received;
  }
  if (total > kPacketBufferBytes) {
    ObdiiDebugPrint(kDebug, "ReceiveAVTPacket(): packet of %u bytes does not fit\n", total);
    return false;
  }
  count = total;
  ObdiiDebugPrint(kDebug, "ReceiveAVTPacket(): got AVT packet! BytesReceived = %u PacketLength = %u\n", count,
                  payloadBytes);
  return true;
}

// Bit i of `anyMask` frees byte i from the comparison, so 1u << 1 accepts any second byte. The
// mask has 32 bits, so an expected reply must not be longer than 32 bytes.
bool ObdiiInterfaceAVT::Exchange(const uint8_t* packet, uint32_t length, const uint8_t* expected,
                                 uint32_t expectedLength, uint32_t anyMask, uint8_t* reply) {
  uint8_t buffer[kPacketBufferBytes];
  uint32_t count = 0;
  // Just one packet is read. If the adapter sends something else first, the exchange fails even
  // when the right reply follows.
  if (!SendAVTPacket(length, packet) || !ReceiveAVTPacket(count, buffer, kReplyMs)) return false;
  if (count != expectedLength) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (!(anyMask & (1u << i)) && buffer[i] != expected[i]) return false;
  }
  // Written only after a full match; the caller's array must hold `expectedLength` bytes.
  if (reply) memcpy(reply, buffer, count);
  return true;
}

// ---- Commands ----

bool ObdiiInterfaceAVT::RestartInterface() {
  ObdiiDebugPrint(kDebug, "RestartInterface()\n");
  const uint8_t packet[] = {0xF1, 0xA5};
  const uint8_t first[] = {0x91, 0x00};
  const uint8_t second[] = {0x92, 0x04, 0x00};
  uint8_t buffer[kPacketBufferBytes];
  uint32_t count = 0;
  // The restart is answered by two packets. The second is read directly, because another Exchange
  // would send a packet and flush this one away. Its third byte is not compared.
  if (!Exchange(packet, sizeof packet, first, sizeof first, 1u << 1) || !ReceiveAVTPacket(count, buffer, kReplyMs) ||
      count != sizeof second || buffer[0] != second[0] || buffer[1] != second[1]) {
    ObdiiDebugPrint(kDebug, "RestartInterface() - Bad Response!\n");
    return false;
  }
  return true;
}

bool ObdiiInterfaceAVT::RequestOperatingMode(uint8_t& mode) {
  ObdiiDebugPrint(kDebug, "RequestOperatingMode()\n");
  const uint8_t packet[] = {0xD0};
  const uint8_t expected[] = {0x91, 0x00};
  uint8_t reply[2];
  // The second reply byte is the mode and may have any value; `mode` stays untouched on failure.
  if (!Exchange(packet, sizeof packet, expected, sizeof expected, 1u << 1, reply)) {
    ObdiiDebugPrint(kDebug, "RequestOperatingMode() - Bad Response!\n");
    return false;
  }
  mode = reply[1];
  return true;
}

bool ObdiiInterfaceAVT::SwitchOperatingMode(uint8_t mode) {
  ObdiiDebugPrint(kDebug, "SwitchOperatingMode() Mode = 0x%02x\n", mode);
  const uint8_t packet[] = {0xE1, mode};
  const uint8_t expected[] = {0x91, 0x00};
  uint8_t reply[2];
  if (!Exchange(packet, sizeof packet, expected, sizeof expected, 1u << 1, reply)) {
    ObdiiDebugPrint(kDebug, "SwitchOperatingMode() - Bad Response!\n");
    return false;
  }
  // Success is defined for mode $33 answered with $07 alone. A different mode is still sent to the
  // adapter, but the result is false.
  if (mode != 0x33 || reply[1] != 0x07) {
    ObdiiDebugPrint(kDebug, "SwitchOperatingMode() - Bad Mode!\n");
    return false;
  }
  ObdiiDebugPrint(kDebug, "SwitchOperatingMode() - Success!\n");
  return true;
}

bool ObdiiInterfaceAVT::EnableTransmitAcknowledgements(bool enable) {
  ObdiiDebugPrint(kDebug, "EnableTransmitAcknowledgements(%u)\n", enable ? 1u : 0u);
  const uint8_t packet[] = {0x52, 0x40, uint8_t(enable ? 1 : 0)};
  // The reply must repeat the setting: $52 $40 $00 expects $62 $40 $00.
  const uint8_t expected[] = {0x62, 0x40, uint8_t(enable ? 1 : 0)};
  if (!Exchange(packet, sizeof packet, expected, sizeof expected, 0)) {
    ObdiiDebugPrint(kDebug, "EnableTransmitAcknowledgements() - Failed!\n");
    return false;
  }
  return true;
}

// Any well-formed answer to the mode request will do; the mode itself is dropped. This is also the
// probe that DetectBaudRate makes at each rate.
bool ObdiiInterfaceAVT::IsInterfaceConnected() {
  uint8_t mode = 0;
  return RequestOperatingMode(mode);
}

// ---- Vehicle messages ----

bool ObdiiInterfaceAVT::SendVehicleMessage(uint32_t length, const uint8_t* bytes) {
  ObdiiDebugPrint(kDebug, "SendVehicleMessage() Length = %u\n", length);
  // The length shares the header byte with the packet type. A length of 16 would give $10, which
  // is no longer packet type 0.
  if (length > kMaxVehicleMessageBytes) {
    ObdiiDebugPrint(kDebug, "SendVehicleMessage() - Too Big!\n");
    return false;
  }
  uint8_t packet[1 + kMaxVehicleMessageBytes];
  // Five message bytes $68 $6A $F1 $01 $00 go out as $05 $68 $6A $F1 $01 $00.
  packet[0] = uint8_t(length);
  if (length) memcpy(packet + 1, bytes, length);
  return SendAVTPacket(length + 1, packet);
}

uint32_t ObdiiInterfaceAVT::ReceiveVehicleMessage(uint32_t size, uint8_t* buffer, uint32_t timeoutMs) {
  uint8_t packet[kPacketBufferBytes];
  uint32_t count = 0;
  if (!ReceiveAVTPacket(count, packet, timeoutMs)) return 0;
  // The whole packet is compared, header and status included, so the buffer must be two bytes
  // larger than the message expected.
  if (count > size) {
    ObdiiDebugPrint(kDebug, "ReceiveVehicleMessage() - Buffer Too Small!\n");
    return 0;
  }
  // Packets of another type, command replies among them, are consumed and reported as 0, just like
  // a time-out.
  if ((packet[0] & 0xF0) != 0) {
    ObdiiDebugPrint(kDebug, "ReceiveVehicleMessage() - Message Too Big!\n");
    return 0;
  }
  // Reading the second byte needs no length check, since ReceiveAVTPacket returns no packet
  // without payload.
  if (packet[1] != 0) {
    ObdiiDebugPrint(kDebug, "ReceiveVehicleMessage() - Bad Status!\n");
    return 0;
  }
  // The count in the header includes the status byte: $07 means one status byte and six message
  // bytes. A packet with nothing but a status gives 0.
  const uint32_t length = (packet[0] & 0x0F) - 1u;
  if (length) memcpy(buffer, packet + 2, length);
  return length;
}

// ---- Connection ----

bool ObdiiInterfaceAVT::DetectBaudRate() {
  ObdiiDebugPrint(kDebug, "DetectBaudRate()\n");
  ObdiiDataPort* port = GetDataPort();
  for (uint32_t rate : kDetectRates) {
    ObdiiDebugPrint(kDebug, "Trying %u baud...\n", rate);
    // The type is tested before the cast, which is valid for an RS-232 port only. A port of
    // another type or a rate that cannot be set ends the detection instead of moving to the next
    // rate.
    if (!port || port->GetPortType() != OBDII_DATA_PORT_RS232 ||
        !static_cast<ObdiiDataPortRs232Posix*>(port)->SetCommParameters(rate, 8, OBDII_PARITY_NONE, 0, true)) {
      return false;
    }
    if (IsInterfaceConnected()) {
      ObdiiDebugPrint(kDebug, "Baud rate detected!\n");
      return true;
    }
  }
  ObdiiDebugPrint(kDebug, "Baud rate not detected!\n");
  return false;
}

bool ObdiiInterfaceAVT::IsValidMode01Pid00MsgReply(ObdiiProtocol protocol, uint32_t length,
                                                   const uint8_t* bytes) const {
  bool valid = false;
  switch (ObdiiGetPhysicalProtocol(protocol)) {
    case OBDII_PHYSICAL_J1850VPW:
    case OBDII_PHYSICAL_J1850PWM:
    case OBDII_PHYSICAL_ISO9141:
      // Three header bytes, then $41 (mode $01 plus $40) and the PID. $48 $6B $10 $41 $00 passes;
      // the data after the PID is not looked at.
      valid = length >= 5 && bytes[1] == 0x6B && bytes[3] == 0x41 && bytes[4] == 0x00;
      break;
    case OBDII_PHYSICAL_ISO14230:
      valid = length >= 5 && bytes[1] == 0xF1 && bytes[3] == 0x41 && bytes[4] == 0x00;
      break;
    case OBDII_PHYSICAL_ISO15765_11BIT:
    // On CAN four identifier bytes come first, so mode and PID sit at 4 and 5. The identifier
    // itself is not checked.
    case OBDII_PHYSICAL_ISO15765_29BIT: valid = length >= 6 && bytes[4] == 0x41 && bytes[5] == 0x00; break;
    default:
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "IsValidMode01Pid00MsgReply() is unimplemented for this protocol!");
      return false;
  }
  ObdiiDebugPrint(kDebug, valid ? "Found valid Mode $01 Pid $00 message reply!"
                                : "Invalid Mode $01 Pid $00 message reply!");
  return valid;
}

bool ObdiiInterfaceAVT::TryMode01Pid00(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "TryMode01Pid00() ObdiiProtocol = 0x%08x\n", protocol);
  struct Request {
    uint8_t physical;
    uint8_t length;
    uint8_t bytes[6];
  };
  // Each request is the header in the protocol's own form, followed by mode $01 and PID $00. CAN
  // identifiers take four bytes, so $7DF is written $00 $00 $07 $DF.
  static const Request kRequests[] = {
      {OBDII_PHYSICAL_J1850VPW, 5, {0x68, 0x6A, 0xF1, 0x01, 0x00}},
      {OBDII_PHYSICAL_ISO9141, 5, {0x68, 0x6A, 0xF1, 0x01, 0x00}},
      {OBDII_PHYSICAL_J1850PWM, 5, {0x61, 0x6A, 0xF1, 0x01, 0x00}},
      {OBDII_PHYSICAL_ISO14230, 5, {0xC2, 0x33, 0xF1, 0x01, 0x00}},
      {OBDII_PHYSICAL_ISO15765_11BIT, 6, {0x00, 0x00, 0x07, 0xDF, 0x01, 0x00}},
      {OBDII_PHYSICAL_ISO15765_29BIT, 6, {0x18, 0xDB, 0x33, 0xF1, 0x01, 0x00}},
  };
  const Request* request = nullptr;
  for (const Request& candidate : kRequests) {
    if (candidate.physical == ObdiiGetPhysicalProtocol(protocol)) request = &candidate;
  }
  if (!request) {
    ObdiiDebugPrint(kDebug, "TryMode01Pid00() - Unsupported protocol!\n");
    return false;
  }
  if (!SendVehicleMessage(request->length, request->bytes)) {
    ObdiiDebugPrint(kDebug, "TryMode01Pid00() - Error sending vehicle message!\n");
    return false;
  }
  YStopwatch watch;
  watch.Start();
  uint8_t reply[kPacketBufferBytes];
  // The request is sent once, and replies that do not fit are skipped. The 300 ms are checked
  // between reads, so a read begun at 290 ms may still wait its own kReplyMs.
  while (watch.Update() < 300) {
    const uint32_t length = ReceiveVehicleMessage(sizeof reply, reply, kReplyMs);
    if (length && IsValidMode01Pid00MsgReply(protocol, length, reply)) return true;
  }
  ObdiiDebugPrint(kDebug, "TryMode01Pid00() - No response!\n");
  return false;
}

bool ObdiiInterfaceAVT::TryToConnectOnProtocol(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "TryToConnectOnProtocol() ObdiiProtocol = 0x%04x\n", protocol);
  if (ObdiiGetPhysicalProtocol(protocol) != OBDII_PHYSICAL_J1850VPW) {
    ObdiiDebugPrint(kDebug, "TryToConnectOnProtocol() - Unsupported protocol!\n");
    return false;
  }
  // The 841 has to be in mode $33 before the commands below; the 838 has no such step.
  if (model_ == 841 && !SwitchOperatingMode(0x33)) return false;
  // Acknowledgements go off before the first request, so that a send puts no extra packet ahead of
  // the vehicle's answer. That matters later too: RealReceivePendingObdiiMessages stops at a
  // packet it cannot use.
  return EnableTransmitAcknowledgements(false) && TryMode01Pid00(protocol);
}

ObdiiProtocol ObdiiInterfaceAVT::InitializeInterface() {
  ObdiiDebugPrint(kDebug, "InitializeInterface()\n");
  if (model_ == 841 && !RestartInterface()) return OBDII_PROTOCOL_NONE;
  return TryToConnectOnProtocol(OBDII_PROTOCOL_OBDII_J1850VPW) ? OBDII_PROTOCOL_OBDII_J1850VPW : OBDII_PROTOCOL_NONE;
}

// The requested protocol is only traced. The result is a J1850 VPW connection or an error.
ObdiiStatus ObdiiInterfaceAVT::EstablishConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceAVT::EstablishConnection() ObdiiProtocol = 0x%08x\n", protocol);
  if (!IsInterfaceConnected()) {
    ReportInterface(false);
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  // The host learns here that the adapter was found; the vehicle may still fail to answer
  // afterwards.
  ReportInterface(true);
  const ObdiiProtocol connected = InitializeInterface();
  if (connected == OBDII_PROTOCOL_NONE) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  // Set on success only, so a failed attempt to re-establish communications leaves the earlier
  // protocol in place.
  protocol_ = connected;
  ObdiiDebugPrint(kDebug, "OBD-II connection opened successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

YArrayString ObdiiInterfaceAVT::ListSerialPorts() { return ObdiiGetValidRs232Ports(); }

ObdiiDataPort* ObdiiInterfaceAVT::OpenSerialPort(const char* name) { return ObdiiOpenRs232DataPort(name); }

ObdiiStatus ObdiiInterfaceAVT::SearchSerialPorts() {
  // The port list and the opening go through virtual methods, so a derived class can replace both.
  return ObdiiSearchSerialPorts(
      *this, ListSerialPorts(), [this](const char* name) { return OpenSerialPort(name); },
      [this] { return DetectBaudRate(); });
}

ObdiiStatus ObdiiInterfaceAVT::OpenConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "OpenConnection()\n");
  // A port that is already set is the only one used; there is no search if the adapter does not
  // answer on it.
  if (!GetDataPort()) {
    const ObdiiStatus status = SearchSerialPorts();
    if (status != OBDII_STATUS_SUCCESS) return status;
  }
  if (GetDataPort()->GetPortType() != OBDII_DATA_PORT_RS232) {
    ObdiiDebugPrint(kDebug, "The AVT interface only works with RS-232 data ports!\n");
    return OBDII_STATUS_INVALID_DATA_PORT_TYPE;
  }
  GetDataPort()->Flush();
  if (!DetectBaudRate()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  return EstablishConnection(protocol);
}

ObdiiStatus ObdiiInterfaceAVT::CloseConnection() {
  ObdiiDebugPrint(kDebug, "CloseConnection()\n");
  // Nothing is sent and the data port stays set, so a later OpenConnection uses the same port
  // without a search.
  protocol_ = OBDII_PROTOCOL_NONE;
  ObdiiDebugPrint(kDebug, "OBD-II connection closed successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInterfaceAVT::PingInterface() {
  // The probe is an ordinary command, so a ping also flushes vehicle messages that have not been
  // read yet.
  if (GetDataPort() && IsInterfaceConnected()) {
    ObdiiDebugPrint(kDebug, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

void ObdiiInterfaceAVT::DiscardPendingInput() {
  // Both layers are emptied: messages already queued and raw bytes still in the port.
  ClearReceivedMessages();
  if (GetDataPort()) GetDataPort()->Flush();
}

bool ObdiiInterfaceAVT::RealSendObdiiMessage(const ObdiiMessage& message) {
  const uint32_t headerCount = message.GetHeaderByteCount();
  const uint32_t total = headerCount + message.GetDataByteCount();
  // Checked before the copy, because the array below holds exactly this many bytes. With a
  // three-byte header, 12 data bytes remain.
  if (total > kMaxVehicleMessageBytes) {
    ObdiiDebugPrint(kDebug, "SendVehicleMessage() - Too Big!\n");
    return false;
  }
  uint8_t bytes[kMaxVehicleMessageBytes];
  for (uint32_t i = 0; i < headerCount; ++i) bytes[i] = message.GetHeaderByte(i);
  for (uint32_t i = headerCount; i < total; ++i) bytes[i] = message.GetDataByte(i - headerCount);
  return SendVehicleMessage(total, bytes);
}

bool ObdiiInterfaceAVT::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  if (!GetDataPort()) return false;
  const uint8_t physical = ObdiiGetPhysicalProtocol(GetProtocol());
  const uint32_t headerLength =
      physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT ? 4 : 3;
  YStopwatch watch;
  watch.Start();
  uint32_t count = 0;
  uint8_t bytes[kPacketBufferBytes];
  do {
    // Only the first message is waited for. After that the wait is 0, which collects what has
    // already arrived without holding up the caller.
    const uint32_t wait = count == 0 ? watch.GetRemainingMs(timeoutMs) : 0;
    const uint32_t length = ReceiveVehicleMessage(sizeof bytes, bytes, wait);
    // A rejected packet also gives 0 and ends the collection just as silence does.
    if (length == 0) break;
    // A message without data is dropped uncounted; `continue` goes on to the time check of the
    // loop.
    if (length <= headerLength) continue;
    ObdiiMessage message;
    message.SetHeaderBytes(headerLength, bytes);
    message.SetDataBytes(length - headerLength, bytes + headerLength);
    message.SetTimeStamp(YTimeGetLocalMs());
    message.SetProtocol(GetProtocol());
    OnMessageReceived(message);
    ++count;
  } while (watch.Update() < timeoutMs);
  return count > 0;
}

void ObdiiInstallAVTDriver() {
  ObdiiRegisterInterfaceDriver("AVT838", CreateAvt838);
  ObdiiRegisterInterfaceDriver("AVT841", CreateAvt841);
}
