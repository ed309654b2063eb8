#pragma once
// The simulated adapter on a pseudo-terminal: the host opens the slave side
// as its serial port, the adapter answers on the master side in a thread of
// its own, at the rate the host sets on the line.
#include <atomic>
#include <string>
#include <thread>

#include "simulator/elm327/SimElm327.h"

class SimElm327Pty {
 public:
  SimElm327Pty(SimVehicle& vehicle, const SimElm327Config& config = SimElm327Config());
  ~SimElm327Pty();
  SimElm327Pty(const SimElm327Pty&) = delete;
  SimElm327Pty& operator=(const SimElm327Pty&) = delete;

  bool IsOpen() const { return !slavePath_.empty(); }
  const std::string& SlavePath() const { return slavePath_; }
  SimElm327& Adapter() { return adapter_; }
  // The adapter goes away as an unplugged one does: its side of the line
  // closes, and the host's reads see the hang-up.
  void HangUp();

 private:
  class Link;

  int master_;
  int slave_;  // held open so that the line stays up between the host's opens
  std::string slavePath_;
  SimElm327 adapter_;
  std::atomic<bool> stop_;
  std::thread thread_;
};
