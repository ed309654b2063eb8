// Playback of a 100000-frame log at speed 1 in the main window with its
// twenty stand-in tool windows: the log time played per wall-clock second
// (ideal: 1000 ms, ratio 1) and the frames shown per second. Needs a display
// (xvfb-run); without one it reports an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralFrame.h"
#include "BenchProgram.h"
#include "tests/support/ProgramObjects.h"

namespace {

// Each iteration rewinds the log, sends the play command, drives idle processing for five seconds
// of wall time, then sends stop. The distance the log's clock moved, set against the time that
// really passed, gives the playback rate. The log belongs to the frame's controller.
const uint32_t kFrames = 100000;
// The log spans about 2,000,000 ms, so a five-second run at the ideal rate crosses only some 250
// frames and stays far from the end.
const uint64_t kFrameSpacingMs = 20;
const char* const kPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

VexdralFrame* StartProgram() { return StartBenchProgram("bench_playback"); }

void MakeLog(LogFileDocument& log) {
  log.SetStartTime(1000000);
  for (uint32_t i = 0; i < kFrames; ++i) {
    log.BeginFrame(1000000 + kFrameSpacingMs * i);
    for (uint32_t p = 0; p < 5; ++p) {
      PidValue value;
      value.uniqueId = kPids[p];
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.metricValue = value.englishValue = double(i % 1000 + p);
      // Value times count from the log's start, while BeginFrame gets the absolute time: frame 3,
      // PID 2 gives 62.
      value.timeStamp = static_cast<uint32_t>(kFrameSpacingMs * i + p);
      log.AddFrameValue(value);
    }
    log.EndFrame();
  }
  log.SetCurrentFrame(0);
}

void BM_PlaybackAtSpeedOne(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame) {
    state.SkipWithError("no display");
    return;
  }
  GetAppSettings()->SetPlaybackSpeed(0);
  GetAppSettings()->SetLoopPlayback(false);
  LogFileDocument& log = frame->GetLogFileController()->GetDocument();
  // A log that already has the full frame count is reused instead of being built again.
  if (log.GetFrameCount() != kFrames) MakeLog(log);

  double playedMs = 0, wallMs = 0, shown = 0;
  for (auto _ : state) {
    log.SetCurrentFrame(0);
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_PLAY);
    const auto start = std::chrono::steady_clock::now();
    // Read after the play command, so any advance made by the command itself is not counted.
    const uint64_t startLogTime = log.GetFrameElapsedTime(log.GetCurrentFrame());
    uint32_t last = log.GetCurrentFrame();
    std::chrono::duration<double, std::milli> elapsed{};
    while (elapsed.count() < 5000) {
      wxTheApp->ProcessIdle();
      // Several frames passed within one idle call count as one shown.
      if (log.GetCurrentFrame() != last) {
        last = log.GetCurrentFrame();
        ++shown;
      }
      elapsed = std::chrono::steady_clock::now() - start;
    }
    // The last idle call can overrun the five seconds, so the measured time is added, not 5000.
    playedMs += double(log.GetFrameElapsedTime(log.GetCurrentFrame()) - startLogTime);
    wallMs += elapsed.count();
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_STOP);
  }
  // For example, 14,700 ms played in 15,000 ms gives 980 and a ratio of 0.98.
  state.counters["log_ms_per_s"] = playedMs / wallMs * 1000;
  state.counters["ratio"] = playedMs / wallMs;
  state.counters["frames_shown_per_s"] = shown / wallMs * 1000;
}
BENCHMARK(BM_PlaybackAtSpeedOne)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

VEXDRAL_BENCH_PROGRAM_MAIN()
