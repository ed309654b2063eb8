// The export's CSV writer on cells of any bytes (PID names and text values
// come from plug-ins, scripts and vehicles). The input: a byte of rows, a
// byte of columns, then per cell a byte (bit 7: a text cell, bits 0-6 its
// length) and its bytes. A strict RFC 4180 reader reads every cell back, a
// text cell's formula guard being the one apostrophe added.
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "tests/ui/logging/StrictCsvReader.h"
#include "ui/logging/CsvExportWriter.h"

namespace {

class FuzzCells : public ExportCells {
 public:
  explicit FuzzCells(FuzzReader& input) : m_rows(input.Byte() % 16), m_columns(input.Byte() % 16) {
    for (int i = 0; i < m_rows * m_columns; ++i) {
      const uint8_t head = input.Byte();
      const std::vector<uint8_t> bytes = input.Bytes(head & 0x7F);
      m_texts.emplace_back(bytes.begin(), bytes.end());
      m_isText.push_back(head & 0x80);
    }
  }
  int GetExportRowCount() override { return m_rows; }
  int GetExportColumnCount() override { return m_columns; }
  bool AppendExportCell(int row, int column, std::string& out) override {
    out += m_texts[size_t(row * m_columns + column)];
    return m_isText[size_t(row * m_columns + column)];
  }
  std::string Expected(int row, int column) const {
    return ExpectedReadBack(m_texts[size_t(row * m_columns + column)], m_isText[size_t(row * m_columns + column)]);
  }

 private:
  int m_rows, m_columns;
  std::vector<std::string> m_texts;
  std::vector<bool> m_isText;
};

class StringSink : public ByteSink {
 public:
  bool Write(const char* data, size_t size) override {
    bytes.append(data, size);
    return true;
  }
  bool Finish() override { return true; }
  std::string bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  FuzzCells cells(input);
  StringSink sink;
  int lastPercent = -1;
  FUZZ_CHECK(WriteCsv(cells, sink, [&lastPercent](int percent) {
    FUZZ_CHECK(percent > lastPercent && percent <= 100);
    lastPercent = percent;
  }));
  FUZZ_CHECK(lastPercent == 100);
  std::vector<std::vector<std::string>> rows;
  FUZZ_CHECK(ReadStrictCsv(sink.bytes, rows));
  FUZZ_CHECK(rows.size() == size_t(cells.GetExportRowCount()));
  for (int row = 0; row < cells.GetExportRowCount(); ++row) {
    FUZZ_CHECK(rows[size_t(row)].size() == size_t(cells.GetExportColumnCount()));
    for (int column = 0; column < cells.GetExportColumnCount(); ++column)
      FUZZ_CHECK(rows[size_t(row)][size_t(column)] == cells.Expected(row, column));
  }
  return 0;
}
