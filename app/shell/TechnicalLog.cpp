#include "app/shell/TechnicalLog.h"

#include <wx/thread.h>

#include <cstdio>

#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YTime.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The debug log's time stamp, "[hh:mm:ss.mmm] ", of the local time now.
std::string TimeStamp() {
  const int64_t now = YTimeGetLocalMs();
  const uint64_t t = now < 0 ? 0 : uint64_t(now);
  char text[32];
  std::snprintf(text, sizeof text, "[%02u:%02u:%02u.%03u] ", unsigned(t / 3600000 % 24), unsigned(t / 60000 % 60),
                unsigned(t / 1000 % 60), unsigned(t % 1000));
  return text;
}

}  // namespace

TechnicalLog::TechnicalLog() = default;
TechnicalLog::~TechnicalLog() = default;

void TechnicalLog::Append(const wxString& line) {
  const std::string text = Utf8(line) + "\n";
  YMutexLocker lock(m_mutex);
  m_text += text;
  if (m_sequential && m_stream) {
    int64_t written = 0;
    m_stream->Write(text.data(), int64_t(text.size()), written);
    m_stream->Flush();
  }
}

bool TechnicalLog::StartSequentialWriting(const wxString& path) {
  YMutexLocker lock(m_mutex);
  m_stream.reset();
  auto stream = std::make_unique<YEncodedStream>();
  if (stream->Open(Utf8(path).c_str(), YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS, YCODEC_ZLIB_SCRAMBLE_A_IDEA) !=
      YSTATUS_SUCCESS)
    return false;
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

bool TechnicalLog::SaveReportFromSignalHandler(const wxString& path) {
  const bool locked = YMutexLockTimeout(m_mutex, 0) == YSTATUS_LOCKED;
  const bool saved = WriteReport(path, true);
  if (locked) YMutexUnlock(m_mutex);
  return saved;
}

bool TechnicalLog::WriteReport(const wxString& path, bool fatal) {
  if (fatal) {
    m_text += "Fatal exception occurred on: " + TimeStamp();
    m_text += wxThread::IsMain() ? "wxThread::IsMain() = 1\n" : "wxThread::IsMain() = 0\n";
    m_text += "A fatal exception has occurred! Generating technical report...\n";
  }
  m_text += "Saving techlog: " + Utf8(path) + "\n";
  return YWriteFileEncoded(Utf8(path).c_str(), m_text.data(), m_text.size(), YCODEC_ZLIB_SCRAMBLE_A_IDEA, nullptr) ==
         YSTATUS_SUCCESS;
}

std::string TechnicalLog::GetText() const {
  YMutexLocker lock(m_mutex);
  return m_text;
}

bool TechnicalLog::IsSequentialWriting() const {
  YMutexLocker lock(m_mutex);
  return m_sequential;
}
