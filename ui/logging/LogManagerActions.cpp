/*
 * Moves log files between the disk and the database behind a LogManagerPort. An import loads the
 * file into memory, parses that same buffer to learn that it reads as a log and to get its start
 * time and comment, then gives the untouched bytes to the port. The first stage that fails writes
 * its step, code and reason into the result and ends the import, and the message functions word
 * that result from one table. An export takes the stored bytes from the port and writes them out
 * through a temporary file.
 */
#include "ui/logging/LogManagerActions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "app/logging/LogFailureReason.h"
#include "engine/logfile/LogFileV4.h"
#include "engine/logfile/LogFrameCountStore.h"
#include "foundation/YFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YSaveTemporary.h"
#include "ui/logging/LogManagerPort.h"

namespace {

// Called back by LogFileV4::Read, where 1 means go on and 0 means stop. A percent outside 0 to 100
// is not shown, but cancelling is still checked; 42.9 shows as 42. Without a progress object the
// read just goes on.
int32_t ReportProgress(double percent, void* user) {
  auto* progress = static_cast<LogProgress*>(user);
  if (!progress) return 1;
  if (percent >= 0.0 && percent <= 100.0) progress->SetProgress(static_cast<int>(percent));
  return progress->IsCancelled() ? 0 : 1;
}

// The whole file, up to its kind's bound; errno's value in code on failure,
// LOGFILE_ERROR_TOO_LARGE for a file past the bound, refused by its size
// before anything is read. The buffer is sized from the file once, so a
// large log is read without growing copies; a file that grows meanwhile is
// still read to its end, and refused when that passes the bound.
bool ReadWholeFile(const wxString& path, std::string& bytes, uint32_t& code) {
  const uint64_t bound = YFileDecodedBound(YFileKind::LogBinary);
  FILE* file = std::fopen(path.utf8_str().data(), "rb");
  if (!file) {
    code = static_cast<uint32_t>(errno);
    return false;
  }
  struct stat status {};
  // When the size is unknown or 0, bytes stays empty and the append loop below does all the
  // reading.
  if (::fstat(::fileno(file), &status) == 0 && status.st_size > 0) {
    if (static_cast<uint64_t>(status.st_size) > bound) {
      std::fclose(file);
      code = LOGFILE_ERROR_TOO_LARGE;
      return false;
    }
    bytes.resize(static_cast<size_t>(status.st_size));
  }
  size_t used = std::fread(&bytes[0], 1, bytes.size(), file);
  // A short first read means the end or an error was met, so only a full one looks for more. The
  // bound is checked before each block, so bytes can pass it by at most one buffer of 65536 bytes.
  if (used == bytes.size()) {
    char buffer[65536];
    size_t count = 0;
    while (bytes.size() <= bound && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    used = bytes.size();
  }
  // Drops the zero bytes that resize left at the end when the file gave fewer than its size
  // promised.
  bytes.resize(used);
  // Taken before fclose, which ends the stream and may change errno. EIO steps in when errno is 0,
  // so a failed read never carries the success code 0.
  const bool failed = std::ferror(file) != 0;
  code = failed ? static_cast<uint32_t>(errno ? errno : EIO) : 0;
  std::fclose(file);
  if (!failed && used > bound) {
    bytes.clear();
    code = LOGFILE_ERROR_TOO_LARGE;
    return false;
  }
  return !failed;
}

struct ImportTexts {
  LogImportStep step;
  const char* line;
  const char* box;
};
// wxTRANSLATE only marks the texts for the catalogue; they are translated when used, in the
// language set by then. The %u in each line text takes the result's code.
const ImportTexts kImportTexts[] = {
    {LogImportStep::OpenFile, wxTRANSLATE("Error opening log file for import! Error %u."),
     wxTRANSLATE("Error opening log file for import!")},
    {LogImportStep::ReadLog, wxTRANSLATE("Error importing log file! Error %u."),
     wxTRANSLATE("Error importing log file!")},
    {LogImportStep::StoreLog, wxTRANSLATE("Error importing log file to database! Error %u."),
     wxTRANSLATE("Error importing log file to database!")},
};

// Null for Done, which has no entry; both message functions then return an empty text.
const ImportTexts* FindTexts(LogImportStep step) {
  for (const ImportTexts& texts : kImportTexts)
    if (texts.step == step) return &texts;
  return nullptr;
}

}  // namespace

LogImportResult ImportLogFile(LogManagerPort& port, const wxString& path, const wxString& name, int32_t vehicleKey,
                              LogProgress* progress) {
  LogImportResult result;
  std::string bytes;
  if (!ReadWholeFile(path, bytes, result.code)) {
    // The code is either an errno value or the log reader's own code, and each needs its own
    // function to word it.
    const bool tooLarge = result.code == LOGFILE_ERROR_TOO_LARGE;
    result.step = tooLarge ? LogImportStep::ReadLog : LogImportStep::OpenFile;
    result.reason = tooLarge ? LogResultReason(result.code) : wxString::FromUTF8(YErrorText(int(result.code)).c_str());
    return result;
  }
  StoredLogInfo info;
  {
    YMemoryStream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Every frame is read and checked, none kept: the stored bytes are the file's.
    LogFileV4 log;
    log.UseFrameStore(std::unique_ptr<LogFrameStore>(new LogFrameCountStore));
    // A cancelled read also ends here with a nonzero code, so it is reported as a ReadLog failure
    // and nothing is stored.
    result.code = log.Read(&stream, "", ReportProgress, progress);
    if (result.code != 0) {
      result.step = LogImportStep::ReadLog;
      result.reason = LogResultReason(result.code);
      return result;
    }
    info.time = log.GetStartTime();
    info.comment = wxString::FromUTF8(log.GetComment().c_str());
  }
  info.vehicleKey = vehicleKey;
  info.name = name;
  info.dataSize = bytes.size();
  result.code = port.AddLogFile(result.logKey, vehicleKey, info, bytes.data());
  if (result.code != 0) {
    result.step = LogImportStep::StoreLog;
    result.reason = StoreFailureReason(result.code, wxString());
  }
  return result;
}

wxString GetImportErrorLine(const LogImportResult& result) {
  const ImportTexts* texts = FindTexts(result.step);
  return texts ? DescribeLoadFailure(wxString::Format(wxGetTranslation(texts->line), unsigned(result.code)),
                                     result.reason)
               : wxString();
}

wxString GetImportErrorBox(const LogImportResult& result, const wxString& path) {
  const ImportTexts* texts = FindTexts(result.step);
  // The path in the text, where it shows whole.
  return texts ? wxGetTranslation(texts->box) + "\n\n" + FileFailureLines(path, result.reason) : wxString();
}

bool ExportStoredLog(LogManagerPort& port, uint32_t logKey, const wxString& path) {
  std::unique_ptr<YMemoryStream> data;
  if (port.GetLogFileData(logKey, data) != 0 || !data) return false;
  int64_t size = 0;
  if (data->GetSize(size) != 0 || size < 0) return false;
  const void* bytes = data->GetBuffer();
  // An empty log may come without a buffer; it is exported as an empty file.
  if (size > 0 && !bytes) return false;

  YSaveTemporary temporary(YResolveSaveTarget(path.utf8_str().data()), YSaveAccess::Shared);
  FILE* file = temporary.OpenStream("wb");
  if (!file) return false;
  // Flushing makes a write error such as a full disk show up here, while the target is still
  // untouched.
  const bool written =
      (size == 0 || std::fwrite(bytes, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size)) &&
                       std::fflush(file) == 0;
  // Closed in a statement of its own so that the file is closed after a failed write too. The
  // target is replaced only when writing and closing both succeeded.
  const bool closed = std::fclose(file) == 0;
  return written && closed && temporary.ReplaceTarget();
}
