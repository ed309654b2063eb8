#pragma once
// One channel of a data-acquisition module read through the connected J2534
// device with a vendor ioctl each time the PID is scanned: a Kiltrax
// temperature module channel (1-6) as its raw count or as a type K
// thermocouple temperature, or an Ulvoz pod channel (1-4) as volts. Every
// scan that the device answers delivers a value; there is no reader object
// behind these PIDs.
#include <cstdint>

#include "engine/ObdiiPid.h"

class ObdiiPidList;

enum ObdiiJ2534ChannelKind : uint32_t {
  OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE = 1,
  OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE = 2,
  OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE = 3,
};

inline constexpr int32_t OBDII_PARAMETER_TYPE_J2534_CHANNEL = 10002;

class ObdiiPidJ2534Channel : public ObdiiPid {
 public:
  // The Kiltrax readings block: its room, and the count an ioctl hands back.
  static const uint32_t kKiltraxReadings = 32;

  // A kind outside 1-3 leaves the PID with only its priority set.
  ObdiiPidJ2534Channel(ObdiiContext* context, uint32_t channel, uint32_t kind);

  int32_t GetParameterType() override { return OBDII_PARAMETER_TYPE_J2534_CHANNEL; }
  // True while the open interface is a J2534 device that answers for the
  // channel (the module is there and reads).
  bool IsSupported() override;
  // Reads the channel: 101 without an interface, 106 when it is not J2534,
  // 803 when the ioctl fails or hands back a count outside its block, 410
  // for an unknown kind.
  ObdiiStatus DefaultPreScan() override;
  ObdiiStatus DefaultPostScan() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus DefaultPrimaryValidate() override { return OBDII_STATUS_SUCCESS; }
  ObdiiStatus DefaultScaleValue() override;
  // 802 for a freeze-frame scan.
  ObdiiStatus ScanValue() override;

  uint32_t GetKind() const { return kind_; }
  double GetStoredRawValue() const { return rawValue_; }
  int64_t GetReadTime() const { return readTime_; }

  // The ioctl id of a channel; 0 for a channel the module does not have.
  static unsigned long KiltraxIoctlId(uint32_t channel);
  static unsigned long UlvozIoctlId(uint32_t channel);

 private:
  // The channel's reading, without storing it; the statuses of DefaultPreScan.
  ObdiiStatus ReadChannel(double& reading);

  uint32_t channel_;
  uint32_t kind_;
  double rawValue_ = 0.0;
  int64_t readTime_ = 0;
};

// Kiltrax: channels 1-6, each its voltage then its temperature PID.
void ObdiiAddKiltraxChannelPids(ObdiiContext* context, ObdiiPidList& list);
// Ulvoz: the voltage PIDs of channels 1-4.
void ObdiiAddUlvozChannelPids(ObdiiContext* context, ObdiiPidList& list);
