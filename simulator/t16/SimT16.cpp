/*
 * Turns a request frame into a message on the simulated vehicle's bus and packs what comes back
 * into fixed 14-byte frames. Handle checks address and sum, answers the battery command itself and
 * passes the rest to Vehicle, which finds the command's row, transmits and lets Collect gather the
 * answers. The public methods take the mutex; the private ones rely on Handle holding it and must
 * not lock it again. Virtual time only moves forward, in Vehicle before sending and in Collect
 * after the window.
 */
#include "simulator/t16/SimT16.h"

#include <algorithm>

#include "simulator/SimIsoTp.h"
#include "simulator/SimLineFraming.h"

namespace {

enum : uint8_t {
  kErrorNotImplemented = 0,
  kErrorSumCheck = 2,
  kErrorNoIso = 5,
  kErrorNoJ1850 = 7,
  kErrorNoKwp = 12,
  kErrorNoCan = 22,
};

// What each vehicle command does: the bus it needs, the response command,
// whether only the first answer is passed on, and the error code when the
// vehicle does not answer.
struct VehicleCommand {
  uint8_t command;
  int bus;  // 0 VPW, 1 PWM, 2 ISO 9141, 3 KWP, 4 CAN
  uint8_t response;
  bool firstOnly;
  bool initialise;
  uint8_t noAnswer;
};

// Commands that share a bus differ in whether they initialise the line and in firstOnly. Rows for
// buses 1 and 3 never reach the vehicle, but they give those commands their own no-answer code
// instead of "not implemented".
const VehicleCommand kCommands[] = {
    {0x01, 2, 0x81, false, true, kErrorNoIso},   {0x10, 2, 0x81, false, false, kErrorNoIso},
    {0x81, 2, 0x81, true, false, kErrorNoIso},   {0x02, 0, 0x82, false, false, kErrorNoJ1850},
    {0x49, 0, 0x82, false, false, kErrorNoJ1850}, {0x82, 0, 0x82, true, false, kErrorNoJ1850},
    {0x80, 1, 0x84, false, false, kErrorNoJ1850}, {0x84, 1, 0x84, true, false, kErrorNoJ1850},
    {0x85, 3, 0x81, false, true, kErrorNoKwp},   {0x87, 3, 0x81, false, true, kErrorNoKwp},
    {0x88, 3, 0x81, false, false, kErrorNoKwp},  {0x89, 3, 0x81, true, false, kErrorNoKwp},
    {0xA0, 4, 0x88, false, false, kErrorNoCan},
};

bool OnBus(int bus, SimBus vehicle) {
  switch (bus) {
    case 0:
      return vehicle == SimBus::J1850Vpw;
    case 2:
      return vehicle == SimBus::Iso9141;
    case 4:
      return vehicle == SimBus::Can11Bit500;
    default:
      return false;  // the simulated vehicle has no J1850 PWM or KWP bus
  }
}

}  // namespace

// Both ends are included, so last must be a valid index. Callers start at 1, which leaves the
// address byte out of the sum.
uint8_t SimT16SumCheck(const uint8_t* bytes, size_t first, size_t last) {
  uint32_t sum = 0;
  for (size_t i = first; i <= last; ++i) sum += bytes[i];
  return uint8_t(sum);
}

SimT16::SimT16(SimVehicle& vehicle, const SimT16Config& config) : vehicle_(vehicle), config_(config) {}

// Replaces any count still pending. Short frames and frames for another address do not use it up.
void SimT16::FailSumChecks(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  sumCheckFailures_ = count;
}

void SimT16::SetBatteryByte(uint8_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  config_.batteryByte = value;
}

void SimT16::SetAddress(uint8_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  config_.address = value;
}

std::vector<SimT16::Frame> SimT16::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void SimT16::ClearRequests() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

// Data fills bytes 2 to 12 and anything past 11 bytes is dropped; unused bytes stay zero. The sum
// covers bytes 1 to 12: a battery answer of 0x83 with 0x3C ends in 0xBF.
SimT16::Frame SimT16::Response(uint8_t command, const uint8_t* data, size_t count) const {
  Frame frame(14, 0);
  frame[0] = config_.address;
  frame[1] = command;
  std::copy(data, data + std::min<size_t>(count, 11), frame.begin() + 2);
  frame[13] = SimT16SumCheck(frame.data(), 1, 12);
  return frame;
}

SimT16::Frame SimT16::Error(uint8_t code) const {
  const uint8_t data[3] = {config_.version, code, config_.capabilities};
  return Response(0x80, data, sizeof data);
}

