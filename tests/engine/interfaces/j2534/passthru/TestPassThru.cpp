// A pass-thru library for the driver's tests: a device with one vehicle bus
// behind it whose ECUs answer Mode $01 requests. On ISO 15765 the ECUs are
// $7E8 and $7E9 (11-bit, any rate) or $10 (29-bit); on J1850 VPW one ECU answers while the CAN
// bus stays silent. The test steers it and reads its call log through the
// TestPassThru* functions. Built four ways: as it is (API 04.04), reporting
// API 02.02, without PassThruStartPeriodicMsg, and as an API 02.02 library
// (TEST_PASSTHRU_GENERATION_0202: no device, no baud rate in the connect).
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "j2534/J2534.h"

#ifndef TEST_PASSTHRU_API_VERSION
#ifdef TEST_PASSTHRU_GENERATION_0202
// Applies when the build has not defined TEST_PASSTHRU_API_VERSION itself, so a build can keep the
// 04.04 function set and still report another version.
#define TEST_PASSTHRU_API_VERSION "02.02"
#else
#define TEST_PASSTHRU_API_VERSION "04.04"
#endif
#endif

// C linkage keeps the plain function names a driver looks up at run time, and default visibility
// exports them even if the library is built with hidden symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One flow-control pairing: the CAN id an ECU answers from, taken from the filter's pattern, and
// the id it is asked on, taken from the flow-control message.
struct FlowFilter {
  unsigned long response;
  unsigned long request;
};

// What the library remembers between calls. The values given here are also what
// TestPassThruReset() returns to.
struct State {
  int bus = 0;  // 0 CAN, 1 J1850 VPW
  // Ids the ECUs answer from. The physical request id is 8 lower: $7E8 is asked on $7E0.
  std::vector<unsigned long> ecus = {0x7E8, 0x7E9};
  // An ioctl with this id fails until the test sets another id or resets. J2534 ioctl ids start at
  // 1, so 0 makes none fail.
  unsigned long failIoctl = 0;
  unsigned long nextChannel = 1;
  // Protocol of the last connect, 0 after a disconnect. PassThruWriteMsgs() compares it with the
  // message's own protocol.
  unsigned long channelProtocol = 0;
  // Last CAN_MIXED_FORMAT value set. Non-zero lets raw CAN frames out on an ISO 15765 channel.
  unsigned long mixedFormat = 0;
  unsigned long nextFilter = 1;
  std::vector<FlowFilter> flowFilters;
  // Messages waiting for PassThruReadMsgs(), oldest first. There is one queue, whatever the
  // channel id.
  std::deque<PASSTHRU_MSG> rx;
  std::string log;
};

// The state is built at the first call, so an exported function can use it without depending on
// the order in which globals are initialised.
State& S() {
  static State state;
  return state;
}

void Log(const std::string& line) { S().log += line + "\n"; }

// Reads four bytes, high byte first: 00 00 07 E8 gives 0x7E8.
unsigned long Id32(const unsigned char* d) {
  return static_cast<unsigned long>(d[0]) << 24 | d[1] << 16 | d[2] << 8 | d[3];
}

// Appends a message for the driver to read. Its other fields stay zero. The data must fit the
// message buffer; the answers built here take at most 12 bytes.
void Queue(unsigned long protocolId, unsigned long rxStatus, const std::vector<unsigned char>& data) {
  PASSTHRU_MSG m = {};
  m.ProtocolID = protocolId;
  m.RxStatus = rxStatus;
  m.DataSize = data.size();
  std::copy(data.begin(), data.end(), m.Data);
  S().rx.push_back(m);
}

std::vector<unsigned char> IdBytes(unsigned long id) {
  return {static_cast<unsigned char>(id >> 24), static_cast<unsigned char>(id >> 16), static_cast<unsigned char>(id >> 8),
          static_cast<unsigned char>(id)};
}

// The answer of one ECU to a Mode $01 request: PID $00 lists PIDs $0C and $0D,
// others answer two bytes.
std::vector<unsigned char> Answer(unsigned char pid) {
  // Support bits run from the high bit down, eight PIDs a byte. The second byte covers $09 to $10,
  // so $0C is 0x10 and $0D is 0x08, together 0x18.
  if (pid == 0x00) return {0x41, 0x00, 0x00, 0x18, 0x00, 0x00};
  // Read as engine speed, 0x1AF8 is 6904 quarter turns, or 1726 rpm.
  return {0x41, pid, 0x1A, 0xF8};
}

