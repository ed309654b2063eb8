/*
 * Implements a stream over a C FILE, which the object owns from a successful Open or Attach until
 * Close or the destructor closes it. Open turns the creation kind into flags for the system's open
 * and the access bits into a mode for fdopen, and both must agree on reading and writing. The
 * other operations translate C library results into status codes. When the system refuses a Write,
 * Flush, Close or SetSize, errno is also recorded through YNoteWriteFailure, so that the reason
 * can be fetched later.
 */
#include "foundation/YFileStream.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/YFile.h"

static_assert(sizeof(off_t) == sizeof(int64_t), "file offsets must be 64-bit");

bool YFileStream::SeekWhence(int32_t origin, int& whence) {
  switch (origin) {
    case YSTREAM_SEEK_START: whence = SEEK_SET; return true;
    case YSTREAM_SEEK_CURRENT: whence = SEEK_CUR; return true;
    case YSTREAM_SEEK_END: whence = SEEK_END; return true;
    default: return false;
  }
}

namespace {

struct CreationKind {
  uint32_t kind;
  int flags;
  YStatus failure;  // when the system gives no more precise reason
};

// A row's flags decide only creation and truncation; the read and write flags come from the access
// mode in Open.
const CreationKind kCreationKinds[] = {
    {YSTREAM_CREATE_NEW, O_CREAT | O_EXCL, YSTATUS_CREATE_FAILED},
    {YSTREAM_CREATE_ALWAYS, O_CREAT | O_TRUNC, YSTATUS_CREATE_FAILED},
    {YSTREAM_OPEN_EXISTING, 0, YSTATUS_OPEN_FAILED},
    {YSTREAM_OPEN_ALWAYS, O_CREAT, YSTATUS_CREATE_FAILED},
    {YSTREAM_TRUNCATE_EXISTING, O_TRUNC, YSTATUS_CREATE_FAILED},
};

// The value must equal one row; a combination of kinds finds none, and Open refuses it.
const CreationKind* FindCreationKind(uint32_t creation) {
  for (const CreationKind& kind : kCreationKinds) {
    if (kind.kind == creation) return &kind;
  }
  return nullptr;
}

YStatus OpenFailure(const CreationKind& kind, const char* name, int error) {
  if (error == EEXIST && (kind.flags & O_EXCL)) return YSTATUS_FILE_EXISTS;
  if (error == ENOENT && !(kind.flags & O_CREAT)) return YSTATUS_FILE_NOT_FOUND;
  // "Open always" on a file that is there failed to open, not to create.
  if (kind.kind == YSTREAM_OPEN_ALWAYS && YFileExists(name)) return YSTATUS_OPEN_FAILED;
  return kind.failure;
}

}  // namespace

YFileStream::~YFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

int32_t YFileStream::GetType() const { return YSTREAM_TYPE_FILE; }

// Builds r, r+ or a+ followed by t or b, so four characters suffice with the terminator. Append
// takes precedence over write. There is no w mode, because truncation is left to the flags of
// open.
YStatus YFileStream::MakeMode(char (&mode)[4], uint32_t access) {
  if (!(access & (YSTREAM_ACCESS_APPEND | YSTREAM_ACCESS_WRITE | YSTREAM_ACCESS_READ))) {
    return YSTATUS_ACCESS_NOT_ALLOWED;
  }
  int n = 0;
  if (access & YSTREAM_ACCESS_APPEND) {
    mode[n++] = 'a';
    mode[n++] = '+';
  } else {
    mode[n++] = 'r';
    if (access & YSTREAM_ACCESS_WRITE) mode[n++] = '+';
  }
  mode[n++] = (access & YSTREAM_ACCESS_TEXT) ? 't' : 'b';
  mode[n] = 0;
  return YSTATUS_SUCCESS;
}

YStatus YFileStream::Open(const char* name, uint32_t access, uint32_t creation) {
  if (file_ != nullptr) return YSTATUS_ALREADY_OPEN;
  if (name == nullptr) return YSTATUS_INVALID_ARGUMENT;
  const uint32_t writing = YSTREAM_CREATE_NEW | YSTREAM_CREATE_ALWAYS | YSTREAM_OPEN_ALWAYS |
                           YSTREAM_TRUNCATE_EXISTING;
  // Truncating kinds are covered too, so a stream opened only for reading cannot empty a file.
  if ((creation & writing) && !(access & YSTREAM_ACCESS_WRITE)) return YSTATUS_ACCESS_NOT_ALLOWED;
  const CreationKind* kind = FindCreationKind(creation);
  if (kind == nullptr) return YSTATUS_CREATION_NOT_ALLOWED;
  char mode[4];
  YStatus status = MakeMode(mode, access);
  if (status != YSTATUS_SUCCESS) return status;

  int flags = kind->flags | O_CLOEXEC;
  if (mode[0] == 'a') {
    flags |= O_RDWR | O_APPEND;
  } else {
    flags |= mode[1] == '+' ? O_RDWR : O_RDONLY;
  }
  int fd = ::open(name, flags, 0666);
  if (fd < 0) return OpenFailure(*kind, name, errno);
  FILE* file = ::fdopen(fd, mode);
  // No FILE has taken over the descriptor, so it must be closed here or it would leak.
  if (file == nullptr) {
    ::close(fd);
    return YSTATUS_OPEN_FAILED;
  }
  file_ = file;
  return YSTATUS_SUCCESS;
}

