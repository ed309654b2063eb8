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

class NullFileSink : public ByteSink {
 public:
  NullFileSink() : m_file(std::fopen("/dev/null", "wb")) {}
  ~NullFileSink() override { std::fclose(m_file); }
  bool Write(const char* data, size_t size) override {
    bytes += size;
    return std::fwrite(data, 1, size, m_file) == size;
  }
  bool Finish() override { return std::fflush(m_file) == 0; }
  size_t bytes = 0;

 private:
  FILE* m_file;
};

void BM_ExportThroughTableAndWriter(benchmark::State& state) {
  TwoHourLog& log = Log();
  const std::unique_ptr<LogExportPort> port = CreateLogExportPort(log.controller.GetDocument(), &log.selection);
  size_t bytes = 0;
  for (auto _ : state) {
    LogFileExportTable table(*port);
    const ExportParameterList list = BuildExportParameterList(
        port->GetUniqueIds(), [&](const wxString& id, PidInfoRecord& record) { return port->FindPidInfo(id, record); });
    table.SetColumnInfo(list.columns);
    std::vector<uint32_t> ticked;
    for (uint32_t i = kExportFrameColumnCount; i < list.items.size(); ++i) ticked.push_back(i);
    table.AppendCols(ticked.size());
    table.SetCheckedColumns(ticked);
    NullFileSink sink;
    int percents = 0;
    if (!WriteCsv(table, sink, [&percents](int) { ++percents; })) state.SkipWithError("write failed");
    bytes = sink.bytes;
    benchmark::DoNotOptimize(percents);
  }
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportThroughTableAndWriter)->Unit(benchmark::kSecond)->Iterations(1);

// Writes one line per frame of the log to /dev/null, each made by
// appendLine; the counter "MB" is their size.
template <typename AppendLine>
void WriteLines(benchmark::State& state, AppendLine appendLine) {
  size_t bytes = 0;
  for (auto _ : state) {
    FILE* file = std::fopen("/dev/null", "wb");
    bytes = 0;
    std::string line;
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
      line.clear();
      appendLine(frame, line);
      line += "\r\n";
      bytes += line.size();
      std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
  }
  state.counters["MB"] = double(bytes) / 1e6;
}

// The least any export does: each value read by position and written as its
// three quoted fields, a line at a time.
void BM_ReadByPositionAndWriteLines(benchmark::State& state) {
  LogFileDocument& document = Log().controller.GetDocument();
  PidValue value;
  WriteLines(state, [&](uint32_t frame, std::string& line) {
    const uint32_t count = document.GetFrameValueCount(frame);
    for (uint32_t position = 0; position < count; ++position) {
      if (!document.GetFrameValueAt(frame, position, value)) continue;
      char text[96];
      const int length = std::snprintf(text, sizeof text, "\"%u\",\"%.1f\",\"%.2f\",", unsigned(value.timeStamp),
                                       value.englishValue, value.metricValue);
      line.append(text, size_t(length));
    }
  });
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
  WriteLines(state, [&](uint32_t frame, std::string& line) {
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
}
BENCHMARK(BM_LookUpEachCellById)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