// Queues the ECUs' answers while the write call is still running, so the next read finds them. The
// data is a 4-byte id followed by the payload.
void AnswerCan(const PASSTHRU_MSG& m) {
  State& s = S();
  if (s.bus != 0 || m.DataSize < 6) return;
  const unsigned long id = Id32(m.Data);
  const bool raw = m.ProtocolID == CAN;
  // A raw CAN frame still carries the ISO-TP length byte before the mode; on ISO 15765 the
  // pass-thru layer handles that byte, so the mode follows the id directly.
  const unsigned char* payload = m.Data + 4 + (raw ? 1 : 0);
  if (payload[0] != 0x01) return;
  // 29-bit requests reach the one ECU $10, functionally (18 DB 33 F1) or physically (18 DA 10 F1).
  const bool is29Bit = id > 0x7FF;
  const std::vector<unsigned long> ecus = is29Bit ? std::vector<unsigned long>{0x18DAF110} : s.ecus;
  for (unsigned long ecu : ecus) {
    // The functional id $7DF gets an answer from both default ECUs, in list order. $7E1 matches
    // 0x7E9 - 8 and gets one answer, from $7E9.
    if (is29Bit ? (id != 0x18DB33F1 && id != 0x18DA10F1) : (id != 0x7DF && id != ecu - 8)) continue;
    std::vector<unsigned char> out = IdBytes(ecu);
    std::vector<unsigned char> answer = Answer(payload[1]);
    if (raw) {
      // A single-frame length byte: the answers have 4 or 6 bytes, so the high nibble stays 0.
      out.push_back(static_cast<unsigned char>(answer.size()));
      out.insert(out.end(), answer.begin(), answer.end());
      // Pads to a full CAN frame: 4 id bytes and 8 data bytes.
      out.resize(12, 0x00);
    } else {
      out.insert(out.end(), answer.begin(), answer.end());
    }
    Queue(raw ? CAN : ISO15765, 0, out);
  }
}

// A VPW request has a three-byte header, so the mode is byte 3 and the PID byte 4, which makes
// five bytes the least that can be answered.
void AnswerVpw(const PASSTHRU_MSG& m) {
  if (S().bus != 1 || m.DataSize < 5 || m.Data[3] != 0x01) return;
  std::vector<unsigned char> out = {0x48, 0x6B, 0x10};
  std::vector<unsigned char> answer = Answer(m.Data[4]);
  out.insert(out.end(), answer.begin(), answer.end());
  // One zero byte closes the message: an engine speed answer is 3 + 4 + 1 = 8 bytes long.
  out.push_back(0x00);
  Queue(J1850VPW, 0, out);
}

}  // namespace

// The test's side.
EXPORT const char* TestPassThruLog() { return S().log.c_str(); }
// Drops the log, queue, filters, id counters and any ioctl failure that was set. Bus 0 is CAN and
// 1 is J1850 VPW; with another value no ECU answers.
EXPORT void TestPassThruReset(int bus) {
  S() = State();
  S().bus = bus;
}
EXPORT void TestPassThruFailIoctl(unsigned long ioctlId) { S().failIoctl = ioctlId; }
// Puts a message of the test's own in front of the driver. A connect empties the queue, so call
// this after the driver has connected.
EXPORT void TestPassThruQueue(unsigned long protocolId, unsigned long rxStatus, unsigned long size,
                              const unsigned char* data) {
  PASSTHRU_MSG m = {};
  m.ProtocolID = protocolId;
  m.RxStatus = rxStatus;
  m.DataSize = size;
  // The copy stops at the buffer's size while DataSize keeps the size as given, so a test can
  // present a message that claims more data than it can hold.
  memcpy(m.Data, data, std::min<unsigned long>(size, PASSTHRU_MSG_DATA_SIZE));
  S().rx.push_back(m);
}

// The pass-thru API.
namespace {

// Shared by both forms of PassThruConnect. It logs before it checks the protocol, so refused
// attempts show in the log too.
long ConnectChannel(unsigned long protocolId, unsigned long flags, unsigned long baudRate, unsigned long* pChannelID) {
  Log("Connect " + std::to_string(protocolId) + " " + std::to_string(flags) + " " + std::to_string(baudRate));
  // ISO 9141 and ISO 14230 can be connected although no ECU answers on them; a driver that
  // searches the protocols then meets silence there, not an error.
  if (protocolId != CAN && protocolId != ISO15765 && protocolId != J1850VPW && protocolId != ISO9141 &&
      protocolId != ISO14230 && protocolId != ISO15765_PS) {
    return ERR_INVALID_PROTOCOL_ID;
  }
  State& s = S();
  s.channelProtocol = protocolId;
  // Mixed format, filters and waiting messages belong to one connection and start empty. The id
  // counters run on, so a new channel does not reuse an earlier id.
  s.mixedFormat = 0;
  s.flowFilters.clear();
  s.rx.clear();
  *pChannelID = s.nextChannel++;
  return STATUS_NOERROR;
}

void WriteVersion(char* firmware, char* dll, char* api) {
  strcpy(firmware, "1.0");
  strcpy(dll, "1.0");
  strcpy(api, TEST_PASSTHRU_API_VERSION);
}

}  // namespace

