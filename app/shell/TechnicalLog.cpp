#include "app/shell/TechnicalLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/thread.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YFileStream.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YTime.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The lines a fatal report adds before its saving line, around the time
// stamp of the crash.
constexpr char kFatalLine[] = "Fatal exception occurred on: ";
constexpr char kGeneratingLine[] = "A fatal exception has occurred! Generating technical report...\n";

// The log holds the user's data (the owner's name, the vehicle, paths): its
// files are the user's alone, as the settings are.
constexpr mode_t kPrivate = 0600;

// The file at path, emptied or made, for writing by its owner only; null
// when it cannot be opened.
FILE* OpenPrivate(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivate);
  if (fd < 0) return nullptr;
  FILE* const file = ::fchmod(fd, kPrivate) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) ::close(fd);
  return file;
}

const char* IsMainLine() { return wxThread::IsMain() ? "wxThread::IsMain() = 1\n" : "wxThread::IsMain() = 0\n"; }

// The debug log's time stamp, "[hh:mm:ss.mmm] ", of a local time; made
// without a library call, so that a signal handler may use it.
constexpr size_t kTimeStampSize = 15;

void FormatTimeStamp(int64_t localMs, char (&out)[kTimeStampSize]) {
  const uint64_t t = localMs < 0 ? 0 : uint64_t(localMs);
  const struct {
    uint64_t value;
    int digits;
    char after;
  } fields[] = {{t / 3600000 % 24, 2, ':'}, {t / 60000 % 60, 2, ':'}, {t / 1000 % 60, 2, '.'}, {t % 1000, 3, ']'}};
  char* at = out;
  *at++ = '[';
  for (const auto& field : fields) {
    uint64_t value = field.value;
    for (int digit = field.digits - 1; digit >= 0; --digit, value /= 10) at[digit] = char('0' + value % 10);
    at += field.digits;
    *at++ = field.after;
  }
  *at = ' ';
}

}  // namespace

TechnicalLog::TechnicalLog() = default;
TechnicalLog::~TechnicalLog() = default;

void TechnicalLog::AppendText(const std::string& text) {
  // Announced before the crash flag is read, and the crash report announces
  // itself before it reads this one: of a change and a report, at least one
  // sees the other.
  m_changing = true;
  if (!m_crashing) m_text += text;
  m_changing = false;
}

void TechnicalLog::Append(const wxString& line) {
  const std::string text = Utf8(line) + "\n";
  m_localOffsetMs = YTimeUtcToLocal(0);
  YMutexLocker lock(m_mutex);
  AppendText(text);
  if (m_sequential && m_stream) {
    int64_t written = 0;
    m_stream->Write(text.data(), int64_t(text.size()), written);
    m_stream->Flush();
  }
}

bool TechnicalLog::StartSequentialWriting(const wxString& path) {
  YMutexLocker lock(m_mutex);
  m_stream.reset();
  FILE* const file = OpenPrivate(Utf8(path).c_str());
  if (!file) return false;
  auto inner = std::make_unique<YFileStream>();
  inner->Attach(file);
  auto stream = std::make_unique<YEncodedStream>();
  if (stream->Attach(inner.get(), true, false, YCODEC_ZLIB_SCRAMBLE_A_IDEA) != YSTATUS_SUCCESS) return false;
  inner.release();
  m_stream = std::move(stream);
  m_sequential = true;
  const std::string first = "Enabling sequential writing to file: " + Utf8(path) + "\n";
  int64_t written = 0;
  m_stream->Write(first.data(), int64_t(first.size()), written);
  m_stream->Flush();
  return true;
}

bool TechnicalLog::SaveReport(const wxString& path, bool fatal) {
  YMutexLocker lock(m_mutex);
  return WriteReport(path, fatal);
}

void TechnicalLog::PrepareCrashReport(const wxString& path) {
  const std::string target = Utf8(path);
  const size_t name = target.rfind('/') + 1;
  YMutexLocker lock(m_mutex);
  m_crashPath = target;
  m_crashTemporary = target.substr(0, name) + "." + target.substr(name) + ".tmp";
  m_crashLastLine = "Saving techlog: " + target + "\n";
  m_localOffsetMs = YTimeUtcToLocal(0);
}

bool TechnicalLog::SaveCrashReport() {
  if (m_crashing.exchange(true)) {
    for (;;) ::pause();
  }
  if (m_crashPath.empty()) return false;
  const bool textWhole = !m_changing;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char stamp[kTimeStampSize];
  FormatTimeStamp(int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + m_localOffsetMs, stamp);
  const char* const isMain = IsMainLine();
  const YBytesPiece pieces[] = {
      {textWhole ? m_text.data() : nullptr, textWhole ? m_text.size() : 0},
      {kFatalLine, sizeof kFatalLine - 1},
      {stamp, sizeof stamp},
      {isMain, std::strlen(isMain)},
      {kGeneratingLine, sizeof kGeneratingLine - 1},
      {m_crashLastLine.data(), m_crashLastLine.size()},
  };
  const int fd = ::open(m_crashTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kPrivate);
  if (fd < 0) return false;
  // A file left by an earlier crash keeps its mode when it is opened again.
  bool written =
      ::fchmod(fd, kPrivate) == 0 && YWriteStoredEncoded(fd, pieces, std::size(pieces)) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(m_crashTemporary.c_str(), m_crashPath.c_str()) == 0) return true;
  ::unlink(m_crashTemporary.c_str());
  return false;
}

bool TechnicalLog::WriteReport(const wxString& path, bool fatal) {
  if (fatal) {
    char stamp[kTimeStampSize];
    FormatTimeStamp(YTimeGetLocalMs(), stamp);
    AppendText(kFatalLine + std::string(stamp, sizeof stamp) + IsMainLine() + kGeneratingLine);
  }
  AppendText("Saving techlog: " + Utf8(path) + "\n");
  return YWriteFileEncoded(Utf8(path).c_str(), m_text.data(), m_text.size(), YCODEC_ZLIB_SCRAMBLE_A_IDEA, nullptr,
                           YSaveAccess::Private) == YSTATUS_SUCCESS;
}

std::string TechnicalLog::GetText() const {
  YMutexLocker lock(m_mutex);
  return m_text;
}

bool TechnicalLog::IsSequentialWriting() const {
  YMutexLocker lock(m_mutex);
  return m_sequential;
}
