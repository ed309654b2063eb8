#pragma once
// A HID system for the tests: listed devices, what opening each gives, the
// input reports waiting to be read and every output report written. The
// state is shared, so the test still sees it once a port owns the backend.
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ports/ObdiiHidBackend.h"

struct FakeHidDevice {
  ObdiiHidDevice listed;
  // What the opened device says of itself.
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  ObdiiHidReportLengths lengths;
  bool opens = true;
};

struct FakeHidState {
  std::vector<FakeHidDevice> devices;
  std::deque<std::vector<uint8_t>> input;  // as the system hands them over
  std::vector<std::vector<uint8_t>> written;
  std::vector<YString> opened;              // every Open, in order
  int closes = 0;
  bool failWrites = false;
  // Called after each write with the report; may queue input.
  std::function<void(const std::vector<uint8_t>&, FakeHidState&)> onWrite;

  // A T21 whose reports are 65 bytes with the id, unnumbered.
  static FakeHidDevice T21(const char* name = "hidraw3", uint32_t length = 65) {
    FakeHidDevice device;
    device.listed.name = name;
    device.listed.vendorId = device.vendorId = 0x1808;
    device.listed.productId = device.productId = 0x5555;
    device.lengths.input = device.lengths.output = length;
    return device;
  }
};

class FakeHidBackend : public ObdiiHidBackend {
 public:
  explicit FakeHidBackend(std::shared_ptr<FakeHidState> state) : state_(std::move(state)) {}

  std::vector<ObdiiHidDevice> ListDevices() override {
    std::vector<ObdiiHidDevice> devices;
    for (const FakeHidDevice& device : state_->devices) devices.push_back(device.listed);
    return devices;
  }

  bool Open(const YString& name, uint16_t& vendorId, uint16_t& productId, ObdiiHidReportLengths& lengths) override {
    state_->opened.push_back(name);
    for (const FakeHidDevice& device : state_->devices) {
      if (strcmp(device.listed.name.c_str(), name.c_str()) != 0 || !device.opens) continue;
      vendorId = device.vendorId;
      productId = device.productId;
      lengths = device.lengths;
      return true;
    }
    return false;
  }

  void Close() override { ++state_->closes; }

  // As hidraw: a report longer than the buffer is cut to it.
  int32_t ReadReport(uint8_t* buffer, uint32_t size) override {
    if (state_->input.empty()) return 0;
    const std::vector<uint8_t> report = state_->input.front();
    state_->input.pop_front();
    const uint32_t count = report.size() < size ? uint32_t(report.size()) : size;
    memcpy(buffer, report.data(), count);
    return int32_t(count);
  }

  int32_t WriteReport(const uint8_t* report, uint32_t size, uint32_t) override {
    if (state_->failWrites) return -1;
    state_->written.emplace_back(report, report + size);
    if (state_->onWrite) state_->onWrite(state_->written.back(), *state_);
    return int32_t(size);
  }

 private:
  std::shared_ptr<FakeHidState> state_;
};
