#pragma once
// Reader of the KSN sensor modules: a daisy chain of sensors that reports
// each sensor's address, instance and 12-bit reading in 6-bit encoded
// frames at 19200 baud 8N1. As the engine's data-import device it downloads
// the recording of the KSN uVRT logger ("Fast Download", 150000 baud, even
// parity) and reports every downloaded frame to the host as a logging
// frame, 100 ms apart.
#include <cstdint>

#include "engine/ObdiiAuxInput.h"
#include "engine/auxinputs/ObdiiKsnStream.h"

class ObdiiAuxInputKSN : public ObdiiAuxInput {
 public:
  // The time between two downloaded frames.
  static const uint32_t kImportFrameMs = 100;

  ObdiiAuxInputKSN(ObdiiContext* context, ObdiiDataPort* port);

  ObdiiAuxInputType GetAuxInputType() const override { return OBDII_AUX_INPUT_KSN; }
  ObdiiStatus Worker() override;
  ObdiiStatus OnLoggingStarted() override;
  ObdiiStatus OnLoggingStopped() override;
  // 14 when the host cancels through its progress callback.
  ObdiiStatus ImportStart(void* progress) override;
  ObdiiStatus ImportWorker(void* progress) override;
  bool ImportIsDone() override { return stream_.IsImportDone(); }
  ObdiiStatus ImportStop() override;
  // During a download: the downloaded frames so far times 100 ms.
  uint32_t GetFrameTimeOffset() const override;

  // The reading of the first record of the last valid frame with the address
  // and instance; 0 when it has none.
  double GetSensorData(uint16_t address, uint8_t instance) const;
  bool HasSensorData(uint16_t address, uint8_t instance) const;

  uint32_t GetReceivedByteCount() const { return receivedBytes_; }
  uint32_t GetImportedFrameCount() const { return importedFrames_; }

 private:
  void OnFrame();
  // Frame start, one value per sensor PID the frame carries, frame end.
  void ReportImportedFrame();
  // The host's progress callback; false when it cancels.
  bool ReportProgress(void* progress);

  ObdiiKsnStream stream_;
  uint32_t receivedBytes_ = 0;
  uint32_t importedFrames_ = 0;
};
