#pragma once
// The SQLite VFS that enciphers encrypted databases. It sits over the
// platform's default VFS. The database file is sealed page by page
// (SqlPageFile) under keys derived from the key text and a random salt of
// the database; its rollback journal and WAL are sealed in blocks
// (SqlBlockFile) under keys of their own derived likewise, temporary files
// under a random key of their own. Every write of a page or block draws a
// fresh IV, and every read checks its tag. Memory-mapped reads are refused,
// so no page bypasses the layers.
//
// A key belongs to one connection: it is handed over on the opening thread
// while sqlite3_open_v2 opens the database file, and the journal and WAL of
// that connection find it through their database file. It never appears in
// a file name or URI.
//
// Before a journal or WAL is opened, the database's first page is checked
// against the key: with a wrong key the connection is refused its journal,
// so SQLite never mistakes a hot journal it cannot read for a stale one and
// deletes it.

#include <sqlite3.h>

class SqlCipherVfs {
 public:
  // Name under which the VFS is registered (never the default VFS).
  static const char* Name();

  // Opens a database like sqlite3_open_v2 through this VFS. keyText is ""
  // (or null) for a plain database, else "rc4:", "aes128:" or "aes256:"
  // followed by the secret; a keyed connection creates its database with
  // SqlPageFile::kReserve reserved bytes per page. An unknown key text gives
  // SQLITE_MISUSE before anything is opened; a key that could not be attached to the database
  // file (an in-memory database, a URI naming another VFS) closes the
  // connection and gives SQLITE_CANTOPEN with *db null. Other failures
  // are sqlite3_open_v2's: *db may hold a connection that carries the error
  // text, which the caller closes.
  static int Open(const char* fileName, int flags, const char* keyText, sqlite3** db);
};
