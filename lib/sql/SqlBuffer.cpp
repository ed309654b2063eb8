/*
 * Keeps one string from sqlite3_vmprintf, freed before each new Format, so no argument may point
 * into the old text.
 */
#include "sql/SqlBuffer.h"

#include <sqlite3.h>

#include <cstdarg>

SqlBuffer::~SqlBuffer() { Clear(); }

const char* SqlBuffer::Format(const char* format, ...) {
  Clear();
  va_list args;
  va_start(args, format);
  text_ = sqlite3_vmprintf(format, args);
  va_end(args);
  return text_;
}

void SqlBuffer::Clear() {
  sqlite3_free(text_);
  text_ = nullptr;
}
