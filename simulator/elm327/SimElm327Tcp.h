#pragma once
// The simulated adapter behind a TCP port on 127.0.0.1, as a Wi-Fi adapter
// is reached: one host at a time, served in a thread of its own.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <string>
#include <thread>

#include "simulator/elm327/SimElm327.h"

class SimElm327Tcp {
 public:
  SimElm327Tcp(SimVehicle& vehicle, const SimElm327Config& config = SimElm327Config());
  ~SimElm327Tcp();
  SimElm327Tcp(const SimElm327Tcp&) = delete;
  SimElm327Tcp& operator=(const SimElm327Tcp&) = delete;

  bool IsOpen() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  // "tcp://127.0.0.1:port"
  std::string Endpoint() const;
  SimElm327& Adapter() { return adapter_; }
  // The adapter closes the host's connection, as a Wi-Fi adapter that drops
  // its link does, and waits for the next one; returns once it is closed.
  // Called while a host is connected.
  void DropConnection();
  // How many connections the adapter has accepted.
  int Connections() const { return connections_; }

 private:
  class Link;
  void Run();

  int listener_;
  uint16_t port_;
  SimElm327 adapter_;
  std::atomic<bool> stop_;
  std::atomic<bool> drop_;
  std::mutex dropLock_;
  std::condition_variable dropped_;
  std::atomic<int> connections_;
  std::thread thread_;
};
