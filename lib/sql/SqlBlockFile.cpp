/*
 * Presents a file of sealed blocks to SQLite as a plain file of bytes. Each stored block is its
 * data followed by a trailer, so sizes and offsets are converted between the visible and the
 * stored form. Read, Write and Truncate ask for the visible size first, then go block by block
 * through LoadBlock and StoreBlock. Those two share the one buffer block_, so its content lasts
 * only until the next load or store.
 */
#include "sql/internal/SqlBlockFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr sqlite3_int64 kBlock = SqlBlockFile::kBlockSize;
constexpr sqlite3_int64 kTrailer = SqlPageCipher::kTrailerSize;
constexpr sqlite3_int64 kStored = kBlock + kTrailer;

// The length SQLite sees of a file of `stored` bytes. A last fragment too
// short to hold any data (an append cut short) holds nothing.
sqlite3_int64 VisibleSize(sqlite3_int64 stored) {
  sqlite3_int64 rest = stored % kStored;
  return stored / kStored * kBlock + (rest > kTrailer ? rest - kTrailer : 0);
}

// The inverse of VisibleSize for whole files. If blocks held 100 bytes and trailers 10, 205
// visible bytes would take 2 × 110 + 15 = 235 stored ones, while 225 stored bytes would show as
// 200, the last 5 being too few for a trailer.
sqlite3_int64 StoredSize(sqlite3_int64 visible) {
  sqlite3_int64 rest = visible % kBlock;
  return visible / kBlock * kStored + (rest ? rest + kTrailer : 0);
}

}  // namespace

SqlBlockFile::SqlBlockFile(sqlite3_file* real, std::unique_ptr<SqlPageCipher> cipher, bool blocksMayBeTorn)
    : real_(real), cipher_(std::move(cipher)), blocksMayBeTorn_(blocksMayBeTorn), block_(kStored) {}

int SqlBlockFile::FileSize(sqlite3_int64* size) {
  sqlite3_int64 stored = 0;
  int rc = real_->pMethods->xFileSize(real_, &stored);
  *size = VisibleSize(stored);
  return rc;
}

// Leaves the opened data at the start of block_. The length must be what the block holds in the
// file now, because the trailer is looked for directly behind it.
int SqlBlockFile::LoadBlock(sqlite3_int64 index, int length) {
  int rc = real_->pMethods->xRead(real_, block_.data(), length + int(kTrailer), index * kStored);
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
  uint8_t aad[8];
  // The block's index, highest byte first, is bound into the seal (258 ends in the bytes 1, 2), so
  // a block copied to another position does not open.
  for (int i = 0; i < 8; ++i) aad[i] = static_cast<uint8_t>(static_cast<uint64_t>(index) >> (56 - 8 * i));
  if (rc == SQLITE_OK && cipher_->Open(aad, sizeof aad, block_.data(), size_t(length), block_.data() + length))
    return SQLITE_OK;
  std::memset(block_.data(), 0, block_.size());
  // A short read or a failed check clears the buffer first. Where torn blocks are expected the
  // caller gets zeros and success, otherwise an error.
  return blocksMayBeTorn_ ? SQLITE_OK : SQLITE_IOERR_DATA;
}

// Seals block_ in place before writing it, so the buffer no longer holds the plain data
// afterwards.
int SqlBlockFile::StoreBlock(sqlite3_int64 index, int length) {
  uint8_t aad[8];
  for (int i = 0; i < 8; ++i) aad[i] = static_cast<uint8_t>(static_cast<uint64_t>(index) >> (56 - 8 * i));
  cipher_->Seal(aad, sizeof aad, block_.data(), size_t(length), block_.data() + length);
  return real_->pMethods->xWrite(real_, block_.data(), length + int(kTrailer), index * kStored);
}