// Takes over the FILE on success: Close or the destructor then closes it, so the caller must not.
// On failure it stays with the caller.
YStatus YFileStream::Attach(FILE* file) {
  if (file_ != nullptr) return YSTATUS_ALREADY_OPEN;
  if (file == nullptr) return YSTATUS_INVALID_ARGUMENT;
  file_ = file;
  return YSTATUS_SUCCESS;
}

YStatus YFileStream::Close() {
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  int result = std::fclose(file_);
  // fclose ends the FILE even when it fails, so the pointer is dropped before the result is
  // examined; keeping it would lead to a second fclose in the destructor.
  file_ = nullptr;
  if (result == 0) return YSTATUS_SUCCESS;
  YNoteWriteFailure(errno);
  return YSTATUS_FLUSH_FAILED;
}

YStatus YFileStream::Read(void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  // The error and end flags are sticky; they must describe this read only.
  std::clearerr(file_);
  size_t got = std::fread(buffer, 1, static_cast<size_t>(n), file_);
  count = static_cast<int64_t>(got);
  // A short read caused by an error fails, although count tells how many bytes arrived. One that
  // merely reaches the end succeeds: asking for 10 bytes with 4 left gives count 4, and the next
  // read reports the end of data.
  if (count < n && std::ferror(file_)) return YSTATUS_READ_FAILED;
  if (got > 0) return YSTATUS_SUCCESS;
  return std::feof(file_) ? YSTATUS_END_OF_DATA : YSTATUS_READ_FAILED;
}

YStatus YFileStream::Write(const void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  size_t put = std::fwrite(buffer, 1, static_cast<size_t>(n), file_);
  count = static_cast<int64_t>(put);
  if (put > 0 && count == n) return YSTATUS_SUCCESS;
  YNoteWriteFailure(errno);
  return YSTATUS_WRITE_FAILED;
}

YStatus YFileStream::Seek(int64_t offset, int32_t origin) {
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  int whence = 0;
  if (!SeekWhence(origin, whence)) return YSTATUS_SEEK_FAILED;
  return ::fseeko(file_, static_cast<off_t>(offset), whence) == 0 ? YSTATUS_SUCCESS
                                                                  : YSTATUS_SEEK_FAILED;
}

YStatus YFileStream::Tell(int64_t& position) {
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  off_t at = ::ftello(file_);
  if (at < 0) return YSTATUS_TELL_FAILED;
  position = at;
  return YSTATUS_SUCCESS;
}

YStatus YFileStream::SetSize(int64_t size) {
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  if (size < 0) return YSTATUS_NEGATIVE_SIZE;
  // Buffered bytes written after the change would undo a shrink.
  if (std::fflush(file_) != 0) {
    YNoteWriteFailure(errno);
    return YSTATUS_FLUSH_FAILED;
  }
  if (::ftruncate(::fileno(file_), static_cast<off_t>(size)) == 0) return YSTATUS_SUCCESS;
  YNoteWriteFailure(errno);
  // errno still holds the error of ftruncate, since YNoteWriteFailure only stores a number.
  return errno == EFBIG ? YSTATUS_SIZE_TOO_LARGE : YSTATUS_SET_SIZE_FAILED;
}

bool YFileStream::IsEof() {
  // Closed streams fail both queries.
  int64_t size = 0;
  int64_t position = 0;
  if (GetSize(size) != YSTATUS_SUCCESS || Tell(position) != YSTATUS_SUCCESS) return true;
  // Compares positions instead of asking feof, so the answer is true as soon as the last byte was
  // read, before a read has come up short.
  return position >= size;
}

YStatus YFileStream::Flush() {
  if (file_ == nullptr) return YSTATUS_NOT_OPEN;
  if (std::fflush(file_) == 0) return YSTATUS_SUCCESS;
  YNoteWriteFailure(errno);
  return YSTATUS_FLUSH_FAILED;
}
