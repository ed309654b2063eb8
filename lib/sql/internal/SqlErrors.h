#pragma once
// What the wrapper's classes share: the texts of its own errors, how errors
// are thrown, and the text conversion at the SQLite boundary (SQLite speaks
// UTF-8; the program's texts are in its ANSI code page).
#include <sqlite3.h>

#include <cstdint>

#include "foundation/YString.h"
#include "sql/YSqlException.h"

extern const char kSqlNoDatabase[];
extern const char kSqlNoStatement[];
extern const char kSqlInvalidFieldIndex[];
extern const char kSqlInvalidFieldName[];
extern const char kSqlInvalidScalarQuery[];
extern const char kSqlInvalidEncryptionType[];
extern const char kSqlInvalidKey[];

// SQLite's code with the connection's error text.
[[noreturn]] void SqlThrowError(sqlite3* db, int code);
// The wrapper's own error (YSQL_ERROR).
[[noreturn]] void SqlThrowOwnError(const char* text);
// The wrapper's own error with an unsigned number appended: "text (n)".
[[noreturn]] void SqlThrowOwnError(const char* text, uint32_t number);

// Ends something where a failure has no one to report to (destructors,
// assignment over an old statement).
template <typename Ending>
void SqlQuietly(Ending&& ending) noexcept {
  try {
    ending();
  } catch (const YSqlException&) {
  }
}

YString SqlTextFromUtf8(const char* utf8);
YString SqlTextToUtf8(const char* text);
