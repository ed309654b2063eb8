#pragma once
// The two forms of a log's CSV export that the benchmarks compare, both
// written to /dev/null: the export itself (every column ticked in the
// export's table, then its writer), and the least any export does (each
// value read by position and written as its three quoted fields, a line at
// a time). Each answers the bytes written, 0 on failure.
#include <cstdio>
#include <string>
#include <vector>

#include "app/logging/LogFileDocument.h"
#include "ui/logging/CsvExportWriter.h"
#include "ui/logging/LogExportPort.h"
#include "ui/logging/LogFileExportTable.h"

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

inline size_t ExportEveryColumn(LogExportPort& port) {
  LogFileExportTable table(port);
  const ExportParameterList list = BuildExportParameterList(
      port.GetUniqueIds(), [&](const wxString& id, PidInfoRecord& record) { return port.FindPidInfo(id, record); });
  table.SetColumnInfo(list.columns);
  std::vector<uint32_t> ticked;
  for (uint32_t i = kExportFrameColumnCount; i < list.items.size(); ++i) ticked.push_back(i);
  table.AppendCols(ticked.size());
  table.SetCheckedColumns(ticked);
  NullFileSink sink;
  return WriteCsv(table, sink, [](int) {}) ? sink.bytes : 0;
}

// Writes one line per frame to /dev/null, each made by appendLine.
template <typename AppendLine>
size_t WriteFrameLines(uint32_t frames, AppendLine appendLine) {
  FILE* file = std::fopen("/dev/null", "wb");
  size_t bytes = 0;
  std::string line;
  for (uint32_t frame = 0; frame < frames; ++frame) {
    line.clear();
    appendLine(frame, line);
    line += "\r\n";
    bytes += line.size();
    std::fwrite(line.data(), 1, line.size(), file);
  }
  std::fclose(file);
  return bytes;
}

inline size_t WriteEveryValueByPosition(LogFileDocument& document) {
  PidValue value;
  return WriteFrameLines(document.GetFrameCount(), [&](uint32_t frame, std::string& line) {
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
