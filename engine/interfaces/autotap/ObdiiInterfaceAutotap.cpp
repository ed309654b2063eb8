/*
 * Drives an Autotap adapter over RS-232 with framed commands. AutotapOpenConnection settles the
 * port and the baud rate, then EstablishConnection reads the adapter's identity, reboots it to
 * make it look for the vehicle's protocol, and raises the rate. Commands go through Exchange,
 * which sends a frame and waits for the matching reply; vehicle messages use the same frames but
 * are sent without waiting and collected by ReceiveAllObdiiMessages. The protocol found decides
 * how headers are laid out and whether received data passes through the CAN joiner.
 */
#include "engine/interfaces/autotap/ObdiiInterfaceAutotap.h"

#include <cstdio>
#include <cstring>
#include <string>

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
// Every byte after the start byte must have come this long after the
// receive began, whatever the caller's time-out.
const uint32_t kFrameBytesMs = 2000;
// Longest wait for the adapter to answer again after a reboot, while it looks for the protocol.
const uint32_t kAutodetectMs = 40000;
// The adapter takes a divisor instead of a rate: 230400 / 12 = 19200 and 230400 / 2 = 115200. Each
// divisor must match the rate given to SetRate after it.
const uint16_t kDivisor19200 = 12;
const uint16_t kDivisor115200 = 2;
// Tried in this order; 19200 comes first because AutotapCloseConnection asks the adapter to go
// back to it.
const uint32_t kDetectRates[] = {19200, 115200, 9600, 38400, 57600};

// Start byte, two lengths, two parts and the checksum.
const uint32_t kMaxFrameBytes = 4 + 2 * ObdiiInterfaceAutotap::kMaxPartBytes;

ObdiiInterface* CreateAutotap(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceAutotap(interfaceName, port);
}

}  // namespace

ObdiiInterfaceAutotap::ObdiiInterfaceAutotap(const char* interfaceName, ObdiiDataPort* port)
    : ObdiiInterface(interfaceName) {
  Reset();
  if (port) SetDataPort(port);
}

ObdiiInterfaceAutotap::~ObdiiInterfaceAutotap() = default;

// Forgets what a connection has learnt, half-joined CAN messages included, but leaves the data
// port attached.
void ObdiiInterfaceAutotap::Reset() {
  protocol_ = OBDII_PROTOCOL_NONE;
  firmwareMajor_ = 0;
  firmwareMinor_ = 0;
  memset(firmwareDate_, 0, sizeof firmwareDate_);
  memset(modelNumber_, 0, sizeof modelNumber_);
  memset(serialNumber_, 0, sizeof serialNumber_);
  interfaceSupported_ = 0;
  currentProtocol_ = OBDII_PROTOCOL_NONE;
  joiner_.Clear();
}

// The cast is valid only for a port that reports the RS-232 type; for another type, or without a
// port, the result is null and SetRate fails.
ObdiiDataPortRs232Posix* ObdiiInterfaceAutotap::SerialPort() const {
  ObdiiDataPort* port = GetDataPort();
  return port && port->GetPortType() == OBDII_DATA_PORT_RS232 ? static_cast<ObdiiDataPortRs232Posix*>(port)
                                                                 : nullptr;
}

// Changes the host's end of the line only. The adapter's end is changed by ReadBaudRateDivisor,
// which has to come first.
bool ObdiiInterfaceAutotap::SetRate(uint32_t rate) {
  ObdiiDataPortRs232Posix* port = SerialPort();
  return port && port->SetCommParameters(rate, 8, OBDII_PARITY_NONE, 0, false);
}

void ObdiiInterfaceAutotap::ReportInterface(bool found) {
  if (GetContext()) GetContext()->GetHostCallbacks().CallConnectionState(1, found ? 1 : 0);
}

// ---- Frames ----

uint8_t ObdiiInterfaceAutotap::AutotapComputeChecksum(const uint8_t* frame, uint32_t count) {
  // The sum modulo 256 of all bytes from the start byte on: the frame 01 01 00 00, a request for
  // the firmware version, gets the checksum 02.
  uint8_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) sum = uint8_t(sum + frame[i]);
  return sum;
}

