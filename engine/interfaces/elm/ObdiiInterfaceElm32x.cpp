/*
 * Runs the connection to an ELM-type adapter from port search to the sending of requests. Opening
 * detects the baud rate, applies the settings the line parser depends on, selects or finds the
 * vehicle's protocol and then stores it in protocol_, which decides how headers are sent and lines
 * are read. Commands to the chip go through WriteString and WaitForPrompt. A vehicle request
 * instead leaves promptPending_ set, and the receive side clears it when the prompt arrives.
 * Before the next request, DiscardPendingInput and DoWaitForPrompt collect an owed prompt, so that
 * answers are not mixed up.
 */
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xAsyncWorker.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"

#include <algorithm>
#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiOptions.h"
#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "engine/ports/ObdiiDataPortTcp.h"
#include "engine/ports/ObdiiSerialPortList.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
// One look for the prompt a request still owes.
const uint32_t kPromptLookMs = 20;

// The adapters that bring their own wireless network, in the order the
// search tries them, with the default address of each.
struct SpecialPort {
  const char* candidate;
  const char* displayName;
  const char* defaultEndpoint;
  uint32_t connectTimeoutMs;
  // An address set by the host; while it is empty, defaultEndpoint applies.
  YString endpoint;
};

// Shared by all driver objects in the process: an endpoint set here is used by whichever of them
// opens the candidate next.
SpecialPort g_specialPorts[] = {
    {"ELM_SPECIAL_PORT_KSNTavuWiFi", "WiFi", "tcp://192.168.0.10:35000", 1000, YString()},
    {"ELM_SPECIAL_PORT_ElmCanIIWLAN", "W-LAN", "tcp://192.168.0.10:23", 1000, YString()},
    {"ELM_SPECIAL_PORT_ElmCanWLAN", "WLAN", "tcp://192.168.0.10:21", 1000, YString()},
};

// Returns a pointer into the table, so a change made through it lasts. A null or unknown name
// gives nullptr.
SpecialPort* FindSpecialPort(const char* candidate) {
  for (SpecialPort& port : g_specialPorts) {
    if (candidate && strcmp(port.candidate, candidate) == 0) return &port;
  }
  return nullptr;
}

ObdiiInterface* CreateElm32x(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceElm32x(interfaceName, port);
}

}  // namespace

// A port handed in here is recorded in namedPort_, which makes ReEstablishVehicleCommunications
// reopen that port instead of searching for another.
ObdiiInterfaceElm32x::ObdiiInterfaceElm32x(const char* interfaceName, ObdiiDataPort* port)
    : ObdiiInterface(interfaceName),
      protocol_(OBDII_PROTOCOL_NONE),
      header_{0, 0, 0},
      icType_(ELM32X_IC_NONE),
      brand_(ELM32X_BRAND_ELM),
      versionMajor_(0),
      versionMinor_(0),
      detectedBaudRate_(0),
      readyOrNot_(false),
      reEstablishFailures_(0),
      reEstablishProtocol_(OBDII_PROTOCOL_NONE),
      promptPending_(false),
      responseLines_(0),
      responseBytes_(0),
      responseFlooded_(false),
      namedPort_(port != nullptr),
      serialRate_(0),
      asyncStatus_(OBDII_STATUS_INTERFACE_NOT_CONNECTED) {
  if (port) SetDataPort(port);
}

// Defined here, where the header of Elm32xAsyncWorker is included, because asyncWorker_ needs the
// complete type to delete it.
ObdiiInterfaceElm32x::~ObdiiInterfaceElm32x() = default;

// A null endpoint clears the setting and so brings back the default address. An unknown candidate
// name returns false.
bool ObdiiInterfaceElm32x::SetSpecialPortEndpoint(const char* candidateName, const char* endpoint) {
  SpecialPort* port = FindSpecialPort(candidateName);
  if (!port) return false;
  port->endpoint = endpoint ? endpoint : "";
  return true;
}

YString ObdiiInterfaceElm32x::GetSpecialPortEndpoint(const char* candidateName) {
  const SpecialPort* port = FindSpecialPort(candidateName);
  if (!port) return YString();
  return port->endpoint.IsEmpty() ? YString(port->defaultEndpoint) : port->endpoint;
}

bool ObdiiInterfaceElm32x::IsTcp() const { return GetDataPort() && GetDataPort()->GetPortType() == OBDII_DATA_PORT_TCP; }

