/*
 * Keeps a log on disk as a run of typed, checked records and rebuilds the log from them. The
 * Append methods encode into a buffer between BeginRecord and EndRecord, and Flush hands that
 * buffer to the system. A failure fills problem_, which turns IsWriting false and makes later
 * appends do nothing. Start writes the log as it stands, while Resume continues a file whose valid
 * length LogJournalRead reported. The reader applies records in file order, since flags and notes
 * name frames by index, and stops at the first one it cannot use. An exclusive flock marks a
 * journal as being written.
 */
#include "engine/logfile/LogJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/logfile/LogFrameRecord.h"
#include "engine/logfile/LogLittleEndian.h"
#include "foundation/YFile.h"
#include "foundation/YTime.h"

namespace {

constexpr char kMagic[] = "VXJOURN1";
// Leaves out the literal's terminating NUL: only the eight letters go into the file.
constexpr size_t kMagicSize = sizeof kMagic - 1;
// Type and length before the payload; the check after it.
constexpr size_t kRecordHead = 5;
constexpr size_t kRecordCheck = 4;
// A buffer this full goes to the system at once, whatever the clock says.
constexpr size_t kFlushBytes = 1u << 20;

// A check of the record's bytes, eight at a time: a torn or overwritten
// tail fails it.
uint32_t RecordCheck(const uint8_t* p, size_t n) {
  // The length goes into the starting state, so inputs of different length start from different
  // states.
  uint64_t h = 0xcbf29ce484222325ull ^ n;
  for (; n >= 8; p += 8, n -= 8) {
    h = (h ^ LogGetUint64(p)) * 0x100000001b3ull;
    // A multiplication carries changes only towards the higher bits; the shift brings them back
    // down.
    h ^= h >> 29;
  }
  for (; n > 0; ++p, --n) h = (h ^ *p) * 0x100000001b3ull;
  return uint32_t(h ^ (h >> 32));
}

std::string ErrorText(int error) { return YErrorText(error).c_str(); }

// Writes every byte; 0, or the errno of the write that failed.
int WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, p, n);
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // No progress and no errno: without this return the loop could spin for ever.
    if (written == 0) return EIO;
    p += written;
    n -= size_t(written);
  }
  return 0;
}

// Opens the journal's file without following a symbolic link or waiting for
// a pipe's other end, and keeps it only when it is a regular file of this
// user with no other name (through a hard link the journal would overwrite
// another file); -1, with errno set and the reason in problem, otherwise.
int OpenJournalFile(const std::string& path, int flags, std::string& problem) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Saved at once, because building the text may change errno, and the caller is promised the
    // value from open.
    const int error = errno;
    problem = error == ELOOP   ? "it is a symbolic link"
              : error == ENXIO ? "it is not a regular file"
                               : ErrorText(error);
    errno = error;
    return -1;
  }
  struct stat st;
  // Asks about the open descriptor, not the path, so the checks hold for the very file that will
  // be used even if the path is given to another file meanwhile.
  if (::fstat(fd, &st) != 0) {
    problem = ErrorText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "it is not a regular file";
  } else if (st.st_uid != ::geteuid()) {
    problem = "it belongs to another user";
  } else if (st.st_nlink != 1) {
    problem = "it has another name (a hard link)";
  } else if (::fcntl(fd, F_SETFL, 0) != 0) {  // O_NONBLOCK was the only status flag
    problem = ErrorText(errno);
  } else {
    return fd;
  }
  ::close(fd);
  // Set after close, which may change errno itself. Refusals from this point on report EPERM; the
  // real reason is in problem.
  errno = EPERM;
  return -1;
}