// The last byte is the checksum of those before it. A count of 0 is refused first, since count - 1
// would wrap.
bool ObdiiInterfaceAutotap::AutotapIsValidChecksum(const uint8_t* frame, uint32_t count) {
  return count > 0 && AutotapComputeChecksum(frame, count - 1) == frame[count - 1];
}

void ObdiiInterfaceAutotap::DumpLDVMessage(const char* direction, const uint8_t* frame, uint32_t count) const {
  // Tested before the text is built, so that normal runs do not format every frame.
  if (ObdiiGetDebugLevel() <= 6) return;
  std::string text = direction;
  char hex[8];
  for (uint32_t i = 0; i < count; ++i) {
    snprintf(hex, sizeof hex, "$%02X ", frame[i]);
    text += hex;
  }
  ObdiiDebugPrint(kDebug, "%s\n", text.c_str());
}

// A part longer than its length byte can state is refused, not cut: a cut
// request would reach the vehicle as another request.
bool ObdiiInterfaceAutotap::AutotapSendLDVMessage(uint32_t commandLength, const uint8_t* command,
                                                  uint32_t dataLength, const uint8_t* data) {
  ObdiiDebugPrint(kDebug, "AutotapSendLDVMessage() CommandLength = %u DataLength = %u\n", commandLength, dataLength);
  if (commandLength > kMaxPartBytes || dataLength > kMaxPartBytes) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "AutotapSendLDVMessage(): message too long\n");
    return false;
  }
  ObdiiDataPort* port = GetDataPort();
  if (!port) return false;
  uint8_t frame[kMaxFrameBytes];
  uint32_t count = 0;
  frame[count++] = 0x01;
  frame[count++] = uint8_t(commandLength);
  // Exchange passes a null data pointer with length 0, and memcpy must not be given null even for
  // no bytes.
  if (commandLength) memcpy(frame + count, command, commandLength);
  count += commandLength;
  frame[count++] = uint8_t(dataLength);
  if (dataLength) memcpy(frame + count, data, dataLength);
  count += dataLength;
  frame[count] = AutotapComputeChecksum(frame, count);
  ++count;
  for (uint32_t i = 0; i < count; ++i) {
    if (!port->TracedWriteByte(frame[i])) return false;
  }
  DumpLDVMessage("SENT MSG: ", frame, count);
  return true;
}

// The watch is the caller's and runs on from byte to byte, so the limit counts from the start of
// the whole receive, not from this byte. The read comes before the time test: even a limit of 0
// takes a byte that is already there. The data port must be set.
bool ObdiiInterfaceAutotap::ReadByteBefore(uint8_t& byte, YStopwatch& watch, uint32_t limitMs) {
  for (;;) {
    if (GetDataPort()->TracedReadByte(byte)) return true;
    if (watch.Update() >= limitMs) {
      ObdiiDebugPrint(kDebug, "AutotapReceiveLDVMessage(): timeout\n");
      return false;
    }
  }
}

// timeoutMs limits only the wait for the start byte. Both buffers need room for the longest part a
// length byte can state. The lengths and buffers are filled before the checksum is tested, so they
// mean something only when the result is true.
bool ObdiiInterfaceAutotap::AutotapReceiveLDVMessage(uint32_t& commandLength, uint8_t* command,
                                                     uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs) {
  commandLength = 0;
  dataLength = 0;
  ObdiiDataPort* port = GetDataPort();
  if (!port) return false;
  YStopwatch watch;
  watch.Start();
  uint8_t byte = 0;
  // Dropping bytes up to the next 0x01 lets reception fall into step again after noise or the rest
  // of a broken frame.
  for (;;) {
    if (!ReadByteBefore(byte, watch, timeoutMs)) return false;
    if (byte == 0x01) break;
    ObdiiDebugPrint(kDebug, "AutotapReceiveLDVMessage(): Throwing out invalid Start-Of-Frame byte. SOF = 0x%02X\n",
                    byte);
  }
  uint8_t frame[kMaxFrameBytes];
  uint32_t count = 0;
  frame[count++] = 0x01;
  // Command length, command bytes, data length, data bytes, checksum.
  for (int part = 0; part < 2; ++part) {
    if (!ReadByteBefore(byte, watch, kFrameBytesMs)) return false;
    frame[count++] = byte;
    const uint32_t length = byte;
    for (uint32_t i = 0; i < length; ++i) {
      if (!ReadByteBefore(frame[count], watch, kFrameBytesMs)) return false;
      ++count;
    }
    // The command part always begins at index 2, behind the start byte and its length. The data
    // part is the last one read, so it is found from the end: in 01 01 80 02 AA BB count is 6 and
    // length 2, which puts it at index 4.
    if (part == 0) {
      commandLength = length;
      memcpy(command, frame + 2, length);
    } else {
      dataLength = length;
      memcpy(data, frame + count - length, length);
    }
  }
  if (!ReadByteBefore(frame[count], watch, kFrameBytesMs)) return false;
  ++count;
  if (!AutotapIsValidChecksum(frame, count)) {
    DumpLDVMessage("RECV MSG: ", frame, count);
    ObdiiDebugPrint(kDebug, "AutotapIsValidChecksum(): invalid checksum\n");
    return false;
  }
  DumpLDVMessage("RECV MSG: ", frame, count);
  return true;
}

