#include "foundation/YEncodedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "foundation/YEncodedStream.h"
#include "foundation/YFileStream.h"

namespace {

void SetStatus(YStatus* out, YStatus status) {
  if (out) *out = status;
}

// Writes go where the name leads: through a symbolic link to its target.
std::string ResolveTarget(const char* name) {
  char* real = ::realpath(name, nullptr);
  if (!real) return name;
  std::string path = real;
  std::free(real);
  return path;
}

// Creates a new file in the target's folder that no other file is using; it
// takes the target's permissions when the target exists, else the usual ones
// for a new file. Its name is short and fixed in length, so it fits wherever
// the target's name fits.
int CreateTemporary(const std::string& target, std::string& name) {
  const std::string folder = target.substr(0, target.rfind('/') + 1);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char file[24];
    std::snprintf(file, sizeof file, ".save-%08x.tmp", unsigned(random()));
    name = folder + file;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat old;
      if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

YStatus WritePieces(YStream& stream, const uint8_t* bytes, size_t size, YWriteProgress progress) {
  const size_t kPiece = 4096;
  for (size_t at = 0; at < size; at += kPiece) {
    if (progress) progress(float(double(at) / double(size)));
    const size_t piece = size - at < kPiece ? size - at : kPiece;
    int64_t count = 0;
    if (stream.Write(bytes + at, int64_t(piece), count) != YSTATUS_SUCCESS || count != int64_t(piece))
      return YSTATUS_SAVE_WRITE_FAILED;
  }
  return YSTATUS_SUCCESS;
}

// Writes the whole file through `file`, encoded unless the codec is 0, and
// makes sure its bytes reached the disk.
YStatus WriteWhole(YFileStream& file, int fd, const uint8_t* bytes, size_t size, YCodecId codec,
                   YWriteProgress progress) {
  std::unique_ptr<YEncodedStream> encoded;
  YStream* stream = &file;
  if (codec != YCODEC_COPY) {
    encoded.reset(new YEncodedStream);
    if (encoded->Attach(&file, false, false, codec) != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
    stream = encoded.get();
  }
  if (WritePieces(*stream, bytes, size, progress) != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
  if (encoded && encoded->Close() != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
  if (file.Flush() != YSTATUS_SUCCESS || ::fsync(fd) != 0) return YSTATUS_SAVE_WRITE_FAILED;
  return YSTATUS_SUCCESS;
}

}  // namespace

YStream* YOpenDecodedFile(const char* name, YStatus* status) {
  YEncodedStream* encoded = new YEncodedStream;
  YStatus result = encoded->Open(name, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING);
  SetStatus(status, result);
  if (result == YSTATUS_SUCCESS) return encoded;
  delete encoded;
  if (result == YSTATUS_UNSUPPORTED_VERSION) return nullptr;
  YFileStream* plain = new YFileStream;
  result = plain->Open(name, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING);
  SetStatus(status, result);
  if (result == YSTATUS_SUCCESS) return plain;
  delete plain;
  return nullptr;
}

YStream* YWrapDecodedStream(YStream* stream, bool handOver, YStatus* status) {
  if (!stream) {
    SetStatus(status, YSTATUS_INVALID_ARGUMENT);
    return nullptr;
  }
  YEncodedStream* encoded = new YEncodedStream;
  const YStatus result = encoded->Attach(stream, false, true, YCODEC_DEFAULT);
  SetStatus(status, result);
  if (result == YSTATUS_SUCCESS) return encoded;
  delete encoded;
  if (result != YSTATUS_UNSUPPORTED_VERSION) return stream;  // rewound by the failed attach
  if (handOver) delete stream;
  return nullptr;
}

YStatus YWriteFileEncoded(const char* name, const void* data, size_t size, YCodecId codec, YWriteProgress progress) {
  if (!name || (!data && size)) return YSTATUS_INVALID_ARGUMENT;
  const std::string target = ResolveTarget(name);
  // A file that may not be written is not replaced either.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return YSTATUS_SAVE_OPEN_FAILED;
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return YSTATUS_SAVE_OPEN_FAILED;
  FILE* handle = ::fdopen(fd, "wb");
  if (!handle) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return YSTATUS_SAVE_OPEN_FAILED;
  }
  YFileStream file;
  file.Attach(handle);
  YStatus status = WriteWhole(file, fd, static_cast<const uint8_t*>(data), size, codec, progress);
  if (file.Close() != YSTATUS_SUCCESS) status = YSTATUS_SAVE_WRITE_FAILED;
  if (status == YSTATUS_SUCCESS && ::rename(temporary.c_str(), target.c_str()) != 0)
    status = YSTATUS_SAVE_WRITE_FAILED;
  if (status != YSTATUS_SUCCESS) {
    ::unlink(temporary.c_str());
    return status;
  }
  if (progress) progress(1.0f);
  return YSTATUS_SUCCESS;
}
