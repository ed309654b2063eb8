#pragma once
// The CSV form of an export, for spreadsheets and data tools: every field in
// double quotes with its quotes doubled and followed by a comma (the last of
// a line too, so readers see one empty column more), lines ended by CR LF,
// UTF-8 without a byte-order mark. A text cell that begins with =, +, -, @,
// a tab or a CR gets an apostrophe inside its quotes, so that a spreadsheet
// shows it as text instead of running it as a formula; numbers never do.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The cells to write, row by row.
class ExportCells {
 public:
  virtual ~ExportCells() = default;
  virtual int GetExportRowCount() = 0;
  virtual int GetExportColumnCount() = 0;
  // Appends the cell's UTF-8 text to out; true when the cell is text, false
  // for a number (or a time) that needs no guard.
  virtual bool AppendExportCell(int row, int column, std::string& out) = 0;
};

// Where the bytes go; Write and Finish answer false when the bytes did not
// all arrive.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const char* data, size_t size) = 0;
  virtual bool Finish() = 0;
};

// Appends one field: quotes, the text with its quotes doubled (after the
// guard's apostrophe when text asks for it), quote, comma.
void AppendCsvField(std::string& line, const char* text, size_t size, bool textCell);

// Writes every row, buffering lines, then finishes the sink; progress (may
// be empty) gets each whole percent of the rows once, from 0 to 100. False
// when the sink failed (the rest is not written).
bool WriteCsv(ExportCells& cells, ByteSink& sink, const std::function<void(int percent)>& progress);

// A file written as a whole: the bytes go to a temporary file in the
// target's folder, which Finish renames over the target. Until then, and
// when anything fails, the target stays as it was.
class CsvFileSink : public ByteSink {
 public:
  // IsOpen tells whether the temporary file could be made.
  explicit CsvFileSink(const std::string& path);
  ~CsvFileSink() override;
  bool IsOpen() const;
  bool Write(const char* data, size_t size) override;
  bool Finish() override;

 private:
  struct Temporary;
  std::unique_ptr<Temporary> m_file;
};

enum class CsvFileResult { Written, OpenFailed, WriteFailed };

// Writes the cells to the file at path through a CsvFileSink: OpenFailed
// when the temporary file could not be made, WriteFailed when a write, the
// close or the rename failed; the file at path is then as it was.
CsvFileResult WriteCsvFile(ExportCells& cells, const std::string& path,
                           const std::function<void(int percent)>& progress);
