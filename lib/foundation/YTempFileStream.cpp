/*
 * Keeps scratch data in an unlinked file that is reached only through one descriptor, so the
 * system frees its space once that descriptor is closed. Open creates the file and stores the
 * descriptor in fd_; the other operations test fd_ first and answer YSTATUS_NOT_OPEN while it is
 * negative. Read, Write, Seek and Tell share the file position the system keeps for the
 * descriptor, while CopyPrefixTo carries its own offsets and leaves that position alone. Transfers
 * are loops, because one system call may move less than was asked or be interrupted by a signal.
 */
#include "foundation/YTempFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// One system call moves at most this much; larger transfers loop.
constexpr int64_t kLargestTransfer = int64_t(1) << 30;

std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return dir != nullptr && *dir != 0 ? dir : "/tmp";
}

// An unlinked file: anonymous from the start where the file system allows,
// otherwise a unique "temp" name, created exclusively and removed at once.
int CreateUnlinkedFile() {
  const std::string folder = TempFolder();
  // O_TMPFILE takes the folder, not a file name. O_EXCL here keeps the file from being linked to a
  // name later. Any failure falls through to the named route.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string path = folder + "/tempXXXXXX";
  // mkostemp replaces the six X characters in place, so path holds the real name for the unlink
  // below.
  fd = ::mkostemp(&path[0], O_CLOEXEC);
  if (fd < 0) return -1;
  // Creation fails rather than handing out a file that still has a name.
  if (::unlink(path.c_str()) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

YTempFileStream::~YTempFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

int32_t YTempFileStream::GetType() const { return YSTREAM_TYPE_TEMP_FILE; }

YStatus YTempFileStream::Open(const char*, uint32_t access, uint32_t creation) {
  if (fd_ >= 0) return YSTATUS_ALREADY_OPEN;
  // The access bits only decide whether the call is accepted; the descriptor is opened for reading
  // and writing either way.
  if (!(access & (YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE)) || (access & YSTREAM_ACCESS_TEXT)) {
    return YSTATUS_ACCESS_NOT_ALLOWED;
  }
  if (creation != YSTREAM_CREATE_NEW && creation != YSTREAM_CREATE_ALWAYS &&
      creation != YSTREAM_OPEN_ALWAYS) {
    return YSTATUS_CREATION_NOT_ALLOWED;
  }
  fd_ = CreateUnlinkedFile();
  return fd_ >= 0 ? YSTATUS_SUCCESS : YSTATUS_OPEN_FAILED;
}

YStatus YTempFileStream::Close() {
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  int result = ::close(fd_);
  // Cleared whatever close returned: Linux releases the descriptor even on an error, and a second
  // close could hit a number that has been reused.
  fd_ = -1;
  return result == 0 ? YSTATUS_SUCCESS : YSTATUS_FLUSH_FAILED;
}

// Reads until n bytes have arrived or the file ends. With 10 bytes left and n = 16 the call
// succeeds with count 10, and the next one returns YSTATUS_END_OF_DATA.
YStatus YTempFileStream::Read(void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  char* bytes = static_cast<char*>(buffer);
  while (count < n) {
    ssize_t got = ::read(fd_, bytes + count, static_cast<size_t>(std::min(n - count, kLargestTransfer)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return YSTATUS_READ_FAILED;
    if (got == 0) break;
    count += got;
  }
  return count == 0 ? YSTATUS_END_OF_DATA : YSTATUS_SUCCESS;
}

YStatus YTempFileStream::Write(const void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  const char* bytes = static_cast<const char*>(buffer);
  while (count < n) {
    ssize_t put = ::write(fd_, bytes + count, static_cast<size_t>(std::min(n - count, kLargestTransfer)));
    if (put < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure, otherwise the loop could spin forever. count then
    // tells how much was written before it.
    if (put <= 0) return YSTATUS_WRITE_FAILED;
    count += put;
  }
  return YSTATUS_SUCCESS;
}

YStatus YTempFileStream::Seek(int64_t offset, int32_t origin) {
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  int whence = 0;
  if (!SeekWhence(origin, whence)) return YSTATUS_SEEK_FAILED;
  return ::lseek(fd_, static_cast<off_t>(offset), whence) < 0 ? YSTATUS_SEEK_FAILED
                                                              : YSTATUS_SUCCESS;
}

YStatus YTempFileStream::Tell(int64_t& position) {
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  // Moving by 0 from the current position reports it without changing it.
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return YSTATUS_TELL_FAILED;
  position = at;
  return YSTATUS_SUCCESS;
}

YStatus YTempFileStream::GetSize(int64_t& size) {
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  struct stat info;
  if (::fstat(fd_, &info) != 0) return YSTATUS_GET_SIZE_FAILED;
  size = info.st_size;
  return YSTATUS_SUCCESS;
}

YStatus YTempFileStream::SetSize(int64_t size) {
  if (fd_ < 0) return YSTATUS_NOT_OPEN;
  if (size < 0) return YSTATUS_NEGATIVE_SIZE;
  int64_t position = 0;
  YStatus status = Tell(position);
  if (status != YSTATUS_SUCCESS) return status;
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    return errno == EFBIG ? YSTATUS_SIZE_TOO_LARGE : YSTATUS_SET_SIZE_FAILED;
  }
  // ftruncate leaves the position where it was, and a write from beyond the end would leave a gap
  // of zeros. Shrinking to 40 with the position at 100 therefore seeks to 40; a position of 10
  // stays.
  return position > size ? Seek(size, YSTREAM_SEEK_START) : YSTATUS_SUCCESS;
}

// from and to advance by the same amounts, so the memory copy can take over wherever the kernel
// copy stopped. The target is not cut: bytes it already holds past size remain.
YStatus YTempFileStream::CopyPrefixTo(YTempFileStream& target, int64_t size) const {
  if (fd_ < 0 || target.fd_ < 0) return YSTATUS_NOT_OPEN;
  if (size < 0) return YSTATUS_NEGATIVE_SIZE;
  loff_t from = 0;
  loff_t to = 0;
  bool kernelCopy = true;
  char piece[65536];
  while (from < size) {
    const size_t want = size_t(std::min<int64_t>(size - from, kLargestTransfer));
    if (kernelCopy) {
      const ssize_t moved = ::copy_file_range(fd_, &from, target.fd_, &to, want, 0);
      if (moved > 0) continue;
      if (moved < 0 && errno == EINTR) continue;
      // Not on this file system (or none moved): copy through memory.
      if (moved < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        return YSTATUS_WRITE_FAILED;
      // Zero bytes moved is taken as the source ending before size, so it fails instead of
      // switching to the memory copy.
      if (moved == 0) return YSTATUS_READ_FAILED;
      kernelCopy = false;
    }
    const ssize_t got = ::pread(fd_, piece, std::min(want, sizeof piece), from);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return YSTATUS_READ_FAILED;
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = ::pwrite(target.fd_, piece + put, size_t(got - put), to);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return YSTATUS_WRITE_FAILED;
      put += n;
      to += n;
    }
    // Advanced only after the inner loop has written the whole piece, which keeps from and to
    // equal at the top of the loop.
    from += got;
  }
  return YSTATUS_SUCCESS;
}

YStatus YTempFileStream::Flush() {
  // Writes go straight to the system; nothing is held back here.
  return fd_ < 0 ? YSTATUS_NOT_OPEN : YSTATUS_SUCCESS;
}
