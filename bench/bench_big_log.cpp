// The big-log walk's steps on the shared two-hour log (144,000 frames of 50
// PIDs at 20 Hz, priority 2 and 3 PIDs among them), in the program's main
// window with its own windows under a display (xvfb-run; without one each
// step reports an error). Each step runs beside its baseline in the same
// run, and the table gives both times, their ratio and the goal:
// - open: Open Log File's load (the controller's OpenFromFile) beside
//   LogFile_LoadFromFile of the same file (no goal given);
// - save: storing the log into the vehicle database beside the load
//   (goal: within 3x), with the save's peak resident growth beside the
//   file's size;
// - playback: a minute of log time at step 6 (x11.4) with the data view in
//   front, the log time played per wall-clock second over the speed (goal:
//   at least 0.99);
// - export: every column through the export's table and writer beside
//   reading every value by position plus writing the same bytes (goal:
//   within 3x);
// - import: the log file manager's import of the file into the vehicle
//   database beside the load (goal: within 1.5x);
// - reopen: opening the stored log from the manager beside the load (no goal
//   given).
#include <benchmark/benchmark.h>

#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchLogExport.h"
#include "BenchMemory.h"
#include "BenchProgram.h"
#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "program/ProgramWindows.h"
#include "app/base/CommandIds.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "engine/logfile/LogFileFacade.h"
#include "tests/engine/logfile/TwoHourLog.h"
#include "ui/logging/LogExportPort.h"
#include "ui/logging/LogManagerActions.h"
#include "ui/logging/LogManagerPort.h"
#include "tests/support/ProgramObjects.h"

namespace {

namespace big = two_hour_log;

// The start-up's questions (vehicle selection, connect prompt) answered
// "not now", so that the benchmark runs without a person.
class NobodyAtScreen : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override { return wxID_CANCEL; }
  void Exit(wxDialog*) override {}
};

VexdralFrame* StartProgram() {
  static NobodyAtScreen nobody;
  static const bool registered = (nobody.Register(), true);
  (void)registered;
  return StartBenchProgram("bench_big_log", RegisterProgramWindows);
}

const std::string& TwoHourFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/bench_big_logXXXXXX";
    const std::string file = std::string(mkdtemp(pattern)) + "/two-hours.lgf";
    return big::WriteTwoHourLog(file) == 0 ? file : std::string();
  }();
  return path;
}

// Adds the seconds step takes to total; false, with the error reported,
// when the step fails.
bool AddSeconds(benchmark::State& state, double& total, const std::function<bool()>& step) {
  const auto start = std::chrono::steady_clock::now();
  if (!step()) {
    state.SkipWithError("a step failed");
    return false;
  }
  total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

uint64_t FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return file ? uint64_t(file.tellg()) : 0;
}

bool LoadBare() { return LogFile_LoadFromFile(TwoHourFile().c_str(), nullptr, nullptr, nullptr) == LOGFILE_SUCCESS; }

// The step's and the baseline's seconds added up over the iterations, and
// the table's row: both mean times, the ratio and the goal.
struct Row {
  double step = 0, baseline = 0;
  void Report(benchmark::State& state, double goal) const {
    const double n = double(state.iterations());
    state.counters["step_s"] = step / n;
    state.counters["baseline_s"] = baseline / n;
    state.counters["ratio"] = baseline > 0 ? step / baseline : 0;
    if (goal > 0) state.counters["goal"] = goal;
  }
};

// The program with the two-hour log opened, or null (the error reported).
VexdralFrame* ProgramWithLog(benchmark::State& state) {
  VexdralFrame* frame = StartProgram();
  if (!frame || TwoHourFile().empty()) {
    state.SkipWithError(frame ? "the two-hour log could not be written" : "no display");
    return nullptr;
  }
  LogFileController& controller = *frame->GetLogFileController();
  if (controller.GetDocument().GetFrameCount() != big::kFrames || controller.IsModified()) {
    controller.SetModified(false);
    if (!controller.OpenFromFile(wxString::FromUTF8(TwoHourFile()))) {
      state.SkipWithError("open failed");
      return nullptr;
    }
  }
  return frame;
}

void BM_BigLog_Open(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileController& controller = *frame->GetLogFileController();
  Row row;
  for (auto _ : state) {
    if (!AddSeconds(state, row.baseline, LoadBare)) break;
    // The bare load changed the log under the document: its state is the
    // file's again after the open.
    if (!AddSeconds(state, row.step, [&] { return controller.OpenFromFile(wxString::FromUTF8(TwoHourFile())); })) break;
  }
  row.Report(state, 0);
}

