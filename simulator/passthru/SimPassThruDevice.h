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

  SimPassThruConfig config_;
  SimVehicle vehicle_;
  std::chrono::steady_clock::time_point start_;
  std::map<unsigned long, std::unique_ptr<SimPassThruChannel>> channels_;
  unsigned long nextChannelId_;
};