// Reads the payload's fields in order; every read is checked against its end.
class PayloadReader {
 public:
  PayloadReader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
  bool Uint32(uint32_t& v) {
    if (end_ - p_ < 4) return false;
    v = LogGetUint32(p_);
    p_ += 4;
    return true;
  }
  bool Uint64(uint64_t& v) {
    if (end_ - p_ < 8) return false;
    v = LogGetUint64(p_);
    p_ += 8;
    return true;
  }
  bool Text(YString& text) {
    uint32_t n = 0;
    // The length is compared as an unsigned 64-bit number before anything is copied: with 10 bytes
    // left, a length of 12 fails. LogJournalRead bounds the payload, so an accepted length also
    // fits the int32_t below.
    if (!Uint32(n) || uint64_t(end_ - p_) < n) return false;
    text.Clear();
    text.Append(reinterpret_cast<const char*>(p_), int32_t(n));
    p_ += n;
    return true;
  }
  bool PidInfo(LogPidInfo& info) {
    return Text(info.uniqueId) && Text(info.dataId) && Text(info.name) && Text(info.englishUnits) &&
           Text(info.metricUnits) && Uint32(info.englishPrecision) && Uint32(info.metricPrecision);
  }
  const uint8_t* Position() const { return p_; }
  size_t Left() const { return size_t(end_ - p_); }
  bool AtEnd() const { return p_ == end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Fills the log while reading, so a false return can leave it half filled; LogJournalRead then
// clears it.
bool ReadHeader(PayloadReader& r, LogFile& log) {
  uint64_t start = 0;
  YString vin, comment;
  uint32_t extras = 0;
  if (!r.Uint64(start) || !r.Text(vin) || !r.Text(comment) || !r.Uint32(extras)) return false;
  log.SetStartTime(start);
  log.SetVin(vin.c_str());
  log.SetComment(comment.c_str());
  // The count is not checked beforehand: one that is too high runs out of payload and ends the
  // loop with false.
  for (uint32_t i = 0; i < extras; ++i) {
    YString name, value;
    if (!r.Text(name) || !r.Text(value)) return false;
    log.AddExtraInfo(name, value);
  }
  uint32_t pids = 0;
  if (!r.Uint32(pids)) return false;
  for (uint32_t i = 0; i < pids; ++i) {
    LogPidInfo info;
    if (!r.PidInfo(info)) return false;
    log.GetPidInfoList().Set(info.uniqueId, info);
  }
  return r.AtEnd();
}

// Builds the frame apart from the log and hands it over only when its whole record has parsed, so
// a malformed record adds no partial frame.
bool ReadFrame(PayloadReader& r, LogFile& log) {
  uint64_t time = 0;
  uint32_t flags = 0, count = 0;
  YString note;
  if (!r.Uint64(time) || !r.Uint32(flags) || !r.Text(note) || !r.Uint32(count)) return false;
  std::unique_ptr<LogFrame> frame(new LogFrame);
  frame->SetTime(time);
  frame->SetFlags(flags);
  frame->SetNote(note);
  // Each value takes at least 28 bytes: the count cannot reserve more than
  // the record holds.
  if (uint64_t(count) * 28 > r.Left()) return false;
  frame->ReserveValues(count > 0 ? count : 1);
  // The parser consumes everything left in the payload, so comparing counts also catches surplus
  // or missing values.
  if (!LogParseFrameRecord(r.Position(), r.Left(), *frame) || frame->GetValueCount() != count) return false;
  // The store deletes the frame whether or not it can keep it, so giving up ownership here leaks
  // nothing.
  return log.GetFrameStore().AddFrame(frame.release(), true);
}

// Applies one change record; false when it is malformed.
bool ReadChange(uint8_t type, PayloadReader& r, LogFile& log) {
  uint32_t index = 0, bits = 0;
  uint64_t time = 0;
  YString text, value;
  LogPidInfo info;
  switch (type) {
    case 'T':
      if (!r.Uint64(time)) return false;
      log.SetStartTime(time);
      break;
    case 'G':
      if (!r.Uint32(index) || !r.Uint32(bits)) return false;
      // Bits are only added, as the record holds the bits to set and not the full flags. An index
      // beyond the stored frames changes nothing, yet the record still counts as applied.
      log.GetFrameStore().OrFlags(index, bits);
      break;
    case 'N':
      if (!r.Uint32(index) || !r.Text(text)) return false;
      log.GetFrameStore().SetNote(index, text);
      break;
    case 'P':
      if (!r.PidInfo(info)) return false;
      log.GetPidInfoList().Set(info.uniqueId, info);
      break;
    case 'C':
      if (!r.Text(text)) return false;
      log.SetComment(text.c_str());
      break;
    case 'V':
      if (!r.Text(text)) return false;
      log.SetVin(text.c_str());
      break;
    case 'X':
      if (!r.Text(text) || !r.Text(value)) return false;
      log.SetExtraInfoString(text.c_str(), value.c_str());
      break;
    // A second header lands here too, so it ends the reading like an unknown type.
    default:
      return false;
  }
  return r.AtEnd();
}

}  // namespace

LogJournalWriter::~LogJournalWriter() { Close(); }

bool LogJournalWriter::Start(const std::string& path, LogFile& log) {
  Close();
  problem_.clear();
  const int fd = OpenJournalFile(path, O_WRONLY | O_CREAT, problem_);
  if (fd < 0) return false;
  // Only after the lock is held may the file be emptied: it may be another
  // running program's journal.
  if (!LockAndCut(fd, 0)) return false;
  // Set only once the file is locked and empty: from here on IsWriting is true and the record
  // methods below take effect.
  fd_ = fd;
  path_ = path;
  buffer_.assign(kMagic, kMagic + kMagicSize);
  BeginRecord('H');
  PutUint64(log.GetStartTime());
  PutText(log.GetVin());
  PutText(log.GetComment());
  PutUint32(log.GetExtraInfoCount());
  for (uint32_t i = 0; i < log.GetExtraInfoCount(); ++i) {
    PutText(log.GetExtraInfoName(i));
    PutText(log.GetExtraInfoValue(i));
  }
  LogPidInfoList& pids = log.GetPidInfoList();
  PutUint32(pids.GetCount());
  for (uint32_t i = 0; i < pids.GetCount(); ++i) PutPidInfo(*pids.At(i));
  EndRecord();
  LogFrameStore& frames = log.GetFrameStore();
  // EndRecord flushes whenever the buffer is full, so a write can fail in mid-loop; IsWriting then
  // stops the copying of frames that could no longer be stored.
  for (uint32_t i = 0; i < frames.GetCount() && IsWriting(); ++i) {
    const std::unique_ptr<LogFrame> frame(frames.ReadFrame(i));
    if (frame) AppendFrame(*frame);
  }
  Flush();
  return IsWriting();
}

bool LogJournalWriter::Resume(const std::string& path, uint64_t validBytes) {
  Close();
  problem_.clear();
  const int fd = OpenJournalFile(path, O_WRONLY, problem_);
  // LockAndCut closes the descriptor itself when it fails, so no path here leaves it open.
  if (fd < 0 || !LockAndCut(fd, validBytes)) return false;
  fd_ = fd;
  path_ = path;
  return true;
}

// Takes ownership of fd on failure only. The lock has to come before the cut, or a journal another
// process is writing would lose its content. Seeking to the end after the cut puts the next write
// right behind the last kept byte.
bool LogJournalWriter::LockAndCut(int fd, uint64_t size) {
  // LOCK_NB makes a held lock an immediate refusal instead of a wait. The lock lasts until the
  // descriptor is closed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    problem_ = errno == EWOULDBLOCK ? "another running program records into it" : ErrorText(errno);
  } else if (::ftruncate(fd, off_t(size)) != 0 || ::lseek(fd, 0, SEEK_END) < 0) {
    problem_ = ErrorText(errno);
  } else {
    return true;
  }
  ::close(fd);
  return false;
}

