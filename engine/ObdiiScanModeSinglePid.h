#pragma once
// The normal PID scanner. Responses that arrive during a frame stay in the
// interface's pending-message list until the frame ends, so a PID whose
// answer already came with another PID's response needs no request of its
// own.
#include <vector>
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiScanMode.h"

class ObdiiPidObdii;

class ObdiiScanModeSinglePid : public ObdiiScanMode {
 public:
  explicit ObdiiScanModeSinglePid(ObdiiContext* context) : ObdiiScanMode(context) {}

  uint32_t GetKind() const override { return OBDII_SCAN_MODE_SINGLE_PID; }
  ObdiiStatus DefaultObdiiPidPreScan(ObdiiPid* pid) override;
  ObdiiStatus DefaultObdiiPidPostScan(ObdiiPid* pid) override;

  // Copies the newest buffered response to the PID's request; 201 when none.
  ObdiiStatus GetBufferedResponseMessage(ObdiiPidObdii* pid, ObdiiMessage& response);
  static YString FormatMessageText(const ObdiiMessage& message);

 protected:
  ObdiiStatus StateStarting() override;
  void OnFrameEnd(uint32_t frameKind) override;

 private:
  // The index in the pending-message list, or -1.
  int32_t FindBufferedResponse(ObdiiPidObdii* pid);
  void CleanUpTrackingInfo();
  void CleanUpTrackingInfoForPid(ObdiiPidObdii* pid);

  std::vector<ObdiiPidObdii*> trackedPids_;
};
