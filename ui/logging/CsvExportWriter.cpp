/*
 * Writes a grid of cells as CSV into a byte sink, in chunks, and finishes the sink after the last
 * row. WriteCsvFile joins this to a sink whose temporary file replaces the target only when
 * everything succeeded. A file sink serves one export: Finish closes its stream, and Write fails
 * from then on.
 */
#include "ui/logging/CsvExportWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/YFile.h"
#include "foundation/YSaveTemporary.h"

namespace {

// A line is handed to the sink once this much has gathered.
constexpr size_t kFlushSize = 64 * 1024;

// Characters that make a spreadsheet read a cell as a formula.
bool NeedsGuard(const char* text, size_t size) {
  // An empty field has no first byte to look at.
  if (size == 0) return false;
  switch (text[0]) {
    case '=': case '+': case '-': case '@': case '\t': case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

void AppendCsvField(std::string& line, const char* text, size_t size, bool textCell) {
  line += '"';
  if (textCell && NeedsGuard(text, size)) line += '\'';
  const char* end = text + size;
  for (const char* run = text; run < end;) {
    const char* quote = static_cast<const char*>(std::memchr(run, '"', size_t(end - run)));
    if (!quote) {
      line.append(run, end);
      break;
    }
    // The run is copied with its quote and a second one follows, so a"b comes out as "a""b" and
    // then the comma.
    line.append(run, quote + 1);
    line += '"';
    run = quote + 1;
  }
  line += "\",";
}

bool WriteCsv(ExportCells& cells, ByteSink& sink, const std::function<void(int percent)>& progress) {
  const int rows = cells.GetExportRowCount();
  const int columns = cells.GetExportColumnCount();
  int shown = -1;
  const auto report = [&](int done) {
    // The 64-bit product keeps done * 100 from overflowing above about 21 million rows; no rows
    // count as 100 percent at once.
    const int percent = rows > 0 ? int(int64_t(done) * 100 / rows) : 100;
    if (percent != shown && progress) progress(percent);
    shown = percent;
  };
  report(0);
  std::string buffer;
  std::string cell;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cell.clear();
      const bool text = cells.AppendExportCell(row, column, cell);
      AppendCsvField(buffer, cell.data(), cell.size(), text);
    }
    buffer += "\r\n";
    if (buffer.size() >= kFlushSize) {
      if (!sink.Write(buffer.data(), buffer.size())) return false;
      buffer.clear();
    }
    report(row + 1);
  }
  if (!buffer.empty() && !sink.Write(buffer.data(), buffer.size())) return false;
  return sink.Finish();
}

struct CsvFileSink::Temporary {
  explicit Temporary(const std::string& path) : save(YResolveSaveTarget(path.c_str()), YSaveAccess::Shared) {
    stream = save.OpenStream("wb");
  }
  // A stream still set here means Finish did not run; it is closed before the save member is
  // destroyed, since members go after this body.
  ~Temporary() {
    if (stream) std::fclose(stream);
  }
  YSaveTemporary save;
  FILE* stream = nullptr;
  bool failed = false;
};

CsvFileSink::CsvFileSink(const std::string& path) : m_file(std::make_unique<Temporary>(path)) {}

CsvFileSink::~CsvFileSink() = default;

bool CsvFileSink::IsOpen() const { return m_file->stream != nullptr; }

bool CsvFileSink::Write(const char* data, size_t size) {
  if (!m_file->stream || m_file->failed) return false;
  if (std::fwrite(data, 1, size, m_file->stream) != size) {
    YNoteWriteFailure(errno);
    m_file->failed = true;
  }
  return !m_file->failed;
}

bool CsvFileSink::Finish() {
  if (!m_file->stream) return false;
  FILE* stream = m_file->stream;
  // Cleared first, so the destructor doesn't close the stream a second time.
  m_file->stream = nullptr;
  const bool flushed = std::fflush(stream) == 0;
  if (!flushed) YNoteWriteFailure(errno);
  const bool closed = std::fclose(stream) == 0;
  if (!closed) YNoteWriteFailure(errno);
  // ReplaceTarget comes last and the chain stops at the first false, so a failed write, flush or
  // close leaves the target untouched.
  return !m_file->failed && flushed && closed && m_file->save.ReplaceTarget();
}

CsvFileResult WriteCsvFile(ExportCells& cells, const std::string& path,
                           const std::function<void(int percent)>& progress) {
  CsvFileSink sink(path);
  if (!sink.IsOpen()) return CsvFileResult::OpenFailed;
  return WriteCsv(cells, sink, progress) ? CsvFileResult::Written : CsvFileResult::WriteFailed;
}
