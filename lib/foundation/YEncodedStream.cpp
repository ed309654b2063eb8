#include "foundation/YEncodedStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/YFileStream.h"
#include "foundation/internal/YBlockEncoder.h"

namespace {

const char kFileTag[] = "QMKF";
const char kBlockTag[] = "QMKC";
const char kTrailerTag[] = "QMKZ";

// Block header fields.
enum { kCodecAt = 5, kDecodedAt = 8, kEncodedAt = 12, kIndexAt = 16 };
// File header and trailer fields.
enum { kVersionAt = 4, kVersionPadAt = 5, kHeaderTotalAt = 8, kTrailerTotalAt = 48, kCountAt = 56, kTagAt = 60 };

bool HasTag(const uint8_t* bytes, const char* tag) { return std::memcmp(bytes, tag, 4) == 0; }

uint64_t Load(const uint8_t* p, int size, bool bigEndian) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | p[bigEndian ? i : size - 1 - i];
  return value;
}

void Store(uint8_t* p, uint64_t value, int size, bool bigEndian) {
  for (int i = 0; i < size; ++i) p[bigEndian ? size - 1 - i : i] = uint8_t(value >> (8 * i));
}

// The most decoded bytes a file of that size can hold: every block that
// decodes to anything takes its header and at least one encoded byte, and
// decodes to a full block at most.
uint64_t MaxTotal(int64_t fileSize) {
  const int64_t room = fileSize - 2 * int64_t(YENCODED_HEADER_SIZE);
  if (room <= 0) return 0;
  return uint64_t(room) / (YENCODED_HEADER_SIZE + 1) * YENCODED_BLOCK_SIZE;
}

// Reads exactly n bytes: a failing read passes its status, fewer bytes are 6.
YStatus ReadExact(YStream& stream, void* buffer, int64_t n) {
  int64_t done = 0;
  while (done < n) {
    int64_t count = 0;
    const YStatus status = stream.Read(static_cast<uint8_t*>(buffer) + done, n - done, count);
    if (count <= 0) return status == YSTATUS_SUCCESS || status == YSTATUS_END_OF_DATA ? YSTATUS_READ_FAILED : status;
    done += count;
  }
  return YSTATUS_SUCCESS;
}

// Writes exactly n bytes: a failing write passes its status, fewer bytes are 7.
YStatus WriteExact(YStream& stream, const void* buffer, int64_t n) {
  int64_t count = 0;
  const YStatus status = stream.Write(buffer, n, count);
  if (status != YSTATUS_SUCCESS) return status;
  return count == n ? YSTATUS_SUCCESS : YSTATUS_WRITE_FAILED;
}

// write() until every byte is out.
bool WriteToDescriptor(int fd, const void* bytes, size_t size) {
  const uint8_t* at = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t written = ::write(fd, at, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    size -= size_t(written);
  }
  return true;
}

// Blocks encoded together: 1 MiB of decoded bytes, twice that held at most
// (one batch filling while the one before it is encoded).
constexpr size_t kQueuedBlocks = 32;

}  // namespace

bool YWriteStoredEncoded(int fd, const YBytesPiece* pieces, size_t count) {
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) total += pieces[i].size;
  uint8_t header[YENCODED_HEADER_SIZE] = {};
  std::memcpy(header, kFileTag, 4);
  header[kVersionAt] = 2;
  if (!WriteToDescriptor(fd, header, sizeof header)) return false;
  size_t piece = 0, offset = 0;
  uint32_t blocks = 0;
  for (uint64_t left = total; left > 0; ++blocks) {
    const uint32_t size = uint32_t(std::min<uint64_t>(left, YENCODED_BLOCK_SIZE));
    uint8_t block[YENCODED_HEADER_SIZE] = {};
    std::memcpy(block, kBlockTag, 4);
    block[kCodecAt] = YCODEC_COPY;
    Store(block + kDecodedAt, size, 4, false);
    Store(block + kEncodedAt, size, 4, false);
    Store(block + kIndexAt, blocks, 4, false);
    if (!WriteToDescriptor(fd, block, sizeof block)) return false;
    // A block may take the end of one piece and the start of the next.
    for (uint32_t done = 0; done < size;) {
      while (offset == pieces[piece].size) {
        ++piece;
        offset = 0;
      }
      const size_t take = std::min<size_t>(pieces[piece].size - offset, size - done);
      if (!WriteToDescriptor(fd, static_cast<const uint8_t*>(pieces[piece].bytes) + offset, take)) return false;
      offset += take;
      done += uint32_t(take);
    }
    left -= size;
  }
  uint8_t trailer[YENCODED_HEADER_SIZE] = {};
  Store(trailer + kTrailerTotalAt, total, 8, false);
  Store(trailer + kCountAt, blocks, 4, false);
  std::memcpy(trailer + kTagAt, kTrailerTag, 4);
  return WriteToDescriptor(fd, trailer, sizeof trailer);
}

