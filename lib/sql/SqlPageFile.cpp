#include "sql/internal/SqlPageFile.h"

#include <algorithm>
#include <cstring>

namespace {

const char kHeaderText[16] = "SQLite format 3";
// Salt, then SQLite's header bytes 16 to 23, in clear.
constexpr int kClearHeader = 24;
// SQLite's smallest usable page size.
constexpr int kMinUsable = 480;

// The page size a page 1 header declares, or 0 when this layer cannot seal
// pages of that layout (no room for IV and tag).
int PageSizeOf(const uint8_t* header) {
  int size = header[16] << 8 | header[17];
  if (size == 1) size = 65536;
  if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
  int reserve = header[20];
  if (reserve < SqlPageFile::kReserve || size - reserve < kMinUsable) return 0;
  return size;
}

bool AllZero(const uint8_t* bytes, size_t n) {
  return std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; });
}

// The associated data of a page: its number, and for page 1 the clear
// header too. Returns its length.
size_t PageAad(uint32_t pageNumber, const uint8_t* page, uint8_t* aad) {
  for (int i = 0; i < 4; ++i) aad[i] = static_cast<uint8_t>(pageNumber >> (24 - 8 * i));
  if (pageNumber != 1) return 4;
  std::memcpy(aad + 4, page, kClearHeader);
  return 4 + kClearHeader;
}

}  // namespace

SqlPageFile::SqlPageFile(sqlite3_file* real, const SqlCipherKey& key) : real_(real), key_(key) {}

int SqlPageFile::Open() {
  uint8_t header[kClearHeader];
  int rc = ReadHeader(header);
  if (rc == SQLITE_OK) {
    UseSalt(header);
    pageSize_ = PageSizeOf(header);
    return SQLITE_OK;
  }
  if (rc != SQLITE_IOERR_SHORT_READ) return rc;
  // Shorter than the clear header: a new database only when empty. Any
  // other file is not ours, and SQLite would write a database over it.
  if (!LooksEmpty()) return SQLITE_NOTADB;
  uint8_t salt[SqlDatabaseKeys::kSaltSize];
  SqlRandomBytes(salt, sizeof salt);
  UseSalt(salt);
  return SQLITE_OK;
}

int SqlPageFile::ReadHeader(uint8_t* header) {
  sqlite3_int64 size = 0;
  int rc = real_->pMethods->xFileSize(real_, &size);
  if (rc != SQLITE_OK) return rc;
  if (size < kClearHeader) return SQLITE_IOERR_SHORT_READ;
  return real_->pMethods->xRead(real_, header, kClearHeader, 0);
}

bool SqlPageFile::LooksEmpty() {
  sqlite3_int64 size = 0;
  if (real_->pMethods->xFileSize(real_, &size) != SQLITE_OK || size != 0) return false;
  // SQLite reports a file of one byte as empty: on some file systems it
  // writes that byte itself ("S") into a new file. Any other byte is data.
  uint8_t first = 0;
  const int rc = real_->pMethods->xRead(real_, &first, 1, 0);
  return rc == SQLITE_IOERR_SHORT_READ || (rc == SQLITE_OK && first == 'S');
}

void SqlPageFile::UseSalt(const uint8_t* salt) {
  if (derived_ && std::memcmp(salt, salt_, sizeof salt_) == 0) return;
  SqlDatabaseKeys keys = key_.Derive(salt);
  cipher_.reset(new SqlPageCipher(keys.page, keys.keySize));
  keys_ = keys;
  std::memcpy(salt_, salt, sizeof salt_);
  derived_ = true;
}

bool SqlPageFile::OpenPage(uint32_t pageNumber, uint8_t* page) {
  uint8_t aad[4 + kClearHeader];
  size_t aadSize = PageAad(pageNumber, page, aad);
  size_t start = pageNumber == 1 ? kClearHeader : 0;
  size_t sealed = static_cast<size_t>(pageSize_ - kReserve);
  if (!cipher_->Open(aad, aadSize, page + start, sealed - start, page + sealed)) {
    std::memset(page, 0, static_cast<size_t>(pageSize_));
    return false;
  }
  if (pageNumber == 1) std::memcpy(page, kHeaderText, sizeof kHeaderText);
  return true;
}

void SqlPageFile::SealPage(uint32_t pageNumber, uint8_t* page) {
  if (pageNumber == 1) std::memcpy(page, salt_, sizeof salt_);
  uint8_t aad[4 + kClearHeader];
  size_t aadSize = PageAad(pageNumber, page, aad);
  size_t start = pageNumber == 1 ? kClearHeader : 0;
  size_t sealed = static_cast<size_t>(pageSize_ - kReserve);
  cipher_->Seal(aad, aadSize, page + start, sealed - start, page + sealed);
}

int SqlPageFile::ReadPage(uint32_t pageNumber, uint8_t* page) {
  const sqlite3_int64 offset = sqlite3_int64(pageNumber - 1) * pageSize_;
  int rc = real_->pMethods->xRead(real_, page, pageSize_, offset);
  if (rc == SQLITE_IOERR_SHORT_READ) {
    // Past the end of the file a page reads as zeros, as SQLite expects. A
    // page the file holds only part of cannot be checked: it fails like a
    // changed one, or its zeros would be taken for data.
    std::memset(page, 0, size_t(pageSize_));
    sqlite3_int64 size = 0;
    int sizeRc = real_->pMethods->xFileSize(real_, &size);
    if (sizeRc != SQLITE_OK) return sizeRc;
    return size <= offset ? SQLITE_IOERR_SHORT_READ : SQLITE_IOERR_DATA;
  }
  if (rc != SQLITE_OK) return rc;
  return OpenPage(pageNumber, page) ? SQLITE_OK : SQLITE_IOERR_DATA;
}

