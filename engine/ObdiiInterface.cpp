#include "engine/ObdiiInterface.h"

#include <algorithm>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YTime.h"

namespace {

const uint8_t kNegativeResponse = 0x7F;
const uint8_t kResponsePendingCode = 0x78;
const uint32_t kTesterAddress = 0xF1;
const uint8_t kFirstJ1979Service = 0x01;
const uint8_t kLastJ1979Service = 0x0A;

bool IsIso15765(ObdiiProtocol protocol) {
  uint8_t physical = ObdiiGetPhysicalProtocol(protocol);
  return physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
}

// Service $01 PID $00: every OBD-II ECU answers it.
const std::vector<uint8_t> kEveryEcusRequest = {0x01, 0x00};

}  // namespace

ObdiiInterface::ObdiiInterface(const char* interfaceName)
    : context_(nullptr),
      dataPort_(nullptr),
      interfaceName_(interfaceName ? interfaceName : ""),
      lastKeepAliveMs_(0),
      lastSendMs_(0),
      lastReceiveMs_(0),
      keepAliveFailCount_(0),
      expectedResponseCount_(-1),
      owedAnswers_(0) {}

ObdiiInterface::~ObdiiInterface() { delete dataPort_; }

void ObdiiInterface::SetDataPort(ObdiiDataPort* port) {
  if (port == dataPort_) return;
  delete dataPort_;
  dataPort_ = port;
}

YString ObdiiInterface::GetConnectedPortName() const { return dataPort_ ? dataPort_->GetPortName() : YString(); }

bool ObdiiInterface::SupportsOpenConnectionEx() { return false; }
ObdiiStatus ObdiiInterface::OpenConnectionEx(ObdiiProtocol) { return OBDII_STATUS_NOT_IMPLEMENTED; }
ObdiiStatus ObdiiInterface::OpenConnectionExWorker() { return OBDII_STATUS_NOT_IMPLEMENTED; }
ObdiiStatus ObdiiInterface::GetOpenConnectionExStatus() { return OBDII_STATUS_NOT_IMPLEMENTED; }
ObdiiInterfaceType ObdiiInterface::GetInterfaceType() { return OBDII_INTERFACE_NONE; }

ObdiiStatus ObdiiInterface::SetPassFilter(uint32_t, uint32_t second) {
  if (IsIso15765(GetProtocol())) return OBDII_STATUS_INVALID_PROTOCOL;
  return second == kTesterAddress ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_MESSAGE_FILTER;
}

ObdiiStatus ObdiiInterface::SetPassFilterMixedMode(uint32_t, uint32_t) { return OBDII_STATUS_INVALID_MESSAGE_FILTER; }

ObdiiStatus ObdiiInterface::SetFlowControlFilter(uint32_t first, uint32_t second) {
  switch (ObdiiGetPhysicalProtocol(GetProtocol())) {
    case OBDII_PHYSICAL_ISO15765_11BIT:
      // The ECU answers on its request identifier plus 8.
      return first == second + 8 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_MESSAGE_FILTER;
    case OBDII_PHYSICAL_ISO15765_29BIT:
      return second == kTesterAddress ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_MESSAGE_FILTER;
  }
  return OBDII_STATUS_INVALID_PROTOCOL;
}

uint32_t ObdiiInterface::ReadOptionUint32(uint32_t id) const {
  uint32_t value = static_cast<uint32_t>(ObdiiOptions::GetOptionInitialValue(id));
  if (context_) context_->GetOptions().GetOptionUint32(id, &value);
  return value;
}

uint32_t ObdiiInterface::GetTimeout(int32_t timeoutMs) const {
  // Only -1 is documented; any negative time-out means the option, never a
  // wait of four billion milliseconds.
  return timeoutMs < 0 ? ReadOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT) : static_cast<uint32_t>(timeoutMs);
}

void ObdiiInterface::TraceMessage(const char* title, const ObdiiMessage& message) {
  if (ObdiiGetDebugLevel() <= 4) return;
  YString line(title);
  for (uint32_t i = 0; i < message.GetHeaderByteCount(); ++i)
    line.Append(YString::FromFormat(" $%02X", message.GetHeaderByte(i)));
  for (uint32_t i = 0; i < message.GetDataByteCount(); ++i)
    line.Append(YString::FromFormat(" $%02X", message.GetDataByte(i)));
  line.Append("\n");
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "%s", line.c_str());
}

