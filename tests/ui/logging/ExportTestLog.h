/*
 * Feeds the export from memory: a test fills the frames and descriptions of a TestLogPort, and the
 * code under test reads them through the port interface. TickedTable builds the parameter list
 * from that port and then adds the header rows and columns to the table. The table goes on reading
 * the port for its cells, so the port must outlive it, and the frames should be in place before it
 * is built. CsvOf runs the writer over any cells into a MemorySink and returns the bytes.
 */
#pragma once
// A log of the test's own behind the export's port, the export table set up
// as the dialog sets it (header rows and ticked items by their texts), and
// the CSV readers the tests check the bytes with.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/PidValue.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/logging/StrictCsvReader.h"
#include "ui/logging/CsvExportWriter.h"
#include "ui/logging/ExportColumnInfo.h"
#include "ui/logging/LogExportPort.h"
#include "ui/logging/LogFileExportTable.h"

struct TestFrame {
  // Counted from the start of the log, not from the frame before, and must not fall from one frame
  // to the next: the delta is an unsigned subtraction.
  uint64_t elapsedMs;
  std::vector<PidValue> values;
};

// A number value with its time stamp.
inline PidValue NumberValue(const char* uniqueId, double english, double metric, uint32_t timeStamp = 0) {
  PidValue value = Number(uniqueId, english, metric);
  value.timeStamp = timeStamp;
  return value;
}

inline PidInfoRecord Describe(const char* uniqueId, const char* name, const char* english, const char* metric,
                              uint32_t englishPrecision = 0, uint32_t metricPrecision = 0) {
  PidInfoRecord record = {};
  SetPidInfoText(record.uniqueId, uniqueId);
  SetPidInfoText(record.name, name);
  SetPidInfoText(record.englishUnits, english);
  SetPidInfoText(record.metricUnits, metric);
  record.englishPrecision = englishPrecision;
  record.metricPrecision = metricPrecision;
  return record;
}

class TestLogPort : public LogExportPort {
 public:
  std::vector<TestFrame> frames;
  std::map<std::string, PidInfoRecord> described;
  // What ChooseOutputPath answers; empty: the user cancelled.
  std::string outputPath;
  int pathQuestions = 0;
  // Counts each call of GetFrameValueAt, a failed one too, so a test can tell whether a frame is
  // read again for every cell.
  int valueReads = 0;

  uint32_t GetFrameCount() override { return uint32_t(frames.size()); }
  uint32_t GetFrameValueCount(uint32_t frame) override {
    return frame < frames.size() ? uint32_t(frames[frame].values.size()) : 0;
  }
  bool GetFrameValueAt(uint32_t frame, uint32_t position, PidValue& value) override {
    ++valueReads;
    if (frame >= frames.size() || position >= frames[frame].values.size()) return false;
    value = frames[frame].values[position];
    return true;
  }
  wxString FormatFrameTime(uint32_t frame) override {
    // The log starts at noon, so 120 ms reads "12:00:00.120". The hours wrap at 24.
    const uint64_t t = 12 * 3600000ull + frames[frame].elapsedMs;
    return wxString::Format("%02d:%02d:%02d.%03d", int(t / 3600000 % 24), int(t / 60000 % 60), int(t / 1000 % 60),
                            int(t % 1000));
  }
  uint64_t GetFrameElapsedTime(uint32_t frame) override { return frames[frame].elapsedMs; }
  uint64_t GetFrameDeltaTime(uint32_t frame) override {
    return frame == 0 ? frames[0].elapsedMs : frames[frame].elapsedMs - frames[frame - 1].elapsedMs;
  }
  std::vector<wxString> GetUniqueIds() override {
    std::vector<wxString> ids;
    for (const TestFrame& frame : frames)
      for (const PidValue& value : frame.values) {
        const wxString id = wxString::FromUTF8(value.uniqueId.c_str());
        // A linear search keeps the ids in the order in which the log first shows them; a sorted
        // set would lose it, and the order of the export's items follows from it.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      }
    return ids;
  }
  bool FindPidInfo(const wxString& uniqueId, PidInfoRecord& record) override {
    const auto found = described.find(uniqueId.utf8_string());
    if (found == described.end()) return false;
    record = found->second;
    return true;
  }
  bool ChooseOutputPath(wxWindow*, wxString& path) override {
    ++pathQuestions;
    path = wxString::FromUTF8(outputPath);
    return !outputPath.empty();
  }
};

// The export's table as the dialog sets it up: the parameter list from the
// log, the header rows of these labels, the items of these texts ticked.
class TickedTable {
 public:
  TickedTable(TestLogPort& port, const std::vector<std::string>& headerRows, const std::vector<std::string>& items)
      : table(port) {
    list = BuildExportParameterList(port.GetUniqueIds(), [&port](const wxString& id, PidInfoRecord& record) {
      return port.FindPidInfo(id, record);
    });
    // The columns go in first, because the ticked numbers set at the end are indices into them.
    table.SetColumnInfo(list.columns);
    for (const std::string& label : headerRows) {
      table.AppendRows(1);
      // A new header row goes below the earlier ones and above the frames. With two frames the
      // first label goes to row 3 - 2 - 1 = 0 and the second to 4 - 2 - 1 = 1.
      table.SetRowLabelValue(int(table.GetNumberRows() - port.GetFrameCount() - 1), wxString::FromUTF8(label));
    }
    std::vector<uint32_t> ticked;
    for (const std::string& item : items) {
      const auto found = std::find(list.items.begin(), list.items.end(), wxString::FromUTF8(item));
      EXPECT_NE(found, list.items.end()) << item;
      // An unknown text fails the test but is skipped here, so the columns after it stand one
      // place further left.
      if (found == list.items.end()) continue;
      table.AppendCols(1);
      table.SetColLabelValue(table.GetNumberCols() - 1, *found);
      ticked.push_back(uint32_t(found - list.items.begin()));
    }
    table.SetCheckedColumns(ticked);
  }
  std::string Cell(int row, int column) { return table.GetValue(row, column).utf8_string(); }

  ExportParameterList list;
  LogFileExportTable table;
};

// Collects the bytes; with failAt, refuses the write that would pass that
// many bytes.
class MemorySink : public ByteSink {
 public:
  explicit MemorySink(size_t failAt = SIZE_MAX) : m_failAt(failAt) {}
  bool Write(const char* data, size_t size) override {
    ++writes;
    // A write that would pass the limit is refused whole, so bytes never holds a part of it. The
    // default limit is never reached.
    if (bytes.size() + size > m_failAt) return false;
    bytes.append(data, size);
    return true;
  }
  bool Finish() override {
    finished = true;
    return true;
  }
  std::string bytes;
  int writes = 0;
  bool finished = false;

 private:
  size_t m_failAt;
};

inline std::string CsvOf(ExportCells& cells) {
  MemorySink sink;
  EXPECT_TRUE(WriteCsv(cells, sink, {}));
  return sink.bytes;
}