YEncodedStream::YEncodedStream() = default;

YEncodedStream::~YEncodedStream() {
  if (inner_) Close();
  if (inner_) Release();
  YFreeBlob(block_);
}

int32_t YEncodedStream::GetType() const { return YSTREAM_TYPE_ENCODED; }

YStatus YEncodedStream::Open(const char* name, uint32_t access, uint32_t creation) {
  return Open(name, access, creation, YCODEC_DEFAULT);
}

YStatus YEncodedStream::Open(const char* name, uint32_t access, uint32_t creation, YCodecId codec) {
  if (inner_) return YSTATUS_ALREADY_OPEN;
  if (access == YSTREAM_ACCESS_READ) {
    if (creation != YSTREAM_OPEN_EXISTING) return YSTATUS_CREATION_NOT_ALLOWED;
  } else if (access == YSTREAM_ACCESS_WRITE) {
    if (creation != YSTREAM_CREATE_NEW && creation != YSTREAM_CREATE_ALWAYS && creation != YSTREAM_TRUNCATE_EXISTING)
      return YSTATUS_CREATION_NOT_ALLOWED;
  } else {
    return YSTATUS_ACCESS_NOT_ALLOWED;
  }
  YFileStream* file = new YFileStream;
  const YStatus status = file->Open(name, access, creation);
  if (status != YSTATUS_SUCCESS) {
    delete file;
    return status;
  }
  return Attach(file, true, access == YSTREAM_ACCESS_READ, codec);
}

YStatus YEncodedStream::Attach(YStream* stream, bool owns, bool reading, YCodecId codec) {
  if (!stream) return YSTATUS_INVALID_ARGUMENT;
  if (inner_) {
    const YStatus status = Close();
    if (status != YSTATUS_SUCCESS) return status;
  }
  inner_ = stream;
  owns_ = owns;
  reading_ = reading;
  failure_ = YSTATUS_SUCCESS;
  total_ = 0;
  blockCount_ = 0;
  blockLength_ = blockPosition_ = 0;
  YStatus status;
  if (reading) {
    status = AttachForReading();
  } else {
    version_ = 2;
    codec_ = codec;
    std::memset(header_, 0, sizeof header_);
    std::memcpy(header_, kFileTag, 4);
    header_[kVersionAt] = version_;
    status = WriteExact(*inner_, header_, sizeof header_);
    if (status == YSTATUS_SUCCESS) {
      block_ = YAllocBlob(YENCODED_BLOCK_SIZE);
      if (!block_) status = YSTATUS_OUT_OF_MEMORY;
    }
  }
  if (status != YSTATUS_SUCCESS) {
    inner_->Seek(0, YSTREAM_SEEK_START);
    Release();
  }
  return status;
}

YStatus YEncodedStream::AttachForReading() {
  YStatus status = ReadExact(*inner_, header_, sizeof header_);
  if (status != YSTATUS_SUCCESS) return status;
  if (!HasTag(header_, kFileTag)) return YSTATUS_BAD_HEADER_TAG;
  if (header_[kVersionAt] == 1 && header_[kVersionPadAt] == 0)
    version_ = 1;
  else if (header_[kVersionAt] == 2)
    version_ = 2;
  else
    return YSTATUS_UNSUPPORTED_VERSION;
  status = inner_->Seek(-int64_t(sizeof trailer_), YSTREAM_SEEK_END);
  int64_t trailerAt = 0;
  if (status == YSTATUS_SUCCESS) status = inner_->Tell(trailerAt);
  if (status == YSTATUS_SUCCESS) {
    maxTotal_ = MaxTotal(trailerAt + int64_t(sizeof trailer_));
    status = ReadExact(*inner_, trailer_, sizeof trailer_);
  }
  if (status == YSTATUS_SUCCESS) status = inner_->Seek(sizeof header_, YSTREAM_SEEK_START);
  // Version 1 checks its trailer at once; version 2 only when the size is asked.
  if (status == YSTATUS_SUCCESS && version_ == 1 && !HasTag(trailer_ + kTagAt, kTrailerTag))
    status = YSTATUS_BAD_TRAILER_TAG;
  return status;
}

void YEncodedStream::Release() {
  // The batch being encoded is finished before its blocks go.
  encoder_.reset();
  encoding_.clear();
  if (owns_) delete inner_;
  inner_ = nullptr;
  owns_ = false;
  YFreeBlob(block_);
  block_ = nullptr;
  queued_.clear();
  blockLength_ = blockPosition_ = 0;
  total_ = 0;
  blockCount_ = 0;
  codec_ = YCODEC_DEFAULT;
}