bool ObdiiInterface::SendMessage(ObdiiMessage& message, bool generateHeader) {
  // A keep-alive that goes first is a request of its own: the answer count
  // set for this message stays this message's.
  const int32_t expected = expectedResponseCount_;
  expectedResponseCount_ = -1;
  KeepAlive();
  expectedResponseCount_ = expected;
  ObdiiMessage copy(message);
  const ObdiiProtocol protocol = GetProtocol();
  // The protocol is checked before the header is built, so that an interface
  // without a protocol refuses every message as being of the wrong protocol.
  if (!ObdiiIsProtocolInList(copy.GetValidProtocols(), protocol)) {
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ERROR: Failed to send OBD-II message (invalid protocol)!\n");
    expectedResponseCount_ = -1;
    return false;
  }
  if (generateHeader && !copy.GenerateRequestMessageHeaderBytes(protocol)) {
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ERROR: Failed to send OBD-II message (invalid header)!\n");
    expectedResponseCount_ = -1;
    return false;
  }
  TraceMessage("Sending OBD-II message:", copy);
  message.SetProtocol(protocol);
  copy.SetProtocol(protocol);
  WaitForOwedAnswers();
  received_.RemoveAll();
  DiscardPendingInput();
  const bool sent = RealSendObdiiMessage(copy);
  if (sent) {
    ++sentMessages_;
    sentBytes_ += copy.GetHeaderByteCount() + copy.GetDataByteCount();
    if (upkeepDepth_ > 0) ++upkeepMessages_;
    answeredEcus_.clear();
    announcedEcus_.clear();
    lastSendMs_ = YTimeGetMonotonicMs();
    owedAnswers_ = expectedResponseCount_ > 0 ? expectedResponseCount_ : 0;
    expectedAnswers_ = expectedResponseCount_;
    owingRequest_ = copy;
    owingRequestKey_.assign(copy.GetDataBytes(), copy.GetDataBytes() + copy.GetDataByteCount());
  }
  if (ObdiiGetDebugLevel() > 4) {
    if (sent) {
      ObdiiDebugPrint(OBDII_DEBUG_SEND_CONFIRM, "OBD-II message sent successfully!\n");
    } else {
      ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Failed to send OBD-II message!\n");
    }
  }
  expectedResponseCount_ = -1;
  return sent;
}

bool ObdiiInterface::ReceiveMessage(ObdiiMessage& out, int32_t timeoutMs) {
  if (received_.GetCount() == 0) {
    if (!RealReceivePendingObdiiMessages(GetTimeout(timeoutMs)) || received_.GetCount() == 0) return false;
  }
  out = received_.GetAt(0);
  received_.RemoveAt(0);
  out.SetEcuAddressFromHeaderBytes(GetProtocol());
  return true;
}

bool ObdiiInterface::IsResponsePending(const ObdiiMessage& message, const ObdiiMessage& request) {
  return message.GetDataByteCount() >= 3 && message.GetDataByte(0) == kNegativeResponse &&
         message.GetDataByte(1) == request.GetDataByte(0) && message.GetDataByte(2) == kResponsePendingCode;
}

bool ObdiiInterface::TimeIsUp(YStopwatch& watch, uint32_t limit) const {
  // Messages already received are still looked at; the driver is not asked
  // again, so a bus that never falls quiet cannot stretch the wait. A lost
  // port brings nothing more.
  return (watch.Update() >= limit || IsPortLost()) && received_.GetCount() == 0;
}

bool ObdiiInterface::ReceiveResponse(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs) {
  return WaitForResponse(request, out, timeoutMs, 0);
}

bool ObdiiInterface::ReceiveResponseFromPrimaryEcu(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs) {
  uint32_t primary = 0;
  if (!context_ || context_->GetOptions().GetOptionUint32(OBDII_OPTION_PRIMARY_ECU_ADDRESS, &primary) != 0) {
    primary = 0;
  }
  if (primary == 0) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS,
                    "The primary ECU address has not been set. Returning first reply we find...\n");
  }
  return WaitForResponse(request, out, timeoutMs, primary);
}

