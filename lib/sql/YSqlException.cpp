/*
 * Builds the exception's message from a result code and a text, and maps codes to their names by
 * searching a fixed table.
 */
#include "sql/YSqlException.h"

namespace {

struct CodeName {
  int32_t code;
  const char* name;
};

// Codes run from 0 to 26, then jump to 100, 101 and YSQL_ERROR, so a code cannot serve as the
// index.
const CodeName kCodeNames[] = {
    {0, "SQLITE_OK"},          {1, "SQLITE_ERROR"},     {2, "SQLITE_INTERNAL"},  {3, "SQLITE_PERM"},
    {4, "SQLITE_ABORT"},       {5, "SQLITE_BUSY"},      {6, "SQLITE_LOCKED"},    {7, "SQLITE_NOMEM"},
    {8, "SQLITE_READONLY"},    {9, "SQLITE_INTERRUPT"}, {10, "SQLITE_IOERR"},    {11, "SQLITE_CORRUPT"},
    {12, "SQLITE_NOTFOUND"},   {13, "SQLITE_FULL"},     {14, "SQLITE_CANTOPEN"}, {15, "SQLITE_PROTOCOL"},
    {16, "SQLITE_EMPTY"},      {17, "SQLITE_SCHEMA"},   {18, "SQLITE_TOOBIG"},   {19, "SQLITE_CONSTRAINT"},
    {20, "SQLITE_MISMATCH"},   {21, "SQLITE_MISUSE"},   {22, "SQLITE_NOLFS"},    {23, "SQLITE_AUTH"},
    {24, "SQLITE_FORMAT"},     {25, "SQLITE_RANGE"},    {26, "SQLITE_NOTADB"},   {100, "SQLITE_ROW"},
    {101, "SQLITE_DONE"},      {YSQL_ERROR, "YSQL_ERROR"},
};

}  // namespace

YSqlException::YSqlException(int32_t code, const char* text) : code(code) {
  // Code 5 with a null text gives "SQLITE_BUSY[5]: ".
  message.Format("%s[%d]: %s", GetCodeName(code), code, text ? text : "");
}

YSqlException::~YSqlException() = default;

const char* YSqlException::GetCodeName(int32_t code) {
  for (const CodeName& c : kCodeNames) {
    // Only exact matches count: the extended code 2067 is not reduced to 19 and gives
    // "UNKNOWN_ERROR".
    if (c.code == code) return c.name;
  }
  return "UNKNOWN_ERROR";
}
