// The debug log under a level-9 byte trace: lines written per second with
// the GUI's drain running beside the writer, and heap bytes per queued line.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <thread>

#include "app/status/DebugLog.h"
#include "engine/ObdiiTrace.h"

namespace {

// Counts lines as the console would receive them.
class CountingConsole : public DebugLogConsole {
 public:
  size_t lines = 0;
  void BeginUpdate() override {}
  void AppendLine(const wxString&, bool, bool, bool, bool) override { ++lines; }
  void EndUpdate() override {}
};

// One data-port byte line as the engine prints it at level 9.
constexpr const char* kByteLine = "DataPort RX: 0x41 'A'\r\n";

void BM_DebugLogLinesWithDrain(benchmark::State& state) {
  CountingConsole console;
  SetDebugLogConsole(&console);
  std::atomic<bool> stop{false};
  // The GUI thread drains on idle; here it drains as fast as it can.
  std::thread drain([&] {
    while (!stop) {
      FlushLogToConsole();
      std::this_thread::yield();
    }
  });
  for (auto _ : state) OnEngineDebugPrint(OBDII_DEBUG_PORT_BYTES, kByteLine);
  stop = true;
  drain.join();
  FlushLogToConsole();
  SetDebugLogConsole(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebugLogLinesWithDrain)->UseRealTime();

void BM_DebugLogBytesPerQueuedLine(benchmark::State& state) {
  constexpr int kLines = 10000;
  double bytesPerLine = 0;
  for (auto _ : state) {
    FlushLogToConsole();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kLines; ++i) OnEngineDebugPrint(OBDII_DEBUG_PORT_BYTES, kByteLine);
    bytesPerLine = static_cast<double>(mallinfo2().uordblks - before) / kLines;
    FlushLogToConsole();
  }
  state.counters["bytes_per_line"] = bytesPerLine;
}
BENCHMARK(BM_DebugLogBytesPerQueuedLine)->Iterations(3);

}  // namespace
