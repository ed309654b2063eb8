#pragma once
// A simulated ELM327-style adapter in front of the simulated vehicle: it
// reads AT commands and hexadecimal requests from its link, answers as the
// chip does (echo, headers, spaces, the ">" prompt, "SEARCHING...",
// "NO DATA", "BUS INIT: ...") and puts requests on the vehicle's bus. On a
// serial line it talks only at its own rate and takes the line's time for
// every byte; "ATBRD" changes the rate with the chip's handshake.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "simulator/SimVehicle.h"

// The far end the adapter talks through.
class SimElm327Link {
 public:
  virtual ~SimElm327Link() = default;
  // Waits up to timeoutMs for bytes; count is 0 when none came. False
  // when the link is gone.
  virtual bool Read(uint8_t* buffer, size_t size, size_t& count, int timeoutMs) = 0;
  virtual bool Write(const std::string& bytes) = 0;
  // The rate the host set on the serial line; 0 on a link without one.
  virtual uint32_t LineRate() = 0;
};

struct SimElm327Config {
  std::string identification = "ELM327 v1.4";
  uint32_t baudRate = 38400;     // the rate after power-on and "ATZ"
  int commandDelayMs = 1;        // the chip's time for one command
  int searchDelayMs = 100;       // a protocol search, before "SEARCHING..." ends
  int busInitDelayMs = 300;      // the K-line's slow initialisation
  int rateSwitchWaitMs = 500;    // "ATBRD": how long the new rate waits for the host
  bool lineFeeds = false;        // "ATL1" after power-on
  bool echoStuck = false;        // "ATE0" answers OK but the echo stays on (some clones)
};

class SimElm327 {
 public:
  SimElm327(SimVehicle& vehicle, const SimElm327Config& config = SimElm327Config());

  // Answers what arrives on the link until `stop` is set or the link is gone.
  void Serve(SimElm327Link& link, const std::atomic<bool>& stop);

  // Changes the chip's identification for the next "ATI" and "ATZ".
  void SetIdentification(const std::string& text);
  // Every complete command line received, without its carriage return.
  std::vector<std::string> Commands() const;
  uint32_t Rate() const { return rate_; }

 private:
  bool RateMatches(uint32_t lineRate) const;
  void Send(SimElm327Link& link, const std::string& text) const;
  void Execute(SimElm327Link& link, const std::string& line);
  bool AtCommand(SimElm327Link& link, const std::string& command, std::string& body);
  void SwitchRate(SimElm327Link& link, uint32_t divisor, const std::string& id);
  void Request(SimElm327Link& link, const std::string& hex);
  bool Connect(SimElm327Link& link);
  std::string FormatFrame(const SimFrame& frame) const;
  std::string Line(const std::string& text) const;
  std::string Description() const;
  void Reset();
  int64_t NowMs() const;
  uint32_t VehicleNumber() const;
  bool VersionAtLeast(int major, int minor) const;
  void Drain(int64_t nowMs);
  bool Search(SimElm327Link& link);

  SimVehicle& vehicle_;
  std::chrono::steady_clock::time_point start_;
  SimElm327Config config_;
  mutable std::mutex mutex_;
  std::string identification_;
  std::vector<std::string> commands_;
  std::atomic<uint32_t> rate_;

  bool echo_ = true;
  bool lineFeeds_ = false;
  bool headers_ = false;
  bool spaces_ = true;
  bool autoFormat_ = true;
  bool twoByteIds_ = false;
  uint32_t protocol_ = 0;  // the ELM327 number chosen; 0 searches
  bool automatic_ = true;  // a failed protocol falls back to the search
  bool connected_ = false;
  uint32_t actual_ = 0;    // the protocol the bus was found on
  uint32_t header_ = 0x7DF;
  uint8_t lineHeader_[3] = {0x68, 0x6A, 0xF1};
  int timeoutMs_ = 200;
};