void LogJournalWriter::BeginRecord(uint8_t type) {
  // Kept as an offset, because the buffer may move in memory as the record grows.
  recordStart_ = buffer_.size();
  buffer_.push_back(type);
  // Room for the payload length, which EndRecord fills in once it is known.
  buffer_.resize(buffer_.size() + 4);
}

// Completes the record begun last. For a start time, 5 head bytes and 8 payload bytes stand in the
// buffer: the length becomes 13 - 5 = 8, the check covers all 13, and the record ends up 17 bytes
// long.
void LogJournalWriter::EndRecord() {
  uint8_t* record = buffer_.data() + recordStart_;
  const size_t size = buffer_.size() - recordStart_;
  LogPutUint32(record + 1, uint32_t(size - kRecordHead));
  // Computed before PutUint32 grows the buffer, since growing may leave the record pointer
  // dangling.
  const uint32_t check = RecordCheck(record, size);
  PutUint32(check);
  // The first waiting record sets the time and later ones do not push it back: one at 5000 ms sets
  // 6000, and another at 5900 leaves it there.
  if (flushDue_ == 0) flushDue_ = YTimeGetMonotonicMs() + kLogJournalFlushIntervalMs;
  if (buffer_.size() >= kFlushBytes) Flush();
}

void LogJournalWriter::PutUint32(uint32_t v) {
  const size_t at = buffer_.size();
  buffer_.resize(at + 4);
  LogPutUint32(buffer_.data() + at, v);
}

