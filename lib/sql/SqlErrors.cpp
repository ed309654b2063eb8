/*
 * Turns SQLite's codes and this library's own messages into YSqlException, and converts text
 * between UTF-8 and the ANSI form callers use.
 */
#include "sql/internal/SqlErrors.h"

#include "foundation/YEncoding.h"

const char kSqlNoDatabase[] = "No Database opened";
const char kSqlNoStatement[] = "Statement not accessible";
const char kSqlInvalidFieldIndex[] = "Invalid field index";
const char kSqlInvalidFieldName[] = "Invalid field name";
const char kSqlInvalidScalarQuery[] = "Invalid scalar query";
const char kSqlInvalidEncryptionType[] = "Invalid encryption type";
const char kSqlInvalidKey[] = "The specificed encryption key is invalid or the file is not a database.";

void SqlThrowError(sqlite3* db, int code) {
  // The connection's message describes its latest call, so throw before using it again. Without a
  // connection only the code's general text is available.
  const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw YSqlException(code, SqlTextFromUtf8(text));
}

void SqlThrowOwnError(const char* text) { throw YSqlException(YSQL_ERROR, text); }

void SqlThrowOwnError(const char* text, uint32_t number) {
  // Unsigned: type 7 ends in "(7)", -1 in "(4294967295)".
  throw YSqlException(YSQL_ERROR, YString::FromFormat("%s (%u)", text, number));
}

YString SqlTextFromUtf8(const char* utf8) {
  YString text;
  YUtf8TextToAnsi(utf8, text);
  return text;
}

YString SqlTextToUtf8(const char* text) {
  YString utf8;
  YAnsiTextToUtf8(text, utf8);
  return utf8;
}