#ifdef TEST_PASSTHRU_GENERATION_0202
// This generation passes no baud rate, so the log line ends in 0.
EXPORT long PassThruConnect(unsigned long protocolId, unsigned long flags, unsigned long* pChannelID) {
  return ConnectChannel(protocolId, flags, 0, pChannelID);
}

EXPORT long PassThruSetProgrammingVoltage(unsigned long, unsigned long) { return ERR_NOT_SUPPORTED; }

EXPORT long PassThruReadVersion(char* firmware, char* dll, char* api) {
  WriteVersion(firmware, dll, api);
  return STATUS_NOERROR;
}
#else
EXPORT long PassThruOpen(void*, unsigned long* pDeviceID) {
  Log("Open");
  *pDeviceID = 7;
  return STATUS_NOERROR;
}

// Logged before the id is checked. Device 7 is the one id PassThruOpen() hands out.
EXPORT long PassThruClose(unsigned long deviceId) {
  Log("Close " + std::to_string(deviceId));
  return deviceId == 7 ? STATUS_NOERROR : ERR_INVALID_DEVICE_ID;
}

EXPORT long PassThruConnect(unsigned long deviceId, unsigned long protocolId, unsigned long flags,
                            unsigned long baudRate, unsigned long* pChannelID) {
  // Returns before ConnectChannel(), so a wrong device id leaves no Connect line in the log.
  if (deviceId != 7) return ERR_INVALID_DEVICE_ID;
  return ConnectChannel(protocolId, flags, baudRate, pChannelID);
}

EXPORT long PassThruSetProgrammingVoltage(unsigned long, unsigned long, unsigned long) { return ERR_NOT_SUPPORTED; }

EXPORT long PassThruReadVersion(unsigned long, char* firmware, char* dll, char* api) {
  WriteVersion(firmware, dll, api);
  return STATUS_NOERROR;
}
#endif

// Accepts any channel id. Filters and waiting messages stay until the next connect clears them.
EXPORT long PassThruDisconnect(unsigned long channelId) {
  Log("Disconnect " + std::to_string(channelId));
  S().channelProtocol = 0;
  return STATUS_NOERROR;
}

// *pNumMsgs is the room in pMsg on entry and the number delivered on return. Fewer messages than
// asked for still count as success; none gives ERR_BUFFER_EMPTY.
EXPORT long PassThruReadMsgs(unsigned long, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs, unsigned long timeout) {
  State& s = S();
  unsigned long count = 0;
  while (count < *pNumMsgs && !s.rx.empty()) {
    pMsg[count++] = s.rx.front();
    s.rx.pop_front();
  }
  *pNumMsgs = count;
  // Empty reads are logged as well, so a polling driver leaves a row of "Read 0" lines.
  Log("Read " + std::to_string(count));
  if (count > 0) return STATUS_NOERROR;
  // Waits a little as a device would, so that the driver's polling loops do not spin.
  usleep(static_cast<useconds_t>(std::min<unsigned long>(timeout, 5)) * 1000);
  return ERR_BUFFER_EMPTY;
}

// Handles one message a call, the first. The refusals come before the answers, so a refused
// message is logged but queues nothing.
EXPORT long PassThruWriteMsgs(unsigned long, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs, unsigned long) {
  State& s = S();
  const PASSTHRU_MSG& m = *pMsg;
  std::string line = "Write " + std::to_string(m.ProtocolID) + " " + std::to_string(m.TxFlags);
  // Bytes are logged in decimal: engine speed asked on $7DF over ISO 15765 with no flags reads
  // "Write 6 0 0 0 7 223 1 12".
  for (unsigned long i = 0; i < m.DataSize; ++i) line += " " + std::to_string(m.Data[i]);
  Log(line);
  if (m.ProtocolID == ISO15765 && m.DataSize >= 4) {
    const unsigned long id = Id32(m.Data);
    const bool known = std::any_of(s.flowFilters.begin(), s.flowFilters.end(),
                                   [id](const FlowFilter& f) { return f.request == id; });
    // The functional ids need no filter. A physical id such as $7E0 is refused until a
    // flow-control filter names it as its request id.
    if (id != 0x7DF && id != 0x18DB33F1 && !known) {
      *pNumMsgs = 0;
      return ERR_NO_FLOW_CONTROL;
    }
  }
  // Raw CAN on an ISO 15765 channel needs CAN_MIXED_FORMAT to be set first.
  if (m.ProtocolID == CAN && s.channelProtocol == ISO15765 && s.mixedFormat == 0) {
    *pNumMsgs = 0;
    return ERR_MSG_PROTOCOL_ID;
  }
  if (m.ProtocolID == CAN || m.ProtocolID == ISO15765) AnswerCan(m);
  if (m.ProtocolID == J1850VPW) AnswerVpw(m);
  return STATUS_NOERROR;
}

