// Exporting a two-hour log (144,000 frames of 50 PIDs, each PID as its time
// stamp and both unit systems: 150 columns) to CSV through the export's
// table and writer, beside the bare form: every value read by position and
// formatted, the same bytes written line by line. Both write to /dev/null;
// the counter "MB" is the size of the CSV. Goal: the export within 3x of the
// bare form. A third form looks each cell up by id, as a table that keeps no
// frame values would.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchLogExport.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/worker/PidValueText.h"
#include "ui/logging/CsvExportWriter.h"
#include "ui/logging/LogExportPort.h"
#include "ui/logging/LogFileExportTable.h"

namespace {

const uint32_t kFrames = 144000;
const uint32_t kPids = 50;
const uint64_t kFrameSpacingMs = 50;

std::string PidId(uint32_t p) { return "SAE.PID" + std::to_string(p); }

struct TwoHourLog {
  TwoHourLog() {
    std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[kPids]());
    for (uint32_t p = 0; p < kPids; ++p) {
      SetPidInfoText(records[p].uniqueId, PidId(p).c_str());
      SetPidInfoText(records[p].name, ("Parameter " + std::to_string(p)).c_str());
      SetPidInfoText(records[p].englishUnits, "psi");
      SetPidInfoText(records[p].metricUnits, "kPa");
      records[p].englishPrecision = 1;
      records[p].metricPrecision = 2;
    }
    selection.SetPidInfoList(kPids, std::move(records));
    LogFileDocument& log = controller.GetDocument();
    log.SetStartTime(1000000);
    for (uint32_t i = 0; i < kFrames; ++i) {
      log.BeginFrame(1000000 + kFrameSpacingMs * i);
      for (uint32_t p = 0; p < kPids; ++p) {
        PidValue value;
        value.uniqueId = PidId(p).c_str();
        value.valueType = PID_VALUE_TYPE_NUMBER;
        value.englishValue = double(i % 1000 + p) / 7;
        value.metricValue = value.englishValue * 6.894757;
        value.timeStamp = uint32_t(kFrameSpacingMs * i + p);
        log.AddFrameValue(value);
      }
      log.EndFrame();
    }
  }
  PidSelection selection;
  LogFileController controller;
};

TwoHourLog& Log() {
  static TwoHourLog log;
  return log;
}

void BM_ExportThroughTableAndWriter(benchmark::State& state) {
  TwoHourLog& log = Log();
  const std::unique_ptr<LogExportPort> port = CreateLogExportPort(log.controller.GetDocument(), &log.selection);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = ExportEveryColumn(*port);
    if (bytes == 0) state.SkipWithError("write failed");
  }
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportThroughTableAndWriter)->Unit(benchmark::kSecond)->Iterations(1);

// The least any export does: each value read by position and written as its
// three quoted fields, a line at a time.
void BM_ReadByPositionAndWriteLines(benchmark::State& state) {
  LogFileDocument& document = Log().controller.GetDocument();
  size_t bytes = 0;
  for (auto _ : state) bytes = WriteEveryValueByPosition(document);
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ReadByPositionAndWriteLines)->Unit(benchmark::kSecond)->Iterations(1);

// Each cell looked up by the PID's id and formatted with the PID's record
// looked up again, as a table without the frame's values at hand does: the
// figure before the export kept them.
void BM_LookUpEachCellById(benchmark::State& state) {
  TwoHourLog& log = Log();
  LogFileDocument& document = log.controller.GetDocument();
  std::vector<wxString> ids;
  for (uint32_t p = 0; p < kPids; ++p) ids.push_back(PidId(p));
  PidValue value;
  size_t bytes = 0;
  for (auto _ : state)
    bytes = WriteFrameLines(kFrames, [&](uint32_t frame, std::string& line) {
      for (const wxString& id : ids) {
        for (int column = 0; column < 3; ++column) {
          line += '"';
          if (document.GetFrameValue(frame, id, value)) {
            if (column == 0)
              line += std::to_string(value.timeStamp);
            else
              line += FormatPidValue(value, column == 1, &log.selection).utf8_str().data();
          }
          line += "\",";
        }
      }
    });
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_LookUpEachCellById)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