// The adapter answers a command with its code plus 0x80, so 0x03 is answered by 0x83. Timeouts and
// damaged frames are retried until the time is up, and other frames, vehicle messages among them,
// are dropped. A true result therefore guarantees at least one command byte, the code itself.
bool ObdiiInterfaceAutotap::ReceiveLDVMessageResponse(uint8_t code, uint32_t& commandLength, uint8_t* command,
                                                      uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs) {
  YStopwatch watch;
  watch.Start();
  // Other frames that keep coming leave each later wait only what is left,
  // so that the whole wait ends by the time-out and one frame's time.
  while (watch.Update() < timeoutMs) {
    if (!AutotapReceiveLDVMessage(commandLength, command, dataLength, data, watch.GetRemainingMs(timeoutMs))) {
      continue;
    }
    if (commandLength > 0 && command[0] == uint8_t(code + 0x80)) return true;
    ObdiiDebugPrint(kDebug, "Throwing out non-response message!\n");
  }
  return false;
}

// For commands without a data part; the data part of the reply is read but thrown away. After
// success responseLength is at least 1 and the reply's fields start at response[1].
bool ObdiiInterfaceAutotap::Exchange(const uint8_t* command, uint32_t commandLength, uint32_t timeoutMs,
                                     uint32_t& responseLength, uint8_t* response) {
  uint8_t data[kMaxPartBytes];
  uint32_t dataLength = 0;
  return AutotapSendLDVMessage(commandLength, command, 0, nullptr) &&
         ReceiveLDVMessageResponse(command[0], responseLength, response, dataLength, data, timeoutMs);
}

// ---- Commands ----
// Every response is checked for the length its fields need before they are
// read.

bool ObdiiInterfaceAutotap::RequestFirmwareVersion(uint8_t* major, uint16_t* minor) {
  ObdiiDebugPrint(kDebug, "RequestFirmwareVersion()\n");
  const uint8_t command[] = {0x00};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  // The reply is the code, one byte of major and two bytes of minor version, so 4 bytes exactly.
  if (!Exchange(command, sizeof command, 60, length, response) || length != 4) return false;
  if (major) *major = response[1];
  // High byte first: 01 2C is 1 * 256 + 44 = 300.
  if (minor) *minor = uint16_t(response[2] * 256 + response[3]);
  if (major && minor) ObdiiDebugPrint(kDebug, "Autotap firmware version is %d.%d\n", *major, *minor);
  return true;
}

bool ObdiiInterfaceAutotap::RequestFirmwareDate(uint8_t date[3]) {
  ObdiiDebugPrint(kDebug, "RequestFirmwareDate()\n");
  const uint8_t command[] = {0x01};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response) || length != 4) return false;
  // Kept in the order received; only the trace below puts the first byte last.
  memcpy(date, response + 1, 3);
  ObdiiDebugPrint(kDebug, "Autotap firmware date is %d/%d/%d\n", date[1], date[2], date[0]);
  return true;
}

bool ObdiiInterfaceAutotap::RequestLDVModelNumber() {
  ObdiiDebugPrint(kDebug, "RequestLDVModelNumber()\n");
  const uint8_t command[] = {0x02};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response)) return false;
  // The text has no fixed length. Exchange guarantees length >= 1, so length - 1 cannot wrap, and
  // a reply of the code alone gives an empty string. modelNumber_ needs room for kMaxPartBytes
  // bytes, terminator included.
  memcpy(modelNumber_, response + 1, length - 1);
  modelNumber_[length - 1] = 0;
  ObdiiDebugPrint(kDebug, "Autotap model number is %s\n", modelNumber_);
  return true;
}