int SqlBlockFile::Read(void* buffer, int amount, sqlite3_int64 offset) {
  auto* out = static_cast<uint8_t*>(buffer);
  // SQLite expects the unread part of a short read to be zeros.
  std::memset(out, 0, size_t(amount));
  sqlite3_int64 size = 0;
  int rc = FileSize(&size);
  if (rc != SQLITE_OK) return rc;
  const sqlite3_int64 end = offset + amount;
  // With 100 visible bytes, a read of 50 at offset 80 copies 20, leaves 30 zeros and reports a
  // short read.
  const sqlite3_int64 stop = std::min(end, size);  // the bytes past the end stay zeros
  for (sqlite3_int64 index = offset / kBlock; index * kBlock < stop && offset < stop; ++index) {
    const sqlite3_int64 start = index * kBlock;
    rc = LoadBlock(index, int(std::min(kBlock, size - start)));
    if (rc != SQLITE_OK) {
      // Also wipes blocks already copied, so a failed read hands over no partial data.
      std::memset(out, 0, size_t(amount));
      return rc;
    }
    const sqlite3_int64 from = std::max(offset, start);
    const sqlite3_int64 to = std::min(stop, start + kBlock);
    std::memcpy(out + (from - offset), block_.data() + (from - start), size_t(to - from));
  }
  return end > size ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

// Writes data, or zeros when data is null. The size is the visible size before the call and stays
// fixed during the loop, so blocks beyond it count as new.
int SqlBlockFile::WriteRange(const uint8_t* data, sqlite3_int64 amount, sqlite3_int64 offset, sqlite3_int64 size) {
  const sqlite3_int64 end = offset + amount;
  for (sqlite3_int64 index = offset / kBlock; index * kBlock < end; ++index) {
    const sqlite3_int64 start = index * kBlock;
    const sqlite3_int64 from = std::max(offset, start) - start;
    const sqlite3_int64 to = std::min(end, start + kBlock) - start;
    const sqlite3_int64 held = std::clamp<sqlite3_int64>(size - start, 0, kBlock);
    // Loads the old block only if some of its bytes survive. With 100 bytes held, writing 20 to 50
    // needs the load; writing 0 to 100 does not, and so can replace a block that no longer opens.
    if (held > 0 && (from > 0 || to < held)) {
      int rc = LoadBlock(index, int(held));
      if (rc != SQLITE_OK) return rc;
    }
    if (from > held) std::memset(block_.data() + held, 0, size_t(from - held));
    if (data) {
      std::memcpy(block_.data() + from, data + (start + from - offset), size_t(to - from));
    } else {
      std::memset(block_.data() + from, 0, size_t(to - from));
    }
    // A write inside a block must not shorten it: 100 bytes held and a write ending at 50 still
    // store 100.
    int rc = StoreBlock(index, int(std::max(held, to)));
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int SqlBlockFile::Write(const void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  int rc = FileSize(&size);
  if (rc != SQLITE_OK) return rc;
  // A gap past the end is filled with sealed zeros, so every block can be checked.
  if (offset > size) {
    rc = WriteRange(nullptr, offset - size, size, size);
    if (rc != SQLITE_OK) return rc;
    size = offset;
  }
  return WriteRange(static_cast<const uint8_t*>(buffer), amount, offset, size);
}

int SqlBlockFile::Truncate(sqlite3_int64 size) {
  sqlite3_int64 current = 0;
  int rc = FileSize(&current);
  if (rc != SQLITE_OK) return rc;
  if (size > current) return WriteRange(nullptr, size - current, current, current);
  const sqlite3_int64 rest = size % kBlock;
  if (rest) {
    // The new last block keeps its first bytes, sealed again at their new length.
    const sqlite3_int64 index = size / kBlock;
    // Loaded at its present length, where its trailer is, and only then stored at the shorter one.
    rc = LoadBlock(index, int(std::min(kBlock, current - index * kBlock)));
    if (rc == SQLITE_OK) rc = StoreBlock(index, int(rest));
    if (rc != SQLITE_OK) return rc;
  }
  return real_->pMethods->xTruncate(real_, StoredSize(size));
}
