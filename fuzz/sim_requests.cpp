// The simulated vehicle's request parsing: the input picks a bus and then
// acts as the tester, putting frames on the bus (CAN frames to the
// functional or an ECU's identifier, J1850 and K-line messages with or
// without a correct check byte), waking the K-line, letting time pass and
// asking an ECU directly. Whatever the ECUs put on the bus is well formed.
#include <algorithm>

#include "FuzzCommon.h"
#include "simulator/SimLineFraming.h"
#include "simulator/SimVehicle.h"

namespace {

const SimBus kBuses[] = {SimBus::Can11Bit500, SimBus::J1850Vpw, SimBus::Iso9141};

void CheckAnswer(SimBus bus, const SimFrame& frame) {
  if (SimIsCan(bus)) {
    FUZZ_CHECK(frame.bytes.size() == 8);
    return;
  }
  // Header, at least the service byte, check byte.
  FUZZ_CHECK(frame.bytes.size() >= 5);
  FUZZ_CHECK(SimLineCheck(bus, frame.bytes.data(), frame.bytes.size() - 1) == frame.bytes.back());
  SimLineRequest request;
  FUZZ_CHECK(!SimParseLineRequest(bus, frame.bytes, request));
}

void Drain(SimVehicle& vehicle, int64_t nowMs) {
  SimFrame frame;
  while (vehicle.Receive(nowMs, frame)) {
    FUZZ_CHECK(frame.timeMs <= nowMs);
    CheckAnswer(vehicle.Bus(), frame);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  SimVehicleConfig config;
  config.bus = kBuses[input.Byte() % 3];
  SimVehicle vehicle(config);
  int64_t now = 0;
  vehicle.InitializeKLine(now);
  while (input.Remaining() > 0) {
    const uint8_t op = input.Byte();
    now += (op >> 4) * 20;
    switch (op & 3) {
      case 0: {
        SimFrame frame;
        frame.bytes = input.Bytes(input.Byte() % 16);
        frame.timeMs = now;
        if (SimIsCan(config.bus)) {
          static const uint32_t kIds[] = {SIM_CAN_FUNCTIONAL_ID, 0x7E0, 0x7E1};
          const uint8_t pick = (op >> 2) & 3;
          frame.id = pick < 3 ? kIds[pick] : input.Uint16() & 0x7FF;
        } else if (op & 4) {
          frame.bytes.push_back(SimLineCheck(config.bus, frame.bytes.data(), frame.bytes.size()));
        }
        vehicle.Transmit(frame, now);
        break;
      }
      case 1:
        vehicle.InitializeKLine(now);
        break;
      case 2:
        now += input.Uint16();
        Drain(vehicle, now);
        break;
      case 3: {
        SimEcu& ecu = vehicle.Ecu(input.Byte() % vehicle.EcuCount());
        const std::vector<uint8_t> request = input.Bytes(input.Byte() % 64);
        if (request.empty()) break;
        for (const std::vector<uint8_t>& answer : ecu.Handle(request, op & 4, now)) FUZZ_CHECK(!answer.empty());
        break;
      }
    }
  }
  // Everything still to come, up to the sender's give-up on a missing flow control.
  for (int i = 0; i < 10000; ++i) {
    const int64_t next = vehicle.NextFrameMs();
    if (next < 0) break;
    now = std::max(now, next);
    Drain(vehicle, now);
  }
  return 0;
}