// Translates the adapter's protocol number by table position: 6 is 11-bit CAN at 500 kbit/s.
// Numbers below 15 without an entry give no protocol, while 15 and above keep the current one, so
// the order of the table must not change.
ObdiiProtocol ObdiiInterfaceAutotap::ProtocolOfCode(uint8_t code, ObdiiProtocol current) {
  static const ObdiiProtocol kProtocols[15] = {
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_OBDII_J1850VPW,
      OBDII_PROTOCOL_OBDII_J1850PWM,
      OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT,
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT,
      OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500,
      OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500,
      OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250,
      OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250,
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_NONE,
      OBDII_PROTOCOL_NONE,
  };
  return code < 15 ? kProtocols[code] : current;
}

bool ObdiiInterfaceAutotap::RequestCurrentProtocol() {
  ObdiiDebugPrint(kDebug, "RequestCurrentProtocol()\n");
  const uint8_t command[] = {0x03};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response) || length < 2) return false;
  // currentProtocol_ is not cleared between attempts, so on a reconnect a number outside the table
  // leaves the protocol of the previous one.
  currentProtocol_ = ProtocolOfCode(response[1], currentProtocol_);
  ObdiiDebugPrint(kDebug, "Current protocol is 0x%04x\n", currentProtocol_);
  return true;
}

bool ObdiiInterfaceAutotap::RequestVIASerialNumber() {
  ObdiiDebugPrint(kDebug, "RequestVIASerialNumber()\n");
  const uint8_t command[] = {0x04};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  // The code and ten characters make 11 bytes; whatever follows them is ignored.
  if (!Exchange(command, sizeof command, 250, length, response) || length < 11) return false;
  memcpy(serialNumber_, response + 1, 10);
  serialNumber_[10] = 0;
  ObdiiDebugPrint(kDebug, "Autotap serial number is %s\n", serialNumber_);
  return true;
}

// Sets the divisor rather than reading it: 12 goes out as 07 00 0C, and the reply must repeat both
// divisor bytes. The reply is read at the host's present rate, so callers change that with SetRate
// only after this returns true.
bool ObdiiInterfaceAutotap::ReadBaudRateDivisor(uint16_t divisor) {
  ObdiiDebugPrint(kDebug, "ReadBaudRateDivisor(%u)\n", divisor);
  const uint8_t command[] = {0x07, uint8_t(divisor >> 8), uint8_t(divisor)};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response) || length < 3) return false;
  if (response[1] != command[1] || response[2] != command[2]) return false;
  ObdiiDebugPrint(kDebug, "Baud rate divisor is now 0x%04x\n", divisor);
  return true;
}

bool ObdiiInterfaceAutotap::GetInterfaceSupportedByVehicle() {
  ObdiiDebugPrint(kDebug, "GetInterfaceSupportedByVehicle()\n");
  const uint8_t command[] = {0x13};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response) || length < 2) return false;
  interfaceSupported_ = response[1];
  ObdiiDebugPrint(kDebug, "Interface supported by vehicle is 0x%02x\n", interfaceSupported_);
  return true;
}

// The reply only confirms the command. The adapter is busy afterwards, and
// AutotapInitializeInterface polls until it answers again.
bool ObdiiInterfaceAutotap::RebootLDV() {
  ObdiiDebugPrint(kDebug, "RebootLDV()\n");
  const uint8_t command[] = {0x22};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response)) return false;
  ObdiiDebugPrint(kDebug, "VIA LDV (Autotap) interface rebooted.\n");
  return true;
}

// The same command code with a mode byte added, used for firmware from version 3 on.
bool ObdiiInterfaceAutotap::RebootLDVExtended(uint8_t mode) {
  ObdiiDebugPrint(kDebug, "RebootLDVExtended() RebootMode = %u\n", mode);
  const uint8_t command[] = {0x22, mode};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response)) return false;
  ObdiiDebugPrint(kDebug, "VIA LDV (Autotap) interface rebooted.\n");
  return true;
}

