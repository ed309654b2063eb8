#pragma once
// The main file of an encrypted database, sealed page by page.
//
// Every page is sealed on its own (SqlPageCipher) with its page number as
// associated data. IV and tag take the last 28 bytes of each page, inside
// the bytes SQLite reserves at the end of every page of a database created
// through SqlCipherVfs::Open. The file keeps SQLite's size and page layout.
//
// Page 1 begins with the database's random salt where SQLite's
// "SQLite format 3" text stands, followed in clear by SQLite's header bytes
// 16 to 23 (page size, file format, reserved bytes, payload fractions), so
// the page size is known before anything is deciphered. Both are
// authenticated with the page; SQLite gets its header text back on reads.
//
// A page that fails its check is never handed out: page 1 reads as zeros,
// which SQLite reports as "not a database" (as with a wrong key), any other
// page gives SQLITE_IOERR_DATA, as does a last page the file holds only part
// of.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sql/internal/SqlCipherKey.h"
#include "sql/internal/SqlPageCipher.h"

class SqlPageFile {
 public:
  // Bytes taken from SQLite's reserved bytes of every page.
  static constexpr int kReserve = static_cast<int>(SqlPageCipher::kTrailerSize);

  // real: the opened file underneath, which stays its owner's.
  SqlPageFile(sqlite3_file* real, const SqlCipherKey& key);

  // Reads the salt, or draws a new one for an empty file, and derives the
  // keys; SQLITE_NOTADB for a file too short to be a database that is not
  // empty. SQLite's code; may throw std::runtime_error.
  int Open();

  // The file methods, with SQLite's codes.
  int Read(void* buffer, int amount, sqlite3_int64 offset);
  // Whole pages only, at page offsets; the page size cannot change once set.
  int Write(const void* buffer, int amount, sqlite3_int64 offset);
  int Truncate(sqlite3_int64 size);

  // True when page 1 opens with this key, or the file has no page 1 yet
  // (new, or its first write cut short).
  bool KeyFits();

  const SqlDatabaseKeys& Keys() const { return keys_; }

 private:
  // SQLITE_OK with the first bytes of the file, or SQLITE_IOERR_SHORT_READ
  // when it is too short to hold them.
  int ReadHeader(uint8_t* header);
  // Whether the file holds nothing (SQLite's own one-byte marker aside).
  bool LooksEmpty();
  // Takes the salt of a header read from the file; derives new keys when it
  // differs (another connection created the file first).
  void UseSalt(const uint8_t* salt);
  // Deciphers the page in place; false (page zeroed) when it fails its check.
  bool OpenPage(uint32_t pageNumber, uint8_t* page);
  void SealPage(uint32_t pageNumber, uint8_t* page);
  int ReadPage(uint32_t pageNumber, uint8_t* page);
  // Reads page 1 from disk into pageOne_ (empty when it fails its check);
  // the deciphered copy is kept while the sealed bytes stay the same.
  int LoadPageOne();

  sqlite3_file* real_;
  SqlCipherKey key_;
  uint8_t salt_[SqlDatabaseKeys::kSaltSize] = {};
  bool derived_ = false;
  SqlDatabaseKeys keys_;
  std::unique_ptr<SqlPageCipher> cipher_;
  int pageSize_ = 0;  // 0: no page 1 this layer can read or has written
  std::vector<uint8_t> scratch_;
  std::vector<uint8_t> rawPageOne_;     // page 1 as last read from disk
  std::vector<uint8_t> pageOneSealed_;  // the sealed bytes pageOne_ came from
  std::vector<uint8_t> pageOne_;        // deciphered page 1; empty: none that opens
};
