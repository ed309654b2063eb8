#pragma once
// The base of every vehicle-interface driver. It owns the driver's data port,
// keeps the queue of received messages and implements what all drivers share: sending a request with
// header generation and protocol checks, waiting for the response to a
// request (optionally from the primary ECU), the ISO 9141 / ISO 14230
// keep-alive, the vehicle ping that detects a lost connection and the default
// message filters. Drivers implement the byte-level operations.
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiMessageReceiver.h"
#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YString.h"

class ObdiiContext;
class ObdiiDataPort;
class YStopwatch;

typedef uint32_t ObdiiInterfaceType;

enum : ObdiiInterfaceType {
  OBDII_INTERFACE_NONE = 0,
  OBDII_INTERFACE_ELM32X = 1,
  OBDII_INTERFACE_T16 = 2,
  OBDII_INTERFACE_AUTOTAP = 3,
  OBDII_INTERFACE_J2534 = 4,
  OBDII_INTERFACE_OZEN = 5,
  OBDII_INTERFACE_AVT = 6,
  OBDII_INTERFACE_DUMMY = 100,
};

class ObdiiInterface : public ObdiiMessageReceiver {
 public:
  explicit ObdiiInterface(const char* interfaceName = "");
  ~ObdiiInterface() override;
  ObdiiInterface(const ObdiiInterface&) = delete;
  ObdiiInterface& operator=(const ObdiiInterface&) = delete;

  // Asynchronous connect, offered only by drivers that answer true here.
  virtual bool SupportsOpenConnectionEx();
  virtual ObdiiStatus OpenConnectionEx(ObdiiProtocol protocol);
  virtual ObdiiStatus OpenConnectionExWorker();
  virtual ObdiiStatus GetOpenConnectionExStatus();

  // `protocol` is a hint: one protocol or a set.
  virtual ObdiiStatus OpenConnection(ObdiiProtocol protocol) = 0;
  virtual ObdiiStatus CloseConnection() = 0;
  ObdiiProtocol GetProtocol() override = 0;
  // 0 when the interface hardware answers.
  virtual ObdiiStatus PingInterface() = 0;
  virtual ObdiiStatus KeepAlive();
  // Non-zero when the vehicle no longer answers.
  virtual ObdiiStatus PingVehicle();
  virtual ObdiiStatus ReEstablishVehicleCommunications() = 0;
  virtual ObdiiInterfaceType GetInterfaceType();
  virtual ObdiiStatus SetPassFilter(uint32_t first, uint32_t second);
  virtual ObdiiStatus SetPassFilterMixedMode(uint32_t first, uint32_t second);
  virtual ObdiiStatus SetFlowControlFilter(uint32_t first, uint32_t second);
  // True when the bytes of the message (with its header) went out.
  virtual bool RealSendObdiiMessage(const ObdiiMessage& message) = 0;
  // True when at least one message reached OnMessageReceived.
  virtual bool RealReceivePendingObdiiMessages(uint32_t timeoutMs) = 0;
  // Throws away everything received and not yet passed to OnMessageReceived
  // (port buffers, frames the device holds, partial messages), so that no
  // answer to an earlier request is taken for the answer to the next one.
  virtual void DiscardPendingInput() = 0;

  ObdiiContext* GetContext() const { return context_; }
  void SetContext(ObdiiContext* context) { context_ = context; }
  const YString& GetInterfaceName() const { return interfaceName_; }
  // Null for drivers without a port. The interface owns the port it is
  // given and deletes the one it held before.
  ObdiiDataPort* GetDataPort() const { return dataPort_; }
  void SetDataPort(ObdiiDataPort* port);
  // What the connection goes through, as the person knows it: the data
  // port's name; empty without a port.
  virtual YString GetConnectedPortName() const;

