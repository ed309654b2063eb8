/*
 * Opens files that may be encoded or plain, and saves a buffer so that the old file survives a
 * failure. Reading tries the encoded format first and falls back to plain bytes, except for an
 * encoded file of an unsupported version, which is refused. Saving sends the bytes, through an
 * encoded stream if a codec is set, to a temporary file; flush, sync, close and replacement follow
 * in that order, and a failure before the replacement prevents it.
 */
#include "foundation/YEncodedFile.h"


#include <cstdio>
#include <memory>
#include <string>

#include "foundation/YEncodedStream.h"
#include "foundation/YFileStream.h"
#include "foundation/YSaveTemporary.h"

namespace {

void SetStatus(YStatus* out, YStatus status) {
  if (out) *out = status;
}

// Progress comes before each piece: 10000 bytes go out as 4096, 4096 and 1808, reported as 0,
// 0.4096 and 0.8192. Size 0 writes and reports nothing and succeeds.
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
YStatus WriteWhole(YFileStream& file, YSaveTemporary& temporary, const uint8_t* bytes, size_t size, YCodecId codec,
                   YWriteProgress progress) {
  std::unique_ptr<YEncodedStream> encoded;
  YStream* stream = &file;
  if (codec != YCODEC_COPY) {
    encoded.reset(new YEncodedStream);
    if (encoded->Attach(&file, false, false, codec) != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
    stream = encoded.get();
  }
  if (WritePieces(*stream, bytes, size, progress) != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
  // Close writes the last blocks and the trailer. The encoded stream does not own the file, so it
  // only flushes it and leaves it open for the sync below.
  if (encoded && encoded->Close() != YSTATUS_SUCCESS) return YSTATUS_SAVE_WRITE_FAILED;
  // Flush goes first, as the sync can only cover bytes that have left the stream's buffer.
  if (file.Flush() != YSTATUS_SUCCESS || !temporary.Sync()) return YSTATUS_SAVE_WRITE_FAILED;
  return YSTATUS_SUCCESS;
}

}  // namespace

YStream* YOpenDecodedFile(const char* name, YStatus* status) {
  YEncodedStream* encoded = new YEncodedStream;
  YStatus result = encoded->Open(name, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING);
  SetStatus(status, result);
  if (result == YSTATUS_SUCCESS) return encoded;
  delete encoded;
  // Falling back here would hand the caller encoded bytes as if they were plain.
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
  // The codec given here plays no part in reading: each block's header names its own.
  const YStatus result = encoded->Attach(stream, false, true, YCODEC_DEFAULT);
  SetStatus(status, result);
  if (result == YSTATUS_SUCCESS) return encoded;
  delete encoded;
  if (result != YSTATUS_UNSUPPORTED_VERSION) return stream;  // rewound by the failed attach
  if (handOver) delete stream;
  return nullptr;
}

YStatus YWriteFileEncoded(const char* name, const void* data, size_t size, YCodecId codec, YWriteProgress progress,
                          YSaveAccess access) {
  if (!name || (!data && size)) return YSTATUS_INVALID_ARGUMENT;
  const std::string target = YResolveSaveTarget(name);
  YSaveTemporary temporary(target, access);
  FILE* handle = temporary.OpenStream("wb");
  if (!handle) return YSTATUS_SAVE_OPEN_FAILED;
  YFileStream file;
  file.Attach(handle);
  YStatus status = WriteWhole(file, temporary, static_cast<const uint8_t*>(data), size, codec, progress);
  // Closed even after a failed write, and before the replacement, so that an error reported only
  // at closing still leaves the target alone.
  if (file.Close() != YSTATUS_SUCCESS) status = YSTATUS_SAVE_WRITE_FAILED;
  if (status == YSTATUS_SUCCESS && !temporary.ReplaceTarget()) status = YSTATUS_SAVE_WRITE_FAILED;
  if (status != YSTATUS_SUCCESS) return status;
  if (progress) progress(1.0f);
  return YSTATUS_SUCCESS;
}
