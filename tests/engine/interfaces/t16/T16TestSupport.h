#pragma once
// The T16 driver's test seams: a driver whose search finds a simulated T16
// on a pseudo-terminal (as "ttyS0") or a simulated T21 behind a fake HID
// system, a simulated T21 that answers the fake's reports, and a byte port
// whose bytes arrive when the test says.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObdiiDataPort.h"
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"
#include "engine/ports/ObdiiDataPortT21UsbHid.h"
#include "foundation/YTime.h"
#include "simulator/t16/SimT16.h"
#include "tests/engine/ports/FakeHidBackend.h"
#include "tests/engine/ports/PseudoTerminal.h"

// The T21: each output report (id, then the 16-byte request) goes to the
// simulated T16; each response frame comes back as one 64-byte input
// report, without its id as hidraw hands it over.
inline std::shared_ptr<FakeHidState> SimulatedT21(SimT16& t16) {
  auto state = std::make_shared<FakeHidState>();
  state->devices = {FakeHidState::T21()};
  state->onWrite = [&t16](const std::vector<uint8_t>& report, FakeHidState& self) {
    const std::vector<uint8_t> request(report.begin() + 1, report.begin() + 17);
    for (std::vector<uint8_t> frame : t16.Handle(request)) {
      frame.resize(64, 0);
      self.input.push_back(frame);
    }
  };
  return state;
}

class SeamT16 : public ObdiiInterfaceT16 {
 public:
  explicit SeamT16(std::string slavePath = "", std::shared_ptr<FakeHidState> usb = nullptr)
      : ObdiiInterfaceT16("T16"), slavePath_(std::move(slavePath)), usb_(std::move(usb)) {}

  std::vector<std::string> opened;

 protected:
  ObdiiDataPort* OpenUsbPort() override {
    opened.push_back("USB");
    if (!usb_) return nullptr;
    return ObdiiOpenT21UsbHidDataPort(std::make_unique<FakeHidBackend>(usb_));
  }
  YArrayString ListSerialPorts() override {
    YArrayString ports;
    if (!slavePath_.empty()) ports.Add("ttyS0");
    return ports;
  }
  ObdiiDataPort* OpenSerialPort(const char* name) override {
    opened.push_back(name);
    auto* port = new PseudoTerminalPort(slavePath_);
    if (port->Open(name)) return port;
    delete port;
    return nullptr;
  }

 private:
  std::string slavePath_;
  std::shared_ptr<FakeHidState> usb_;
};

// A byte port (of a kind the driver reads 14-byte frames from) whose
// answers are scripted per request and arrive at the virtual time given.
class ScriptedT16Port : public ObdiiDataPort {
 public:
  struct Arrival {
    int64_t atMs;
    std::vector<uint8_t> bytes;
  };
  std::function<std::vector<Arrival>(const std::vector<uint8_t>&)> answer;
  std::vector<std::vector<uint8_t>> writes;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_UDP; }
  YString GetPortName() const override { return "FAKE"; }
  YString GetPortIdentifier() const override { return "fake"; }
  bool ReadByte(uint8_t&) override { return false; }
  bool WriteByte(uint8_t) override { return false; }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    count = 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count < size && !pending_.empty() && pending_.front().atMs <= YTimeGetMonotonicMs()) {
      Arrival& next = pending_.front();
      bytes[count++] = next.bytes.front();
      next.bytes.erase(next.bytes.begin());
      if (next.bytes.empty()) pending_.pop_front();
    }
    return count > 0;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    writes.emplace_back(bytes, bytes + size);
    if (answer) {
      for (Arrival arrival : answer(writes.back())) {
        arrival.atMs += YTimeGetMonotonicMs();
        if (!arrival.bytes.empty()) pending_.push_back(arrival);
      }
    }
    return true;
  }
  bool Purge() override { return true; }

 private:
  std::deque<Arrival> pending_;
};

// A response frame with a correct sum check.
inline std::vector<uint8_t> T16ResponseFrame(uint8_t command, std::vector<uint8_t> data, uint8_t destination = 0x22) {
  std::vector<uint8_t> frame(14, 0);
  frame[0] = destination;
  frame[1] = command;
  for (size_t i = 0; i < data.size() && i < 11; ++i) frame[2 + i] = data[i];
  frame[13] = SimT16SumCheck(frame.data(), 1, 12);
  return frame;
}
