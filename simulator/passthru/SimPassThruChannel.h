#pragma once
// One connected channel of the simulated pass-thru device: checks and frames
// the application's messages, puts them on the bus through its wire, and
// turns the bus frames it hears into received messages through its filters.
// On ISO 15765 it does the transport work itself: it segments long messages,
// waiting for the receiver's flow control, and joins first and consecutive
// frames, sending flow control on the identifier of the matching flow
// control filter. Time is the device's bus time in milliseconds.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "j2534/J2534.h"
#include "simulator/passthru/SimPassThruFilters.h"
#include "simulator/passthru/SimPassThruParameters.h"

// One frame on the bus as a channel sees it.
struct SimPassThruFrame {
  uint32_t id = 0;        // CAN identifier
  bool extended = false;  // CAN: a 29-bit identifier
  std::vector<uint8_t> bytes;  // CAN data, or the whole line message with its check byte
  int64_t timeMs = 0;
};

class SimPassThruChannel;

// Where a channel's frames go.
class SimPassThruWire {
 public:
  virtual ~SimPassThruWire() = default;
  virtual void Send(const SimPassThruChannel& from, const SimPassThruFrame& frame) = 0;
};

class SimPassThruChannel {
 public:
  // A J2534 status for a connect request: protocol, flags and baud rate.
  static long CheckConnect(unsigned long protocolId, unsigned long flags, unsigned long baudRate);

  SimPassThruChannel(unsigned long protocolId, unsigned long flags, unsigned long baudRate, SimPassThruWire& wire);

  unsigned long ProtocolId() const { return protocolId_; }
  unsigned long Flags() const { return flags_; }
  SimPassThruLink Link() const { return link_; }
  unsigned long BaudRate() const { return parameters_.Value(DATA_RATE); }

  long Write(const PASSTHRU_MSG& msg, int64_t nowMs);
  void OnFrame(const SimPassThruFrame& frame);

  size_t Pending() const { return received_.size(); }
  // Moves up to `max` received messages into `out`; returns how many.
  size_t Read(PASSTHRU_MSG* out, size_t max);
  // True once when received messages were dropped because the buffer was full.
  bool TakeOverflow();

  long StartFilter(unsigned long type, const PASSTHRU_MSG* mask, const PASSTHRU_MSG* pattern,
                   const PASSTHRU_MSG* flowControl, unsigned long& id);
  long StopFilter(unsigned long id) { return filters_.Remove(id); }

  long StartPeriodic(const PASSTHRU_MSG& msg, unsigned long intervalMs, int64_t nowMs, unsigned long& id);
  long StopPeriodic(unsigned long id);
  // When the channel next sends something on its own (a periodic message, a
  // consecutive frame) or gives up waiting for flow control; -1 for never.
  int64_t NextDueMs() const;
  // Does what is due at or before `nowMs`.
  void SendDue(int64_t nowMs);

  SimPassThruParameters& Parameters() { return parameters_; }
  const SimPassThruParameters& Parameters() const { return parameters_; }
  void ClearReceived();
  void ClearTransmit() { sending_.clear(); }
  void ClearFilters() { filters_.Clear(); }
  void ClearPeriodic() { periodic_.clear(); }

  // Received messages kept before new ones are dropped.
  static const size_t kMaxReceived = 2000;
  static const size_t kMaxPeriodic = 10;
  // Long messages waiting to go out before new ones are refused.
  static const size_t kMaxSending = 16;
  // How long the sender of a long message waits for flow control (ISO 15765-2 N_Bs).
  static const int kFlowControlTimeoutMs = 1000;

 private:
  struct Received {
    unsigned long protocolId;
    unsigned long rxStatus;
    std::vector<uint8_t> data;
    int64_t timeMs;
  };
  struct Periodic {
    PASSTHRU_MSG msg;
    unsigned long intervalMs;
    int64_t nextMs;
  };
  // A long ISO 15765 message going out frame by frame.
  struct Sending {
    PASSTHRU_MSG msg;
    std::vector<uint8_t> responseId;  // where the receiver's flow control comes from
    size_t offset = 0;                // payload bytes already sent
    uint8_t sequence = 1;
    unsigned long blockLeft = 0;      // frames until the next flow control; 0: no limit
    int64_t separationMs = 0;
    int64_t dueMs = 0;                // the next consecutive frame, or the flow control deadline
    bool waiting = false;             // for flow control
  };
  struct Joining {
    std::vector<uint8_t> data;  // identifier bytes and the payload so far
    size_t expected = 0;        // payload bytes
    uint8_t sequence = 1;
    unsigned inBlock = 0;
    std::vector<uint8_t> flowControlId;
  };

  long CheckMessage(const PASSTHRU_MSG& msg) const;
  long WriteCan(const PASSTHRU_MSG& msg, int64_t nowMs);
  long WriteIso15765(const PASSTHRU_MSG& msg, int64_t nowMs);
  long WriteLine(const PASSTHRU_MSG& msg, int64_t nowMs);
  void OnCanFrame(const SimPassThruFrame& frame);
  void OnIsoTpFrame(const SimPassThruFrame& frame);
  void OnLineFrame(const SimPassThruFrame& frame);
  void SendFlowControl(const std::vector<uint8_t>& id, bool extended, int64_t atMs);
  void StartSending(int64_t nowMs);
  void OnFlowControl(const std::vector<uint8_t>& bytes, int64_t nowMs);
  void SendConsecutive(int64_t nowMs);
  void FinishSending(bool sent, int64_t nowMs);
  void TransmitDone(const PASSTHRU_MSG& msg, int64_t atMs);
  void SendCan(const uint8_t* id, bool extended, std::vector<uint8_t> bytes, bool pad, int64_t atMs);
  void SendDuePeriodic(int64_t nowMs);
  void Deliver(unsigned long protocolId, unsigned long rxStatus, std::vector<uint8_t> data, int64_t timeMs);
  void Loopback(const PASSTHRU_MSG& msg, int64_t timeMs);

  unsigned long protocolId_;
  unsigned long flags_;
  SimPassThruLink link_;
  SimPassThruWire& wire_;
  SimPassThruParameters parameters_;
  SimPassThruFilters filters_;
  std::deque<Received> received_;
  bool overflow_ = false;
  std::map<unsigned long, Periodic> periodic_;
  unsigned long nextPeriodicId_ = 1;
  std::deque<Sending> sending_;  // the front one is on its way
  std::map<uint32_t, Joining> joining_;  // ISO 15765 answers being joined, by CAN identifier
};