// Waits for the final answer to the request from the given ECU (0: any ECU).
// A response-pending answer extends the wait, within its bounds; when the time is up without an
// answer from that ECU, or every ECU that answers has answered without it, the first answer from
// another ECU is taken instead.
bool ObdiiInterface::WaitForResponse(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs,
                                     uint32_t ecu) {
  // A primary ECU that is not on this bus (every ECU there answers service
  // $01 PID $00) is not waited for.
  if (ecu != 0) {
    const auto everyEcu = answeringEcus_.find(kEveryEcusRequest);
    if (everyEcu != answeringEcus_.end() && !Contains(everyEcu->second, ecu)) ecu = 0;
  }
  // A further answer to a request already answered comes within P2 of the
  // last one, or not at all when every ECU that answers has.
  const bool further = timeoutMs < 0 && !answeredEcus_.empty();
  uint32_t limit = GetTimeout(timeoutMs);
  if (timeoutMs < 0) limit = further ? GetFurtherAnswerLimit(limit, ecu) : GetFirstAnswerTimeout(limit);
  const uint32_t pendingCeiling = std::max(limit, kMaxResponsePendingWaitMs);
  uint32_t pendingAnswers = 0;
  YStopwatch watch;
  watch.Start();
  bool haveFirst = false;
  ObdiiMessage first;
  for (;;) {
    ObdiiMessage message;
    if (ReceiveMessage(message, static_cast<int32_t>(watch.GetRemainingMs(limit)))) {
      if (!haveFirst && message.IsResponseToRequest(request)) {
        first = message;
        haveFirst = true;
      }
      if (ecu != 0 && message.GetEcuAddress() != ecu) {
        ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC,
                        "The message we received had the wrong ECU address (not from the primary ECU).\n");
      } else if (IsResponsePending(message, request)) {
        if (pendingAnswers < kMaxResponsePendingAnswers) {
          ++pendingAnswers;
          limit = std::min(pendingCeiling, std::max(limit, watch.Update() + kResponsePendingMs));
          ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ECU $%02X needs more time: waiting for its final response.\n",
                          message.GetEcuAddress());
        } else {
          ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ECU $%02X announced its response too often: the wait is not extended.\n",
                          message.GetEcuAddress());
        }
      } else if (message.IsNegativeResponse() || message.IsResponseToRequest(request)) {
        out = message;
        return true;
      } else {
        ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "The message we received was not a response to our request message.\n");
      }
    }
    // Once every ECU that answers the request has answered, the primary
    // ECU's answer is not coming: the first answer is taken at once.
    const bool noneToCome = haveFirst && received_.GetCount() == 0 && first.IsResponseToRequest(owingRequest_) &&
                            EveryEcuHasAnswered(ecu);
    if (!noneToCome && !TimeIsUp(watch, limit)) continue;
    if (!haveFirst) {
      if (further) LearnAnsweringEcus();
      return false;
    }
    ObdiiDebugPrint(
        OBDII_DEBUG_TRAFFIC,
        "We did not receive a message from the primary ECU. Returning the first message we did receive...\n");
    out = first;
    return true;
  }
}

uint32_t ObdiiInterface::GetAnswerGapMs() {
  switch (ObdiiGetPhysicalProtocol(GetProtocol())) {
    case OBDII_PHYSICAL_ISO15765_11BIT:
    case OBDII_PHYSICAL_ISO15765_29BIT:
      return kCanAnswerGapMs;
    case OBDII_PHYSICAL_ISO9141:
    case OBDII_PHYSICAL_ISO14230:
      return kKLineAnswerGapMs;
  }
  return kJ1850AnswerGapMs;
}

uint32_t ObdiiInterface::GetFirstAnswerTimeout(uint32_t timeoutMs) {
  if (!HearsTheBusDirectly() || !IsIso15765(GetProtocol()) ||
      owingRequest_.GetMessageType() != OBDII_MESSAGE_FUNCTIONAL || !announcedEcus_.empty()) {
    return timeoutMs;
  }
  return std::min(timeoutMs, kCanAnswerGapMs);
}

bool ObdiiInterface::IsAnsweredOncePerEcu() {
  // On ISO 15765 an ECU answers an SAE J1979 request ($01-$0A) with one
  // message; on the other buses services $03, $07 and $09 may take several.
  const uint8_t service = owingRequest_.GetDataByteCount() > 0 ? owingRequest_.GetDataByte(0) : 0;
  if (service == 0x01 || service == 0x02) return true;
  return IsIso15765(GetProtocol()) && service >= kFirstJ1979Service && service <= kLastJ1979Service;
}