// Network adapters answer after the delayed acknowledgement of the request,
// which the receive side allows for too.
uint32_t ObdiiInterfaceElm32x::WithTcpAllowance(uint32_t timeoutMs) const {
  return IsTcp() ? timeoutMs + kDelayedAckMs : timeoutMs;
}

bool ObdiiInterfaceElm32x::IsSerial() const {
  return GetDataPort() && GetDataPort()->GetPortType() == OBDII_DATA_PORT_RS232;
}

// The cast relies on IsSerial having checked the port type; with another port, or none, the result
// is nullptr.
ObdiiDataPortRs232Posix* ObdiiInterfaceElm32x::SerialPort() const {
  return IsSerial() ? static_cast<ObdiiDataPortRs232Posix*>(GetDataPort()) : nullptr;
}

// serialRate_ changes only after the port has accepted the rate, so a failed call leaves the old
// value in place.
bool ObdiiInterfaceElm32x::SetSerialRate(uint32_t rate) {
  ObdiiDataPortRs232Posix* port = SerialPort();
  if (!port || !port->SetCommParameters(rate, 8, OBDII_PARITY_NONE, 1, false)) return false;
  serialRate_ = rate;
  return true;
}

void ObdiiInterfaceElm32x::ReportInterface(bool found) {
  if (GetContext()) GetContext()->GetHostCallbacks().CallConnectionState(1, found ? 1 : 0);
}

// ---- Line layer ----

bool ObdiiInterfaceElm32x::WriteString(const std::string& text, uint32_t timeoutMs, bool flushed) {
  // Up to three rounds of writing the text and comparing the echo. A round with a wrong or
  // incomplete echo is followed by a quiet period before the text is sent again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ObdiiDebugPrint(kDebug, "WriteString(%d)\n", attempt);
    ObdiiDataPort* port = GetDataPort();
    if (!port) {
      ObdiiDebugPrint(kDebug, "WriteString(): data port not open\n");
      return false;
    }
    // The caller may vouch for a port that is already flushed, but that holds for the first round
    // alone: a retry follows unwanted input.
    if (!flushed || attempt > 0) port->Flush();
    if (!port->TracedWriteBuffer(text.data(), uint32_t(text.size()))) return false;
    // ApplyNeededSettings turns the echo off for TCP, so there is nothing to compare.
    if (IsTcp()) return true;
    std::string echo;
    if (WaitForPrompt(echo, 100, timeoutMs, '\r')) {
      // WaitForPrompt leaves the terminator out, while the sent text ends with it.
      echo += '\r';
      if (Elm32xCheckEcho(echo, text)) return true;
      ObdiiDebugPrint(kDebug, "WriteString(): invalid echo: %s\n", echo.c_str());
    } else {
      ObdiiDebugPrint(kDebug, "WriteString(): failed to read back echo\n");
      // Complete silence means that nobody is answering, so there is no retry. A partial echo
      // shows a live device and goes on to the next round.
      if (echo.empty()) return false;
    }
    const uint32_t flushMs = port->GetPortType() == OBDII_DATA_PORT_RS232 ? 50 : 200;
    ObdiiDebugPrint(kDebug, "WriteString(): retrying (after %ums of flushing...)\n", flushMs);
    port->Flush();
    YStopwatch watch;
    watch.Start();
    // Throws away input for flushMs in total. A byte that arrives does not restart the period, so
    // a talkative device cannot hold the driver here.
    while (watch.Update() < flushMs && !port->IsLost()) {
      uint8_t byte = 0;
      if (port->TracedReadByteWithin(byte, watch.GetRemainingMs(flushMs))) port->Flush();
    }
    port->Flush();
    if (port->IsLost()) return false;
  }
  return false;
}

