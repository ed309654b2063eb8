// The program's log saved and loaded the ways the log controller does it:
// to and from a .lgf file, and into and out of the vehicle database (the
// log written into a memory stream, stored as a row, read back from the
// row). Arguments: frames, PIDs per frame; 144000 frames of 50 PIDs is two
// hours at 20 frames a second. Every case runs once in the same process on
// the same recorded log, so their times compare.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/logfile/LogFileFacade.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YStream.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// A folder of this run's own, removed with what it holds at exit.
struct RunFolder {
  RunFolder() {
    char pattern[] = "/tmp/bench_log_sessionXXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~RunFolder() {
    if (path.empty()) return;
    for (const char* name : {"/session.lgf", "/logs.vdb", "/logs.vdb-journal", "/recording.journal"})
      std::remove((path + name).c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

const std::string& Folder() {
  static const RunFolder folder;
  return folder.path;
}

std::string FilePath() { return Folder() + "/session.lgf"; }

TarnvikDatabase& Database() {
  static TarnvikDatabase database;
  if (!database.IsOpen()) database.Open((Folder() + "/logs.vdb").c_str(), TARNVIK_OPEN_CREATE);
  return database;
}

uint32_t g_storedKey = 0;

std::vector<YString> PidIds(uint32_t pids) {
  std::vector<YString> ids;
  for (uint32_t p = 0; p < pids; ++p) ids.push_back(YString::FromFormat("SAE.PID%03u", p));
  return ids;
}

// Records frame i of the PIDs, with values that move the way sensor values
// do.
void RecordFrame(uint32_t i, const std::vector<YString>& ids) {
  PidValue value;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  LogFile_BeginFrame(1700000000000ull + 50ull * i);
  for (uint32_t p = 0; p < ids.size(); ++p) {
    value.uniqueId = ids[p];
    value.englishValue = double((i * 37 + p * 11) % 1000) * 0.25;
    value.metricValue = value.englishValue * 1.609344;
    value.timeStamp = 50 * i + p;
    LogFile_AddFrameValue(value);
  }
  if (!LogFile_EndFrame()) std::abort();
}

// Records the process-wide log once per size.
void RecordOnce(uint32_t frames, uint32_t pids) {
  static uint64_t recorded = 0;
  const uint64_t size = uint64_t(frames) << 32 | pids;
  if (recorded == size) return;
  recorded = size;
  LogFile_Clear();
  LogFile_SetStartTime(1700000000000ull);
  const std::vector<YString> ids = PidIds(pids);
  for (uint32_t i = 0; i < frames; ++i) RecordFrame(i, ids);
}

void Finish(benchmark::State& state, uint32_t frames) {
  state.counters["frames_per_s"] = benchmark::Counter(double(frames) * state.iterations(), benchmark::Counter::kIsRate);
}

void SaveToFile(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  RecordOnce(frames, uint32_t(state.range(1)));
  for (auto _ : state) {
    if (LogFile_SaveToFile(FilePath().c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) {
      state.SkipWithError("save failed");
    }
  }
  Finish(state, frames);
}

void LoadFromFile(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  for (auto _ : state) {
    if (LogFile_LoadFromFile(FilePath().c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) {
      state.SkipWithError("load failed");
    }
  }
  Finish(state, frames);
}

void SaveToDatabase(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  RecordOnce(frames, uint32_t(state.range(1)));
  double encodeSeconds = 0;
  double storeSeconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    YMemoryStream stream;
    stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
    if (LogFile_SaveToStream(&stream, nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) {
      state.SkipWithError("save failed");
      break;
    }
    const auto encoded = std::chrono::steady_clock::now();
    int64_t size = 0;
    stream.GetSize(size);
    stream.Seek(0, YSTREAM_SEEK_START);
    if (Database().AddLogFile(g_storedKey, 0, "session", LogFile_GetStartTime(), LogFile_GetComment(),
                              uint64_t(size), stream.GetBuffer()) != TARNVIK_SUCCESS) {
      state.SkipWithError("database write failed");
    }
    encodeSeconds += std::chrono::duration<double>(encoded - begin).count();
    storeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - encoded).count();
  }
  // The two halves: the log written into memory, and the row stored.
  state.counters["encode_s"] = encodeSeconds / double(state.iterations());
  state.counters["store_s"] = storeSeconds / double(state.iterations());
  Finish(state, frames);
}

void LoadFromDatabase(benchmark::State& state) {
  const uint32_t frames = uint32_t(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<YMemoryStream> stream;
    if (Database().GetLogFileData(g_storedKey, stream) != TARNVIK_SUCCESS || !stream ||
        LogFile_LoadFromStream(stream.get(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS) {
      state.SkipWithError("load failed");
    }
  }
  Finish(state, frames);
}

// The recording itself, as the worker's logging callback records each frame,
// without the recording journal (0) and with it (1): the cost of one frame.
void Record(benchmark::State& state) {
  const bool journal = state.range(0) != 0;
  constexpr uint32_t kFrames = 20000;
  const std::vector<YString> ids = PidIds(50);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LogFile_Clear();
    LogFile_SetStartTime(1700000000000ull);
    if (journal && !LogFile_StartJournal((Folder() + "/recording.journal").c_str())) state.SkipWithError("no journal");
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < kFrames; ++i) {
      RecordFrame(i, ids);
      LogFile_FlushJournalIfDue();
    }
    LogFile_StopJournal();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  LogFile_Clear();
  state.counters["us_per_frame"] = seconds * 1e6 / (double(kFrames) * double(state.iterations()));
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({144000, 50})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Record)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(SaveToFile)->Apply(Sizes);
BENCHMARK(LoadFromFile)->Apply(Sizes);
BENCHMARK(SaveToDatabase)->Apply(Sizes);
BENCHMARK(LoadFromDatabase)->Apply(Sizes);

}  // namespace
