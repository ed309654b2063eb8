#pragma once
// ISO 15765-2 transport on CAN: single frames, first and consecutive frames,
// and the flow control the receiver of a long message must send. The sender
// is the ECU's side; the frame builders serve testers and front ends.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "simulator/SimTypes.h"

enum : uint32_t {
  SIM_CAN_FUNCTIONAL_ID = 0x7DF,
};

enum : uint8_t {
  SIM_ISOTP_PADDING = 0x55,
  SIM_FC_CONTINUE = 0,
  SIM_FC_WAIT = 1,
  SIM_FC_OVERFLOW = 2,
};

// A single frame carrying up to 7 bytes, padded to 8.
SimFrame SimIsoTpSingleFrame(uint32_t id, const std::vector<uint8_t>& payload, int64_t timeMs = 0);
// A flow control frame: status, block size (0: no limit), separation time.
SimFrame SimIsoTpFlowControl(uint32_t id, uint8_t status, uint8_t blockSize, uint8_t separationTime,
                             int64_t timeMs = 0);
// Separation time byte to milliseconds (the sub-millisecond values count as 0).
int SimIsoTpSeparationMs(uint8_t separationTime);

// The ECU's side of the transport: sends its answers one after the other,
// waiting for the tester's flow control after each first frame and block.
class SimIsoTpSender {
 public:
  explicit SimIsoTpSender(uint32_t responseId) : responseId_(responseId) {}

  // Queues an answer that may go out from `readyMs`. `lostFrame` (1 for the
  // first consecutive frame) names a consecutive frame that never reaches
  // the bus; 0 loses none.
  void Queue(const std::vector<uint8_t>& payload, int64_t readyMs, int lostFrame);
  // Starts the answers whose time has come and gives up on a flow control
  // that did not arrive in time. New frames are appended to `out`.
  void Advance(int64_t nowMs, std::vector<SimFrame>& out);
  // The tester's flow control frame (data bytes) arrived at `nowMs`.
  void OnFlowControl(const std::vector<uint8_t>& data, int64_t nowMs, std::vector<SimFrame>& out);
  // When the next frame goes out without the tester's help; -1 for never.
  int64_t NextReadyMs() const;

  // How long the sender waits for a flow control (ISO 15765-2 N_Bs).
  static const int kFlowControlTimeoutMs = 1000;

 private:
  struct Pending {
    std::vector<uint8_t> payload;
    int64_t readyMs;
    int lostFrame;
  };
  void Finish(int64_t atMs);

  uint32_t responseId_;
  std::deque<Pending> queue_;
  bool waitingFc_ = false;
  int64_t fcDeadlineMs_ = 0;
  int64_t idleFromMs_ = 0;
  Pending current_;
  size_t offset_ = 0;    // payload bytes already framed
  uint8_t sequence_ = 0; // next consecutive frame's sequence number
  int framesSent_ = 0;   // consecutive frames of the current answer so far
};