bool ObdiiInterface::EveryEcuHasAnswered(uint32_t ecu) {
  if (answeredEcus_.empty() || !announcedEcus_.empty() || !IsAnsweredOncePerEcu()) return false;
  if (expectedAnswers_ > 0 && answeredEcus_.size() >= static_cast<size_t>(expectedAnswers_)) return true;
  if (!IsIso15765(GetProtocol()) || owingRequest_.GetMessageType() != OBDII_MESSAGE_FUNCTIONAL) return false;
  const std::vector<uint32_t>* known = KnownAnsweringEcus(ecu);
  if (!known) return false;
  for (uint32_t answering : *known) {
    if (!Contains(answeredEcus_, answering)) return false;
  }
  return true;
}

const std::vector<uint32_t>* ObdiiInterface::KnownAnsweringEcus(uint32_t ecu) const {
  const auto everyEcu = answeringEcus_.find(kEveryEcusRequest);
  const auto found = answeringEcus_.find(owingRequestKey_);
  // A primary ECU on the bus that missed an answer to the request before (a
  // lost frame, a late answer) is still waited for, as every ECU there is.
  const bool missedByPrimary = ecu != 0 && everyEcu != answeringEcus_.end() && Contains(everyEcu->second, ecu) &&
                               found != answeringEcus_.end() && !Contains(found->second, ecu);
  if (found != answeringEcus_.end() && !missedByPrimary) return &found->second;
  return everyEcu == answeringEcus_.end() ? nullptr : &everyEcu->second;
}

uint32_t ObdiiInterface::GetFurtherAnswerLimit(uint32_t limit, uint32_t ecu) {
  if (answeredEcus_.empty() || !announcedEcus_.empty()) return limit;
  if (EveryEcuHasAnswered(ecu)) return 0;
  const int64_t left = lastAnswerMs_ + GetAnswerGapMs() - YTimeGetMonotonicMs();
  return static_cast<uint32_t>(std::min<int64_t>(limit, std::max<int64_t>(0, left)));
}

void ObdiiInterface::LearnAnsweringEcus() {
  // What an ECU supports does not change while the connection lasts: a
  // later request of the same bytes ends once these have answered, instead
  // of waiting out P2 for ECUs that never answer it.
  if (owingRequest_.GetMessageType() != OBDII_MESSAGE_FUNCTIONAL) return;
  std::vector<uint32_t>& known = answeringEcus_[owingRequestKey_];
  for (uint32_t ecu : answeredEcus_) AddUnique(known, ecu);
}

void ObdiiInterface::AddUnique(std::vector<uint32_t>& list, uint32_t ecu) {
  if (!Contains(list, ecu)) list.push_back(ecu);
}

bool ObdiiInterface::Contains(const std::vector<uint32_t>& list, uint32_t ecu) {
  return std::find(list.begin(), list.end(), ecu) != list.end();
}

bool ObdiiInterface::WaitForMessage(uint32_t timeoutMs) {
  if (received_.GetCount() == 0) RealReceivePendingObdiiMessages(timeoutMs);
  return received_.GetCount() > 0;
}

bool ObdiiInterface::ReceiveAllMessages(int32_t timeoutMs) {
  bool any = false;
  ObdiiMessage message;
  while (ReceiveMessage(message, timeoutMs)) {
    pending_.Add(message);
    any = true;
  }
  return any;
}

void ObdiiInterface::DiscardPendingAnswers() {
  // The answer count of the last request is not always known (a ping asks
  // every ECU): its whole response time is waited out.
  const int64_t due = lastSendMs_ + GetTimeout(-1);
  for (int64_t now = YTimeGetMonotonicMs(); lastSendMs_ != 0 && now < due && !IsPortLost();
       now = YTimeGetMonotonicMs()) {
    RealReceivePendingObdiiMessages(static_cast<uint32_t>(due - now));
  }
  owedAnswers_ = 0;
  received_.RemoveAll();
  DiscardPendingInput();
}

void ObdiiInterface::WaitForOwedAnswers() {
  if (owedAnswers_ > 0) {
    const int64_t due = lastSendMs_ + GetTimeout(-1);
    for (int64_t now = YTimeGetMonotonicMs(); owedAnswers_ > 0 && now < due && !IsPortLost();
         now = YTimeGetMonotonicMs()) {
      RealReceivePendingObdiiMessages(static_cast<uint32_t>(due - now));
    }
  }
  owedAnswers_ = 0;
}

bool ObdiiInterface::IsPortLost() const { return dataPort_ && dataPort_->IsLost(); }

