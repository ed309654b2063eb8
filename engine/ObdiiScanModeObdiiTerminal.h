#pragma once
// The terminal: scans no PIDs and hands every received message to the
// host's terminal callback. It starts on a clean link: what the engine's own
// last request still brings is not the terminal's traffic.
#include "engine/ObdiiScanMode.h"

class ObdiiScanModeObdiiTerminal : public ObdiiScanMode {
 public:
  explicit ObdiiScanModeObdiiTerminal(ObdiiContext* context) : ObdiiScanMode(context) {}

  uint32_t GetKind() const override { return OBDII_SCAN_MODE_TERMINAL; }

 protected:
  ObdiiStatus StateStarting() override;
  ObdiiStatus StateNextPidOrFrame() override;
};