void BM_BigLog_SaveToDatabase(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileController& controller = *frame->GetLogFileController();
  const std::unique_ptr<LogManagerPort> manager = CreateProgramLogManagerPort(frame->GetShell());
  Row row;
  double peakGrowth = 0;
  for (auto _ : state) {
    const double before = StatusMiB("VmRSS");
    ResetPeakMemory();
    if (!AddSeconds(state, row.step, [&] { return controller.SaveToDatabase(-1, "Two hours", -1); })) break;
    peakGrowth = std::max(peakGrowth, PeakMemoryMiB() - before);
    manager->DeleteLogFile(uint32_t(controller.GetDatabaseLogKey()));
    if (!AddSeconds(state, row.baseline, LoadBare)) break;
    controller.OpenFromFile(wxString::FromUTF8(TwoHourFile()));
  }
  row.Report(state, 3);
  // What the save holds in memory beyond the program's resident size before
  // it, beside the size of the bytes it stores.
  state.counters["peak_growth_MiB"] = peakGrowth;
  state.counters["file_MiB"] = double(FileBytes(TwoHourFile())) / (1024 * 1024);
}

void BM_BigLog_Playback(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileDocument& log = frame->GetLogFileController()->GetDocument();
  GetAppSettings()->SetPlaybackSpeed(6);
  GetAppSettings()->SetLoopPlayback(false);
  const double speed = GetAppSettings()->GetPlaybackSpeedFactor();
  frame->ShowChildFrame(frame->GetToolWindow(ToolWindowKind::DataView));
  double playedMs = 0, wallMs = 0;
  for (auto _ : state) {
    log.SetCurrentFrame(big::kFrames / 4);
    frame->RefreshAllChildFrames(false);
    const uint64_t from = log.GetFrameElapsedTime(log.GetCurrentFrame());
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_PLAY);
    const auto start = std::chrono::steady_clock::now();
    while (log.GetFrameElapsedTime(log.GetCurrentFrame()) < from + 60000 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
      wxTheApp->ProcessIdle();
      wxTheApp->Yield(true);
    }
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    playedMs += double(log.GetFrameElapsedTime(log.GetCurrentFrame()) - from);
    frame->DoMenuUpdates();
    frame->ProcessCommand(ID_STOP);
  }
  // The baseline is the wall time the minute takes at the speed exactly.
  const double n = double(state.iterations());
  state.counters["step_s"] = wallMs / n / 1000;
  state.counters["baseline_s"] = playedMs / n / speed / 1000;
  state.counters["ratio"] = wallMs > 0 ? playedMs / wallMs / speed : 0;
  state.counters["goal"] = 0.99;
}

void BM_BigLog_Export(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileDocument& document = frame->GetLogFileController()->GetDocument();
  const std::unique_ptr<LogExportPort> port = CreateLogExportPort(document, GetPidSelection());
  Row row;
  for (auto _ : state) {
    if (!AddSeconds(state, row.step, [&] { return ExportEveryColumn(*port) > 0; })) break;
    if (!AddSeconds(state, row.baseline, [&] { return WriteEveryValueByPosition(document) > 0; })) break;
  }
  row.Report(state, 3);
}

void BM_BigLog_ImportIntoDatabase(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileController& controller = *frame->GetLogFileController();
  const std::unique_ptr<LogManagerPort> manager = CreateProgramLogManagerPort(frame->GetShell());
  Row row;
  for (auto _ : state) {
    LogImportResult result;
    const auto import = [&] {
      result = ImportLogFile(*manager, wxString::FromUTF8(TwoHourFile()), "two hours", -1, nullptr);
      return result.step == LogImportStep::Done;
    };
    if (!AddSeconds(state, row.step, import)) break;
    manager->DeleteLogFile(result.logKey);
    if (!AddSeconds(state, row.baseline, LoadBare)) break;
    controller.OpenFromFile(wxString::FromUTF8(TwoHourFile()));
  }
  row.Report(state, 1.5);
}

void BM_BigLog_OpenFromDatabase(benchmark::State& state) {
  VexdralFrame* frame = ProgramWithLog(state);
  if (!frame) return;
  LogFileController& controller = *frame->GetLogFileController();
  if (!controller.SaveToDatabase(-1, "Two hours", -1)) {
    state.SkipWithError("save failed");
    return;
  }
  const int32_t key = controller.GetDatabaseLogKey();
  Row row;
  for (auto _ : state) {
    if (!AddSeconds(state, row.baseline, LoadBare)) break;
    if (!AddSeconds(state, row.step, [&] { return frame->GetPlaybackController().OpenLogFileFromDatabase(key); })) break;
  }
  CreateProgramLogManagerPort(frame->GetShell())->DeleteLogFile(uint32_t(key));
  row.Report(state, 0);
}

BENCHMARK(BM_BigLog_Open)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_BigLog_SaveToDatabase)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_BigLog_Playback)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_BigLog_Export)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BigLog_ImportIntoDatabase)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_BigLog_OpenFromDatabase)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

VEXDRAL_BENCH_PROGRAM_MAIN()
