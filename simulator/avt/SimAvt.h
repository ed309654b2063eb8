#pragma once
// A simulated AVT838 or AVT841 adapter in front of a simulated J1850 VPW
// vehicle, at its own rate only. It speaks AVT packets (header byte: type in
// the high nibble, count of following bytes in the low one), answers the
// operating-mode, restart and acknowledgement commands, puts vehicle
// messages (packet type 0) on the bus and passes every bus message back as
// a type-0 packet with a good status byte.
#include <cstdint>
#include <vector>

#include "simulator/SimSerialDevice.h"
#include "simulator/SimVehicle.h"

struct SimAvtConfig {
  int model = 838;
  uint32_t baudRate = 19200;
  uint8_t operatingMode = 0x02;  // what "request the operating mode" reports before a switch
};

class SimAvt : public SimSerialDevice {
 public:
  explicit SimAvt(SimVehicle& vehicle, const SimAvtConfig& config = SimAvtConfig());

  void Write(const uint8_t* bytes, size_t count, uint32_t lineRate, int64_t nowMs) override;

  // Every complete packet received, header included.
  const std::vector<std::vector<uint8_t>>& Packets() const { return packets_; }
  bool Acknowledgements() const { return acknowledgements_; }

 protected:
  void Poll(int64_t nowMs) override;

 private:
  void Execute(const std::vector<uint8_t>& packet, int64_t nowMs);

  SimVehicle& vehicle_;
  SimAvtConfig config_;
  uint8_t mode_;
  bool acknowledgements_ = true;
  std::vector<uint8_t> pending_;
  std::vector<std::vector<uint8_t>> packets_;
};
