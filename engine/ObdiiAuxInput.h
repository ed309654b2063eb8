#pragma once
// The base of every auxiliary-input reader: a sensor module (wideband O2
// controller, data-acquisition module) on a data port of its own beside the
// vehicle interface. A reader owns its port, decodes the module's stream
// whenever the engine's worker step polls it, and keeps the latest values
// with the local time of the frame they came from. The readers themselves
// live in engine/auxinputs; the engine knows them only through this base.
#include <cstdint>
#include <vector>

#include "engine/ObdiiStatus.h"

class ObdiiContext;
class ObdiiDataPort;

typedef uint32_t ObdiiAuxInputType;

enum : ObdiiAuxInputType {
  OBDII_AUX_INPUT_LM1 = 1,
  OBDII_AUX_INPUT_AEM = 2,
  OBDII_AUX_INPUT_TECHEDGE = 3,
  OBDII_AUX_INPUT_KSN = 4,
  OBDII_AUX_INPUT_ZEITRONIX = 5,
};

class ObdiiAuxInput {
 public:
  // Takes ownership of the port.
  ObdiiAuxInput(ObdiiContext* context, ObdiiDataPort* port);
  virtual ~ObdiiAuxInput();
  ObdiiAuxInput(const ObdiiAuxInput&) = delete;
  ObdiiAuxInput& operator=(const ObdiiAuxInput&) = delete;

  virtual ObdiiAuxInputType GetAuxInputType() const = 0;
  // Reads and decodes what the port holds; a reader never fails here.
  virtual ObdiiStatus Worker() = 0;
  // Each drops what the port holds, so that values come from the session.
  virtual ObdiiStatus OnLoggingStarted();
  virtual ObdiiStatus OnLoggingPaused();
  virtual ObdiiStatus OnLoggingResumed();
  virtual ObdiiStatus OnLoggingStopped();
  // Data import from a logger: 13 ("Not implemented.") for every kind that
  // cannot import; such a kind is always done.
  virtual ObdiiStatus ImportStart(void* progress);
  virtual ObdiiStatus ImportWorker(void* progress);
  virtual bool ImportIsDone();
  virtual ObdiiStatus ImportStop();

  // Milliseconds from the start of the running scan to the last decoded
  // frame; 0 without a running scan, before its start time is set, or when
  // the last frame is not later than that start.
  virtual uint32_t GetFrameTimeOffset() const;

  ObdiiContext* GetContext() const { return context_; }
  ObdiiDataPort* GetDataPort() const { return port_; }
  // Local time of the last decoded frame; 0 until the first.
  int64_t GetFrameTime() const { return frameTime_; }

 protected:
  void SetFrameTimeToNow();

  // Quiet-window reading: one block, and when it brings bytes, further
  // blocks until no byte has come for 10 ms. A module that never pauses
  // cannot hold the worker: the burst ends after kMaxBurstBytes bytes or
  // kMaxBurstMs milliseconds. Empty when the first read brings nothing.
  std::vector<uint8_t> ReadBurst(uint32_t blockSize);
  // One traced read of up to blockSize bytes, appended to `bytes`; the
  // number of bytes that came.
  uint32_t ReadBlock(uint32_t blockSize, std::vector<uint8_t>& bytes);

  static const uint32_t kQuietWindowMs = 10;
  static const uint32_t kMaxBurstBytes = 4096;
  static const uint32_t kMaxBurstMs = 200;

 private:
  ObdiiContext* context_;
  ObdiiDataPort* port_;
  int64_t frameTime_ = 0;
};
