// Joining ISO 15765 frames into messages: the cost of one frame must not grow
// with the traffic that came before it, whatever that traffic is.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"

namespace {

// Measures ObdiiCanFrameHelper on lists of frames that are decoded before the timing starts. Three
// kinds of traffic go through RunFrames: continuations without a start, starts without a
// continuation, and messages that complete; the receiver counts what comes out. The rate is per
// frame, so with a steady cost per frame it stays level as the list grows.
class CountingReceiver : public ObdiiMessageReceiver {
 public:
  ObdiiProtocol GetProtocol() override { return 0x41010015; }
  void OnMessageReceived(const ObdiiMessage&) override { ++messages; }

  uint64_t messages = 0;
};

// Puts the identifier's four bytes, highest first, before the PCI and payload: 0x18DAF110 becomes
// 18 DA F1 10.
OBDII_CAN_FRAME Frame29(uint32_t id, std::vector<uint8_t> pciAndPayload) {
  std::vector<uint8_t> line = {uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)};
  line.insert(line.end(), pciAndPayload.begin(), pciAndPayload.end());
  OBDII_CAN_FRAME frame;
  ObdiiCanFrameHelper::DecodeCanFrame(line.data(), uint32_t(line.size()), 4, frame);
  return frame;
}

// Frames of the given kind, each from another sender.
std::vector<OBDII_CAN_FRAME> DistinctSenders(int64_t count, std::vector<uint8_t> pciAndPayload) {
  std::vector<OBDII_CAN_FRAME> frames;
  for (int64_t i = 0; i < count; ++i) frames.push_back(Frame29(0x18000000u + uint32_t(i), pciAndPayload));
  return frames;
}

void RunFrames(benchmark::State& state, const std::vector<OBDII_CAN_FRAME>& frames) {
  for (auto _ : state) {
    // A new helper for each iteration, so that no half-joined message carries over.
    ObdiiCanFrameHelper helper;
    CountingReceiver receiver;
    for (const OBDII_CAN_FRAME& frame : frames) helper.ProcessCanFrame(frame, receiver);
    benchmark::DoNotOptimize(receiver.messages);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(frames.size()));
}

// PCI 0x21 is a consecutive frame with sequence number 1, here with no first frame before it.
void StrayConsecutiveFrames(benchmark::State& state) {
  RunFrames(state, DistinctSenders(state.range(0), {0x21, 1, 2, 3, 4, 5, 6, 7}));
}
BENCHMARK(StrayConsecutiveFrames)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// PCI 0x10, 20 announces 20 bytes and the frame brings 6, so each sender still owes 14.
void UnfinishedFirstFrames(benchmark::State& state) {
  RunFrames(state, DistinctSenders(state.range(0), {0x10, 20, 1, 2, 3, 4, 5, 6}));
}
BENCHMARK(UnfinishedFirstFrames)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Whole three-frame messages from one ECU, one after the other.
void CompleteMessages(benchmark::State& state) {
  // 6 + 7 + 7 bytes make the announced 20. An argument of 2000 means 6000 frames.
  std::vector<OBDII_CAN_FRAME> frames;
  for (int64_t i = 0; i < state.range(0); ++i) {
    frames.push_back(Frame29(0x18DAF110, {0x10, 20, 1, 2, 3, 4, 5, 6}));
    frames.push_back(Frame29(0x18DAF110, {0x21, 7, 8, 9, 10, 11, 12, 13}));
    frames.push_back(Frame29(0x18DAF110, {0x22, 14, 15, 16, 17, 18, 19, 20}));
  }
  RunFrames(state, frames);
}
BENCHMARK(CompleteMessages)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