int SqlPageFile::LoadPageOne() {
  if (pageSize_ == 0) {
    uint8_t header[kClearHeader];
    int rc = ReadHeader(header);
    if (rc != SQLITE_OK) return rc;
    UseSalt(header);
    pageSize_ = PageSizeOf(header);
    if (pageSize_ == 0) return SQLITE_OK;  // a layout this key cannot read
  }
  rawPageOne_.resize(size_t(pageSize_));
  int rc = real_->pMethods->xRead(real_, rawPageOne_.data(), pageSize_, 0);
  if (rc != SQLITE_OK) {
    pageOne_.clear();
    return rc;
  }
  if (rawPageOne_ == pageOneSealed_ && !pageOne_.empty()) return SQLITE_OK;
  // Another connection may have written the file since: its salt and page
  // size are taken from what is on disk now.
  UseSalt(rawPageOne_.data());
  int declared = PageSizeOf(rawPageOne_.data());
  if (declared != pageSize_) {
    pageSize_ = declared;
    pageOne_.clear();
    if (declared == 0) return SQLITE_OK;
    rawPageOne_.resize(size_t(declared));
    rc = real_->pMethods->xRead(real_, rawPageOne_.data(), declared, 0);
    if (rc != SQLITE_OK) return rc;
  }
  pageOneSealed_ = rawPageOne_;
  pageOne_ = rawPageOne_;
  if (!OpenPage(1, pageOne_.data())) pageOne_.clear();
  return SQLITE_OK;
}

int SqlPageFile::Read(void* buffer, int amount, sqlite3_int64 offset) {
  auto* out = static_cast<uint8_t*>(buffer);
  if (pageSize_ == 0 || offset < pageSize_) {
    // Every transaction starts with page 1: the moment to notice a salt
    // that another connection wrote.
    int rc = LoadPageOne();
    if (rc != SQLITE_OK) {
      std::memset(out, 0, size_t(amount));
      return rc;
    }
  }
  // A layout this key cannot read gives zeros, which SQLite calls not a
  // database.
  if (pageSize_ == 0) {
    std::memset(out, 0, size_t(amount));
    return SQLITE_OK;
  }
  const sqlite3_int64 size = pageSize_;
  const sqlite3_int64 end = offset + amount;
  for (sqlite3_int64 index = offset / size; index * size < end; ++index) {
    const sqlite3_int64 pageStart = index * size;
    const sqlite3_int64 from = std::max(offset, pageStart);
    const sqlite3_int64 to = std::min(end, pageStart + size);
    uint8_t* target = out + (from - offset);
    int rc = SQLITE_OK;
    if (index == 0) {
      // Page 1 that fails its check reads as zeros: "not a database".
      if (pageOne_.empty()) {
        std::memset(target, 0, size_t(to - from));
      } else {
        std::memcpy(target, pageOne_.data() + from, size_t(to - from));
      }
    } else if (from == pageStart && to == pageStart + size) {
      rc = ReadPage(static_cast<uint32_t>(index + 1), target);
    } else {
      scratch_.resize(size_t(size));
      rc = ReadPage(static_cast<uint32_t>(index + 1), scratch_.data());
      std::memcpy(target, scratch_.data() + (from - pageStart), size_t(to - from));
    }
    if (rc == SQLITE_IOERR_SHORT_READ) {
      std::memset(target, 0, size_t(end - from));
      return rc;
    }
    if (rc != SQLITE_OK) {
      std::memset(out, 0, size_t(amount));
      return rc;
    }
  }
  return SQLITE_OK;
}

int SqlPageFile::Write(const void* buffer, int amount, sqlite3_int64 offset) {
  const auto* in = static_cast<const uint8_t*>(buffer);
  if (offset == 0 && amount >= kClearHeader) {
    int declared = PageSizeOf(in);
    // Pages without room for IV and tag cannot be sealed, and pages of a
    // new size would make the old ones unreadable.
    if (declared == 0 || (pageSize_ != 0 && declared != pageSize_)) return SQLITE_IOERR_WRITE;
    pageSize_ = declared;
  }
  if (pageSize_ == 0 || offset % pageSize_ != 0 || amount % pageSize_ != 0) return SQLITE_IOERR_WRITE;
  if (offset == 0) pageOne_.clear();
  scratch_.resize(static_cast<size_t>(pageSize_));
  for (int done = 0; done < amount; done += pageSize_) {
    const sqlite3_int64 at = offset + done;
    std::memcpy(scratch_.data(), in + done, scratch_.size());
    SealPage(static_cast<uint32_t>(at / pageSize_ + 1), scratch_.data());
    int rc = real_->pMethods->xWrite(real_, scratch_.data(), pageSize_, at);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int SqlPageFile::Truncate(sqlite3_int64 size) {
  int rc = real_->pMethods->xTruncate(real_, size);
  if (rc == SQLITE_OK && size == 0) {
    pageSize_ = 0;
    pageOne_.clear();
  }
  return rc;
}

bool SqlPageFile::KeyFits() {
  uint8_t header[kClearHeader];
  int rc = ReadHeader(header);
  if (rc == SQLITE_IOERR_SHORT_READ) return true;
  if (rc != SQLITE_OK) return false;
  if (AllZero(header, sizeof header)) return true;
  return LoadPageOne() == SQLITE_OK && !pageOne_.empty();
}
