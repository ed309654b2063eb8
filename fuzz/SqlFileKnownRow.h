#pragma once
// What the sql_file target and its seeds share: the key the databases are
// opened with, the form of an input, and the one row of table "known" that
// every seed holds and no seed changes, so that it reads back exactly or
// not at all.
#include <cstdint>
#include <string>
#include <vector>

#include "sql/SqlDatabase.h"

// As the program opens its OBD-II databases.
inline constexpr int32_t kSqlFileEncryption = SqlDatabase::ENCRYPTION_AES128;
inline constexpr char kSqlFilePassPhrase[] = "dwimp";

// Pages this small keep the seeds small.
inline constexpr int kSqlFilePageSize = 512;

inline constexpr char kSqlFileKnownTable[] = "known";
inline constexpr int64_t kSqlFileKnownId = 7;

// Longer than a 512-byte page, so the row spills into overflow pages.
inline std::string SqlFileKnownText() {
  std::string text;
  for (int i = 0; text.size() < 1200; ++i) text += "known row " + std::to_string(i) + "; ";
  return text;
}

// An input: the database file's length (4 bytes, big-endian), the database
// file, then its rollback journal (none when empty).
inline std::vector<uint8_t> SqlFileInput(const std::vector<uint8_t>& database, const std::vector<uint8_t>& journal) {
  const uint32_t size = static_cast<uint32_t>(database.size());
  std::vector<uint8_t> input = {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
  input.insert(input.end(), database.begin(), database.end());
  input.insert(input.end(), journal.begin(), journal.end());
  return input;
}