void LogJournalWriter::PutUint64(uint64_t v) {
  const size_t at = buffer_.size();
  buffer_.resize(at + 8);
  LogPutUint64(buffer_.data() + at, v);
}

void LogJournalWriter::PutText(const YString& text) {
  // Texts outside the frame's value record carry their length in front and no NUL, which is what
  // PayloadReader::Text expects.
  PutUint32(uint32_t(text.Length()));
  buffer_.insert(buffer_.end(), text.c_str(), text.c_str() + text.Length());
}

void LogJournalWriter::PutPidInfo(const LogPidInfo& info) {
  PutText(info.uniqueId);
  PutText(info.dataId);
  PutText(info.name);
  PutText(info.englishUnits);
  PutText(info.metricUnits);
  PutUint32(info.englishPrecision);
  PutUint32(info.metricPrecision);
}

void LogJournalWriter::AppendFrame(const LogFrame& frame) {
  if (!IsWriting()) return;
  // The limit below adds the note and 20 fixed bytes: time 8, flags 4, note length 4 and value
  // count 4.
  const uint64_t size = LogFrameRecordSize(frame);
  // A frame the journal may not hold ends the journal rather than making it
  // unreadable from that frame on.
  if (size + uint64_t(frame.GetNote().Length()) + 20 > kLogJournalMaxRecordBytes) {
    // The earlier records must go out before problem_ is set, as Flush discards the buffer once
    // IsWriting is false.
    Flush();
    // A write error from that flush is kept as the reason.
    if (problem_.empty()) problem_ = "a frame is too large for it";
    return;
  }
  BeginRecord('F');
  PutUint64(frame.GetTime());
  PutUint32(frame.GetFlags());
  PutText(frame.GetNote());
  PutUint32(frame.GetValueCount());
  const size_t at = buffer_.size();
  buffer_.resize(at + size_t(size));
  // Writes straight into the room made above, which is exactly LogFrameRecordSize bytes.
  LogPutFrameRecord(frame, buffer_.data() + at);
  EndRecord();
}

void LogJournalWriter::AppendStartTime(uint64_t time) {
  if (!IsWriting()) return;
  BeginRecord('T');
  PutUint64(time);
  EndRecord();
}

// The frame's own record has to be appended first: on reading back, bits for an index not yet
// stored change nothing.
void LogJournalWriter::AppendFlags(uint32_t frame, uint32_t bits) {
  if (!IsWriting()) return;
  BeginRecord('G');
  PutUint32(frame);
  PutUint32(bits);
  EndRecord();
}

void LogJournalWriter::AppendNote(uint32_t frame, const YString& note) {
  if (!IsWriting()) return;
  BeginRecord('N');
  PutUint32(frame);
  PutText(note);
  EndRecord();
}

void LogJournalWriter::AppendPidInfo(const LogPidInfo& info) {
  if (!IsWriting()) return;
  BeginRecord('P');
  PutPidInfo(info);
  EndRecord();
}

void LogJournalWriter::AppendComment(const YString& comment) {
  if (!IsWriting()) return;
  BeginRecord('C');
  PutText(comment);
  EndRecord();
}

void LogJournalWriter::AppendVin(const YString& vin) {
  if (!IsWriting()) return;
  BeginRecord('V');
  PutText(vin);
  EndRecord();
}

void LogJournalWriter::AppendExtraInfo(const YString& name, const YString& value) {
  if (!IsWriting()) return;
  BeginRecord('X');
  PutText(name);
  PutText(value);
  EndRecord();
}

