#pragma once
// YEncodedStream: the container of the program's own files, a YStream layered
// on another stream. Written bytes are gathered into blocks of at most 32 KiB,
// each encoded with one blob codec behind a 64-byte block header; a 64-byte
// file header and a 64-byte trailer frame the blocks. Version 2 (little-endian
// numbers, total size in the trailer) is written; version 1 (big-endian, total
// size in the header) is still read. Reading needs a seekable stream (the
// trailer is read first); writing does not.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/YBlobCodec.h"
#include "foundation/YStream.h"

class YBlockEncoder;

// One run of bytes for YWriteStoredEncoded.
struct YBytesPiece {
  const void* bytes;
  size_t size;
};

// Writes the pieces, one after the other, to an open descriptor as one
// encoded file whose blocks are stored as they are (codec 0), which every
// reader of the encoded form decodes. It calls write() and nothing that
// allocates or locks, so a signal handler may use it. False when a write
// fails.
bool YWriteStoredEncoded(int fd, const YBytesPiece* pieces, size_t count);

enum : uint32_t {
  YENCODED_HEADER_SIZE = 64,
  YENCODED_BLOCK_SIZE = 32768,  // decoded bytes in a full block
};

class YEncodedStream : public YStream {
 public:
  YEncodedStream();
  // Closes; the inner stream is released even when closing fails.
  ~YEncodedStream() override;

  int32_t GetType() const override;
  // Opens with the default codec.
  YStatus Open(const char* name, uint32_t access, uint32_t creation) override;
  // Writing: the buffered bytes as a last block, then the trailer. A failure
  // there, or an earlier failed write, is returned and the stream stays
  // attached. An owned inner stream is then closed and deleted, one that is
  // not owned is flushed; their failures are reported too.
  YStatus Close() override;
  // Delivers decoded bytes, never more than the declared total (blocks past
  // it are neither read nor decoded); 0 when at least one byte came, else
  // the failure of loading the next block: 18 once the declared total was
  // delivered, like any other stream; 52 when a block tag is wrong before
  // that, 54 when a block would pass the declared total.
  YStatus Read(void* buffer, int64_t n, int64_t& count) override;
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override;
  // Not supported: 3.
  YStatus Seek(int64_t offset, int32_t origin) override;
  YStatus Tell(int64_t& position) override;
  YStatus SetSize(int64_t size) override;
  // Writing: the bytes written so far. Reading: the stored total; 51 with
  // size -1 when a version-2 trailer is damaged or the total is more than
  // the file can hold.
  YStatus GetSize(int64_t& size) override;
  bool IsEof() override;
  // Writes the buffered bytes as a block now, waits for every block to be
  // written, and flushes the inner stream. The compressor threads end here
  // (a flush marks a pause in writing); the next batch starts them again.
  YStatus Flush() override;

  // Access 1 needs creation 4 (else 13); access 2 accepts creation 1, 2 or
  // 16 (else 13); other access 12. The file stream is owned.
  virtual YStatus Open(const char* name, uint32_t access, uint32_t creation, YCodecId codec);
  // Attaches to an open stream. Reading checks the header and reads the
  // trailer (the codec is ignored: each block names its own); writing writes
  // the header. On failure the stream is rewound to 0 and released.
  virtual YStatus Attach(YStream* stream, bool owns, bool reading, YCodecId codec);

 private:
  bool BigEndian() const { return version_ == 1; }
  YStatus AttachForReading();
  YStatus LoadBlock();
  // Queues the buffered bytes as a block; a full queue is handed over.
  YStatus QueueBlock();
  // Writes the batch being encoded, then hands the queued blocks to the
  // encoder and returns while they are encoded.
  YStatus HandOver();
  // Waits for the batch being encoded, if any, and writes it.
  YStatus WriteEncoded();
  // Writes the buffered bytes, the queued blocks and the batch being
  // encoded, and ends the compressor threads.
  YStatus WriteAll();
  void Release();

  YStream* inner_ = nullptr;
  bool owns_ = false;
  bool reading_ = true;
  uint8_t version_ = 2;
  uint8_t header_[YENCODED_HEADER_SIZE] = {};
  uint8_t trailer_[YENCODED_HEADER_SIZE] = {};
  uint8_t* block_ = nullptr;  // a blob: the write buffer or the decoded block
  uint32_t blockLength_ = 0;
  uint32_t blockPosition_ = 0;
  uint64_t total_ = 0;
  // Reading: the most decoded bytes the inner stream's size allows.
  uint64_t maxTotal_ = 0;
  uint32_t blockCount_ = 0;
  YCodecId codec_ = YCODEC_DEFAULT;
  // Writing: whole blocks waiting to be encoded, and the batch being encoded.
  // Encoding (compression above all) costs far more than writing, and each
  // block is encoded on its own, so a batch is encoded on several threads
  // while the caller fills the next one; the file is the same. A batch is
  // written when the next one is handed over, or by Flush and Close, so a
  // write failure is met one batch later than the bytes that caused it.
  std::vector<std::vector<uint8_t>> queued_;
  std::vector<std::vector<uint8_t>> encoding_;
  std::unique_ptr<YBlockEncoder> encoder_;
  // The first failure of a block load or block write; every later load or
  // write reports it, so that no block is silently skipped or lost.
  YStatus failure_ = YSTATUS_SUCCESS;
};
