#pragma once
// The normal PID scanner. Responses that arrive during a frame stay in the
// interface's pending-message list until the frame ends, so a PID whose
// answer already came with another PID's response needs no request of its
// own.
#include <vector>
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiScanMode.h"
#include "foundation/YTime.h"

class ObdiiPidObdii;

class ObdiiScanModeSinglePid : public ObdiiScanMode {
 public:
  explicit ObdiiScanModeSinglePid(ObdiiContext* context) : ObdiiScanMode(context) {}

  uint32_t GetKind() const override { return OBDII_SCAN_MODE_SINGLE_PID; }
  ObdiiStatus DefaultObdiiPidPreScan(ObdiiPid* pid) override;
  ObdiiStatus DefaultObdiiPidPostScan(ObdiiPid* pid) override;

  // Copies the buffered response to the PID's request that the scan takes
  // (FindBufferedResponse); 201 when none.
  ObdiiStatus GetBufferedResponseMessage(ObdiiPidObdii* pid, ObdiiMessage& response);
  static YString FormatMessageText(const ObdiiMessage& message);

 protected:
  ObdiiStatus StateStarting() override;
  void OnFrameEnd(uint32_t frameKind) override;

 private:
  // The index in the pending-message list of the PID's answer, or -1. With
  // a primary ECU (option 5) that serves the PID, only its answer; with one
  // the PID's validation does not name (none is known), its answer, or the
  // newest from another ECU once otherOk (the response time-out has run
  // out, as a direct scan falls back); without one, the newest from any ECU.
  int32_t FindBufferedResponse(ObdiiPidObdii* pid, bool otherOk);
  // Whether the response time-out (option 6) has run out since the current
  // PID's pre-scan.
  bool IsAnswerWaitOver();
  void CleanUpTrackingInfo();
  void CleanUpTrackingInfoForPid(ObdiiPidObdii* pid);

  std::vector<ObdiiPidObdii*> trackedPids_;
  // Since the current PID's pre-scan.
  YStopwatch answerWatch_;
};