void LogJournalWriter::Flush() {
  flushDue_ = 0;
  if (IsWriting() && !buffer_.empty()) {
    const int error = WriteAll(fd_, buffer_.data(), buffer_.size());
    if (error != 0) problem_ = ErrorText(error);
  }
  // Emptied after a failure too. A partly written record may then end the file; reading back stops
  // before it.
  buffer_.clear();
}

// May be called repeatedly, and on a writer that was never started. The path and problem_ stay, so
// GetProblem still answers afterwards.
void LogJournalWriter::Close() {
  if (fd_ >= 0) {
    Flush();
    ::close(fd_);
  }
  fd_ = -1;
  buffer_.clear();
  flushDue_ = 0;
}

void LogJournalWriter::Remove() {
  // Dropped first, so that Close has nothing to write into a file about to go.
  buffer_.clear();
  // Unlinked while the lock is still held: once it is released, another process could start its
  // own journal at this path.
  if (fd_ >= 0) ::unlink(path_.c_str());
  Close();
  path_.clear();
  problem_.clear();
}

bool LogJournalRead(FILE* in, LogFile& log, LogJournalContent& content) {
  log.Clear();
  content = LogJournalContent();
  char magic[kMagicSize];
  if (std::fread(magic, 1, kMagicSize, in) != kMagicSize || std::memcmp(magic, kMagic, kMagicSize) != 0) return false;
  uint64_t offset = kMagicSize;
  std::vector<uint8_t> record;
  uint32_t changes = 0;
  bool header = false;
  for (;;) {
    uint8_t head[kRecordHead];
    const size_t got = std::fread(head, 1, kRecordHead, in);
    // Ending exactly between two records is the regular end. A read error, or a few stray bytes,
    // goes on below and counts as a cut.
    if (got == 0 && std::feof(in)) break;
    const uint32_t length = got == kRecordHead ? LogGetUint32(head + 1) : 0;
    // The length is bounded before the buffer is sized by it, so a damaged length cannot demand up
    // to 4 GiB.
    bool whole = got == kRecordHead && length <= kLogJournalMaxRecordBytes;
    if (whole) {
      record.resize(kRecordHead + length + kRecordCheck);
      std::memcpy(record.data(), head, kRecordHead);
      whole = std::fread(record.data() + kRecordHead, 1, length + kRecordCheck, in) == length + kRecordCheck &&
              LogGetUint32(record.data() + kRecordHead + length) == RecordCheck(record.data(), kRecordHead + length);
    }
    bool applied = false;
    if (whole) {
      const uint8_t type = head[0];
      PayloadReader payload(record.data() + kRecordHead, length);
      if (!header) {
        applied = type == 'H' && ReadHeader(payload, log);
        header = applied;
      } else if (type == 'F') {
        // The limit is tested before the frame is read, so a frame beyond it never reaches the
        // store.
        applied = content.frames < kLogJournalMaxFrames && ReadFrame(payload, log);
        if (applied) ++content.frames;
      } else {
        applied = changes < kLogJournalMaxChanges && ReadChange(type, payload, log);
        if (applied) ++changes;
      }
    }
    if (!applied) {
      content.cut = true;
      break;
    }
    // Advances only past applied records. A header with no texts, extras or descriptions has 24
    // payload bytes, so offset goes from 8 to 8 + 5 + 24 + 4 = 41; a start time record then makes
    // it 58.
    offset += kRecordHead + length + kRecordCheck;
  }
  if (!header) {
    log.Clear();
    return false;
  }
  content.validBytes = offset;
  log.SetCurrentFrame(0);
  return true;
}

FILE* LogJournalOpenForReading(const std::string& path) {
  std::string problem;
  const int fd = OpenJournalFile(path, O_RDONLY, problem);
  if (fd < 0) return nullptr;
  FILE* in = ::fdopen(fd, "rb");
  // A successful fdopen owns the descriptor; after a failed one it must be closed here.
  if (!in) ::close(fd);
  return in;
}

bool LogJournalIsLeftBehind(const std::string& path) {
  std::string problem;
  const int fd = OpenJournalFile(path, O_RDONLY, problem);
  if (fd < 0) return false;
  // A shared lock is refused while a writer holds its exclusive one, and several processes can ask
  // at the same time. Closing the file gives the lock back. A file that is absent or refused
  // returned false above.
  const bool leftBehind = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  return leftBehind;
}