YStatus YEncodedStream::Close() {
  if (!inner_) return YSTATUS_NOT_OPEN;
  YStatus status = YSTATUS_SUCCESS;
  if (!reading_) {
    if (failure_ != YSTATUS_SUCCESS) return failure_;
    status = WriteAll();
    if (status != YSTATUS_SUCCESS) return status;
    std::memset(trailer_, 0, sizeof trailer_);
    Store(trailer_ + kTrailerTotalAt, total_, 8, false);
    Store(trailer_ + kCountAt, blockCount_, 4, false);
    std::memcpy(trailer_ + kTagAt, kTrailerTag, 4);
    status = WriteExact(*inner_, trailer_, sizeof trailer_);
    if (status != YSTATUS_SUCCESS) return failure_ = status;
    // Bytes still buffered below may fail to reach the file.
    status = owns_ ? inner_->Close() : inner_->Flush();
  }
  Release();
  return status;
}

YStatus YEncodedStream::LoadBlock() {
  // Never more than the declared total is decoded: once it has been
  // delivered the data end, whatever blocks still follow, so a file whose
  // blocks hold far more than it declares costs what it declares.
  int64_t size = 0;
  const bool declared = GetSize(size) == YSTATUS_SUCCESS;
  if (declared && total_ >= uint64_t(size)) return YSTATUS_END_OF_DATA;
  const uint64_t decodable = declared ? uint64_t(size) : maxTotal_;
  uint8_t header[YENCODED_HEADER_SIZE];
  YStatus status = ReadExact(*inner_, header, sizeof header);
  if (status != YSTATUS_SUCCESS) return status;
  // Without a declared total (a damaged trailer) the data end at the
  // trailer's tag; a block tag missing anywhere else is damage.
  if (!declared && HasTag(header + kTagAt, kTrailerTag)) return YSTATUS_END_OF_DATA;
  if (!HasTag(header, kBlockTag)) return YSTATUS_BAD_BLOCK_TAG;
  const YCodecId codec = header[kCodecAt];
  const uint32_t decoded = uint32_t(Load(header + kDecodedAt, 4, BigEndian()));
  const uint32_t encoded = uint32_t(Load(header + kEncodedAt, 4, BigEndian()));
  // Sizes from the file are checked before anything is allocated: no block
  // holds more than a full block or than what is left of the declared total,
  // nor more encoded bytes than its codec can make of that.
  if (!YIsCodec(codec) || decoded > YENCODED_BLOCK_SIZE || decoded > decodable - total_ ||
      encoded > YCodecEncodedBound(codec, decoded))
    return YSTATUS_DECODE_FAILED;
  YFreeBlob(block_);
  block_ = nullptr;
  blockLength_ = blockPosition_ = 0;
  uint8_t* bytes = YAllocBlob(encoded);
  if (!bytes) return YSTATUS_OUT_OF_MEMORY;
  status = ReadExact(*inner_, bytes, encoded);
  size_t length = 0;
  if (status == YSTATUS_SUCCESS &&
      (YDecodeBlob(bytes, encoded, &block_, &length, codec, decoded) != YSTATUS_SUCCESS || length != decoded))
    status = YSTATUS_DECODE_FAILED;
  YFreeBlob(bytes);
  if (status != YSTATUS_SUCCESS) {
    YFreeBlob(block_);
    block_ = nullptr;
    return status;
  }
  blockLength_ = decoded;
  return YSTATUS_SUCCESS;
}

YStatus YEncodedStream::Read(void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (!inner_) return YSTATUS_NOT_OPEN;
  if (!reading_) return YSTATUS_ACCESS_NOT_ALLOWED;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  while (count < n) {
    if (blockPosition_ == blockLength_) {
      if (failure_ == YSTATUS_SUCCESS) failure_ = LoadBlock();
      if (failure_ != YSTATUS_SUCCESS) break;
      continue;
    }
    const uint32_t take = uint32_t(std::min<int64_t>(n - count, blockLength_ - blockPosition_));
    std::memcpy(out + count, block_ + blockPosition_, take);
    blockPosition_ += take;
    count += take;
    total_ += take;
  }
  return count > 0 || n == 0 ? YSTATUS_SUCCESS : failure_;
}

YStatus YEncodedStream::QueueBlock() {
  queued_.emplace_back(block_, block_ + blockPosition_);
  blockPosition_ = 0;
  return queued_.size() < kQueuedBlocks ? YSTATUS_SUCCESS : HandOver();
}

