#pragma once
// How every operation of TarnvikDatabase meets a failure: a YSqlException is
// caught where it happens, reported through the error callback with the
// place it was caught, and turned into the operation's result code.
#include <cstdint>

#include "sql/SqlDatabase.h"
#include "sql/YSqlException.h"

// Passes "YSqlException: code: message (File: f Line: n)" to the callback.
void TarnvikReport(const YSqlException& e, const char* file, int line);

// The database's own failures use code -1.
[[noreturn]] void TarnvikThrow(const char* text);
// A query that had to find a row found none.
extern const char kTarnvikNoValues[];

// Runs body, which returns a result code; an exception gives `failure`.
template <typename Body>
uint32_t TarnvikGuard(uint32_t failure, Body&& body, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
  try {
    return body();
  } catch (const YSqlException& e) {
    TarnvikReport(e, file, line);
    return failure;
  }
}

// Runs body inside one transaction of `beginType` (SqlDatabase::Begin). A
// non-zero code from body, or an exception, rolls the transaction back;
// an exception is reported and gives `failure`.
template <typename Body>
uint32_t TarnvikTransaction(SqlDatabase& db, int beginType, uint32_t failure, Body&& body,
                            const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  bool begun = false;
  try {
    db.Begin(beginType);
    begun = true;
    uint32_t code = body();
    if (code != 0) {
      db.Rollback();
      return code;
    }
    db.Commit();
    return 0;
  } catch (const YSqlException& e) {
    if (begun) {
      try {
        db.Rollback();
      } catch (const YSqlException&) {
        // SQLite may have ended the transaction itself; nothing is left to undo.
      }
    }
    TarnvikReport(e, file, line);
    return failure;
  }
}

// The kinds of SqlDatabase::Begin this database uses.
enum : int { TARNVIK_BEGIN = 0, TARNVIK_BEGIN_IMMEDIATE = 3 };
