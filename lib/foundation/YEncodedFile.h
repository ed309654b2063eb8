#pragma once
// Opening the program's files for reading, whether encoded or plain, and
// saving a whole buffer as an encoded file.
#include <cstddef>

#include "foundation/YBlobCodec.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YStream.h"

// YWriteFileEncoded's failures.
enum : YStatus {
  YSTATUS_SAVE_OPEN_FAILED = 2,   // the file could not be created
  YSTATUS_SAVE_WRITE_FAILED = 4,  // writing, closing or replacing the file failed
};

// Opens a file for reading: as an encoded stream when it is one, else as a
// plain file stream. Null when it cannot be opened, or when it is an encoded
// file of a version this program does not read (status 53). The caller
// deletes the stream. `status` (may be null) receives the last attempt's.
YStream* YOpenDecodedFile(const char* name, YStatus* status);

// Wraps a stream that the caller opened for reading. Encoded data: returns a
// new encoded stream over it (not owning it); the caller keeps its stream
// alive while the wrapper is used and deletes both. An unsupported version:
// returns null and deletes the caller's stream when `handOver` is set. Any
// other data: returns the caller's own stream, rewound, to be read as plain.
YStream* YWrapDecodedStream(YStream* stream, bool handOver, YStatus* status);

typedef void (*YWriteProgress)(float fraction);

// Saves `size` bytes to the file `name`, encoded with `codec` (0: plain). The
// bytes go to a temporary file beside the target, which replaces the target
// only once every byte is written, flushed and synced; on any failure the
// temporary file is removed and the old file stays as it was. `progress`
// (may be null) receives the fraction written, 0 to 1, before each piece of
// 4096 bytes and 1 at the end. `access`: who may read the saved file.
YStatus YWriteFileEncoded(const char* name, const void* data, size_t size, YCodecId codec, YWriteProgress progress,
                          YSaveAccess access = YSaveAccess::Shared);
