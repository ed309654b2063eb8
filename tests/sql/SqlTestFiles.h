#pragma once
// A scratch folder per test and helpers to look at the bytes on disk.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "sql/YSqlException.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

class SqlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vexdral-sql-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool FileExists(const std::string& path) { return std::ifstream(path).good(); }
  static bool Contains(const std::string& bytes, const std::string& text) {
    return bytes.find(text) != std::string::npos;
  }

  std::string dir_;
};

// Runs SQL on a raw connection, failing the test on an error.
inline void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

// The first column of the first row as text ("" without a row), or the
// error code as "error N".
inline std::string Query(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return "error " + std::to_string(rc);
  rc = sqlite3_step(stmt);
  std::string out;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
  } else if (rc != SQLITE_DONE) {
    out = "error " + std::to_string(rc);
  }
  sqlite3_finalize(stmt);
  return out;
}

// The message of the YSqlException that action throws.
inline std::string Thrown(const std::function<void()>& action) {
  try {
    action();
  } catch (const YSqlException& e) {
    return e.message.c_str();
  }
  return "(nothing thrown)";
}

inline int ThrownCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const YSqlException& e) {
    return e.code;
  }
  return -1;
}
