#pragma once
// The terminal: scans no PIDs and hands every received message to the
// host's terminal callback.
#include "engine/ObdiiScanMode.h"

class ObdiiScanModeObdiiTerminal : public ObdiiScanMode {
 public:
  explicit ObdiiScanModeObdiiTerminal(ObdiiContext* context) : ObdiiScanMode(context) {}

  uint32_t GetKind() const override { return OBDII_SCAN_MODE_TERMINAL; }

 protected:
  ObdiiStatus StateNextPidOrFrame() override;
};
