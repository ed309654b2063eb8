#pragma once
// The one exception type of the SQL wrapper: SQLite's result code, or
// YSQL_ERROR for the wrapper's own errors, with a message that starts with
// the code's name, e.g. "SQLITE_ERROR[1]: no such table: X".
#include <cstdint>

#include "foundation/YString.h"

enum : int32_t { YSQL_ERROR = 1000 };

class YSqlException {
 public:
  YSqlException(int32_t code, const char* text);
  YSqlException(const YSqlException& other) = default;
  YSqlException& operator=(const YSqlException& other) = default;
  virtual ~YSqlException();

  // "SQLITE_OK" ... "SQLITE_NOTADB", "SQLITE_ROW", "SQLITE_DONE",
  // "YSQL_ERROR", and "UNKNOWN_ERROR" for any other code.
  static const char* GetCodeName(int32_t code);

  int32_t code;
  YString message;
};
