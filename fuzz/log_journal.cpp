// The recording journal's reader: the input is a journal that a killed
// program left behind, read back as the next start recovers it. What it
// recovers, journaled anew, reads back to the same log.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzCommon.h"
#include "engine/logfile/LogJournal.h"
#include "engine/logfile/LogFileV4.h"

namespace {

// The journal this process writes for the round trip, removed at exit.
struct JournalFile {
  JournalFile() {
    // A writable array, since mkstemp replaces the six X characters in place; path then takes the
    // finished name. The descriptor is closed at once because the journal is later opened by name.
    char pattern[] = "/tmp/fuzz_log_journalXXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    path = pattern;
  }
  ~JournalFile() { ::unlink(path.c_str()); }
  std::string path;
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameFrame(const LogFrame& a, const LogFrame& b) {
  // The value counts are compared here so that the loop can index both frames by a's count.
  if (a.GetFlags() != b.GetFlags() || a.GetTime() != b.GetTime() || a.GetNote() != b.GetNote() ||
      a.GetValueCount() != b.GetValueCount())
    return false;
  for (uint32_t n = 0; n < a.GetValueCount(); ++n) {
    const PidValue& x = *a.ValueAt(n);
    const PidValue& y = *b.ValueAt(n);
    if (x.uniqueId != y.uniqueId || x.dataId != y.dataId || x.valueType != y.valueType ||
        x.timeStamp != y.timeStamp || !SameBits(x.englishValue, y.englishValue) ||
        !SameBits(x.metricValue, y.metricValue) || x.englishText != y.englishText || x.metricText != y.metricText)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static JournalFile journal;
  // Opened for reading only, so the cast does not lead to writes into the input. An empty input
  // may give a null stream, depending on the C library.
  FILE* in = ::fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) return 0;
  LogFileV4 log;
  LogJournalContent content;
  const bool read = LogJournalRead(in, log, content);
  std::fclose(in);
  if (!read) {
    // A refused journal must not leave frames behind in the log.
    FUZZ_CHECK(log.GetFrameCount() == 0);
    return 0;
  }
  FUZZ_CHECK(content.validBytes <= size);
  // With 100 input bytes, validBytes of 80 requires cut to be true, and validBytes of 100 requires
  // it to be false.
  FUZZ_CHECK(content.cut == (content.validBytes < size));
  FUZZ_CHECK(content.frames == log.GetFrameCount());

  LogJournalWriter writer;
  FUZZ_CHECK(writer.Start(journal.path, log));
  // The writer is still open when the file is read through a second handle, so buffered data has
  // to be out first.
  writer.Flush();
  FILE* again = std::fopen(journal.path.c_str(), "rb");
  FUZZ_CHECK(again != nullptr);
  LogFileV4 back;
  LogJournalContent backContent;
  FUZZ_CHECK(LogJournalRead(again, back, backContent));
  std::fclose(again);
  // The equal frame counts also keep the index valid for both stores in the loop below.
  FUZZ_CHECK(!backContent.cut && back.GetFrameCount() == log.GetFrameCount());
  FUZZ_CHECK(back.GetStartTime() == log.GetStartTime() && back.GetVin() == log.GetVin() &&
             back.GetComment() == log.GetComment() && back.GetPidInfoList().GetCount() == log.GetPidInfoList().GetCount());
  for (uint32_t i = 0; i < log.GetFrameCount(); ++i) {
    std::unique_ptr<LogFrame> a(log.GetFrameStore().ReadFrame(i));
    std::unique_ptr<LogFrame> b(back.GetFrameStore().ReadFrame(i));
    // Both pointers are tested before SameFrame dereferences them.
    FUZZ_CHECK(a && b && SameFrame(*a, *b));
  }
  return 0;
}