  // Requests that went out on this connection (the benchmarks and tests
  // count what a read sends).
  uint64_t GetSentMessageCount() const { return sentMessages_.load(); }
  // Of those, the ones sent to keep the connection up rather than for a
  // read: keep-alives, vehicle pings, diagnostic-session upkeep.
  uint64_t GetUpkeepMessageCount() const { return upkeepMessages_.load(); }
  // Messages the vehicle sent on this connection, and the bytes (header and
  // data) of what went each way: the benchmarks count the bus's own time.
  uint64_t GetReceivedMessageCount() const { return receivedMessages_.load(); }
  uint64_t GetSentByteCount() const { return sentBytes_.load(); }
  uint64_t GetReceivedByteCount() const { return receivedBytes_.load(); }
  // While one lives, what the link sends is upkeep.
  class Upkeep {
   public:
    explicit Upkeep(ObdiiInterface& link) : link_(link) { ++link_.upkeepDepth_; }
    ~Upkeep() { --link_.upkeepDepth_; }
    Upkeep(const Upkeep&) = delete;
    Upkeep& operator=(const Upkeep&) = delete;

   private:
    ObdiiInterface& link_;
  };

  // Responses the next request expects; -1 when not known. Where an ECU
  // answers a request with one message, the wait for further answers ends
  // once that many ECUs have answered.
  void SetExpectedResponseCount(int32_t count) { expectedResponseCount_ = count; }
  int32_t GetExpectedResponseCount() const { return expectedResponseCount_; }

  // Sends the message on the connection's protocol; the caller's message
  // receives the active protocol. Everything received before is dropped.
  bool SendMessage(ObdiiMessage& message, bool generateHeader);
  // Time-outs of -1 mean the option "OBD-II Response Timeout".
  bool ReceiveMessage(ObdiiMessage& out, int32_t timeoutMs);
  // The first response to the request or negative response. A "response
  // pending" answer ($7F, mode, $78) is not final: the wait goes on, up to
  // kResponsePendingMs after it, for the final answer; at most
  // kMaxResponsePendingAnswers of them extend one wait, and never beyond
  // kMaxResponsePendingWaitMs (or the time-out, when that is longer).
  bool ReceiveResponse(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs);
  // As ReceiveResponse, preferring the ECU of the option "Primary ECU Address":
  // another ECU's answer is taken only when the primary ECU's has not come
  // by the time-out, or every ECU that answers the request has answered.
  bool ReceiveResponseFromPrimaryEcu(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs);
  // Moves every message that arrives to the pending list.
  bool ReceiveAllMessages(int32_t timeoutMs);
  // Hands the link over clean, to a reader of everything the bus brings (the
  // terminal): the answers the last request may still bring, within the
  // response time-out after it went out, are waited for and thrown away with
  // everything else received, so that none shows up as traffic after the
  // hand-over.
  void DiscardPendingAnswers();
  // Sleeps in the driver's receive until a message has arrived or timeoutMs
  // has passed; the message stays queued for ReceiveMessage. True when one
  // is queued.
  bool WaitForMessage(uint32_t timeoutMs);
  uint32_t GetTimeout(int32_t timeoutMs) const;
  // The wait for the first answer to the last request: timeoutMs, or P2CAN
  // for a functional request on ISO 15765 when the driver hands over the
  // bus's messages as they arrive (SAE J1979: an ECU answers within P2CAN or
  // announces a later answer).
  uint32_t GetFirstAnswerTimeout(uint32_t timeoutMs);

  void OnMessageReceived(const ObdiiMessage& message) override;
  void ClearReceivedMessages() { received_.RemoveAll(); }
  // True while received messages wait to be looked at.
  bool HasReceivedMessages() const { return received_.GetCount() > 0; }
  ObdiiMessageList& GetPendingMessages() { return pending_; }

  // How long an ECU may take after announcing a pending response (the
  // extended response time P2* of ISO 15765-4 and ISO 14230).
  static constexpr uint32_t kResponsePendingMs = 5000;
  // Bounds of what response-pending answers can do to one wait, so that an
  // ECU stuck announcing its answer cannot hold the worker.
  static constexpr uint32_t kMaxResponsePendingAnswers = 16;
  static constexpr uint32_t kMaxResponsePendingWaitMs = 30000;
  // P2 max of ISO 9141-2 and ISO 14230-4: the longest gap before and
  // between the ECUs' answers to one request.
  static constexpr uint32_t kKLineAnswerGapMs = 50;
  // P2 max of SAE J1979 on ISO 15765-4 (P2CAN) and on SAE J1850: the longest
  // gap before and between the ECUs' answers to one request.
  static constexpr uint32_t kCanAnswerGapMs = 50;
  static constexpr uint32_t kJ1850AnswerGapMs = 100;
  // Silence after which the vehicle is pinged.
  static constexpr int64_t kPingSilenceMs = 5000;