bool ObdiiInterfaceAutotap::SetCanPciByteRemoval(bool remove) {
  ObdiiDebugPrint(kDebug, "SetCanPciByteRemoval(%u)\n", remove ? 1u : 0u);
  // The byte sent is the reverse of the argument: 1 keeps the PCI bytes, 0 removes them.
  const uint8_t command[] = {0x35, uint8_t(remove ? 0 : 1)};
  uint8_t response[kMaxPartBytes];
  uint32_t length = 0;
  if (!Exchange(command, sizeof command, 250, length, response)) return false;
  ObdiiDebugPrint(kDebug, "CAN PCI byte removal set.\n");
  return true;
}

// ---- Connection ----

bool ObdiiInterfaceAutotap::DetectBaudRate() {
  ObdiiDebugPrint(kDebug, "DetectBaudRate()\n");
  // A silent adapter leads to the next rate, but a port that refuses a rate ends the search. For
  // an adapter at 115200 the first try fails, the second is answered, and both ends then move to
  // 19200.
  for (uint32_t rate : kDetectRates) {
    ObdiiDebugPrint(kDebug, "Trying %u baud...\n", rate);
    if (!SetRate(rate)) return false;
    if (!IsInterfaceConnected()) continue;
    ObdiiDebugPrint(kDebug, "Baud rate detected!\n");
    ObdiiDebugPrint(kDebug, "Switching to 19200 baud.\n");
    // The adapter goes first, while both ends still share the detected rate; with the host first,
    // the command would not be understood.
    return ReadBaudRateDivisor(kDivisor19200) && SetRate(19200);
  }
  ObdiiDebugPrint(kDebug, "Baud rate not detected!\n");
  return false;
}

ObdiiProtocol ObdiiInterfaceAutotap::AutotapInitializeInterface() {
  ObdiiDebugPrint(kDebug, "AutotapInitializeInterface()\n");
  if (!RequestFirmwareVersion(&firmwareMajor_, &firmwareMinor_)) return OBDII_PROTOCOL_NONE;
  // The reboot is what starts the adapter's search for a protocol. Firmware before version 3 gets
  // the plain command, later firmware the one with a mode.
  if (!(firmwareMajor_ < 3 ? RebootLDV() : RebootLDVExtended(3))) return OBDII_PROTOCOL_NONE;
  YStopwatch watch;
  watch.Start();
  // An answer to the connection test is taken as the end of the search. Sleeping before each test
  // keeps an adapter that still answers right after the command from passing for one that has
  // finished.
  while (watch.Update() < kAutodetectMs) {
    ObdiiDebugPrint(kDebug, "Delaying for one second...\n");
    YSleep(1000);
    ObdiiDebugPrint(kDebug, "Testing if autodetect sequence is done...\n");
    if (IsInterfaceConnected()) {
      ObdiiDebugPrint(kDebug, "Autodetect sequence is done!\n");
      break;
    }
  }
  // The clock decides, not the way the loop ended: a pass begun at 39500 ms ends after 40500 ms
  // and fails even if the adapter answered in it.
  if (watch.Update() > kAutodetectMs) return OBDII_PROTOCOL_NONE;
  // The pause lets late replies to the polling arrive, and the flush then drops them before the
  // next command.
  YSleep(500);
  GetDataPort()->Flush();
  if (!GetInterfaceSupportedByVehicle()) return OBDII_PROTOCOL_NONE;
  return RequestCurrentProtocol() ? currentProtocol_ : OBDII_PROTOCOL_NONE;
}

