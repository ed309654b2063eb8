#pragma once
// The simulated pass-thru device: the simulated vehicle, the channels the
// application connected, and the device's clock. Bus time is the number of
// milliseconds since the device opened on a monotonic clock; the vehicle
// runs on it, so answers come when their delays say, in real time.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include "j2534/J2534.h"
#include "simulator/SimVehicle.h"
#include "simulator/passthru/SimPassThruChannel.h"
#include "simulator/passthru/SimPassThruConfig.h"

class SimPassThruDevice : public SimPassThruWire {
 public:
  explicit SimPassThruDevice(const SimPassThruConfig& config);

  int64_t NowMs() const;
  const SimPassThruConfig& Config() const { return config_; }

  long Connect(unsigned long protocolId, unsigned long flags, unsigned long baudRate, unsigned long& channelId);
  long Disconnect(unsigned long channelId);
  // Null for an id that names no connected channel.
  SimPassThruChannel* Channel(unsigned long channelId);

  // Runs the bus up to `nowMs`: periodic messages, ECU answers, flow control.
  void Pump(int64_t nowMs);
  // When something happens next without the application; -1 for never.
  int64_t NextEventMs() const;

  long FiveBaudInit(SimPassThruChannel& channel, const SBYTE_ARRAY* input, SBYTE_ARRAY* output);
  // The time the 5-baud initialisation of a K-line channel takes on the
  // line (ISO 9141-2): the address byte at 5 baud, then the ECUs' answer
  // (sync byte, key bytes and the inverted bytes after their minimum gaps,
  // the tester's own gap W4 from the channel) or, when no ECU answers, the
  // tester's wait W1 for the sync byte. 0 for other channels.
  // 0 too for arguments the initialisation refuses.
  int64_t FiveBaudInitMs(const SimPassThruChannel& channel, const SBYTE_ARRAY* input, const SBYTE_ARRAY* output) const;
  long FastInit(SimPassThruChannel& channel, const PASSTHRU_MSG* input, PASSTHRU_MSG* output);

  // The vehicle's battery voltage with the engine running.
  static const unsigned long kBatteryMillivolts = 13600;

  void Send(const SimPassThruChannel& from, const SimPassThruFrame& frame) override;

 private:
  // Whether a channel's protocol and baud rate are the vehicle's.
  bool Hears(const SimPassThruChannel& channel) const;
  void Drain(int64_t nowMs);
  void Dispatch(const SimFrame& frame);
  bool KLineAnswers(const SimPassThruChannel& channel);
  bool KLineWouldAnswer(const SimPassThruChannel& channel) const;
  // Starts the drive at `nowMs` once the configuration's start file exists.
  void WatchStartFile(int64_t nowMs);

  SimPassThruConfig config_;
  SimVehicle vehicle_;
  bool startFileSeen_ = false;
  std::chrono::steady_clock::time_point start_;
  std::map<unsigned long, std::unique_ptr<SimPassThruChannel>> channels_;
  unsigned long nextChannelId_;
};