// Collects characters until the terminator, which is not stored. True means that the terminator
// came; on false, after a time-out, a lost port or size characters without it, reply still holds
// what had arrived.
bool ObdiiInterfaceElm32x::WaitForPrompt(std::string& reply, uint32_t size, uint32_t timeoutMs, char terminator) {
  reply.clear();
  ObdiiDataPort* port = GetDataPort();
  if (!port) {
    ObdiiDebugPrint(kDebug, "WaitForPrompt(): data port not open\n");
    return false;
  }
  YStopwatch watch;
  watch.Start();
  uint32_t limit = timeoutMs;
  // The hard end of the wait: bytes that keep trickling in can move limit up to here and no
  // further.
  const uint32_t lastLimit = WithGrace(timeoutMs, kReplyGraceMs);
  while (reply.size() < size) {
    if (watch.Update() >= limit) {
      ObdiiDebugPrint(kDebug, "WaitForPrompt(): timeout\n");
      return false;
    }
    uint8_t byte = 0;
    if (!port->TracedReadByteWithin(byte, watch.GetRemainingMs(limit))) {
      // A read that brought nothing is not yet a time-out. The check at the top of the loop
      // decides that, and a lost port ends the wait early.
      if (!port->IsLost()) continue;
      ObdiiDebugPrint(kDebug, "WaitForPrompt(): data port lost\n");
      return false;
    }
    if (char(byte) == terminator) return true;
    // Zero bytes are kept out of the text and do not extend the limit.
    if (byte == 0) {
      ObdiiDebugPrint(kDebug, "WaitForPrompt(): NULL byte found! Discarding...\n");
      continue;
    }
    reply += char(byte);
    // A reply still streaming gets a little time after each byte.
    limit = std::min(lastLimit, std::max(limit, watch.Update() + kReplyGraceMs));
  }
  return false;
}

// Reads through Elm32xReceiveMessage, so late data lines are still processed while the prompt is
// awaited. It can return with promptPending_ still set, and callers have to check.
void ObdiiInterfaceElm32x::DoWaitForPrompt() {
  if (!promptPending_) return;
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceElm32x::DoWaitForPrompt()");
  const uint32_t limit = ReadOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT);
  // The owed prompt is waited for once, however many times a request asks
  // (the discard before it, then the request itself): one wait of the limit
  // and a line's grace, begun by the first. The chip sends its prompt its
  // own time-out (the same limit) after its last line, so a quiet port is
  // given the grace too.
  const int64_t now = YTimeGetMonotonicMs();
  // SetPromptPending clears this end time, so the next request gets a full wait of its own.
  if (!promptWaitEndMs_) promptWaitEndMs_ = now + int64_t(WithGrace(limit, kLineGraceMs));
  const int64_t end = *promptWaitEndMs_;
  // Each look and the grace of its lines end by the end of the wait.
  for (int64_t at = now; promptPending_ && at < end && !GetDataPort()->IsLost(); at = YTimeGetMonotonicMs()) {
    ObdiiDebugPrint(kDebug, "DoWaitForPrompt() Waiting for prompt (%u ms)...\n", limit);
    const uint32_t left = uint32_t(end - at);
    // With 12 ms left, the look takes all 12 and the grace is 0; with 25 ms left, the look takes
    // 20 and the grace at most 5.
    const uint32_t look = std::min(kPromptLookMs, left);
    Elm32xReceiveMessage(look, std::min(kLineGraceMs, left - look));
    if (promptPending_ && IsTcp()) {
      ObdiiDebugPrint(kDebug, "Elm32xSendMessage() Nudging TCP port...\n");
      GetDataPort()->TracedWriteByte(' ');
    }
  }
}

// Sends one command and reads its answer up to the prompt. The reply is handed out even if a
// needed OK is absent and the result is false; after a failed write or wait, *reply is left
// untouched.
bool ObdiiInterfaceElm32x::Command(const std::string& text, uint32_t writeMs, uint32_t replySize, uint32_t replyMs,
                                   bool needOk, std::string* reply) {
  std::string answer;
  if (!WriteString(text, writeMs)) return false;
  // Over TCP, WriteString returns before anything has come back, so the network delay falls into
  // this wait.
  if (!WaitForPrompt(answer, replySize, WithTcpAllowance(replyMs))) return false;
  answer = Elm32xWithoutEchoLine(answer);
  if (reply) *reply = answer;
  return !needOk || Elm32xReplyIsOk(answer);
}

// ---- Connection ----