ObdiiStatus ObdiiInterfaceAutotap::EstablishConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "EstablishConnection() ObdiiProtocol = 0x%08x\n", protocol);
  if (!IsInterfaceConnected()) {
    ReportInterface(false);
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  ReportInterface(true);
  // Stops at the first request that fails. The firmware version is needed later, to choose the
  // kind of reboot and whether the PCI setting is sent.
  if (!RequestFirmwareVersion(&firmwareMajor_, &firmwareMinor_) || !RequestFirmwareDate(firmwareDate_) ||
      !RequestLDVModelNumber() || !RequestVIASerialNumber()) {
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  const ObdiiProtocol found = AutotapInitializeInterface();
  if (found == OBDII_PROTOCOL_NONE) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  // Set only once detection has succeeded, so a failed reconnect leaves the earlier protocol in
  // place.
  protocol_ = found;
  // The receive path decodes the PCI bytes, so the adapter keeps them.
  if (firmwareMajor_ >= 3) SetCanPciByteRemoval(false);
  ObdiiDebugPrint(kDebug, "Switching to 115200 baud.\n");
  // Again the adapter before the host. A failure here has its own status, as the two ends may now
  // be at different rates.
  if (!ReadBaudRateDivisor(kDivisor115200) || !SetRate(115200)) return OBDII_STATUS_COMM_PORT_CONFIG_ERROR;
  ObdiiDebugPrint(kDebug, "OBD-II connection opened successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

YArrayString ObdiiInterfaceAutotap::ListSerialPorts() { return ObdiiGetValidRs232Ports(); }

ObdiiDataPort* ObdiiInterfaceAutotap::OpenSerialPort(const char* name) { return ObdiiOpenRs232DataPort(name); }

// Gives the shared search this driver's port list, its way to open a port and DetectBaudRate as
// the test. After success AutotapOpenConnection goes straight on to EstablishConnection, so the
// search must leave a port set and its rate settled.
ObdiiStatus ObdiiInterfaceAutotap::SearchSerialPorts() {
  return ObdiiSearchSerialPorts(
      *this, ListSerialPorts(), [this](const char* name) { return OpenSerialPort(name); },
      [this] { return DetectBaudRate(); });
}

ObdiiStatus ObdiiInterfaceAutotap::AutotapOpenConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "AutotapOpenConnection()\n");
  if (!GetDataPort()) {
    const ObdiiStatus status = SearchSerialPorts();
    if (status != OBDII_STATUS_SUCCESS) return status;
  } else {
    // Tested before DetectBaudRate, which would report another type of port as a mere
    // communication failure.
    if (GetDataPort()->GetPortType() != OBDII_DATA_PORT_RS232) {
      ObdiiDebugPrint(kDebug, "The Autotap interface only works with RS-232 data ports!\n");
      return OBDII_STATUS_INVALID_DATA_PORT_TYPE;
    }
    GetDataPort()->Flush();
    if (!DetectBaudRate()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  return EstablishConnection(protocol);
}

ObdiiStatus ObdiiInterfaceAutotap::AutotapCloseConnection() {
  ObdiiDebugPrint(kDebug, "AutotapCloseConnection()\n");
  // Returns the adapter to the first rate the next DetectBaudRate tries. The result is ignored so
  // that closing also works when the adapter is gone.
  if (GetDataPort()) ReadBaudRateDivisor(kDivisor19200);
  Reset();
  ObdiiDebugPrint(kDebug, "OBD-II connection closed successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInterfaceAutotap::PingInterface() {
  if (IsInterfaceConnected()) {
    ObdiiDebugPrint(kDebug, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Keeps the open port and its rate: nothing is searched, but the adapter is rebooted and detects
// the protocol again.
ObdiiStatus ObdiiInterfaceAutotap::ReEstablishVehicleCommunications() {
  if (!GetDataPort()) return OBDII_STATUS_INTERFACE_NOT_CONNECTED;
  return EstablishConnection(protocol_);
}

// Old input can wait in three places: as finished messages, as bytes in the port and as a partly
// joined CAN message. If the joiner kept its part, later frames could be added to an old message.
void ObdiiInterfaceAutotap::DiscardPendingInput() {
  ClearReceivedMessages();
  if (GetDataPort()) GetDataPort()->Flush();
  joiner_.Clear();
}

// ---- Messages ----

bool ObdiiInterfaceAutotap::AutotapSendMessage(const ObdiiMessage& message) {
  const bool functional = message.GetMessageType() == OBDII_MESSAGE_FUNCTIONAL;
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  uint8_t data[2 * ObdiiMessage::kMaxHeaderBytes + ObdiiMessage::kMaxDataBytes];
  uint32_t count = 0;
  const uint32_t dataCount = message.GetDataByteCount();
  // A functional CAN request carries the identifier, a length byte and the data. With 11 bits only
  // the last two header bytes count: header 00 00 07 DF and data 01 0C become 07 DF 02 01 0C, and
  // the whole frame is 01 01 40 05 07 DF 02 01 0C 3C. Other messages go out with their full header
  // and no length byte.
  if (functional && (physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT)) {
    const uint32_t first = physical == OBDII_PHYSICAL_ISO15765_11BIT ? 2 : 0;
    for (uint32_t i = first; i < 4; ++i) data[count++] = message.GetHeaderByte(i);
    if (dataCount > 0xFF) return false;
    data[count++] = uint8_t(dataCount);
  } else {
    for (uint32_t i = 0; i < message.GetHeaderByteCount(); ++i) data[count++] = message.GetHeaderByte(i);
  }
  for (uint32_t i = 0; i < dataCount; ++i) data[count++] = message.GetDataByte(i);
  // Success means only that the bytes were written. No reply is awaited here; whatever comes back
  // is left for the next receive.
  const uint8_t command[] = {uint8_t(functional ? 0x40 : 0x41)};
  if (!AutotapSendLDVMessage(sizeof command, command, count, data)) return false;
  ObdiiDebugPrint(kDebug, functional ? "Functionally addressed message (with filter) has been sent.\n"
                                     : "Physically addressed message has been sent.\n");
  return true;
}

bool ObdiiInterfaceAutotap::ReceiveAllObdiiMessages(uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "ReceiveAllObdiiMessages() Timeout = %u\n", timeoutMs);
  if (!GetDataPort()) return false;
  const uint8_t physical = ObdiiGetPhysicalProtocol(GetProtocol());
  const bool can = physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
  // The bytes in front of the data: a CAN identifier of 2 or 4 bytes, or the 3-byte header of the
  // older protocols. In 48 6B 10 41 0C 1A F8 the last four bytes are data.
  const uint32_t headerLength = physical == OBDII_PHYSICAL_ISO15765_11BIT   ? 2
                                : physical == OBDII_PHYSICAL_ISO15765_29BIT ? 4
                                                                             : 3;
  YStopwatch watch;
  watch.Start();
  uint32_t count = 0;
  uint8_t command[kMaxPartBytes];
  uint8_t data[kMaxPartBytes];
  do {
    uint32_t commandLength = 0;
    uint32_t dataLength = 0;
    // The first message may take all the time left; after it the wait is 0, which drains what has
    // already arrived and ends at the first gap. While the joiner returns 0 for a CAN message
    // still in parts, count stays 0 and the longer wait goes on.
    const uint32_t wait = count == 0 ? watch.GetRemainingMs(timeoutMs) : 0;
    if (!AutotapReceiveLDVMessage(commandLength, command, dataLength, data, wait)) break;
    // Frames with nothing behind the header carry no message. In this loop continue goes to the
    // time test at the end, so skipped frames cannot hold it past the time-out.
    if (dataLength <= headerLength) continue;
    if (can) {
      count += ProcessReceivedDataBytesIso15765(data, dataLength);
      continue;
    }
    ObdiiMessage message;
    if (!message.SetHeaderBytes(headerLength, data) ||
        !message.SetDataBytes(dataLength - headerLength, data + headerLength)) {
      continue;
    }
    message.SetTimeStamp(YTimeGetLocalMs());
    message.SetProtocol(GetProtocol());
    OnMessageReceived(message);
    ++count;
  } while (watch.Update() < timeoutMs);
  return count > 0;
}

// Decodes one CAN frame and hands it to the joiner, which gets this object to deliver to. The PCI
// bytes must still be in the data, which is why EstablishConnection turns their removal off. A
// frame that cannot be decoded counts as no message.
uint32_t ObdiiInterfaceAutotap::ProcessReceivedDataBytesIso15765(const uint8_t* bytes, uint32_t count) {
  const uint32_t identifierBytes = ObdiiGetPhysicalProtocol(GetProtocol()) == OBDII_PHYSICAL_ISO15765_29BIT ? 4 : 2;
  OBDII_CAN_FRAME frame;
  if (!ObdiiCanFrameHelper::DecodeCanFrame(bytes, count, identifierBytes, frame)) return 0;
  return joiner_.ProcessCanFrame(frame, *this);
}

// Ties the name "Autotap" to CreateAutotap in the interface factory.
void ObdiiInstallAutotapDriver() { ObdiiRegisterInterfaceDriver("Autotap", CreateAutotap); }
