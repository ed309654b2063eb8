#pragma once
// A reader's data port wired to a simulated module in the same thread, on a
// virtual clock: it records every line setting (rate and parity) asked of
// it, as a serial port would take them.
#include <cstdint>
#include <vector>

#include "tests/engine/interfaces/SimDevicePort.h"

class AuxInputTestPort : public SimDevicePort {
 public:
  explicit AuxInputTestPort(SimSerialDevice& device) : SimDevicePort(device) {}

  bool SetCommParameters(uint32_t baudRate, uint32_t dataBits, ObdiiSerialParity parity, uint32_t stopBits,
                         bool flag) override {
    parities_.push_back(parity);
    return SimDevicePort::SetCommParameters(baudRate, dataBits, parity, stopBits, flag);
  }

  // Every parity set, in order, beside Rates().
  const std::vector<ObdiiSerialParity>& Parities() const { return parities_; }

 private:
  std::vector<ObdiiSerialParity> parities_;
};