ObdiiStatus ObdiiInterfaceElm32x::ApplyNeededSettings() {
  ObdiiDebugPrint(kDebug, "ApplyNeededSettings()\n");
  // WriteString checks the echo on ports other than TCP and skips that check on TCP, so this
  // setting and WriteString must agree.
  if (!Elm32xEnableEcho(!IsTcp(), 500)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  // Lines are split at the carriage return. A line feed would begin the next line, and
  // Elm32xParseLine would take it for a foreign character and refuse the data.
  if (!Elm32xEnableLineFeeds(false, 500)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  if (!Elm32xIsSupportedElmIC()) return OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  // Elm32xSendMessage writes plain data bytes with no CAN length byte, and leaves that formatting
  // to the chip.
  if (icType_ == ELM32X_IC_ELM327 && !Elm32xElm327EnableCanAutoFormatting(true)) {
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  // The receive side takes the first bytes of a data line as the header or CAN identifier, so
  // lines without headers would be misread.
  if (!Elm32xShowHeaders(true)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  return OBDII_STATUS_SUCCESS;
}

// Lets the chip search for the bus itself, triggered by an ordinary request, in at most three
// rounds. The first failure leads straight to a reset, the second to a six-second pause and a
// reset, the third to the end.
bool ObdiiInterfaceElm32x::Elm32xPerformBusInit(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xPerformBusInit(0x%08x)\n", protocol);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ObdiiDebugPrint(kDebug, "Sending Mode $01 Pid $00 to start bus init...\n");
    if (WriteString("0100\r", 500)) {
      ObdiiDebugPrint(kDebug, "Waiting 20 seconds for bus initialization...\n");
      std::string reply;
      if (WaitForPrompt(reply, 250, 20000)) {
        ObdiiDebugPrint(kDebug, "Got reply: %s\n", reply.c_str());
        if (!Elm32xReplyIsError(reply)) {
          ObdiiDebugPrint(kDebug, "Bus initialization worked.\n");
          return true;
        }
        // After an error reply the ELM327 is put back on automatic protocol choice; if it refuses
        // even that, further rounds are given up.
        if (icType_ == ELM32X_IC_ELM327 && !Elm32xElm327SetProtocolAuto(0)) return false;
      }
    }
    if (attempt == 1) {
      ObdiiDebugPrint(kDebug, "Bus init failed. Trying again in 6 seconds.\n");
      YSleep(6000);
    }
    if (attempt < 2) {
      ObdiiDebugPrint(kDebug, "Bus init failed. Resetting ELM chip.\n");
      Elm32xResetDevice();
      // The reset has undone the settings, and the next round needs the echo for WriteString.
      ApplyNeededSettings();
    }
  }
  ObdiiDebugPrint(kDebug, "Bus initialization failed.\n");
  return false;
}

ObdiiStatus ObdiiInterfaceElm32x::Elm32xEstablishElmConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xEstablishElmConnection(0x%08x)\n", protocol);
  ObdiiStatus status = Elm32xDetectElmBaudRate();
  // The host is told either way, whether an interface was found or not, before any contact with
  // the vehicle.
  ReportInterface(status == OBDII_STATUS_SUCCESS);
  if (status != OBDII_STATUS_SUCCESS) return status;
  return Elm32xCompleteElmConnection(protocol);
}

// The part after baud rate detection; it needs an open port at the right rate. The members that
// describe the session are set only once the steps before them have worked.
ObdiiStatus ObdiiInterfaceElm32x::Elm32xCompleteElmConnection(ObdiiProtocol protocol) {
  GetDataPort()->Flush();
  ObdiiStatus status = ApplyNeededSettings();
  if (status != OBDII_STATUS_SUCCESS) return status;
  if (protocol == OBDII_PROTOCOL_ALL_OBDII) {
    // On a genuine ELM327 the driver walks through the protocols itself; other chips run their own
    // search.
    const bool found = IsGenuineElm327() ? Elm32xPerformManualBusInit(protocol) : Elm32xPerformBusInit(protocol);
    if (!found) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
    const ObdiiProtocol detected = Elm32xGetProtocolTypeFromCar();
    if (detected == OBDII_PROTOCOL_NONE) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
    protocol_ = detected;
  } else {
    status = ConnectOnSpecificProtocol(protocol);
    if (status != OBDII_STATUS_SUCCESS) return status;
    protocol_ = protocol;
  }
  if (!Elm32xSetTimeoutFromOptions()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  if (IsSerial()) {
    if (brand_ == ELM32X_BRAND_OBDPRO) {
      // The speed change comes last, because everything before it talks at the detected rate.
      ObdProSetBaudRate(6);
    } else if (Elm32xIsAtLeast(ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 1, 2)) {
      if (readyOrNot_) {
        ObdiiDebugPrint(kDebug, "Not switching baud rates because it's a Ready-or-Not device!\n");
      } else {
        Elm327SetBaudRateDivisor(35);
      }
    }
  }
  // Elm32xUpdateHeader compares against this copy, so a zeroed one makes the first request with a
  // nonzero header send that header to the chip.
  memset(header_, 0, sizeof header_);
  SetPromptPending(false);
  reEstablishFailures_ = 0;
  // After a search this is the protocol that was found, so reconnecting goes straight to it
  // instead of searching again.
  reEstablishProtocol_ = protocol_;
  return OBDII_STATUS_SUCCESS;
}

YArrayString ObdiiInterfaceElm32x::ListSerialPorts() { return ObdiiGetValidRs232Ports(); }

ObdiiDataPort* ObdiiInterfaceElm32x::OpenSerialPort(const char* name) { return ObdiiOpenRs232DataPort(name); }

YString ObdiiInterfaceElm32x::DisplayName(const YString& candidate) {
  const SpecialPort* special = FindSpecialPort(candidate.c_str());
  return special ? YString(special->displayName) : candidate;
}

// Names from the special table open a TCP connection with that entry's own time-out; any other
// name is taken as a serial port.
ObdiiDataPort* ObdiiInterfaceElm32x::OpenCandidate(const YString& name) {
  const SpecialPort* special = FindSpecialPort(name.c_str());
  if (!special) return OpenSerialPort(name.c_str());
  const YString endpoint = GetSpecialPortEndpoint(special->candidate);
  return ObdiiOpenTcpDataPort(ObdiiParseTcpAddress(endpoint.c_str()), special->connectTimeoutMs);
}

// Serial ports come first, then the wireless adapters. A special name already in the list is not
// added twice.
YArrayString ObdiiInterfaceElm32x::SearchCandidates() {
  YArrayString candidates = ListSerialPorts();
  for (const SpecialPort& special : g_specialPorts) {
    if (!candidates.Find(special.candidate)) candidates.Add(special.candidate);
  }
  return candidates;
}

// Opens the candidates in turn and keeps the first port on which a baud rate is detected. If none
// fits, the driver is left without a port, so a later call searches again.
ObdiiStatus ObdiiInterfaceElm32x::Elm32xSearchDataPorts() {
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Searching for %s interface...", GetInterfaceName().c_str());
  const YArrayString candidates = SearchCandidates();
  for (uint32_t i = 0; i < candidates.GetCount(); ++i) {
    const YString display = DisplayName(candidates.GetAt(i));
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Checking %s...", display.c_str());
    if (ObdiiDataPort* port = OpenCandidate(candidates.GetAt(i))) {
      SetDataPort(port);
      // Both values belong to the port tried before and have to be cleared before detection starts
      // on this one.
      serialRate_ = 0;
      detectedBaudRate_ = 0;
      if (Elm32xDetectElmBaudRate() == OBDII_STATUS_SUCCESS) {
        ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Found %s interface on %s!", GetInterfaceName().c_str(), display.c_str());
        return OBDII_STATUS_SUCCESS;
      }
      SetDataPort(nullptr);
    }
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s interface not found on %s!", GetInterfaceName().c_str(), display.c_str());
  }
  return OBDII_STATUS_INTERFACE_NOT_FOUND;
}

// Forgets the chip and the protocol but keeps the data port and its serialRate_; callers that want
// to drop the port do so themselves.
void ObdiiInterfaceElm32x::Elm32xCloseConnection() {
  ObdiiDebugPrint(kDebug, "Elm32xCloseConnection()\n");
  // Has to come before icType_ is cleared, because the command is sent to an ELM327 alone.
  if (icType_ == ELM32X_IC_ELM327 && GetDataPort()) Elm32xElm327ProtocolClose();
  protocol_ = OBDII_PROTOCOL_NONE;
  memset(header_, 0, sizeof header_);
  icType_ = ELM32X_IC_NONE;
  versionMajor_ = 0;
  versionMinor_ = 0;
  detectedBaudRate_ = 0;
  brand_ = ELM32X_BRAND_ELM;
  // Parts of an unfinished multi-frame message must not be joined with frames of the next
  // connection.
  joiner_.Clear();
}

// ---- Driver operations ----

ObdiiStatus ObdiiInterfaceElm32x::OpenConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xOpenConnection()\n");
  // A port that is already set is used as it is; the search runs only without one.
  if (!GetDataPort()) {
    const ObdiiStatus status = Elm32xSearchDataPorts();
    if (status != OBDII_STATUS_SUCCESS) return status;
  }
  const ObdiiStatus status = Elm32xEstablishElmConnection(protocol);
  if (status != OBDII_STATUS_SUCCESS) return status;
  ObdiiDebugPrint(kDebug, "OBD-II connection opened successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

// Returns as soon as the worker exists, so success here does not mean connected. The connection
// advances through calls of OpenConnectionExWorker, whose result tells how far it is.
ObdiiStatus ObdiiInterfaceElm32x::OpenConnectionEx(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xOpenConnectionEx() ObdiiProtocol = 0x%08x\n", protocol);
  // The old worker is destroyed before the new one is built, so the two never work on this driver
  // at the same time.
  asyncWorker_.reset();
  asyncStatus_ = OBDII_STATUS_INTERFACE_NOT_CONNECTED;
  asyncWorker_.reset(new Elm32xAsyncWorker(*this, protocol));
  asyncStatus_ = OBDII_STATUS_ESTABLISHING_CONNECTION;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInterfaceElm32x::OpenConnectionExWorker() {
  // Without a worker the last known status is repeated.
  if (!asyncWorker_) return asyncStatus_;
  return asyncWorker_->Step();
}

// Reports success whatever the chip answers, and leaves the data port set, so a later
// OpenConnection uses it without a search.
ObdiiStatus ObdiiInterfaceElm32x::CloseConnection() {
  Elm32xCloseConnection();
  Elm32xResetDevice();
  ObdiiDebugPrint(kDebug, "OBD-II connection closed successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInterfaceElm32x::PingInterface() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceElm32x::PingInterface()");
  // An owed prompt is collected first, or late vehicle data could be read as the chip's
  // identification.
  DoWaitForPrompt();
  if (Elm32xIdentify()) {
    ObdiiDebugPrint(kDebug, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// The port the user named stays the driver's port: a lost one, a TCP
// connection (a dropped Wi-Fi link may never report its end) and one that
// failed again and again are closed and opened again. Only a port the driver
// found itself is given up for a new search.
ObdiiStatus ObdiiInterfaceElm32x::ReEstablishVehicleCommunications() {
  // Cleared so that the rate is detected anew: the chip may have fallen back to another one in the
  // meantime.
  detectedBaudRate_ = 0;
  // The value passes 3 with the fourth failure in a row. A port found by search is then dropped,
  // and the missing port leads to a new search below.
  if (reEstablishFailures_ > 3 && !namedPort_) {
    Elm32xCloseConnection();
    SetDataPort(nullptr);
    serialRate_ = 0;
    reEstablishFailures_ = 0;
  }
  if (ObdiiDataPort* port = GetDataPort()) {
    if (port->IsLost() || IsTcp() || reEstablishFailures_ > 3) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Reopening data port %s...", port->GetPortIdentifier().c_str());
      serialRate_ = 0;
      // The owed prompt and the partial messages belonged to the old link and will not be
      // completed on the new one.
      SetPromptPending(false);
      joiner_.Clear();
      if (!port->Reopen()) {
        ++reEstablishFailures_;
        return OBDII_STATUS_DATA_PORT_OPEN_FAILED;
      }
    }
  } else {
    const ObdiiStatus status = Elm32xSearchDataPorts();
    if (status != OBDII_STATUS_SUCCESS) return status;
  }
  // Success sets the failure count back to 0 inside Elm32xCompleteElmConnection.
  const ObdiiStatus status = Elm32xEstablishElmConnection(reEstablishProtocol_);
  if (status != OBDII_STATUS_SUCCESS) {
    ++reEstablishFailures_;
    return status;
  }
  return OBDII_STATUS_SUCCESS;
}

bool ObdiiInterfaceElm32x::RealSendObdiiMessage(const ObdiiMessage& message) { return Elm32xSendMessage(message); }

bool ObdiiInterfaceElm32x::RealReceivePendingObdiiMessages(uint32_t timeoutMs) {
  return Elm32xReceiveMessage(timeoutMs);
}

// A prompt the chip still owes is read first, so that the port is quiet;
// the late answers it brings are dropped with everything else.
void ObdiiInterfaceElm32x::DiscardPendingInput() {
  DoWaitForPrompt();
  ClearReceivedMessages();
  // While the prompt is still owed the flush is left to the request itself: Elm32xSendMessage then
  // tells WriteString that the port is not flushed.
  if (GetDataPort() && !promptPending_) GetDataPort()->Flush();
  joiner_.Clear();
}

// Sends the header to the chip only if it differs from the last one accepted, which saves a
// command for repeated requests. The sent flag is set before the attempt, so it is true even when
// the chip refuses.
bool ObdiiInterfaceElm32x::Elm32xUpdateHeader(const ObdiiMessage& message, bool& sent) {
  sent = false;
  uint8_t header[3] = {message.GetHeaderByte(0), message.GetHeaderByte(1), message.GetHeaderByte(2)};
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  // CAN identifiers take four header bytes in the message, of which the last three are used. For
  // 18 DB 33 F1 the chip gets DB 33 F1.
  if (physical == OBDII_PHYSICAL_ISO15765_29BIT) {
    header[0] = message.GetHeaderByte(1);
    header[1] = message.GetHeaderByte(2);
    header[2] = message.GetHeaderByte(3);
  } else if (physical == OBDII_PHYSICAL_ISO15765_11BIT) {
    // For 11-bit identifiers the last two bytes count: 00 00 07 DF is sent as 00 07 DF.
    header[0] = 0;
    header[1] = message.GetHeaderByte(2);
    header[2] = message.GetHeaderByte(3);
  }
  if (memcmp(header, header_, sizeof header_) == 0) return true;
  sent = true;
  if (!Elm32xSetHeader(header)) return false;
  // Stored after acceptance, so a failed header is sent again with the next request.
  memcpy(header_, header, sizeof header_);
  return true;
}

// A request that does not fit the request text is refused whole: a cut
// request would reach the vehicle as a different request.
bool ObdiiInterfaceElm32x::Elm32xSendMessage(const ObdiiMessage& message) {
  ObdiiDebugPrint(kDebug, "Elm32xSendMessage()\n");
  if (message.GetDataByteCount() > kMaxRequestDataBytes) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Elm32xSendMessage(): request of %u bytes is too long\n",
                    message.GetDataByteCount());
    return false;
  }
  // Sending follows DiscardPendingInput, which flushed the port once the
  // prompt had come; only a header command since then calls for another
  // flush before the request.
  const bool flushed = !promptPending_;
  // The flushed flag was taken before this wait, since a prompt still owed at that point means
  // more input may arrive here.
  DoWaitForPrompt();
  bool headerSent = false;
  if (!Elm32xUpdateHeader(message, headerSent)) return false;
  std::string text;
  char hex[4];
  for (uint32_t i = 0; i < message.GetDataByteCount(); ++i) {
    snprintf(hex, sizeof hex, "%02X", message.GetDataByte(i));
    text += hex;
  }
  const int32_t expected = GetExpectedResponseCount();
  // Newer genuine chips take the expected number of answers as one more hex digit, which limits it
  // to 15. Bytes 01 0C with one expected answer become "010C1\r". A count outside 0 to 15 is left
  // out.
  if (Elm32xIsAtLeast(ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 1, 3) && expected >= 0 && expected <= 15) {
    snprintf(hex, sizeof hex, "%01X", unsigned(expected));
    text += hex;
  }
  text += '\r';
  if (!WriteString(text, 500, flushed && !headerSent)) return false;
  // Set only once the request has gone out, because from then on the chip owes a prompt. It also
  // starts the response counters afresh for this request.
  SetPromptPending(true);
  return true;
}

// Besides the flag, this resets the end of the prompt wait and the limits on response lines and
// bytes. Assigning promptPending_ directly would carry an expired wait or a flooded response over
// to the next request.
void ObdiiInterfaceElm32x::SetPromptPending(bool pending) {
  promptPending_ = pending;
  promptWaitEndMs_.reset();
  responseLines_ = 0;
  responseBytes_ = 0;
  responseFlooded_ = false;
}

// Makes the driver available under the name "ELM"; CreateElm32x builds an object for it on demand.
void ObdiiInstallElm32xDriver() { ObdiiRegisterInterfaceDriver("ELM", CreateElm32x); }