void ObdiiInterface::OnMessageReceived(const ObdiiMessage& message) {
  const bool final = message.IsResponseToRequest(owingRequest_) ||
                     (message.IsNegativeResponse() && !IsResponsePending(message, owingRequest_));
  if (owedAnswers_ > 0 && final) {
    --owedAnswers_;
  }
  ObdiiMessage addressed(message);
  addressed.SetEcuAddressFromHeaderBytes(GetProtocol());
  const uint32_t ecu = addressed.GetEcuAddress();
  if (final) {
    AddUnique(answeredEcus_, ecu);
    announcedEcus_.erase(std::remove(announcedEcus_.begin(), announcedEcus_.end(), ecu), announcedEcus_.end());
    lastAnswerMs_ = YTimeGetMonotonicMs();
  } else if (IsResponsePending(message, owingRequest_)) {
    AddUnique(announcedEcus_, ecu);
  }
  received_.Add(message);
  ++receivedMessages_;
  receivedBytes_ += message.GetHeaderByteCount() + message.GetDataByteCount();
  lastReceiveMs_ = YTimeGetMonotonicMs();
  if (keepAliveFailCount_ != 0) {
    keepAliveFailCount_ = 0;
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "We just received a message from the vehicle.\n");
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Resetting the ISO/KWP keep alive fail count back to zero.\n");
  }
  TraceMessage("Received OBD-II message:", message);
}

ObdiiStatus ObdiiInterface::KeepAliveFailed(ObdiiStatus status) {
  ++keepAliveFailCount_;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ISO/KWP keep alive failed. Current fail count is: %d\n", keepAliveFailCount_);
  return status;
}

ObdiiStatus ObdiiInterface::KeepAlive() {
  const Upkeep upkeep(*this);
  const uint8_t physical = ObdiiGetPhysicalProtocol(GetProtocol());
  if (physical != OBDII_PHYSICAL_ISO9141 && physical != OBDII_PHYSICAL_ISO14230) return OBDII_STATUS_SUCCESS;
  const int64_t interval = ReadOptionUint32(OBDII_OPTION_KEEP_ALIVE_INTERVAL);
  const int64_t now = YTimeGetMonotonicMs();
  // Traffic in both directions keeps the bus awake.
  if (now - lastSendMs_ < interval && now - lastReceiveMs_ < interval) return OBDII_STATUS_SUCCESS;
  if (now - lastKeepAliveMs_ <= interval) return OBDII_STATUS_SUCCESS;
  lastKeepAliveMs_ = now;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Sending ISO/KWP keep alive message...\n");
  ObdiiJ1979Message request(0x01, 0x00);
  request.SetValidProtocols(OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT);
  request.AddValidProtocol(OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT);
  request.AddValidProtocol(OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT);
  if (!SendMessage(request, true)) return KeepAliveFailed(OBDII_STATUS_INTERFACE_COMM_FAILURE);
  ObdiiMessage response;
  if (!ReceiveResponse(request, response, -1)) return KeepAliveFailed(OBDII_STATUS_NO_RESPONSE);
  keepAliveFailCount_ = 0;
  DropLateAnswers();
  return OBDII_STATUS_SUCCESS;
}

// The other ECUs' answers to the keep-alive follow the first one, each within
// P2 of the one before, possibly after the request the keep-alive precedes has
// gone out: they are read and dropped until the bus falls quiet (or the
// response time-out is over, on a bus that never does).
void ObdiiInterface::DropLateAnswers() {
  const uint32_t limit = GetTimeout(-1);
  YStopwatch watch;
  watch.Start();
  ObdiiMessage late;
  while (watch.Update() < limit && ReceiveMessage(late, kKLineAnswerGapMs)) {
  }
}

ObdiiStatus ObdiiInterface::PingVehicle() {
  const Upkeep upkeep(*this);
  if (GetInterfaceType() == OBDII_INTERFACE_DUMMY) return OBDII_STATUS_SUCCESS;
  const int64_t silence = YTimeGetMonotonicMs() - lastReceiveMs_;
  if (silence < kPingSilenceMs) return OBDII_STATUS_SUCCESS;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ObdiiInterface::PingVehicle() TimeSinceLastReceive = %u",
                  static_cast<uint32_t>(std::min<int64_t>(silence, UINT32_MAX)));
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Pinging vehicle...");
  ObdiiDiagnosticSystem* system = context_ ? context_->GetActiveDiagnosticSystem() : nullptr;
  if (!system) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "No active diagnostic system!");
    return OBDII_STATUS_SUCCESS;
  }
  const ObdiiStatus status = system->Ping();
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Vehicle ping failed!");
    return status;
  }
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Vehicle ping successful!");
  return OBDII_STATUS_SUCCESS;
}