#ifndef TEST_PASSTHRU_WITHOUT_PERIODIC
// Logs the attempt, so a test can tell a driver that tried from one that did not. Without this
// function the driver has to cope with a missing symbol.
EXPORT long PassThruStartPeriodicMsg(unsigned long, PASSTHRU_MSG*, unsigned long*, unsigned long) {
  Log("StartPeriodic");
  return ERR_NOT_SUPPORTED;
}
#endif

EXPORT long PassThruStopPeriodicMsg(unsigned long, unsigned long) { return ERR_NOT_SUPPORTED; }

// Flow-control filters are stored for the write check. Other types are logged and given an id but
// filter nothing: PassThruReadMsgs() delivers whatever is queued.
EXPORT long PassThruStartMsgFilter(unsigned long, unsigned long filterType, PASSTHRU_MSG* pMaskMsg,
                                   PASSTHRU_MSG* pPatternMsg, PASSTHRU_MSG* pFlowControlMsg, unsigned long* pFilterID) {
  State& s = S();
  std::string line = "Filter " + std::to_string(filterType);
  for (unsigned long i = 0; i < pPatternMsg->DataSize; ++i) line += " " + std::to_string(pPatternMsg->Data[i]);
  Log(line);
  if (!pMaskMsg || !pPatternMsg) return ERR_NULL_PARAMETER;
  if (filterType == FLOW_CONTROL_FILTER) {
    if (!pFlowControlMsg) return ERR_NULL_PARAMETER;
    const unsigned long response = Id32(pPatternMsg->Data);
    const unsigned long request = Id32(pFlowControlMsg->Data);
    for (const FlowFilter& f : s.flowFilters) {
      // Neither id may occur twice: once $7E8 is paired with $7E0, a second filter for $7E8 fails
      // whatever its request id.
      if (f.response == response || f.request == request) return ERR_NOT_UNIQUE;
    }
    s.flowFilters.push_back({response, request});
  }
  *pFilterID = s.nextFilter++;
  return STATUS_NOERROR;
}

// Just logged. A flow-control pair stays in force until CLEAR_MSG_FILTERS, a connect or a reset.
EXPORT long PassThruStopMsgFilter(unsigned long, unsigned long filterId) {
  Log("StopFilter " + std::to_string(filterId));
  return STATUS_NOERROR;
}

EXPORT long PassThruGetLastError(char* description) {
  strcpy(description, "scripted failure");
  return STATUS_NOERROR;
}

// Logs first, then fails if told to, then acts. Ids with no effect here succeed and leave the
// output argument untouched.
EXPORT long PassThruIoctl(unsigned long, unsigned long ioctlId, void* pInput, void*) {
  State& s = S();
  std::string line = "Ioctl " + std::to_string(ioctlId);
  if (ioctlId == SET_CONFIG && pInput) {
    const SCONFIG_LIST* list = static_cast<const SCONFIG_LIST*>(pInput);
    for (unsigned long i = 0; i < list->NumOfParams; ++i) {
      line += " " + std::to_string(list->ConfigPtr[i].Parameter) + "=" + std::to_string(list->ConfigPtr[i].Value);
    }
  }
  Log(line);
  // Stands before the effects, so a failing clear leaves the queue or filters as they were, and a
  // failing SET_CONFIG leaves mixedFormat unchanged.
  if (ioctlId == s.failIoctl) return ERR_FAILED;
  if (ioctlId == CLEAR_RX_BUFFER) s.rx.clear();
  if (ioctlId == CLEAR_MSG_FILTERS) s.flowFilters.clear();
  if (ioctlId == SET_CONFIG && pInput) {
    const SCONFIG_LIST* list = static_cast<const SCONFIG_LIST*>(pInput);
    for (unsigned long i = 0; i < list->NumOfParams; ++i) {
      if (list->ConfigPtr[i].Parameter == CAN_MIXED_FORMAT) s.mixedFormat = list->ConfigPtr[i].Value;
    }
  }
  return STATUS_NOERROR;
}
