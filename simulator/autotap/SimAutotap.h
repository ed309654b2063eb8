#pragma once
// A simulated Autotap (VIA LDV) adapter in front of the simulated vehicle. It
// speaks LDV frames (start byte $01, command length and bytes, data length
// and bytes, additive checksum) at its own rate only, answers identity and
// configuration commands, detects the vehicle's protocol for a while after
// each reboot (and answers nothing meanwhile), changes its rate on a divisor
// command once the answer is out, and passes requests to the vehicle and
// every CAN frame of the vehicle back as one LDV frame.
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/SimSerialDevice.h"
#include "simulator/SimVehicle.h"

struct SimAutotapConfig {
  uint32_t baudRate = 57600;   // the rate after power-on
  uint8_t firmwareMajor = 3;
  uint16_t firmwareMinor = 2;
  int64_t autodetectMs = 4000;  // protocol detection after a reboot
  bool keepsSilent = false;     // answers nothing at all
};

class SimAutotap : public SimSerialDevice {
 public:
  explicit SimAutotap(SimVehicle& vehicle, const SimAutotapConfig& config = SimAutotapConfig());

  void Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) override;

  uint32_t Rate() const { return rate_; }
  // The command parts of every valid frame received, in order.
  const std::vector<std::vector<uint8_t>>& Commands() const { return commands_; }
  // The data parts of the vehicle requests (commands 40 and 41).
  const std::vector<std::vector<uint8_t>>& Requests() const { return requests_; }
  bool PciRemoval() const { return pciRemoval_; }
  uint8_t RebootMode() const { return rebootMode_; }

  // The frame as the adapter sends it: start byte, parts and checksum.
  static std::vector<uint8_t> Frame(const std::vector<uint8_t>& command, const std::vector<uint8_t>& data);

 protected:
  void Poll(int64_t nowMs) override;

 private:
  void Execute(const std::vector<uint8_t>& command, const std::vector<uint8_t>& data, int64_t nowMs);
  void Answer(const std::vector<uint8_t>& command, int64_t nowMs);
  void ToVehicle(const std::vector<uint8_t>& data, int64_t nowMs);
  uint8_t ProtocolCode() const;

  SimVehicle& vehicle_;
  SimAutotapConfig config_;
  uint32_t rate_;
  std::vector<uint8_t> pending_;  // bytes of a frame not yet complete
  int64_t detectedAtMs_ = 0;      // when the protocol detection ends
  bool pciRemoval_ = true;
  uint8_t rebootMode_ = 0;
  std::vector<std::vector<uint8_t>> commands_;
  std::vector<std::vector<uint8_t>> requests_;
};