 protected:
  // Both reads fall back to the option's initial value.
  uint32_t ReadOptionUint32(uint32_t id) const;
  // True for drivers that pass on each message as the bus brings it (not
  // an adapter that holds the answers until its own wait ends).
  virtual bool HearsTheBusDirectly() const { return false; }

 private:
  // True for "$7F, the request's mode, $78".
  static bool IsResponsePending(const ObdiiMessage& message, const ObdiiMessage& request);
  // The end of a response wait: its time is over and no received message
  // is left to look at.
  bool TimeIsUp(YStopwatch& watch, uint32_t limit) const;
  bool WaitForResponse(const ObdiiMessage& request, ObdiiMessage& out, int32_t timeoutMs, uint32_t ecu);
  static void TraceMessage(const char* title, const ObdiiMessage& message);
  ObdiiStatus KeepAliveFailed(ObdiiStatus status);
  void DropLateAnswers();
  // Before the next request: the answers the last request still owes (its
  // expected response count) are waited for, within the response time-out,
  // so that the discard that follows drops them and none is taken for an
  // answer to the next request.
  void WaitForOwedAnswers();
  bool IsPortLost() const;
  // The protocol's P2 max between two answers to one request.
  uint32_t GetAnswerGapMs();
  // True when no further answer to the last request will come: it is one
  // each ECU answers once, no ECU owes an announced answer, and as many ECUs
  // as expected have answered, or (a functional SAE J1979 request on ISO
  // 15765) every ECU known to answer it has. ecu: the ECU waited for (0: any).
  bool EveryEcuHasAnswered(uint32_t ecu);
  // The ECUs known to answer the last request: those that answered the
  // same request before on this connection, else those that answered
  // service $01 PID $00 (every OBD-II ECU does); null when neither is known.
  // A wait for an ECU that answers service $01 PID $00 but not among those
  // that answered the request before takes those of service $01 PID $00.
  const std::vector<uint32_t>* KnownAnsweringEcus(uint32_t ecu) const;
  // The time left for a further answer to the last request once it has been
  // answered: none when every ECU that answers it has, else what is left of
  // P2 after the latest answer.
  // The caller's limit while no answer has come, or an ECU still owes its
  // final answer after announcing it.
  uint32_t GetFurtherAnswerLimit(uint32_t limit, uint32_t ecu);
  // True when an ECU answers the last request with one message: an SAE
  // J1979 request on ISO 15765, or services $01 and $02 on every protocol.
  bool IsAnsweredOncePerEcu();
  // Called when a wait for a further answer to a functional request ends in
  // silence: the ECUs that answered it are those that answer it.
  void LearnAnsweringEcus();
  static void AddUnique(std::vector<uint32_t>& list, uint32_t ecu);
  static bool Contains(const std::vector<uint32_t>& list, uint32_t ecu);

  ObdiiContext* context_;
  ObdiiDataPort* dataPort_;
  YString interfaceName_;
  int64_t lastKeepAliveMs_;
  int64_t lastSendMs_;
  int64_t lastReceiveMs_;
  int32_t keepAliveFailCount_;
  int32_t expectedResponseCount_;
  int32_t owedAnswers_;
  // The answers the last request expects (its expected response count).
  int32_t expectedAnswers_ = -1;
  ObdiiMessage owingRequest_;
  // The last request's data bytes: its key in answeringEcus_.
  std::vector<uint8_t> owingRequestKey_;
  ObdiiMessageList received_;
  ObdiiMessageList pending_;
  std::atomic<uint64_t> sentMessages_{0};
  std::atomic<uint64_t> upkeepMessages_{0};
  std::atomic<uint64_t> receivedMessages_{0};
  std::atomic<uint64_t> sentBytes_{0};
  std::atomic<uint64_t> receivedBytes_{0};
  int upkeepDepth_ = 0;
  // By a functional request's data bytes: the ECUs that answer it, once it
  // has been waited out to the silence after its answers.
  std::map<std::vector<uint8_t>, std::vector<uint32_t>> answeringEcus_;
  // Of the last request: the ECUs that gave their final answer, those that
  // announced one, and when the latest answer came.
  std::vector<uint32_t> answeredEcus_;
  std::vector<uint32_t> announcedEcus_;
  int64_t lastAnswerMs_ = 0;
};
