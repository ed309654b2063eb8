// The data log: recording frames (begin, add every PID's value, end), saving
// a recorded log as a version 4 file (and the copy a save takes under the
// data-log lock) and loading it again. Arguments: frames,
// PIDs per frame. Counters: frames per second, the file size, and the peak
// resident memory during the measured work (the peak is reset before it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMemory.h"
#include "engine/logfile/LogFileV4.h"

namespace {

std::vector<YString> PidIds(int pids) {
  std::vector<YString> ids;
  for (int p = 0; p < pids; ++p) ids.push_back(YString::FromFormat("SAE.PID%03d", p));
  return ids;
}

// Values that move the way sensor values do, so that compression sees
// realistic data.
void Record(LogFile& log, uint32_t frames, const std::vector<YString>& ids) {
  PidValue value;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  log.SetStartTime(1700000000000ull);
  for (uint32_t i = 0; i < frames; ++i) {
    log.BeginFrame(1700000000000ull + 50ull * i);
    for (size_t p = 0; p < ids.size(); ++p) {
      value.uniqueId = ids[p];
      value.englishValue = double((i * 37 + p * 11) % 1000) * 0.25;
      value.metricValue = value.englishValue * 1.609344;
      value.timeStamp = 50 * i + uint32_t(p);
      log.AddFrameValue(value);
    }
    if (!log.EndFrame()) std::abort();
  }
}

std::string TempPath() { return "/tmp/bench_logfile_" + std::to_string(::getpid()) + ".lgf"; }

void LogRecord(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  const std::vector<YString> ids = PidIds(int(state.range(1)));
  double peak = 0;
  for (auto _ : state) {
    ResetPeakMemory();
    LogFileV4 log;
    Record(log, frames, ids);
    peak = PeakMemoryMiB();
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = peak;
}

void LogSave(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  LogFileV4 log;
  Record(log, frames, PidIds(int(state.range(1))));
  const std::string path = TempPath();
  double peak = 0;
  for (auto _ : state) {
    ResetPeakMemory();
    if (log.SaveToFile(path.c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) state.SkipWithError("save failed");
    peak = PeakMemoryMiB();
  }
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  state.counters["frames_per_s"] = benchmark::Counter(double(frames) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["file_MiB"] = double(file.tellg()) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = peak;
  std::remove(path.c_str());
}

// What a save of the program's log holds the data-log lock for (and the
// recording waits for): copying the log before it is written.
void LogSaveCopy(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  LogFileV4 log;
  Record(log, frames, PidIds(int(state.range(1))));
  for (auto _ : state) {
    LogFileV4 copy;
    if (!log.CopyForSave(copy)) state.SkipWithError("copy failed");
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames) * state.iterations(), benchmark::Counter::kIsRate);
}

void LogLoad(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  const std::string path = TempPath();
  {
    LogFileV4 log;
    Record(log, frames, PidIds(int(state.range(1))));
    if (log.SaveToFile(path.c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) state.SkipWithError("save failed");
  }
  double peak = 0;
  for (auto _ : state) {
    ResetPeakMemory();
    LogFileV4 log;
    if (log.LoadFromFile(path.c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) state.SkipWithError("load failed");
    peak = PeakMemoryMiB();
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = peak;
  std::remove(path.c_str());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({10000, 20})->Args({100000, 20})->Args({10000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(LogRecord)->Apply(Sizes);
BENCHMARK(LogSave)->Apply(Sizes);
BENCHMARK(LogSaveCopy)->Apply(Sizes);
BENCHMARK(LogLoad)->Apply(Sizes);

}  // namespace