std::vector<SimT16::Frame> SimT16::Handle(const Frame& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded before any check, so rejected and unanswered frames show up in Requests too.
  requests_.push_back(request);
  if (request.size() < 15 || request[0] != config_.address) return {};
  if (sumCheckFailures_ > 0 || request[14] != SimT16SumCheck(request.data(), 1, 13)) {
    if (sumCheckFailures_ > 0) --sumCheckFailures_;
    return {Error(kErrorSumCheck)};
  }
  const uint8_t command = request[1];
  if (command == 0x83) return {Response(0x83, &config_.batteryByte, 1)};
  // The count byte is limited to the 11 data bytes between it and the sum at byte 14, so Vehicle
  // never reads past them.
  const size_t count = std::min<size_t>(request[2], 11);
  return Vehicle(command, request.data() + 3, count);
}

std::vector<SimT16::Frame> SimT16::Vehicle(uint8_t command, const uint8_t* data, size_t count) {
  const VehicleCommand* row = nullptr;
  for (const VehicleCommand& candidate : kCommands) {
    if (candidate.command == command) row = &candidate;
  }
  if (!row) return {Error(kErrorNotImplemented)};
  // Starts one millisecond past a full window, even if the bus turns out to be wrong. With the
  // default 200 ms, the first request is sent at 201 and its window ends at 401.
  nowMs_ += config_.collectMs + 1;
  if (!OnBus(row->bus, vehicle_.Bus()) || count < 1) return {Error(row->noAnswer)};
  SimFrame frame;
  frame.timeMs = nowMs_;
  if (row->bus == 4) {
    // One CAN frame: its length byte and data, to the functional identifier.
    const size_t length = std::min<size_t>(data[0], std::min<size_t>(count - 1, 7));
    frame = SimIsoTpSingleFrame(SIM_CAN_FUNCTIONAL_ID, std::vector<uint8_t>(data + 1, data + 1 + length), nowMs_);
  } else {
    // The first three bytes are the header, and at least one data byte must follow.
    if (count < 4) return {Error(row->noAnswer)};
    // Commands marked initialise do this every time, the others only when the line is no longer
    // awake.
    if (row->initialise || !vehicle_.IsKLineAwake(nowMs_)) vehicle_.InitializeKLine(nowMs_);
    frame.bytes = SimLineFrame(vehicle_.Bus(), data, std::vector<uint8_t>(data + 3, data + count));
  }
  vehicle_.Transmit(frame, nowMs_);
  std::vector<Frame> answers = Collect(row->response, row->firstOnly);
  if (answers.empty()) return {Error(row->noAnswer)};
  return answers;
}

// The vehicle's answers within the window: on CAN the identifier (4 bytes)
// and the frame's data after its length byte; on the other buses header
// and data without the check byte.
std::vector<SimT16::Frame> SimT16::Collect(uint8_t responseCommand, bool firstOnly) {
  std::vector<Frame> answers;
  const int64_t end = nowMs_ + config_.collectMs;
  SimFrame frame;
  while (vehicle_.Receive(end, frame)) {
    // Later answers are still taken from the vehicle and discarded; leaving the loop would keep
    // them for the next request to pick up.
    if (firstOnly && !answers.empty()) continue;
    std::vector<uint8_t> data;
    if (SimIsCan(vehicle_.Bus())) {
      // A high nibble of 1 marks the first frame of a multi-frame ISO-TP answer, whose sender
      // waits for flow control before it goes on. The request identifier is the response one less
      // 8, so 0x7E8 is answered on 0x7E0.
      if (!frame.bytes.empty() && (frame.bytes[0] & 0xF0) == 0x10) {
        vehicle_.Transmit(SimIsoTpFlowControl(frame.id - 8, SIM_FC_CONTINUE, 0, 0, frame.timeMs), frame.timeMs);
      }
      // The identifier goes high byte first: 0x7E8 becomes 00 00 07 E8.
      data = {uint8_t(frame.id >> 24), uint8_t(frame.id >> 16), uint8_t(frame.id >> 8), uint8_t(frame.id)};
      if (frame.bytes.size() > 1) data.insert(data.end(), frame.bytes.begin() + 1, frame.bytes.end());
    } else if (!frame.bytes.empty()) {
      data.assign(frame.bytes.begin(), frame.bytes.end() - 1);
    }
    answers.push_back(Response(responseCommand, data.data(), data.size()));
  }
  // Time moves to the end of the window even when the answers came early.
  nowMs_ = end;
  return answers;
}
