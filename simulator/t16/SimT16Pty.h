#pragma once
// The simulated T16 on a pseudo-terminal: the host opens the slave side as
// its serial port; the interface reads 15-byte request frames on the master
// side in a thread of its own and writes its response frames back. A frame
// left incomplete for kFrameGapMs is dropped.
#include <atomic>
#include <string>
#include <thread>

#include "simulator/t16/SimT16.h"

class SimT16Pty {
 public:
  explicit SimT16Pty(SimVehicle& vehicle, const SimT16Config& config = SimT16Config());
  ~SimT16Pty();
  SimT16Pty(const SimT16Pty&) = delete;
  SimT16Pty& operator=(const SimT16Pty&) = delete;

  bool IsOpen() const { return !slavePath_.empty(); }
  const std::string& SlavePath() const { return slavePath_; }
  SimT16& Interface() { return interface_; }

  static const int kFrameGapMs = 100;

 private:
  void Serve();
  void Write(const SimT16::Frame& frame) const;

  int master_;
  int slave_;  // held open so that the line stays up between the host's opens
  std::string slavePath_;
  SimT16 interface_;
  std::atomic<bool> stop_;
  std::thread thread_;
};