YStatus YEncodedStream::HandOver() {
  const YStatus status = WriteEncoded();
  if (status != YSTATUS_SUCCESS || queued_.empty()) return status;
  if (!encoder_) encoder_.reset(new YBlockEncoder);
  encoding_.swap(queued_);
  queued_.clear();
  encoder_->Start(encoding_, codec_);
  return YSTATUS_SUCCESS;
}

YStatus YEncodedStream::WriteEncoded() {
  if (!encoder_ || !encoder_->HasBatch()) return YSTATUS_SUCCESS;
  const std::vector<YEncodedBlock> encoded = encoder_->Finish();
  YStatus status = YSTATUS_SUCCESS;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // Blocks after a failed one are not written: the file ends at the last
    // whole block, as when blocks are encoded one at a time.
    if (status == YSTATUS_SUCCESS && encoded[i].status != YSTATUS_SUCCESS) status = YSTATUS_ENCODE_FAILED;
    if (status == YSTATUS_SUCCESS) {
      uint8_t header[YENCODED_HEADER_SIZE] = {};
      std::memcpy(header, kBlockTag, 4);
      header[kCodecAt] = codec_;
      Store(header + kDecodedAt, encoding_[i].size(), 4, false);
      Store(header + kEncodedAt, encoded[i].size, 4, false);
      Store(header + kIndexAt, blockCount_, 4, false);
      status = WriteExact(*inner_, header, sizeof header);
      if (status == YSTATUS_SUCCESS) {
        ++blockCount_;
        status = WriteExact(*inner_, encoded[i].bytes, int64_t(encoded[i].size));
      }
    }
    YFreeBlob(encoded[i].bytes);
  }
  encoding_.clear();
  if (status != YSTATUS_SUCCESS) {
    // Nothing more is encoded after a failure: the threads end at once.
    failure_ = status;
    encoder_.reset();
    queued_.clear();
  }
  return status;
}

YStatus YEncodedStream::WriteAll() {
  YStatus status = blockPosition_ ? QueueBlock() : YSTATUS_SUCCESS;
  if (status == YSTATUS_SUCCESS) status = HandOver();
  if (status == YSTATUS_SUCCESS) status = WriteEncoded();
  encoder_.reset();
  return status;
}

YStatus YEncodedStream::Write(const void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (!inner_) return YSTATUS_NOT_OPEN;
  if (reading_) return YSTATUS_ACCESS_NOT_ALLOWED;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  if (failure_ != YSTATUS_SUCCESS) return failure_;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  while (count < n) {
    const uint32_t take = uint32_t(std::min<int64_t>(n - count, YENCODED_BLOCK_SIZE - blockPosition_));
    std::memcpy(block_ + blockPosition_, in + count, take);
    blockPosition_ += take;
    count += take;
    total_ += take;
    if (blockPosition_ == YENCODED_BLOCK_SIZE) {
      status = QueueBlock();
      if (status != YSTATUS_SUCCESS) return status;
    }
  }
  return YSTATUS_SUCCESS;
}

YStatus YEncodedStream::Flush() {
  if (!inner_ || reading_) return YSTATUS_SUCCESS;
  if (failure_ != YSTATUS_SUCCESS) return failure_;
  const YStatus status = WriteAll();
  if (status != YSTATUS_SUCCESS) return status;
  return inner_->Flush();
}

YStatus YEncodedStream::Seek(int64_t, int32_t) { return YSTATUS_NOT_SUPPORTED; }
YStatus YEncodedStream::Tell(int64_t&) { return YSTATUS_NOT_SUPPORTED; }
YStatus YEncodedStream::SetSize(int64_t) { return YSTATUS_NOT_SUPPORTED; }

YStatus YEncodedStream::GetSize(int64_t& size) {
  if (!inner_) return YSTATUS_NOT_OPEN;
  if (!reading_) {
    size = int64_t(total_);
    return YSTATUS_SUCCESS;
  }
  // A total that the file cannot hold is damage like a wrong trailer tag:
  // readers size their buffers by it.
  const bool tagged = version_ == 1 || HasTag(trailer_ + kTagAt, kTrailerTag);
  const uint64_t total =
      version_ == 1 ? Load(header_ + kHeaderTotalAt, 8, true) : Load(trailer_ + kTrailerTotalAt, 8, false);
  if (!tagged || total > maxTotal_) {
    size = -1;
    return YSTATUS_BAD_TRAILER_TAG;
  }
  size = int64_t(total);
  return YSTATUS_SUCCESS;
}

bool YEncodedStream::IsEof() {
  int64_t size = 0;
  if (!inner_ || !reading_ || GetSize(size) != YSTATUS_SUCCESS) return true;
  return total_ >= uint64_t(size);
}
