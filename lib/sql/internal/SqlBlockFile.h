#pragma once
// A journal, WAL or temporary file of the cipher VFS, sealed in blocks.
//
// The file SQLite sees is cut into blocks of kBlockSize bytes. Each block is
// sealed on its own (SqlPageCipher) with its block number as associated
// data, and its IV and tag follow it on disk: block k starts at
// k * (kBlockSize + 28), and the last block is as long as its data plus 28.
// The file's length is thus known from the file underneath alone.
//
// A write to part of a block reseals the whole block with a fresh IV. A
// power cut in that write can spoil the whole block, so the VFS reports
// block-sized sectors without power-safe overwrite: SQLite then never
// writes again into a block that holds data it has already synced.
//
// A block that fails its check gives SQLITE_IOERR_DATA, except in a rollback
// journal (blocksMayBeTorn), where it reads as zeros: SQLite's journal
// checksums end the playback there, exactly as for a record torn by a power
// cut, and a journal block never reaches a query.
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "sql/internal/SqlPageCipher.h"

class SqlBlockFile {
 public:
  static constexpr int kBlockSize = 4096;

  // real: the file underneath, which stays its owner's (it may be opened
  // only after this object is made).
  SqlBlockFile(sqlite3_file* real, std::unique_ptr<SqlPageCipher> cipher, bool blocksMayBeTorn);

  // The file methods in the sizes and offsets SQLite sees, with SQLite's codes.
  int Read(void* buffer, int amount, sqlite3_int64 offset);
  int Write(const void* buffer, int amount, sqlite3_int64 offset);
  int Truncate(sqlite3_int64 size);
  int FileSize(sqlite3_int64* size);

 private:
  // Block `index` of `length` bytes into block_; SQLite's code.
  int LoadBlock(sqlite3_int64 index, int length);
  // Seals the first `length` bytes of block_ and writes them as block `index`.
  int StoreBlock(sqlite3_int64 index, int length);
  // Writes [offset, offset + amount) over a file of `size` bytes; data null
  // writes zeros.
  int WriteRange(const uint8_t* data, sqlite3_int64 amount, sqlite3_int64 offset, sqlite3_int64 size);

  sqlite3_file* real_;
  std::unique_ptr<SqlPageCipher> cipher_;
  bool blocksMayBeTorn_;
  std::vector<uint8_t> block_;  // one block and its trailer
};
